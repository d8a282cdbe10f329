/*
 * Declares the display names and default widths of table fields, as TAS005 does for views. The
 * index does not forbid a repeated field.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS002()
{
    return R"(
table TAS002  data dictionary of tables
  ID                  identity
  TableName           text(50)
  FieldName           text(50)
  FieldDisplayName    text(100)
  DefaultWidth        int
  index TableName, FieldName
)";
}

} // namespace orvia::schema::account
