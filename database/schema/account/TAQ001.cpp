/*
 * Declares the operators' rights, one operation a row. TAQ004 refers to a row by its ID, so a
 * right deleted and added again loses its restriction.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAQ001()
{
    return R"(
table TAQ001  operations allowed to operators per object
  ID                  identity
  LoginID             int
  ObjectNo            int
  HandleNo            text(20)
  IfLeash             bit default 0
  index LoginID, ObjectNo
)";
}

} // namespace orvia::schema::account
