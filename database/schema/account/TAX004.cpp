/*
 * Declares the title records and a view that adds the names of the employee and the title kind.
 * PostKindNo leads to TAX008, whose PostName becomes the title's name in VAX004_1.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The professional titles the employees hold.
const char* TAX004()
{
    // A title has a start date and a StopUseState but no stop date, unlike the duties in TAX005.
    // The outer joins keep records whose numbers find no match.
    return R"(
table TAX004  titles of the employees
  writer 1953/289 the personal archive's record pages save their rows together
  ID                  int key
  ManNo               text(20)
  PostKindNo          text(20)
  StartDt             datetime
  StopUseState        bit default 1
  Memo                text(500)
  index ManNo

view VAX004_1  titles with the employee's and the title kind's names
  ID                  int
  ManNo               text(20)
  EmpNm               text(50)
  PostKindNo          text(20)
  PostName            text(50)
  StartDt             datetime
  StopUseState        bit
  Memo                text(500)
  as
    SELECT R.ID, R.ManNo, E.EmpNm, R.PostKindNo, K.PostName, R.StartDt, R.StopUseState, R.Memo
    FROM TAX004 R LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.ManNo LEFT OUTER JOIN TAX008 K ON K.PostKindNo = R.PostKindNo
)";
}

} // namespace orvia::schema::account
