#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Where a menu group places a user-configurable system function: under a
// system of its own choosing instead of beside the function's object.
const char* TAS177()
{
    return R"(
table TAS177  system functions placed under systems, per menu group
  ID                  identity
  PrdNo               text(20)
  SysNo               text(20)
  SysFunctionNo       text(20)
  ListSn              int
  index SysFunctionNo
)";
}

} // namespace orvia::schema::account
