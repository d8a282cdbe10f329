/*
 * Returns the schema text of the saved grid layouts: a row holds one column's order and width,
 * found by operator and form.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF001()
{
    return R"(
table TAF001  grid column layouts per operator and form
  shared every operator keeps his own grid column layouts
  ID                  identity
  UserName            text(20)
  FrmName             text(100)
  GRIDName            text(100)
  FieldName           text(50)
  FieldOrder          int
  ListIf              bit default 1
  colwidth            int
  index UserName, FrmName
)";
}

} // namespace orvia::schema::account
