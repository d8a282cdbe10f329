#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The standard operations: the steps routings are made of and the operations
// at which components are drawn.
const char* TEA001()
{
    return R"(
table TEA001  standard operations
  ID                  identity
  WorkingProNo        text(20)                      "工序编号"
  WorkingProName      text(50)                      "工序名称"
  WorkingProCode      text(20)                      "助记码"
  StopUseState        bit default 1                 "使用状态"
  unique WorkingProNo
)";
}

} // namespace orvia::schema::account
