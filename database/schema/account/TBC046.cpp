#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC046()
{
    return R"(
table TBC046  contracts, the least the purchase invoices read: the party, the amount and the verification group
  ID                  identity
  BlKindNo            text(30) not null
  BlNo                text(30) not null
  OperationDt         datetime
  ComNo               text(20)
  ExteriorUnitNo      text(20)
  ContractSum         money
  InvVerifyNo         int
  SaleInv             bit default 0
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  Memo                text(500)
  unique BlKindNo, BlNo
  index InvVerifyNo
)";
}

} // namespace orvia::schema::account
