#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF071()
{
    return R"(
table TAF071  external units: customers, suppliers or both
  CAUnitNo            text(20) key
  CAUnitCode          text(50)
  CAUnitNm            text(200)
  CAUnitTypeNo        text(20)
  CustClsNo           text(20)
  SupClsNo            text(20)
  ExteriorUnitAreaNo  text(20)
  StopUseState        bit default 1
  CreditSumLimit      decimal(19,4)
  AccountDt           int
  index ExteriorUnitAreaNo
)";
}

} // namespace orvia::schema::account
