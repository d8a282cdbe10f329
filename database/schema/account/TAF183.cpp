/*
 * Gives the schema text of the employees' assignments and of a view that adds the names of
 * employee, department and post.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The department and post records of the employees; the one in use
// (StopUseState 1) is the employee's current department and post.
const char* TAF183()
{
    // StopUseState 1 means in use, the reverse of what the word suggests, and is the default for a
    // new record. The view does not filter on it, so past assignments come back as well. ComNo is
    // passed on as a number only, without a company name. The outer joins matter because a record
    // without a post, or with a department that is not found, would otherwise drop out of the
    // view.
    return R"(
table TAF183  employee assignments to companies, departments and posts
  writer 1903 an employee's save and moves keep his department and post record
  writer 1931 the HR employee save keeps it too
  ID                  identity
  EmpNo               text(20)
  ComNo               text(20)
  DeptNo              text(20)
  PostNo              text(20)
  ChangeDt            datetime
  Start1dt            datetime
  StopUseState        bit default 1
  StopUseDt           datetime
  index EmpNo
  index DeptNo

view VAF183  employee assignments with the names of employee, department and post
  ID                  int
  EmpNo               text(20)
  EmpNm               text(50)
  ComNo               text(20)
  DeptNo              text(20)
  DeptNm              text(100)
  PostNo              text(20)
  PostName            text(50)
  ChangeDt            datetime
  Start1dt            datetime
  StopUseDt           datetime
  StopUseState        bit
  as
    SELECT TAF183.ID, TAF183.EmpNo, TAF074.EmpNm, TAF183.ComNo, TAF183.DeptNo, TAF066.DeptNm, TAF183.PostNo,
           TAX007.PostName, TAF183.ChangeDt, TAF183.Start1dt, TAF183.StopUseDt, TAF183.StopUseState
    FROM TAF183
    LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAF183.EmpNo
    LEFT OUTER JOIN TAF066 ON TAF066.DeptNo = TAF183.DeptNo
    LEFT OUTER JOIN TAX007 ON TAX007.PostNo = TAF183.PostNo
)";
}

} // namespace orvia::schema::account
