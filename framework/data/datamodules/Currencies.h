#pragma once
// The currency routines over the account set: the base currency is the
// configuration text "BWB", the accounts' currencies are those of TAC009, the
// stored rates those of TAC063, and foreign-currency work is function 60.
// Each reads through the connection given, else the data module's; the
// decisions themselves are CurrencyRules'.

#include "platform/core/DateTime.h"

#include <QString>

namespace orvia {

class TADOConnection;

// Whether the two accounts keep the same currency; an account that is not
// found, or keeps none, keeps the base currency.
bool IsSameCurrency(const QString& account1, const QString& account2, TADOConnection* connection = nullptr);
// The factor that turns an amount in `from` into `to` on `date` (see CurrencyRules).
double GetExchangeRate(const QString& from, const QString& to, DateTime date, TADOConnection* connection = nullptr);
bool IsForeignCurrencyUsed(TADOConnection* connection = nullptr);

} // namespace orvia
