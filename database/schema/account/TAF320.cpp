#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The code tables parameters and groupings may name, each by its code column.
const char* TAF320()
{
    return R"(
table TAF320  code tables of parameters and groupings
  NoTableName         text(50) key
  NoField             text(50)
  NameField           text(50)
  CodeField           text(50)
  ParentNoField       text(50)
  NoPathField         text(50)
  StartStateField     text(50)
)";
}

} // namespace orvia::schema::account
