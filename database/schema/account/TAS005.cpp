/*
 * Declares the display names and default widths of view fields. The name lies in FieldChsName
 * here, but in FieldDisplayName in TAS002.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS005()
{
    return R"(
table TAS005  data dictionary of views
  ID                  identity
  ViewName            text(50)
  FieldName           text(50)
  FieldChsName        text(100)
  DefaultWidth        int
  index ViewName, FieldName
)";
}

} // namespace orvia::schema::account
