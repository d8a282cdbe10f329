/*
 * Works out the times to propose when a service demand is closed, and calls the stored procedure
 * that closes or reopens it. ProposeCloseTimes only reads, so its result can be changed before it
 * goes to CloseServiceDemand. A time that is unset stays an empty optional on the way and reaches
 * the procedure as null.
 */
#include "modules/projects/demands/ServiceDemandClosing.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/db/Field.h"

namespace orvia::modules::projects {

namespace {

// An absent field, a null and an invalid date all give no value, so callers need not tell them
// apart.
std::optional<DateTime> set(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    if (!f || f->IsNull()) return std::nullopt;
    const DateTime v = f->AsDateTime();
    // The zero date-time (the first day of the calendar at midnight) counts as none.
    if (!v.date().isValid() || (v.date() == QDate(1899, 12, 30) && v.time() == QTime(0, 0))) return std::nullopt;
    return v;
}

Variant value(const std::optional<DateTime>& v) { return v ? Variant(*v) : Variant::null(); }

} // namespace

TCloseTimes ProposeCloseTimes(TADOConnection& connection, const QString& projNo)
{
    TCloseTimes times;
    const bills::SqlArgs record{{QStringLiteral("No"), Variant(projNo)}};
    auto demand = bills::openRows(connection, QStringLiteral("SELECT StartDt, StartTime FROM TDF005 WHERE ProjNo = :No"), record);
    auto tasks = bills::openRows(connection, QStringLiteral("SELECT OrderTime FROM TDF003 WHERE ProjNo = :No ORDER BY OrderTime"), record);
    if (tasks->IsEmpty()) {
        times.startDt = set(*demand, "StartDt");
        times.startTime = set(*demand, "StartTime");
    } else {
        // One order time fills both start values. The rows are sorted ascending, so the current
        // row after opening is the earliest.
        times.startDt = times.startTime = set(*tasks, "OrderTime");
    }
    auto work = bills::openRows(connection, QStringLiteral("SELECT Dt, EndTime FROM TDF006 WHERE ProjNo = :No ORDER BY Dt DESC"), record);
    if (work->IsEmpty()) {
        const DateTime now = GetServerDateTime(&connection);
        // The day goes in without a time of day, while endTime keeps the full moment. Both come
        // from one reading of the server clock, so they cannot fall on different sides of
        // midnight.
        times.endDt = DateTime::fromQDate(now.date());
        times.endTime = now;
    } else {
        // Sorted by day descending, so the first row belongs to the latest day.
        times.endDt = set(*work, "Dt");
        times.endTime = set(*work, "EndTime");
    }
    return times;
}

// Closing and reopening share one procedure, told apart by @Close: 1 closes, 0 reopens. Only
// closing passes the four times.
void CloseServiceDemand(TADOConnection& connection, const QString& projNo, const TCloseTimes& times)
{
    bills::callProcedure(connection, QStringLiteral("ServiceDemandClose;1"),
                         {{QStringLiteral("@ProjNo"), Variant(projNo)}, {QStringLiteral("@Close"), Variant(1)},
                          {QStringLiteral("@StartDt"), value(times.startDt)}, {QStringLiteral("@StartTime"), value(times.startTime)},
                          {QStringLiteral("@EndDt"), value(times.endDt)}, {QStringLiteral("@EndTime"), value(times.endTime)}});
}

void ReopenServiceDemand(TADOConnection& connection, const QString& projNo)
{
    bills::callProcedure(connection, QStringLiteral("ServiceDemandClose;1"),
                         {{QStringLiteral("@ProjNo"), Variant(projNo)}, {QStringLiteral("@Close"), Variant(0)}});
}

} // namespace orvia::modules::projects
