// The instalments of a sales order follow each other day by day.
#include "modules/sales/orders/InstalmentChain.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::modules::sales;

namespace {

// Checks the rule that links instalments: one falls due at its start plus its credit days, and the
// next starts the day after.
TEST(InstalmentChainTest, ANewInstalmentStartsTheDayAfterTheLastFallsDueWithTheUnplannedRest)
{
    const Instalment first{QDate(2024, 1, 1), 30, Currency::fromInt(600)};
    EXPECT_EQ(first.due(), QDate(2024, 1, 31));
    // The new amount is the total less what is planned: 1000 - 600 = 400.
    const Instalment next = NextInstalment(first, Currency::fromInt(1000), Currency::fromInt(600));
    EXPECT_EQ(next.start, QDate(2024, 2, 1));
    EXPECT_EQ(next.creditDays, 1);
    EXPECT_EQ(next.amount, Currency::fromInt(400));
}

TEST(InstalmentChainTest, ChangedCreditDaysMoveEveryFollowingStart)
{
    std::vector<Instalment> plan{{QDate(2024, 1, 1), 30, {}}, {QDate(2024, 2, 1), 10, {}}, {QDate(2024, 2, 12), 5, {}}};
    plan[0].creditDays = 59; // a leap year's February
    // 1 January plus 59 days is 29 February, so row 1 starts on 1 March; its 10 days then put row
    // 2 on 12 March.
    RechainInstalments(plan);
    EXPECT_EQ(plan[1].start, QDate(2024, 3, 1));
    EXPECT_EQ(plan[2].start, QDate(2024, 3, 12));
    plan[1].creditDays = 0;
    // With 0 credit days row 1 falls due on its own start, so row 2 follows on 2 March.
    RechainInstalments(plan, 1);
    EXPECT_EQ(plan[0].start, QDate(2024, 1, 1)) << "rows before the changed one stay";
    EXPECT_EQ(plan[2].start, QDate(2024, 3, 2));
}

} // namespace
