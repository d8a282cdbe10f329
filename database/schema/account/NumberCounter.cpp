/*
 * Returns the block of a key-to-number table in which a new counter starts at 0.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* NumberCounter()
{
    return R"(
table NumberCounter  counters of the numbering procedures
  CounterKey          text(100) key
  Value               bigint not null default 0
)";
}

} // namespace orvia::schema::account
