/*
 * Declares one value per document and field: saving a field again must update its row, since a
 * second one breaks the unique rule.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM015()
{
    return R"(
table TAM015  values of documents' information fields, kept as text
  ID                  identity
  DocID               text(20)
  FieldNo             text(30)
  FieldValue          memo "字段值"
  unique DocID, FieldNo
)";
}

} // namespace orvia::schema::account
