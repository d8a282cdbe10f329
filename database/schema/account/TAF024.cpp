/*
 * Returns the schema text of the company class tree and of a view that adds each parent's name.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The company classes: a code tree whose top-level classes each open one class group.
const char* TAF024()
{
    // The paths are stored, not computed, so moving or renaming a class means rewriting them for
    // all classes below it. VAF024 joins the table to itself with a left join, which keeps the
    // top-level classes, with a null ParentClsName.
    return R"(
table TAF024  company classes
  ID                  identity
  ComClsNo            text(20) key
  ComClsName          text(50)
  ComClsCode          text(50)
  ParentClsNo         text(20)
  NoPath              text(500)
  NamePath            text(1000)
  Start1State         bit default 1
  ListSn              int
  NoTableName         text(50)
  index NoPath

view VAF024  company classes with the name of their parent
  ID                  int
  ComClsNo            text(20)
  ComClsName          text(50)
  ComClsCode          text(50)
  ParentClsNo         text(20)
  NoPath              text(500)
  NamePath            text(1000)
  Start1State         bit
  ListSn              int
  ParentClsName text(50)
  as
    SELECT C.ID, C.ComClsNo, C.ComClsName, C.ComClsCode, C.ParentClsNo, C.NoPath, C.NamePath, C.Start1State, C.ListSn,
           P.ComClsName AS ParentClsName
    FROM TAF024 C LEFT OUTER JOIN TAF024 P ON P.ComClsNo = C.ParentClsNo
)";
}

} // namespace orvia::schema::account
