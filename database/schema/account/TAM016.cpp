/*
 * Declares a flat list of nodes: no field names a parent, so they form no tree.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM016()
{
    return R"(
table TAM016  classification nodes of documents
  PointNo             text(30) key "结点编号"
  PointName           text(100) "结点名称"
)";
}

} // namespace orvia::schema::account
