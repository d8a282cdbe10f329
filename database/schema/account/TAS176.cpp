/*
 * Declares a table that gives an object number its label; ID is a plain key here, not an identity.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS176()
{
    return R"(
table TAS176  common objects: the labels under the desktop's class list, in their order
  ID                  int key
  ObjectNo            text(100)
  ListName            text(50)
)";
}

} // namespace orvia::schema::account
