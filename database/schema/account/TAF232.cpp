#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The figures of a manual report data bill, one per row and column of its report.
// Every read finds a bill's lines by BlNo alone (a bill has one line per cell of
// its report), so that is the one index; an equality index, since a store writes
// tens of thousands of lines at once and a tree of caseless keys costs each of
// them a comparison per level.
const char* TAF232()
{
    return R"(
table TAF232  lines of manual report data
  detail of TAF231
  ID                  identity
  BlNo                text(30)
  ReportProjNo        text(30)
  ReportColumnNo      text(30)
  Sum                 money
  hash BlNo

view VAF232  the figures of the manual report data with their bill's report, unit and month
  BlNo                text(30)
  ReportNo            text(30)
  ComNo               text(20)
  DeptNo              text(20)
  YearMonth           datetime
  YearMonthStr        text(7)
  BlProcStateNo       text(20)
  ReportProjNo        text(30)
  ReportColumnNo      text(30)
  Sum                 money
  as
    SELECT L.BlNo, M.ReportNo, M.ComNo, M.DeptNo, M.YearMonth, CONVERT(VARCHAR(7), M.YearMonth, 120) AS YearMonthStr,
           M.BlProcStateNo, L.ReportProjNo, L.ReportColumnNo, L.Sum
    FROM TAF232 L INNER JOIN TAF231 M ON M.BlNo = L.BlNo
)";
}

} // namespace orvia::schema::account
