/*
 * Declares links from one document to another. Only the DocID side is indexed, not the document
 * pointed to.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM010()
{
    return R"(
table TAM010  related documents
  ID                  identity
  DocID               text(20)
  RelevancyDocID      text(20)
  index DocID
)";
}

} // namespace orvia::schema::account
