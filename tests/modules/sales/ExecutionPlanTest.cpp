// A service order's quantities spread over the months of its period.
#include "modules/sales/services/ExecutionPlan.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::modules::sales;

namespace {

// Dereferences the parse result unchecked, so the text must be a valid amount; the tests pass
// plain number literals.
Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

TEST(ExecutionPlanTest, MonthsCountFromTheStartMonthToTheEndMonth)
{
    // Whole months are counted whatever the day: 30 November to 1 February gives 4. An end before
    // the start gives 0 even inside one month. The first element names std::tuple so that the
    // braced ones after it can convert to it.
    for (const auto& [from, to, months] : {std::tuple{QDate(2026, 11, 30), QDate(2027, 2, 1), 4}, {QDate(2026, 1, 31), QDate(2026, 1, 1), 0},
                                           {QDate(2026, 3, 5), QDate(2026, 3, 20), 1}, {QDate(2026, 1, 1), QDate(2026, 12, 31), 12}})
        EXPECT_EQ(CountPlanMonths(from, to), months) << from.toString(Qt::ISODate).toStdString();
}

TEST(ExecutionPlanTest, TheMonthsShareALineAndTheLastTakesTheRest)
{
    // The share is the quotient at two decimals and the last month absorbs the difference: 10 over
    // 3 gives 3.33, and 10 - 2 * 3.33 = 3.34. When the share comes to 0, as with 0.05 over 12, the
    // last month carries the whole quantity.
    const struct {
        const char* num;
        int months;
        const char* share;
        const char* last;
    } cases[] = {{"10", 3, "3.33", "3.34"}, {"1", 12, "0.08", "0.12"}, {"12", 12, "1", "1"}, {"0.05", 12, "0", "0.05"}, {"-10", 3, "-3.33", "-3.34"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num);
        const QuantitySplit s = SplitQuantity(c.months, money(c.num));
        EXPECT_EQ(s.share, money(c.share));
        EXPECT_EQ(s.last, money(c.last));
    }
}

TEST(ExecutionPlanTest, ThePlanHoldsARowPerLineAndMonthAcrossTheYearAndChecksTheLines)
{
    const std::vector<PlanLine> lines{{QStringLiteral("01"), money("10")}, {QStringLiteral("02"), money("4")}, {QString(), money("5")},
                                      {QStringLiteral("03"), money("1")}};
    const std::vector<PlanRow> plan = BuildPlan(QDate(2026, 11, 15), 4, lines);
    ASSERT_EQ(plan.size(), 8u) << "up to the line without an item";
    QStringList months;
    for (size_t i = 0; i < 4; ++i) months << QStringLiteral("%1-%2:%3").arg(plan[i].year).arg(plan[i].month).arg(plan[i].quantity.toDouble());
    EXPECT_EQ(months.join(u' '), QStringLiteral("2026-11:2.5 2026-12:2.5 2027-1:2.5 2027-2:2.5"));
    EXPECT_EQ(FirstUnplannedLine({lines[0], lines[1]}, plan), -1);
    std::vector<PlanRow> edited = plan;
    edited[5].quantity = money("0.99");
    EXPECT_EQ(FirstUnplannedLine({lines[0], lines[1]}, edited), 1);
}

} // namespace
