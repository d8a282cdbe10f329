/*
 * Returns the schema text of table TAS000, whose rows are keyed by SuiteName.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::sysdb {

const char* TAS000()
{
    return R"(
table TAS000  account sets of the server (on PostgreSQL, where no folder lists them)
  SuiteName           text(63) key
  CreatedAt           datetime
)";
}

} // namespace orvia::schema::sysdb
