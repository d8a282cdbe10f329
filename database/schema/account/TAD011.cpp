/*
 * Returns the schema text of the customer class trees and of the views that read them. A row
 * points at its parent by ParentClsNo and also stores its full paths, so moving a class means
 * rewriting the paths of everything below it. VAD011_2 adds the administrative areas of TAD004 as
 * one more tree beside the classes.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The customer classes: every top row is a dimension with its classes below.
const char* TAD011()
{
    // StopUseState 1 means in use, whatever the name suggests, and it is the default. The
    // navigation views test each row's own state, so a class in use below a stopped parent still
    // appears, with a PID that matches no row. In VAD011_2 an area without a parent hangs from the
    // made-up root DY: area 01 with path /01/ becomes DY01 with PID DY and path /DY/01/. The casts
    // give the root row the declared column types, and ID and NoPath are wider than in TAD011 to
    // hold the prefix.
    return R"(
table TAD011  customer classes: trees of classes, one dimension per top row
  ID                  identity
  CustClsNo           text(20) key
  CustClsName         text(50)
  CustClsCode         text(20)
  ParentClsNo         text(20)
  ClsNoPath           text(500)
  ClsNamePath         text(1000)
  NoTableName         text(50)
  Start1Dt            datetime
  StopUseDt           datetime
  StopUseState        bit default 1
  DCustKindNo         text(20)
  ListSn              int
  index ClsNoPath

view VAD011_1  the customer-class tree of the navigation trees: the classes in use
  ID                  text(20)
  Code                text(20)
  Name                text(50)
  PID                 text(20)
  NoPath              text(500)
  ListSn              int
  as
    SELECT CustClsNo AS ID, CustClsCode AS Code, CustClsName AS Name, ParentClsNo AS PID, ClsNoPath AS NoPath, ListSn
    FROM TAD011 WHERE StopUseState = 1

view VAD011_2  the customer-class tree of the unit form's navigation: the classes in use and the areas as the dimension DY
  ID                  text(22)
  Name                text(50)
  PID                 text(22)
  NoPath              text(510)
  ListSn              int
  as
    SELECT CustClsNo AS ID, CustClsName AS Name, ParentClsNo AS PID, ClsNoPath AS NoPath, ListSn
    FROM TAD011 WHERE StopUseState = 1
    UNION ALL
    SELECT CAST('DY' AS VARCHAR(22)), CAST('地域' AS VARCHAR(50)), CAST(NULL AS VARCHAR(22)), CAST('/DY/' AS VARCHAR(510)), 0
    UNION ALL
    SELECT 'DY' + AdminAreaNo, AdminAreaName, CASE WHEN ParentAreaNo IS NULL OR ParentAreaNo = '' THEN 'DY' ELSE 'DY' + ParentAreaNo END,
           '/DY' + NoPath, ListSn
    FROM TAD004 WHERE StopUseState = 1

view VAD011  the customer classes with the name of their parent
  ID                  int
  CustClsNo           text(20)
  CustClsName         text(50)
  CustClsCode         text(20)
  ParentClsNo         text(20)
  ClsNoPath           text(500)
  ClsNamePath         text(1000)
  NoTableName         text(50)
  Start1Dt            datetime
  StopUseDt           datetime
  StopUseState        bit
  DCustKindNo         text(20)
  ListSn              int
  ParentClsName       text(50)
  as
    SELECT C.ID, C.CustClsNo, C.CustClsName, C.CustClsCode, C.ParentClsNo, C.ClsNoPath, C.ClsNamePath, C.NoTableName,
           C.Start1Dt, C.StopUseDt, C.StopUseState, C.DCustKindNo, C.ListSn, P.CustClsName AS ParentClsName
    FROM TAD011 C LEFT OUTER JOIN TAD011 P ON P.CustClsNo = C.ParentClsNo
)";
}

} // namespace orvia::schema::account
