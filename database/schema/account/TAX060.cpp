/*
 * Returns the schema text of a plain code table keyed by ProjTypeNo, without an identity.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX060()
{
    return R"(
table TAX060  project types
  ProjTypeNo          text(20) key
  ProjTypeName        text(100)
)";
}

} // namespace orvia::schema::account
