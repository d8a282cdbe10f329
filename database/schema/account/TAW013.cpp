#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The field dictionary of the views bills register for approval: a field's
// Chinese name, value type (R reference, D date, N number, B boolean, C
// character) and, for a reference, the code table behind it.
const char* TAW013()
{
    return R"(
table TAW013  field dictionary of registered views
  ID                  identity
  ViewName            text(50)
  FieldName           text(50)
  FieldChsName        text(100)
  FieldType           text(2)
  RelevancyTableName  text(50)
  RelevancyField      text(50)
  ListField           text(50)
  ParentNoField       text(50)
  NoPathField         text(50)
  RelevancyStopUseStateField text(50)
  index ViewName, FieldName
)";
}

} // namespace orvia::schema::account
