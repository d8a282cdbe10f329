#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// User reports with their items and cell formulas, and the statement templates
// with their items; a template's items take part in the formulas as the rows of
// a one-column report (their formulas carry no column). The viewer and
// maintainer lists hold quoted identifiers ('5','12'), so that a whole-key
// match never takes '1' for '12'.
const char* TAF220()
{
    return R"(
table TAF220  user reports
  ID                  identity
  ReportNo            text(30) key
  ReportName          text(50)
  ReportListKind      text(50)
  ParalExpressionsList text(4000)
  ReportParameList    text(4000)
  ExamineManList      text(4500)
  MaintenanceManList  text(4500)
  FieldNameList       text(4000)
  RecManNo            text(20)
  ParentReport        text(30)
  ParentReportProj    text(30)

view VAF220  the user reports with the name of who recorded them
  ID                  int
  ReportNo            text(30)
  ReportName          text(50)
  ReportListKind      text(50)
  ParalExpressionsList text(4000)
  ReportParameList    text(4000)
  ExamineManList      text(4500)
  MaintenanceManList  text(4500)
  FieldNameList       text(4000)
  RecManNo            text(20)
  RecManNm            text(50)
  ParentReport        text(30)
  ParentReportProj    text(30)
  as
    SELECT R.ID, R.ReportNo, R.ReportName, R.ReportListKind, R.ParalExpressionsList, R.ReportParameList, R.ExamineManList,
           R.MaintenanceManList, R.FieldNameList, R.RecManNo, TAF074.EmpNm AS RecManNm, R.ParentReport, R.ParentReportProj
    FROM TAF220 R LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = R.RecManNo
)";
}

} // namespace orvia::schema::account
