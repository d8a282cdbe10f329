/*
 * Declares the links between nodes and documents. A document may stand under several nodes, but
 * only once under each.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM017()
{
    return R"(
table TAM017  documents classified under nodes, numbered within each node
  ID                  identity
  PointNo             text(30)
  DocID               text(20)
  listsn              int
  unique PointNo, DocID
)";
}

} // namespace orvia::schema::account
