#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The price-limit log of the purchase orders: one row per approval (state 1)
// or cancel (state 0), by whom and when; the latest row (highest ID) of an
// order tells whether its prices stand approved.
const char* TBA020()
{
    return R"(
table TBA020  price-limit approvals and their cancels of the purchase orders
  ID                    identity
  BlKindNo              text(30)
  BlNo                  text(30)
  TiptopPrcExamineState bit default 0
  TiptopPrcExamineMan   text(20)
  TiptopPrcExamineTime  datetime
  Memo                  text(500)
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
