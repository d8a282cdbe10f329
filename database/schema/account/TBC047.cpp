#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The cost-calculation settings of the companies, one row a company.
const char* TBC047()
{
    return R"(
table TBC047  cost settings per company
  owner 1901, 2964
  writer 1911 a cancelled business opening drops the cost settings
  writer 1956 the central opening form sets the cost method and drops it with a cancelled business date
  ID                  int
  ComNo               text(30) key
  CostCalcMeans       text(50)
  DepotCalcMark       bit default 0
  AdjCostCalcMark     bit default 0
)";
}

} // namespace orvia::schema::account
