#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The income templates: an income kind and the employees who receive it, each
// with a default amount and the company that grants it. An income
// registration bill made from one names it (TCE001.IncomeBillKindNo).
const char* TAC052()
{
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

table TAC053  employees of the income templates
  detail of TAC052
  ID                  identity
  IncomeBillKindNo    text(20)  "模板编号"
  EmpNo               text(20)  "员工"
  IncomeSum           money default 0  "收入金额"
  RowMark             int
  RowNo               int  "行号"
  GrantComNo          text(20)  "发放公司"
  index IncomeBillKindNo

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

view VAC053  the employees of the income templates with their names
  ID                  int
  IncomeBillKindNo    text(20)  "模板编号"
  EmpNo               text(20)  "员工"
  IncomeSum           money  "收入金额"
  RowMark             int
  RowNo               int  "行号"
  GrantComNo          text(20)  "发放公司"
  EmpNm               text(50)  "员工"
  GH                  text(20)  "工号"
  DeptNm              text(100)  "部门"
  GrantComNm          text(50)  "发放公司"
  StopUseState        bit  "在用"
  as
    SELECT R.ID, R.IncomeBillKindNo, R.EmpNo, R.IncomeSum, R.RowMark, R.RowNo, R.GrantComNo, E.EmpNm, E.GH, E.DeptNm, C.ComNm AS GrantComNm,
           E.StopUseState
    FROM TAC053 R
    LEFT OUTER JOIN VAF074 E ON E.EmpNo = R.EmpNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = R.GrantComNo
)";
}

} // namespace orvia::schema::account
