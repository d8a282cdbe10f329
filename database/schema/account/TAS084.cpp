/*
 * Pairs each licensed system with its objects; the index serves reading them by SysNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS084()
{
    return R"(
table TAS084  objects of the licensed systems
  ID                  identity
  SysNo               text(20)
  ObjectNo            int
  index SysNo
)";
}

} // namespace orvia::schema::account
