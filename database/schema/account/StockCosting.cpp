#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// What the monthly stock costing keeps for itself: the run row that lets one
// run of a company at a time, and the run's own working rows (the issue costs
// it found), keyed by the run and gone before it commits.
const char* StockCosting()
{
    return R"(
table CostingRun  one row per company: taken (locked) by a costing run or a stock rebuild for its whole transaction
  ComNo               text(30) not null
  RunNo               int default 0
  LastRunDt           datetime
  unique ComNo

table CostingStage  the issue costs of a running costing run, by movement line
  RunNo               int not null
  ComNo               text(30) not null
  LineID              int not null
  CostSum             money
  index RunNo, LineID
)";
}

} // namespace orvia::schema::account
