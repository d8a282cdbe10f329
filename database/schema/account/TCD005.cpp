/*
 * Lays out the numbers given to the units of entry rows, keyed by BankrollID and found again by
 * kind and bill number.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCD005()
{
    return R"(
table TCD005  asset numbers of asset entry rows
  BankrollID          text(50) key
  BlKindNo            text(30)
  BlNo                text(30)
  RowMark             int
  Sn                  int
  BankrollNo          text(60)
  Memo                text(200)
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
