#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Statement figures stored per template, company and month (the first of it).
const char* TAC070()
{
    return R"(
table TAC070  stored statement figures
  owner 2013, 2015
  FinanceDataID       int key
  ReportTemplateNo    text(30)
  ComNo               text(20)
  YearMonth           datetime
  EstabReportManNo    text(20)
  EstabReportDt       datetime
  unique ReportTemplateNo, ComNo, YearMonth
)";
}

} // namespace orvia::schema::account
