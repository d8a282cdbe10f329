#pragma once
// The business clock: the one place the program reads the time of day.
//
// now() and today() are the date and time a business record carries: bill dates,
// numbering by day, rights by date, approval and pool times, log-in and password
// times, operation log entries, the default date of a date edit. On the client they
// follow the data server's clock: the client learns the server's offset when it
// connects (learnServerTime), so every workstation dates its work alike however its
// own clock is set. On a server the offset stays 0. A test fixes the time with
// ScopedTestClock; the in-process data server then reads the same fixed time.
//
// machineTime() is this computer's own wall clock, never shifted nor fixed by a
// test. It is for what is not a business date:
//   - the stamps of log lines and SOAP log files (data server, SOAP request check);
//   - clock readings exchanged to measure a peer's offset (the time answers of the
//     data server, the service program and the bank stand-in);
//   - the expiry of the resend memory and of the SOAP replay window.
// Intervals and timeouts (idle sessions, connection timing, transfer progress) use
// std::chrono::steady_clock or QElapsedTimer, which are not calendar time and may be
// read anywhere.

#include "platform/core/DateTime.h"

#include <QDate>
#include <QDateTime>
#include <cstdint>

namespace orvia {

class BusinessClock {
public:
    static DateTime now();
    static DateTime today(); // now() without its time
    static QDate currentDate() { return today().date(); }

    // How far a peer's clock reading is ahead of this machine's clock, in milliseconds.
    static int64_t aheadOfMachine(const DateTime& peerTime);
    // Takes the data server's clock reading as the business clock; returns the offset.
    static int64_t learnServerTime(const DateTime& serverTime);
    static void setServerOffset(int64_t msecs);
    static int64_t serverOffset();

    static QDateTime machineTime();
    // The same clock in UTC, read without a look at the time zone: for telling
    // how far it moved.
    static QDateTime machineTimeUtc();
};

// Fixes the business clock for as long as it lives (tests only); scopes nest, the
// innermost one holding.
class ScopedTestClock {
public:
    explicit ScopedTestClock(const DateTime& at);
    ~ScopedTestClock();
    ScopedTestClock(const ScopedTestClock&) = delete;
    ScopedTestClock& operator=(const ScopedTestClock&) = delete;

    void set(const DateTime& at);
    void advanceSeconds(double seconds);
    DateTime time() const { return m_at; }

private:
    DateTime m_at;
    ScopedTestClock* m_outer = nullptr;
};

} // namespace orvia
