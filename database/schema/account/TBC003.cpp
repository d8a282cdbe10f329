/*
 * Supplies the schema text for sales bill headers and the views built on them. VBC003 gathers a
 * bill's names, amounts and states from its lines, rebates, current-account rows, invoices and
 * inspections. VBC003_5, VBC003_01 and VBC003_08 select from VBC003 and narrow it to one kind,
 * spread it over lines or join it to rebate rows, so they inherit its rules. Import views for two
 * of the kinds and the views from OtherProgramViews follow at the end. The text is assembled once
 * and handed out as a C string.
 */
#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"
#include "database/schema/account/BillImportView.h"

#include <string>

namespace orvia::schema::account {

// The sales bills: deliveries ("TBC003"), returns ("TBC003_2"), linked sales
// ("TBC003_3"), service income bills ("TBC003_4") and inter-company returns
// ("TBC003_5"). A bill made from a sales order names it by ShiftToBlKindNo
// 'TBB001' and ShiftToBN; a return names its delivery the same way.
const char* TBC003()
{
    // As the text is a raw string, notes cannot stand beside the SQL they explain without becoming
    // part of the schema. They are collected here in the order of the views.
    static const std::string text = R"(
table TBC003  sales bills
  writer 1612/204 taking a customer off credit control moves its deliveries that wait for the credit examination on
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  DepotNo             text(20)
  SquareManTypeNo     text(10)
  CAUnitNo            text(20)
  ContractNo          text(50)
  ShiftToBlKindNo     text(20)
  ShiftToBN           text(30)
  RecManNo            text(20)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  OperationTypeNo     text(20)
  InvVerifyNo         text(30)
  LimitPrcExamineMark int default 0
  LimitExamineManNo   text(20)
  LimitPrcExamineDt   datetime
  Batch               text(20)
  NetPNo              text(20)
  BlTypeNo            text(20)
  AccountDt           int default 0
  SquareDtStartDt     datetime
  PutInMark           int default 0
  PutInManNo          text(20)
  PutInDt             datetime
  Memo                text(500)
  unique BlKindNo, BlNo
  index ShiftToBlKindNo, ShiftToBN
  index CAUnitNo

view VBC003  sales bills with their names and amounts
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
  DepotNo             text(20)
  DepotName           text(100)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  ContractNo          text(50)
  ShiftToBlKindNo     text(20)
  ShiftToBlKindName   text(50)
  ShiftToBN           text(30)
  RecManNo            text(20)
  RecManName          text(50)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  OperationTypeNo     text(20)
  InvVerifyNo         text(30)
  TxSum               money
  UnTxSum             money
  Tax                 money
  Memo                text(500)
  Batch               text(20)
  AccountDt           int
  SquareDtStartDt     datetime
  PutInMark           int
  PutInMarkNm         text(20)
  LimitPrcExamineMark int
  LimitPrcExamineMarkNm text(20)
  SaleCost            money
  ExamineStateNo      int
  ExamineStateName    text(20)
  OutDepotStateNo     int
  OutDepotStateName   text(20)
  ReturnStateNo       int
  ReturnStateName     text(20)
  GathStateNo         int
  GathStateName       text(20)
  NeedGetMoney        money
  GotMoney            money
  NotGetMoney         money
  ReceiveTicktStateNo int
  ReceiveTicktStateName text(20)
  AccountState        int
  AccountStateName    text(20)
  YSDate              datetime
  IfoverdueStateName  text(20)
  AddMessage          text(500)
  InDepotStateNo      int
  InDepotStateName    text(20)
  EligibileStateNo    int
  EligibileStateName  text(20)
  IfoverdueState      int
  CredApprovalStateName text(20)
  as
    SELECT B.ID, B.BlKindNo, K.BlKindName, B.BlNo, B.OperationDt, B.BlDt, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.EmpNo,
           E.EmpNm, B.DepotNo, W.DepotName, B.SquareManTypeNo,
           CASE B.SquareManTypeNo WHEN 'WLDW' THEN '外部单位' WHEN 'GS' THEN '公司' WHEN 'YG' THEN '员工' ELSE NULL END AS SquareManTypeName,
           B.CAUnitNo, U.CAUnitNm, B.ContractNo, B.ShiftToBlKindNo, SK.BlKindName AS ShiftToBlKindName, B.ShiftToBN,
           B.RecManNo, R.EmpNm AS RecManName, B.BlProcStateNo, P.BlProcStateName, B.BlActStateNo, B.OperationTypeNo,
           B.InvVerifyNo, ISNULL(L.TxSum, 0) - ISNULL(RB.TxSum, 0) AS TxSum, ISNULL(L.UnTxSum, 0) - ISNULL(RB.UnTxSum, 0) AS UnTxSum,
           ISNULL(L.Tax, 0) - ISNULL(RB.Tax, 0) AS Tax, B.Memo, B.Batch, B.AccountDt, B.SquareDtStartDt, B.PutInMark,
           CASE ISNULL(B.PutInMark, 0) WHEN 1 THEN '待提交' WHEN 2 THEN '已提交' ELSE '' END AS PutInMarkNm,
           B.LimitPrcExamineMark,
           CASE ISNULL(B.LimitPrcExamineMark, 0) WHEN 1 THEN '待审批' WHEN 2 THEN '已审批' ELSE '' END AS LimitPrcExamineMarkNm,
           ISNULL(L.SaleCost, 0) AS SaleCost,
           CASE WHEN B.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN 1 ELSE 0 END AS ExamineStateNo,
           CASE WHEN B.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN '未审批' ELSE '已审批' END AS ExamineStateName,
           CASE WHEN B.ShiftToBlKindNo IN ('TBC009', 'TBC009_3') OR ISNULL(G.Short, 0) = 0 THEN 0
                WHEN ISNULL(G.OutNum, 0) <= 0 THEN 2 ELSE 1 END AS OutDepotStateNo,
           CASE WHEN B.ShiftToBlKindNo IN ('TBC009', 'TBC009_3') OR ISNULL(G.Short, 0) = 0 THEN '全部出库'
                WHEN ISNULL(G.OutNum, 0) <= 0 THEN '未出库' ELSE '部分出库' END AS OutDepotStateName,
           CASE WHEN ISNULL(G.Turned, 0) > 0 THEN 0 ELSE 1 END AS ReturnStateNo,
           CASE WHEN ISNULL(G.Turned, 0) > 0 THEN '有退货' ELSE '无退货' END AS ReturnStateName,
           CASE WHEN A.BlNo IS NULL THEN 2 WHEN A.NoVerifySum <= 0 THEN 0 WHEN A.NoVerifySum < A.Total THEN 1 ELSE 2 END AS GathStateNo,
           CASE WHEN A.BlNo IS NULL THEN '未收款' WHEN A.NoVerifySum <= 0 THEN '已收款' WHEN A.NoVerifySum < A.Total THEN '部分收款'
                ELSE '未收款' END AS GathStateName,
           ISNULL(A.Total, 0) AS NeedGetMoney, ISNULL(A.Total - A.NoVerifySum, 0) AS GotMoney, ISNULL(A.NoVerifySum, 0) AS NotGetMoney,
           CASE WHEN IV.InvVerifyNo IS NULL OR ISNULL(NV.Invoiced, 0) = 0 THEN 2 WHEN IV.BlState = 1 THEN 0 ELSE 1 END
             AS ReceiveTicktStateNo,
           CASE WHEN IV.InvVerifyNo IS NULL OR ISNULL(NV.Invoiced, 0) = 0 THEN '未开票' WHEN IV.BlState = 1 THEN '已开票'
                ELSE '未开完' END AS ReceiveTicktStateName,
           CASE WHEN EXISTS (SELECT 1 FROM TCC013 X WHERE X.BlKindNo = B.BlKindNo AND X.BlNo = B.BlNo)
                  OR EXISTS (SELECT 1 FROM TCC007 Y WHERE Y.BlKindNo = B.BlKindNo AND Y.BlNo = B.BlNo) THEN 1 ELSE 0 END AS AccountState,
           CASE WHEN EXISTS (SELECT 1 FROM TCC013 X WHERE X.BlKindNo = B.BlKindNo AND X.BlNo = B.BlNo)
                  OR EXISTS (SELECT 1 FROM TCC007 Y WHERE Y.BlKindNo = B.BlKindNo AND Y.BlNo = B.BlNo) THEN '已出账' ELSE '未出账' END
             AS AccountStateName,
           DATEADD(day, ISNULL(B.AccountDt, 0), B.SquareDtStartDt) AS YSDate,
           CASE WHEN DATEDIFF(day, DATEADD(day, ISNULL(B.AccountDt, 0), B.SquareDtStartDt), GETDATE()) > 0
                 AND ISNULL(A.NoVerifySum, 0) > 0 THEN '已超期' ELSE '未超期' END AS IfoverdueStateName,
           I.AddMessage,
           CASE WHEN ISNULL(G.Short, 0) = 0 THEN 0 WHEN ISNULL(G.OutNum, 0) <= 0 THEN 2 ELSE 1 END AS InDepotStateNo,
           CASE WHEN ISNULL(G.Short, 0) = 0 THEN '全部入库' WHEN ISNULL(G.OutNum, 0) <= 0 THEN '未入库' ELSE '部分入库' END
             AS InDepotStateName,
           CASE WHEN EXISTS (SELECT 1 FROM TBC014 Q WHERE Q.ShiftToBlKindNo = B.BlKindNo AND Q.ShiftToBN = B.BlNo
                             AND ISNULL(Q.ExaQualityUnEligibleNum, 0) > 0) THEN 1 ELSE 0 END AS EligibileStateNo,
           CASE WHEN EXISTS (SELECT 1 FROM TBC014 Q WHERE Q.ShiftToBlKindNo = B.BlKindNo AND Q.ShiftToBN = B.BlNo
                             AND ISNULL(Q.ExaQualityUnEligibleNum, 0) > 0) THEN '不合格' ELSE '全合格' END AS EligibileStateName,
           CASE WHEN DATEDIFF(day, DATEADD(day, ISNULL(B.AccountDt, 0), B.SquareDtStartDt), GETDATE()) > 0
                 AND ISNULL(A.NoVerifySum, 0) > 0 THEN 1 ELSE 0 END AS IfoverdueState,
           CR.CredApprovalStateName
    FROM TBC003 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAS030 SK ON SK.BlKindNo = B.ShiftToBlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF062 W ON W.DepotNo = B.DepotNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = B.CAUnitNo
    LEFT OUTER JOIN TAS032 P ON P.BlProcStateNo = B.BlProcStateNo
    LEFT OUTER JOIN (
      SELECT X.BlKindNo, X.BlNo, SUM(X.TxSum) AS TxSum, SUM(X.UnTxSum) AS UnTxSum, SUM(X.Tax) AS Tax, SUM(X.SaleCost) AS SaleCost
      FROM (SELECT BlKindNo, BlNo, TxSum, UnTxSum, Tax, SaleCost FROM TBC004
            UNION ALL
            SELECT BlKindNo, BlNo, TxSum, UnTxSum, Tax, CAST(0 AS MONEY) AS SaleCost FROM TBC027) X
      GROUP BY X.BlKindNo, X.BlNo
    ) L ON L.BlKindNo = B.BlKindNo AND L.BlNo = B.BlNo
    LEFT OUTER JOIN (
      SELECT BlKindNo, BlNo, SUM(CASE WHEN ISNULL(AddupOutInNum, 0) < ISNULL(Num, 0) THEN 1 ELSE 0 END) AS Short,
             SUM(ISNULL(AddupOutInNum, 0)) AS OutNum, SUM(CASE WHEN ISNULL(AddupTurnNum, 0) > 0 THEN 1 ELSE 0 END) AS Turned
      FROM TBC004 GROUP BY BlKindNo, BlNo
    ) G ON G.BlKindNo = B.BlKindNo AND G.BlNo = B.BlNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(TxSum) AS TxSum, SUM(UnTxSum) AS UnTxSum, SUM(Tax) AS Tax
                     FROM TBC022 GROUP BY BlKindNo, BlNo) RB ON RB.BlKindNo = B.BlKindNo AND RB.BlNo = B.BlNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(Sum) AS Total, SUM(NoVerifySum) AS NoVerifySum
                     FROM TCC010 GROUP BY BlKindNo, BlNo) A ON A.BlKindNo = B.BlKindNo AND A.BlNo = B.BlNo
    LEFT OUTER JOIN TAF311 I ON I.BlKindNo = B.BlKindNo AND I.BlNo = B.BlNo AND I.ClsNo = '1'
    LEFT OUTER JOIN VAF217_01 CR ON CR.BlKindNo = B.BlKindNo AND CR.BlNo = B.BlNo
    LEFT OUTER JOIN TBB006 IV ON IV.InvVerifyNo = CAST(NULLIF(LTRIM(RTRIM(B.InvVerifyNo)), '') AS INTEGER)
    LEFT OUTER JOIN (SELECT InvVerifyNo, SUM(ISNULL(MakeOutSum, 0)) AS Invoiced FROM TBB004 WHERE InvVerifyNo IS NOT NULL
                     GROUP BY InvVerifyNo) NV ON NV.InvVerifyNo = IV.InvVerifyNo

