/*
 * Builds, as one text, the schema of the table that holds the headers of goods receipts and
 * purchase returns and of the views that read it. VBC001 is the base view: it joins a header with
 * sums over its lines, its current-account rows and its invoices, and turns those sums into
 * states. VBC001_4, VBC001_01 and VBC001_07 select from VBC001, so a change to its columns or
 * states reaches them too, while VBC001_04 goes to the tables directly. Two import views made by
 * BillImportView close the text. No SQL is run here; the caller only receives the text.
 */
#include "database/schema/SchemaText.h"
#include "database/schema/account/BillImportView.h"

#include <string>

namespace orvia::schema::account {

// The text is put together on the first call and kept, so later calls cost nothing and return the
// same pointer. It has to be a std::string because part of it comes from function calls; a plain
// literal could not hold them.
const char* TBC001()
{
    // A comment typed between the raw string's delimiters would become part of the returned text,
    // so the notes on the views stand here. The literal ends at the first closing parenthesis that
    // is directly followed by a double quote. A column such as OutDepotName, with a length and a
    // quoted caption, therefore needs at least one space between the two, or the string would end
    // in the middle of the table.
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

view VBC001_01  the receipt and purchase-return lines with their bills and products, as the purchase statistics count them: a return's quantities and amounts negative, each line's paid and unpaid share of its bill's current-account amount by its amount
  ID                  int           "序号"
  BlKindNo            text(30)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  OperationDt         datetime      "业务日期"
  SquareStartDt       datetime      "结算起始日期"
  ComNo               text(20)      "公司"
  ComNm               text(50)      "公司"
  DeptNo              text(20)      "部门"
  DeptNm              text(100)     "部门"
  EmpNo               text(20)      "业务员"
  EmpNm               text(50)      "业务员"
  SquareManTypeNo     text(10)      "结算人类型"
  SquareManTypeName   text(20)      "结算人类型"
  CAUnitNo            text(20)      "结算人"
  CAUnitNm            text(500)     "结算人"
  RecManNo            text(20)      "制单人"
  RecManName          text(50)      "制单人"
  DepotNo             text(20)      "仓库"
  DepotName           text(100)     "仓库"
  ContractNo          text(50)      "合同号"
  ContractName        text(100)     "合同名称"
  Batch               text(50)      "项目"
  ShiftToBlKindNo     text(30)      "转入单据种类"
  ShiftToBlKindName   text(100)     "转入单据种类"
  ShiftToBN           text(30)      "转入单号"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  BlProcStateNo       text(10)      "单据状态"
  PrdWithinNo         text(20)      "商品内码"
  PrdCode             text(50)      "商品编码"
  PrdNm               text(500)     "商品名称"
  MainMeasUnitName    text(50)      "单位"
  PrdBrdNo            text(20)      "商品品牌"
  PrdBrdNm            text(100)     "商品品牌"
  ClsNo               text(20)      "商品类别"
  ClsName             text(100)     "商品类别"
  BrdClsNo            text(20)      "品牌类别"
  BrdClsName          text(100)     "品牌类别"
  PrdCatenaNo         text(20)      "商品系列"
  PrdCatenaName       text(100)     "商品系列"
  Num                 float         "数量"
  AssistNum           float         "辅助数量"
  Price               float         "单价"
  Taxrate             float         "税率"
  TxSum               float         "含税金额"
  UnTxSum             float         "未税金额"
  Tax                 float         "税额"
  VerifySum           float         "已付金额"
  NoVerifySum         float         "未付金额"
  InGoodsCost         float         "进货成本"
  QuitGoodsPAL        float         "退货损益"
  AddupTurnNum        float         "累计已退数量"
  AddupOutInNum       float         "已入库数量"
  Memo                text(500)     "备注"
  as
    SELECT L.ID, M.BlKindNo, K.BlKindName, M.BlNo, L.RowNo, M.OperationDt, M.SquareStartDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm,
           M.EmpNo, M.EmpNm, M.SquareManTypeNo, M.SquareManTypeName, M.CAUnitNo, M.CAUnitNm, M.RecManNo, M.RecManName, M.DepotNo,
           M.DepotName, M.ContractNo, CAST(NULL AS VARCHAR(100)) AS ContractName, M.Batch, M.ShiftToBlKindNo, M.ShiftToBlKindName,
           M.ShiftToBN, M.OperationTypeNo, M.OperationTypeName, M.BlProcStateNo, L.PrdWithinNo, V.PrdCode, V.PrdNm,
           U.MeasUnitName AS MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo, V.PrdCatenaName,
           CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(L.Num) ELSE L.Num END AS FLOAT) AS Num, CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(COALESCE(L.AssistNum, 0)) ELSE COALESCE(L.AssistNum, 0) END AS FLOAT) AS AssistNum, CAST(L.Price AS FLOAT) AS Price, CAST(L.Taxrate AS FLOAT) AS Taxrate,
           CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(L.TxSum) ELSE L.TxSum END AS FLOAT) AS TxSum, CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(L.UnTxSum) ELSE L.UnTxSum END AS FLOAT) AS UnTxSum, CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(L.Tax) ELSE L.Tax END AS FLOAT) AS Tax,
           CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(COALESCE(L.TxSum, 0) - (CASE WHEN COALESCE(M.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotPayMoney, 0) * COALESCE(L.TxSum, 0) / M.TxSum END)) ELSE COALESCE(L.TxSum, 0) - (CASE WHEN COALESCE(M.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotPayMoney, 0) * COALESCE(L.TxSum, 0) / M.TxSum END) END AS FLOAT) AS VerifySum,
           CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(CASE WHEN COALESCE(M.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotPayMoney, 0) * COALESCE(L.TxSum, 0) / M.TxSum END) ELSE CASE WHEN COALESCE(M.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotPayMoney, 0) * COALESCE(L.TxSum, 0) / M.TxSum END END AS FLOAT) AS NoVerifySum,
           CAST(CASE WHEN M.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -(L.InGoodsCost) ELSE L.InGoodsCost END AS FLOAT) AS InGoodsCost, CAST(L.QuitGoodsPAL AS FLOAT) AS QuitGoodsPAL,
           CAST(L.AddupTurnNum AS FLOAT) AS AddupTurnNum, CAST(L.AddupOutInNum AS FLOAT) AS AddupOutInNum, M.Memo
    FROM TBC002 L
    INNER JOIN VBC001 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo

