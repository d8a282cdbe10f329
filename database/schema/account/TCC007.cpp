#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCC007()
{
    return R"(
table TCC007  voucher lines
  ID                  identity
  VoucherID           text(30)
  BlKindNo            text(30)
  BlNo                text(30)
  index VoucherID
)";
}

} // namespace orvia::schema::account
