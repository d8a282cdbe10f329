/*
 * Returns schema text for the budget head table and the views that read it. VCA002 is the centre:
 * it works out per budget what was added, what was used and what remains, from claims (TCA004),
 * payments (TCB002), adjustments (TCA010, TCA011), lines (TCA003) and sub-budgets. VCA002_04 and
 * VCA002_01 select from VCA002, so it has to exist before them, and a change to its sums or flags
 * reaches their readers. VCA002_05 and VCA002_Payments go straight to the tables and carry none of
 * those sums.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A budget's close state is written by the server's state procedure only;
// what the budget has used is computed over its claims, payments and
// sub-budgets by the same rules the checks read (BudgetUsage.h). The claims
// and payments are summed per budget with their states inside the sum, so
// that the planner groups them by budget rather than guessing the states.
// The list's quick filters read PayOutState (0 once a claim or payment is
// charged, else 1) and BlProcState (0 once approved, else 1).
const char* TCA002()
{
    // VCA002 groups each source by budget in its own subquery before joining it. Joined directly,
    // a budget with two claims and three payments would give six rows, counting each claim three
    // times and each payment twice. The outer joins keep budgets that have no claims, payments,
    // lines or children, and COALESCE turns their missing sums into 0. Claims and payments count
    // in states REA, INS and STA, so money is taken from the budget before approval, while an
    // adjustment counts once its head is REA. The same state list stands in the closed sub-budget
    // sums and in VCA003, and has to change in all of them together.
    return R"(
table TCA002  expense budgets
  ID                  identity
  BlNo                text(30)
  BlKindNo            text(30)
  BudgetName          text(500)      "预算名称"
  BudgetKindNo        text(20)       "预算种类"
  ComNo               text(20)
  DeptNo              text(20)       "预算执行部门"
  BudgetStartDt       datetime       "预算开始日期"
  BudgetCloseDt       datetime       "预算结束日期"
  TimeTypeBudgetDt    datetime       "预算期间"
  AreaCourseTypeNo    text(1)        "预算区间类型"
  RecDt               datetime       "制单日期"
  RecManNo            text(20)       "制单人"
  BudgetWorkoutManNo  text(20)       "编制人"
  BudgetTatalSum      money          "预算金额"
  AdjSum              money          "可超金额"
  ContractNo          text(50)       "合同号"
  ContractBN          text(30)       "合同编码"
  ProjNo              text(20)       "项目号"
  ParentBudgetNo      text(30)       "父预算单号"
  IfAdmissPerform     bit default 1  "可执行"
  IfRepeatUsed        bit default 0  "可重用"
  Memo                text(500)      "备注"
  BlActStateNo        text(20) default 'Active'  "关闭状态"
  BlProcStateNo       text(20)       "审批状态"
  unique BlNo
  index ParentBudgetNo

view VCA002_Payments  the payments charged to expense budgets
  ID                  int
  PayBN               text(30)  "付款单号"
  BudgetBlKindNo      text(30)
  BudgetBlNo          text(30)  "预算单号"
  DeptNo              text(20)
  SquareDt            datetime  "付款日期"
  SquareSum           money     "付款金额"
  BlProcStateNo       text(20)  "单据状态"
  RecDt               datetime  "制单日期"
  Memo                text(500)  "备注"
  as
    SELECT ID, PayBN, 'TCA002' AS BudgetBlKindNo, BudgetBlNo, DeptNo, SquareDt, SquareSum, BlProcStateNo, RecDt, Memo
    FROM TCB002 WHERE BudgetBlNo IS NOT NULL

view VCA002  the expense budgets with the names of their company, department, kind and preparer and what they have used
  ID                  int
  BlNo                text(30)
  BlKindNo            text(30)
  BudgetName          text(500)
  BudgetKindNo        text(20)
  BudgetKindName      text(100)      "预算种类"
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(100)      "预算执行部门"
  BudgetStartDt       datetime
  BudgetCloseDt       datetime
  TimeTypeBudgetDt    datetime
  AreaCourseTypeNo    text(1)
  AreaCourseTypeName  text(10)       "预算区间类型"
  RecDt               datetime
  RecManNo            text(20)
  BudgetWorkoutManNo  text(20)
  BudgetWorkoutManName text(50)      "编制人"
  BudgetTatalSum      money
  AdjSum              money          "调整金额"
  TrueBudgetTatalSum  money          "预算金额"
  OverBudgetSum       money          "可超金额"
  ExpenseSum          money          "报销金额"
  PaySum              money          "付款金额"
  DoSum               money          "已执行金额"
  RemainSum           money          "预算余额"
  DoRate              float          "执行比例"
  PayOutState         int
  BlProcState         int
  ContractNo          text(50)
  ContractBN          text(30)
  ProjNo              text(20)
  ParentBudgetNo      text(30)
  IfAdmissPerform     bit
  IfAdmissPerformNm   text(10)       "执行状态"
  IfRepeatUsed        bit
  IfRepeatUsedName    text(10)       "重用状态"
  IsParent            text(1)      "有下级预算"
  Memo                text(500)
  BlActStateNo        text(20)
  BlActStateName      text(10)       "关闭状态"
  BlProcStateNo       text(20)
  BlProcStateName     text(20)       "审批状态"
  as
    SELECT B.ID, B.BlNo, B.BlKindNo, B.BudgetName, B.BudgetKindNo, K.BudgetName AS BudgetKindName, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm,
           B.BudgetStartDt, B.BudgetCloseDt, B.TimeTypeBudgetDt, B.AreaCourseTypeNo,
           CASE B.AreaCourseTypeNo WHEN '0' THEN '年度' WHEN '1' THEN '季度' WHEN '2' THEN '月度' WHEN '9' THEN '其它' END AS AreaCourseTypeName,
           B.RecDt, B.RecManNo, B.BudgetWorkoutManNo, E.EmpNm AS BudgetWorkoutManName, B.BudgetTatalSum,
           COALESCE(A.AdjTotal, 0) AS AdjSum, COALESCE(B.BudgetTatalSum, 0) + COALESCE(A.AdjTotal, 0) AS TrueBudgetTatalSum,
           COALESCE(L.OverTotal, 0) AS OverBudgetSum, COALESCE(X.ExpenseTotal, 0) AS ExpenseSum, COALESCE(P.PayTotal, 0) AS PaySum,
           COALESCE(X.ExpenseTotal, 0) + COALESCE(P.PayTotal, 0) + COALESCE(S.ChildTotal, 0) AS DoSum,
           COALESCE(B.BudgetTatalSum, 0) + CASE WHEN B.ParentBudgetNo IS NULL OR B.ParentBudgetNo = '' THEN COALESCE(A.AdjTotal, 0) ELSE 0 END
             + CASE WHEN S.ChildTotal IS NULL THEN COALESCE(L.OverTotal, 0) ELSE 0 END
             - COALESCE(X.ExpenseTotal, 0) - COALESCE(P.PayTotal, 0) - COALESCE(S.ChildTotal, 0) AS RemainSum,
           CASE WHEN COALESCE(B.BudgetTatalSum, 0) + COALESCE(A.AdjTotal, 0) = 0 THEN NULL
                ELSE 1.0 * (COALESCE(X.ExpenseTotal, 0) + COALESCE(P.PayTotal, 0) + COALESCE(S.ChildTotal, 0))
                     / (COALESCE(B.BudgetTatalSum, 0) + COALESCE(A.AdjTotal, 0)) END AS DoRate,
           CASE WHEN COALESCE(X.ExpenseTotal, 0) <> 0 OR COALESCE(P.PayTotal, 0) <> 0 THEN 0 ELSE 1 END AS PayOutState,
           CASE WHEN B.BlProcStateNo IN ('STA', 'INS') THEN 1 ELSE 0 END AS BlProcState,
           B.ContractNo, B.ContractBN, B.ProjNo, B.ParentBudgetNo, B.IfAdmissPerform,
           CASE WHEN B.IfAdmissPerform = 1 THEN '可执行' ELSE '不可执行' END AS IfAdmissPerformNm, B.IfRepeatUsed,
           CASE WHEN B.IfRepeatUsed = 1 THEN '可重用' ELSE '不可重用' END AS IfRepeatUsedName,
           CASE WHEN S.ChildTotal IS NULL THEN '0' ELSE '1' END AS IsParent, B.Memo, B.BlActStateNo,
           CASE WHEN B.BlActStateNo = 'Pause' THEN '已关闭' ELSE '未关闭' END AS BlActStateName, B.BlProcStateNo,
           CASE B.BlProcStateNo WHEN 'REA' THEN '已生效' WHEN 'STA' THEN '未审批' WHEN 'INS' THEN '审批中' WHEN 'MAK' THEN '制单' ELSE B.BlProcStateNo END
             AS BlProcStateName
    FROM TCA002 B
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAC003 K ON K.BudgetKindNo = B.BudgetKindNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.BudgetWorkoutManNo
    LEFT OUTER JOIN (SELECT BlNo, SUM(AdjSum) AS OverTotal FROM TCA003 GROUP BY BlNo) L ON L.BlNo = B.BlNo
    LEFT OUTER JOIN (SELECT T.ShiftToBN, SUM(T.AdjSum) AS AdjTotal FROM TCA011 T INNER JOIN TCA010 H ON H.BlNo = T.BlNo
                     WHERE H.BlProcStateNo = 'REA' GROUP BY T.ShiftToBN) A ON A.ShiftToBN = B.BlNo
    LEFT OUTER JOIN (SELECT BudgetBlNo, SUM(CASE WHEN ShiftToBlKindNo = 'TCA002' AND BlProcStateNo IN ('REA', 'INS', 'STA') THEN ExpenseSum ELSE 0 END)
                            AS ExpenseTotal FROM TCA004 GROUP BY BudgetBlNo) X ON X.BudgetBlNo = B.BlNo
    LEFT OUTER JOIN (SELECT BudgetBlNo, SUM(CASE WHEN BlProcStateNo IN ('REA', 'INS', 'STA') THEN SquareSum ELSE 0 END) AS PayTotal FROM TCB002
                     GROUP BY BudgetBlNo) P ON P.BudgetBlNo = B.BlNo
    LEFT OUTER JOIN (SELECT H.ParentBudgetNo,
                            SUM(CASE WHEN H.BlActStateNo = 'Pause'
                                     THEN COALESCE((SELECT SUM(C.ExpenseSum) FROM TCA004 C WHERE C.BudgetBlNo = H.BlNo AND C.ShiftToBlKindNo = 'TCA002'
                                                    AND C.BlProcStateNo IN ('REA', 'INS', 'STA')), 0)
                                          + COALESCE((SELECT SUM(F.SquareSum) FROM TCB002 F WHERE F.BudgetBlNo = H.BlNo
                                                      AND F.BlProcStateNo IN ('REA', 'INS', 'STA')), 0)
                                     ELSE COALESCE(H.BudgetTatalSum, 0) END) AS ChildTotal
                     FROM TCA002 H WHERE H.ParentBudgetNo IS NOT NULL AND H.ParentBudgetNo <> '' GROUP BY H.ParentBudgetNo) S ON S.ParentBudgetNo = B.BlNo

view VCA002_04  what each expense budget has left, as payment applications read it
  BlNo                text(30)  "预算单号"
  Balance             money     "预算余额"
  as
    SELECT BlNo, RemainSum AS Balance FROM VCA002

view VCA002_05  the expense budgets as the adjustment's budget choice lists them, with their period spelled out
  BlNo                text(30)       "预算单号"
  BudgetName          text(500)      "预算名称"
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  ParentBudgetNo      text(30)
  ComNo               text(20)
  DeptNo              text(20)
  DeptNm              text(100)      "预算执行部门"
  BudgetKindNo        text(20)
  BudgetKindName      text(100)      "预算种类"
  AreaCourseTypeNo    text(1)
  AreaCourseTypeName  text(10)       "预算区间类型"
  TimeTypeBudgetDt    datetime
  TimeTypeBudgetDtStr text(20)       "预算期间"
  BudgetStartDt       datetime       "预算开始日期"
  BudgetCloseDt       datetime       "预算结束日期"
  RecDt               datetime       "制单日期"
  BudgetWorkoutManNo  text(20)
  BudgetWorkoutManName text(50)      "编制人"
  as
    SELECT B.BlNo, B.BudgetName, B.BlProcStateNo, B.BlActStateNo, B.ParentBudgetNo, B.ComNo, B.DeptNo, D.DeptNm, B.BudgetKindNo,
           K.BudgetName AS BudgetKindName, B.AreaCourseTypeNo,
           CASE B.AreaCourseTypeNo WHEN '0' THEN '年度' WHEN '1' THEN '季度' WHEN '2' THEN '月度' WHEN '9' THEN '其它' END AS AreaCourseTypeName,
           B.TimeTypeBudgetDt,
           CASE WHEN B.TimeTypeBudgetDt IS NULL THEN ''
                WHEN B.AreaCourseTypeNo = '0' THEN CONVERT(VARCHAR(4), YEAR(B.TimeTypeBudgetDt)) + '年'
                WHEN B.AreaCourseTypeNo = '1' THEN CONVERT(VARCHAR(4), YEAR(B.TimeTypeBudgetDt)) + '年第'
                     + CASE WHEN MONTH(B.TimeTypeBudgetDt) <= 3 THEN '1' WHEN MONTH(B.TimeTypeBudgetDt) <= 6 THEN '2'
                            WHEN MONTH(B.TimeTypeBudgetDt) <= 9 THEN '3' ELSE '4' END + '季度'
                WHEN B.AreaCourseTypeNo = '2' THEN CONVERT(VARCHAR(4), YEAR(B.TimeTypeBudgetDt)) + '年'
                     + RIGHT('0' + CONVERT(VARCHAR(2), MONTH(B.TimeTypeBudgetDt)), 2) + '月'
                ELSE '' END AS TimeTypeBudgetDtStr,
           B.BudgetStartDt, B.BudgetCloseDt, B.RecDt, B.BudgetWorkoutManNo, E.EmpNm AS BudgetWorkoutManName
    FROM TCA002 B
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAC003 K ON K.BudgetKindNo = B.BudgetKindNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.BudgetWorkoutManNo

view VCA002_01  the lines of the expense budgets with their budgets' heads, for the budget subject report
  ID                  int
  BlNo                text(30)   "预算单号"
  BlNo_2              text(30)
  BlKindNo            text(30)
  BudgetName          text(500)  "预算名称"
  BudgetKindNo        text(20)
  BudgetKindName      text(100)  "预算种类"
  ComNo               text(20)
  DeptNo              text(20)
  DeptNm              text(100)  "预算执行部门"
  OperationDt         datetime   "制单日期"
  BudgetStartDt       datetime   "预算开始日期"
  BudgetCloseDt       datetime   "预算结束日期"
  AreaCourseTypeNo    text(1)
  AreaCourseTypeName  text(10)   "预算区间类型"
  BudgetWorkoutManName text(50)  "编制人"
  ContractNo          text(50)   "合同号"
  ProjNo              text(20)   "项目"
  ParentBudgetNo      text(30)
  IsParent            text(1)
  IsSplit             text(1)
  BlProcStateNo       text(20)
  BudgetSubjectNo     text(20)
  BudgetSubjectName   text(100)  "支出科目"
  PayoutType          text(10)
  PayoutTypeName2     text(20)   "支出类型"
  Memo                text(500)  "备注"
  as
    SELECT L.ID, B.BlNo, B.BlNo AS BlNo_2, B.BlKindNo, B.BudgetName, B.BudgetKindNo, B.BudgetKindName, B.ComNo, B.DeptNo, B.DeptNm,
           B.RecDt AS OperationDt, B.BudgetStartDt, B.BudgetCloseDt, B.AreaCourseTypeNo, B.AreaCourseTypeName, B.BudgetWorkoutManName,
           B.ContractNo, B.ProjNo, B.ParentBudgetNo, B.IsParent,
           CASE WHEN B.ParentBudgetNo IS NULL OR B.ParentBudgetNo = '' THEN '0' ELSE '1' END AS IsSplit, B.BlProcStateNo,
           L.BudgetSubjectNo, S.ChargeSubjectName AS BudgetSubjectName, S.PayoutType,
           CASE S.PayoutType WHEN 'FYZC' THEN '当期费用支出' WHEN 'JTZC' THEN '计提冲销支出' WHEN 'ZCZC' THEN '资产性支出' END AS PayoutTypeName2, L.Memo
    FROM TCA003 L
    INNER JOIN VCA002 B ON B.BlNo = L.BlNo
    LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = L.BudgetSubjectNo

)";
}

} // namespace orvia::schema::account
