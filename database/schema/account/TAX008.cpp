#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The title kinds the employees' title records name.
const char* TAX008()
{
    return R"(
table TAX008  title kinds
  ID                  identity
  PostKindNo          text(20) key  "职称种类编码"
  PostName            text(50)  "职称种类名称"
  PostCode            text(20)  "职称种类简称"
  StopUseState        bit default 1
  ListSn              int
  unique PostName
  unique PostCode
)";
}

} // namespace orvia::schema::account
