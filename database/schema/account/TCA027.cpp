/*
 * Supplies the schema text for expense applications and two views stacked on each other. VCA027
 * adds names to the stored bill, and VCA027_Ex reads VCA027 and sets the claims of TCA004 against
 * the amount applied for. Used and remaining amounts are computed on reading, so nothing has to be
 * updated here when a claim changes. As the second view selects its columns from the first, VCA027
 * must exist before it, and a column renamed or dropped there must be changed in both.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Expense applications: an amount asked for on one expense subject before it
// is spent, by receipt type when applied for by receipts. Claims charged to an
// application (source kind "TCA027") use it up.
const char* TCA027()
{
    // VCA027 joins TAF074 twice, for the business employee and for the maker; YearMonth comes from
    // ApplyDt, not RecDt. VCA027_Ex sums claims of source kind 'TCA027' by BudgetBlNo, leaving out
    // those in state 'MAK' and, since a null compares as unknown, those without a state. With 1000
    // applied for and claims of 300 and 450, ExpensedSum is 750, RemainBudgetSum 250 and DoRate
    // 0.75. Without claims they are 0, 1000 and 0. Claims above the amount make the remainder
    // negative and the rate exceed 1. An ApplySum of 0 gives rate 0, which avoids a division by
    // zero.
    return R"(
table TCA027  expense applications
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)  "申请单号"
  DeptNo              text(20)  "业务部门"
  EmpNo               text(20)  "业务员工"
  ExteriorUnitNo      text(20)  "外部单位"
  ApplySum            money  "申请金额"
  ContractNo          text(30)  "合同号"
  ProjNo              text(20)  "项目号"
  PayoutSubjectNo     text(20)  "支出科目"
  PayoutType          bit  "科目类型"
  RecManNo            text(20)
  RecDt               datetime
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  Memo                text(500)
  ApplyDt             datetime  "申请日期"
  unique BlNo

view VCA027  expense applications with the names of their department, employee, subject, unit and states
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(50)
  BlNo                text(30)  "申请单号"
  DeptNo              text(20)  "业务部门"
  DeptNm              text(100)
  EmpNo               text(20)  "业务员工"
  EmpNm               text(50)
  ExteriorUnitNo      text(20)  "外部单位"
  CAUnitNm            text(500)  "外部单位名称"
  ApplySum            money  "申请金额"
  ContractNo          text(30)  "合同号"
  ProjNo              text(20)  "项目号"
  PayoutSubjectNo     text(20)  "支出科目"
  ChargeSubjectName   text(100)
  PayoutType          bit  "科目类型"
  PayoutTypeNm        text(20)  "科目类型名称"
  RecManNo            text(20)
  RecManNm            text(50)  "制单人"
  RecDt               datetime
  YearMonth           text(7)  "年月"
  BlProcStateNo       text(20)
  BlProcStateName     text(50)
  BlActStateNo        text(20)
  BlActStateName      text(20)
  Memo                text(500)
  ApplyDt             datetime  "申请日期"
  as
    SELECT M.ID, M.BlKindNo, '支出申请单' AS BlKindName, M.BlNo, M.DeptNo, D.DeptNm, M.EmpNo, E.EmpNm, M.ExteriorUnitNo, U.CAUnitNm,
           M.ApplySum, M.ContractNo, M.ProjNo, M.PayoutSubjectNo, S.ChargeSubjectName, M.PayoutType,
           CASE WHEN M.PayoutType = 1 THEN '会计科目' ELSE '支出科目' END AS PayoutTypeNm, M.RecManNo, R.EmpNm AS RecManNm, M.RecDt,
           CONVERT(VARCHAR(7), M.ApplyDt, 120) AS YearMonth, M.BlProcStateNo, P.BlProcStateName, M.BlActStateNo,
           CASE WHEN M.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, M.Memo, M.ApplyDt
    FROM TCA027 M
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.ExteriorUnitNo
    LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = M.PayoutSubjectNo
    LEFT OUTER JOIN TAS032 P ON P.BlProcStateNo = M.BlProcStateNo

view VCA027_Ex  expense applications with what the claims charged to them used and what remains
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(50)
  BlNo                text(30)  "申请单号"
  DeptNo              text(20)  "业务部门"
  DeptNm              text(100)
  EmpNo               text(20)  "业务员工"
  EmpNm               text(50)
  ExteriorUnitNo      text(20)  "外部单位"
  CAUnitNm            text(500)  "外部单位名称"
  ApplySum            money  "申请金额"
  ExpensedSum         money  "已报销金额"
  RemainBudgetSum     money  "剩余金额"
  DoRate              float  "执行率"
  ContractNo          text(30)  "合同号"
  ProjNo              text(20)  "项目号"
  PayoutSubjectNo     text(20)  "支出科目"
  ChargeSubjectName   text(100)
  PayoutType          bit  "科目类型"
  PayoutTypeNm        text(20)  "科目类型名称"
  RecManNo            text(20)
  RecManNm            text(50)  "制单人"
  RecDt               datetime
  YearMonth           text(7)  "年月"
  BlProcStateNo       text(20)
  BlProcStateName     text(50)
  BlActStateNo        text(20)
  BlActStateName      text(20)
  Memo                text(500)
  ApplyDt             datetime  "申请日期"
  as
    SELECT A.ID, A.BlKindNo, A.BlKindName, A.BlNo, A.DeptNo, A.DeptNm, A.EmpNo, A.EmpNm, A.ExteriorUnitNo, A.CAUnitNm, A.ApplySum,
           COALESCE(C.Used, 0) AS ExpensedSum, A.ApplySum - COALESCE(C.Used, 0) AS RemainBudgetSum,
           CASE WHEN A.ApplySum = 0 THEN 0 ELSE COALESCE(C.Used, 0) * 1.0 / A.ApplySum END AS DoRate, A.ContractNo, A.ProjNo,
           A.PayoutSubjectNo, A.ChargeSubjectName, A.PayoutType, A.PayoutTypeNm, A.RecManNo, A.RecManNm, A.RecDt, A.YearMonth,
           A.BlProcStateNo, A.BlProcStateName, A.BlActStateNo, A.BlActStateName, A.Memo, A.ApplyDt
    FROM VCA027 A
    LEFT OUTER JOIN (SELECT BudgetBlNo, SUM(ExpenseSum) AS Used FROM TCA004
                     WHERE ShiftToBlKindNo = 'TCA027' AND BlProcStateNo <> 'MAK' GROUP BY BudgetBlNo) C ON C.BudgetBlNo = A.BlNo
)";
}

} // namespace orvia::schema::account
