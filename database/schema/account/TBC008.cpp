/*
 * Builds the declaration of the transfer lines: the table, its view with product and unit names,
 * and the further views that OtherProgramViews supplies for it. Both depend on the transfer bills,
 * whose own views read them in turn: VBC007 sums the table's quantities, cost and counters, and
 * VBC007_02 takes its lines from VBC008. A change of column here therefore reaches the bills'
 * states and their on-the-way figures.
 */
#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

// The goods lines of the transfers: what went out of one depot and, as far
// as AddupInStNum says, came into the other.
const char* TBC008()
{
    // StandPriceX is the line's cost per unit: MovCost 50 with Num 4 gives 12.5. A Num of 0 or
    // null gives 0 instead of a division by zero, while a null MovCost with a real Num leaves the
    // price null.
    static const std::string text = R"(
table TBC008  goods lines of the transfer bills
  detail of TBC007
  ID                  identity                      "序号"
  BlKindNo            text(30)                      "单据类型"
  BlNo                text(30)                      "单据号码"
  RowNo               int                           "行号"
  RowMark             int                           "行标志"
  PrdWithinNo         text(20)                      "商品"
  MainMeasUnitNo      text(20)                      "计量单位"
  AssistMeasUnitNo    text(20)                      "辅助单位"
  Num                 decimal(18,4)                 "数量"
  AssistNum           decimal(18,4)                 "辅助数量"
  MovCost             money                         "调拨成本"
  AddupInStNum        decimal(18,4) default 0       "已入库数量"
  AddupOutNum         decimal(18,4) default 0       "已出库数量"
  ShiftToBlKindNo     text(30)                      "转入种类"
  ShiftToBlNo         text(30)                      "转入单号"
  ShiftToBlRowMark    int                           "转入行标志"
  Memo                text(500)                     "备注"
  index BlKindNo, BlNo

view VBC008  goods lines of the transfer bills with their names
  ID                  int                           "序号"
  BlKindNo            text(30)                      "单据类型"
  BlNo                text(30)                      "单据号码"
  RowNo               int                           "行号"
  RowMark             int                           "行标志"
  PrdWithinNo         text(20)                      "商品"
  PrdNm               text(100)                     "商品名称"
  PrdCode             text(50)                      "商品编码"
  FactNo              text(50)                      "厂家编号"
  MainMeasUnitNo      text(20)                      "计量单位"
  MainMeasUnitName    text(20)                      "单位"
  AssistMeasUnitNo    text(20)                      "辅助单位"
  Num                 decimal(18,4)                 "数量"
  AssistNum           decimal(18,4)                 "辅助数量"
  MovCost             money                         "调拨成本"
  AddupInStNum        decimal(18,4)                 "已入库数量"
  AddupOutNum         decimal(18,4)                 "已出库数量"
  ShiftToBlKindNo     text(30)                      "转入种类"
  ShiftToBlNo         text(30)                      "转入单号"
  ShiftToBN           text(30)                      "转入单号"
  ShiftToBlRowMark    int                           "转入行标志"
  StandPriceX         money                         "标准单价"
  Memo                text(500)                     "备注"
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, P.PrdCode, P.FactNo, L.MainMeasUnitNo,
           U.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo, L.Num, L.AssistNum, L.MovCost, L.AddupInStNum, L.AddupOutNum,
           L.ShiftToBlKindNo, L.ShiftToBlNo, L.ShiftToBlNo AS ShiftToBN, L.ShiftToBlRowMark,
           CASE WHEN COALESCE(L.Num, 0) = 0 THEN 0 ELSE L.MovCost / L.Num END AS StandPriceX, L.Memo
    FROM TBC008 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
)" + OtherProgramViews("TBC008");
    // The text is a static string so that this pointer outlives the call; it is built on the first
    // call and reused afterwards.
    return text.c_str();
}

} // namespace orvia::schema::account
