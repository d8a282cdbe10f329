#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The target customer kinds. A kind's managers are a comma list of employee
// numbers; an empty list lets every operator use it.
const char* TAF072()
{
    return R"(
table TAF072  target customer kinds
  ID                  identity
  DCustKindNo         text(20) key
  DCustKindCode       text(50)
  DCustKindName       text(100)
  ManageManList       text(2000)
  Memo                text(500)
  unique DCustKindName
)";
}

} // namespace orvia::schema::account
