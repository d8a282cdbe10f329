#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Made reports kept to be shown again: the report's document in its compressed
// container, the report kind it belongs to, who made it and who may view it.
const char* TAF215()
{
    return R"(
table TAF215  stored reports
  shared every operator keeps the reports he made
  ReportStorageNo     int key
  ReportStorageName   text(100)
  ReportKindNo        text(30)
  ReportData          binary
  RecReportManNo      text(20)
  RecReportDt         datetime
  ExamineManNo        memo
  index ReportKindNo
)";
}

} // namespace orvia::schema::account
