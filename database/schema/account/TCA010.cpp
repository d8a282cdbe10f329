/*
 * Supplies the schema text for the heads of budget adjustment bills and their list view. A bill
 * points at the budget it changes through ShiftToBN, and VCA010 follows that to TCA002 for the
 * budget's name, kind, company and department. The adjusted total is not stored but summed from
 * the TCA011 lines.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Adjustments of one budget are told apart by AdjSn: the second unique key refuses the same number
// twice for one ShiftToBN.
const char* TCA010()
{
    // Lines are summed per BlNo before joining, so lines of 500 and -200 give one row with AdjSum
    // 300, and a bill without lines gives 0. The state's name is spelled out for REA, STA and INS;
    // another code is shown as it is. DeptNm is the budget's department, not the adjuster's.
    return R"(
table TCA010  budget adjustment bills
  ID                  identity
  BlNo                text(30)
  BlKindNo            text(30)
  RecDt               datetime       "调整日期"
  BudgetAdjManNo      text(20)       "调整人"
  ShiftToBN           text(30)       "预算单号"
  AdjSn               int            "调整序号"
  Memo                text(500)      "备注"
  BlActStateNo        text(20) default 'Active'
  BlProcStateNo       text(20)
  unique BlNo
  unique ShiftToBN, AdjSn

view VCA010  the budget adjustment bills with their budget's kind, company and department and their total
  ID                  int
  BlNo                text(30)
  BlKindNo            text(30)
  RecDt               datetime
  BudgetAdjManNo      text(20)
  BudgetAdjManName    text(50)       "调整人"
  ShiftToBN           text(30)
  BudgetName          text(500)      "预算名称"
  AdjSn               int
  Memo                text(500)
  BlProcStateNo       text(20)
  BlProcStateName     text(20)       "审批状态"
  BlActStateNo        text(20)
  BudgetKindNo        text(20)
  BudgetKindName      text(100)      "预算种类"
  ComNo               text(20)
  DeptNo              text(20)
  DeptNm              text(100)      "预算执行部门"
  AdjSum              money          "调整金额"
  as
    SELECT A.ID, A.BlNo, A.BlKindNo, A.RecDt, A.BudgetAdjManNo, E.EmpNm AS BudgetAdjManName, A.ShiftToBN, B.BudgetName, A.AdjSn, A.Memo,
           A.BlProcStateNo,
           CASE A.BlProcStateNo WHEN 'REA' THEN '已生效' WHEN 'STA' THEN '未审批' WHEN 'INS' THEN '审批中' ELSE A.BlProcStateNo END AS BlProcStateName,
           A.BlActStateNo, B.BudgetKindNo, K.BudgetName AS BudgetKindName, B.ComNo, B.DeptNo, D.DeptNm, COALESCE(T.Total, 0) AS AdjSum
    FROM TCA010 A
    LEFT OUTER JOIN TCA002 B ON B.BlNo = A.ShiftToBN
    LEFT OUTER JOIN TAC003 K ON K.BudgetKindNo = B.BudgetKindNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = A.BudgetAdjManNo
    LEFT OUTER JOIN (SELECT BlNo, SUM(AdjSum) AS Total FROM TCA011 GROUP BY BlNo) T ON T.BlNo = A.BlNo
)";
}

} // namespace orvia::schema::account
