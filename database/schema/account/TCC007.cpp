#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Which business bills a voucher was posted from.
const char* TCC007()
{
    return R"(
table TCC007  bills posted to vouchers
  owner 3461, 3462
  ID                  identity
  VoucherID           int
  BlKindNo            text(30)
  BlNo                text(30)
  Sum                 money
  OutAccountTypeNo    text(20)
  index VoucherID
  index BlKindNo, BlNo

)";
}

} // namespace orvia::schema::account
