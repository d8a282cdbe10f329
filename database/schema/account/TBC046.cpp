/*
 * Declares the contract table and seven views that work out, on each read, how far a contract has
 * been fulfilled. VBC046_Base adds names and class switches, and the other views build on it,
 * VBC046_2 by way of VBC046_1. Payments, receipts, sales, invoices and plans are summed from their
 * own tables, and those totals are not stored on the contract. View numbers do not follow the bill
 * kinds: VBC046_4 reads purchase contracts of kind 'TBC046_1', VBC046_5 expense contracts of kind
 * 'TBC046_2', and VBC046_6 sales contracts of kind 'TBC046_3'.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Contracts, and the views that name their parties and tell what the bills
// made from them took.
const char* TBC046()
{
    // BlNo is unique by itself as well as with its kind. The sums for goods received, bought, sold
    // and collected rely on this, as they are joined by the contract's BlNo alone. Payments in
    // TCB002 are matched by ContractNo instead, which is unique too; a contract without that
    // number matches no payment and shows 0 paid.
    return R"(
table TBC046  contracts: the party, the class, the amount and the verification group
  ID                  identity
  BlKindNo            text(30) not null
  BlNo                text(30) not null
  ContractNo          text(20)
  ContractName        text(50)
  ContractClsNo       text(20)
  ContractTypeNo      text(20)
  OperationDt         datetime
  ComNo               text(20)
  ExteriorUnitNo      text(20)
  OperationDeptNo     text(20)
  OperationEmpNo      text(20)
  ContractSum         money
  EndorseAddress      text(50)
  EndorseDt           datetime
  InureDt             datetime
  EndDt               datetime
  JiaFang             text(20)  "甲方"
  RecManNo            text(20)
  RecDt               datetime
  ContractDescr       text(4000)  "简述"
  StrideComContractMark bit default 0
  ProjNo              text(20)
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  InvVerifyNo         int
  SaleInv             bit default 0
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  Memo                text(500)
  unique BlKindNo, BlNo
  unique BlNo
  unique ContractNo
  index InvVerifyNo

view VBC046_Base  contracts with the names of their parties, class and form, and the class's switches
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  ContractNo          text(20)
  ContractName        text(50)
  ContractClsNo       text(20)
  ContractClsName     text(100)
  ContractTypeNo      text(20)
  ContractTypeName    text(100)
  ComNo               text(20)
  ComNm               text(50)
  OperationDeptNo     text(20)
  OperationDeptNm     text(100)
  OperationEmpNo      text(20)
  OperationEmpNm      text(50)
  ExteriorUnitNo      text(20)
  CAUnitNm            text(500)
  ContractSum         money
  EndorseAddress      text(50)
  EndorseDt           datetime
  InureDt             datetime
  EndDt               datetime
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  RecManNo            text(20)
  RecDt               datetime
  Memo                text(500)
  StrideComContractMark bit
  PrdParticular       bit
  MaterialParticular  bit
  ServiceIncomeParticular bit
  InGoodsBill         bit
  SellBill            bit
  ReceiveBill         bit
  ServiceIncomeBill   bit
  PayPlan             bit
  GathPlan            bit
  JiaFang             text(20)  "甲方代码"
  JiaFangNm           text(8)  "甲方"
  ContractDescr       text(4000)  "简述"
  ProjNo              text(20)
  PayoutParticular    bit
  PayCond             bit
  PayBill             bit
  StockInv            bit
  ExpenseBill         bit
  StartRateMark       bit
  StartTenancyMark    bit
  as
    SELECT C.ID, C.BlKindNo, C.BlNo, C.ContractNo, C.ContractName, C.ContractClsNo, K.ContractClsName, C.ContractTypeNo,
           F.ContractTypeName, C.ComNo, G.ComNm, C.OperationDeptNo, D.DeptNm AS OperationDeptNm, C.OperationEmpNo,
           E.EmpNm AS OperationEmpNm, C.ExteriorUnitNo, W.CAUnitNm, C.ContractSum, C.EndorseAddress, C.EndorseDt, C.InureDt,
           C.EndDt, C.BlProcStateNo, C.BlActStateNo, C.RecManNo, C.RecDt, C.Memo, C.StrideComContractMark,
           COALESCE(K.PrdParticular, 0) AS PrdParticular, COALESCE(K.MaterialParticular, 0) AS MaterialParticular,
           COALESCE(K.ServiceIncomeParticular, 0) AS ServiceIncomeParticular, COALESCE(K.InGoodsBill, 0) AS InGoodsBill,
           COALESCE(K.SellBill, 0) AS SellBill, COALESCE(K.ReceiveBill, 0) AS ReceiveBill,
           COALESCE(K.ServiceIncomeBill, 0) AS ServiceIncomeBill, COALESCE(K.PayPlan, 0) AS PayPlan, COALESCE(K.GathPlan, 0) AS GathPlan,
           C.JiaFang, CASE C.JiaFang WHEN 'GS' THEN '公司' WHEN 'WLDW' THEN '外部单位' ELSE '' END AS JiaFangNm, C.ContractDescr, C.ProjNo,
           COALESCE(K.PayoutParticular, 0) AS PayoutParticular, COALESCE(K.PayCond, 0) AS PayCond, COALESCE(K.PayBill, 0) AS PayBill,
           COALESCE(K.StockInv, 0) AS StockInv, COALESCE(K.ExpenseBill, 0) AS ExpenseBill, COALESCE(K.StartRateMark, 0) AS StartRateMark,
           COALESCE(K.StartTenancyMark, 0) AS StartTenancyMark
    FROM TBC046 C
    LEFT OUTER JOIN TBC044 K ON K.ContractClsNo = C.ContractClsNo
    LEFT OUTER JOIN TBC045 F ON F.ContractTypeNo = C.ContractTypeNo
    LEFT OUTER JOIN TAF022 G ON G.ComNo = C.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = C.OperationDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = C.OperationEmpNo
    LEFT OUTER JOIN TAF071 W ON W.CAUnitNo = C.ExteriorUnitNo

view VBC046_Relate  purchase and expense contracts with the sales contract each serves
  ID                  int
  ContractClsNo       text(20)
  ContractClsName     text(100)  "合同类别"
  BlKindNo            text(30)
  BlKindName          text(50)  "合同种类"
  BlNo                text(30)  "合同编码"
  ContractNo          text(20)  "合同号"
  ContractName        text(50)  "合同名称"
  ComNo               text(20)
  ContractSum         money  "合同金额"
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)  "关联销售合同"
  as
    SELECT B.ID, B.ContractClsNo, B.ContractClsName, B.BlKindNo, K.BlKindName, B.BlNo, B.ContractNo, B.ContractName, B.ComNo,
           B.ContractSum, B.BlProcStateNo, B.BlActStateNo, C.ShiftToBlKindNo, C.ShiftToBlNo
    FROM VBC046_Base B
    INNER JOIN TBC046 C ON C.ID = B.ID
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    WHERE B.BlKindNo IN ('TBC046_1', 'TBC046_2')

view VBC046_1  contracts of every kind with what was paid against them, their project, maker and class path
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  ContractNo          text(20)
  ContractName        text(50)
  ContractClsNo       text(20)
  ContractClsName     text(100)
  ContractTypeNo      text(20)
  ContractTypeName    text(100)
  ComNo               text(20)
  ComNm               text(50)
  OperationDeptNo     text(20)
  OperationDeptNm     text(100)
  OperationEmpNo      text(20)
  OperationEmpNm      text(50)
  ExteriorUnitNo      text(20)
  CAUnitNm            text(500)
  ContractSum         money
  EndorseAddress      text(50)
  EndorseDt           datetime
  InureDt             datetime
  EndDt               datetime
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  RecManNo            text(20)
  RecManName          text(50)  "制单人"
  RecDt               datetime
  Memo                text(500)
  ProjNo              text(20)
  ProjName            text(200)  "项目名称"
  NoPath              text(400)  "类别路径"
  PaySum              money  "已付金额"
  UnPaySum            money  "未付金额"
  as
    SELECT B.ID, B.BlKindNo, B.BlNo, B.ContractNo, B.ContractName, B.ContractClsNo, B.ContractClsName, B.ContractTypeNo,
           B.ContractTypeName, B.ComNo, B.ComNm, B.OperationDeptNo, B.OperationDeptNm, B.OperationEmpNo, B.OperationEmpNm,
           B.ExteriorUnitNo, B.CAUnitNm, B.ContractSum, B.EndorseAddress, B.EndorseDt, B.InureDt, B.EndDt, B.BlProcStateNo,
           B.BlActStateNo, B.RecManNo, R.EmpNm AS RecManName, B.RecDt, B.Memo, B.ProjNo, J.ProjName, K.NoPath,
           COALESCE(P.PaySum, 0) AS PaySum, COALESCE(B.ContractSum, 0) - COALESCE(P.PaySum, 0) AS UnPaySum
    FROM VBC046_Base B
    LEFT OUTER JOIN TBC044 K ON K.ContractClsNo = B.ContractClsNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TDF005 J ON J.ProjNo = B.ProjNo
    LEFT OUTER JOIN (SELECT ContractNo, SUM(COALESCE(SquareSum, 0)) AS PaySum FROM TCB002 WHERE ContractNo IS NOT NULL
                     GROUP BY ContractNo) P ON P.ContractNo = B.ContractNo

view VBC046_4  purchase contracts with what their receipts took: received and open sums and the receipt state
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  ContractNo          text(20)
  ContractName        text(50)
  ContractClsNo       text(20)
  ContractClsName     text(100)
  ContractTypeNo      text(20)
  ContractTypeName    text(100)
  ComNo               text(20)
  ComNm               text(50)
  OperationDeptNo     text(20)
  OperationDeptNm     text(100)
  OperationEmpNo      text(20)
  OperationEmpNm      text(50)
  ExteriorUnitNo      text(20)
  CAUnitNm            text(500)
  ContractSum         money
  EndorseAddress      text(50)
  EndorseDt           datetime
  InureDt             datetime
  EndDt               datetime
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  RecManNo            text(20)
  RecDt               datetime
  Memo                text(500)
  StrideComContractMark bit
  PrdParticular       bit
  InGoodsBill         bit
  PayPlan             bit
  PayCond             bit
  StockSum            money
  UnStockSum          money  "未进货金额"
  ShiftState          int  "进货状态代码"
  ShiftStateStr       text(6)  "进货状态"
  PaySum              money  "已付金额"
  UnPaySum            money  "未付金额"
  PayState            text(1)  "付款状态代码"
  PayStateNm          text(6)  "付款状态"
  PlanSum             money  "计划付款金额"
  ExpenseSum          money  "已报销金额"
  RecinvoiceSum       money  "已到票金额"
  UnRecinvoiceSum     money  "未到票金额"
  PayUnRecinvoiceSum  money  "已付未到票金额"
  RecinvoiceState     int  "到票状态代码"
  as
    SELECT B.ID, B.BlKindNo, B.BlNo, B.ContractNo, B.ContractName, B.ContractClsNo, B.ContractClsName, B.ContractTypeNo,
           B.ContractTypeName, B.ComNo, B.ComNm, B.OperationDeptNo, B.OperationDeptNm, B.OperationEmpNo, B.OperationEmpNm,
           B.ExteriorUnitNo, B.CAUnitNm, B.ContractSum, B.EndorseAddress, B.EndorseDt, B.InureDt, B.EndDt, B.BlProcStateNo,
           B.BlActStateNo, B.RecManNo, B.RecDt, B.Memo, B.StrideComContractMark, B.PrdParticular, B.InGoodsBill, B.PayPlan,
           B.PayCond, COALESCE(S.TxSum, 0) AS StockSum, COALESCE(B.ContractSum, 0) - COALESCE(S.TxSum, 0) AS UnStockSum,
           CASE WHEN O.Lines > 0 AND O.OpenLines = 0 THEN 2
                WHEN COALESCE(O.Lines, 0) = 0 AND COALESCE(B.ContractSum, 0) > 0 AND COALESCE(S.TxSum, 0) >= B.ContractSum THEN 2
                WHEN COALESCE(S.TxSum, 0) <> 0 THEN 1 ELSE 0 END AS ShiftState,
           CASE WHEN O.Lines > 0 AND O.OpenLines = 0 THEN '全部进货'
                WHEN COALESCE(O.Lines, 0) = 0 AND COALESCE(B.ContractSum, 0) > 0 AND COALESCE(S.TxSum, 0) >= B.ContractSum THEN '全部进货'
                WHEN COALESCE(S.TxSum, 0) <> 0 THEN '部分进货' ELSE '未进货' END AS ShiftStateStr,
           COALESCE(Y.PaySum, 0) AS PaySum, COALESCE(B.ContractSum, 0) - COALESCE(Y.PaySum, 0) AS UnPaySum,
           CASE WHEN COALESCE(Y.PaySum, 0) = 0 THEN '0' WHEN COALESCE(Y.PaySum, 0) >= COALESCE(B.ContractSum, 0) THEN '2' ELSE '1' END AS PayState,
           CASE WHEN COALESCE(Y.PaySum, 0) = 0 THEN '未付款' WHEN COALESCE(Y.PaySum, 0) >= COALESCE(B.ContractSum, 0) THEN '已结清' ELSE '未结清' END
             AS PayStateNm,
           COALESCE(F.PlanSum, 0) AS PlanSum, 0 AS ExpenseSum, CASE WHEN COALESCE(I.InvSum, 0) <> 0 THEN I.InvSum ELSE COALESCE(S.TxSum, 0) END AS RecinvoiceSum,
           COALESCE(B.ContractSum, 0) - CASE WHEN COALESCE(I.InvSum, 0) <> 0 THEN I.InvSum ELSE COALESCE(S.TxSum, 0) END AS UnRecinvoiceSum,
           COALESCE(Y.PaySum, 0) - CASE WHEN COALESCE(I.InvSum, 0) <> 0 THEN I.InvSum ELSE COALESCE(S.TxSum, 0) END AS PayUnRecinvoiceSum,
           CASE WHEN CASE WHEN COALESCE(I.InvSum, 0) <> 0 THEN I.InvSum ELSE COALESCE(S.TxSum, 0) END >= COALESCE(B.ContractSum, 0) THEN 2
                WHEN CASE WHEN COALESCE(I.InvSum, 0) <> 0 THEN I.InvSum ELSE COALESCE(S.TxSum, 0) END > 0 THEN 1 ELSE 0 END AS RecinvoiceState
    FROM VBC046_Base B
    INNER JOIN TBC046 H ON H.ID = B.ID
    LEFT OUTER JOIN (SELECT InvVerifyNo, SUM(COALESCE(InvSum, 0)) AS InvSum FROM TBA004 WHERE InvVerifyNo IS NOT NULL GROUP BY InvVerifyNo) I
      ON I.InvVerifyNo = H.InvVerifyNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(COALESCE(Sum, 0)) AS PlanSum FROM TBF001 GROUP BY BlKindNo, BlNo) F
      ON F.BlKindNo = B.BlKindNo AND F.BlNo = B.BlNo
    LEFT OUTER JOIN (SELECT M.ShiftToBN, SUM(COALESCE(R.TxSum, 0)) AS TxSum FROM TBC001 M
                     INNER JOIN TBC002 R ON R.BlKindNo = M.BlKindNo AND R.BlNo = M.BlNo
                     WHERE M.BlKindNo = 'TBC001' AND M.ShiftToBlKindNo = 'TBC046_1' GROUP BY M.ShiftToBN) S ON S.ShiftToBN = B.BlNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, COUNT(*) AS Lines, SUM(CASE WHEN UnShiftNum > 0 THEN 1 ELSE 0 END) AS OpenLines
                     FROM VBC048 WHERE COALESCE(MaterialMark, 0) = 0 GROUP BY BlKindNo, BlNo) O
      ON O.BlKindNo = B.BlKindNo AND O.BlNo = B.BlNo
    LEFT OUTER JOIN (SELECT ContractNo, SUM(COALESCE(SquareSum, 0)) AS PaySum FROM TCB002 WHERE ContractNo IS NOT NULL
                     GROUP BY ContractNo) Y ON Y.ContractNo = B.ContractNo
    WHERE B.BlKindNo = 'TBC046_1'

view VBC046_6  sales contracts with what was sold, received, invoiced, planned, reached and bought for them, and their states
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  ContractNo          text(20)
  ContractName        text(50)
  ContractClsNo       text(20)
  ContractClsName     text(100)
  ContractTypeNo      text(20)
  ContractTypeName    text(100)
  ComNo               text(20)
  ComNm               text(50)
  OperationDeptNo     text(20)
  OperationDeptNm     text(100)
  OperationEmpNo      text(20)
  OperationEmpNm      text(50)
  ExteriorUnitNo      text(20)
  CAUnitNm            text(500)
  ContractSum         money
  EndorseAddress      text(50)
  EndorseDt           datetime
  InureDt             datetime
  EndDt               datetime
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  RecManNo            text(20)
  RecDt               datetime
  Memo                text(500)
  ContractMostTypeNo  text(2)
  StrideComContractMark bit
  StrideComContractMarkNm text(2)  "合同类型"
  PrdSum              money  "商品金额"
  SaleSum             money
  ServiceSum          money  "服务金额"
  GathSum             money
  UnGathSum           money
  PlanSum             money  "计划金额"
  SKState             int  "收款状态"
  PrdParticular       bit
  SellBill            bit
  ServiceIncomeParticular bit
  ServiceIncomeBill   bit
  GathCond            bit
  GathPlan            bit
  GathBill            bit
  SaleInv             bit
  RelevancyContract   bit
  MaterialParticular  bit
  ReceiveBill         bit
  Equipment           bit
  ExpenseBill         bit
  StartTenancyMark    bit
  StartRateMark       bit
  MakeOutSum          money  "已开票金额"
  UnMakeOutSum        money  "未开票金额"
  RateSum             money  "进度金额"
  MakeOutState        int  "开票状态代码"
  SaleState           int  "销售状态代码"
  RateState           int  "进度状态代码"
  FutureCost          money  "预计成本"
  CostSum             money  "进货成本"
  PrdInMovSum         money  "商品进销差"
  ExpenseSum          money  "已报销金额"
  InMovSum            money  "合同进销差"
  as
    SELECT B.ID, B.BlKindNo, B.BlNo, B.ContractNo, B.ContractName, B.ContractClsNo, B.ContractClsName, B.ContractTypeNo,
           B.ContractTypeName, B.ComNo, B.ComNm, B.OperationDeptNo, B.OperationDeptNm, B.OperationEmpNo, B.OperationEmpNm,
           B.ExteriorUnitNo, B.CAUnitNm, B.ContractSum, B.EndorseAddress, B.EndorseDt, B.InureDt, B.EndDt, B.BlProcStateNo,
           B.BlActStateNo, B.RecManNo, B.RecDt, B.Memo, '2' AS ContractMostTypeNo, B.StrideComContractMark,
           CASE WHEN B.StrideComContractMark = 1 THEN '是' ELSE '否' END AS StrideComContractMarkNm,
           COALESCE(L.PrdSum, 0) AS PrdSum, COALESCE(D.SaleSum, 0) AS SaleSum, COALESCE(V.ServiceSum, 0) AS ServiceSum,
           COALESCE(G.GathSum, 0) AS GathSum, COALESCE(B.ContractSum, 0) - COALESCE(G.GathSum, 0) AS UnGathSum,
           COALESCE(P.PlanSum, 0) AS PlanSum,
           CASE WHEN COALESCE(G.GathSum, 0) = 0 THEN 3 WHEN COALESCE(G.GathSum, 0) >= COALESCE(B.ContractSum, 0) THEN 1 ELSE 2 END AS SKState,
           B.PrdParticular, B.SellBill, B.ServiceIncomeParticular, B.ServiceIncomeBill, COALESCE(K.GathCond, 0) AS GathCond,
           B.GathPlan, COALESCE(K.GathBill, 0) AS GathBill, COALESCE(C.SaleInv, 0) AS SaleInv,
           COALESCE(K.RelevancyContract, 0) AS RelevancyContract, B.MaterialParticular, B.ReceiveBill,
           COALESCE(K.Equipment, 0) AS Equipment, COALESCE(K.ExpenseBill, 0) AS ExpenseBill,
           COALESCE(K.StartTenancyMark, 0) AS StartTenancyMark, COALESCE(K.StartRateMark, 0) AS StartRateMark,
           COALESCE(I.MakeOutSum, 0) AS MakeOutSum, COALESCE(B.ContractSum, 0) - COALESCE(I.MakeOutSum, 0) AS UnMakeOutSum,
           COALESCE(Q.RateSum, 0) AS RateSum,
           CASE WHEN COALESCE(I.MakeOutSum, 0) >= COALESCE(B.ContractSum, 0) THEN 2 WHEN COALESCE(I.MakeOutSum, 0) > 0 THEN 1 ELSE 0 END
             AS MakeOutState,
           CASE WHEN COALESCE(D.SaleSum, 0) + COALESCE(V.ServiceSum, 0) >= COALESCE(B.ContractSum, 0) THEN 2
                WHEN COALESCE(D.SaleSum, 0) + COALESCE(V.ServiceSum, 0) > 0 THEN 1 ELSE 0 END AS SaleState,
           CASE WHEN COALESCE(Q.RateSum, 0) >= COALESCE(B.ContractSum, 0) THEN 1 ELSE 0 END AS RateState,
           COALESCE(L.FutureCost, 0) AS FutureCost, COALESCE(N.CostSum, 0) AS CostSum,
           COALESCE(L.PrdSum, 0) - COALESCE(N.CostSum, 0) - COALESCE(L.FutureCost, 0) AS PrdInMovSum, 0 AS ExpenseSum,
           COALESCE(B.ContractSum, 0) - COALESCE(N.CostSum, 0) AS InMovSum
    FROM VBC046_Base B
    INNER JOIN TBC046 C ON C.ID = B.ID
    LEFT OUTER JOIN (SELECT InvVerifyNo, SUM(COALESCE(MakeOutSum, 0)) AS MakeOutSum FROM TBB004 WHERE InvVerifyNo IS NOT NULL
                     GROUP BY InvVerifyNo) I ON I.InvVerifyNo = C.InvVerifyNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(COALESCE(RateSum, 0)) AS RateSum FROM TAF315 WHERE AffirmManNo IS NOT NULL
                     GROUP BY BlKindNo, BlNo) Q ON Q.BlKindNo = B.BlKindNo AND Q.BlNo = B.BlNo
    LEFT OUTER JOIN TBC044 K ON K.ContractClsNo = B.ContractClsNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(CASE WHEN COALESCE(MaterialMark, 0) = 0 THEN COALESCE(TxSum, 0) ELSE 0 END) AS PrdSum,
                            SUM(CASE WHEN COALESCE(MaterialMark, 0) = 0 THEN 0 ELSE COALESCE(TxSum, 0) END) AS FutureCost
                     FROM TBC048 GROUP BY BlKindNo, BlNo) L ON L.BlKindNo = B.BlKindNo AND L.BlNo = B.BlNo
    LEFT OUTER JOIN (SELECT M.ShiftToBN, SUM(COALESCE(R.TxSum, 0)) AS CostSum FROM TBC001 M
                     INNER JOIN TBC002 R ON R.BlKindNo = M.BlKindNo AND R.BlNo = M.BlNo
                     WHERE M.BlKindNo = 'TBC001' AND M.ShiftToBlKindNo = 'TBC046_3' GROUP BY M.ShiftToBN) N ON N.ShiftToBN = B.BlNo
    LEFT OUTER JOIN (SELECT M.ShiftToBN, SUM(COALESCE(R.TxSum, 0)) AS SaleSum FROM TBC003 M
                     INNER JOIN TBC004 R ON R.BlKindNo = M.BlKindNo AND R.BlNo = M.BlNo
                     WHERE M.BlKindNo = 'TBC003' AND M.ShiftToBlKindNo = 'TBC046_3' GROUP BY M.ShiftToBN) D ON D.ShiftToBN = B.BlNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(COALESCE(TxSum, 0)) AS ServiceSum FROM TBC049 GROUP BY BlKindNo, BlNo) V
      ON V.BlKindNo = B.BlKindNo AND V.BlNo = B.BlNo
    LEFT OUTER JOIN (SELECT ContractBN, SUM(COALESCE(SquareSum, 0)) AS GathSum FROM TCB001 WHERE ContractBN IS NOT NULL
                     GROUP BY ContractBN) G ON G.ContractBN = B.BlNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(COALESCE(Sum, 0)) AS PlanSum FROM TBF001 GROUP BY BlKindNo, BlNo) P
      ON P.BlKindNo = B.BlKindNo AND P.BlNo = B.BlNo
    WHERE B.BlKindNo = 'TBC046_3'

view VBC046_2  payment plan rows of the purchase and expense contracts with the contract's parties and what was paid on each
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowMark             int
  ContractNo          text(20)  "合同号"
  ContractName        text(50)  "合同名称"
  ComNo               text(20)
  ComNm               text(50)  "公司"
  ExteriorUnitNo      text(20)
  CAUnitNm            text(500)  "外部单位"
  OperationDeptNo     text(20)
  OperationDeptNm     text(100)  "业务部门"
  OperationEmpNo      text(20)
  OperationEmpNm      text(50)  "业务人员"
  ContractClsNo       text(20)
  ContractClsName     text(100)  "合同类别"
  ProjNo              text(20)  "项目号"
  ProjName            text(100)  "项目名称"
  NoPath              text(500)
  BlProcStateNo       text(10)
  GathPayFundType     text(50)  "付款类型"
  GathPayFundDt       datetime  "应付日期"
  Sum                 money  "计划金额"
  PaySum              money  "已付金额"
  UnPaySum            money  "未付金额"
  AuditState          bit
  AuditStateNm        text(6)  "审定状态"
  OughtPayState       text(6)  "付款状态"
  as
    SELECT V.ID, V.BlKindNo, V.BlNo, V.RowMark, C.ContractNo, C.ContractName, C.ComNo, C.ComNm, C.ExteriorUnitNo, C.CAUnitNm,
           C.OperationDeptNo, C.OperationDeptNm, C.OperationEmpNo, C.OperationEmpNm, C.ContractClsNo, C.ContractClsName, C.ProjNo,
           C.ProjName, C.NoPath, C.BlProcStateNo, V.GathPayFundType, V.GathPayFundDt, V.Sum, V.PaySum, V.UnPaySum, V.AuditState,
           V.AuditStateNm,
           CASE WHEN V.PaySum = 0 THEN '未付' WHEN V.UnPaySum > 0 THEN '未付清' ELSE '已付清' END AS OughtPayState
    FROM (SELECT P.ID, P.BlKindNo, P.BlNo, P.RowMark, P.GathPayFundType, P.GathPayFundDt, P.Sum, COALESCE(S.PaySum, 0) AS PaySum,
                 COALESCE(P.Sum, 0) - COALESCE(S.PaySum, 0) AS UnPaySum, P.AuditState,
                 CASE WHEN P.AuditState = 1 THEN '已审定' ELSE '未审定' END AS AuditStateNm
          FROM TBF001 P
          INNER JOIN TBC046 K ON K.BlKindNo = P.BlKindNo AND K.BlNo = P.BlNo
          LEFT OUTER JOIN (SELECT L.ContractNo, L.RowMark, SUM(COALESCE(Y.SquareSum, 0)) AS PaySum FROM TCB019 L
                           INNER JOIN TCB002 Y ON Y.PayBN = L.PayBN WHERE COALESCE(L.RowTableName, 'TBF001') = 'TBF001'
                           GROUP BY L.ContractNo, L.RowMark) S
            ON S.ContractNo = K.ContractNo AND S.RowMark = P.RowMark
          WHERE P.BlKindNo IN ('TBC046_1', 'TBC046_2')) V
    INNER JOIN VBC046_1 C ON C.BlKindNo = V.BlKindNo AND C.BlNo = V.BlNo

view VBC046_5  expense contracts with what was paid of them and the payment state
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  ContractNo          text(20)
  ContractName        text(50)
  ContractClsNo       text(20)
  ContractClsName     text(100)
  ContractTypeNo      text(20)
  ContractTypeName    text(100)
  ComNo               text(20)
  ComNm               text(50)
  OperationDeptNo     text(20)
  OperationDeptNm     text(100)
  OperationEmpNo      text(20)
  OperationEmpNm      text(50)
  ExteriorUnitNo      text(20)
  CAUnitNm            text(500)
  ContractSum         money
  EndorseAddress      text(50)
  EndorseDt           datetime
  InureDt             datetime
  EndDt               datetime
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  RecManNo            text(20)
  RecDt               datetime
  Memo                text(500)
  StrideComContractMark bit
  ContractMostTypeNo  text(2)
  PaySum              money  "已付金额"
  UnPaySum            money  "未付金额"
  PayState            text(1)  "付款状态代码"
  PayStateNm          text(6)  "付款状态"
  ExpenseSum          money  "已报销金额"
  UnExpenseSum        money  "未报销金额"
  PayoutParticular    bit
  MaterialParticular  bit
  PayCond             bit
  PayPlan             bit  "按计划付款"
  PayBill             bit
  StockInv            bit
  ExpenseBill         bit
  ReceiveBill         bit
  StartRateMark       bit
  StartTenancyMark    bit
  PlanSum             money  "计划付款金额"
  InvSum              money  "已到票金额"
  UnInvSum            money  "未到票金额"
  PayUnInvSum         money  "已付未到票金额"
  RateSum             money  "进度金额"
  InvState            int  "到票状态代码"
  ExpenseState        int  "报销状态代码"
  RateState           int  "进度状态代码"
  as
    SELECT B.ID, B.BlKindNo, B.BlNo, B.ContractNo, B.ContractName, B.ContractClsNo, B.ContractClsName, B.ContractTypeNo,
           B.ContractTypeName, B.ComNo, B.ComNm, B.OperationDeptNo, B.OperationDeptNm, B.OperationEmpNo, B.OperationEmpNm,
           B.ExteriorUnitNo, B.CAUnitNm, B.ContractSum, B.EndorseAddress, B.EndorseDt, B.InureDt, B.EndDt, B.BlProcStateNo,
           B.BlActStateNo, B.RecManNo, B.RecDt, B.Memo, B.StrideComContractMark, '3' AS ContractMostTypeNo,
           COALESCE(P.PaySum, 0) AS PaySum, COALESCE(B.ContractSum, 0) - COALESCE(P.PaySum, 0) AS UnPaySum,
           CASE WHEN COALESCE(P.PaySum, 0) = 0 THEN '0' WHEN COALESCE(P.PaySum, 0) >= COALESCE(B.ContractSum, 0) THEN '2' ELSE '1' END AS PayState,
           CASE WHEN COALESCE(P.PaySum, 0) = 0 THEN '未付款' WHEN COALESCE(P.PaySum, 0) >= COALESCE(B.ContractSum, 0) THEN '已结清' ELSE '未结清' END
             AS PayStateNm,
           0 AS ExpenseSum, COALESCE(B.ContractSum, 0) AS UnExpenseSum,
           B.PayoutParticular, B.MaterialParticular, B.PayCond, B.PayPlan, B.PayBill, B.StockInv, B.ExpenseBill, B.ReceiveBill,
           B.StartRateMark, B.StartTenancyMark,
           COALESCE(F.PlanSum, 0) AS PlanSum, COALESCE(I.InvSum, 0) AS InvSum, COALESCE(B.ContractSum, 0) - COALESCE(I.InvSum, 0) AS UnInvSum,
           COALESCE(P.PaySum, 0) - COALESCE(I.InvSum, 0) AS PayUnInvSum, COALESCE(Q.RateSum, 0) AS RateSum,
           CASE WHEN COALESCE(I.InvSum, 0) >= COALESCE(B.ContractSum, 0) THEN 2 WHEN COALESCE(I.InvSum, 0) > 0 THEN 1 ELSE 0 END AS InvState,
           CASE WHEN COALESCE(B.ContractSum, 0) <= 0 THEN 2 ELSE 0 END AS ExpenseState,
           CASE WHEN COALESCE(Q.RateSum, 0) >= COALESCE(B.ContractSum, 0) THEN 1 ELSE 0 END AS RateState
    FROM VBC046_Base B
    INNER JOIN TBC046 H ON H.ID = B.ID
    LEFT OUTER JOIN (SELECT ContractNo, SUM(COALESCE(SquareSum, 0)) AS PaySum FROM TCB002 WHERE ContractNo IS NOT NULL
                     GROUP BY ContractNo) P ON P.ContractNo = B.ContractNo
    LEFT OUTER JOIN (SELECT InvVerifyNo, SUM(COALESCE(InvSum, 0)) AS InvSum FROM TBA004 WHERE InvVerifyNo IS NOT NULL GROUP BY InvVerifyNo) I
      ON I.InvVerifyNo = H.InvVerifyNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(COALESCE(Sum, 0)) AS PlanSum FROM TBF001 GROUP BY BlKindNo, BlNo) F
      ON F.BlKindNo = B.BlKindNo AND F.BlNo = B.BlNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(COALESCE(RateSum, 0)) AS RateSum FROM TAF315 WHERE AffirmManNo IS NOT NULL
                     GROUP BY BlKindNo, BlNo) Q ON Q.BlKindNo = B.BlKindNo AND Q.BlNo = B.BlNo
    WHERE B.BlKindNo = 'TBC046_2'
)";
}

} // namespace orvia::schema::account
