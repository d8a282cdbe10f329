#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Which business bills a voucher was posted from. VoucherID is still kept as
// text here, as the bill forms and the report review read it. A bill is
// posted once: its kind and number are the key, whatever two clients do.
// Its BlKindNo is the posted bill's kind, not a kind of its own: the voucher
// entry alone writes it, so that its rows are not taken for the bills' own.
const char* TCC007()
{
    return R"(
table TCC007  bills posted to vouchers
  owner 3461
  ID                  identity
  VoucherID           text(30)
  BlKindNo            text(30)
  BlNo                text(30)
  Sum                 money
  OutAccountTypeNo    text(20)
  index VoucherID
  unique BlKindNo, BlNo

)";
}

} // namespace orvia::schema::account
