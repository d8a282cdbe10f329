/*
 * Tells the import how to write the tables named in TAS144: TableType separates flat tables from
 * trees, and ParentNoField names the column linking a tree row to its parent.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS145()
{
    return R"(
table TAS145  how the Excel import writes a table: flat or a tree, its key columns
  ID                  identity
  DataTableName       text(50)
  TableType           int
  NoField             text(50)
  NameField           text(50)
  CodeField           text(50)
  ParentNoField       text(50)
  NoPath              text(50)
  Path                text(50)
  StartField          text(50)
  index DataTableName
)";
}

} // namespace orvia::schema::account
