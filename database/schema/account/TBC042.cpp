#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The lines of the stock cost adjustments: a product and its new unit cost.
// The stock and cost a line replaces are read from the balances when shown,
// never stored.
const char* TBC042()
{
    return R"(
table TBC042  lines of the stock cost adjustment bills
  detail of TBC041
  ID                  identity                      "序号"
  BlKindNo            text(30)                      "单据类型"
  BlNo                text(30)                      "单据号码"
  RowNo               int                           "行号"
  RowMark             int                           "行标志"
  PrdWithinNo         text(20)                      "商品"
  MainMeasUnitNo      text(20)                      "计量单位"
  AssistMeasUnitNo    text(20)                      "辅助单位"
  AdjCostPrice        decimal(19,6)                 "调整后成本单价"
  index BlKindNo, BlNo
  index PrdWithinNo

view VBC042  lines of the stock cost adjustment bills with their bill's company, depot and date
  ID                  int                           "序号"
  BlKindNo            text(30)                      "单据类型"
  BlNo                text(30)                      "单据号码"
  RowNo               int                           "行号"
  RowMark             int                           "行标志"
  PrdWithinNo         text(20)                      "商品"
  PrdCode             text(50)                      "商品编码"
  PrdNm               text(500)                     "商品名称"
  MainMeasUnitNo      text(20)                      "计量单位"
  MainMeasUnitName    text(20)                      "单位"
  AssistMeasUnitNo    text(20)                      "辅助单位"
  AdjCostPrice        decimal(19,6)                 "调整后成本单价"
  ComNo               text(30)                      "公司"
  DepotNo             text(20)                      "仓库"
  DepotName           text(100)                     "仓库名称"
  OperationDt         datetime                      "开始日期"
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, L.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitName,
           L.AssistMeasUnitNo, L.AdjCostPrice, B.ComNo, B.DepotNo, D.DepotName, B.OperationDt
    FROM TBC042 L
    INNER JOIN TBC041 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TAF062 D ON D.DepotNo = B.DepotNo
)";
}

} // namespace orvia::schema::account
