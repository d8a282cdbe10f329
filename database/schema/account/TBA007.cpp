/*
 * Supplies the schema text of a rebate row table and of a view that puts names to its numbers, the
 * view reading the table and four lookup tables by their number columns.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA007()
{
    // The lookups are outer joins, so a rebate with a null or unknown kind, brand class,
    // department or employee keeps its row and shows a null name; inner joins would drop it from
    // lists and sums. Keep the blanks before the quoted labels: a closing bracket directly
    // followed by a double quote ends the raw string.
    return R"(
table TBA007  the rebates of a purchase rebate bill, one a row
  ID                  identity
  BlNo                text(30)
  RowNo               int
  RowMark             int
  RtnKindNo           text(20)
  RtnSum              money
  Brief               text(500)
  PDt                 datetime
  FDt                 datetime
  BrdClsNo            text(20)
  DeptNo              text(20)  "归属部门"
  OperationEmpNo      text(20)  "归属员工"
  index BlNo
  index RtnKindNo

view VBA007  the rebates with the names of kind, brand class, department and employee
  ID                  int
  BlNo                text(30)
  RowNo               int
  RowMark             int
  RtnKindNo           text(20)
  RtnKindName         text(50)
  RtnSum              money
  Brief               text(500)
  PDt                 datetime
  FDt                 datetime
  BrdClsNo            text(20)
  BrdClsName          text(200)
  DeptNo              text(20)
  DeptNm              text(100)
  OperationEmpNo      text(20)
  EmpNm               text(50)
  as
    SELECT R.ID, R.BlNo, R.RowNo, R.RowMark, R.RtnKindNo, K.RtnKindName, R.RtnSum, R.Brief, R.PDt, R.FDt, R.BrdClsNo,
           B.BrdClsName, R.DeptNo, D.DeptNm, R.OperationEmpNo, E.EmpNm
    FROM TBA007 R
    LEFT OUTER JOIN TAF108 K ON K.RtnKindNo = R.RtnKindNo
    LEFT OUTER JOIN TAF075 B ON B.BrdClsNo = R.BrdClsNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.OperationEmpNo
)";
}

} // namespace orvia::schema::account
