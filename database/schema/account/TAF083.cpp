#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Every row is a standard clause item: a new sales order starts with one
// clause of each.
const char* TAF083()
{
    return R"(
table TAF083  contract clause items
  ContractItemNo      text(20) key
  ContractItemName    text(50)
  ListSn              int
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
