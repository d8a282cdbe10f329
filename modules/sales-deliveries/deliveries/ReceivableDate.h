#pragma once
// The receivable date of a delivery is not stored: it is the settlement start
// day plus the credit days; a receivable date typed in sets the credit days
// instead, and one before the start day is refused.

#include <QDate>

#include <optional>

namespace orvia::modules::sales_deliveries {

// None while either is missing.
std::optional<QDate> ReceivableDate(const QDate& start, std::optional<int> creditDays);
// The credit days that give the receivable date; none when it lies before the start day (or either is missing).
std::optional<int> CreditDaysUntil(const QDate& start, const QDate& receivable);

} // namespace orvia::modules::sales_deliveries
