/*
 * Declares the grade records and a view that reads them with names added. The table stores just
 * the employee and grade numbers, and VAX001_1 looks up their names in TAF074 and TAX015.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The grade history of the employees.
const char* TAX001()
{
    // Both joins are outer, so a record whose employee or grade number finds no match stays in the
    // view with a null name.
    return R"(
table TAX001  grades of the employees
  writer 1953/289 the personal archive's record pages save their rows together
  ID                  int key
  EmpNo               text(20)
  LeveledNo           text(20)
  Start1Dt            datetime
  StopUseDt           datetime
  StopUseState        bit default 1
  index EmpNo

view VAX001_1  grades with the employee's and the grade's names
  ID                  int
  EmpNo               text(20)
  EmpNm               text(50)
  LeveledNo           text(20)
  LeveledName         text(50)
  Start1Dt            datetime
  StopUseDt           datetime
  StopUseState        bit
  as
    SELECT R.ID, R.EmpNo, E.EmpNm, R.LeveledNo, L.LeveledName, R.Start1Dt, R.StopUseDt, R.StopUseState
    FROM TAX001 R LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.EmpNo LEFT OUTER JOIN TAX015 L ON L.LeveledNo = R.LeveledNo
)";
}

} // namespace orvia::schema::account
