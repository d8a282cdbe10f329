#include "database/schema/SchemaText.h"
#include "database/schema/account/BillImportView.h"

#include <string>

namespace orvia::schema::account {

const char* TBC001()
{
    static const std::string text = R"(
table TBC001  goods receipts and purchase returns (BlKindNo TBC001, TBC001_2, TBC001_3)
  owner 2201
  ID                  identity
  BlKindNo            text(30) not null
  BlNo                text(30) not null
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  CAUnitNo            text(20)
  DepotNo             text(20)
  RecManNo            text(20)
  SquareManTypeNo     text(10)
  BlTypeNo            text(20)
  OperationTypeNo     text(20)
  ContractNo          text(50)
  Batch               text(50)
  NetPNo              text(30)
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  InvVerifyNo         int
  SquareStartDt       datetime
  AccountDt           int
  OriginOrderKindNo   text(30)
  OriginOrderNo       text(30)
  PutInMark           int default 0  "出库标志"
  PutInManNo          text(20)
  PutInDt             datetime
  Memo                text(500)
  unique BlKindNo, BlNo
  index ShiftToBlKindNo, ShiftToBN
  index OperationDt

view VBC001  goods receipts with names, totals and the states the list shows
  ID                  int
  BlKindNo            text(30)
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
  SquareManCode       text(50)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)
  ContractNo          text(50)
  Batch               text(50)
  NetPNo              text(30)
  DepotNo             text(20)
  DepotName           text(100)
  ShiftToBlKindNo     text(30)
  ShiftToBlKindName   text(100)
  ShiftToBN           text(30)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  RecManNo            text(20)
  RecManName          text(50)
  Memo                text(500)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(20)
  InvVerifyNo         int
  SquareStartDt       datetime
  AccountDt           int
  PutInMark           int  "出库标志"
  TxSum               money
  UnTxSum             money
  Tax                 money
  Stock_TxSum         money  "进货含税金额"
  Stock_UnTxSum       money  "进货未税金额"
  Stock_Tax           money  "进货税额"
  ExamineStateNo      int
  InDepotStateNo      int
  InDepotStateName    text(20)
  PayStateNo          int
  PayStateName        text(20)
  NeedPayMoney        money
  PayedMoney          money
  NotPayMoney         money
  ReceiveTicktStateNo int
  ReceiveTicktStateName text(20)
  ReCinvoiceSum       money
  EligibileStateNo    int
  EligibileStateName  text(20)
  AccountState        int
  AccountStateName    text(20)
  as
    SELECT B.ID, B.BlKindNo, B.BlNo, B.OperationDt, B.BlDt, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.EmpNo, E.EmpNm,
           B.CAUnitNo, U.CAUnitNm, U.CAUnitCode AS SquareManCode, B.SquareManTypeNo, '往来单位' AS SquareManTypeName,
           B.ContractNo, B.Batch, B.NetPNo, B.DepotNo, P.DepotName, B.ShiftToBlKindNo, K.BlKindName AS ShiftToBlKindName,
           B.ShiftToBN, B.OperationTypeNo, O.OperationTypeName, B.RecManNo, R.EmpNm AS RecManName, B.Memo,
           B.BlProcStateNo, S.BlProcStateName, B.BlActStateNo,
           CASE WHEN B.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, B.InvVerifyNo,
           B.SquareStartDt, B.AccountDt, B.PutInMark, L.TxSum, L.UnTxSum, L.Tax, L.StockTxSum AS Stock_TxSum,
           L.StockUnTxSum AS Stock_UnTxSum, L.StockTxSum - L.StockUnTxSum AS Stock_Tax,
           CASE WHEN B.BlProcStateNo = 'REA' THEN 0 ELSE 1 END AS ExamineStateNo,
           CASE WHEN COALESCE(L.InNum, 0) <= 0 THEN 2 WHEN L.InNum < L.Num THEN 1 ELSE 0 END AS InDepotStateNo,
           CASE WHEN COALESCE(L.InNum, 0) <= 0 THEN '未入库' WHEN L.InNum < L.Num THEN '部分入库'
                ELSE '全部入库' END AS InDepotStateName,
           CASE WHEN A.BlNo IS NULL THEN 2 WHEN A.NoVerifySum <= 0 THEN 0 WHEN A.NoVerifySum < A.Total THEN 1
                ELSE 2 END AS PayStateNo,
           CASE WHEN A.BlNo IS NULL THEN '未付款' WHEN A.NoVerifySum <= 0 THEN '已付款' WHEN A.NoVerifySum < A.Total
                THEN '部分付款' ELSE '未付款' END AS PayStateName,
           COALESCE(A.Total, L.TxSum) AS NeedPayMoney, COALESCE(A.Total - A.NoVerifySum, 0) AS PayedMoney,
           COALESCE(A.NoVerifySum, L.TxSum) AS NotPayMoney,
           CASE WHEN COALESCE(I.InvSum, 0) = 0 THEN 2 WHEN I.InvSum < L.TxSum THEN 1 ELSE 0 END AS ReceiveTicktStateNo,
           CASE WHEN COALESCE(I.InvSum, 0) = 0 THEN '未收票' WHEN I.InvSum < L.TxSum THEN '部分收票' ELSE '已收票' END
             AS ReceiveTicktStateName,
           COALESCE(I.InvSum, CAST(0 AS MONEY)) AS ReCinvoiceSum,
           CASE WHEN Q.BlNo IS NULL THEN 0 ELSE 1 END AS EligibileStateNo,
           CASE WHEN Q.BlNo IS NULL THEN '没有不合格' ELSE '有不合格' END AS EligibileStateName, 0 AS AccountState,
           '未记账' AS AccountStateName
    FROM TBC001 B
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(TxSum) AS TxSum, SUM(UnTxSum) AS UnTxSum, SUM(Tax) AS Tax,
                            SUM(Num) AS Num, SUM(COALESCE(AddupOutInNum, 0)) AS InNum,
                            SUM(CASE WHEN COALESCE(AddupOutInNum, 0) > 0 THEN TxSum ELSE 0 END) AS StockTxSum,
                            SUM(CASE WHEN COALESCE(AddupOutInNum, 0) > 0 THEN UnTxSum ELSE 0 END) AS StockUnTxSum
                     FROM TBC002 GROUP BY BlKindNo, BlNo) L ON L.BlKindNo = B.BlKindNo AND L.BlNo = B.BlNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(Sum) AS Total, SUM(NoVerifySum) AS NoVerifySum
                     FROM TCC010 GROUP BY BlKindNo, BlNo) A ON A.BlKindNo = B.BlKindNo AND A.BlNo = B.BlNo
    LEFT OUTER JOIN (SELECT InvVerifyNo, SUM(InvSum) AS InvSum FROM TBA004 GROUP BY InvVerifyNo) I ON I.InvVerifyNo = B.InvVerifyNo
    LEFT OUTER JOIN (SELECT DISTINCT ShiftToBlKindNo, ShiftToBN AS BlNo FROM TBC014
                     WHERE COALESCE(ExaQualityUnEligibleNum, 0) <> 0) Q ON Q.ShiftToBlKindNo = B.BlKindNo AND Q.BlNo = B.BlNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = B.CAUnitNo
    LEFT OUTER JOIN TAF062 P ON P.DepotNo = B.DepotNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.ShiftToBlKindNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = B.BlProcStateNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = B.OperationTypeNo

