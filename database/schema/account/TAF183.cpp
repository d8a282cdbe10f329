#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF183()
{
    return R"(
table TAF183  employee assignments to companies, departments and posts
  ID                  identity
  EmpNo               text(20)
  ComNo               text(20)
  DeptNo              text(20)
  PostNo              text(20)
  ChangeDt            datetime
  Start1dt            datetime
  StopUseState        bit default 1
  index EmpNo
  index DeptNo

view VAF183  employee assignments with the names of employee and department
  ID                  int
  EmpNo               text(20)
  EmpNm               text(50)
  ComNo               text(20)
  DeptNo              text(20)
  DeptNm              text(100)
  PostNo              text(20)
  ChangeDt            datetime
  StopUseState        bit
  as
    SELECT TAF183.ID, TAF183.EmpNo, TAF074.EmpNm, TAF183.ComNo, TAF183.DeptNo, TAF066.DeptNm, TAF183.PostNo,
           TAF183.ChangeDt, TAF183.StopUseState
    FROM TAF183
    LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAF183.EmpNo
    LEFT OUTER JOIN TAF066 ON TAF066.DeptNo = TAF183.DeptNo
)";
}

} // namespace orvia::schema::account
