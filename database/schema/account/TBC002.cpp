/*
 * Supplies the schema text for the lines of goods receipts and purchase returns: the table, a view
 * that adds product and unit names, and whatever OtherProgramViews yields for this table. The
 * header views in TBC001 sum these lines into bill totals and stock states, so the quantity and
 * amount columns matter beyond this text.
 */
#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

// A bill's lines have an index led by BlNo as well: the views that bills are taken over from probe a
// bill's lines several times, and on PostgreSQL an index whose first column already tells the bills
// apart makes each probe's case-blind comparisons far fewer than one led by the kind.
const char* TBC002()
{
    // AddupOutInNum and AddupTurnNum default to 0 but may still be NULL, which is why sums over
    // them elsewhere wrap them in COALESCE. ShiftToBlRowMark goes with ShiftToBlKindNo and
    // ShiftToBN, so that a line can point at a single source line and not just at a bill.
    static const std::string text = R"(
table TBC002  lines of the goods receipts and purchase returns
  detail of TBC001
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
  InGoodsCost         money
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  AddupOutInNum       decimal(18,4) default 0  "已入库数量"
  AddupTurnNum        decimal(18,4) default 0  "累计已退数量"
  AddupTurnTxSum      money default 0
  AddupUntreadSum     money default 0
  ApplyStockNum       decimal(18,4)
  QuitGoodsPAL        money
  CostPAL             money
  KeepGoodsPAL        money
  UnTxPlanPrice       money
  AdjPAL              money
  UnifyCost           money  "统一成本"
  Memo                text(500)
  index BlKindNo, BlNo
  index PrdWithinNo
  index BlNo, BlKindNo
  index ShiftToBlKindNo, ShiftToBN

view VBC002  goods receipt lines with their products and units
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
  InGoodsCost         money
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  AddupOutInNum       decimal(18,4)
  AddupTurnNum        decimal(18,4)
  AddupTurnTxSum      money
  AddupUntreadSum     money
  ApplyStockNum       decimal(18,4)
  RKNum               decimal(18,4)
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, P.FactNo, L.MainMeasUnitNo,
           U.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo, L.Num, L.AssistNum, L.Price, L.TxSum, L.Taxrate,
           L.UnTxSum, L.Tax, L.InGoodsCost, L.ShiftToBlKindNo, L.ShiftToBN, L.ShiftToBlRowMark, L.AddupOutInNum,
           L.AddupTurnNum, L.AddupTurnTxSum, L.AddupUntreadSum, L.ApplyStockNum, L.AddupOutInNum AS RKNum, L.Memo
    FROM TBC002 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
)" + OtherProgramViews("TBC002");
    // The static string owns these characters, so callers may keep the pointer but not free it.
    return text.c_str();
}

} // namespace orvia::schema::account
