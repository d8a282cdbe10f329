#pragma once
// The warranty of an equipment line, from its start and end dates.

#include "platform/core/DateTime.h"

#include <QString>
#include <optional>

namespace orvia::modules::projects {

// The period as the ledger shows it: the calendar date lying (end - start)
// days after 1 January 1900 read as years ("年", from 1900), months ("月",
// from January) and days ("天"), each only when not zero; "无效值" without an
// end (or start), or when the end lies too far before the start.
QString WarrantyText(const std::optional<DateTime>& start, const std::optional<DateTime>& end);
// In warranty on the day: started by it and not ended before it.
bool InWarranty(const DateTime& start, const DateTime& end, const QDate& day);

} // namespace orvia::modules::projects
