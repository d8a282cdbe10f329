/*
 * Declares the duty records and a view that adds the names of the employee and the duty. The two
 * sides name the duty number differently: EmpDutyNo in the record is matched to DutyTypeNo in
 * TAX009.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The duties the employees hold.
const char* TAX005()
{
    // A duty number missing from TAX009 leaves DutyName null but keeps the row, as the joins are
    // outer.
    return R"(
table TAX005  duties of the employees
  writer 1953/289 the personal archive's record pages save their rows together
  ID                  int key
  EmpNo               text(20)
  EmpDutyNo           text(20)
  StartDt             datetime
  StopUseDt           datetime
  StopUseState        bit default 1
  index EmpNo

view VAX005_1  duties with the employee's and the duty type's names
  ID                  int
  EmpNo               text(20)
  EmpNm               text(50)
  EmpDutyNo           text(20)
  DutyName            text(50)
  StartDt             datetime
  StopUseDt           datetime
  StopUseState        bit
  as
    SELECT R.ID, R.EmpNo, E.EmpNm, R.EmpDutyNo, D.DutyName, R.StartDt, R.StopUseDt, R.StopUseState
    FROM TAX005 R LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.EmpNo LEFT OUTER JOIN TAX009 D ON D.DutyTypeNo = R.EmpDutyNo
)";
}

} // namespace orvia::schema::account
