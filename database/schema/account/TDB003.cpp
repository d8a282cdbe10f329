/*
 * Returns the schema text of the employees' relatives and contacts, many rows to an employee, and
 * of a view that names the employee and the kind of relation.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The social relations of the employees.
const char* TDB003()
{
    // ConnectsNo is a code looked up in TAX032, while ConnectsManName is the person's name as
    // stored. SexNm is null unless ConnectsManSex is 1 or 0. Rows stay in the view when a lookup
    // finds nothing.
    return R"(
table TDB003  social relations of the employees
  writer 1953/289 the personal archive's record pages save their rows together
  ID                  int key
  ManNo               text(20)
  ConnectsNo          text(20)
  ConnectsManName     text(50)
  ConnectsManSex      int
  Memo                text(500)
  index ManNo

view VDB003_1  social relations with the employee's and the relation's names
  ID                  int
  ManNo               text(20)
  EmpNm               text(50)
  ConnectsNo          text(20)
  ConnectsName        text(50)
  ConnectsManName     text(50)
  ConnectsManSex      int
  SexNm               text(2)
  Memo                text(500)
  as
    SELECT R.ID, R.ManNo, E.EmpNm, R.ConnectsNo, C.ConnectsName, R.ConnectsManName, R.ConnectsManSex,
           CASE WHEN R.ConnectsManSex = 1 THEN '男' WHEN R.ConnectsManSex = 0 THEN '女' END AS SexNm, R.Memo
    FROM TDB003 R LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.ManNo LEFT OUTER JOIN TAX032 C ON C.ConnectsNo = R.ConnectsNo
)";
}

} // namespace orvia::schema::account
