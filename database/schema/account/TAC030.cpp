#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The get-data functions (their stored procedures) a statement kind offers.
const char* TAC030()
{
    return R"(
table TAC030  get-data functions per statement kind
  ID                  identity
  ReportObjectNo      int
  CalcExpressions     text(100)
  index ReportObjectNo
)";
}

} // namespace orvia::schema::account