view VBC001_4  related receipts with the selling company and the related sales bill's depot
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  ComNm               text(50)
  CAUnitNo            text(20)
  CAUnitNm            text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  DepotNo             text(20)
  DepotName           text(100)
  OutDepotNo          text(20)
  OutDepotName        text(100)  "出库仓库"
  ContractNo          text(50)
  Batch               text(50)
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  RecManNo            text(20)
  RecManName          text(50)
  Memo                text(500)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  TxSum               money
  UnTxSum             money
  Tax                 money
  ExamineStateNo      int
  InDepotStateNo      int
  InDepotStateName    text(20)
  PayStateNo          int
  PayStateName        text(20)
  AccountState        int
  AccountStateName    text(20)
  as
    SELECT V.ID, V.BlKindNo, V.BlNo, V.OperationDt, V.BlDt, V.ComNo, V.ComNm, V.CAUnitNo, SC.ComNm AS CAUnitNm, V.DeptNo,
           V.DeptNm, V.EmpNo, V.EmpNm, V.DepotNo, V.DepotName, S.DepotNo AS OutDepotNo, SD.DepotName AS OutDepotName,
           V.ContractNo, V.Batch, V.ShiftToBlKindNo, V.ShiftToBN, V.OperationTypeNo, V.OperationTypeName, V.RecManNo,
           V.RecManName, V.Memo, V.BlProcStateNo, V.BlProcStateName, V.TxSum, V.UnTxSum, V.Tax, V.ExamineStateNo,
           V.InDepotStateNo, V.InDepotStateName, V.PayStateNo, V.PayStateName, V.AccountState, V.AccountStateName
    FROM VBC001 V
    INNER JOIN TBC003 S ON S.BlKindNo = V.ShiftToBlKindNo AND S.BlNo = V.ShiftToBN
    LEFT OUTER JOIN TAF022 SC ON SC.ComNo = V.CAUnitNo
    LEFT OUTER JOIN TAF062 SD ON SD.DepotNo = S.DepotNo
    WHERE V.BlKindNo = 'TBC001_3'
