#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A label item (TextMark) only titles the items below it: nothing is booked to it.
const char* TAC028()
{
    return R"(
table TAC028  statement items
  ID                  identity
  TemplateNo          text(30)
  ReportProjNo        text(30) key
  ReportProjName      text(100)
  ParentReportProjNo  text(30)
  NoPath              text(500)
  ListSn              int
  ReportObjectNo      int
  TextMark            bit default 0
  index TemplateNo
)";
}

} // namespace orvia::schema::account
