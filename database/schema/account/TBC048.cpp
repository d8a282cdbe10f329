/*
 * Supplies the schema text for the contract lines and two views that work out, at query time, how
 * much of each line has been taken and how much is left. Both views find the takings by the
 * contract's kind, its number and the line's RowMark, so a RowMark must stay the same once a later
 * bill points at it. They differ in which bills they count: VBC048 sums TBC002 and TBC004 lines,
 * VBC048_2 sums TBC029 lines. The same TBC046_3 line can therefore show different AddupTurnNum and
 * UnShiftNum values in each, and the two figures must not be mixed.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The contracts' goods and material lines, with what later bills took of each.
// A receipt made from a contract writes nothing back: what was received is
// read from the receipts themselves, so a changed or deleted receipt can
// never leave a contract line out of step.
const char* TBC048()
{
    // Each source is summed per contract line before it is joined, because joining raw bill rows
    // would repeat the contract line. In VBC048, T matches only TBC046_1 contracts and D only
    // TBC046_3, so at most one adds to a line: Num 10 with 4 taken leaves 6. Nothing clamps the
    // result, so 12 taken gives -2. In VBC048_2 the contract's number comes from the TBC028 header
    // and the row from TBC029. AvgPrice weighs all stock rows of a product: 10 costing 50 and 30
    // costing 210 give 260 / 40 = 6.5. It is null when the total quantity is not above zero, which
    // also avoids dividing by zero.
    return R"(
table TBC048  goods and material lines of the contracts
  owner 3410, 3408, 3409
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  PrdName             text(50)
  MainMeasUnitNo      text(20)
  Num                 float
  Price               money
  TxSum               money
  Taxrate             float
  UnTxSum             money
  Tax                 money
  MaterialMark        bit default 0
  FutureCostPrice     money  "预估成本单价"
  unique BlKindNo, BlNo, RowMark

view VBC048  contract lines with what later bills took of each and what is left
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  PrdNm               text(500)
  PrdName             text(50)
  PrdTempNm           text(50)
  PrdCode             text(50)
  MainMeasUnitNo      text(20)
  MainMeasUnitNm      text(50)
  Num                 float
  AddupTurnNum        float
  UnShiftNum          float
  Price               money
  TxSum               money
  Taxrate             float
  UnTxSum             money
  Tax                 money
  MaterialMark        bit
  ShiftState          int  "计划状态"
  ShiftStateStr       text(6)  "计划状态"
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, L.PrdName, L.PrdName AS PrdTempNm, P.PrdCode,
           L.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitNm, L.Num, COALESCE(T.Num, 0) + COALESCE(D.Num, 0) AS AddupTurnNum,
           COALESCE(L.Num, 0) - COALESCE(T.Num, 0) - COALESCE(D.Num, 0) AS UnShiftNum, L.Price, L.TxSum, L.Taxrate, L.UnTxSum, L.Tax,
           L.MaterialMark, CASE WHEN F.RowMark IS NULL THEN 0 ELSE 1 END AS ShiftState,
           CASE WHEN F.RowMark IS NULL THEN '未计划' ELSE '已计划' END AS ShiftStateStr
    FROM TBC048 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN (SELECT R.ShiftToBlKindNo, R.ShiftToBN, R.ShiftToBlRowMark, SUM(COALESCE(R.Num, 0)) AS Num
                     FROM TBC002 R WHERE R.BlKindNo = 'TBC001' AND R.ShiftToBlKindNo = 'TBC046_1'
                     GROUP BY R.ShiftToBlKindNo, R.ShiftToBN, R.ShiftToBlRowMark) T
      ON T.ShiftToBlKindNo = L.BlKindNo AND T.ShiftToBN = L.BlNo AND T.ShiftToBlRowMark = L.RowMark
    LEFT OUTER JOIN (SELECT R.ShiftToBlKindNo, R.ShiftToBN, R.ShiftToBlRowMark, SUM(COALESCE(R.Num, 0)) AS Num
                     FROM TBC004 R WHERE R.BlKindNo = 'TBC003' AND R.ShiftToBlKindNo = 'TBC046_3'
                     GROUP BY R.ShiftToBlKindNo, R.ShiftToBN, R.ShiftToBlRowMark) D
      ON D.ShiftToBlKindNo = L.BlKindNo AND D.ShiftToBN = L.BlNo AND D.ShiftToBlRowMark = L.RowMark
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, OriginRowMark AS RowMark FROM TBF001 WHERE OriginTableName = 'TBC048'
                     GROUP BY BlKindNo, BlNo, OriginRowMark) F
      ON F.BlKindNo = L.BlKindNo AND F.BlNo = L.BlNo AND F.RowMark = L.RowMark

view VBC048_2  contract goods and material lines with what the requisitions took of each, what is left and the stock's average price
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  PrdNm               text(500)
  PrdCode             text(50)
  MainMeasUnitNo      text(20)
  MainMeasUnitNm      text(50)
  Num                 float
  AddupTurnNum        float
  UnShiftNum          float
  Price               money
  TxSum               money
  MaterialMark        bit
  PrdName             text(50)
  FutureCostPrice     money  "预估成本单价"
  AvgPrice            money  "平均价"
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, P.PrdCode, L.MainMeasUnitNo,
           U.MeasUnitName AS MainMeasUnitNm, L.Num, COALESCE(T.Num, 0) AS AddupTurnNum,
           COALESCE(L.Num, 0) - COALESCE(T.Num, 0) AS UnShiftNum, L.Price, L.TxSum, L.MaterialMark, L.PrdName, L.FutureCostPrice,
           S.AvgPrice
    FROM TBC048 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN (SELECT PrdWithinNo, CASE WHEN SUM(SepDepotStNum) > 0 THEN SUM(SepDepotStCost) / SUM(SepDepotStNum) END AS AvgPrice
                     FROM TBC017 GROUP BY PrdWithinNo) S ON S.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN (SELECT M.ShiftToBlKindNo, M.ShiftToBlNo, R.ShiftToBlRowMark, SUM(COALESCE(R.Num, 0)) AS Num
                     FROM TBC028 M INNER JOIN TBC029 R ON R.BlKindNo = M.BlKindNo AND R.BlNo = M.BlNo
                     WHERE M.BlKindNo = 'TBC028' AND M.ShiftToBlKindNo IN ('TBC046_2', 'TBC046_3')
                     GROUP BY M.ShiftToBlKindNo, M.ShiftToBlNo, R.ShiftToBlRowMark) T
      ON T.ShiftToBlKindNo = L.BlKindNo AND T.ShiftToBlNo = L.BlNo AND T.ShiftToBlRowMark = L.RowMark
)";
}

} // namespace orvia::schema::account
