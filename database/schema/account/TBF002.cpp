/*
 * Hands back the schema text of the contract stages and of a view that shows how far each has got.
 * Three grouped subqueries feed the view: F finds plan rows in TBF001 made from the stage, Q sums
 * its applications and Y its payments. F is matched by the bill's kind and number, but Q and Y by
 * ContractNo, which only the joined contract supplies, so a stage without a contract row doesn't
 * appear. All three also match on RowMark; giving a saved stage a new mark would cut it off from
 * its plan rows, applications and payments, while RowNo takes part in no join.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The payment stages of the purchase and expense contracts and the receipt
// conditions of the sales contracts: each a share of the contract's sum due
// by a day. A stage comes from a condition code (TBF003; -4 goods, -3
// progress) or is typed by hand. The payment applications and payments made
// for a stage are linked to it through TCB019 (RowTableName 'TBF002'); a
// receipt plan row made from a condition keeps it as its origin.
const char* TBF002()
{
    // DISTINCT in Q and Y keeps a bill from being summed twice: if two links of a stage name the
    // same application of 600, ApplySum stays 600, not 1200. UnShiftSum takes off the larger of
    // applied and paid, as a payment may settle an application already counted. With Sum 1000,
    // applied 600 and paid 400, UnApplySum is 400, UnPaySum 600 and UnShiftSum 400, where taking
    // off both would leave 0. ApplyState turns 1 once the applied sum reaches Sum; its test for
    // more than 0 keeps a stage of Sum 0 without applications at 0.
    return R"(
table TBF002  payment stages and receipt conditions of the contracts
  owner 3408, 3409, 3410
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int  "序号"
  RowMark             int
  CondNo              text(20)
  CondName            text(50)  "付款条件"
  Scale               decimal(9,4)  "比例"
  Sum                 money  "金额"
  MustGathPayDt       datetime  "应付日期"
  Exp                 text(500)  "备注"
  AuditManNo          text(20)
  AuditTime           datetime  "审定日期"
  AuditState          bit default 0
  unique BlKindNo, BlNo, RowMark

view VBF002  stages with what was applied for, paid and planned of each
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int  "序号"
  RowMark             int
  CondNo              text(20)
  CondName            text(50)  "付款条件"
  Scale               decimal(9,4)  "比例"
  Sum                 money  "金额"
  MustGathPayDt       datetime  "应付日期"
  Exp                 text(500)  "备注"
  AuditManNo          text(20)
  AuditTime           datetime  "审定日期"
  AuditState          bit
  ShiftState          int
  ShiftStateStr       text(6)  "计划状态"
  SysMark             bit  "系统条件"
  AuditManNm          text(50)  "审定人"
  AuditStateNm        text(6)  "审定状态"
  ApplySum            money  "已申请金额"
  UnApplySum          money  "未申请金额"
  PaySum              money  "已付金额"
  UnPaySum            money  "未付金额"
  UnShiftSum          money  "未结转金额"
  ApplyState          int
  ContractNo          text(50)
  ComNo               text(20)
  ExteriorUnitNo      text(20)
  OperationDeptNo     text(20)
  OperationEmpNo      text(20)
  ProjNo              text(20)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  as
    SELECT S.ID, S.BlKindNo, S.BlNo, S.RowNo, S.RowMark, S.CondNo, S.CondName, S.Scale, S.Sum, S.MustGathPayDt, S.Exp, S.AuditManNo,
           S.AuditTime, S.AuditState, CASE WHEN F.RowMark IS NULL THEN 0 ELSE 1 END AS ShiftState,
           CASE WHEN F.RowMark IS NULL THEN '未计划' ELSE '已计划' END AS ShiftStateStr, COALESCE(D.SysMark, 0) AS SysMark,
           A.EmpNm AS AuditManNm, CASE WHEN S.AuditState = 1 THEN '已审定' ELSE '未审定' END AS AuditStateNm,
           COALESCE(Q.ApplySum, 0) AS ApplySum, COALESCE(S.Sum, 0) - COALESCE(Q.ApplySum, 0) AS UnApplySum,
           COALESCE(Y.PaySum, 0) AS PaySum, COALESCE(S.Sum, 0) - COALESCE(Y.PaySum, 0) AS UnPaySum,
           COALESCE(S.Sum, 0) - CASE WHEN COALESCE(Q.ApplySum, 0) > COALESCE(Y.PaySum, 0) THEN COALESCE(Q.ApplySum, 0)
                                     ELSE COALESCE(Y.PaySum, 0) END AS UnShiftSum,
           CASE WHEN COALESCE(Q.ApplySum, 0) > 0 AND COALESCE(Q.ApplySum, 0) >= COALESCE(S.Sum, 0) THEN 1 ELSE 0 END AS ApplyState,
           C.ContractNo, C.ComNo, C.ExteriorUnitNo, C.OperationDeptNo, C.OperationEmpNo, C.ProjNo, C.BlProcStateNo, C.BlActStateNo
    FROM TBF002 S
    INNER JOIN TBC046 C ON C.BlKindNo = S.BlKindNo AND C.BlNo = S.BlNo
    LEFT OUTER JOIN TBF003 D ON D.CondNo = S.CondNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = S.AuditManNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, OriginRowMark AS RowMark FROM TBF001 WHERE OriginTableName = 'TBF002'
                     GROUP BY BlKindNo, BlNo, OriginRowMark) F
      ON F.BlKindNo = S.BlKindNo AND F.BlNo = S.BlNo AND F.RowMark = S.RowMark
    LEFT OUTER JOIN (SELECT L.ContractNo, L.RowMark, SUM(COALESCE(T.ApplyPaySum, 0)) AS ApplySum
                     FROM (SELECT DISTINCT ContractNo, RowMark, PayApplyNo FROM TCB019
                           WHERE RowTableName = 'TBF002' AND PayApplyNo IS NOT NULL) L
                     INNER JOIN TCB020 T ON T.BlNo = L.PayApplyNo GROUP BY L.ContractNo, L.RowMark) Q
      ON Q.ContractNo = C.ContractNo AND Q.RowMark = S.RowMark
    LEFT OUTER JOIN (SELECT L.ContractNo, L.RowMark, SUM(COALESCE(M.SquareSum, 0)) AS PaySum
                     FROM (SELECT DISTINCT ContractNo, RowMark, PayBN FROM TCB019 WHERE RowTableName = 'TBF002' AND PayBN IS NOT NULL) L
                     INNER JOIN TCB002 M ON M.PayBN = L.PayBN GROUP BY L.ContractNo, L.RowMark) Y
      ON Y.ContractNo = C.ContractNo AND Y.RowMark = S.RowMark
)";
}

} // namespace orvia::schema::account
