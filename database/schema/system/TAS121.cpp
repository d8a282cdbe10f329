/*
 * Returns the schema text of table TAS121, keyed by ClsNo, a text column.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::sysdb {

const char* TAS121()
{
    return R"(
table TAS121  product classes
  ClsNo               text(20) key
  ClsName             text(100)
  Exp                 memo
  ListSn              int
)";
}

} // namespace orvia::schema::sysdb
