#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The stock quantities of the movement lines per company, depot and product,
// as the negative-stock list of the costing shows them.
const char* TBC032()
{
    return R"(
view VBC032  stock moves per company, depot and product, with the names the negative-stock list shows
  ComNo               text(30)
  ComNm               text(100)
  DepotNo             text(30)
  DepotName           text(100)
  PrdWithinNo         text(30)
  PrdCode             text(50)
  PrdNm               text(500)
  OperationDt         datetime  "最后业务日期"
  Num                 decimal(18,4)  "数量"
  StockNum            decimal(18,4)  "库存数量"
  BorrowNum           decimal(18,4)  "借入未还数量"
  as
    SELECT T.ComNo, C.ComNm, T.DepotNo, D.DepotName, T.PrdWithinNo, P.PrdCode, P.PrdNm, T.OperationDt, T.MIOMark * T.Num AS Num,
           T.MIOMark * T.Num AS StockNum, CAST(0 AS DECIMAL(18,4)) AS BorrowNum
    FROM TBC030 T
    LEFT OUTER JOIN TAF022 C ON C.ComNo = T.ComNo
    LEFT OUTER JOIN TAF062 D ON D.DepotNo = T.DepotNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = T.PrdWithinNo
    WHERE T.LegNo IS NOT NULL
)";
}

} // namespace orvia::schema::account
