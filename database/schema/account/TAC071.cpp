#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The figures of a stored statement, one per item (and per column of a
// template with a column list, AscrpFieldSn from 1; NULL for one column).
const char* TAC071()
{
    return R"(
table TAC071  lines of stored statement figures
  owner 2013, 2015
  ID                  identity
  FinanceDataID       int
  ReportProjNo        text(30)
  Sum                 money
  AscrpFieldSn        int
  index FinanceDataID, ReportProjNo
)";
}

} // namespace orvia::schema::account