view VBC003_5  inter-company sales returns with the buying company's paired purchase return, its depot and number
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
  DepotNo             text(20)
  DepotName           text(100)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)
  CAUnitNo            text(20)
  CAUnitNm            text(500)
  ContractNo          text(50)
  ShiftToBlKindNo     text(20)
  ShiftToBlKindName   text(50)
  ShiftToBN           text(30)
  RecManNo            text(20)
  RecManName          text(50)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  OperationTypeNo     text(20)
  InvVerifyNo         text(30)
  TxSum               money
  UnTxSum             money
  Tax                 money
  Memo                text(500)
  Batch               text(20)
  AccountDt           int
  SquareDtStartDt     datetime
  PutInMark           int
  PutInMarkNm         text(20)
  LimitPrcExamineMark int
  LimitPrcExamineMarkNm text(20)
  SaleCost            money
  ExamineStateNo      int
  ExamineStateName    text(20)
  OutDepotStateNo     int
  OutDepotStateName   text(20)
  ReturnStateNo       int
  ReturnStateName     text(20)
  GathStateNo         int
  GathStateName       text(20)
  NeedGetMoney        money
  GotMoney            money
  NotGetMoney         money
  ReceiveTicktStateNo int
  ReceiveTicktStateName text(20)
  AccountState        int
  AccountStateName    text(20)
  YSDate              datetime
  IfoverdueStateName  text(20)
  AddMessage          text(500)
  InDepotStateNo      int
  InDepotStateName    text(20)
  EligibileStateNo    int
  EligibileStateName  text(20)
  InDepotNo           text(20)
  InDepotName         text(100)
  JGBlNo              text(30)
  JGBlKindNo          text(20)  "加工单据种类"
  OutComNm            text(50)  "调出公司"
  InComNm             text(50)  "调入公司"
  as
    SELECT V.ID, V.BlKindNo, V.BlKindName, V.BlNo, V.OperationDt, V.BlDt, V.ComNo, V.ComNm, V.DeptNo, V.DeptNm, V.EmpNo, V.EmpNm,
           V.DepotNo, V.DepotName, V.SquareManTypeNo, V.SquareManTypeName, V.CAUnitNo, V.CAUnitNm, V.ContractNo, V.ShiftToBlKindNo,
           V.ShiftToBlKindName, V.ShiftToBN, V.RecManNo, V.RecManName, V.BlProcStateNo, V.BlProcStateName, V.BlActStateNo,
           V.OperationTypeNo, V.InvVerifyNo, V.TxSum, V.UnTxSum, V.Tax, V.Memo, V.Batch, V.AccountDt, V.SquareDtStartDt,
           V.PutInMark, V.PutInMarkNm, V.LimitPrcExamineMark, V.LimitPrcExamineMarkNm, V.SaleCost, V.ExamineStateNo,
           V.ExamineStateName, V.OutDepotStateNo, V.OutDepotStateName, V.ReturnStateNo, V.ReturnStateName, V.GathStateNo,
           V.GathStateName, V.NeedGetMoney, V.GotMoney, V.NotGetMoney, V.ReceiveTicktStateNo, V.ReceiveTicktStateName,
           V.AccountState, V.AccountStateName, V.YSDate, V.IfoverdueStateName, V.AddMessage, V.InDepotStateNo, V.InDepotStateName,
           V.EligibileStateNo, V.EligibileStateName,
           P.DepotNo AS InDepotNo, DP.DepotName AS InDepotName, P.BlNo AS JGBlNo, P.BlKindNo AS JGBlKindNo, V.ComNm AS OutComNm,
           IC.ComNm AS InComNm
    FROM VBC003 V
    LEFT OUTER JOIN TBC001 P ON P.BlKindNo = 'TBC001_4' AND P.ShiftToBlKindNo = V.BlKindNo AND P.ShiftToBN = V.BlNo
    LEFT OUTER JOIN TAF062 DP ON DP.DepotNo = P.DepotNo
    LEFT OUTER JOIN TAF022 IC ON IC.ComNo = V.CAUnitNo
    WHERE V.BlKindNo = 'TBC003_5'

