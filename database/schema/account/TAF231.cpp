#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Figures of a report entered by hand or stored by a calculation: one bill per
// report, company and month (YearMonth is always the first of its month, so the
// unique index refuses a second bill of the month whatever day it was meant
// for). A department's bill leaves ComNo NULL, never '', so that departments of
// one month do not collide.
const char* TAF231()
{
    return R"(
table TAF231  manual report data
  owner 3261
  ID                  identity
  BlKindNo            text(20) default 'TAF231'
  BlNo                text(30) key
  ReportNo            text(30)
  ComNo               text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  YearMonth           datetime
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  RecManNo            text(20)
  RecDt               datetime
  Memo                text(500)
  unique ReportNo, ComNo, YearMonth
  index ReportNo, YearMonth
  index ComNo, YearMonth

view VAF231  the manual report data with the names of report, company, department, employee and states
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  ReportNo            text(30)
  ReportName          text(50)
  ComNo               text(20)
  ComNm               text(50)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  YearMonth           datetime
  YearMonthStr        text(7)
  BlProcStateNo       text(20)
  BlProcStateName     text(20)
  BlActStateNo        text(20)
  BlActStateName      text(20)
  RecManNo            text(20)
  RecManNm            text(50)
  RecDt               datetime
  Memo                text(500)
  as
    SELECT M.ID, M.BlKindNo, M.BlNo, M.ReportNo, R.ReportName, M.ComNo, TAF022.ComNm, M.DeptNo, TAF066.DeptNm, M.EmpNo,
           E.EmpNm, M.YearMonth, CONVERT(VARCHAR(7), M.YearMonth, 120) AS YearMonthStr, M.BlProcStateNo,
           TAS032.BlProcStateName, M.BlActStateNo,
           CASE WHEN M.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName, M.RecManNo,
           W.EmpNm AS RecManNm, M.RecDt, M.Memo
    FROM TAF231 M LEFT OUTER JOIN TAF220 R ON R.ReportNo = M.ReportNo
    LEFT OUTER JOIN TAF022 ON TAF022.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 ON TAF066.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.EmpNo
    LEFT OUTER JOIN TAF074 W ON W.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAS032 ON TAS032.BlProcStateNo = M.BlProcStateNo
)";
}

} // namespace orvia::schema::account
