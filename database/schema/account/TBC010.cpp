/*
 * Hands back one constant string that declares the table of lend-out and lend-return lines and a
 * view over it. The view starts from the table and adds the product's code, name and maker number
 * from TAF068 and the main unit's name from TAF184. Both joins are outer, so a line whose product
 * or unit is not found still appears, with nulls in those columns. The view also splits the
 * quantity that passed through the depot into an in column and an out column according to the kind
 * of bill.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A lent line keeps what of it was sold or given back (`AddupTurnNum`, its
// amount `AddupTurnTxSum`, null while nothing is turned) and what of it left
// the depot (`AddupOutInNum`); a lend-return line names the lent line it
// gives back by `ShiftToBN` and `ShiftToBlRowMark`.
const char* TBC010()
{
    // The raw string ends at the first closing parenthesis directly followed by a double quote, so
    // the spaces between a type such as text(30) and its quoted label must stay. A link back to a
    // lent line needs the kind as well as the number and row mark, which is why the second index
    // has the same three-part shape as the first. It matches on `RowMark`, not on `RowNo`. Neither
    // index is declared unique, so the schema itself does not refuse two lines with the same mark.
    return R"(
table TBC010  lines of the lend-outs and of their lend-returns
  writer 2460 a delivery of lent goods writes its lend-return's lines and takes what it sells off the lent lines
  writer 2920 a requisition of lent goods writes its lend-return's lines and takes what it uses off the lent lines
  writer 2905 a linked sale of borrowed goods writes its linked lend-return's lines and takes what it sells off the lent lines
  detail of TBC009
  ID                  identity                      "序号"
  BlKindNo            text(30)                      "单据类型"
  BlNo                text(30)                      "单据号码"
  RowNo               int                           "行号"
  RowMark             int                           "行标识"
  PrdWithinNo         text(20)                      "商品"
  MainMeasUnitNo      text(20)                      "主单位"
  AssistMeasUnitNo    text(20)                      "辅单位"
  Num                 decimal(18,4)                 "数量"
  AssistNum           decimal(18,4)                 "辅数量"
  Price               money                         "单价"
  TxSum               money                         "金额"
  Taxrate             decimal(18,4) default 0       "税率"
  UnTxSum             money                         "未税金额"
  Tax                 money                         "税额"
  AddupTurnNum        decimal(18,4) default 0       "已还数量"
  AddupOutInNum       decimal(18,4) default 0       "已出入库数量"
  ShiftToBlKindNo     text(30)                      "来源单据"
  ShiftToBN           text(30)                      "来源单号"
  ShiftToBlRowMark    int                           "来源行标识"
  BlnCost             money                         "成本价"
  QuitGoodsPAL        money                         "退货损益"
  CostPAL             money                         "成本损益"
  KeepGoodsPAL        money                         "保管损益"
  AddupTurnTxSum      money                         "已还金额"
  CalcCost            money                         "核算成本"
  BlnPAL              money                         "借出损益"
  index BlKindNo, BlNo, RowMark
  index ShiftToBlKindNo, ShiftToBN, ShiftToBlRowMark
  index PrdWithinNo

view VBC010  lines of the lend-outs and lend-returns with their products and units
  ID                  int                           "序号"
  BlKindNo            text(30)                      "单据类型"
  BlNo                text(30)                      "单据号码"
  RowNo               int                           "行号"
  RowMark             int                           "行标识"
  PrdWithinNo         text(20)                      "商品"
  PrdCode             text(50)                      "商品编码"
  PrdNm               text(500)                     "商品名称"
  FactNo              text(50)                      "厂家编号"
  MainMeasUnitNo      text(20)                      "主单位"
  MainMeasUnitName    text(50)                      "主单位名称"
  AssistMeasUnitNo    text(20)                      "辅单位"
  Num                 decimal(18,4)                 "数量"
  AssistNum           decimal(18,4)                 "辅数量"
  Price               money                         "单价"
  TxSum               money                         "金额"
  Taxrate             decimal(18,4)                 "税率"
  UnTxSum             money                         "未税金额"
  Tax                 money                         "税额"
  AddupTurnNum        decimal(18,4)                 "已还数量"
  AddupTurnTxSum      money                         "已还金额"
  AddupOutInNum       decimal(18,4)                 "已出入库数量"
  ShiftToBlKindNo     text(30)                      "来源单据"
  ShiftToBN           text(30)                      "来源单号"
  ShiftToBlRowMark    int                           "来源行标识"
  BlnCost             money                         "成本价"
  CalcCost            money                         "核算成本"
  RKNum               decimal(18,4)                 "入库数量"
  CKNum               decimal(18,4)                 "出库数量"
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
