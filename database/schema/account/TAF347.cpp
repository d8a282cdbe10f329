#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF347()
{
    return R"(
table TAF347  desktop classes: an operator's own groups of objects on his desktop
  shared every operator keeps his own desktop classes
  ID                  identity
  LoginID             int
  ClsNo               int
  ClsName             text(50)
  index LoginID
)";
}

} // namespace orvia::schema::account
