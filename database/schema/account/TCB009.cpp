#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A supplier's payment terms (采购帐期): each term of a unit, one of them
// perhaps its default, with its steps: so many days after the purchase, so
// much of the amount (a fraction). Purchase orders build their payment
// rows from the steps of the term chosen. One default per unit: the partial
// unique index keeps it so for two clients saving at once.
const char* TCB009()
{
    return R"(
table TCB009  payment terms of the external units
  owner 3001
  ID                  identity
  PayTypeNo           text(20)       "付款方式编码"
  CaUnitNo            text(20)       "供应商"
  DefaultTypeMark     bit default 0  "默认付款标识"
  unique PayTypeNo
  index CaUnitNo
  unique CaUnitNo, DefaultTypeMark where DefaultTypeMark = 1

view VCB009  the external units that have payment terms
  CaUnitNo            text(20)       "供应商"
  CAUnitCode          text(50)       "供应商编码"
  CAUnitNm            text(500)      "供应商名称"
  as
    SELECT U.CAUnitNo AS CaUnitNo, U.CAUnitCode, U.CAUnitNm FROM TAF071 U
    WHERE U.CAUnitNo IN (SELECT CaUnitNo FROM TCB009 WHERE CaUnitNo IS NOT NULL)
)";
}

} // namespace orvia::schema::account
