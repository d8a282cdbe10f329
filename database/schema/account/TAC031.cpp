#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Voucher templates: which voucher rows posting makes for a bill of a kind.
// A kind's general template has no sub-item (BlField empty); a sub-item
// template (a product class, a receipt/payment kind, a company account ...)
// adds its rows for the bills or bill rows of that sub-item. FieldType says
// which list the sub-item key comes from.
const char* TAC031()
{
    return R"(
table TAC031  voucher templates
  ID                  identity
  TemplateNo          text(30)  "模板编号"
  BlKindNo            text(30)  "单据种类"
  BlField             text(30)  "明细项目"
  FieldType           int  "明细来源"
  unique TemplateNo
  index BlKindNo, BlField

table TAC032  rows of voucher templates
  detail of TAC031
  ID                  identity
  TemplateNo          text(30)  "模板编号"
  RowMark             int  "分录号"
  RowNo               int  "序号"
  JDOrientation       int  "借贷方向"
  AcctSubjectNo       text(20)  "会计科目"
  SumOrigin           text(50)  "金额来源"
  UniteMark           bit  "合并标识"
  Brief               text(500)  "摘要"
  index TemplateNo

view VAC031  the voucher templates with their bill kind's name
  TemplateNo          text(30)  "模板编号"
  BlKindNo            text(30)  "单据种类"
  BlKindName          text(50)  "单据种类名称"
  BlField             text(30)  "明细项目"
  FieldType           int  "明细来源"
  as
    SELECT T.TemplateNo, T.BlKindNo, K.BlKindName, T.BlField, T.FieldType
    FROM TAC031 T LEFT OUTER JOIN TAS030 K ON K.BlKindNo = T.BlKindNo

view VAC032  the rows of the voucher templates with their subject and side
  IDNo                int
  TemplateNo          text(30)  "模板编号"
  RowMark             int  "分录号"
  RowNo               int  "序号"
  JDOrientation       int  "借贷方向"
  JDOrientationName   text(4)  "方向"
  AcctSubjectNo       text(20)  "会计科目"
  SubjectName         text(100)  "科目名称"
  NamePath            text(1000)  "科目全称"
  SumOrigin           text(50)  "金额来源"
  SumOriginName       text(50)  "金额来源"
  UniteMark           bit  "合并标识"
  Brief               text(500)  "摘要"
  as
    SELECT R.ID AS IDNo, R.TemplateNo, R.RowMark, R.RowNo, R.JDOrientation,
           CASE WHEN R.JDOrientation = 1 THEN '借方' WHEN R.JDOrientation = -1 THEN '贷方' ELSE '' END AS JDOrientationName,
           R.AcctSubjectNo, S.SubjectName, S.NamePath, R.SumOrigin, R.SumOrigin AS SumOriginName, R.UniteMark, R.Brief
    FROM TAC032 R LEFT OUTER JOIN TAF134 S ON S.SubjectNo = R.AcctSubjectNo
)";
}

// Links of purchase and sales bill kinds to their business and tax subjects;
// a kind may have several, each known by all its values.
const char* TAC016()
{
    return R"(
table TAC016  bill kinds with their business and tax subjects
  ID                  identity
  BlKindNo            text(30)  "单据种类"
  OperationSubjectNo  text(20)  "业务科目"
  TaxSubjectNo        text(20)  "税金科目"
  unique BlKindNo, OperationSubjectNo, TaxSubjectNo

view VAC016  the links of bill kinds to subjects with their names
  ID                  int
  BlKindNo            text(30)  "单据种类"
  BlKindName          text(50)  "单据种类"
  OperationSubjectNo  text(20)  "业务科目"
  OperationSubjectName text(50)  "业务科目"
  TaxSubjectNo        text(20)  "税金科目"
  TaxSubjectName      text(50)  "税金科目"
  as
    SELECT L.ID, L.BlKindNo, K.BlKindName, L.OperationSubjectNo, O.SubjectName AS OperationSubjectName,
           L.TaxSubjectNo, T.SubjectName AS TaxSubjectName
    FROM TAC016 L LEFT OUTER JOIN TAS030 K ON K.BlKindNo = L.BlKindNo
    LEFT OUTER JOIN TAF134 O ON O.SubjectNo = L.OperationSubjectNo
    LEFT OUTER JOIN TAF134 T ON T.SubjectNo = L.TaxSubjectNo
)";
}

// Links of bill kinds to the voucher types their vouchers take.
const char* TAC017()
{
    return R"(
table TAC017  bill kinds with their voucher types
  ID                  identity
  BlKindNo            text(30)  "单据种类"
  VoucherTypeNo       text(20)  "票据类型"
  unique BlKindNo, VoucherTypeNo

view VAC017  the links of bill kinds to voucher types with their names
  ID                  int
  BlKindNo            text(30)  "单据种类"
  BlKindName          text(50)  "单据种类"
  VoucherTypeNo       text(20)  "票据类型"
  VoucherTypeName     text(50)  "票据类型"
  as
    SELECT L.ID, L.BlKindNo, K.BlKindName, L.VoucherTypeNo, V.VoucherTypeName
    FROM TAC017 L LEFT OUTER JOIN TAS030 K ON K.BlKindNo = L.BlKindNo
    LEFT OUTER JOIN TAF133 V ON V.VoucherTypeNo = L.VoucherTypeNo
)";
}

} // namespace orvia::schema::account
