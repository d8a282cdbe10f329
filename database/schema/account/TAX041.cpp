/*
 * Returns the schema text of a table that forms a tree by pointing at itself through
 * ParentDutyClsNo, and of a view that joins it to itself once to fetch the parent's name.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The duty classes: a code tree whose top-level classes each open one class group.
const char* TAX041()
{
    // NoPath and NamePath are stored, and nothing here recomputes them when a class is moved or
    // renamed, while ParentDutyClsName is read through the join and follows a rename at once. A
    // class without a parent keeps its row, with a null parent name.
    return R"(
table TAX041  duty classes
  ID                  identity
  DutyClsNo           text(20) key
  DutyClsName         text(50)
  DutyClsCode         text(50)
  ParentDutyClsNo     text(20)
  NoPath              text(500)
  NamePath            text(1000)
  StopUseState        bit default 1
  ListSn              int
  index NoPath

view VAX041  duty classes with the name of their parent
  ID                  int
  DutyClsNo           text(20)
  DutyClsName         text(50)
  DutyClsCode         text(50)
  ParentDutyClsNo     text(20)
  NoPath              text(500)
  NamePath            text(1000)
  StopUseState        bit
  ListSn              int
  ParentDutyClsName text(50)  "上级职务类别名称"
  as
    SELECT C.ID, C.DutyClsNo, C.DutyClsName, C.DutyClsCode, C.ParentDutyClsNo, C.NoPath, C.NamePath, C.StopUseState, C.ListSn,
           P.DutyClsName AS ParentDutyClsName
    FROM TAX041 C LEFT OUTER JOIN TAX041 P ON P.DutyClsNo = C.ParentDutyClsNo
)";
}

} // namespace orvia::schema::account
