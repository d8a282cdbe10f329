/*
 * Describes a tree of types linked by ParentCATypeNo, and a view that joins the table to itself
 * for the parent's name. TAC034 refers to these types by CATypeNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The result points at a string literal, which lives as long as the program, so a caller must not
// free it.
const char* TAC033()
{
    // CATypeCode is unique without a condition, so two types cannot both store an empty text
    // there. A top type has a null ParentCATypeName.
    return R"(
table TAC033  current-account types: a tree of the user's classes the entries are sorted into
  owner 3611
  ID                  identity
  CATypeNo            text(20) key  "往来分类编码"
  CATypeName          text(50)  "往来分类名称"
  CATypeCode          text(20)  "往来分类助记码"
  ParentCATypeNo      text(20)  "上级往来分类"
  NoPath              text(400)
  NamePath            text(1000)
  Start1State         bit default 1
  ListSn              int  "序号"
  unique CATypeName
  unique CATypeCode
  index NoPath
view VAC033  current-account types with the names of their parents
  ID                  int
  CATypeNo            text(20)  "往来分类编码"
  CATypeName          text(50)  "往来分类名称"
  CATypeCode          text(20)  "往来分类助记码"
  ParentCATypeNo      text(20)  "上级往来分类"
  ParentCATypeName    text(50)  "上级往来分类"
  NoPath              text(400)
  NamePath            text(1000)
  Start1State         bit
  ListSn              int  "序号"
  as
    SELECT T.ID, T.CATypeNo, T.CATypeName, T.CATypeCode, T.ParentCATypeNo, P.CATypeName AS ParentCATypeName, T.NoPath, T.NamePath,
           T.Start1State, T.ListSn
    FROM TAC033 T LEFT OUTER JOIN TAC033 P ON P.CATypeNo = T.ParentCATypeNo
)";
}

} // namespace orvia::schema::account
