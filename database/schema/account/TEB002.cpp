#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The lines of the production orders: the products to make.
const char* TEB002()
{
    return R"(
table TEB002  the lines of the production orders
  detail of TEB001
  ID                  identity
  BlKindNo            text(20) default 'TEB001'
  BlNo                text(20)
  RowNo               int                           "行号"
  RowMark             int
  PrdWithinNo         text(20)                      "产品"
  Num                 decimal(18,4)                 "数量"
  Exp                 text(500)                     "说明"
  index BlNo, RowMark

view VEB002  the order lines with their products and how much of them is scheduled
  ID                  int
  BlKindNo            text(20)
  BlNo                text(20)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdNm               text(500)                     "产品名称"
  PrdCode             text(50)                      "产品编码"
  Num                 decimal(18,4)
  Exp                 text(500)
  ArrangeNum          decimal(18,4)                 "已排产数量"
  CompleteNum         decimal(18,4)                 "已完工数量"
  CPRKNum             decimal(18,4)                 "成品入库数量"
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, P.PrdCode, L.Num, L.Exp,
           A.ArrangeNum, A.CompleteNum, R.CPRKNum
    FROM TEB002 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN (SELECT ShiftToBlNo, ProduceOrderRowMark, SUM(Num) AS ArrangeNum,
                            SUM(CASE WHEN CompleteTime IS NULL THEN 0 ELSE Num END) AS CompleteNum
                     FROM TEB003 WHERE ArrangeProType = 0 GROUP BY ShiftToBlNo, ProduceOrderRowMark) A
      ON A.ShiftToBlNo = L.BlNo AND A.ProduceOrderRowMark = L.RowMark
    LEFT OUTER JOIN (SELECT S.ShiftToBlNo, S.ProduceOrderRowMark, SUM(G.Num) AS CPRKNum FROM TEB003 S
                     JOIN TEC006 G ON G.BlKindNo = 'TEC005' AND G.ArrangeProBN = S.BlNo WHERE S.ArrangeProType = 0
                     GROUP BY S.ShiftToBlNo, S.ProduceOrderRowMark) R
      ON R.ShiftToBlNo = L.BlNo AND R.ProduceOrderRowMark = L.RowMark
)";
}

} // namespace orvia::schema::account
