#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A supplier's payment terms (采购帐期): each term of a unit, one of them
// perhaps its default, with its steps: so many days after the purchase, so
// much of the amount (a fraction). Purchase orders build their payment
// rows from the steps of the term chosen.
const char* TCB009()
{
    return R"(
table TCB009  payment terms of the external units
  ID                  identity
  PayTypeNo           text(20)
  CaUnitNo            text(20)
  DefaultTypeMark     bit default 0
  unique PayTypeNo
  index CaUnitNo
)";
}

} // namespace orvia::schema::account
