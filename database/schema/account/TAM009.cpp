/*
 * Declares a table that holds nothing but a document's number per row, indexed by it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM009()
{
    return R"(
table TAM009  further rows of documents, deleted with them
  ID                  identity
  DocID               text(20)
  index DocID
)";
}

} // namespace orvia::schema::account
