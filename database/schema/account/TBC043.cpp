#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The balance of a depot's product at the end of each day that moved it, as
// the moving-average costing leaves it.
const char* TBC043()
{
    return R"(
table TBC043  daily stock balances per company, depot and product (moving-average costing)
  ID                  identity
  ComNo               text(30)
  DepotNo             text(30)
  PrdWithinNo         text(30)
  OperationDt         datetime  "日期"
  StNum               decimal(18,4)  "结存数量"
  StCost              money  "结存成本"
  index ComNo, PrdWithinNo, DepotNo, OperationDt
)";
}

} // namespace orvia::schema::account
