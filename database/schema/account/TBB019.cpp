/*
 * Returns the schema text of the planned-price bill's product rows, table TBB019, and of view
 * VBB019. The view joins each row to its head in TBB018, then searches the table again for the
 * same product in earlier bills. The old price is worked out at each read and not stored, so
 * changing an earlier bill changes what later ones show.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// VBB019: the rows as the bill shows them, with the product, the master's terms, the stock's profit or loss at the
// new price and the taxed planned price the product had before in that company's depot.
const char* TBB019()
{
    // OldTxPlanPrice takes the latest bill dated strictly before this one; on equal dates the
    // higher head ID wins. With prices 10 in January and 12 in February, a March bill shows 12 and
    // the January bill 0, as nothing precedes it. StockPAL uses the untaxed price: (12 - 10) * 5
    // in stock gives 10, and a NULL counts as 0. The inner join drops rows without a head.
    return R"(
table TBB019  the products of a planned-price bill
  detail of TBB018
  ID                  identity
  BlNo                text(20)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  TxPlanPrice         decimal(19,4)
  UnTxPlanPrice       decimal(19,4)
  BlKindNo            text(20)
  CostPrice           decimal(19,4)
  StockNum            decimal(19,4)
  index BlNo
  index PrdWithinNo

view VBB019  the products of planned-price bills with what the rows show
  ID                  int
  BlNo                text(20)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdNm               text(500)
  PrdCode             text(50)
  MainMeasUnitNo      text(20)
  Taxrate             decimal(18,4)
  TxPlanPrice         decimal(19,4)
  UnTxPlanPrice       decimal(19,4)
  OldTxPlanPrice      float
  BlKindNo            text(20)
  BlKindName          text(100)
  CostPrice           decimal(19,4)
  StockNum            decimal(19,4)
  StockPAL            decimal(19,4)
  ChangePriceDt       datetime
  OperationTypeNo     text(20)
  PALDeptNo           text(20)
  PALEmpNo            text(20)
  DepotNo             text(20)
  ComNo               text(20)
  as
    SELECT R.ID, R.BlNo, R.RowNo, R.RowMark, R.PrdWithinNo, P.PrdNm, P.PrdCode, P.MainMeasUnitNo, P.Taxrate,
           R.TxPlanPrice, R.UnTxPlanPrice,
           ISNULL((SELECT TOP 1 PR.TxPlanPrice FROM TBB019 PR INNER JOIN TBB018 PM ON PM.BlNo = PR.BlNo
                   WHERE PR.PrdWithinNo = R.PrdWithinNo AND PM.ComNo = M.ComNo AND PM.DepotNo = M.DepotNo
                     AND PM.ChangePriceDt < M.ChangePriceDt
                   ORDER BY PM.ChangePriceDt DESC, PM.ID DESC), 0) AS OldTxPlanPrice,
           R.BlKindNo, B.BlKindName, R.CostPrice, R.StockNum,
           (ISNULL(R.UnTxPlanPrice, 0) - ISNULL(R.CostPrice, 0)) * ISNULL(R.StockNum, 0) AS StockPAL,
           M.ChangePriceDt, M.OperationTypeNo, M.PALDeptNo, M.PALEmpNo, M.DepotNo, M.ComNo
    FROM TBB019 R
    INNER JOIN TBB018 M ON M.BlNo = R.BlNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = R.PrdWithinNo
    LEFT OUTER JOIN TAS030 B ON B.BlKindNo = R.BlKindNo
)";
}

} // namespace orvia::schema::account
