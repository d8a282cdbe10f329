/*
 * Returns the schema text for the employees' shares of an accrual and two views: VCC027 lists the
 * shares with names, and VCC027_1 folds them into one row per bill and department for printing.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The employees' shares of an expense accrual; a department's amount is the
// sum of its employees' and its remark the remark of its first.
const char* TCC027()
{
    // In VCC027_1 the first row of a department is the one with the lowest ID, not the lowest
    // RowNo, so inserting the rows again in another order can change the printed remark. Shares
    // with ID 41 (300, remark A) and ID 42 (200, remark B) print as 500 with remark A. If the
    // first remark is empty, the later ones are not used.
    return R"(
table TCC027  employee shares of expense accruals
  detail of TCC026
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)  "单据号"
  RowNo               int  "行号"
  RowMark             int
  DeptNo              text(20)  "部门"
  EmpNo               text(20)  "员工"
  ApportSum           money default 0  "金额"
  Memo                text(5000)  "备注"
  index BlNo

view VCC027  employee shares of expense accruals with their department and employee
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)  "单据号"
  RowNo               int  "行号"
  RowMark             int
  DeptNo              text(20)  "部门"
  DeptNm              text(100)  "部门"
  EmpNo               text(20)  "员工"
  EmpNm               text(50)  "员工"
  ApportSum           money  "金额"
  Memo                text(5000)  "备注"
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.DeptNo, D.DeptNm, L.EmpNo, E.EmpNm, L.ApportSum, L.Memo
    FROM TCC027 L
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = L.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = L.EmpNo

view VCC027_1  the departments of expense accruals for printing: the sum of their employees' shares and the remark of the first
  BlNo                text(30)  "单据号"
  DeptNo              text(20)  "部门"
  DeptNm              text(100)  "部门"
  ApportSum           money  "金额"
  Memo                text(5000)  "备注"
  as
    SELECT G.BlNo, G.DeptNo, D.DeptNm, G.ApportSum, F.Memo
    FROM (SELECT BlNo, DeptNo, SUM(ApportSum) AS ApportSum, MIN(ID) AS FirstRow FROM TCC027 GROUP BY BlNo, DeptNo) G
    LEFT OUTER JOIN TCC027 F ON F.ID = G.FirstRow
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = G.DeptNo
)";
}

} // namespace orvia::schema::account
