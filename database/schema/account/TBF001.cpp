/*
 * Hands back the schema text of the contracts' plan rows and of three views stacked on each other.
 * VBF001 does the arithmetic: it joins each row to its contract and to the receipts and payments
 * linked through TCB019. VBF001_2 only renames those results in terms of receipts and puts
 * PlanState into words. VBF001_3 adds the contract's parties, class and project from VBC046_1 and
 * is the one that keeps only rows of kind 'TBC046_3'. Each view reads the one before, so they have
 * to be created in this order, and a column dropped from VBF001 breaks the two above it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The dated amounts a contract plans to receive or pay, and what the receipts
// and payments linked to each plan row (TCB019) have settled of it.
const char* TBF001()
{
    // S adds up the settlements per contract and RowMark before the join, so a plan row stays one
    // row however many links it has. A link's PayBN is looked up among both receipts (GathBN) and
    // payments, and a side without a match adds 0. Links with a null RowTableName count as
    // 'TBF001'. ConfirmedPaySum takes only bills in state 'END'. For a Sum of 1000 with receipts
    // of 300 in 'END' and 200 not, PaySum is 500, UnPaySum 500 and ConfirmedPaySum 300. Without
    // links UnPaySum is the full Sum; settling more than planned makes it negative.
    return R"(
table TBF001  plan rows of the contracts: dated amounts to receive or pay
  owner 3410, 3408, 3409
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  GathPayFundType     text(50)
  GathPayFundDt       datetime
  Sum                 money
  AuditManNo          text(20)
  AuditTime           datetime
  AuditState          bit default 0
  OriginTableName     text(30)  "来源表"
  OriginRowMark       int  "来源行号"
  PlanState           bit default 0  "已计划"
  index BlKindNo, BlNo, RowMark

view VBF001  plan rows with what the receipts and payments linked to them settled
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  GathPayFundType     text(50)
  GathPayFundDt       datetime
  Sum                 money
  AuditManNo          text(20)
  AuditManNm          text(50)
  AuditTime           datetime
  AuditState          bit
  AuditStateNm        text(6)
  OriginTableName     text(30)  "来源表"
  OriginRowMark       int  "来源行号"
  PlanState           bit  "已计划"
  PaySum              money
  UnPaySum            money
  ConfirmedPaySum     money  "已确认结算金额"
  ContractNo          text(20)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  ComNo               text(20)
  ExteriorUnitNo      text(20)
  OperationDeptNo     text(20)
  OperationEmpNo      text(20)
  as
    SELECT P.ID, P.BlKindNo, P.BlNo, P.RowNo, P.RowMark, P.GathPayFundType, P.GathPayFundDt, P.Sum, P.AuditManNo,
           A.EmpNm AS AuditManNm, P.AuditTime, P.AuditState, CASE WHEN P.AuditState = 1 THEN '已审定' ELSE '未审定' END AS AuditStateNm,
           P.OriginTableName, P.OriginRowMark, P.PlanState, COALESCE(S.PaySum, 0) AS PaySum,
           COALESCE(P.Sum, 0) - COALESCE(S.PaySum, 0) AS UnPaySum, COALESCE(S.ConfirmedPaySum, 0) AS ConfirmedPaySum, C.ContractNo,
           C.BlProcStateNo, C.BlActStateNo, C.ComNo, C.ExteriorUnitNo, C.OperationDeptNo, C.OperationEmpNo
    FROM TBF001 P
    INNER JOIN TBC046 C ON C.BlKindNo = P.BlKindNo AND C.BlNo = P.BlNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = P.AuditManNo
    LEFT OUTER JOIN (SELECT L.ContractNo, L.RowMark, SUM(COALESCE(R.SquareSum, 0) + COALESCE(Y.SquareSum, 0)) AS PaySum,
                            SUM(CASE WHEN R.BlProcStateNo = 'END' THEN COALESCE(R.SquareSum, 0) ELSE 0 END
                                + CASE WHEN Y.BlProcStateNo = 'END' THEN COALESCE(Y.SquareSum, 0) ELSE 0 END) AS ConfirmedPaySum FROM TCB019 L
                     LEFT OUTER JOIN TCB001 R ON R.GathBN = L.PayBN
                     LEFT OUTER JOIN TCB002 Y ON Y.PayBN = L.PayBN
                     WHERE COALESCE(L.RowTableName, 'TBF001') = 'TBF001'
                     GROUP BY L.ContractNo, L.RowMark) S ON S.ContractNo = C.ContractNo AND S.RowMark = P.RowMark

view VBF001_2  receipt plan rows of the sales contracts with what was received on each
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  GathPayFundType     text(50)  "收款类型"
  GathPayFundDt       datetime  "收款日期"
  Sum                 money  "收款金额"
  AuditManNo          text(20)
  AuditManNm          text(50)  "审定人"
  AuditTime           datetime  "审定日期"
  AuditState          bit
  AuditStateNm        text(6)  "审定状态"
  OriginTableName     text(30)  "来源表"
  OriginRowMark       int  "来源行号"
  PlanState           bit  "已计划"
  PlanStateNm         text(6)  "计划状态"
  GathSum             money  "已收金额"
  UnGathSum           money  "未收金额"
  ConfirmedGathSum    money  "已确认收款"
  ContractNo          text(20)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  ComNo               text(20)
  ExteriorUnitNo      text(20)
  OperationDeptNo     text(20)
  OperationEmpNo      text(20)
  as
    SELECT V.ID, V.BlKindNo, V.BlNo, V.RowNo, V.RowMark, V.GathPayFundType, V.GathPayFundDt, V.Sum, V.AuditManNo, V.AuditManNm,
           V.AuditTime, V.AuditState, V.AuditStateNm, V.OriginTableName, V.OriginRowMark, V.PlanState,
           CASE WHEN V.PlanState = 1 THEN '已计划' ELSE '未计划' END AS PlanStateNm, V.PaySum AS GathSum, V.UnPaySum AS UnGathSum,
           V.ConfirmedPaySum AS ConfirmedGathSum, V.ContractNo, V.BlProcStateNo, V.BlActStateNo, V.ComNo, V.ExteriorUnitNo, V.OperationDeptNo, V.OperationEmpNo
    FROM VBF001 V
view VBF001_3  receipt plan rows of the sales contracts with the contract's parties and what was received on each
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
  EmpNm               text(50)  "业务人员"
  ContractClsNo       text(20)
  ContractClsName     text(100)  "合同类别"
  ProjNo              text(20)  "项目号"
  ProjName            text(100)  "项目名称"
  NoPath              text(500)
  BlProcStateNo       text(10)
  GathPayFundType     text(50)  "收款类型"
  GathPayFundDt       datetime  "应收日期"
  Sum                 money  "计划金额"
  CheckOutSum         money  "已收金额"
  UnCheckOutSum       money  "未收金额"
  ConfirmedCheckOutSum  money  "已确认收款"
  AuditState          bit
  PlanState           bit
  PlanStateNm         text(6)  "计划状态"
  as
    SELECT V.ID, V.BlKindNo, V.BlNo, V.RowMark, C.ContractNo, C.ContractName, C.ComNo, C.ComNm, C.ExteriorUnitNo, C.CAUnitNm,
           C.OperationDeptNo, C.OperationDeptNm, C.OperationEmpNo, C.OperationEmpNm AS EmpNm, C.ContractClsNo, C.ContractClsName,
           C.ProjNo, C.ProjName, C.NoPath, C.BlProcStateNo, V.GathPayFundType, V.GathPayFundDt, V.Sum, V.GathSum AS CheckOutSum,
           V.UnGathSum AS UnCheckOutSum, V.ConfirmedGathSum AS ConfirmedCheckOutSum, V.AuditState, V.PlanState, V.PlanStateNm
    FROM VBF001_2 V
    INNER JOIN VBC046_1 C ON C.BlKindNo = V.BlKindNo AND C.BlNo = V.BlNo
    WHERE V.BlKindNo = 'TBC046_3'
)";
}

} // namespace orvia::schema::account
