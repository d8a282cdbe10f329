#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The income registration bill: one income kind and business month, one row
// of income per employee (TCE002) and, for a kind that is apportioned as a
// cost, the apportionment rows (TCE009). An income row is known everywhere by
// its IncomeID; GrantDt is the first day of its grant month; IncomeTaxSum is
// written by the grant, negative (it is withheld). A split row is marked "T"
// and its pieces "F" with SplitIncomeID naming it.
const char* TCE001()
{
    return R"(
table TCE001  income registration bills
  owner 3910
  ID                  identity
  BlKindNo            text(30)  "单据类型"
  BlNo                text(30) key  "单据编号"
  IncomeBillKindNo    text(20)  "收入模板"
  IncomeKindNo        text(20)  "收入种类"
  OperationDeptNo     text(20)  "业务部门"
  OperationDt         datetime  "业务日期"
  OperationEmpNo      text(20)  "业务员"
  Memo                text(500)  "备注"
  RecDt               datetime  "制单日期"
  RecManNo            text(20)  "制单人"
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  IncomeName          text(50)  "收入名称"
  ChargeApportType    int  "分摊方式"
  MinusMark           bit default 0  "减少收入"
  unique IncomeName

view IVCE001  each employee's registered income per income kind and business month, as formula items
  EmpNo               text(20)  "员工"
  ParameNo            text(30)  "项目编码"
  ParameValue         money  "项目值"
  YearMonth           text(6)  "月份"
  as
    SELECT R.IncomeManNo AS EmpNo, 'GZ' + B.IncomeKindNo + 'S' AS ParameNo,
           SUM(CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END) AS ParameValue,
           CONVERT(VARCHAR(4), YEAR(B.OperationDt)) + RIGHT('0' + CONVERT(VARCHAR(2), MONTH(B.OperationDt)), 2) AS YearMonth
    FROM TCE002 R
    INNER JOIN TCE001 B ON B.BlNo = R.BlNo
    WHERE ISNULL(R.SplitMark, '') <> 'F'
    GROUP BY R.IncomeManNo, B.IncomeKindNo, YEAR(B.OperationDt), MONTH(B.OperationDt)

view VCE001  income registration bills with their names, totals and states
  ID                  int
  BlKindNo            text(30)  "单据类型"
  BlNo                text(30)  "单据编号"
  IncomeBillKindNo    text(20)  "收入模板"
  IncomeKindNo        text(20)  "收入种类"
  OperationDeptNo     text(20)  "业务部门"
  OperationDt         datetime  "业务日期"
  OperationEmpNo      text(20)  "业务员"
  Memo                text(500)  "备注"
  RecDt               datetime  "制单日期"
  RecManNo            text(20)  "制单人"
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  IncomeName          text(50)  "收入名称"
  ChargeApportType    int  "分摊方式"
  MinusMark           bit  "减少收入"
  IncomeKindName      text(50)  "收入种类"
  OperationDeptNm     text(100)  "业务部门"
  OperationEmpNm      text(50)  "业务员"
  RecManNm            text(50)  "制单人"
  BlProcStateName     text(50)  "单据状态"
  OperationDtStr      text(6)  "收入月份"
  TotalIncomeSum      money  "收入合计"
  MinusMarkNm         text(10)  "收入方向"
  GrantState          int  "发放状态"
  GrantStateName      text(10)  "发放状态"
  EmpCostMark         int  "人工成本"
  PayState            int  "支付状态"
  PayStateName        text(8)  "支付状态"
  as
    SELECT B.ID, B.BlKindNo, B.BlNo, B.IncomeBillKindNo, B.IncomeKindNo, B.OperationDeptNo, B.OperationDt, B.OperationEmpNo,
           B.Memo, B.RecDt, B.RecManNo, B.BlProcStateNo, B.BlActStateNo, B.IncomeName, B.ChargeApportType, B.MinusMark,
           K.IncomeKindName, D.DeptNm AS OperationDeptNm, E.EmpNm AS OperationEmpNm, M.EmpNm AS RecManNm, P.BlProcStateName,
           CONVERT(VARCHAR(4), YEAR(B.OperationDt)) + RIGHT('0' + CONVERT(VARCHAR(2), MONTH(B.OperationDt)), 2) AS OperationDtStr,
           (SELECT SUM(R.IncomeSum) FROM TCE002 R WHERE R.BlNo = B.BlNo AND ISNULL(R.SplitMark, '') <> 'F') AS TotalIncomeSum,
           CASE WHEN B.MinusMark = 1 THEN '减少收入' ELSE '增加收入' END AS MinusMarkNm,
           CASE WHEN EXISTS (SELECT 1 FROM TCE002 R WHERE R.BlNo = B.BlNo AND R.GrantState = 1) THEN 1 ELSE 0 END AS GrantState,
           CASE WHEN EXISTS (SELECT 1 FROM TCE002 R WHERE R.BlNo = B.BlNo AND R.GrantState = 1) THEN '已发放' ELSE '未发放' END AS GrantStateName,
           K.EmpCostMark,
           CASE WHEN ISNULL(PS.Paid, 0) = 0 THEN 0 WHEN PS.Paid = PS.Payable THEN 1 ELSE 2 END AS PayState,
           CASE WHEN ISNULL(PS.Paid, 0) = 0 THEN '未支付' WHEN PS.Paid = PS.Payable THEN '已支付' ELSE '部分支付' END AS PayStateName
    FROM TCE001 B
    LEFT OUTER JOIN TAC051 K ON K.IncomeKindNo = B.IncomeKindNo
    LEFT OUTER JOIN (SELECT R.BlNo,
                            SUM((CASE WHEN PB.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END) + ISNULL(R.IncomeTaxSum, 0)) AS Payable,
                            SUM(ISNULL(S.Paid, 0)) AS Paid
                     FROM TCE002 R
                     INNER JOIN TCE001 PB ON PB.BlNo = R.BlNo
                     LEFT OUTER JOIN (SELECT ISNULL(IncomeID, GrantID) AS PaidID, SUM(PaymentSum) AS Paid FROM TCE006
                                      GROUP BY ISNULL(IncomeID, GrantID)) S ON S.PaidID = R.IncomeID
                     WHERE R.GrantState = 1 AND ISNULL(R.SplitMark, '') <> 'T'
                     GROUP BY R.BlNo) PS ON PS.BlNo = B.BlNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.OperationDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.OperationEmpNo
    LEFT OUTER JOIN TAF074 M ON M.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAS032 P ON P.BlProcStateNo = B.BlProcStateNo
)";
}

} // namespace orvia::schema::account
