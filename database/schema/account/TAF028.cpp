/*
 * Describes a self-nested code table and a view over it as one schema text, returned as a pointer
 * to a string literal that lives for the whole program, so the caller must not free it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The department classes: a code tree whose top-level classes each open one
// class group.
const char* TAF028()
{
    // The view joins the table to itself one level up: C is the class and P its parent. The outer
    // join keeps a top-level class in the list, with ParentClsName NULL because no row matches its
    // ParentClsNo. The paths are stored columns which the view just copies, so moving or renaming
    // a class has to update them in the rows below it as well.
    return R"(
table TAF028  department classes
  ID                  identity
  DeptClsNo           text(20) key
  DeptClsName         text(50)
  DeptClsCode         text(50)
  ParentClsNo         text(20)
  NoPath              text(500)
  NamePath            text(1000)
  Start1State         bit default 1
  ListSn              int
  NoTableName         text(50)
  index NoPath

view VAF028  department classes with the name of their parent
  ID                  int
  DeptClsNo           text(20)
  DeptClsName         text(50)
  DeptClsCode         text(50)
  ParentClsNo         text(20)
  NoPath              text(500)
  NamePath            text(1000)
  Start1State         bit
  ListSn              int
  NoTableName         text(50)
  ParentClsName       text(50)
  as
    SELECT C.ID, C.DeptClsNo, C.DeptClsName, C.DeptClsCode, C.ParentClsNo, C.NoPath, C.NamePath, C.Start1State,
           C.ListSn, C.NoTableName, P.DeptClsName AS ParentClsName
    FROM TAF028 C LEFT OUTER JOIN TAF028 P ON P.DeptClsNo = C.ParentClsNo
)";
}

} // namespace orvia::schema::account
