#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The price-limit approvals of the sales bills sold below their lowest
// prices: one row per approval or its withdrawal, written by the server's
// release of the bill.
const char* TBB027()
{
    return R"(
table TBB027  price-limit approvals of the sales bills
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  LimitPrcExamineState int default 1
  LimitExamineManNo   text(20)
  LimitPrcExamineDt   datetime
  Memo                text(500)
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
