#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Each operator's own class tree of the persons he looks after: one root per
// operator (RootOfEmpNo holds his number on the root alone, so the unique
// index keeps two windows from making two roots).
const char* TAD001()
{
    return R"(
table TAD001  classes of the external persons: one tree per operator
  shared every operator keeps his own tree of the persons he looks after; the server refuses a write to another's class
  ID                  identity
  ExteriorManClsNo    text(20) key
  ExteriorManClsName  text(50)
  ExteriorManClsCode  text(20)
  ParentClsNo         text(20)
  NoPath              text(500)
  NamePath            text(500)
  ClsEmpNo            text(20)
  ListSn              int
  RootOfEmpNo         text(20)
  unique RootOfEmpNo
  index ClsEmpNo

view VAD001  the person classes with the name of their parent
  ID                  int
  ExteriorManClsNo    text(20)
  ExteriorManClsName  text(50)
  ExteriorManClsCode  text(20)
  ParentClsNo         text(20)
  NoPath              text(500)
  NamePath            text(500)
  ClsEmpNo            text(20)
  ListSn              int
  ParentClsName       text(50)
  as
    SELECT C.ID, C.ExteriorManClsNo, C.ExteriorManClsName, C.ExteriorManClsCode, C.ParentClsNo, C.NoPath, C.NamePath, C.ClsEmpNo,
           C.ListSn, P.ExteriorManClsName AS ParentClsName
    FROM TAD001 C LEFT OUTER JOIN TAD001 P ON P.ExteriorManClsNo = C.ParentClsNo
)";
}

} // namespace orvia::schema::account
