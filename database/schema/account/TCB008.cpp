#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The payment terms of a bill: the dates its amount falls due, each with the
// share due then as a fraction (0.3 for 30 %). Purchase orders and receipts
// keep theirs here, each row named by the bill's kind and number. A row with
// CashPointMark set is a cash-discount point instead: paid in full by its date,
// the bill earns CashPointRate (0.02 for 2 %) off what is still open; it
// takes no share of the amount.
const char* TCB008()
{
    return R"(
table TCB008  payment terms of the bills, the share of the amount due at each date
  owner 2101,2201
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PayCloseDt          datetime
  CashPointRate       decimal(18,6) default 0
  CashPointMark       bit default 0  "现金点"
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
