#pragma once
// Closing a service demand: the start and end it proposes, and the close and
// reopen themselves, which the data server carries out in one statement each
// ("ServiceDemandClose;1").

#include "platform/core/DateTime.h"

#include <QString>
#include <optional>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::projects {

struct TCloseTimes {
    std::optional<DateTime> startDt, startTime, endDt, endTime;
};

// The start: the record's own without tasks, else the order time of its first
// task; the end: today at the server's time of day without work records, else
// the day and end time of its latest one. Unset or zero values stay unset.
TCloseTimes ProposeCloseTimes(TADOConnection& connection, const QString& projNo);
// Raise with the server's reason when the record cannot move.
void CloseServiceDemand(TADOConnection& connection, const QString& projNo, const TCloseTimes& times);
void ReopenServiceDemand(TADOConnection& connection, const QString& projNo);

} // namespace orvia::modules::projects
