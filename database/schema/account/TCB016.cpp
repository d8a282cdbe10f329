/*
 * Declares the tree of types and two views that join the table to itself to show each type beside
 * its parent's name. Because TypeNo is the key, a type finds at most one parent and appears once;
 * a root keeps its row with ParentName NULL. Paths are stored, not computed, so moving a type
 * means rewriting NoPath and NamePath for it and for everything below it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The fund receipt and payment types (收付类型) a receipt or payment names.
// They form a tree: NoPath is the "/"-joined chain of TypeNo from the root,
// which is what the query panels' type trees select on.
const char* TCB016()
{
    // Going by its label, StopUseState 1 means in use, the opposite of what the name suggests.
    // VCB016_Import does not filter on it. Its COALESCE replaces only a NULL path, with the type's
    // own segment: '05' becomes '/05/', without its parent's part.
    return R"(
table TCB016  fund receipt and payment types
  ID                  identity
  TypeNo              text(20) key                  "类型编码"
  TypeCode            text(30)                      "类型助记码"
  TypeName            text(50)                      "类型名称"
  StopUseState        bit default 1                 "启用"
  ParentNo            text(20)                      "上级类型"
  NoPath              text(500)
  NamePath            text(500)
  ListNo              int                           "序号"

view VCB016  the fund receipt and payment types with their parents
  ID                  int
  TypeNo              text(20)                      "类型编码"
  TypeCode            text(30)                      "类型助记码"
  TypeName            text(50)                      "类型名称"
  StopUseState        bit                           "启用"
  ParentNo            text(20)                      "上级类型编码"
  ParentName          text(50)                      "上级类型"
  NoPath              text(500)
  NamePath            text(500)
  ListNo              int                           "序号"
  as
    SELECT T.ID, T.TypeNo, T.TypeCode, T.TypeName, T.StopUseState, T.ParentNo, P.TypeName AS ParentName, T.NoPath, T.NamePath, T.ListNo
    FROM TCB016 T LEFT OUTER JOIN TCB016 P ON P.TypeNo = T.ParentNo

view VCB016_Import  the fund receipt and payment types to take over
  TypeNo              text(20)
  TypeName            text(50)
  TypeCode            text(30)
  ParentNo            text(20)
  ParentName          text(50)
  NoPath              text(500)
  NamePath            text(500)
  as
    SELECT T.TypeNo, T.TypeName, T.TypeCode, T.ParentNo, P.TypeName AS ParentName,
           COALESCE(T.NoPath, '/' + T.TypeNo + '/') AS NoPath, COALESCE(T.NamePath, '/' + T.TypeName + '/') AS NamePath
    FROM TCB016 T
    LEFT OUTER JOIN TCB016 P ON P.TypeNo = T.ParentNo
)";
}

} // namespace orvia::schema::account
