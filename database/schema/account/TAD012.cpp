/*
 * Returns the schema text of the assignments of external persons to employees, and of a view that
 * adds the names of both sides.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Which employee looks after which external person. Every writer numbers
// the rows from the one counter "TAD012".
const char* TAD012()
{
    // ID is a plain key and not an identity, so the database gives out no number and each insert
    // must bring its own. The left joins keep an assignment in the list with null names when its
    // employee or person is gone.
    return R"(
table TAD012  external persons assigned to employees
  writer 1506 a unit's delete takes its persons' assignments
  writer 1545 a unit's delete takes its persons' assignments
  writer 1542 the person form assigns persons to employees, a person's delete takes his assignments
  ID                  int key
  EmpNo               text(20)
  CAManNo             text(20)
  index EmpNo
  index CAManNo

view VAD012  the assignments with the names of employee and person
  ID                  int
  EmpNo               text(20)
  CAManNo             text(20)
  EmpCode             text(20)
  EmpNm               text(50)
  CAManName           text(50)  "联系人"
  as
    SELECT A.ID, A.EmpNo, A.CAManNo, E.EmpCode, E.EmpNm, P.Name AS CAManName
    FROM TAD012 A
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = A.EmpNo
    LEFT OUTER JOIN TAD007 P ON P.CustManNo = A.CAManNo
)";
}

} // namespace orvia::schema::account
