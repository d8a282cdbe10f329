/*
 * Declares exceptions: a row takes a restriction kind away from an object, so a kind without a row
 * applies to it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAQ019()
{
    return R"(
table TAQ019  restriction kinds that do not apply to an object
  ID                  identity
  ObjectNo            int
  LeashTypeNo         int
  index ObjectNo
)";
}

} // namespace orvia::schema::account
