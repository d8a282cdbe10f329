#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// How a claim's amount is shared among departments and employees; the shares
// of a claim add up to its amount (its amount without tax when it has input tax).
const char* TCA006()
{
    return R"(
table TCA006  apportionment of expense claims
  detail of TCA004
  ID                  identity
  ChargeExpenseNo     text(30)  "报销单号"
  RowNo               int
  RowMark             int
  DeptNo              text(20)
  EmpNo               text(20)
  ApportScale         decimal(19,4)
  ApportSum           money
  index ChargeExpenseNo

view VCA006  apportionment of expense claims with the names of departments and employees
  ID                  int
  ChargeExpenseNo     text(30)  "报销单号"
  RowNo               int
  RowMark             int
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  ApportScale         decimal(19,4)
  ApportSum           money
  as
    SELECT A.ID, A.ChargeExpenseNo, A.RowNo, A.RowMark, A.DeptNo, D.DeptNm, A.EmpNo, E.EmpNm, A.ApportScale, A.ApportSum
    FROM TCA006 A
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = A.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = A.EmpNo
)";
}

} // namespace orvia::schema::account
