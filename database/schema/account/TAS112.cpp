/*
 * Declares operations particular to one object; nothing makes HandleNo unique here, so read it
 * together with its ObjectNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS112()
{
    return R"(
table TAS112  operations of one object beside the general ones
  ID                  identity
  ObjectNo            int
  HandleNo            text(20)
  HandleName          text(50)
  ButtonMark          text(200)
  index ObjectNo
)";
}

} // namespace orvia::schema::account
