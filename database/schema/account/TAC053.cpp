/*
 * Describes the detail rows of TAC052, one employee and amount each, and a view that adds the
 * names of employee, department and granting company.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The employees of the income templates.
const char* TAC053()
{
    // No unique rule covers template and employee, so the table itself accepts an employee twice,
    // and VAC052 would then add both amounts. StopUseState in the view is the employee's own, not
    // the template's.
    return R"(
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
