/*
 * Takes the business time from the machine's UTC milliseconds plus one process-wide offset, turned
 * into local time at the end. A test clock, while one exists, takes precedence over that sum. The
 * offset is set directly or measured from a peer's reading, and the test clocks form a stack
 * linked through m_outer with its top in g_testClock.
 */
#include "platform/core/BusinessClock.h"
#include "platform/core/Guarded.h"

#include <atomic>
#include <cmath>

namespace orvia {

namespace {

std::atomic<int64_t> g_serverOffset{0};
Guarded<ScopedTestClock*> g_testClock{nullptr};

} // namespace

DateTime BusinessClock::now()
{
    // The time is copied inside the callback, so no pointer to a scope is used after it, when that
    // scope may be gone.
    const auto fixed = g_testClock.with([](ScopedTestClock* c) { return c ? std::optional<DateTime>(c->time()) : std::nullopt; });
    if (fixed) return *fixed;
    // One turn into local time, not one for now and two more for the offset.
    return DateTime::fromQDateTime(
        QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() + g_serverOffset.load(std::memory_order_relaxed)));
}

DateTime BusinessClock::today() { return now().datePart(); }

int64_t BusinessClock::aheadOfMachine(const DateTime& peerTime)
{
    const DateTime machine = DateTime::fromQDateTime(QDateTime::currentDateTime());
    // Serials count days: a peer 1.5 seconds ahead differs by about 0.00001736, which times
    // 86400000 rounds to 1500.
    return int64_t(std::llround((peerTime.serial() - machine.serial()) * DateTime::MSecsPerDay));
}

int64_t BusinessClock::learnServerTime(const DateTime& serverTime)
{
    // Measured against the unshifted machine clock, so learning again replaces the offset instead
    // of adding to it.
    const int64_t offset = aheadOfMachine(serverTime);
    setServerOffset(offset);
    return offset;
}

void BusinessClock::setServerOffset(int64_t msecs) { g_serverOffset.store(msecs, std::memory_order_relaxed); }
int64_t BusinessClock::serverOffset() { return g_serverOffset.load(std::memory_order_relaxed); }

QDateTime BusinessClock::machineTime() { return QDateTime::currentDateTime(); }
QDateTime BusinessClock::machineTimeUtc() { return QDateTime::currentDateTimeUtc(); }

ScopedTestClock::ScopedTestClock(const DateTime& at) : m_at(at)
{
    g_testClock.with([this](ScopedTestClock*& c) {
        m_outer = c;
        c = this;
    });
}

ScopedTestClock::~ScopedTestClock()
{
    g_testClock.with([this](ScopedTestClock*& c) {
        if (c == this) c = m_outer;
    });
}

void ScopedTestClock::set(const DateTime& at)
{
    g_testClock.with([&](ScopedTestClock*&) { m_at = at; });
}

void ScopedTestClock::advanceSeconds(double seconds)
{
    g_testClock.with([&](ScopedTestClock*&) { m_at = m_at.addDays(seconds / 86400.0); });
}

} // namespace orvia
