// The server's time on the client: asked once, then carried by the business
// clock, and asked again only when the workstation clock moved against the ticks.

#include "tests/support/AdoFixture.h"

#include "framework/data/datamodules/TServerClock.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"

#include <cstdlib>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Checks how a TServerClock decides between asking the server and computing the time locally, and
// what its answer does to the process-wide BusinessClock. One test hands the clock a made-up
// workstation and counts the statements sent after each move. The other uses the real workstation
// clock and compares the result with a direct getdate() query. TearDown puts the shared offset
// back to zero, so no test inherits the offset of the one before.
class ServerClockTest : public AdoTest {
protected:
    void TearDown() override
    {
        BusinessClock::setServerOffset(0);
        AdoTest::TearDown();
    }

    // A workstation whose wall clock and tick counter the test moves.
    struct Workstation {
        QDateTime wall = QDateTime(QDate(2024, 3, 31), QTime(9, 0));
        int64_t tick = 5000;
    };

    TServerClock clockOf(const std::shared_ptr<Workstation>& w)
    {
        // The lambdas hold the shared pointer, so the clock sees each later change the test makes
        // to w.
        return TServerClock({[w] { return w->wall; }, [w] { return w->tick; }});
    }
};

TEST_P(ServerClockTest, TheServerIsAskedAgainOnlyWhenTheLocalClockMoves)
{
    auto conn = connect(Path::Remote);
    auto w = std::make_shared<Workstation>();
    TServerClock clock = clockOf(w);
    m_seen->clear();
    clock.Now(*conn);
    const int once = int(sent().size());
    ASSERT_GE(once, 1);

    struct Step {
        const char* what;
        int64_t wallMsecs;
        int64_t tickMsecs;
        bool asks;
    };
    // Steps build on each other. A gap of 15 ms between wall and ticks is tolerated, 30 ms is not,
    // and the quiet step after each jump shows the new reading became the baseline.
    const Step steps[] = {
        {"a second later, both clocks alike", 1000, 1000, false},
        {"the wall clock 15 ms ahead of the ticks", 1015, 1000, false},
        {"the wall clock 15 ms behind the ticks", 985, 1000, false},
        {"the wall clock set an hour ahead", 3600 * 1000, 0, true},
        {"then a second later, both alike", 1000, 1000, false},
        {"the wall clock set an hour back", -3600 * 1000, 0, true},
        {"a drift of 30 ms over a minute", 60030, 60000, true},
    };
    int expected = once;
    for (const Step& s : steps) {
        w->wall = w->wall.addMSecs(s.wallMsecs);
        w->tick += s.tickMsecs;
        clock.Now(*conn);
        if (s.asks) expected += once;
        EXPECT_EQ(int(sent().size()), expected) << s.what;
    }
}

TEST_P(ServerClockTest, BusinessDatesFollowTheServerNotTheWorkstation)
{
    auto conn = connect(Path::Local);
    // A workstation whose business clock believes it is five hours off.
    BusinessClock::setServerOffset(5 * 3600 * 1000);
    TServerClock clock;
    const DateTime served = clock.Now(*conn);
    auto read = dataSet(*conn, QStringLiteral("select getdate() as DT"));
    read->Open();
    const DateTime server = read->FieldByName(QStringLiteral("DT")).AsDateTime();
    const auto apartMsecs = [](const DateTime& a, const DateTime& b) {
        return std::llabs((long long)((a.serial() - b.serial()) * DateTime::MSecsPerDay));
    };
    EXPECT_LT(apartMsecs(served, server), 5000);
    EXPECT_LT(apartMsecs(BusinessClock::now(), server), 5000);
    // The false five hours (18,000,000 ms) must be replaced, not added to.
    EXPECT_LT(std::llabs((long long)BusinessClock::serverOffset()), 5000);
}

ORVIA_BOTH_BACKENDS(ServerClockTest);

} // namespace
