#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// One formula per cell: a statement item's formula carries no column (read as
// "COL1"). The mark says whether the cell uses this formula, its row's or its
// column's; "DNP16" marks a cell entered by hand.
const char* TAF222()
{
    return R"(
table TAF222  cell formulas of report items
  owner 3261,3262,2013,2015,2022
  ID                  identity
  ReportProjNo        text(30)
  DataOriginNo        text(30)
  Expressions         text(4000)
  ReportColumnNo      text(30)
  PayOutSubjectNos    text(4000)
  ExpressionsMark     int
  index ReportProjNo
  unique ReportProjNo, ReportColumnNo
)";
}

} // namespace orvia::schema::account
