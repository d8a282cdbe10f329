/*
 * Supplies the schema text for the service lines and a view that sets each line against the sum of
 * its TBC027 bill lines. Only bill lines of kind TBC003_4 that point at a TBC046_3 contract are
 * counted, so lines of other contract kinds show nothing charged. The view gives what is left both
 * as a quantity and as an amount, and the two can disagree for a line of quantity 1. ShiftState is
 * separate from charging: it is 1 as soon as a TBF001 row names the line as its origin.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The service-income lines of the service contracts, and what the service
// income bills charged of each. A charge writes nothing into the contract:
// what was charged is read from the bills' own lines, so a changed or deleted
// bill can never leave a contract line out of step. A line of quantity 1 is
// charged by amount and counts as charged once its amount is.
const char* TBC049()
{
    // For Num 1 the quantities act as a switch: with TxSum 500 and 200 billed, AddupTurnNum is 0,
    // UnShiftNum 1 and UnShiftTxSum 300; at 500 billed they become 1, 0 and 0. The IS NOT NULL
    // test keeps a zero-amount line open until a bill line exists, since 0 >= 0 alone would count
    // it as charged. Other quantities subtract plainly, so 12 with 5 billed leaves 7, and
    // overbilling goes negative. The index is not unique, so lines sharing a RowMark within one
    // contract would each show the full billed sum.
    return R"(
table TBC049  service-income lines of the service contracts
  owner 3410, 3408, 3409
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  ServiceChargeNo     text(20)
  MeasUnitNo          text(20)
  Num                 float
  Price               money
  TxSum               money
  Taxrate             float
  UnTxSum             money
  Tax                 money
  OperationDt         datetime
  Memo                text(500)
  ServiceChargeName   text(50)  "临时服务名称"
  PayDt               datetime  "付款日期"
  OriginTableName     text(30)  "来源表"
  OriginRowMark       int  "来源行号"
  index BlKindNo, BlNo, RowMark

view VBC049  service contract lines with what the service income bills charged of each and what is left
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  ServiceChargeNo     text(20)
  ServiceChargeName   text(200)
  MeasUnitNo          text(20)
  MeasUnitNm          text(50)
  Num                 float
  Price               money
  TxSum               money
  Taxrate             float
  UnTxSum             money
  Tax                 money
  OperationDt         datetime
  Memo                text(500)
  AddupTurnNum        float
  AddupTurnTxSum      money
  UnShiftNum          float
  UnShiftTxSum        money
  TempServiceName     text(50)  "临时服务名称"
  PayDt               datetime  "付款日期"
  ShiftState          int  "计划状态"
  ShiftStateStr       text(6)  "计划状态"
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.ServiceChargeNo, S.ServiceChargeName, L.MeasUnitNo, U.MeasUnitName AS MeasUnitNm,
           L.Num, L.Price, L.TxSum, L.Taxrate, L.UnTxSum, L.Tax, L.OperationDt, L.Memo,
           CASE WHEN L.Num = 1 THEN CASE WHEN COALESCE(T.TxSum, 0) >= COALESCE(L.TxSum, 0) AND T.TxSum IS NOT NULL THEN 1 ELSE 0 END
                ELSE COALESCE(T.Num, 0) END AS AddupTurnNum,
           COALESCE(T.TxSum, 0) AS AddupTurnTxSum,
           CASE WHEN L.Num = 1 THEN CASE WHEN COALESCE(T.TxSum, 0) >= COALESCE(L.TxSum, 0) AND T.TxSum IS NOT NULL THEN 0 ELSE 1 END
                ELSE COALESCE(L.Num, 0) - COALESCE(T.Num, 0) END AS UnShiftNum,
           COALESCE(L.TxSum, 0) - COALESCE(T.TxSum, 0) AS UnShiftTxSum, L.ServiceChargeName AS TempServiceName, L.PayDt,
           CASE WHEN F.RowMark IS NULL THEN 0 ELSE 1 END AS ShiftState, CASE WHEN F.RowMark IS NULL THEN '未计划' ELSE '已计划' END AS ShiftStateStr
    FROM TBC049 L
    LEFT OUTER JOIN TAF070 S ON S.ServiceChargeNo = L.ServiceChargeNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MeasUnitNo
    LEFT OUTER JOIN (SELECT R.ShiftToBlKindNo, R.ShiftToBlNo, R.ShiftToBlRowMark, SUM(COALESCE(R.Num, 0)) AS Num, SUM(COALESCE(R.TxSum, 0)) AS TxSum
                     FROM TBC027 R WHERE R.BlKindNo = 'TBC003_4' AND R.ShiftToBlKindNo = 'TBC046_3'
                     GROUP BY R.ShiftToBlKindNo, R.ShiftToBlNo, R.ShiftToBlRowMark) T
      ON T.ShiftToBlKindNo = L.BlKindNo AND T.ShiftToBlNo = L.BlNo AND T.ShiftToBlRowMark = L.RowMark
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, OriginRowMark AS RowMark FROM TBF001 WHERE OriginTableName = 'TBC049'
                     GROUP BY BlKindNo, BlNo, OriginRowMark) F
      ON F.BlKindNo = L.BlKindNo AND F.BlNo = L.BlNo AND F.RowMark = L.RowMark
)";
}

} // namespace orvia::schema::account
