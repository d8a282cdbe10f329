/*
 * Supplies the schema text for order lines and three views on them. VEB002 adds scheduled,
 * completed and received sums to each line, and VEB002_02 gives the bare lines with product names.
 * VEB002_01 turns to the materials instead: it starts from the draw figures in VEC002_1 and works
 * back through the scheduling bill to the order, if there is one.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The lines of the production orders: the products to make.
const char* TEB002()
{
    // RowMark, not RowNo, ties scheduling bills to a line, so it must stay unchanged once a line
    // is scheduled and be distinct within an order; two lines sharing one would each show the full
    // sum. In VEB002 the sums are left null where nothing is scheduled or received, whereas
    // VEB001_02 turns them into 0. A reader who subtracts must handle that: 10 minus null is null,
    // not 10.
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

view VEB002_01  what each scheduling bill (of a production order or direct) was to draw, drew, gave back, has still to draw and lost, per material
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  OrderDt             datetime                      "业务日期"
  OperationDt         datetime                      "业务日期"
  OrderOperationTypeNo text(20)
  OperationTypeName   text(50)                      "业务类型"
  OrderBlNo           text(20)                      "生产订单号"
  ArrangeBlNo         text(20)                      "排产订单号"
  BlProcStateNo       text(20)
  DrawWorkingProNo    text(20)
  ClsNo               text(20)
  ClsName             text(50)                      "商品类别"
  InclusivePrdNo      text(20)
  InclusivePrdNm      text(500)                     "材料"
  RationNum           decimal(18,4)                 "定额数量"
  DrawNum             decimal(18,4)                 "领料数量"
  BackDrawNum         decimal(18,4)                 "退料数量"
  UnDrawNum           decimal(18,4)                 "未领数量"
  LossNum             decimal(18,4)                 "报损数量"
  as
    SELECT S.ComNo, C.ComNm, COALESCE(O.DeptNo, S.ProduceDeptNo) AS DeptNo, D.DeptNm, COALESCE(O.OrderDt, S.RecDt) AS OrderDt,
           COALESCE(O.OrderDt, S.RecDt) AS OperationDt, COALESCE(O.OrderOperationTypeNo, S.ArrangeProOperationTypeNo) AS OrderOperationTypeNo,
           T.OperationTypeName, O.BlNo AS OrderBlNo, V.BlNo AS ArrangeBlNo, COALESCE(O.BlProcStateNo, S.BlProcStateNo) AS BlProcStateNo,
           V.DrawWorkingProNo, P.ClsNo, P.ClsName, V.InclusivePrdNo,
           V.InclusivePrdNm, V.RationNum, V.LeadNum AS DrawNum, V.AddupWithdrawalNum AS BackDrawNum, V.Num AS UnDrawNum,
           COALESCE(L.LossNum, 0) AS LossNum
    FROM VEC002_1 V
    JOIN TEB003 S ON S.BlNo = V.BlNo
    LEFT OUTER JOIN TEB001 O ON O.BlNo = S.ShiftToBlNo AND S.ArrangeProType = 0
    LEFT OUTER JOIN (SELECT H.ShiftToBlNo, H.DrawWorkingProNo, L.PrdWithinNo, SUM(COALESCE(L.AddupRejectNum, 0)) AS LossNum
                     FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo
                     WHERE H.BlKindNo = 'TEC001' AND H.ShiftToBlKindNo = 'TEB003'
                     GROUP BY H.ShiftToBlNo, H.DrawWorkingProNo, L.PrdWithinNo) L
      ON L.ShiftToBlNo = V.BlNo AND L.DrawWorkingProNo = V.DrawWorkingProNo AND L.PrdWithinNo = V.InclusivePrdNo
    LEFT OUTER JOIN VAF068 P ON P.PrdWithinNo = V.InclusivePrdNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = S.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = COALESCE(O.DeptNo, S.ProduceDeptNo)
    LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = COALESCE(O.OrderOperationTypeNo, S.ArrangeProOperationTypeNo)

view VEB002_02  the order lines with their products' names
  BlKindNo            text(20)
  BlNo                text(20)
  RowNo               int                           "行号"
  RowMark             int
  PrdWithinNo         text(20)
  PrdNm               text(500)                     "产品名称"
  PrdCode             text(50)                      "产品编码"
  Num                 decimal(18,4)                 "数量"
  as
    SELECT L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, P.PrdCode, L.Num
    FROM TEB002 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
)";
}

} // namespace orvia::schema::account
