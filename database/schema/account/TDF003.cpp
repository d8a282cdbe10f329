/*
 * Returns the schema text of the tasks and of a view that resolves their people, duty, project,
 * state and standard task. One table serves duties, projects, service demands and opportunities,
 * and the writer lines name the other forms that change its rows and why. The view reaches a
 * task's duty through DutyNo, then the duty's class for the path and its holder for the person
 * responsible. Each of these is an outer join, so a task with only a project, or with neither, is
 * still listed, with nulls in the columns that found no match.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The tasks: issued by one employee to the person in charge, against a duty
// (DutyNo) or a project, open ("1") until finished ("2") with a note.
const char* TDF003()
{
    // NoPath joins the class path, a '0', the duty number and '/': a class path '/01/' and duty
    // '7' give '/01/07/', and a task without a duty has none. The holder is joined on DutyNo
    // alone, so a task shows once only while its duty has one row in TAX042. TaskState is text,
    // hence the quoted '1' and '2'. TaskStateNm reads every value but '2', null included, as
    // unfinished, while TaskStateName comes from TAX053. Task types other than '1' and '2' read as
    // '日常任务'. RationWorkTime is the task's own figure, ConsultWorkTime the standard task's.
    return R"(
table TDF003  tasks
  owner 1952
  writer 1950 the task list of a duty in the duty form issues and keeps its tasks
  writer 4001/204 a service demand deletes its tasks with itself
  writer 4001/270 the task page of a service demand gives and keeps its tasks
  writer 4022 the tasks of service demands and projects are given and kept in their own form
  writer 4002/204 an opportunity deletes its tasks with itself
  writer 4002/271 the task page of an opportunity gives and keeps its tasks
  ID                  identity
  TaskNo              text(20) key
  ProjNo              text(20)
  OrderManNo          text(20)
  OrderTime           datetime
  DemandCompDt        datetime
  DemandCompTime      datetime
  TakeOnManNo         text(20)
  TaskExp             text(500)
  RegTime             datetime
  RegManNo            text(20)
  PlanStartDt         datetime
  PlanStartTime       datetime
  PlanEndDt           datetime
  PlanEndTime         datetime
  TaskState           text(1) default '1'
  DutyNo              text(20)
  FinishCircs         text(250)
  IfAlSend            bit default 0
  TaskName            text(50)
  TaskTypeNo          text(20)
  DemandStartDt       datetime
  ManageManList       text(2000)
  StandardTaskNo      text(20)
  RationWorkTime      int
  WorkClsNo           text(20)
  index DutyNo
  index ProjNo
  index OrderManNo

view VDF003  tasks with the names of their people, their duty and its holder
  ID                  int
  TaskNo              text(20)
  TaskExp             text(500)
  TaskState           text(1)
  TaskStateNm         text(10)  "任务状态"
  ProjNo              text(20)
  OrderManNo          text(20)
  OrderManNm          text(50)  "下达人"
  OrderTime           datetime
  RegManNo            text(20)
  RegManNm            text(50)
  RegTime             datetime
  TakeOnManNo         text(20)
  TakeOnManNm         text(50)  "承接人"
  DemandCompDt        datetime
  DemandCompTime      datetime
  PlanStartDt         datetime
  PlanStartTime       datetime
  PlanEndDt           datetime
  PlanEndTime         datetime
  DutyNo              text(20)
  DutyName            text(50)
  DutyManNo           text(20)
  DutyManNm           text(50)  "负责人"
  NoPath              text(600)
  FinishCircs         text(250)
  IfAlSend            bit
  IfAlSendStr         text(10)
  TaskName            text(50)  "任务名称"
  TaskTypeNo          text(20)
  TaskTypeNoStr       text(6)   "任务类型"
  TaskStateName       text(50)  "任务状态"
  DemandStartDt       datetime
  ManageManList       text(2000)
  StandardTaskNo      text(20)
  StandardTaskName    text(50)  "标准任务"
  ConsultWorkTime     int
  RationWorkTime      int       "参考工时"
  WorkClsNo           text(20)
  ProjName            text(50)  "项目名称"
  ProjTypeNo          text(20)
  ProjTypeName        text(50)  "项目类型"
  ExteriorUnitNo      text(20)
  as
    SELECT T.ID, T.TaskNo, T.TaskExp, T.TaskState,
           CASE WHEN T.TaskState = '2' THEN '已完结' ELSE '未完结' END AS TaskStateNm,
           T.ProjNo, T.OrderManNo, O.EmpNm AS OrderManNm, T.OrderTime, T.RegManNo, R.EmpNm AS RegManNm, T.RegTime,
           T.TakeOnManNo, K.EmpNm AS TakeOnManNm, T.DemandCompDt, T.DemandCompTime, T.PlanStartDt, T.PlanStartTime,
           T.PlanEndDt, T.PlanEndTime, T.DutyNo, D.DutyName, H.EmpNo AS DutyManNo, M.EmpNm AS DutyManNm,
           C.NoPath + '0' + T.DutyNo + '/' AS NoPath, T.FinishCircs, T.IfAlSend,
           CASE WHEN T.IfAlSend = 1 THEN '已发送' ELSE '未发送' END AS IfAlSendStr, T.TaskName, T.TaskTypeNo,
           CASE WHEN T.TaskTypeNo = '1' THEN '周任务' WHEN T.TaskTypeNo = '2' THEN '月任务' ELSE '日常任务' END AS TaskTypeNoStr,
           S.TaskStateName, T.DemandStartDt, T.ManageManList, T.StandardTaskNo, ST.StandardTaskName, ST.ConsultWorkTime,
           T.RationWorkTime, T.WorkClsNo, P.ProjName, P.ProjTypeNo, PT.ProjTypeName, P.ExteriorUnitNo
    FROM TDF003 T
    LEFT OUTER JOIN TAX053 S ON S.TaskStateNo = T.TaskState
    LEFT OUTER JOIN TDF008 ST ON ST.StandardTaskNo = T.StandardTaskNo
    LEFT OUTER JOIN TDF005 P ON P.ProjNo = T.ProjNo
    LEFT OUTER JOIN TAX060 PT ON PT.ProjTypeNo = P.ProjTypeNo
    LEFT OUTER JOIN TAF074 O ON O.EmpNo = T.OrderManNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = T.RegManNo
    LEFT OUTER JOIN TAF074 K ON K.EmpNo = T.TakeOnManNo
    LEFT OUTER JOIN TAX040 D ON D.DutyNo = T.DutyNo
    LEFT OUTER JOIN TAX041 C ON C.DutyClsNo = D.DutyClsNo
    LEFT OUTER JOIN TAX042 H ON H.DutyNo = T.DutyNo
    LEFT OUTER JOIN TAF074 M ON M.EmpNo = H.EmpNo
)";
}

} // namespace orvia::schema::account
