/*
 * Holds the schema text for the lines of stock adjustment bills as one constant string: a table,
 * and a view whose body is plain SQL over that table. The view passes on the stored keys,
 * quantities and amounts and looks up the names of product, unit and adjustment type by the codes
 * on the line. Nothing is assembled at run time, so the function only hands out the text.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The returned pointer refers to a string literal, which lives as long as the program, so no
// caller has to free it.
const char* TBC012()
{
    // The three joins are outer joins so that a line whose code has no match still appears, with a
    // null name. They count on one row per code: a code found twice would show the line twice.
    // StandPriceX is CostPrice under a second name.
    return R"(
table TBC012  lines of the stock adjustment bills, decrease ("TJ") and increase ("TZ") alike
  detail of TBC011
  ID                  identity                      "序号"
  BlKindNo            text(30)                      "单据类型"
  BlNo                text(30)                      "单据号码"
  RowNo               int                           "行号"
  RowMark             int                           "行标志"
  PrdWithinNo         text(20)                      "商品"
  MainMeasUnitNo      text(20)                      "计量单位"
  AssistMeasUnitNo    text(20)                      "辅助单位"
  AdjTypeNo           text(10)                      "调整类型"
  AdjNum              decimal(18,4)                 "调整数量"
  AssistAdjNum        decimal(18,4)                 "辅助数量"
  CostPrice           decimal(19,6)                 "成本单价"
  CostSum             money                         "成本金额"
  UnTxSum             money                         "未税金额"
  AddupOutInNum       decimal(18,4) default 0       "已出入库数量"
  index BlKindNo, BlNo
  index BlKindNo, BlNo, RowMark

view VBC012  lines of the stock adjustment bills with their names
  ID                  int                           "序号"
  BlKindNo            text(30)                      "单据类型"
  BlNo                text(30)                      "单据号码"
  RowNo               int                           "行号"
  RowMark             int                           "行标志"
  PrdWithinNo         text(20)                      "商品"
  PrdNm               text(100)                     "商品名称"
  FactNo              text(50)                      "厂商编码"
  MainMeasUnitNo      text(20)                      "计量单位"
  MainMeasUnitName    text(20)                      "单位"
  AssistMeasUnitNo    text(20)                      "辅助单位"
  AdjTypeNo           text(10)                      "调整类型"
  AdjTypeName         text(50)                      "调整类型名称"
  AdjNum              decimal(18,4)                 "调整数量"
  AssistAdjNum        decimal(18,4)                 "辅助数量"
  CostPrice           decimal(19,6)                 "成本单价"
  CostSum             money                         "成本金额"
  UnTxSum             money                         "未税金额"
  StandPriceX         money                         "标准单价"
  AddupOutInNum       decimal(18,4)                 "已出入库数量"
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, P.FactNo, L.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitName,
           L.AssistMeasUnitNo, L.AdjTypeNo, T.AdjTypeName, L.AdjNum, L.AssistAdjNum, L.CostPrice, L.CostSum, L.UnTxSum,
           L.CostPrice AS StandPriceX, L.AddupOutInNum
    FROM TBC012 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TAS024 T ON T.AdjTypeNo = L.AdjTypeNo
)";
}

} // namespace orvia::schema::account
