/*
 * Supplies the schema text of three read-only views that set purchase bills against what was paid
 * and invoiced for them. RBA001_03 works per order: it adds up the receipts turned from an order
 * before joining them to it, so an order stays one row however many receipts it has. RBA003 and
 * RBA004 work per movement or bill and leave the adding up to whoever reads them, which is why
 * returns carry a minus sign in RBA004.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The rows of the purchase reports' procedures of the same names: the orders
// with what their receipts brought, and the movements of the two balances the
// invoice reports carry (what is received but not invoiced, what is owed but
// not paid). They read the receipts' views, so they come after them.
const char* PurchaseReports()
{
    // In RBA001_03 the subquery R adds up approved receipts by the order they came from. Returns
    // (TBC001_2) count as 0 in the received, paid and invoiced sums and appear in ReturnSum alone:
    // receipts of 1000 and a return of 200 give StockTxSum 1000 and ReturnSum 200, not 800. A
    // receipt whose NotPayMoney is NULL takes its own TxSum there, so it counts as wholly unpaid.
    // An order without receipts finds no row in R, and the outer COALESCE calls turn its sums into
    // 0.
    return R"(
view RBA001_03  the purchase orders with what their approved receipts brought, what of it is paid and invoiced, what returns took back and what is left to receive
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(100)
  SquareManTypeNo     text(10)
  SquareManCode       text(50)
  OperationDt         datetime
  RecManNo            text(20)
  RecManName          text(50)
  ContractNo          text(50)
  Batch               text(50)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  DepotNo             text(20)
  DepotName           text(100)
  ShiftToBlKindNo     text(30)
  ShiftToBlKindName   text(100)
  ShiftToBN           text(30)
  ShiftToBlNo         text(30)
  BlProcStateNo       text(10)
  Memo                text(500)
  TxSum               money
  StockTxSum          money
  StockPaySum         money
  NoVerifySum         money
  ReCinvoiceSum       money
  UnRecinvoiceSum     money
  ReturnSum           money
  BlState             int
  LeaveNum            float
  CinVoiceState       int
  as
    SELECT M.ID, M.BlKindNo, M.BlNo, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm, M.EmpNo, M.EmpNm, M.CAUnitNo, M.CAUnitNm,
           M.SquareManTypeNo, U.CAUnitCode AS SquareManCode, M.OperationDt, M.RecManNo, M.RecManName, M.ContractNo, M.Batch,
           M.OperationTypeNo, M.OperationTypeName, M.DepotNo, M.DepotName, M.ShiftToBlKindNo, J.BlKindName AS ShiftToBlKindName,
           M.ShiftToBlNo AS ShiftToBN, M.ShiftToBlNo, M.BlProcStateNo, M.Memo, COALESCE(M.TxSum, 0) AS TxSum,
           COALESCE(R.StockTxSum, 0) AS StockTxSum, COALESCE(R.StockPaySum, 0) AS StockPaySum,
           COALESCE(R.StockTxSum, 0) - COALESCE(R.StockPaySum, 0) AS NoVerifySum, COALESCE(R.ReCinvoiceSum, 0) AS ReCinvoiceSum,
           COALESCE(R.StockTxSum, 0) - COALESCE(R.ReCinvoiceSum, 0) AS UnRecinvoiceSum, COALESCE(R.ReturnSum, 0) AS ReturnSum,
           CASE WHEN COALESCE(R.StockPaySum, 0) <= 0 THEN 1 WHEN R.StockPaySum < R.StockTxSum THEN 2 ELSE 3 END AS BlState,
           CASE WHEN O.LeaveNum > 0 THEN O.LeaveNum END AS LeaveNum,
           CASE WHEN COALESCE(R.StockTxSum, 0) > 0 AND R.ReCinvoiceSum >= R.StockTxSum THEN 1 ELSE 2 END AS CinVoiceState
    FROM VBA001 M
    LEFT OUTER JOIN (SELECT G.ShiftToBN,
                            SUM(CASE WHEN G.BlKindNo = 'TBC001_2' THEN 0 ELSE G.TxSum END) AS StockTxSum,
                            SUM(CASE WHEN G.BlKindNo = 'TBC001_2' THEN 0 ELSE G.TxSum - G.NotPayMoney END) AS StockPaySum,
                            SUM(CASE WHEN G.BlKindNo = 'TBC001_2' THEN 0 ELSE G.Invoiced END) AS ReCinvoiceSum,
                            SUM(CASE WHEN G.BlKindNo = 'TBC001_2' THEN G.TxSum ELSE 0 END) AS ReturnSum
                     FROM (SELECT C.BlKindNo, C.ShiftToBN, COALESCE(C.TxSum, 0) AS TxSum, COALESCE(C.NotPayMoney, C.TxSum, 0) AS NotPayMoney,
                                  CASE WHEN C.InvVerifyNo IS NULL THEN 0 WHEN F.BlStateMark = 1 THEN COALESCE(C.TxSum, 0)
                                       WHEN F.InvSum - F.OtherDebits <= 0 THEN 0
                                       WHEN F.InvSum - F.OtherDebits >= COALESCE(C.TxSum, 0) THEN COALESCE(C.TxSum, 0)
                                       ELSE F.InvSum - F.OtherDebits END AS Invoiced
                           FROM VBC001 C
                           LEFT OUTER JOIN (SELECT X.BlKindNo, X.BlNo, H.BlStateMark,
                                                   COALESCE((SELECT SUM(I.InvSum) FROM TBA004 I WHERE I.InvVerifyNo = X.InvVerifyNo), 0) AS InvSum,
                                                   COALESCE((SELECT SUM(Y.jie) FROM VBC004_06 Y WHERE Y.InvVerifyNo = X.InvVerifyNo AND Y.jie <> 0
                                                             AND NOT (Y.BlKindNo = X.BlKindNo AND Y.BlNo = X.BlNo)), 0) AS OtherDebits
                                            FROM TBC001 X LEFT OUTER JOIN TBA003 H ON H.InvVerifyNo = X.InvVerifyNo
                                            WHERE X.InvVerifyNo IS NOT NULL) F ON F.BlKindNo = C.BlKindNo AND F.BlNo = C.BlNo
                           WHERE C.ShiftToBlKindNo = 'TBA001' AND C.BlProcStateNo = 'REA' AND C.BlKindNo IN ('TBC001', 'TBC001_2')) G
                     GROUP BY G.ShiftToBN) R ON R.ShiftToBN = M.BlNo
    LEFT OUTER JOIN (SELECT BlNo, SUM(COALESCE(Num, 0) - COALESCE(AddupTurnNum, 0)) AS LeaveNum FROM TBA002 GROUP BY BlNo) O
      ON O.BlNo = M.BlNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo
    LEFT OUTER JOIN TAS030 J ON J.BlKindNo = M.ShiftToBlKindNo

view RBA003  the movements of what a settlement party delivered against what it invoiced: approved receipts (returns negative) and opening invoices in, invoices out
  BlKindNo            text(30)
  BlKindName          text(100)
  BlNo                text(30)
  InvNo               text(50)
  ComNo               text(20)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)
  CAUnitNo            text(20)
  SquareManCode       text(50)
  CAUnitNm            text(500)
  OperationDt         datetime
  StockSum            money
  GathSum             money
  InvVerifyNo         int
  BlProcStateNo       text(10)
  as
    SELECT V.BlKindNo, K.BlKindName, V.BlNo, V.InvNo, V.ComNo, V.SquareManTypeNo,
           CASE WHEN V.SquareManTypeNo = 'GS' THEN '公司' WHEN V.SquareManTypeNo = 'WLDW' THEN '供应商' ELSE V.SquareManTypeNo END
             AS SquareManTypeName,
           V.CAUnitNo, P.SquareManCode, P.SquareManName AS CAUnitNm, V.OperationDt, V.jie AS StockSum, V.dai AS GathSum,
           V.InvVerifyNo, 'REA' AS BlProcStateNo
    FROM VBC004_06 V
    LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = V.SquareManTypeNo AND P.SquareManNo = V.CAUnitNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = V.BlKindNo

view RBA004  the movements of what is owed to a settlement party for its approved receipts (returns negative) and paid of it, each bill with its payment and invoice state
  BlKindNo            text(30)
  BlKindName          text(100)
  BlNo                text(30)
  ComNo               text(20)
  ComNm               text(50)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  SquareManCode       text(50)
  CAUnitNm            text(500)
  OperationDt         datetime
  RecManNo            text(20)
  RecManName          text(50)
  EmpNo               text(20)
  EmpNm               text(50)
  InvVerifyNo         int
  InvVerifyNoBlKindNo text(30)
  MoneyVerifyNo       text(30)
  MoneyVerifyNoBlKindNo text(30)
  BrMoney             money
  RtMoney             money
  KJF                 text(10)
  PJF                 text(10)
  typefield           int
  as
    SELECT B.BlKindNo, K.BlKindName, B.BlNo, B.ComNo, B.ComNm, B.SquareManTypeNo, B.CAUnitNo AS SquareManNo, P.SquareManCode,
           P.SquareManName AS CAUnitNm, B.OperationDt, B.RecManNo, B.RecManName, B.EmpNo, B.EmpNm, B.InvVerifyNo,
           CASE WHEN B.InvVerifyNo IS NULL THEN NULL ELSE 'TBA003' END AS InvVerifyNoBlKindNo, A.MoneyVerifyNo,
           CASE WHEN A.MoneyVerifyNo IS NULL THEN NULL ELSE 'TCC010' END AS MoneyVerifyNoBlKindNo,
           CASE WHEN B.BlKindNo = 'TBC001_2' THEN -COALESCE(B.TxSum, 0) ELSE COALESCE(B.TxSum, 0) END AS BrMoney,
           CASE WHEN B.BlKindNo = 'TBC001_2' THEN -COALESCE(B.PayedMoney, 0) ELSE COALESCE(B.PayedMoney, 0) END AS RtMoney,
           CASE WHEN COALESCE(B.NotPayMoney, 0) = 0 THEN '款已结' ELSE '款未结' END AS KJF,
           CASE WHEN H.BlStateMark = 1 THEN '票已结' ELSE '票未结' END AS PJF,
           CASE WHEN COALESCE(B.NotPayMoney, 0) = 0 THEN CASE WHEN H.BlStateMark = 1 THEN 2 ELSE 4 END
                ELSE CASE WHEN H.BlStateMark = 1 THEN 3 ELSE 1 END END AS typefield
    FROM VBC001 B
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, MAX(MoneyVerifyNo) AS MoneyVerifyNo FROM TCC010 GROUP BY BlKindNo, BlNo) A
      ON A.BlKindNo = B.BlKindNo AND A.BlNo = B.BlNo
    LEFT OUTER JOIN TBA003 H ON H.InvVerifyNo = B.InvVerifyNo
    LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = B.SquareManTypeNo AND P.SquareManNo = B.CAUnitNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    WHERE B.BlProcStateNo = 'REA' AND B.BlKindNo IN ('TBC001', 'TBC001_2')
)";
}

} // namespace orvia::schema::account
