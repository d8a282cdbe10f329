#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A lent line keeps what of it was sold or given back (`AddupTurnNum`, its
// amount `AddupTurnTxSum`, null while nothing is turned) and what of it left
// the depot (`AddupOutInNum`); a lend-return line names the lent line it
// gives back by `ShiftToBN` and `ShiftToBlRowMark`.
const char* TBC010()
{
    return R"(
table TBC010  lines of the lend-outs and of their lend-returns
  writer 2460 a delivery of lent goods writes its lend-return's lines and takes what it sells off the lent lines
  writer 2920 a requisition of lent goods writes its lend-return's lines and takes what it uses off the lent lines
  detail of TBC009
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  MainMeasUnitNo      text(20)
  AssistMeasUnitNo    text(20)
  Num                 decimal(18,4)
  AssistNum           decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4) default 0
  UnTxSum             money
  Tax                 money
  AddupTurnNum        decimal(18,4) default 0
  AddupOutInNum       decimal(18,4) default 0
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  BlnCost             money
  QuitGoodsPAL        money
  CostPAL             money
  KeepGoodsPAL        money
  AddupTurnTxSum      money
  CalcCost            money
  BlnPAL              money
  index BlKindNo, BlNo, RowMark
  index ShiftToBlKindNo, ShiftToBN
  index PrdWithinNo

view VBC010  lines of the lend-outs and lend-returns with their products and units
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
  Num                 decimal(18,4)
  AssistNum           decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  AddupTurnNum        decimal(18,4)
  AddupTurnTxSum      money
  AddupOutInNum       decimal(18,4)
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  BlnCost             money
  CalcCost            money
  RKNum               decimal(18,4)
  CKNum               decimal(18,4)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, P.FactNo, L.MainMeasUnitNo,
           U.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo, L.Num, L.AssistNum, L.Price, L.TxSum, L.Taxrate,
           L.UnTxSum, L.Tax, L.AddupTurnNum, L.AddupTurnTxSum, L.AddupOutInNum, L.ShiftToBlKindNo, L.ShiftToBN,
           L.ShiftToBlRowMark, L.BlnCost, L.CalcCost,
           CASE WHEN L.BlKindNo IN ('TBC009_2', 'TBC009_4', 'TBC009_6') THEN ISNULL(L.AddupOutInNum, 0) ELSE 0 END AS RKNum,
           CASE WHEN L.BlKindNo IN ('TBC009', 'TBC009_3', 'TBC009_5') THEN ISNULL(L.AddupOutInNum, 0) ELSE 0 END AS CKNum
    FROM TBC010 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
)";
}

} // namespace orvia::schema::account
