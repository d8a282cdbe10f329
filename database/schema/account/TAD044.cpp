#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The stock-out lines an installation bill was made from, one row per line.
const char* TAD044()
{
    return R"(
table TAD044  the stock-out rows an installation bill was made from
  detail of TDF005
  ID                  identity
  FixingDebugBN       text(20)
  OutStBN             text(20)
  OutStRowMark        int
  index FixingDebugBN
)";
}

} // namespace orvia::schema::account
