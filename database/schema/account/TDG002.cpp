#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The classes of facilities, a tree under each kind; and the tree of kinds
// and classes the desk shows, a kind's node "Kind" and its number.
const char* TDG002()
{
    return R"(
table TDG002  facility classes
  owner 20203
  ID                  identity
  EstablishmentKindNo text(20)  "设施种类"
  EstablishmentClsNo  text(20) key  "类别编号"
  EstablishmentClsCode text(50)  "简称"
  EstablishmentClsName text(100)  "名称"
  ParentClsNo         text(20)  "上级类别"
  NoPath              text(500)
  NamePath            text(1000) "类别路径"
  StartState          bit default 1  "启用"
  ListSn              int       "序号"
  unique EstablishmentKindNo, EstablishmentClsName
  unique EstablishmentKindNo, EstablishmentClsCode where EstablishmentClsCode <> ''
  index NoPath
  index ParentClsNo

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
