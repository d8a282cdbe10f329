#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The calculation levels of a report's cells: every cell of the report or none
// (none: to be computed on the next calculation).
const char* TAF350()
{
    return R"(
table TAF350  calculation levels of report cells
  owner 3261,3262,3263
  ID                  identity
  ReportNo            text(30)
  ReportProjNo        text(30)
  ReportColNo         text(30)
  CalcPriGrade        int
  index ReportNo
  shared every run of a report writes the levels it derives from the cells
)";
}

} // namespace orvia::schema::account
