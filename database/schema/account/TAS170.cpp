#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The explanation of a line of the flow chart: from operation ParentBlNo /
// ParentHandleNo to operation BlNo / HandleNo (BlNo names the object).
const char* TAS170()
{
    return R"(
table TAS170  explanations of the lines between operations in the flow charts
  ID                  identity
  BlNo                int
  HandleNo            int
  ParentBlNo          int
  ParentHandleNo      int
  Exp                 memo
)";
}

} // namespace orvia::schema::account
