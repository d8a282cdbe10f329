#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The codes of another accounting system already brought in, each against the
// number this account set gave it, so that a workbook read twice adds nothing
// the second time.
const char* TAS072()
{
    return R"(
table TAS072  outside codes and the numbers they were given here
  ID                  identity
  ObjectTypeNo        text(20)
  ObjectNo            text(30)
  WithinNo            text(50)
  ExteriorNo          text(100)
  index ObjectNo, ExteriorNo
)";
}

} // namespace orvia::schema::account
