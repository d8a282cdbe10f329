#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// What the monthly stock costing keeps: the daily balances of the companies
// costed by the moving average, the run row that lets one run of a company at
// a time, and the run's own working rows (the issue costs it found), keyed by
// the run and gone before it commits.
const char* StockCosting()
{
    return R"(
table TBC043  daily stock balances per company, depot and product (moving-average costing)
  ID                  identity
  ComNo               text(30)
  DepotNo             text(30)
  PrdWithinNo         text(30)
  OperationDt         datetime
  StNum               decimal(18,4)
  StCost              money
  index ComNo, PrdWithinNo, DepotNo, OperationDt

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

view VBC047  the cost settings of the companies, with their names
  ID                  int
  ComNo               text(30)
  ComNm               text(100)
  CostCalcMeans       text(50)
  CostCalcMeansName   text(50)
  DepotCalcMark       bit
  DepotCalcMarkName   text(6)
  AdjCostCalcMark     bit
  AdjCostCalcMarkName text(6)
  as
    SELECT S.ID, S.ComNo, C.ComNm, S.CostCalcMeans, M.CostCalcMeansName, S.DepotCalcMark,
           CASE WHEN S.DepotCalcMark = 1 THEN '分仓' ELSE '不分仓' END AS DepotCalcMarkName, S.AdjCostCalcMark,
           CASE WHEN S.AdjCostCalcMark = 1 THEN '参与' ELSE '不参与' END AS AdjCostCalcMarkName
    FROM TBC047 S
    LEFT OUTER JOIN TAF022 C ON C.ComNo = S.ComNo
    LEFT OUTER JOIN TAS040 M ON M.CostCalcMeansNo = S.CostCalcMeans

view VBC051  bill lines left without cost, with their names
  ID                  int
  ComNo               text(30)
  ComNm               text(100)
  DepotNo             text(30)
  DepotName           text(100)
  PrdNo               text(30)
  PrdCode             text(50)
  PrdNm               text(500)
  FactNo              text(100)
  BlKindNo            text(20)
  BlKindName          text(100)
  BlNo                text(30)
  OperationDt         datetime
  Num                 decimal(18,4)
  CostSum             money
  as
    SELECT U.ID, U.ComNo, C.ComNm, U.DepotNo, D.DepotName, U.PrdNo, P.PrdCode, P.PrdNm, P.FactNo, U.BlKindNo,
           COALESCE(K.BlKindName, U.BlKindNo) AS BlKindName, U.BlNo, U.OperationDt, U.Num, U.CostSum
    FROM TBC051 U
    LEFT OUTER JOIN TAF022 C ON C.ComNo = U.ComNo
    LEFT OUTER JOIN TAF062 D ON D.DepotNo = U.DepotNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = U.PrdNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = U.BlKindNo
)";
}

} // namespace orvia::schema::account
