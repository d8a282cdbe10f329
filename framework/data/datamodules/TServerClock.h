#pragma once
// The database server's date and time for the client. The server is asked once;
// the business clock (platform/core/BusinessClock.h) then carries its offset, so
// bill dates, query defaults, log and approval times follow the server and never
// the workstation clock. The server is asked again only when the workstation clock
// has moved against the tick counter (set by hand or drifted by more than 20 ms),
// because the learnt offset no longer holds then.

#include "platform/core/DateTime.h"

#include <QDateTime>
#include <cstdint>
#include <functional>

namespace orvia {

class TADOConnection;

class TServerClock {
public:
    // The workstation's wall clock and a tick counter in milliseconds that the
    // wall clock is checked against; a test hands in clocks of its own.
    struct LocalClock {
        std::function<QDateTime()> wallTime;
        std::function<int64_t()> tickMsecs;
    };
    static LocalClock machineClock();

    explicit TServerClock(LocalClock local = machineClock());

    // The server's time: asked on the connection the first time and after the
    // local clock moved, otherwise the business clock's time. Database errors
    // reach the caller and leave nothing learnt.
    DateTime Now(TADOConnection& connection);
    // The next Now asks the server again.
    void Forget() { m_known = false; }

    // How far the local clock may run apart from the tick counter.
    static constexpr int64_t ToleranceMsecs = 20;

private:
    bool stillHolds() const;

    LocalClock m_local;
    bool m_known = false;
    QDateTime m_localAt;
    int64_t m_tickAt = 0;
};

// The run's server clock over the connection, or the data module's DBConn when
// none is given (an exception when there is neither).
DateTime GetServerDateTime(TADOConnection* connection = nullptr);
// The workstation's own date and time, for what is not a business date.
DateTime GetLocalDateTime();

} // namespace orvia
