#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The employees of the income grant bill kinds and the amount each is granted.
const char* TAC055()
{
    return R"(
table TAC055  employees of the income grant bill kinds
  detail of TAC054
  ID                  identity
  GrantBillKindNo     text(20)  "发放单种类编号"
  EmpNo               text(20)  "员工"
  GrantSum            money default 0  "发放金额"
  index GrantBillKindNo

view VAC055  employees of the income grant bill kinds with their names
  ID                  int
  GrantBillKindNo     text(20)  "发放单种类编号"
  EmpNo               text(20)  "员工"
  GrantSum            money  "发放金额"
  EmpNm               text(50)  "员工"
  as
    SELECT R.ID, R.GrantBillKindNo, R.EmpNo, R.GrantSum, E.EmpNm
    FROM TAC055 R
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.EmpNo
)";
}

} // namespace orvia::schema::account
