/*
 * Lists operations exempt from print permits; the unique pair keeps an operation from being listed
 * twice for an object.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS085()
{
    return R"(
table TAS085  operations that need no print permit
  ID                  identity
  ObjectNo            int
  HandleNo            text(20)
  unique ObjectNo, HandleNo
)";
}

} // namespace orvia::schema::account
