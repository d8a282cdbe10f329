/*
 * Declares the names of the process states, whose numbers the log in TAS034 records.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS032()
{
    return R"(
table TAS032  process states
  BlProcStateNo       text(10) key
  BlProcStateName     text(50)
)";
}

} // namespace orvia::schema::account
