#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// An item hangs under its parent item of the same report (path of numbers and
// of names from the root), as the items' set-up window and its parent chooser show them.
const char* TAF221()
{
    return R"(
table TAF221  report items
  ID                  identity
  ReportNo            text(30)
  ReportProjNo        text(30) key
  ReportProjName      text(100)
  ParentNo            text(30)
  NoPath              text(500)
  NamePath            text(1000)
  Level               int
  ListSn              int
  TextMark            bit default 0
  IfColumnbreakStart  bit default 0
  NoPrintMark         bit default 0
  index ReportNo
)";
}

} // namespace orvia::schema::account
