/*
 * Decides on currencies from values the caller passes in; the only outside call is the rate
 * lookup. Empty codes are replaced by the base currency before codes are compared.
 */
#include "framework/common/CurrencyRules.h"

namespace orvia {

namespace {

// Returns a reference to one of its arguments, so both must outlive the result.
const QString& orBase(const QString& code, const QString& base)
{
    return code.isEmpty() ? base : code;
}

} // namespace

bool IsSameCurrency(const QString& currency1, const QString& currency2, const QString& baseCurrency)
{
    return orBase(currency1, baseCurrency) == orBase(currency2, baseCurrency);
}

double GetExchangeRate(const QString& from, const QString& to, DateTime date, const QString& baseCurrency,
                       const ExchangeRateLookup& lookup)
{
    if (from == to || baseCurrency.isEmpty())
        return 1;
    const QString& f = orBase(from, baseCurrency);
    const QString& t = orBase(to, baseCurrency);
    if (f == t)
        return 1;
    // From here on exactly one side is the base currency.
    if (f != baseCurrency && t != baseCurrency)
        return 1;
    const QString& foreign = f == baseCurrency ? t : f;
    const std::optional<double> stored = lookup(foreign, date.date());
    if (!stored)
        return 1;
    // With a stored rate of 8, foreign to base gives 8 and base to foreign 0.125; a stored 0 skips
    // the division.
    if (f == baseCurrency && *stored != 0)
        return 1 / *stored;
    return *stored;
}

bool IsForeignCurrencyUsed(bool functionInUse, const QStringList& accountCurrencies, const QString& baseCurrency)
{
    if (!functionInUse)
        return false;
    QStringList distinct;
    for (const QString& c : accountCurrencies)
        if (!c.isEmpty() && !distinct.contains(c))
            distinct.append(c);
    if (distinct.size() > 1)
        return true;
    return distinct.size() == 1 && !baseCurrency.isEmpty() && distinct.front() != baseCurrency;
}

} // namespace orvia
