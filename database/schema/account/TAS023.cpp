#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The names of the sales invoices' states.
const char* TAS023()
{
    return R"(
table TAS023  sales invoice states
  ID                  identity
  InvStateNo          text(10)
  InvStateName        text(20)
  unique InvStateNo
)";
}

} // namespace orvia::schema::account
