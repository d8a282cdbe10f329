#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The templates of one report object follow one another in time: each
// starts on the first of a month, the one before ends the day before, and
// the latest stays open (EndDt NULL). A name is used once per object.
const char* TAC061()
{
    return R"(
table TAC061  statement templates
  owner 2013, 2015, 2022
  ID                  identity
  TemplateNo          text(30) key   "模板编号"
  TemplateName        text(50)       "模板名称"
  ReportObjectNo      int            "报表对象"
  StopUseState        bit default 0  "停用"
  StartDt             datetime       "启用年月"
  EndDt               datetime       "截止日期"
  WorkoutMan          text(20)       "制作人"
  WorkoutDt           datetime       "制作日期"
  Memo                text(500)      "备注"
  unique ReportObjectNo, TemplateName
  unique ReportObjectNo where EndDt IS NULL

view VAC061  the statement templates with their maker's name (a template's stop mark is 1 when stopped, unlike the use states of code tables)
  ID                  int
  TemplateNo          text(30)       "模板编号"
  TemplateName        text(50)       "模板名称"
  ReportObjectNo      int            "报表对象"
  StoppedMark         bit            "停用"
  StartDt             datetime       "启用年月"
  EndDt               datetime       "截止日期"
  WorkoutMan          text(20)       "制作人"
  EmpNm               text(50)       "制作人姓名"
  WorkoutDt           datetime       "制作日期"
  Memo                text(500)      "备注"
  as
    SELECT T.ID, T.TemplateNo, T.TemplateName, T.ReportObjectNo, T.StopUseState AS StoppedMark, T.StartDt, T.EndDt, T.WorkoutMan, E.EmpNm,
           T.WorkoutDt, T.Memo
    FROM TAC061 T LEFT OUTER JOIN TAF074 E ON E.EmpNo = T.WorkoutMan
)";
}

} // namespace orvia::schema::account
