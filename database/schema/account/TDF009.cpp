#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The documents a task was made for, one row per pair.
const char* TDF009()
{
    return R"(
table TDF009  the documents a task was made for
  writer 4022 a new task of a document is linked to it, a deleted task unlinked
  ID                  identity
  TaskNo              text(20)
  DocID               text(50)
  index TaskNo
  index DocID
)";
}

} // namespace orvia::schema::account
