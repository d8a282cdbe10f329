// What a session remembers of the requests it ran: bounded in time, count and bytes.
#include "services/dataserver/RequestLog.h"

#include <gtest/gtest.h>

using namespace orvia::dataserver;
using namespace std::chrono_literals;

namespace {

TEST(RequestLog, ForgetsByTimeCountAndBytes)
{
    auto memory = std::make_shared<RequestMemory>(1000);
    const auto t0 = RequestLog::Clock::now();
    RequestLog log(60s, 3, 400, memory);

    log.remember(QStringLiteral("a"), QByteArray(50, 'a'), t0);
    ASSERT_TRUE(log.find(QStringLiteral("a"), t0 + 59s));
    EXPECT_EQ(log.find(QStringLiteral("a"), t0 + 59s)->answer, QByteArray(50, 'a'));
    EXPECT_FALSE(log.find(QStringLiteral("a"), t0 + 61s)) << "kept past its time";
    EXPECT_EQ(memory->used, 0);

    // A fourth entry pushes out the oldest.
    for (const char* g : {"b", "c", "d", "e"}) log.remember(QString::fromLatin1(g), QByteArray(10, 'x'), t0 + 62s);
    EXPECT_FALSE(log.find(QStringLiteral("b"), t0 + 62s));
    EXPECT_TRUE(log.find(QStringLiteral("e"), t0 + 62s));

    // An answer over a quarter of the log's room is remembered as run, without its bytes.
    log.remember(QStringLiteral("big"), QByteArray(101, 'b'), t0 + 62s);
    ASSERT_TRUE(log.find(QStringLiteral("big"), t0 + 62s));
    EXPECT_FALSE(log.find(QStringLiteral("big"), t0 + 62s)->kept);
}

TEST(RequestLog, AllLogsShareOneLimit)
{
    auto memory = std::make_shared<RequestMemory>(150);
    const auto t0 = RequestLog::Clock::now();
    {
        RequestLog one(60s, 100, 1000, memory);
        RequestLog two(60s, 100, 1000, memory);
        one.remember(QStringLiteral("a"), QByteArray(100, 'a'), t0);
        two.remember(QStringLiteral("b"), QByteArray(100, 'b'), t0);
        EXPECT_TRUE(one.find(QStringLiteral("a"), t0)->kept);
        EXPECT_FALSE(two.find(QStringLiteral("b"), t0)->kept) << "the shared limit was passed";
        EXPECT_EQ(memory->used, 100);
    }
    EXPECT_EQ(memory->used, 0) << "a closed session gives its room back";
}

} // namespace