view VBC001_04  the movements of a company's receipt rebates: the rebates receipts took (returns give back) in, the transfer-out bills out, each untaxed and with tax
  BlKindNo            text(30)
  BlKindName          text(100)
  BlNo                text(30)
  OperationDt         datetime
  ComNo               text(20)
  ComNm               text(50)
  RecManNo            text(20)
  RecManNm            text(50)
  InSum               money
  InUnTxSum           money
  OutSum              money
  OutUnTxSum          money
  Memo                text(500)
  BlProcStateNo       text(10)
  as
    SELECT B.BlKindNo, K.BlKindName, B.BlNo, B.OperationDt, B.ComNo, C.ComNm, B.RecManNo, R.EmpNm AS RecManNm, B.InSum, B.InUnTxSum,
           B.OutSum, B.OutUnTxSum, B.Memo, B.BlProcStateNo
    FROM (SELECT M.BlKindNo, M.BlNo, M.OperationDt, M.ComNo, M.RecManNo,
                 SUM(CASE WHEN M.BlKindNo = 'TBC001_2' THEN -COALESCE(L.TxSum, 0) ELSE COALESCE(L.TxSum, 0) END) AS InSum,
                 SUM(CASE WHEN M.BlKindNo = 'TBC001_2' THEN -COALESCE(L.UnTxSum, 0) ELSE COALESCE(L.UnTxSum, 0) END) AS InUnTxSum,
                 CAST(0 AS MONEY) AS OutSum, CAST(0 AS MONEY) AS OutUnTxSum, M.Memo, M.BlProcStateNo
          FROM TBC021 L INNER JOIN TBC001 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
          WHERE M.BlKindNo IN ('TBC001', 'TBC001_2')
          GROUP BY M.BlKindNo, M.BlNo, M.OperationDt, M.ComNo, M.RecManNo, M.Memo, M.BlProcStateNo
          UNION ALL
          SELECT T.BlKindNo, T.BlNo, T.OperationDt, T.ComNo, T.RecManNo, CAST(0 AS MONEY), CAST(0 AS MONEY), COALESCE(T.TxSum, 0),
                 COALESCE(T.UnTxSum, 0), T.Memo, T.BlProcStateNo
          FROM TBA009 T) B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo

)" + BillImportView("VBC001_Import", "the goods receipts to take over, one row a bill with its first line and its totals",
                    "TBC001", "TBC002", "TBC001") +
        "\n" + BillImportView("VBC001_2Import", "the purchase returns to take over, one row a bill with its first line and its totals",
                               "TBC001", "TBC002", "TBC001_2");
    return text.c_str();
}

} // namespace orvia::schema::account
