#include "modules/projects/ledger/Warranty.h"

#include "framework/dialogs/pick/PickerCatalogue.h"

namespace orvia::modules::projects {

QString WarrantyText(const std::optional<DateTime>& start, const std::optional<DateTime>& end)
{
    // The serial pickers read the period alike; a line without both dates has none.
    if (!start || !end || !start->date().isValid() || !end->date().isValid()) return QStringLiteral("无效值");
    return pick::guaranteePeriodText(start->date(), end->date());
}

bool InWarranty(const DateTime& start, const DateTime& end, const QDate& day)
{
    return start.date() <= day && end.date() >= day;
}

} // namespace orvia::modules::projects
