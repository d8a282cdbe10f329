#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The information fields an account set adds to its external units and the
// persons of external units, and their values: one row per owner and field.
const char* TDH001()
{
    return R"(
table TDH001  information fields of the external units
  ID                  identity
  MessageFieldNo      text(20) key
  MessageFieldName    text(20)
  MessageFieldType    text(20)
  FieldType           text(100)
  ListNo              int
  unique MessageFieldName
)";
}

} // namespace orvia::schema::account
