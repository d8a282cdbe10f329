/*
 * Returns the schema text of the work records and of the view that shows them with names instead
 * of numbers. The table text also lists which operations write the rows, and the view resolves
 * people, departments, work kind and customer through outer joins, so a record with a missing
 * number is still listed. Work records meet the service demands and opportunities of TDF005
 * through ProjNo, and VDF005 reads the earliest Dt there as the response date.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Work records: one piece of work an employee does, or plans, on a day,
// between two times of day, for a customer (and a task or project of the
// service side). The customer forms list a unit's records; the view also
// gives the work kind, performer and description under the names the
// customers' condition uses (OperationSwitchNo, EmpNo, SwitchDescr).
const char* TDF006()
{
    // One employee table is joined three times, as P for the performer, R for the person who
    // registered the record and A for the auditor, and the department table twice. A new name
    // column must use the alias of the right role. The state texts test for 1 and send the rest to
    // ELSE, so a NULL FinishState reads 计划 like 0 does. FinishStateNm and FinishStateStr carry the
    // same expression and have to be changed together.
    return R"(
table TDF006  work records of employees
  writer 4001/203 a service demand moves its work records to its new customer
  writer 4001/204 a service demand deletes its work records with itself
  writer 4001/270 the work page of a service demand registers and keeps its work records
  writer 4002/203 an opportunity moves its work records to its new customer
  writer 4002/204 an opportunity deletes its work records with itself
  writer 4002/271 the work page of an opportunity registers and keeps its work records
  writer 4022/204 a task's delete frees the work records booked on it
  ID                  int key
  PerformManNo        text(20)
  PerformDeptNo       text(20)
  WorkTypeNo          text(20)
  WorkDescr           text(3000)
  ProjNo              text(20)
  Dt                  datetime
  StartTime           datetime
  EndTime             datetime
  FinishState         bit default 0
  AuditState          bit default 0
  AuditManNo          text(20)
  AuditTime           datetime
  PublishState        bit default 0
  RegManNo            text(20)
  RegDeptNo           text(20)
  RegTime             datetime
  Memo                text(500)
  TaskNo              text(20)
  ExteriorUnitNo      text(20)
  OriginState         bit default 0
  ChangeState         bit default 0
  RemindType          text(20)
  RemindTime          datetime
  RelevancyTime       datetime
  SynchroNo           int
  index ExteriorUnitNo
  index ProjNo
  index PerformManNo

view VDF006  the work records with the names of their people, departments, kind and customer and their states as texts
  ID                  int
  PerformManNo        text(20)
  PerformDeptNo       text(20)
  WorkTypeNo          text(20)
  WorkDescr           text(3000)
  ProjNo              text(20)
  Dt                  datetime
  StartTime           datetime
  EndTime             datetime
  FinishState         bit
  AuditState          bit
  AuditManNo          text(20)
  AuditTime           datetime
  PublishState        bit
  RegManNo            text(20)
  RegDeptNo           text(20)
  RegTime             datetime
  Memo                text(500)
  TaskNo              text(20)
  ExteriorUnitNo      text(20)
  OriginState         bit
  ChangeState         bit
  RemindType          text(20)
  RemindTime          datetime
  RelevancyTime       datetime
  SynchroNo           int
  PerformManNm        text(50)  "执行人"
  PerformDeptNm       text(50)
  RegManNm            text(50)
  RegDeptNm           text(50)
  AuditManNm          text(50)
  WorkTypeName        text(50)  "工作类型"
  ProjTypeNo          text(20)
  ProjTypeName        text(50)
  CAUnitNm            text(500)
  FinishStateNm       text(30)  "完成状态"
  FinishStateStr      text(30)
  AuditStateStr       text(30)  "审核状态"
  PublishStateNm      text(6)
  OperationSwitchNo   text(20)
  EmpNo               text(20)
  SwitchDescr         text(3000)
  as
    SELECT W.ID, W.PerformManNo, W.PerformDeptNo, W.WorkTypeNo, W.WorkDescr, W.ProjNo, W.Dt, W.StartTime, W.EndTime, W.FinishState,
           W.AuditState, W.AuditManNo, W.AuditTime, W.PublishState, W.RegManNo, W.RegDeptNo, W.RegTime, W.Memo, W.TaskNo,
           W.ExteriorUnitNo, W.OriginState, W.ChangeState, W.RemindType, W.RemindTime, W.RelevancyTime, W.SynchroNo,
           P.EmpNm AS PerformManNm, PD.DeptNm AS PerformDeptNm, R.EmpNm AS RegManNm, RD.DeptNm AS RegDeptNm, A.EmpNm AS AuditManNm,
           K.OperationSwitchName AS WorkTypeName, CAST(NULL AS VARCHAR(20)) AS ProjTypeNo, CAST(NULL AS VARCHAR(50)) AS ProjTypeName,
           U.CAUnitNm,
           CASE WHEN W.FinishState = 1 THEN '完结' ELSE '计划' END AS FinishStateNm,
           CASE WHEN W.FinishState = 1 THEN '完结' ELSE '计划' END AS FinishStateStr,
           CASE WHEN W.AuditState = 1 THEN '已审定' ELSE '未审定' END AS AuditStateStr,
           CASE WHEN W.PublishState = 1 THEN '已发布' ELSE '未发布' END AS PublishStateNm,
           W.WorkTypeNo AS OperationSwitchNo, W.PerformManNo AS EmpNo, W.WorkDescr AS SwitchDescr
    FROM TDF006 W
    LEFT OUTER JOIN TAF074 P ON P.EmpNo = W.PerformManNo
    LEFT OUTER JOIN TAF066 PD ON PD.DeptNo = W.PerformDeptNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = W.RegManNo
    LEFT OUTER JOIN TAF066 RD ON RD.DeptNo = W.RegDeptNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = W.AuditManNo
    LEFT OUTER JOIN TAD026 K ON K.OperationSwitchNo = W.WorkTypeNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = W.ExteriorUnitNo
)";
}

} // namespace orvia::schema::account
