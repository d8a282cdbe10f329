/*
 * Returns the schema text for accrual bills and three views on them. The bill stores no total:
 * VCC026 and VCC026_1 add up the shares in TCC027 when they are read, so the total follows a
 * changed share at once. VCC026_JTFYYE builds on VCC026 and sets expense claims from TCA004
 * against the approved accruals.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Expense accruals: for one company, one accrual subject and one month an
// amount accrued in advance (TCC026), split over departments and their
// employees (TCC027, only the employees' shares stored). AccrualMonth, the
// month as yyyymm, holds "one accrual per company, subject and month" in the
// database as well as in the bill's rule.
const char* TCC026()
{
    // AccrualMonth is a plain column that the writer must keep in step with OperationDt. The key
    // needs it because OperationDt is a full date: 5 March and 20 March 2024 differ as dates, but
    // both give 202403, so the second bill for that company and subject is refused.
    return R"(
table TCC026  expense accrual bills
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)  "单据号"
  ComNo               text(20)  "公司"
  ChargeSubjectNo     text(20)  "计提科目"
  RecManNo            text(20)  "制单人"
  RecDt               datetime  "制单日期"
  OperationDt         datetime  "计提月份"
  AccrualMonth        int
  AuditManNo          text(20)
  AuditDt             datetime
  BlActStateNo        text(20)  "单据关闭状态"
  BlProcStateNo       text(20)  "单据过程状态"
  Memo                text(500)  "备注"
  unique BlNo
  unique ComNo, ChargeSubjectNo, AccrualMonth

view VCC026  expense accrual bills with their names, total and approval state
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)  "单据号"
  ComNo               text(20)  "公司"
  ComNm               text(500)  "公司"
  ChargeSubjectNo     text(20)  "计提科目"
  ChargeSubjectName   text(100)  "计提科目"
  RecManNo            text(20)  "制单人"
  RecManNm            text(50)  "制单人"
  RecDt               datetime  "制单日期"
  OperationDt         datetime  "计提月份"
  AuditManNo          text(20)
  AuditManNm          text(50)  "审批人"
  AuditDt             datetime  "审批日期"
  ApportSum           money  "计提金额"
  BlProcStateNo       text(20)
  BlProcStateName     text(50)  "单据过程状态"
  BlActStateNo        text(20)
  BlActStateName      text(20)  "单据关闭状态"
  ExamineStateNo      int
  ExamineStateName    text(10)  "审批状态"
  Memo                text(500)  "备注"
  as
    SELECT M.ID, M.BlKindNo, M.BlNo, M.ComNo, C.ComNm, M.ChargeSubjectNo, S.ChargeSubjectName, M.RecManNo, R.EmpNm AS RecManNm, M.RecDt,
           M.OperationDt, M.AuditManNo, A.EmpNm AS AuditManNm, M.AuditDt, COALESCE(L.ApportSum, 0) AS ApportSum, M.BlProcStateNo, P.BlProcStateName,
           M.BlActStateNo, CASE WHEN M.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName,
           CASE WHEN M.BlProcStateNo IN ('STA', 'INS') THEN 1 ELSE 0 END AS ExamineStateNo,
           CASE WHEN M.BlProcStateNo IN ('STA', 'INS') THEN '未审' ELSE '已审' END AS ExamineStateName, M.Memo
    FROM TCC026 M
    LEFT OUTER JOIN (SELECT BlNo, SUM(ApportSum) AS ApportSum FROM TCC027 GROUP BY BlNo) L ON L.BlNo = M.BlNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = M.ChargeSubjectNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = M.AuditManNo
    LEFT OUTER JOIN TAS032 P ON P.BlProcStateNo = M.BlProcStateNo

view VCC026_1  expense accruals as the posting reads them: the company is the settlement party
  BlNo                text(30)
  ComNo               text(20)
  ApportSum           money
  BlProcStateNo       text(20)
  SquareManTypeNo     text(20)
  SquareManNo         text(20)
  SquareManName       text(500)
  as
    SELECT M.BlNo, M.ComNo, COALESCE(L.ApportSum, 0) AS ApportSum, M.BlProcStateNo, 'GS' AS SquareManTypeNo, M.ComNo AS SquareManNo, C.ComNm AS SquareManName
    FROM TCC026 M
    LEFT OUTER JOIN (SELECT BlNo, SUM(ApportSum) AS ApportSum FROM TCC027 GROUP BY BlNo) L ON L.BlNo = M.BlNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo

view VCC026_JTFYYE  approved accruals and the approved claims on accrual subjects set against them
  ComNo               text(20)
  ComNm               text(500)  "公司"
  ChargeSubjectNo     text(20)
  ChargeSubjectName   text(100)  "计提科目"
  ChargeSubjectNm     text(100)  "计提科目"
  BlKindName          text(50)  "单据类型"
  BlNo                text(30)  "单据号"
  ApportSum           money  "计提金额"
  ExpenseSum          money  "冲减金额"
  RealJTFYSum         money  "计提余额"
  RecManNm            text(50)  "制单人"
  RecDt               datetime  "制单日期"
  OperationDt         datetime  "业务日期"
  Memo                text(500)  "备注"
  as
    SELECT M.ComNo, M.ComNm, M.ChargeSubjectNo, M.ChargeSubjectName, M.ChargeSubjectName AS ChargeSubjectNm,
           '费用计提单' AS BlKindName, M.BlNo, M.ApportSum, CAST(0 AS DECIMAL(19,4)) AS ExpenseSum, M.ApportSum AS RealJTFYSum, M.RecManNm, M.RecDt,
           M.OperationDt, M.Memo
    FROM VCC026 M
    WHERE M.BlProcStateNo NOT IN ('STA', 'INS')
    UNION ALL
    SELECT X.ComNo, C.ComNm, X.BudgetSubjectNo, S.ChargeSubjectName, S.ChargeSubjectName,
           '支出报销', X.ChargeExpenseNo, CAST(0 AS DECIMAL(19,4)), X.ExpenseSum, 0 - X.ExpenseSum, R.EmpNm, X.RecDt, X.RenderAccountDt, X.Memo
    FROM TCA004 X
    INNER JOIN TAC001 S ON S.ChargeSubjectNo = X.BudgetSubjectNo AND S.PayoutType = 'JTZC'
    LEFT OUTER JOIN TAF022 C ON C.ComNo = X.ComNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = X.RecManNo
    WHERE X.BlProcStateNo NOT IN ('STA', 'INS', 'UBD') AND X.RenderAccountDt IS NOT NULL
)";
}

} // namespace orvia::schema::account
