/*
 * Declares the applications and a view that sets the sum asked for against what has been paid. The
 * paid amount is summed from the payments in TCB002 at each read, so adding, changing or deleting
 * a payment moves the open amount and the payment status without any update of the application.
 * The names of company, department, people and payee come through outer joins, and an application
 * with an unknown code keeps its row.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Payment applications: money asked to be paid to a payee by a day. The
// payments made from one carry its kind ("TCB020") and number as their
// source; what they paid is counted, never stored here.
const char* TCB020()
{
    // Payments are summed per OriginBlNo before the join, so an application with several payments
    // still gives one row; with none, COALESCE turns the missing sum into 0. No state is tested,
    // so a payment counts before it is confirmed. The two NOT conditions leave out payments merged
    // into another and payments divided into pieces. Their COALESCE matters: for an ordinary
    // payment with mark and number both NULL, the second condition would otherwise be unknown and
    // the payment would be lost.
    return R"(
table TCB020  payment applications
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30) key
  ComNo               text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  SquareManAccountNo  text(50)
  ApplyPaySum         money          "申请金额"
  PayDt               datetime       "付款日期"
  BankCashMark        int default 2  "付款类型"
  GathPayTypeNo       text(20)
  OtherGathPayTypeNo  text(20)
  ContractBN          text(30)       "合同编码"
  ContractNo          text(50)
  ProjNo              text(20)
  BudgetBlNo          text(30)
  PayPlanPoolNo       text(20)       "计划池"
  RecDt               datetime
  RecManNo            text(20)
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  Memo                text(500)
  PlanAffirmManNo     text(20)       "计划确认人"
  PlanAffirmTime      datetime       "计划确认时间"
  PlanAffirmState     bit default 0  "计划已确认"
  index ComNo
  index BudgetBlNo

view VCB020  payment applications with what the payments made from them paid
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(20)
  ComNm               text(100)      "公司"
  DeptNo              text(20)
  DeptNm              text(100)      "部门"
  EmpNo               text(20)
  EmpNm               text(50)       "业务员"
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)       "收款单位类型"
  SquareManNo         text(20)
  SquareManName       text(100)      "收款单位"
  SquareManAccountNo  text(50)
  ApplyPaySum         money          "申请金额"
  SquareSum           money          "已付金额"
  UnSquareSum         money          "未付金额"
  SquareSumState      text(10)       "付款状态"
  PayDt               datetime       "付款日期"
  BankCashMark        int
  BankCashMarkName    text(10)       "付款类型"
  GathPayTypeNo       text(20)
  OtherGathPayTypeNo  text(20)
  ContractBN          text(30)       "合同编码"
  ContractNo          text(50)       "合同号"
  ProjNo              text(20)       "项目"
  BudgetBlNo          text(30)       "预算单号"
  PayPlanPoolNo       text(20)
  RecDt               datetime       "制单日期"
  RecManNo            text(20)
  RecManNm            text(50)       "制单人"
  BlProcStateNo       text(20)
  BlProcStateName     text(50)       "单据状态"
  BlActStateNo        text(20)
  Memo                text(500)      "备注"
  PlanAffirmState     bit
  as
    SELECT A.ID, A.BlKindNo, A.BlNo, A.ComNo, C.ComNm, A.DeptNo, D.DeptNm, A.EmpNo, E.EmpNm, A.SquareManTypeNo,
           CASE A.SquareManTypeNo WHEN 'WLDW' THEN '外部单位' WHEN 'YG' THEN '员工' WHEN 'GS' THEN '公司' ELSE '' END AS SquareManTypeName,
           A.SquareManNo, COALESCE(W.CAUnitNm, Y.EmpNm, G.ComNm) AS SquareManName, A.SquareManAccountNo, A.ApplyPaySum,
           COALESCE(P.Paid, 0) AS SquareSum, COALESCE(A.ApplyPaySum, 0) - COALESCE(P.Paid, 0) AS UnSquareSum,
           CASE WHEN COALESCE(P.Paid, 0) = 0 THEN '未付款' WHEN COALESCE(P.Paid, 0) < COALESCE(A.ApplyPaySum, 0) THEN '部分付款'
                ELSE '已付款' END AS SquareSumState,
           A.PayDt, A.BankCashMark, CASE A.BankCashMark WHEN 1 THEN '银行' WHEN 0 THEN '现金' ELSE '不限' END AS BankCashMarkName,
           A.GathPayTypeNo, A.OtherGathPayTypeNo, A.ContractBN, A.ContractNo, A.ProjNo, A.BudgetBlNo, A.PayPlanPoolNo, A.RecDt, A.RecManNo,
           M.EmpNm AS RecManNm, A.BlProcStateNo, S.BlProcStateName, A.BlActStateNo, A.Memo, A.PlanAffirmState
    FROM TCB020 A
    LEFT OUTER JOIN (SELECT OriginBlNo, SUM(SquareSum) AS Paid FROM TCB002 WHERE OriginBlKindNo = 'TCB020'
                     AND NOT (COALESCE(UniteSplitMark, '') = 'T' AND UniteSplitBlNo IS NOT NULL)
                     AND NOT (COALESCE(UniteSplitMark, '') = 'F' AND UniteSplitBlNo IS NULL)
                     GROUP BY OriginBlNo) P ON P.OriginBlNo = A.BlNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = A.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = A.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = A.EmpNo
    LEFT OUTER JOIN TAF071 W ON A.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = A.SquareManNo
    LEFT OUTER JOIN TAF074 Y ON A.SquareManTypeNo = 'YG' AND Y.EmpNo = A.SquareManNo
    LEFT OUTER JOIN TAF022 G ON A.SquareManTypeNo = 'GS' AND G.ComNo = A.SquareManNo
    LEFT OUTER JOIN TAF074 M ON M.EmpNo = A.RecManNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = A.BlProcStateNo
)";
}

} // namespace orvia::schema::account
