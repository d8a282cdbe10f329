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

view VAC031  the voucher templates with their bill kind's name
  TemplateNo          text(30)  "模板编号"
  BlKindNo            text(30)  "单据种类"
  BlKindName          text(50)  "单据种类名称"
  BlField             text(30)  "明细项目"
  FieldType           int  "明细来源"
  as
    SELECT T.TemplateNo, T.BlKindNo, K.BlKindName, T.BlField, T.FieldType
    FROM TAC031 T LEFT OUTER JOIN TAS030 K ON K.BlKindNo = T.BlKindNo
)";
}

} // namespace orvia::schema::account
