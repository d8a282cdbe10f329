#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF221()
{
    return R"(
table TAF221  report items
  ID                  identity
  ReportNo            text(30)
  ReportProjNo        text(30) key
  ReportProjName      text(100)
  Level               int
  ListSn              int
  index ReportNo
)";
}

} // namespace orvia::schema::account
