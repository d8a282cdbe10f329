#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The opening stock: what a company's depot held of a product on a day, with
// its cost; the cost price before a day starts from the latest of these.
const char* TBC031()
{
    return R"(
table TBC031  opening stock per company, depot and product
  ComNo               text(30)
  DepotNo             text(30)
  PrdWithinNo         text(30)
  OperationDt         datetime
  Num                 decimal(18,4)
  CostSum             money
  index ComNo, DepotNo, PrdWithinNo
)";
}

} // namespace orvia::schema::account
