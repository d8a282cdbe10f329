#pragma once
// The decisions behind the currency routines, apart from reading the database:
// the callers that hold a connection read the base currency (configuration text
// "BWB"), the accounts' currencies and the stored rates, and pass them here.

#include "platform/core/DateTime.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orvia {

// The latest stored rate of a foreign currency on or before the end of `day`
// (base-currency units per unit of `currency`); nullopt when there is none.
using ExchangeRateLookup = std::function<std::optional<double>(const QString& currency, const QDate& day)>;

// Whether two accounts' currencies are the same; an empty code is the base currency.
bool IsSameCurrency(const QString& currency1, const QString& currency2, const QString& baseCurrency);

// The factor that turns an amount in `from` into an amount in `to` on `date`:
// 1 for equal currencies, an empty base currency or two foreign currencies (no
// cross rates), else the stored rate of the foreign one (its reciprocal when
// converting from the base currency; a stored 0 stays 0). No stored rate gives 1.
// `lookup` is asked only when a stored rate is needed.
double GetExchangeRate(const QString& from, const QString& to, DateTime date, const QString& baseCurrency,
                       const ExchangeRateLookup& lookup);

// Whether foreign currencies are in use: the function switch is on and the
// accounts' distinct non-empty currencies are several, or one that is not the base.
bool IsForeignCurrencyUsed(bool functionInUse, const QStringList& accountCurrencies, const QString& baseCurrency);

} // namespace orvia
