#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The balances the bank reported for the company's accounts (by their bank
// account numbers), one row per account and day: a later fetch on the same
// day replaces it; an account's latest row has its highest ID.
const char* TCB033()
{
    return R"(
table TCB033  balances the bank reported
  ID                  identity
  AccountNo           text(50)       "银行账号"
  Balance             decimal(19,4)  "余额"
  Time                datetime       "查询时间"
  index AccountNo, ID
)";
}

} // namespace orvia::schema::account
