/*
 * Checks the two things that can move business time away from the machine's clock: a test clock
 * that fixes it for a scope, and an offset learned from the data server. Both are state shared
 * through static calls, so each test has to leave it as it found it. Comparisons with running time
 * allow five seconds.
 */
#include "platform/core/BusinessClock.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

// A serial counts days, so a second is 1/86400 of one.
constexpr double OneSecond = 1.0 / 86400.0;

double machineSerial() { return DateTime::fromQDateTime(BusinessClock::machineTime()).serial(); }

TEST(BusinessClock, ATestClockFixesTheTimeUntilItsScopeEnds)
{
    {
        ScopedTestClock outer(DateTime::fromParts(2024, 2, 29, 23, 59, 59));
        EXPECT_EQ(BusinessClock::now(), DateTime::fromParts(2024, 2, 29, 23, 59, 59));
        EXPECT_EQ(BusinessClock::currentDate(), QDate(2024, 2, 29));
        // Two seconds after 23:59:59 on the leap day it is 00:00:01 on 1 March, and today() drops
        // the time.
        outer.advanceSeconds(2);
        EXPECT_EQ(BusinessClock::today(), DateTime::fromDate(2024, 3, 1));
        {
            ScopedTestClock inner(DateTime::fromDate(2030, 1, 1));
            EXPECT_EQ(BusinessClock::today(), DateTime::fromDate(2030, 1, 1));
        }
        EXPECT_EQ(BusinessClock::currentDate(), QDate(2024, 3, 1)) << "the outer clock holds again";
        // The machine's own clock is never fixed.
        EXPECT_NEAR(DateTime::fromQDateTime(BusinessClock::machineTime()).serial(),
                    DateTime::fromQDateTime(QDateTime::currentDateTime()).serial(), 5 * OneSecond);
    }
    EXPECT_NEAR(BusinessClock::now().serial(), machineSerial(), 5 * OneSecond);
}

// The client learns how far the data server's clock is ahead and dates its work by it.
TEST(BusinessClock, TheServersOffsetShiftsBusinessTimeButNotTheMachinesClock)
{
    struct Case { double aheadMinutes; };
    // An hour and a half ahead, more than a day behind, and no difference.
    for (const Case c : {Case{90}, Case{-24 * 60 - 5}, Case{0}}) {
        SCOPED_TRACE(c.aheadMinutes);
        const DateTime server(machineSerial() + c.aheadMinutes / 1440.0);
        const int64_t learned = BusinessClock::learnServerTime(server);
        // The offset is in milliseconds: 90 minutes give about 5,400,000.
        EXPECT_NEAR(double(learned), c.aheadMinutes * 60000.0, 5000.0);
        EXPECT_EQ(BusinessClock::serverOffset(), learned);
        EXPECT_NEAR(BusinessClock::now().serial(), server.serial(), 5 * OneSecond);
        EXPECT_NEAR(machineSerial(), DateTime::fromQDateTime(QDateTime::currentDateTime()).serial(), 5 * OneSecond);
        {
            ScopedTestClock fixed(DateTime::fromDate(2024, 1, 1));
            EXPECT_EQ(BusinessClock::now(), DateTime::fromDate(2024, 1, 1)) << "a test clock is not shifted";
        }
    }
    // The offset outlives the test and would shift the time in any test run later.
    BusinessClock::setServerOffset(0);
}

} // namespace
