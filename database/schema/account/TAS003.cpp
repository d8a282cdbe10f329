/*
 * Declares one table name per bill kind, as the kind's number is the key.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS003()
{
    return R"(
table TAS003  main table of each bill kind
  BlKindNo            text(30) key
  TableName           text(50)
)";
}

} // namespace orvia::schema::account
