/*
 * Returns the schema text of the notes kept on external units, and of a view that adds the names
 * of unit, operator and department.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Dated notes of basic information about external units, each registered by
// an operator of a department.
const char* TAD035()
{
    // The database numbers ID, but the key BlNo is a plain int that the writer must supply.
    // RegManNo is looked up as an employee number in TAF074, so any other kind of operator number
    // would leave EmpNm null. The left joins keep a note listed when one of its names can't be
    // found.
    return R"(
table TAD035  basic information notes of external units
  writer 1506 the unit's delete takes its notes
  writer 1545 the unit's delete takes its notes
  ID                  identity
  BlNo                int key
  CustNo              text(20)
  CycNo               int default 1
  BasedInfoDescr      text(8000)
  RegDt               datetime
  RegManNo            text(20)
  DeptNo              text(20)
  index CustNo

view VAD035  the notes with the names of their registering operator and department
  ID                  int
  BlNo                int
  CustNo              text(20)
  CycNo               int
  BasedInfoDescr      text(8000)
  RegDt               datetime
  RegManNo            text(20)
  DeptNo              text(20)
  CustNm              text(500)
  EmpNm               text(50)
  DeptNm              text(50)
  as
    SELECT N.ID, N.BlNo, N.CustNo, N.CycNo, N.BasedInfoDescr, N.RegDt, N.RegManNo, N.DeptNo, U.CAUnitNm AS CustNm, E.EmpNm, D.DeptNm
    FROM TAD035 N
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = N.CustNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = N.RegManNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = N.DeptNo
)";
}

} // namespace orvia::schema::account
