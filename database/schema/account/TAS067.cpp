/*
 * Declares which objects belong to which systems; both columns are indexed, so either side can be
 * looked up.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS067()
{
    return R"(
table TAS067  objects by system
  ID                  identity
  ObjectNo            int
  SysNo               text(20)
  sn                  int
  index ObjectNo
  index SysNo
)";
}

} // namespace orvia::schema::account
