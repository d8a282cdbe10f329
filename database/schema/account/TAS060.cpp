/*
 * Declares the operation log, a view that puts names to it, and a list of login instances to end,
 * matched by LoginInstanceId.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS060()
{
    // The view goes from LoginID through TAQ005 to the employee. Both joins are outer, so an entry
    // without a match stays, with a null HandleManNo. HandleManNo holds the employee's name and
    // HandleNo the Operation text, not numbers.
    return R"(
table TAS060  operation log
  ID                  identity
  LoginInstanceId     text(40)
  LoginID             int
  BlKindNo            text(30)
  BlNo                text(30)
  Operation           text(100)
  OperTime            datetime
  Note                memo
  index BlKindNo, BlNo

view VAS060  the operation log with the operator's name
  ID                  int
  HandleManNo         text(100)
  BlKindNo            text(30)
  BlNo                text(30)
  HandleNo            text(100)
  HandleTime          datetime
  Memo                memo
  as
    SELECT L.ID, E.EmpNm AS HandleManNo, L.BlKindNo, L.BlNo, L.Operation AS HandleNo, L.OperTime AS HandleTime,
           L.Note AS Memo
    FROM TAS060 L LEFT OUTER JOIN TAQ005 Q ON Q.LoginID = L.LoginID LEFT OUTER JOIN TAF074 E ON E.EmpNo = Q.HandlerNo

table TAS060_Ended  login instances told to end at their next log entry
  LoginInstanceId     text(40) key
  EndedAt             datetime
)";
}

} // namespace orvia::schema::account
