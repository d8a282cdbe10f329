#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF307()
{
    return R"(
table TAF307  common menu: the objects an operator keeps at hand, in his order
  shared every operator keeps his own common menu
  ID                  identity
  LoginID             int
  ObjectNo            int
  ObjectType          int default 1
  ListSn              int
  index LoginID
)";
}

} // namespace orvia::schema::account
