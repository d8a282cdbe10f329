#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The goods lines of the sales bills. A line made from a sales order names its
// order line by ShiftToBlKindNo 'TBB001', ShiftToBN and ShiftToBlRowMark; a
// return line names its delivery's line the same way.
const char* TBC004()
{
    return R"(
table TBC004  goods lines of the sales bills
  detail of TBC003
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  DepositaryNo        text(20)
  MainMeasUnitNo      text(20)
  AssistMeasUnitNo    text(20)
  Num                 decimal(18,4)
  AssistNum           decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  SaleCost            money
  SaleCostPrice       money
  CalcCost            money
  AddupTurnNum        decimal(18,4) default 0
  AddupOutInNum       decimal(18,4) default 0
  AddupTurnTxSum      money default 0
  QuitGoodsPAL        money
  CostPAL             money
  KeepGoodsPAL        money
  ShiftToBlKindNo     text(20)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  Memo                text(500)
  index BlKindNo, BlNo
  index ShiftToBlKindNo, ShiftToBN

view VBC004  goods lines of the sales bills with their products and units
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdNm               text(500)
  PrdCode             text(50)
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
  SaleCost            money
  SaleCostPrice       money
  CalcCost            money
  AddupTurnNum        decimal(18,4)
  AddupOutInNum       decimal(18,4)
  AddupTurnTxSum      money
  QuitGoodsPAL        money
  CostPAL             money
  KeepGoodsPAL        money
  ShiftToBlKindNo     text(20)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, P.PrdCode, P.FactNo, L.MainMeasUnitNo,
           M.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo, L.Num, L.AssistNum, L.Price, L.TxSum, L.Taxrate,
           L.UnTxSum, L.Tax, L.SaleCost, L.SaleCostPrice, L.CalcCost, ISNULL(L.AddupTurnNum, 0) AS AddupTurnNum,
           ISNULL(L.AddupOutInNum, 0) AS AddupOutInNum, ISNULL(L.AddupTurnTxSum, 0) AS AddupTurnTxSum, L.QuitGoodsPAL,
           L.CostPAL, L.KeepGoodsPAL, L.ShiftToBlKindNo, L.ShiftToBN, L.ShiftToBlRowMark, L.Memo
    FROM TBC004 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = L.MainMeasUnitNo

view VBC004_02  goods lines of the sales deliveries with their bills
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  OperationDt         datetime
  ComNo               text(20)
  CAUnitNo            text(20)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdNm               text(500)
  PrdCode             text(50)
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
  SaleCost            money
  SaleCostPrice       money
  CalcCost            money
  AddupTurnNum        decimal(18,4)
  AddupOutInNum       decimal(18,4)
  AddupTurnTxSum      money
  QuitGoodsPAL        money
  CostPAL             money
  KeepGoodsPAL        money
  ShiftToBlKindNo     text(20)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, B.OperationDt, B.ComNo, B.CAUnitNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm,
           P.PrdCode, P.FactNo, L.MainMeasUnitNo, M.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo, L.Num,
           L.AssistNum, L.Price, L.TxSum, L.Taxrate, L.UnTxSum, L.Tax, L.SaleCost, L.SaleCostPrice, L.CalcCost,
           ISNULL(L.AddupTurnNum, 0) AS AddupTurnNum, ISNULL(L.AddupOutInNum, 0) AS AddupOutInNum,
           ISNULL(L.AddupTurnTxSum, 0) AS AddupTurnTxSum, L.QuitGoodsPAL, L.CostPAL, L.KeepGoodsPAL, L.ShiftToBlKindNo,
           L.ShiftToBN, L.ShiftToBlRowMark
    FROM TBC004 L
    INNER JOIN TBC003 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = L.MainMeasUnitNo
)";
}

} // namespace orvia::schema::account
