#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF347()
{
    return R"(
table TAF347  desktop classes: an operator's own groups of objects on his desktop
  ID                  identity
  LoginID             int
  ClsNo               int
  ClsName             text(50)
  index LoginID

table TAF348  members of a desktop class
  ID                  identity
  LoginID             int
  ClsNo               int
  ObjectNo            int
  index LoginID, ClsNo
)";
}

} // namespace orvia::schema::account
