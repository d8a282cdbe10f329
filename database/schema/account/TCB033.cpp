#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The balances the bank reported for the company's accounts, one row per
// account and day fetched; a later fetch on the same day replaces it.
const char* TCB033()
{
    return R"(
table TCB033  balances the bank reported
  ID                  identity
  AccountNo           text(20)       "账户"
  QueryDt             datetime       "查询日期"
  Balance             decimal(19,4)  "余额"
  UsableBalance       decimal(19,4)  "可用余额"
  HandleEmpNo         text(20)       "查询人"
  index AccountNo, ID
)";
}

} // namespace orvia::schema::account
