#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF222()
{
    return R"(
table TAF222  cell formulas of report items
  ID                  identity
  ReportProjNo        text(30)
  ReportColumnNo      text(30)
  Expressions         text(4000)
  index ReportProjNo
)";
}

} // namespace orvia::schema::account
