#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The companies whose figures may be entered for a report.
const char* TAF233()
{
    return R"(
table TAF233  companies of a report
  owner 3261
  ID                  identity
  ReportNo            text(30)
  ComNo               text(20)
  unique ReportNo, ComNo
)";
}

} // namespace orvia::schema::account
