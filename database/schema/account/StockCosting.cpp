/*
 * Gives the schema text for two working tables of the costing and for a view that lists stock
 * moves in separate in and out columns. The unique ComNo in CostingRun leaves a single row per
 * company to lock, and RunNo ties the CostingStage rows to their run.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// What the monthly stock costing keeps for itself: the run row that lets one
// run of a company at a time, and the run's own working rows (the issue costs
// it found), keyed by the run and gone before it commits.
const char* StockCosting()
{
    // VFinanceStock sorts each move by MIOMark: 5 pieces costing 50 with mark -1 give XHNum 5 and
    // XHCost 50, both unsigned, and 0 in the two incoming columns. A mark other than 1 or -1 gives
    // 0 in all four. The opening, closing and gross profit columns, like CAUnitNm, are NULL here;
    // the casts give them a type all the same. Rows of TBC030 without a LegNo are left out.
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

view VFinanceStock  the stock moves with the balance of their product before and after, as the costing's drill-down shows them
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(100)
  BlNo                text(30)
  CAUnitNm            text(100)
  OperationDt         datetime
  ComNo               text(30)
  DepotNo             text(30)
  DepotName           text(100)
  PrdWithinNo         text(30)
  PrdNm               text(500)
  QiChuNum            decimal(18,4)  "期初数量"
  QiChuCost           money  "期初成本"
  JHNum               decimal(18,4)  "进货数量"
  JHCost              money  "进货成本"
  XHNum               decimal(18,4)  "出货数量"
  XHCost              money  "出货成本"
  QieCunNum           decimal(18,4)  "结存数量"
  QieCunCost          money  "结存成本"
  GrossPro            money  "毛利"
  as
    SELECT T.ID, T.BlKindNo, K.BlKindName, T.BlNo, CAST(NULL AS VARCHAR(100)) AS CAUnitNm, T.OperationDt, T.ComNo, T.DepotNo,
           D.DepotName, T.PrdWithinNo, P.PrdNm, CAST(NULL AS DECIMAL(18,4)) AS QiChuNum, CAST(NULL AS DECIMAL(19,4)) AS QiChuCost,
           CASE WHEN T.MIOMark = 1 THEN T.Num ELSE 0 END AS JHNum, CASE WHEN T.MIOMark = 1 THEN T.CostSum ELSE 0 END AS JHCost,
           CASE WHEN T.MIOMark = -1 THEN T.Num ELSE 0 END AS XHNum, CASE WHEN T.MIOMark = -1 THEN T.CostSum ELSE 0 END AS XHCost,
           CAST(NULL AS DECIMAL(18,4)) AS QieCunNum, CAST(NULL AS DECIMAL(19,4)) AS QieCunCost, CAST(NULL AS DECIMAL(19,4)) AS GrossPro
    FROM TBC030 T
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = T.BlKindNo
    LEFT OUTER JOIN TAF062 D ON D.DepotNo = T.DepotNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = T.PrdWithinNo
    WHERE T.LegNo IS NOT NULL
)";
}

} // namespace orvia::schema::account
