/*
 * Supplies the schema text for the dated exchange rates between a currency and a book currency.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAC063()
{
    // A second rate for the same pair and ExchangeRateDt breaks the unique key.
    return R"(
table TAC063  exchange rates: book-currency units per unit of a currency, from a day on (one row per pair and day)
  owner 3558
  ID                  identity
  MoneyKindNo         text(40)
  ExchangeRateDt      datetime
  ExchangeRate        decimal(19,8)
  BookMoneyNo         text(20)  "本币"
  index MoneyKindNo, ExchangeRateDt
  unique MoneyKindNo, BookMoneyNo, ExchangeRateDt
)";
}

} // namespace orvia::schema::account
