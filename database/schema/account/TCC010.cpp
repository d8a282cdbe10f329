#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCC010()
{
    return R"(
table TCC010  receivables and payables pool
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  CANo                text(30)
  PayBN               text(40)
  MoneyVerifyNo       text(30)
  EnterTime           datetime
  ChangeTime          datetime
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
