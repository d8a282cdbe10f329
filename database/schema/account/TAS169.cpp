#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The descriptions of the operations of each object type, as the help centre lists them.
const char* TAS169()
{
    return R"(
table TAS169  operation descriptions per object type
  ID                  identity
  HandleType          int
  HandleNo            text(20)
  HandleName          text(50)
  HandleDescr         text(2000)
  ListSn              int
  index HandleType
)";
}

} // namespace orvia::schema::account
