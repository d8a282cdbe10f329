#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC038()
{
    return R"(
table TBC038  default storage place per company, depot and product
  ID                  identity
  ComNo               text(30)
  DepotNo             text(30)
  PrdWithinNo         text(30)
  DepositaryNo        text(30)
  unique ComNo, DepotNo, PrdWithinNo
)";
}

} // namespace orvia::schema::account
