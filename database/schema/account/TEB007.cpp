/*
 * Defines the material lists of the production orders, a plain view that adds names, and two views
 * that set need against drawings and stock. VEB007_2 works per production order and VEB007_3 per
 * scheduling bill, so the same column BlNo holds an order number in one and a scheduling number in
 * the other. Both build the need first, join the drawn quantities already grouped to the same key,
 * and only then spread the result over the company's depots. That order keeps issue lines and
 * depots from multiplying the sums.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The material lists of the production orders: per order line (OrderRowMark)
// the materials its product takes, exploded one level from the product's bill
// of materials and kept by the order's rule.
const char* TEB007()
{
    // In both comparison views only DepotNum belongs to the depot; need, drawn and undrawn
    // quantities repeat on each depot row and must not be added across depots. Take a need of 100,
    // an issue of 30 and a return of 5: LeadNum is 25 and UnLeadNum 75, and with three depots
    // these stand on three rows. Drawings count from whichever depot they came. A company without
    // depots keeps one row with a null DepotNo and stock 0, and drawing more than needed makes
    // UnLeadNum negative.
    return R"(
table TEB007  the material lists of the production orders
  detail of TEB001
  ID                  identity
  BlKindNo            text(20) default 'TEB001'
  BlNo                text(20)
  OrderRowMark        int
  RowNo               int                           "行号"
  RowMark             int
  PrdWithinNo         text(20)                      "材料"
  SingleRationNum     decimal(18,4)                 "单位定额"
  Num                 decimal(18,4)                 "数量"
  DrawWorkingProNo    text(20)                      "领料工序"
  Memo                text(500)                     "备注"
  AssistMaterialMark  bit default 0                 "辅料"
  index BlNo, OrderRowMark

view VEB007  the order materials with their names and operations
  ID                  int
  BlKindNo            text(20)
  BlNo                text(20)
  OrderRowMark        int
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "材料编码"
  PrdNm               text(500)                     "材料名称"
  SingleRationNum     decimal(18,4)
  Num                 decimal(18,4)
  DrawWorkingProNo    text(20)
  WorkingProName      text(50)                      "领料工序"
  Memo                text(500)
  AssistMaterialMark  bit
  as
    SELECT M.ID, M.BlKindNo, M.BlNo, M.OrderRowMark, M.RowNo, M.RowMark, M.PrdWithinNo, P.PrdCode, P.PrdNm, M.SingleRationNum,
           M.Num, M.DrawWorkingProNo, O.WorkingProName, M.Memo, M.AssistMaterialMark
    FROM TEB007 M
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = M.PrdWithinNo
    LEFT OUTER JOIN TEA001 O ON O.WorkingProNo = M.DrawWorkingProNo

view VEB007_2  what the production orders' material lists need and have drawn, beside each depot of the order's company
  ComNo               text(20)
  BlNo                text(20)
  PrdWithinNo         text(20)
  DepotNo             text(20)
  TolDdNum            decimal(18,4)                 "需求数量"
  DepotNum            float                         "库存数量"
  LeadNum             decimal(18,4)                 "已领数量"
  UnLeadNum           decimal(18,4)                 "未领数量"
  as
    SELECT N.ComNo, N.BlNo, N.PrdWithinNo, D.DepotNo, N.TolDdNum, COALESCE(K.SepDepotStNum, 0) AS DepotNum,
           COALESCE(I.LeadNum, 0) AS LeadNum, N.TolDdNum - COALESCE(I.LeadNum, 0) AS UnLeadNum
    FROM (SELECT O.ComNo, M.BlNo, M.PrdWithinNo, SUM(M.Num) AS TolDdNum
          FROM TEB007 M JOIN TEB001 O ON O.BlNo = M.BlNo
          GROUP BY O.ComNo, M.BlNo, M.PrdWithinNo) N
    LEFT OUTER JOIN (SELECT S.ShiftToBlNo AS BlNo, L.PrdWithinNo, SUM(L.Num - COALESCE(L.AddupWithdrawalNum, 0)) AS LeadNum
                     FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo
                     JOIN TEB003 S ON S.BlNo = H.ShiftToBlNo
                     WHERE H.BlKindNo = 'TEC001' AND H.ShiftToBlKindNo = 'TEB003' AND S.ArrangeProType = 0
                     GROUP BY S.ShiftToBlNo, L.PrdWithinNo) I
      ON I.BlNo = N.BlNo AND I.PrdWithinNo = N.PrdWithinNo
    LEFT OUTER JOIN TAF062 D ON D.AscrpComNo = N.ComNo
    LEFT OUTER JOIN TBC017 K ON K.ComNo = N.ComNo AND K.DepotNo = D.DepotNo AND K.PrdWithinNo = N.PrdWithinNo

view VEB007_3  what the scheduling bills take of their orders' material lists and have drawn, beside each depot of the bill's company
  ComNo               text(20)
  BlNo                text(20)
  PrdWithinNo         text(20)
  DepotNo             text(20)
  TolDdNum            decimal(18,4)                 "需求数量"
  DepotNum            float                         "库存数量"
  LeadNum             decimal(18,4)                 "已领数量"
  UnLeadNum           decimal(18,4)                 "未领数量"
  as
    SELECT N.ComNo, N.BlNo, N.PrdWithinNo, D.DepotNo, N.TolDdNum, COALESCE(K.SepDepotStNum, 0) AS DepotNum,
           COALESCE(I.LeadNum, 0) AS LeadNum, N.TolDdNum - COALESCE(I.LeadNum, 0) AS UnLeadNum
    FROM (SELECT CASE WHEN COALESCE(S.ComNo, '') = '' THEN O.ComNo ELSE S.ComNo END AS ComNo, S.BlNo, M.PrdWithinNo, SUM(M.SingleRationNum * S.Num) AS TolDdNum
          FROM TEB003 S JOIN TEB007 M ON M.BlNo = S.ShiftToBlNo AND M.OrderRowMark = S.ProduceOrderRowMark
          LEFT OUTER JOIN TEB001 O ON O.BlNo = S.ShiftToBlNo
          GROUP BY CASE WHEN COALESCE(S.ComNo, '') = '' THEN O.ComNo ELSE S.ComNo END, S.BlNo, M.PrdWithinNo) N
    LEFT OUTER JOIN (SELECT H.ShiftToBlNo AS BlNo, L.PrdWithinNo, SUM(L.Num - COALESCE(L.AddupWithdrawalNum, 0)) AS LeadNum
                     FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo
                     WHERE H.BlKindNo = 'TEC001' AND H.ShiftToBlKindNo = 'TEB003'
                     GROUP BY H.ShiftToBlNo, L.PrdWithinNo) I
      ON I.BlNo = N.BlNo AND I.PrdWithinNo = N.PrdWithinNo
    LEFT OUTER JOIN TAF062 D ON D.AscrpComNo = N.ComNo
    LEFT OUTER JOIN TBC017 K ON K.ComNo = N.ComNo AND K.DepotNo = D.DepotNo AND K.PrdWithinNo = N.PrdWithinNo
)";
}

} // namespace orvia::schema::account
