#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The progressive income tax table: level 0's upper limit is the allowance,
// each higher level's upper limit closes its range (the top one is open), and
// the quick deductions are rewritten from the limits and rates on every save.
const char* TAC057()
{
    return R"(
table TAC057  income tax levels
  owner 3905
  ID                  identity
  TaxrateLeveled      int  "税率级别"
  IncomeUpperLimit    money default 0  "收入上限"
  Taxrate             decimal(9,6)  "税率"
  SCalcDSum           money default 0  "速算扣除数"
  TaxrateKind         int default 0  "税率表类别"
  unique TaxrateKind, TaxrateLeveled

view VAC057  income tax levels
  ID                  int
  TaxrateLeveled      int  "税率级别"
  IncomeUpperLimit    money  "收入上限"
  Taxrate             decimal(9,6)  "税率"
  SCalcDSum           money  "速算扣除数"
  TaxrateKind         int  "税率表类别"
  as
    SELECT ID, TaxrateLeveled, IncomeUpperLimit, Taxrate, SCalcDSum, TaxrateKind FROM TAC057
)";
}

} // namespace orvia::schema::account
