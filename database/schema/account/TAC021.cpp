#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The expense classes: a second tree beside the expense subjects. A subject
// is linked to one leaf class under each top class (TAC020), so a class that
// subjects are linked to gets no child.
const char* TAC021()
{
    return R"(
table TAC021  expense classes
  owner 3761
  ID                  identity
  ChargeClsNo         text(20) key  "费用分类编码"
  ChargeClsName       text(50)  "费用分类名称"
  ChargeClsCode       text(50)  "费用分类简称"
  ParentClsNo         text(20)  "上级费用分类"
  NoPath              text(500)
  NamePath            text(500)
  StopUseState        bit default 1  "启用状态"

view VAC021  expense classes with their parents
  ID                  int
  ChargeClsNo         text(20)  "费用分类编码"
  ChargeClsName       text(50)  "费用分类名称"
  ChargeClsCode       text(50)  "费用分类简称"
  ParentClsNo         text(20)  "上级费用分类编码"
  ParentClsName       text(50)  "上级费用分类"
  NoPath              text(500)
  NamePath            text(500)
  StopUseState        bit  "启用状态"
  TreeText            text(101)     "费用分类"
  as
    SELECT C.ID, C.ChargeClsNo, C.ChargeClsName, C.ChargeClsCode, C.ParentClsNo, P.ChargeClsName AS ParentClsName, C.NoPath, C.NamePath,
           C.StopUseState,
           CASE WHEN COALESCE(C.ChargeClsCode, '') = '' THEN C.ChargeClsName ELSE C.ChargeClsCode + ' ' + C.ChargeClsName END AS TreeText
    FROM TAC021 C LEFT OUTER JOIN TAC021 P ON P.ChargeClsNo = C.ParentClsNo

)";
}

} // namespace orvia::schema::account
