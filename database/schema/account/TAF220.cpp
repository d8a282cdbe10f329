#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// User reports with their items and cell formulas, and the statement templates
// with their items; a template's items take part in the formulas as the rows of
// a one-column report (their formulas carry no column).
const char* TAF220()
{
    return R"(
table TAF220  user reports
  ID                  identity
  ReportNo            text(30) key
  ReportName          text(50)
)";
}

} // namespace orvia::schema::account
