/*
 * Returns the schema text of the duties and of a view that follows each duty two ways: to its
 * class, and through its holder's row to the employee and department. Holders are not stored in
 * the duty, so assigning one leaves this table untouched.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The duties: standing responsibilities, each in a duty class and held by at
// most one employee (TAX042).
const char* TAX040()
{
    // The view gives one row a duty because TAX042 keeps DutyNo unique; without that, a duty would
    // repeat for each holder. A duty nobody holds stays in the view, with null employee and
    // department columns. NoPath is the class's path, not the duty's.
    return R"(
table TAX040  duties
  ID                  identity
  DutyNo              text(20) key
  DutyName            text(50)
  DutyCode            text(50)
  DutyClsNo           text(20)
  DutyDescr           memo
  WorkCriterion       memo
  StopUseState        bit default 1
  ListSn              int
  index DutyClsNo

view VAX040_01  duties with their class, holder and the holder's department
  ID                  int
  DutyNo              text(20)
  DutyName            text(50)
  DutyCode            text(50)
  DutyClsNo           text(20)
  DutyClsName         text(50)
  DutyDescr           memo
  WorkCriterion       memo
  ListSn              int
  StopUseState        bit
  NoPath              text(500)
  EmpNo               text(20)
  EmpNm               text(50)
  EmpCode             text(20)
  DeptNo              text(20)
  DeptNm              text(100)
  as
    SELECT D.ID, D.DutyNo, D.DutyName, D.DutyCode, D.DutyClsNo, C.DutyClsName, D.DutyDescr, D.WorkCriterion, D.ListSn,
           D.StopUseState, C.NoPath, H.EmpNo, E.EmpNm, E.EmpCode, E.DeptNo, E.DeptNm
    FROM TAX040 D
    LEFT OUTER JOIN TAX041 C ON C.DutyClsNo = D.DutyClsNo
    LEFT OUTER JOIN TAX042 H ON H.DutyNo = D.DutyNo
    LEFT OUTER JOIN VAF074 E ON E.EmpNo = H.EmpNo
)";
}

} // namespace orvia::schema::account
