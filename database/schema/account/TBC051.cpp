/*
 * Hands back one schema text that declares a table of uncosted bill lines and a view over it which
 * adds the names of company, depot, product and bill kind. The name tables are reached through
 * outer joins, so a line stays visible when its lookup finds nothing.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The bill lines a costing run left without cost, per company, depot and
// product: the price query marks such a product and depot.
const char* TBC051()
{
    // BlKindName falls back to the bare BlKindNo through COALESCE when TAS030 has no such kind;
    // the other looked-up names have no fallback and come out null. PrdNo is matched with
    // PrdWithinNo in TAF068, not with PrdCode, so a row written here has to carry the former to
    // get its product's code and name.
    return R"(
table TBC051  bill lines left without cost by the last costing run
  ID                  identity  "编号"
  ComNo               text(30)  "公司"
  DepotNo             text(30)  "仓库编号"
  PrdNo               text(30)  "商品"
  BlKindNo            text(20)  "单据种类编号"
  BlNo                text(30)  "单据号码"
  OperationDt         datetime  "业务日期"
  Num                 decimal(18,4)  "数量"
  CostSum             money
  index PrdNo, DepotNo

view VBC051  bill lines left without cost, with their names
  ID                  int  "编号"
  ComNo               text(30)  "公司"
  ComNm               text(100)  "公司名称"
  DepotNo             text(30)  "仓库编号"
  DepotName           text(100)
  PrdNo               text(30)  "商品"
  PrdCode             text(50)  "商品编码"
  PrdNm               text(500)
  FactNo              text(100)  "厂家编码"
  BlKindNo            text(20)  "单据种类编号"
  BlKindName          text(100)
  BlNo                text(30)  "单据号码"
  OperationDt         datetime  "业务日期"
  Num                 decimal(18,4)  "数量"
  CostSum             money
  as
    SELECT U.ID, U.ComNo, C.ComNm, U.DepotNo, D.DepotName, U.PrdNo, P.PrdCode, P.PrdNm, P.FactNo, U.BlKindNo,
           COALESCE(K.BlKindName, U.BlKindNo) AS BlKindName, U.BlNo, U.OperationDt, U.Num, U.CostSum
    FROM TBC051 U
    LEFT OUTER JOIN TAF022 C ON C.ComNo = U.ComNo
    LEFT OUTER JOIN TAF062 D ON D.DepotNo = U.DepotNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = U.PrdNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = U.BlKindNo
)";
}

} // namespace orvia::schema::account