view VBC003_01  the sales and sales-return lines with their bills and products, as the sales statistics count them: a return's quantities and amounts negative, the margin on the line's sale cost, each line's received and open share of its bill's current-account amount by its amount, and the bill's latest verification day
  ID                  int           "序号"
  BlKindNo            text(20)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  RowMark             int           "行标志"
  OperationDt         datetime      "业务日期"
  VerifyDt            datetime      "核销日期"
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
  Batch               text(20)      "项目"
  ShiftToBlKindNo     text(20)      "转入单据种类"
  ShiftToBlKindName   text(50)      "转入单据种类"
  ShiftToBN           text(30)      "转入单号"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  BlProcStateNo       text(10)      "单据状态"
  BlState             int           "收款状态"
  PrdWithinNo         text(20)      "商品内码"
  PrdCode             text(50)      "商品编码"
  PrdNm               text(500)     "商品名称"
  MainMeasUnitNo      text(20)      "计量单位"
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
  Price               float         "单价"
  Taxrate             float         "税率"
  TxSum               float         "含税金额"
  UnTxSum             float         "未税金额"
  Tax                 float         "税额"
  SaleCost            float         "销售成本"
  CBDJ                float         "成本单价"
  XHML                float         "销售毛利"
  MLL_2               float         "毛利率"
  ConsultCost         float         "核算成本"
  CCostTotal          float         "成本合计"
  PayTotal            float         "已收金额"
  UnPayTotal          float         "未收金额"
  AddupTurnNum        float         "累计已退数量"
  AddupOutInNum       float         "已出库数量"
  ReceiveGoodsAddress text(500)     "收货地址"
  Memo                text(500)     "备注"
  as
    SELECT L.ID, M.BlKindNo, M.BlKindName, M.BlNo, L.RowNo, L.RowMark, M.OperationDt, VD.VerifyDt, M.ComNo, M.ComNm, M.DeptNo,
           M.DeptNm, M.EmpNo, M.EmpNm, M.SquareManTypeNo, M.SquareManTypeName, M.CAUnitNo, M.CAUnitNm, M.RecManNo, M.RecManName,
           M.DepotNo, M.DepotName, M.ContractNo, CAST(NULL AS VARCHAR(100)) AS ContractName, M.Batch, M.ShiftToBlKindNo,
           M.ShiftToBlKindName, M.ShiftToBN, M.OperationTypeNo, O.OperationTypeName, M.BlProcStateNo,
           CASE M.GathStateNo WHEN 0 THEN 3 WHEN 1 THEN 2 ELSE 1 END AS BlState, L.PrdWithinNo, V.PrdCode, V.PrdNm,
           L.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo,
           V.BrdClsName, V.PrdCatenaNo, V.PrdCatenaName,
           CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(L.Num) ELSE L.Num END AS FLOAT) AS Num, CAST(L.Price AS FLOAT) AS Price, CAST(L.Taxrate AS FLOAT) AS Taxrate, CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(L.TxSum) ELSE L.TxSum END AS FLOAT) AS TxSum,
           CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(L.UnTxSum) ELSE L.UnTxSum END AS FLOAT) AS UnTxSum, CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(L.Tax) ELSE L.Tax END AS FLOAT) AS Tax, CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(COALESCE(L.SaleCost, 0)) ELSE COALESCE(L.SaleCost, 0) END AS FLOAT) AS SaleCost,
           CAST(CASE WHEN COALESCE(L.Num, 0) = 0 THEN 0 ELSE COALESCE(L.SaleCost, 0) / L.Num END AS FLOAT) AS CBDJ,
           CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(COALESCE(L.UnTxSum, 0) - COALESCE(L.SaleCost, 0)) ELSE COALESCE(L.UnTxSum, 0) - COALESCE(L.SaleCost, 0) END AS FLOAT) AS XHML,
           CAST(CASE WHEN COALESCE(L.UnTxSum, 0) = 0 THEN 0 ELSE (COALESCE(L.UnTxSum, 0) - COALESCE(L.SaleCost, 0)) / L.UnTxSum END AS FLOAT) AS MLL_2,
           CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(COALESCE(L.CalcCost, 0)) ELSE COALESCE(L.CalcCost, 0) END AS FLOAT) AS ConsultCost, CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(COALESCE(L.SaleCost, 0)) ELSE COALESCE(L.SaleCost, 0) END AS FLOAT) AS CCostTotal,
           CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(COALESCE(L.TxSum, 0) - (CASE WHEN COALESCE(T.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotGetMoney, 0) * COALESCE(L.TxSum, 0) / T.TxSum END)) ELSE COALESCE(L.TxSum, 0) - (CASE WHEN COALESCE(T.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotGetMoney, 0) * COALESCE(L.TxSum, 0) / T.TxSum END) END AS FLOAT) AS PayTotal,
           CAST(CASE WHEN M.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -(CASE WHEN COALESCE(T.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotGetMoney, 0) * COALESCE(L.TxSum, 0) / T.TxSum END) ELSE CASE WHEN COALESCE(T.TxSum, 0) = 0 THEN 0 ELSE COALESCE(M.NotGetMoney, 0) * COALESCE(L.TxSum, 0) / T.TxSum END END AS FLOAT) AS UnPayTotal,
           CAST(L.AddupTurnNum AS FLOAT) AS AddupTurnNum, CAST(L.AddupOutInNum AS FLOAT) AS AddupOutInNum,
           COALESCE(A.AddMessage, '') AS ReceiveGoodsAddress, M.Memo
    FROM TBC004 L
    INNER JOIN VBC003 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
    INNER JOIN (SELECT BlKindNo, BlNo, SUM(TxSum) AS TxSum FROM TBC004 GROUP BY BlKindNo, BlNo) T ON T.BlKindNo = L.BlKindNo AND T.BlNo = L.BlNo
    LEFT OUTER JOIN (SELECT P.BlKindNo, P.BlNo, MAX(C.VerifyDt) AS VerifyDt FROM TCC010 P
                     INNER JOIN TCC009 C ON C.MoneyVerifyNo = P.MoneyVerifyNo GROUP BY P.BlKindNo, P.BlNo) VD
      ON VD.BlKindNo = L.BlKindNo AND VD.BlNo = L.BlNo
    LEFT OUTER JOIN TAF311 A ON A.BlKindNo = L.BlKindNo AND A.BlNo = L.BlNo AND A.ClsNo = '1'
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = M.OperationTypeNo

