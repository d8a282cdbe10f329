/*
 * Turns a start day and a number of credit days into an end day and back.
 */
#include "modules/sales-deliveries/deliveries/ReceivableDate.h"

namespace orvia::modules::sales_deliveries {

std::optional<QDate> ReceivableDate(const QDate& start, std::optional<int> creditDays)
{
    if (!start.isValid() || !creditDays) return std::nullopt;
    return start.addDays(*creditDays);
}

std::optional<int> CreditDaysUntil(const QDate& start, const QDate& receivable)
{
    // The start day itself is accepted and gives 0 days.
    if (!start.isValid() || !receivable.isValid() || receivable < start) return std::nullopt;
    return int(start.daysTo(receivable));
}

} // namespace orvia::modules::sales_deliveries
