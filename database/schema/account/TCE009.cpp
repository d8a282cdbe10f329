/*
 * Gives the schema text for the rows that divide an income bill among departments and employees,
 * and a view for reading them by person, company and month. The rows belong to TCE001 as its
 * details, and VCE009_1 takes the income kind, name, date and state from that bill, so a row whose
 * bill is not found does not appear.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The apportionment rows of the income registration bills.
const char* TCE009()
{
    // OperationMonth pads the month to two digits so that the text sorts in time order: March 2024
    // gives '2024' and the last two characters of '03', so '202403', and October gives the last
    // two of '010', so '202410'. The department comes from the row itself but the company from the
    // employee in VAF074, so the two need not belong together. BlKindName is a fixed text, not
    // looked up from BlKindNo.
    return R"(
table TCE009  apportionment rows of the income registration bills
  detail of TCE001
  ID                  identity
  BlKindNo            text(30)  "单据类型"
  BlNo                text(30)  "单据编号"
  RowNo               int  "行号"
  RowMark             int
  DeptNo              text(20)  "分摊部门"
  EmpNo               text(20)  "分摊员工"
  ApportSum           money  "分摊金额"
  index BlNo

view VCE009_1  apportionment rows of the income bills with their names and the employee's company
  BlKindNo            text(30)  "单据类型"
  BlKindName          text(50)  "单据类型"
  BlNo                text(30)  "单据编号"
  RowNo               int  "行号"
  IncomeKindNo        text(20)  "收入种类"
  IncomeKindName      text(50)  "收入种类"
  IncomeName          text(50)  "收入名称"
  EmpNo               text(20)  "员工"
  EmpNm               text(50)  "员工"
  GH                  text(20)  "工号"
  DeptNo              text(20)  "部门"
  DeptNm              text(100)  "部门"
  ComNo               text(20)  "公司"
  ComNm               text(50)  "公司"
  OperationDt         datetime  "业务日期"
  OperationMonth      text(6)  "业务月份"
  ApportSum           money  "分摊金额"
  BlProcStateNo       text(10)
  as
    SELECT A.BlKindNo, '收入登记单' AS BlKindName, A.BlNo, A.RowNo, B.IncomeKindNo, K.IncomeKindName, B.IncomeName, A.EmpNo, E.EmpNm, E.GH,
           A.DeptNo, D.DeptNm, E.ComNo, E.ComNm, B.OperationDt,
           CONVERT(VARCHAR(4), YEAR(B.OperationDt)) + RIGHT('0' + CONVERT(VARCHAR(2), MONTH(B.OperationDt)), 2) AS OperationMonth,
           A.ApportSum, B.BlProcStateNo
    FROM TCE009 A
    INNER JOIN TCE001 B ON B.BlNo = A.BlNo
    LEFT OUTER JOIN TAC051 K ON K.IncomeKindNo = B.IncomeKindNo
    LEFT OUTER JOIN VAF074 E ON E.EmpNo = A.EmpNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = A.DeptNo
)";
}

} // namespace orvia::schema::account