view VBC003_08  the rebate rows of the sales and sales returns with their bills, as the sales rebate statistics count them: what a sale took of the customer's rebates, a return giving it back negative
  ID                  int           "序号"
  BlKindNo            text(20)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  OperationDt         datetime      "业务日期"
  ComNo               text(20)      "公司"
  ComNm               text(50)      "公司"
  DeptNo              text(20)      "部门"
  DeptNm              text(100)     "部门"
  EmpNo               text(20)      "业务员"
  EmpNm               text(50)      "业务员"
  SquareManTypeNo     text(10)      "结算人类型"
  CAUnitNo            text(20)      "客户"
  CAUnitNm            text(500)     "客户"
  RecManNo            text(20)      "制单人"
  RecManName          text(50)      "制单人"
  ContractNo          text(50)      "合同号"
  BlProcStateNo       text(10)      "单据状态"
  BrdClsNo            text(20)      "品牌类别"
  BrdClsName          text(100)     "品牌类别"
  TaxRate             float         "税率"
  TxSum               float         "含税金额"
  UnTxSum             float         "未税金额"
  Tax                 float         "税额"
  Memo                text(500)     "备注"
  as
    SELECT R.ID, M.BlKindNo, M.BlKindName, M.BlNo, R.RowNo, M.OperationDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm, M.EmpNo, M.EmpNm,
           M.SquareManTypeNo, M.CAUnitNo, M.CAUnitNm, M.RecManNo, M.RecManName, M.ContractNo, M.BlProcStateNo, R.BrdClsNo,
           C.BrdClsName, CAST(R.Taxrate AS FLOAT) AS TaxRate, CAST(CASE WHEN M.BlKindNo = 'TBC003_2' THEN -(R.TxSum) ELSE R.TxSum END AS FLOAT) AS TxSum, CAST(CASE WHEN M.BlKindNo = 'TBC003_2' THEN -(R.UnTxSum) ELSE R.UnTxSum END AS FLOAT) AS UnTxSum, CAST(CASE WHEN M.BlKindNo = 'TBC003_2' THEN -(R.Tax) ELSE R.Tax END AS FLOAT) AS Tax, M.Memo
    FROM TBC022 R
    INNER JOIN VBC003 M ON M.BlKindNo = R.BlKindNo AND M.BlNo = R.BlNo
    LEFT OUTER JOIN TAF075 C ON C.BrdClsNo = R.BrdClsNo
)" + BillImportView("VBC003_Import", "the sales deliveries to take over, one row a bill with its first line and its totals",
                    "TBC003", "TBC004", "TBC003") +
        "\n" + BillImportView("VBC003_2Import", "the sales returns to take over, one row a bill with its first line and its totals",
                               "TBC003", "TBC004", "TBC003_2") +
        OtherProgramViews("TBC003");
    // The pointer is good for as long as the static string lives, which is until the program ends
    // its static objects. Callers share these characters and must neither change nor free them.
    return text.c_str();
}

} // namespace orvia::schema::account
