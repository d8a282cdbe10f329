/*
 * Declares the work records and a view that repeats their columns with the employee's name added.
 * Work unit, department and duty are plain text in the record itself, so TAF074 is the one table
 * the view has to join.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The work history of the employees.
const char* TAX002()
{
    // ManNo holds the employee number that TAF074 calls EmpNo. The outer join keeps a record
    // without a matching employee and leaves EmpNm null.
    return R"(
table TAX002  work history of the employees
  writer 1953/289 the personal archive's record pages save their rows together
  ID                  int key
  ManNo               text(20)
  WorkUnitName        text(50)
  ServiceDept         text(50)
  MajorDuty           text(50)
  MajorWork           text(50)
  StartDt             datetime
  StopUseDt           datetime
  Memo                text(500)
  index ManNo

view VAX002_1  work history with the employee's name
  ID                  int
  ManNo               text(20)
  EmpNm               text(50)
  WorkUnitName        text(50)
  ServiceDept         text(50)
  MajorDuty           text(50)
  MajorWork           text(50)
  StartDt             datetime
  StopUseDt           datetime
  Memo                text(500)
  as
    SELECT R.ID, R.ManNo, E.EmpNm, R.WorkUnitName, R.ServiceDept, R.MajorDuty, R.MajorWork, R.StartDt, R.StopUseDt, R.Memo
    FROM TAX002 R LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.ManNo
)";
}

} // namespace orvia::schema::account
