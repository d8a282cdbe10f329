#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The classes of the assessment types, each with its pay formula; a class name
// is unique except the default class "待分类" of every type priced per employee.
const char* TCE019()
{
    return R"(
table TCE019  classes of the assessment types, each with its pay formula
  owner 3922
  ID                  identity
  AssessTypeNo        text(20)  "考核类型"
  ClsNo               text(20) key  "分类编号"
  ClsName             text(50)  "分类名称"
  ExpressionsNo       text(10)  "公式类型"
  ExpressionsText     text(2000)  "公式内容"
  unique ClsName where ClsName <> '待分类'
  index AssessTypeNo

view VCE019  classes with the names of their formula kinds
  ID                  int
  AssessTypeNo        text(20)  "考核类型"
  ClsNo               text(20)  "分类编号"
  ClsName             text(50)  "分类名称"
  ExpressionsNo       text(10)  "公式类型"
  ExpressionsText     text(2000)  "公式内容"
  ExpressionsName     text(50)  "公式类型"
  as
    SELECT C.ID, C.AssessTypeNo, C.ClsNo, C.ClsName, C.ExpressionsNo, C.ExpressionsText, F.ExpressionsName
    FROM TCE019 C
    LEFT OUTER JOIN TCE021 F ON F.ExpressionsNo = C.ExpressionsNo
)";
}

} // namespace orvia::schema::account
