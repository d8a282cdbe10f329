/*
 * Returns the schema text of the purchase order headers and of two views built on each other.
 * VBA001 gives one row an order, with the amounts of its lines added up and its states worked out
 * from codes and quantities. VBA001_01 gives the lines, taking the header columns from VBA001 and
 * the line columns from VBA002, then adds the product's classes, the current order state and the
 * figures of the source bill. Both VBA001 and VBA002 must therefore exist before VBA001_01, and a
 * column renamed in either has to be renamed there too.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The text is a string literal, so it lives as long as the program and the caller must not free
// it. VBA001_01 reaches the source bill by the header's ShiftToBlKindNo. For a sales order,
// TBB001, it adds MainNum over the lines with the same product: two such lines of 4 and 6 give
// SrcMainNum 10. For a purchase plan, TBA013, it goes through TBA017, which pairs this line's
// RowMark with plan lines, and adds their Num. Srcprice is the highest price found. With another
// kind or no match SrcMainNum is null and Srcprice 0.
const char* TBA001()
{
    // VBA001 groups TBA002 by BlNo before joining it; joined line by line, an order would repeat
    // for each line. StockStateNo compares the order's summed quantities, and its first test also
    // catches an order without lines. With lines of 6 and 4, nothing received gives 2, 6 received
    // gives 1 because 6 < 10, and 10 received gives 0. TAF074 is joined twice, for EmpNo and for
    // RecManNo. VBA001_01 takes only the TBA008 row with NowStateMark 1, so an order needs at most
    // one current state, or its lines repeat.
    return R"(
table TBA001  purchase orders
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  CAUnitNo            text(20)
  SquareManTypeNo     text(10)
  DepotNo             text(20)
  RecManNo            text(20)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  ContractNo          text(50)
  Batch               text(50)
  NetPNo              text(30)
  Memo                text(500)
  OperationTypeNo     text(20)
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  ShiftOutBlKindNo    text(30)
  ShiftOutBlNo        text(30)
  StrideComOrderMark  bit default 0
  unique BlNo
  index CAUnitNo
  index OperationDt
  index ShiftToBlKindNo, ShiftToBlNo

view VBA001  the purchase orders with names, totals, approval state (0 approved) and receipt state (0 all, 1 part, 2 none)
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(100)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  DepotNo             text(20)
  DepotName           text(100)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  RecManNo            text(20)
  RecManName          text(50)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  ContractNo          text(50)
  Batch               text(50)
  NetPNo              text(30)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)
  Memo                text(500)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  TxSum               money
  UnTxSum             money
  Tax                 money
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  ShiftOutBlKindNo    text(30)
  ShiftOutBlNo        text(30)
  ExamineStateNo      int
  ExamineStateName    text(20)
  StockStateNo        int
  StockStateName      text(20)
  StrideComOrderMark  bit
  StrideComOrderMarkNm text(20)
  PayStateNo          text(10)
  PayStateName        text(20)
  as
    SELECT M.ID, M.BlKindNo, K.BlKindName, M.BlNo, M.OperationDt, M.BlDt, M.ComNo, C.ComNm, M.DeptNo, D.DeptNm,
           M.EmpNo, E.EmpNm, M.DepotNo, P.DepotName, M.CAUnitNo, U.CAUnitNm, M.RecManNo, R.EmpNm AS RecManName,
           M.OperationTypeNo, O.OperationTypeName, M.ContractNo, M.Batch, M.NetPNo, M.SquareManTypeNo,
           CASE WHEN M.SquareManTypeNo = 'GS' THEN '公司' ELSE '往来单位' END AS SquareManTypeName, M.Memo,
           M.BlActStateNo, CASE WHEN M.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName,
           M.BlProcStateNo, S.BlProcStateName, L.TxSum, L.UnTxSum, L.Tax, M.ShiftToBlKindNo, M.ShiftToBlNo,
           M.ShiftOutBlKindNo, M.ShiftOutBlNo,
           CASE WHEN M.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN 1 ELSE 0 END AS ExamineStateNo,
           CASE WHEN M.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN '未审批' ELSE '已审批' END AS ExamineStateName,
           CASE WHEN COALESCE(L.TurnNum, 0) <= 0 THEN 2 WHEN L.TurnNum < L.Num THEN 1 ELSE 0 END AS StockStateNo,
           CASE WHEN COALESCE(L.TurnNum, 0) <= 0 THEN '未进货' WHEN L.TurnNum < L.Num THEN '部分进货'
                ELSE '全部进货' END AS StockStateName,
           M.StrideComOrderMark,
           CASE WHEN M.StrideComOrderMark = 1 THEN '跨公司订单' ELSE '普通订单' END AS StrideComOrderMarkNm,
           CAST(NULL AS VARCHAR(10)) AS PayStateNo, CAST(NULL AS VARCHAR(20)) AS PayStateName
    FROM TBA001 M
    LEFT OUTER JOIN (SELECT BlNo, SUM(TxSum) AS TxSum, SUM(UnTxSum) AS UnTxSum, SUM(Tax) AS Tax, SUM(Num) AS Num,
                            SUM(COALESCE(AddupTurnNum, 0)) AS TurnNum
                     FROM TBA002 GROUP BY BlNo) L ON L.BlNo = M.BlNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = M.BlProcStateNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAF062 P ON P.DepotNo = M.DepotNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = M.OperationTypeNo

view VBA001_01  the purchase order lines with their orders, products, the order's current state and the quantity and price of the line they came from (a sales order's line or a purchase plan's)
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(100)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  ComNo               text(20)
  ComNm               text(50)
  OperationDt         datetime
  BlDt                datetime
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(100)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)
  AssistMeasUnitNo    text(20)
  AssistMeasUnitName  text(50)
  Num                 float
  AssistNum           float
  Price               money
  TxSum               money
  UnTxSum             money
  Taxrate             decimal(18,4)
  Tax                 money
  AddupTurnNum        float
  AddupTurnTxSum      money
  OrderStateNo        text(20)
  OrderStateName      text(50)
  OrderStateDt        datetime
  NowStateMark        int
  PrdBrdNo            text(20)
  PrdBrdNm            text(100)
  ClsNo               text(20)
  ClsName             text(100)
  BrdClsNo            text(20)
  BrdClsName          text(100)
  PrdCatenaNo         text(20)
  PrdCatenaName       text(100)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  ContractNo          text(50)
  Batch               text(50)
  RecManNo            text(20)
  RecManName          text(50)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  Memo                text(500)
  ShiftToBlkindno     text(30)
  ShiftToBlKindName   text(100)
  ShiftToBlNo         text(30)
  ShiftToBN           text(30)
  SrcMainNum          decimal(18,4)
  Srcprice            money
  as
    SELECT L.ID, H.BlKindNo, K.BlKindName, H.BlNo, L.RowNo, L.RowMark, H.ComNo, H.ComNm, H.OperationDt, H.BlDt, H.DeptNo, H.DeptNm,
           H.EmpNo, H.EmpNm, H.CAUnitNo, H.CAUnitNm, H.SquareManTypeNo, H.SquareManTypeName, L.PrdWithinNo, L.PrdCode, L.PrdNm,
           L.MainMeasUnitNo, L.MainMeasUnitName, L.AssistMeasUnitNo, A.MeasUnitName AS AssistMeasUnitName, L.Num, L.AssistNum,
           L.Price, L.TxSum, L.UnTxSum, L.Taxrate, L.Tax, L.AddupTurnNum, L.AddupTurnTxSum, S.OrderStateNo, T.OrderStateName,
           S.OrderStateDt, S.NowStateMark, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo,
           V.PrdCatenaName, H.OperationTypeNo, H.OperationTypeName, H.ContractNo, H.Batch, H.RecManNo, H.RecManName,
           H.BlProcStateNo, H.BlProcStateName, H.BlActStateNo, H.BlActStateName, H.Memo, H.ShiftToBlKindNo AS ShiftToBlkindno,
           J.BlKindName AS ShiftToBlKindName, H.ShiftToBlNo, H.ShiftToBlNo AS ShiftToBN,
           CASE WHEN H.ShiftToBlKindNo = 'TBB001'
                THEN (SELECT SUM(B.MainNum) FROM TBB002 B WHERE B.BlNo = H.ShiftToBlNo AND B.PrdWithinNo = L.PrdWithinNo)
                WHEN H.ShiftToBlKindNo = 'TBA013'
                THEN (SELECT SUM(P.Num) FROM TBA017 G INNER JOIN TBA014 P ON P.BlNo = G.PlanBN AND P.RowMark = G.PlanRowMark
                      WHERE G.StockBN = H.BlNo AND G.StockRowMark = L.RowMark AND P.PrdWithinNo = L.PrdWithinNo) END AS SrcMainNum,
           COALESCE(CASE WHEN H.ShiftToBlKindNo = 'TBB001'
                         THEN (SELECT MAX(B.Price) FROM TBB002 B WHERE B.BlNo = H.ShiftToBlNo AND B.PrdWithinNo = L.PrdWithinNo)
                         WHEN H.ShiftToBlKindNo = 'TBA013'
                         THEN (SELECT MAX(P.Price) FROM TBA017 G INNER JOIN TBA014 P ON P.BlNo = G.PlanBN AND P.RowMark = G.PlanRowMark
                               WHERE G.StockBN = H.BlNo AND G.StockRowMark = L.RowMark AND P.PrdWithinNo = L.PrdWithinNo) END, 0) AS Srcprice
    FROM VBA002 L
    INNER JOIN VBA001 H ON H.BlNo = L.BlNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 A ON A.MeasUnitNo = L.AssistMeasUnitNo
    LEFT OUTER JOIN TBA008 S ON S.BlNo = H.BlNo AND S.NowStateMark = 1
    LEFT OUTER JOIN TAF110 T ON T.OrderStateNo = S.OrderStateNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = H.BlKindNo
    LEFT OUTER JOIN TAS030 J ON J.BlKindNo = H.ShiftToBlKindNo
)";
}

} // namespace orvia::schema::account
