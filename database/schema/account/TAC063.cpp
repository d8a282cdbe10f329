#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAC063()
{
    return R"(
table TAC063  exchange rates: base-currency units per unit of a currency, from a day on
  ID                  identity
  MoneyKindNo         text(40)
  ExchangeRateDt      datetime
  ExchangeRate        decimal(19,8)
  index MoneyKindNo, ExchangeRateDt
)";
}

} // namespace orvia::schema::account
