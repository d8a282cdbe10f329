#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The auxiliary accounting items, a tree by their paths.
const char* TCC024()
{
    return R"(
table TCC024  auxiliary accounting items
  owner 2030
  CalcProjNo          text(30) key  "核算项目编号"
  CalcProjCode        text(30)  "核算项目编码"
  CalcProjName        text(50)  "核算项目名称"
  ParentProjNo        text(30)  "上级核算项目"
  NoPath              text(500) "编号路径"
  NamePath            text(500) "名称路径"
  StopUseState        int default 1  "使用状态"
)";
}

} // namespace orvia::schema::account
