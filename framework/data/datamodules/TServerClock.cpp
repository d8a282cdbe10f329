/*
 * Gives the database server's time while asking the server as seldom as possible. Now queries it
 * once, teaches the business clock the answer and notes the local wall clock and tick counter.
 * Later calls use the business clock for as long as stillHolds finds that those two have advanced
 * together.
 */
#include "framework/data/datamodules/TServerClock.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Guarded.h"
#include "platform/db/Field.h"

#include <chrono>

namespace orvia {

TServerClock::LocalClock TServerClock::machineClock()
{
    // In UTC: only how far it moves counts, and asked at every save, a local
    // reading would look at the time zone each time.
    return {[] { return BusinessClock::machineTimeUtc(); },
            [] {
                return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
            }};
}

TServerClock::TServerClock(LocalClock local) : m_local(std::move(local)) {}

// Compares how far each clock has moved since the last query. With 60000 ms on the tick counter, a
// wall clock that moved 60015 ms still holds, while one that moved 60025 ms, or was set back, does
// not.
bool TServerClock::stillHolds() const
{
    if (!m_known) return false;
    const int64_t elapsed = m_local.tickMsecs() - m_tickAt;
    const int64_t moved = m_localAt.msecsTo(m_local.wallTime());
    return moved >= elapsed - ToleranceMsecs && moved <= elapsed + ToleranceMsecs;
}

DateTime TServerClock::Now(TADOConnection& connection)
{
    if (stillHolds()) return BusinessClock::now();
    // Cleared before the query, so an exception leaves the clock unknown and the next call asks
    // again.
    m_known = false;
    TADODataSet query;
    query.SetConnection(&connection);
    query.SetCommandText(QStringLiteral("select getdate() as DT"));
    query.Open();
    const DateTime server = query.FieldByName(QStringLiteral("DT")).AsDateTime();
    BusinessClock::learnServerTime(server);
    // Both readings are taken right after the server's time is learnt, since later drift is
    // measured from them.
    m_localAt = m_local.wallTime();
    m_tickAt = m_local.tickMsecs();
    m_known = true;
    return BusinessClock::now();
}

namespace {
Guarded<TServerClock> g_serverClock;
} // namespace

DateTime GetServerDateTime(TADOConnection* connection)
{
    if (!connection) {
        TvqDM* dm = TvqDM::Instance();
        if (!dm) throw Exception(QStringLiteral("没有数据连接，无法获取服务器时间。"));
        connection = &dm->DBConn;
    }
    return g_serverClock.with([connection](TServerClock& clock) { return clock.Now(*connection); });
}

DateTime GetLocalDateTime() { return DateTime::fromQDateTime(BusinessClock::machineTime()); }

} // namespace orvia
