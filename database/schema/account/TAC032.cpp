/*
 * Describes the detail rows that hang on a voucher template of TAC031 by TemplateNo, with a view
 * for showing them. The view takes the subject's name and full path from TAF134 and turns the side
 * into text.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The rows of the voucher templates: each a voucher row the template makes,
// in its group of alternative entries.
const char* TAC032()
{
    // JDOrientation is a sign: 1 reads '借方', -1 reads '贷方', and 0, null or another number gives an
    // empty text. SumOriginName repeats SumOrigin as stored, with no lookup behind it. A row with
    // no matching subject is kept, with null SubjectName and NamePath.
    return R"(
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

} // namespace orvia::schema::account
