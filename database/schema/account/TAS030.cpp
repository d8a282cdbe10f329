/*
 * Declares the bill kinds and three views that treat bills, reports and base data as one list of
 * objects. VAS030_01 unites TAS030, TAS051 and TAS050 as object types 1, 2 and 3 and adds the
 * system from TAS067 and TAF201. VAS030_04 and VAS030_03 select from it, so a change to its
 * columns or rows reaches both. A kind without an ObjectNo appears in none of them.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The outer joins keep an object that has no system, with null system fields, and give an object
// placed in two systems two rows, so ObjectNo alone does not identify a row. VAS030_04 drops the
// objects without a system; VAS030_03 keeps them.
const char* TAS030()
{
    // An object's own IfDisplayInMenu of 0 wins; otherwise its system decides: object 1 with
    // system 0 gives 0, 1 with 1 gives 1, and 1 without a system gives null. A null flag in the
    // kind's own row counts as 1. A null StopUseState also becomes 1 for reports and base data,
    // but stays null for bills.
    return R"(
table TAS030  bill kinds
  BlKindNo            text(30) key
  BlKindCode          text(30)
  BlKindName          text(100)
  ObjectNo            int
  ExamineFlowIfStart  bit default 0
  ExamineFlowIfInure  bit default 0
  AttachIfStart       bit default 0
  AuditMark           bit default 0
  IfNeedOperationType bit default 0
  StopUseState        bit default 1
  IfDisplayInMenu     bit default 1
  ApplicationType     int
  FieldRegMessage     text(40)
  SysObjectMark       bit
  SysObjectCode       text(40)
  SysObjectName       text(40)
  CatalogNo           text(40)
  CatalogCode         text(40)
  CatalogName         text(40)
  IfNeedCustomProc    bit
  IfNeedIdntNo        bit
  ID                  int
  TableName           text(40)
  UserIdntNo          text(20)
  NowBNPType          int
  AllowObjectStopUse  bit
  index ObjectNo
  unique UserIdntNo where UserIdntNo <> ''

view VAS030_01  objects: bill kinds, report kinds and base-data kinds with their systems, in menus when both are
  ObjectNo            int
  ObjectName          text(100)
  BlKindNo            text(30)
  ObjectTypeNo        int
  SysNo               text(20)
  ListSn              int
  PrdNo               text(20)
  NoPath              text(200)
  StopUseState        bit
  TAF201StopUseState  bit
  AllowObjectStopUse  bit
  IfDisplayInMenu     bit
  as
    SELECT O.ObjectNo, O.ObjectName, O.BlKindNo, O.ObjectTypeNo, TAS067.SysNo, TAS067.sn AS ListSn,
           TAF201.PrdNo, TAF201.NoPath, O.StopUseState, TAF201.StopUseState AS TAF201StopUseState,
           O.AllowObjectStopUse,
           CASE WHEN O.IfDisplayInMenu = 0 THEN O.IfDisplayInMenu ELSE TAF201.IfDisplayInMenu END AS IfDisplayInMenu
    FROM (SELECT ObjectNo, BlKindName AS ObjectName, BlKindNo, 1 AS ObjectTypeNo, StopUseState, AllowObjectStopUse,
                 ISNULL(IfDisplayInMenu, 1) AS IfDisplayInMenu FROM TAS030
          WHERE ObjectNo IS NOT NULL
          UNION ALL SELECT ObjectNo, ReportKindName, ReportKindNo, 2, ISNULL(StopUseState, 1), AllowObjectStopUse,
                 ISNULL(IfDisplayInMenu, 1) FROM TAS051
          WHERE ObjectNo IS NOT NULL
          UNION ALL SELECT ObjectNo, BasedDataKindName, BasedDataKindNo, 3, ISNULL(StopUseState, 1), AllowObjectStopUse,
                 ISNULL(IfDisplayInMenu, 1) FROM TAS050
          WHERE ObjectNo IS NOT NULL) AS O
    LEFT OUTER JOIN TAS067 ON TAS067.ObjectNo = O.ObjectNo
    LEFT OUTER JOIN TAF201 ON TAF201.SysNo = TAS067.SysNo

view VAS030_04  objects placed in systems, whether they may be stopped and whether their system is shown
  ObjectNo            int
  ObjectName          text(100)
  BlKindNo            text(30)
  ObjectTypeNo        int
  SysNo               text(20)
  ListSn              int
  PrdNo               text(20)
  NoPath              text(200)
  StopUseState        bit
  TAF201StopUseState  bit
  AllowObjectStopUse  bit
  IfDisplayInMenu     bit
  as
    SELECT ObjectNo, ObjectName, BlKindNo, ObjectTypeNo, SysNo, ListSn, PrdNo, NoPath, StopUseState, TAF201StopUseState,
           AllowObjectStopUse, IfDisplayInMenu
    FROM VAS030_01 WHERE SysNo IS NOT NULL

view VAS030_03  object states: one row per object and system it belongs to, with both states
  ObjectNo            int
  ObjectName          text(100)
  BlKindNo            text(30)
  ObjectTypeNo        int
  SysNo               text(20)
  PrdNo               text(20)
  StopUseState        bit
  TAF201StopUseState  bit
  as
    SELECT ObjectNo, ObjectName, BlKindNo, ObjectTypeNo, SysNo, PrdNo, StopUseState, TAF201StopUseState
    FROM VAS030_01
)";
}

} // namespace orvia::schema::account
