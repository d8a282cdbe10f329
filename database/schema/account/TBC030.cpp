#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The stock movement lines: one row per booked bill line and leg, written by
// the stock booking in the statements that book the bill and removed with its
// take-back; the costing run prices the issues in CostSum. The production
// planning ranks the lines of its lots here too (ArrangeProBN, PrdBOMLayerNum).
const char* TBC030()
{
    return R"(
table TBC030  stock movement lines
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowMark             int
  LegNo               int
  ComNo               text(30)
  DepotNo             text(30)
  PrdWithinNo         text(20)
  OperationDt         datetime
  MIOMark             int default 1
  Num                 decimal(18,4) default 0
  CostSum             money
  CostState           int default 0
  ArrangeProBN        text(30)
  PrdBOMLayerNum      int default 0
  index BlKindNo, BlNo
  index ComNo, PrdWithinNo, DepotNo, OperationDt, ID
  index ArrangeProBN
)";
}

} // namespace orvia::schema::account
