#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCB001()
{
    return R"(
table TCB001  receipts
  ID                  identity
  GathBN              text(30) key
  BlKindNo            text(30)
  GathPayTypeNo       text(20)
  ContractBN          text(30)
  ComNo               text(20)
  AccountNo           text(20)
  RecDt               datetime
  SquareDt            datetime
  SquareSum           money
  AffirmManNo         text(20)
  AffirmDt            datetime
  BlProcStateNo       text(20)
  Memo                text(500)
  index AccountNo
)";
}

} // namespace orvia::schema::account
