#pragma once
// Where the books of a company account start. Every movement of an account
// stands in the account's own currency, so its balance starts from the start
// balance in that currency (`AccountStartBalance`); the start in the base
// currency (`BookMoneyStartBalance`, the start times the rate) would mix two
// currencies in one running balance. The journals, the account list's current
// balance and the fund structure ledger all start here, so an account shows
// one balance wherever it is read.

#include <QString>

namespace orvia::funds {

// The start balance of TAC009 as an SQL expression (0 when none is kept);
// with `alias` the column is read as alias.AccountStartBalance.
QString accountStartBalance(const QString& alias = QString());

} // namespace orvia::funds