view VBC001_07  the rebate rows of the receipts and purchase returns with their bills, as the purchase rebate statistics count them: what a receipt took of the supplier's rebates, a return giving it back negative
  ID                  int           "序号"
  BlKindNo            text(30)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  OperationDt         datetime      "业务日期"
  SquareStartDt       datetime      "结算起始日期"
  ComNo               text(20)      "公司"
  ComNm               text(50)      "公司"
  DeptNo              text(20)      "部门"
  DeptNm              text(100)     "部门"
  EmpNo               text(20)      "业务员"
  EmpNm               text(50)      "业务员"
  SquareManTypeNo     text(10)      "结算人类型"
  CAUnitNo            text(20)      "供应商"
  CAUnitNm            text(500)     "供应商"
  RecManNo            text(20)      "制单人"
  RecManName          text(50)      "制单人"
  ContractNo          text(50)      "合同号"
  Batch               text(50)      "项目"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  BlProcStateNo       text(10)      "单据状态"
  BrdClsNo            text(20)      "品牌类别"
  BrdClsName          text(100)     "品牌类别"
  TaxRate             float         "税率"
  TxSum               float         "含税金额"
  UnTxSum             float         "未税金额"
  Tax                 float         "税额"
  Memo                text(500)     "备注"
  as
    SELECT R.ID, M.BlKindNo, K.BlKindName, M.BlNo, R.RowNo, M.OperationDt, M.SquareStartDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm,
           M.EmpNo, M.EmpNm, M.SquareManTypeNo, M.CAUnitNo, M.CAUnitNm, M.RecManNo, M.RecManName, M.ContractNo, M.Batch,
           M.OperationTypeNo, M.OperationTypeName, M.BlProcStateNo, R.BrdClsNo, C.BrdClsName, CAST(R.Taxrate AS FLOAT) AS TaxRate,
           CAST(CASE WHEN M.BlKindNo = 'TBC001_2' THEN -(R.TxSum) ELSE R.TxSum END AS FLOAT) AS TxSum, CAST(CASE WHEN M.BlKindNo = 'TBC001_2' THEN -(R.UnTxSum) ELSE R.UnTxSum END AS FLOAT) AS UnTxSum, CAST(CASE WHEN M.BlKindNo = 'TBC001_2' THEN -(R.Tax) ELSE R.Tax END AS FLOAT) AS Tax, M.Memo
    FROM TBC021 R
    INNER JOIN VBC001 M ON M.BlKindNo = R.BlKindNo AND M.BlNo = R.BlNo
    LEFT OUTER JOIN TAF075 C ON C.BrdClsNo = R.BrdClsNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo
)" + BillImportView("VBC001_Import", "the goods receipts to take over, one row a bill with its first line and its totals",
                    "TBC001", "TBC002", "TBC001") +
        "\n" + BillImportView("VBC001_2Import", "the purchase returns to take over, one row a bill with its first line and its totals",
                               "TBC001", "TBC002", "TBC001_2");
    // The pointer refers to the characters of the static string, so it stays valid after the
    // return and the caller must not free it. With a local string that was not static it would
    // dangle as soon as the function ended.
    return text.c_str();
}

} // namespace orvia::schema::account
