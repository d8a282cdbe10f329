/*
 * Returns the schema text of the saved default query conditions, found by form and then operator,
 * with the condition in a memo column.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF003()
{
    return R"(
table TAF003  default query conditions per form and operator
  shared every operator keeps his own default query conditions
  ID                  identity
  FrmName             text(100)
  UserName            text(20)
  DefaultCondName     memo
  index FrmName, UserName
)";
}

} // namespace orvia::schema::account
