/*
 * Describes the heads of the income templates; their employees are the detail rows in TAC053, tied
 * by IncomeBillKindNo. The view looks up the names behind the head's numbers and sums up the
 * detail rows, so a list of templates can be shown without reading TAC053 separately.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The income templates: an income kind and the employees who receive it, each
// with a default amount and the company that grants it. An income
// registration bill made from one names it (TCE001.IncomeBillKindNo).
const char* TAC052()
{
    // IncomeTotal and ExistStopMan are subqueries, so a template stays one row however many
    // employees it has: amounts of 300 and 200 give one row with 500. A template without employees
    // has a null total and ExistStopMan '0'. StopUseState 0 means stopped, and one such employee
    // is enough for '1'. The payment kinds are read from the income kind and not stored here, so a
    // change in TAC051 shows at once in existing templates.
    return R"(
table TAC052  income templates
  owner 3903
  ID                  identity
  IncomeBillKindNo    text(20) key  "模板编号"
  IncomeBillKindName  text(50)  "模板名称"
  IncomeKindNo        text(20)  "收入种类"
  OperationEmpNo      text(20)  "业务员"
  OperationDeptNo     text(20)  "业务部门"
  RecManNo            text(20)  "制单人"
  RecDt               datetime  "制单日期"
  Memo                text(500)  "备注"
  StopUseState        bit default 1
  unique IncomeBillKindName

view VAC052  income templates with their names, totals and payment kinds
  ID                  int
  IncomeBillKindNo    text(20)  "模板编号"
  IncomeBillKindName  text(50)  "模板名称"
  IncomeKindNo        text(20)  "收入种类"
  OperationEmpNo      text(20)  "业务员"
  OperationDeptNo     text(20)  "业务部门"
  RecManNo            text(20)  "制单人"
  RecDt               datetime  "制单日期"
  Memo                text(500)  "备注"
  StopUseState        bit
  IncomeKindName      text(50)  "收入种类"
  OperationDeptNm     text(100)  "业务部门"
  OperationEmpNm      text(50)  "业务员"
  RecManNm            text(50)  "制单人"
  IncomeTotal         money  "收入合计"
  ExistStopMan        text(1)  "含停用员工"
  PaymentKindNo       text(20)  "增加支付种类"
  MinusPaymentKindNo  text(20)  "减少支付种类"
  as
    SELECT T.ID, T.IncomeBillKindNo, T.IncomeBillKindName, T.IncomeKindNo, T.OperationEmpNo, T.OperationDeptNo, T.RecManNo, T.RecDt, T.Memo,
           T.StopUseState, K.IncomeKindName, D.DeptNm AS OperationDeptNm, E.EmpNm AS OperationEmpNm, M.EmpNm AS RecManNm,
           (SELECT SUM(R.IncomeSum) FROM TAC053 R WHERE R.IncomeBillKindNo = T.IncomeBillKindNo) AS IncomeTotal,
           CASE WHEN EXISTS (SELECT 1 FROM TAC053 R INNER JOIN TAF074 S ON S.EmpNo = R.EmpNo
                             WHERE R.IncomeBillKindNo = T.IncomeBillKindNo AND S.StopUseState = 0) THEN '1' ELSE '0' END AS ExistStopMan,
           K.PaymentKindNo, K.MinusPaymentKindNo
    FROM TAC052 T
    LEFT OUTER JOIN TAC051 K ON K.IncomeKindNo = T.IncomeKindNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = T.OperationDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = T.OperationEmpNo
    LEFT OUTER JOIN TAF074 M ON M.EmpNo = T.RecManNo
)";
}

} // namespace orvia::schema::account
