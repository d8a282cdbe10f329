#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The foreign-currency figures of an opening record, beside its local ones.
const char* TCC037()
{
    return R"(
table TCC037  foreign-currency opening balances
  owner 3468
  ID                  identity
  No                  text(30)
  RowNo               int
  EndBalance          money  "期初余额"
  CPDebitTote         money  "累计借方"
  CPLendTote          money  "累计贷方"
  ExteriorMoneyNo     text(20)  "外币"
  ExteriorEndBalance  money  "外币期初余额"
  ExteriorCPDebitTote money  "外币累计借方"
  ExteriorCPLendTote  money  "外币累计贷方"
  index No
)";
}

} // namespace orvia::schema::account
