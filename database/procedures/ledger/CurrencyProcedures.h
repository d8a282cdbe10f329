#pragma once
// The currencies' server work, each call one transaction:
//
//   "SaveExchangeRates;1" (@MoneyKindNo, @BookMoneyNo, @Rates): the rates of
//       a currency against a book currency by day, "yyyy-mm-dd=rate" joined
//       with ";": a rate above 0 is stored for its day, 0 or nothing removes
//       the day's row; a negative rate, or the book currency itself, refuses all.
//   "SetBookCurrency;1" (@MoneyKindNo): makes it the base currency "BWB":
//       every company's book currency, the old base currency's rates gone;
//       refused while a subject keeps another foreign currency.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> currencyProcedures();

} // namespace orvia::procedures
