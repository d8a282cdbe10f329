/*
 * Returns the schema text of the sales order table and of the views that read it. VBB001 works out
 * an order's names, amounts and states, and the report views join it by BlNo to lines, kit rows,
 * instalments or deliveries, so a change to one of its columns reaches them too. They rely on BlNo
 * being unique in TBB001, since a repeated number would multiply their rows. VBB001 itself takes
 * orders of whatever kind; the report views narrow them to BlKindNo 'TBB001'.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The sales orders, goods and service orders alike. Deliveries and service
// income bills name an order by ShiftToBlKindNo 'TBB001' and ShiftToBN; they
// raise the executed quantities on its lines, which the order's own save never
// writes. In the list an order's goods and its services are each 2 while
// nothing of them is executed, 0 when every line is executed or stopped (and
// when the order has no line of that kind: nothing is left to execute), else 1.
// The service order report's rows (VBB001_07) name a line's executed quantity
// ServerNum and its executed amount at the line's price ServerPrice; an item in
// several classes shows the first of them.
// The statistics rows (VBB001_04) take what an order sold from the deliveries
// made from it less their returns; its lines' open quantity is LeaveNum, null
// once nothing is left. No receipt or invoice reaches an order yet, so nothing
// of it is collected (BlState 1, "未收") or invoiced.
const char* TBB001()
{
    // In each view the declared column list and the SELECT list run in the same order, so a column
    // is added, moved or removed in both at once.
    return R"(
table TBB001  sales orders
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  CAUnitNo            text(20)
  DirectCustNo        text(20)
  SquareManTypeNo     text(10)
  DepotNo             text(20)
  RecManNo            text(20)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  ContractNo          text(50)
  OperationTypeNo     text(20)
  Batch               text(20)
  NetPNo              text(20)
  PayoutBudgetBlNo    text(30)
  StrideComOrderMark  bit default 0
  AffirmManNo         text(20)
  AffirmTime          datetime
  PerformStartDt      datetime
  PerformEndDt        datetime
  Memo                text(500)
  unique BlNo
  index ComNo, OperationDt
  index CAUnitNo
  index ContractNo

view VBB001  sales orders with their names, amounts and states
  ID                  int
  BlKindNo            text(20)
  BlKindName          text(50)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  DirectCustNo        text(20)
  DirectCustNm        text(500)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)
  DepotNo             text(20)
  RecManNo            text(20)
  RecManName          text(50)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  ContractNo          text(50)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  Batch               text(20)
  NetPNo              text(20)
  PayoutBudgetBlNo    text(30)
  StrideComOrderMark  bit
  StrideComOrderMarkNm text(20)
  PerformStartDt      datetime
  PerformEndDt        datetime
  Memo                text(500)
  MemoPage            text(500)
  TxSum               money
  UnTxSum             money
  Tax                 money
  StockStateNo        int
  StockStateName      text(20)
  ServiceStateNo      int  "服务状态"
  ExamineStateNo      int
  OrderStateNo        int
  GathStateNo         int
  GathStateName       text(20)
  as
    SELECT O.ID, O.BlKindNo, K.BlKindName, O.BlNo, O.OperationDt, O.BlDt, O.ComNo, C.ComNm, O.DeptNo, D.DeptNm,
           O.EmpNo, E.EmpNm, O.CAUnitNo, U.CAUnitNm, O.DirectCustNo, DU.CAUnitNm AS DirectCustNm, O.SquareManTypeNo,
           CASE O.SquareManTypeNo WHEN 'WLDW' THEN '外部单位' WHEN 'GS' THEN '公司' WHEN 'YG' THEN '员工' ELSE NULL END AS SquareManTypeName,
           O.DepotNo, O.RecManNo, R.EmpNm AS RecManName, O.BlProcStateNo, P.BlProcStateName, O.BlActStateNo,
           CASE WHEN O.BlActStateNo = 'Active' THEN '激活' ELSE '关闭' END AS BlActStateName,
           O.ContractNo, O.OperationTypeNo, T.OperationTypeName, O.Batch, O.NetPNo, O.PayoutBudgetBlNo,
           O.StrideComOrderMark,
           CASE WHEN O.StrideComOrderMark = 1 THEN '跨公司订单' ELSE '普通订单' END AS StrideComOrderMarkNm,
           O.PerformStartDt, O.PerformEndDt, O.Memo, O.Memo AS MemoPage,
           ISNULL(G.TxSum, 0) + ISNULL(S.TxSum, 0) AS TxSum,
           ISNULL(G.UnTxSum, 0) + ISNULL(S.UnTxSum, 0) AS UnTxSum,
           ISNULL(G.Tax, 0) + ISNULL(S.Tax, 0) AS Tax,
           CASE WHEN G.BlNo IS NULL THEN 0 WHEN ISNULL(G.Executed, 0) = 0 THEN 2 WHEN ISNULL(G.OpenLines, 0) = 0 THEN 0 ELSE 1 END AS StockStateNo,
           CASE WHEN G.BlNo IS NULL THEN '无商品' WHEN ISNULL(G.Executed, 0) = 0 THEN '未出货' WHEN ISNULL(G.OpenLines, 0) = 0 THEN '全部出货' ELSE '部分出货' END AS StockStateName,
           CASE WHEN S.BlNo IS NULL THEN 0 WHEN ISNULL(S.Executed, 0) = 0 THEN 2 WHEN ISNULL(S.OpenLines, 0) = 0 THEN 0 ELSE 1 END AS ServiceStateNo,
           CASE WHEN O.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN 1 ELSE 0 END AS ExamineStateNo,
           CASE WHEN O.BlActStateNo = 'Active' THEN 1 ELSE 0 END AS OrderStateNo,
           2 AS GathStateNo, '未收' AS GathStateName
    FROM TBB001 O
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = O.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = O.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = O.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = O.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = O.RecManNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = O.CAUnitNo
    LEFT OUTER JOIN TAF071 DU ON DU.CAUnitNo = O.DirectCustNo
    LEFT OUTER JOIN TAS032 P ON P.BlProcStateNo = O.BlProcStateNo
    LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = O.OperationTypeNo
    LEFT OUTER JOIN (
      SELECT BlNo, SUM(TxSum) AS TxSum, SUM(UnTxSum) AS UnTxSum, SUM(Tax) AS Tax,
             SUM(CASE WHEN ISNULL(AddupTurnNum, 0) <> 0 THEN 1 ELSE 0 END) AS Executed,
             SUM(CASE WHEN ISNULL(StopUseMark, 0) = 0 AND ISNULL(AddupTurnNum, 0) < ISNULL(MainNum, 0) THEN 1 ELSE 0 END) AS OpenLines
      FROM TBB002 GROUP BY BlNo) G ON G.BlNo = O.BlNo
    LEFT OUTER JOIN (
      SELECT BlNo, SUM(TxSum) AS TxSum, SUM(UnTxSum) AS UnTxSum, SUM(Tax) AS Tax,
             SUM(CASE WHEN ISNULL(AddupTurnInNum, 0) <> 0 THEN 1 ELSE 0 END) AS Executed,
             SUM(CASE WHEN ISNULL(StopUseMark, 0) = 0 AND ISNULL(AddupTurnInNum, 0) < ISNULL(Num, 0) THEN 1 ELSE 0 END) AS OpenLines
      FROM TBB025 GROUP BY BlNo) S ON S.BlNo = O.BlNo

view VBB001_07  service income lines of the sales orders with their orders' names, for the service order report
  ID                  int
  BlKindNo            text(20)
  BlKindName          text(50)
  BlNo                text(30)
  RowNo               int
  OperationDt         datetime
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  DirectCustNo        text(20)
  DirectCustNm        text(500)
  ServiceChargeClsNo  text(20)
  ServiceChargeClsName text(100)
  ServiceChargeNo     text(20)
  ServiceChargeName   text(200)
  MainMeasUnitName    text(50)
  Num                 decimal(18,4)
  TaxRate             decimal(18,4)
  Price               money
  TxSum               money
  UnTxSum             money
  Tax                 money
  Batch               text(20)
  ContractNo          text(50)
  RecManName          text(50)
  ServerNum           decimal(18,4)
  ServerPrice         money
  StrideComOrderMarkNm text(20)
  PayoutBudgetBlNo    text(30)
  memo                text(500)
  BlProcStateNo       text(10)
  as
    SELECT L.ID, H.BlKindNo, H.BlKindName, H.BlNo, L.RowNo, H.OperationDt, H.OperationTypeNo, H.OperationTypeName,
           H.ComNo, H.ComNm, H.DeptNo, H.DeptNm, H.EmpNo, H.EmpNm, H.SquareManTypeNo, H.SquareManTypeName,
           H.CAUnitNo, H.CAUnitNm, H.DirectCustNo, H.DirectCustNm, K.ServiceChargeClsNo, N.ServiceChargeClsName,
           L.ServiceChargeNo, L.ServiceChargeName, L.MainMeasUnitName, L.Num, L.Taxrate AS TaxRate, L.Price, L.TxSum,
           L.UnTxSum, L.Tax, H.Batch, H.ContractNo, H.RecManName, L.AddupTurnInNum AS ServerNum,
           ROUND(ISNULL(L.Price, 0) * L.AddupTurnInNum, 2) AS ServerPrice, H.StrideComOrderMarkNm, H.PayoutBudgetBlNo,
           L.Memo AS memo, H.BlProcStateNo
    FROM VBB025 L
    INNER JOIN VBB001 H ON H.BlNo = L.BlNo
    LEFT OUTER JOIN (SELECT ServiceChargeNo, MIN(ServiceChargeClsNo) AS ServiceChargeClsNo FROM TAF228 GROUP BY ServiceChargeNo) K
      ON K.ServiceChargeNo = L.ServiceChargeNo
    LEFT OUTER JOIN TAF077 N ON N.ServiceChargeClsNo = K.ServiceChargeClsNo
    WHERE H.BlKindNo = 'TBB001'

view VBB001_01  goods lines of the sales orders with their orders and their products' brands, classes and series, for the order line report
  ID                  int
  BlKindNo            text(20)
  BlKindName          text(50)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  DirectCustNo        text(20)
  DirectCustNm        text(500)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  ContractNo          text(50)
  Batch               text(20)
  RecManNo            text(20)
  RecManName          text(50)
  BlProcStateNo       text(10)
  BlProcStateName     text(20)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  NetPNo              text(20)
  memo                text(500)
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)
  AssistMeasUnitNo    text(20)
  AssistMeasUnitName  text(50)
  MainNum             decimal(18,4)
  AssistNum           decimal(18,4)
  Price               money
  TxSum               money
  TxSum1              money
  UnTxSum             money
  Taxrate             decimal(18,4)
  Tax                 money
  AddupTurnNum        decimal(18,4)
  AddupTurnTxSum      money
  SaleNum             decimal(18,4)
  SaleTxSum           money
  Memo2               text(500)
  PrdBrdNo            text(20)
  PrdBrdNm            text(100)
  ClsNo               text(20)
  ClsName             text(100)
  BrdClsNo            text(20)
  BrdClsName          text(100)
  PrdCatenaNo         text(20)
  PrdCatenaName       text(100)
  as
    SELECT L.ID, H.BlKindNo, H.BlKindName, H.BlNo, L.RowNo, L.RowMark, H.OperationDt, H.BlDt, H.ComNo, H.ComNm, H.DeptNo, H.DeptNm,
           H.EmpNo, H.EmpNm, H.CAUnitNo, H.CAUnitNm, H.DirectCustNo, H.DirectCustNm, H.SquareManTypeNo, H.SquareManTypeName,
           H.OperationTypeNo, H.OperationTypeName, H.ContractNo, H.Batch, H.RecManNo, H.RecManName, H.BlProcStateNo,
           H.BlProcStateName, H.BlActStateNo, H.BlActStateName, H.NetPNo, H.Memo AS memo,
           L.PrdWithinNo, L.PrdCode, L.PrdNm, L.MainMeasUnitNo, L.MainMeasUnitName, L.AssistMeasUnitNo,
           A.MeasUnitName AS AssistMeasUnitName, L.MainNum, ISNULL(L.AssistNum, 0) AS AssistNum, L.Price, H.TxSum,
           ISNULL(L.TxSum, 0) AS TxSum1, ISNULL(L.UnTxSum, 0) AS UnTxSum, L.Taxrate, ISNULL(L.Tax, 0) AS Tax, L.AddupTurnNum,
           L.AddupTurnTxSum, L.AddupTurnNum AS SaleNum, L.AddupTurnTxSum AS SaleTxSum, L.Memo AS Memo2,
           V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo, V.PrdCatenaName
    FROM VBB002 L
    INNER JOIN VBB001 H ON H.BlNo = L.BlNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 A ON A.MeasUnitNo = L.AssistMeasUnitNo
    WHERE H.BlKindNo = 'TBB001'

view VBB001_02  kit rows of the sales orders with their orders and how far their parts went out, for the kit sales report
  ID                  int
  BlKindNo            text(20)
  BlKindName          text(50)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  OperationDt         datetime
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  DirectCustNo        text(20)
  DirectCustNm        text(500)
  SquareManTypeNo     text(10)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  ContractNo          text(50)
  Batch               text(20)
  RecManName          text(50)
  Memo                text(500)
  PayoutBudgetBlNo    text(30)
  StrideComOrderMarkNm text(20)
  BlProcStateNo       text(10)
  PrdWithinNo         text(20)
  PrdNm               text(100)
  Num                 decimal(18,4)
  Price               money
  TxSum               money
  UnTxSum             money
  Tax                 money
  OutStateNo          int
  OutStateName        text(20)
  as
    SELECT W.ID, H.BlKindNo, H.BlKindName, H.BlNo, W.RowNo, W.RowMark, H.OperationDt, H.ComNo, H.ComNm, H.DeptNo, H.DeptNm,
           H.EmpNo, H.EmpNm, H.CAUnitNo, H.CAUnitNm, H.DirectCustNo, H.DirectCustNm, H.SquareManTypeNo, H.OperationTypeNo,
           H.OperationTypeName, H.ContractNo, H.Batch, H.RecManName, H.Memo, H.PayoutBudgetBlNo, H.StrideComOrderMarkNm,
           H.BlProcStateNo, W.PrdWithinNo, K.WholePrdName AS PrdNm, ISNULL(W.Num, 0) AS Num, W.Price, ISNULL(W.TxSum, 0) AS TxSum,
           W.UnTxSum, W.Tax,
           CASE WHEN ISNULL(C.Lines, 0) > 0 AND C.Whole = C.Lines THEN 1 WHEN ISNULL(C.Turned, 0) > 0 THEN 2 ELSE 3 END AS OutStateNo,
           CASE WHEN ISNULL(C.Lines, 0) > 0 AND C.Whole = C.Lines THEN '全部出货' WHEN ISNULL(C.Turned, 0) > 0 THEN '部分出货'
                ELSE '未出货' END AS OutStateName
    FROM TBB009 W
    INNER JOIN VBB001 H ON H.BlNo = W.BlNo
    LEFT OUTER JOIN TAF078 K ON K.WholePrdNo = W.PrdWithinNo
    LEFT OUTER JOIN (SELECT BlNo, WholeRowMark, COUNT(*) AS Lines,
                            SUM(CASE WHEN ISNULL(AddupTurnNum, 0) >= ISNULL(MainNum, 0) THEN 1 ELSE 0 END) AS Whole,
                            SUM(ISNULL(AddupTurnNum, 0)) AS Turned
                     FROM TBB002 WHERE ISNULL(WholeRowMark, 0) <> 0 GROUP BY BlNo, WholeRowMark) C
      ON C.BlNo = W.BlNo AND C.WholeRowMark = W.RowMark
    WHERE W.WholeMark = 1 AND H.BlKindNo = 'TBB001'

view VBB001_06  instalment plan rows of the sales orders with their orders, for the contract collections report
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  OperationDt         datetime
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptName            text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  SquareManName       text(500)
  ContractNo          text(50)
  ContractNo_2        text(50)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  ReturnFundTypeNo    text(20)
  ReturnFundTypeName  text(50)
  ReturnFundCalcDt    datetime
  FutureReturnFundSum money
  ReturnFundSum       money
  NoReturnFundSum     money
  BlProcStateNo       text(10)
  as
    SELECT P.ID, H.BlKindNo, H.BlNo, P.Sn AS RowNo, H.OperationDt, H.ComNo, H.ComNm, H.DeptNo, H.DeptNm AS DeptName, H.EmpNo, H.EmpNm,
           H.SquareManTypeNo, H.CAUnitNo AS SquareManNo, H.CAUnitNm AS SquareManName, H.ContractNo, H.ContractNo AS ContractNo_2,
           H.OperationTypeNo, H.OperationTypeName, P.ReturnFundTypeNo, P.ReturnFundTypeName, P.ReturnFundCalcDt,
           ISNULL(P.FutureReturnFundSum, 0) AS FutureReturnFundSum, 0 AS ReturnFundSum,
           ISNULL(P.FutureReturnFundSum, 0) AS NoReturnFundSum, H.BlProcStateNo
    FROM VBB026 P
    INNER JOIN VBB001 H ON H.BlNo = P.BlNo
    WHERE H.BlKindNo = 'TBB001'

view VBB001_04  sales orders with what their deliveries sold, cost and left open, for the sales order statistics report
  ID                  int
  BlKindNo            text(20)
  BlKindName          text(50)
  BlNo                text(30)
  OperationDt         datetime
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  CAUnitNo            text(20)
  SquareManCode       text(50)
  CAUnitNm            text(500)
  DirectCustNo        text(20)
  DirectCustNm        text(500)
  SquareManTypeNo     text(10)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  ContractNo          text(50)
  Batch               text(20)
  RecManName          text(50)
  Memo                text(500)
  BlProcStateNo       text(10)
  TxSum               money
  SaleTxSum           money
  SaleUnTxSum         money
  SaleTax             money
  SaleCost            money
  GrossPro            money
  GrossProRate        decimal(18,6)
  ArriveSum           money
  UnArriveSum         money
  InvoiceSum          money
  InvoiceUnSum        money
  LeaveNum            decimal(18,4)
  BlState             int
  as
    SELECT H.ID, H.BlKindNo, H.BlKindName, H.BlNo, H.OperationDt, H.ComNo, H.ComNm, H.DeptNo, H.DeptNm, H.EmpNo, H.EmpNm,
           H.CAUnitNo, U.CAUnitCode AS SquareManCode, H.CAUnitNm, H.DirectCustNo, H.DirectCustNm, H.SquareManTypeNo,
           H.OperationTypeNo, H.OperationTypeName, H.ContractNo, H.Batch, H.RecManName, H.Memo, H.BlProcStateNo, H.TxSum,
           ISNULL(S.TxSum, 0) AS SaleTxSum, ISNULL(S.UnTxSum, 0) AS SaleUnTxSum, ISNULL(S.Tax, 0) AS SaleTax,
           ISNULL(S.SaleCost, 0) AS SaleCost, ISNULL(S.UnTxSum, 0) - ISNULL(S.SaleCost, 0) AS GrossPro,
           CASE WHEN ABS(ISNULL(S.UnTxSum, 0)) < 0.000001 THEN 0
                ELSE (ISNULL(S.UnTxSum, 0) - ISNULL(S.SaleCost, 0)) / S.UnTxSum END AS GrossProRate,
           0 AS ArriveSum, ISNULL(S.TxSum, 0) AS UnArriveSum, 0 AS InvoiceSum, ISNULL(S.TxSum, 0) AS InvoiceUnSum,
           O.LeaveNum, 1 AS BlState
    FROM VBB001 H
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = H.CAUnitNo
    LEFT OUTER JOIN (
      SELECT X.OrderNo, SUM(X.TxSum) AS TxSum, SUM(X.UnTxSum) AS UnTxSum, SUM(X.Tax) AS Tax, SUM(X.SaleCost) AS SaleCost
      FROM (SELECT D.ShiftToBN AS OrderNo, ISNULL(L.TxSum, 0) AS TxSum, ISNULL(L.UnTxSum, 0) AS UnTxSum, ISNULL(L.Tax, 0) AS Tax,
                   ISNULL(L.SaleCost, 0) AS SaleCost
            FROM TBC004 L INNER JOIN TBC003 D ON D.BlKindNo = L.BlKindNo AND D.BlNo = L.BlNo
            WHERE D.BlKindNo = 'TBC003' AND D.ShiftToBlKindNo = 'TBB001'
            UNION ALL
            SELECT D.ShiftToBN, -ISNULL(L.TxSum, 0), -ISNULL(L.UnTxSum, 0), -ISNULL(L.Tax, 0), -ISNULL(L.SaleCost, 0)
            FROM TBC004 L INNER JOIN TBC003 R ON R.BlKindNo = L.BlKindNo AND R.BlNo = L.BlNo
            INNER JOIN TBC003 D ON D.BlKindNo = 'TBC003' AND D.BlNo = R.ShiftToBN
            WHERE R.BlKindNo = 'TBC003_2' AND D.ShiftToBlKindNo = 'TBB001') X
      GROUP BY X.OrderNo) S ON S.OrderNo = H.BlNo
    LEFT OUTER JOIN (
      SELECT BlNo, SUM(ISNULL(MainNum, 0) - ISNULL(AddupTurnNum, 0)) AS LeaveNum FROM TBB002
      WHERE ISNULL(StopUseMark, 0) = 0 AND ISNULL(AddupTurnNum, 0) < ISNULL(MainNum, 0) GROUP BY BlNo) O ON O.BlNo = H.BlNo
    WHERE H.BlKindNo = 'TBB001'
)";
}

} // namespace orvia::schema::account
