#pragma once
// What the costing dialogs decide before the server costs a month: which
// month a company is costed for, whether that month may be costed, which
// procedure variants its settings choose, and the run itself, its four
// procedures sent as one batch so that the server runs them in one
// transaction.

#include "platform/core/DateTime.h"

#include <QString>
#include <optional>

namespace orvia {
class TADOConnection;
class TDBGrid;
}

namespace orvia::modules::inventory_reports {

// The first and last day of a month, both at 00:00.
struct CostingPeriod {
    int year = 0, month = 0;
    DateTime first, last;
};
CostingPeriod costingPeriodOf(int year, int month);

// The condition on VBC051 of what a month's run left uncosted: the month's
// lines, and the opening it could not cost from (kind "TBC031", dated the day
// before the month). Its parameters are :First, :Next and :Carried.
QString UncostedOfMonthCondition();
DateTime CarriedDateOf(const CostingPeriod& period);

// The first day of the month after the company's last closed business month,
// else its business start date; none when it has neither.
std::optional<DateTime> GetCostingStartDate(TADOConnection& connection, const QString& company);

// The company's day mark ("M" monthly weighted average, "D" moving average, "" none).
QString CalDayMarkOf(TADOConnection& connection, const QString& company);

// Whether the month may be costed (production: the production start date and
// closing state): an empty text, else what the user is told.
QString CheckCostingMonth(TADOConnection& connection, const QString& company, const CostingPeriod& period, bool production = false);

// The procedures the day mark chooses.
struct CostingProcedures {
    QString calculation, division, initialValue, negativeStock;
};
CostingProcedures costingProceduresOf(const QString& dayMark);

// Costs the month on the server: the calculation, the balances and the two
// write-backs in one transaction; the log entry commits with them. Raises
// the server's refusal or error; nothing of the run stays then.
void RunCostingProcedures(TADOConnection& connection, const QString& company, const CostingPeriod& period, const QString& dayMark);

// A list of the costing's dialogs through the save dialog, named after the
// window and the moment ("yyyyMMddhhmmsszzz").
void ExportCostingList(TDBGrid& grid, const QString& caption);

} // namespace orvia::modules::inventory_reports
