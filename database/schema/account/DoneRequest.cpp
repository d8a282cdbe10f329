/*
 * Returns the block of a table keyed by RequestGuid, so a GUID has one row at most; DoneAt is
 * indexed.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* DoneRequest()
{
    return R"(
table DoneRequest  writing requests the data server committed, by the GUID of their seal, with their answers (a day)
  RequestGuid         text(40) key
  DoneAt              bigint not null
  Answer              binary
  index DoneAt
)";
}

} // namespace orvia::schema::account
