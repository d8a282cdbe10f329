/*
 * Gives the schema text of a class tree and the views that read it. The class rows are stored once
 * with their paths; one view reshapes them into the ID and PID form of a navigation tree, and a
 * second adds the areas of TAD004 to that form as one more tree. Further views add the parent's
 * name or pair the classes with the units linked through TAF041. The navigation views and the unit
 * view leave out classes whose Start1State is not 1, while VAF040 keeps them.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The supplier classes: every top row is a dimension with its classes below.
const char* TAF040()
{
    // In VAF040_3 the prefix DY keeps area keys apart from class keys and hangs the areas under
    // one made-up root. Area 0101 with parent 01 and path /01/0101/ becomes DY0101 under DY01 with
    // path /DY/01/0101/; an area whose parent is NULL or empty goes straight under DY. That is why
    // the keys are 22 wide and the paths 510, more than the 20 and 500 of the table. StopUseState
    // = 1 picks the areas in use, in spite of its name. VAF040_2 gives one row per link, so a unit
    // with two classes in use appears twice.
    return R"(
table TAF040  supplier classes: trees of classes, one dimension per top row
  ID                  identity
  SplClsNo            text(20) key
  SplClsName          text(50)
  SplClsCode          text(20)
  ParentClsNo         text(20)
  NoPath              text(500)
  NamePath            text(1000)
  NoTableName         text(50)
  Start1State         bit default 1
  ListSn              int
  index NoPath

view VAF040_1  the supplier-class tree of the navigation trees: the classes in use
  ID                  text(20)
  Code                text(20)
  Name                text(50)
  PID                 text(20)
  NoPath              text(500)
  ListSn              int
  as
    SELECT SplClsNo AS ID, SplClsCode AS Code, SplClsName AS Name, ParentClsNo AS PID, NoPath, ListSn
    FROM TAF040 WHERE Start1State = 1

view VAF040_3  the supplier-class tree of the unit form's navigation: the classes in use and the areas as the dimension DY
  ID                  text(22)
  Name                text(50)
  PID                 text(22)
  NoPath              text(510)
  ListSn              int
  as
    SELECT SplClsNo AS ID, SplClsName AS Name, ParentClsNo AS PID, NoPath, ListSn
    FROM TAF040 WHERE Start1State = 1
    UNION ALL
    SELECT CAST('DY' AS VARCHAR(22)), CAST('地域' AS VARCHAR(50)), CAST(NULL AS VARCHAR(22)), CAST('/DY/' AS VARCHAR(510)), 0
    UNION ALL
    SELECT 'DY' + AdminAreaNo, AdminAreaName, CASE WHEN ParentAreaNo IS NULL OR ParentAreaNo = '' THEN 'DY' ELSE 'DY' + ParentAreaNo END,
           '/DY' + NoPath, ListSn
    FROM TAD004 WHERE StopUseState = 1

view VAF040  the supplier classes with the name of their parent
  ID                  int
  SplClsNo            text(20)
  SplClsName          text(50)
  SplClsCode          text(20)
  ParentClsNo         text(20)
  NoPath              text(500)
  NamePath            text(1000)
  NoTableName         text(50)
  Start1State         bit
  ListSn              int
  ParentClsName       text(50)
  as
    SELECT C.ID, C.SplClsNo, C.SplClsName, C.SplClsCode, C.ParentClsNo, C.NoPath, C.NamePath, C.NoTableName,
           C.Start1State, C.ListSn, P.SplClsName AS ParentClsName
    FROM TAF040 C LEFT OUTER JOIN TAF040 P ON P.SplClsNo = C.ParentClsNo
view VAF040_2  the suppliers of each class in use, with the class's paths
  SplNo               text(20)
  SplClsNo            text(20)
  SplClsName          text(50)
  NoPath              text(500)
  NamePath            text(1000)
  as
    SELECT L.SplNo, C.SplClsNo, C.SplClsName, C.NoPath, C.NamePath
    FROM TAF041 L INNER JOIN TAF040 C ON C.SplClsNo = L.SplClsNo
    WHERE C.Start1State = 1
)";
}

} // namespace orvia::schema::account
