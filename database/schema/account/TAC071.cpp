#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The figures of a stored statement, one per item.
const char* TAC071()
{
    return R"(
table TAC071  lines of stored statement figures
  ID                  identity
  FinanceDataID       int
  ReportProjNo        text(30)
  Sum                 money
  index FinanceDataID
)";
}

} // namespace orvia::schema::account
