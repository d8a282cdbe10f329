/*
 * Holds, as one string constant, the declaration of the borrow-in line table and of the view that
 * reads it with product and unit names. The text gives the table first, then the view's column
 * list, and after "as" the query that fills those columns in the same order. Stored lines of each
 * kind share the one table, so BlKindNo is what separates borrow-ins from their returns.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Returns a pointer to a string literal, which lives as long as the program, so a caller may keep
// it and must not free it.
const char* TBC006()
{
    // RKNum and CKNum show the one stored counter AddupOutInNum under a name that depends on the
    // kind. A TBC005 line with 5 moved gives RKNum 5 and CKNum 0, a TBC005_2 line with 3 gives 0
    // and 3, and a line of another kind gives 0 in both. The left joins keep a line whose product
    // or unit is not found, with null names.
    return R"(
table TBC006  lines of the borrow-ins and of their returns
  detail of TBC005
  writer 2905 a linked sale of borrowed goods writes the borrower's return-out lines and counts what it sold on the borrow-in lines
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  MainMeasUnitNo      text(20)
  AssistMeasUnitNo    text(20)
  AssistNum           decimal(18,4)
  Num                 decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4) default 0
  UnTxSum             money
  Tax                 money
  BorrowCost          money
  AddupTurnNum        decimal(18,4) default 0
  AddupTurnTxSum      money default 0
  AddupOutInNum       decimal(18,4) default 0
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  QuitGoodsPAL        money
  CostPAL             money
  KeepGoodsPAL        money
  UnTxPlanPrice       money
  AdjPAL              money
  index BlKindNo, BlNo
  index PrdWithinNo

view VBC006  lines of the borrow-ins and their returns with their products and units
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  FactNo              text(50)
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)
  AssistMeasUnitNo    text(20)
  AssistNum           decimal(18,4)
  Num                 decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  BorrowCost          money
  AddupTurnNum        decimal(18,4)
  AddupTurnTxSum      money
  AddupOutInNum       decimal(18,4)
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  RKNum               decimal(18,4)
  CKNum               decimal(18,4)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, P.FactNo, L.MainMeasUnitNo,
           U.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo, L.AssistNum, L.Num, L.Price, L.TxSum, L.Taxrate,
           L.UnTxSum, L.Tax, L.BorrowCost, L.AddupTurnNum, L.AddupTurnTxSum, L.AddupOutInNum, L.ShiftToBlKindNo,
           L.ShiftToBN, L.ShiftToBlRowMark,
           CASE WHEN L.BlKindNo = 'TBC005' THEN COALESCE(L.AddupOutInNum, 0) ELSE 0 END AS RKNum,
           CASE WHEN L.BlKindNo = 'TBC005_2' THEN COALESCE(L.AddupOutInNum, 0) ELSE 0 END AS CKNum
    FROM TBC006 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
)";
}

} // namespace orvia::schema::account
