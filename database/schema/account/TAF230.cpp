#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The columns of a user report; a column number is unique over all reports,
// so that a formula finds a column by its number alone.
const char* TAF230()
{
    return R"(
table TAF230  report columns
  owner 3261,3262
  ID                  identity
  ReportColumnNo      text(30) key
  ReportColumnNm      text(200)
  AscrReportNo        text(30)
  ListSn              int
  ColumnExpressions   text(4000)
  index AscrReportNo

view VAF230  the report columns with their report's name
  ID                  int
  ReportColumnNo      text(30)
  ReportColumnNm      text(200)
  AscrReportNo        text(30)
  ReportName          text(50)
  ListSn              int
  ColumnExpressions   text(4000)
  as
    SELECT C.ID, C.ReportColumnNo, C.ReportColumnNm, C.AscrReportNo, R.ReportName, C.ListSn, C.ColumnExpressions
    FROM TAF230 C LEFT OUTER JOIN TAF220 R ON R.ReportNo = C.AscrReportNo
)";
}

} // namespace orvia::schema::account
