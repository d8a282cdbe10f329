/*
 * Returns the schema text of the employee class tree and of a view that adds each parent's name.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The employee classes: a code tree whose top-level classes each open one class group.
const char* TAF026()
{
    // VAF026 returns classes of either Start1State, so a reader that wants one state must filter.
    // NoTableName is in the table but not in the view. A top-level class has no parent row to
    // match and survives through the left join, with a null ParentClsName.
    return R"(
table TAF026  employee classes
  ID                  identity
  EmpClsNo            text(20) key
  EmpClsName          text(50)
  EmpClsCode          text(50)
  ParentClsNo         text(20)
  NoPath              text(500)
  NamePath            text(1000)
  Start1State         bit default 1
  ListSn              int
  NoTableName         text(50)
  index NoPath

view VAF026  employee classes with the name of their parent
  ID                  int
  EmpClsNo            text(20)
  EmpClsName          text(50)
  EmpClsCode          text(50)
  ParentClsNo         text(20)
  NoPath              text(500)
  NamePath            text(1000)
  Start1State         bit
  ListSn              int
  ParentClsName text(50)
  as
    SELECT C.ID, C.EmpClsNo, C.EmpClsName, C.EmpClsCode, C.ParentClsNo, C.NoPath, C.NamePath, C.Start1State, C.ListSn,
           P.EmpClsName AS ParentClsName
    FROM TAF026 C LEFT OUTER JOIN TAF026 P ON P.EmpClsNo = C.ParentClsNo
)";
}

} // namespace orvia::schema::account
