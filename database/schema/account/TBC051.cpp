#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The bill lines a costing run left without cost, per company, depot and
// product: the price query marks such a product and depot.
const char* TBC051()
{
    return R"(
table TBC051  bill lines left without cost by the last costing run
  ID                  identity
  ComNo               text(30)
  DepotNo             text(30)
  PrdNo               text(30)
  BlKindNo            text(20)
  BlNo                text(30)
  OperationDt         datetime
  Num                 decimal(18,4)
  CostSum             money
  index PrdNo, DepotNo
)";
}

} // namespace orvia::schema::account
