/*
 * Returns the schema text of the facility kinds, a plain view of them, and a view that merges
 * kinds and classes into one tree. The kinds form the roots, and the rows of TDG002 hang below
 * them. Stopped kinds and classes stay in the tree with their StartState, so a reader that wants
 * active ones must filter.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The kinds of facilities lent to staff, and whether a kind's facilities have
// several use numbers or stand each for one; and the tree of kinds and
// classes the desk shows, a kind's node "Kind" and its number.
const char* TDG001()
{
    // The prefix keeps a kind's number from clashing with an equal class number in the column No.
    // A class C12 with the path /C12/ under kind 3 gets /Kind3/C12/, and if its ParentClsNo is
    // NULL or empty its parent is Kind3. Stored class paths must therefore start with a slash.
    // UNION ALL matches columns by position, so both selects need the same order.
    return R"(
table TDG001  facility kinds
  owner 20203
  ID                  identity
  EstablishmentKindNo text(20) key  "种类编号"
  EstablishmentKindCode text(50)  "简称"
  EstablishmentKindName text(100)  "名称"
  StartState          bit default 1  "启用"
  ListSn              int       "序号"
  IfStartUsedNo       bit default 1  "包含使用号"
  unique EstablishmentKindCode
  unique EstablishmentKindName

view VDG001  the facility kinds
  ID                  int
  EstablishmentKindNo text(20)  "种类编号"
  EstablishmentKindCode text(50)  "简称"
  EstablishmentKindName text(100)  "名称"
  StartState          bit       "启用"
  ListSn              int       "序号"
  IfStartUsedNo       bit       "包含使用号"
  as
    SELECT ID, EstablishmentKindNo, EstablishmentKindCode, EstablishmentKindName, StartState, ListSn, IfStartUsedNo FROM TDG001

view VDG001_all  the kinds and their classes as one tree: a kind's node is "Kind" and its number, and every path begins with it
  No                  text(30)
  code                text(50)  "简称"
  name                text(100) "名称"
  ParentNo            text(30)
  NoPath              text(600)
  selectPath          text(600)
  NamePath            text(1200) "路径"
  StartState          bit       "启用"
  ListSn              int       "序号"
  RootID              text(20)
  as
    SELECT 'Kind' + K.EstablishmentKindNo AS No, K.EstablishmentKindCode AS code, K.EstablishmentKindName AS name, NULL AS ParentNo,
           '/Kind' + K.EstablishmentKindNo + '/' AS NoPath, '/Kind' + K.EstablishmentKindNo + '/' AS selectPath,
           '/' + K.EstablishmentKindName + '/' AS NamePath, K.StartState, K.ListSn, K.EstablishmentKindNo AS RootID
    FROM TDG001 K
    UNION ALL
    SELECT C.EstablishmentClsNo, C.EstablishmentClsCode, C.EstablishmentClsName,
           CASE WHEN COALESCE(C.ParentClsNo, '') = '' THEN 'Kind' + C.EstablishmentKindNo ELSE C.ParentClsNo END,
           '/Kind' + C.EstablishmentKindNo + C.NoPath, '/Kind' + C.EstablishmentKindNo + C.NoPath,
           '/' + K.EstablishmentKindName + C.NamePath, C.StartState, C.ListSn, C.EstablishmentKindNo
    FROM TDG002 C
    INNER JOIN TDG001 K ON K.EstablishmentKindNo = C.EstablishmentKindNo
)";
}

} // namespace orvia::schema::account
