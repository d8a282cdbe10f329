// The depreciation methods in exact money: the accumulated depreciation at
// registration and the monthly amounts of each method, rounded half to even,
// never beyond the original value less its residual value.
#include "domain/assets/DepreciationMath.h"

#include <gtest/gtest.h>

using namespace orvia::assets;

namespace {

Scaled money(const char* text) { return Scaled(std::llround(std::stod(text) * 10000)); }

TEST(DepreciationMath, OpeningDepreciationOfEveryMethod)
{
    const struct {
        const char* method;
        const char* primal;
        double rate;
        int life, months;
        const char* expected;
    } cases[] = {
        {"1", "1200", 0, 60, 2, "40"},         // purchased in March, registered in June
        {"2", "12000", 0, 60, 2, "786.6667"},  // 400 + 386.6667
        {"2", "2400", 0.05, 24, 3, "285"},     // the last 24 months straight from the start: 3 x 95
        {"3", "12000", 0, 60, 2, "667.2"},     // a monthly rate of 0.0278, 2 x 333.6
        {"3", "12000", 0, 30, 1, "571.2"},     // 2.5 years: a monthly rate of 2.5 / (2.5 x 3.5) / 6 = 0.0476
        {"4", "12000", 0, 60, 20, "0"},
        {"1", "12000", 0, 0, 20, "0"},         // a life of 0
        {"1", "12000", 0.1, 60, 200, "10800"}, // never more months than the life, never below the residual value
        {"9", "12000", 0, 60, 2, "0"},         // an unknown method
    };
    for (const auto& c : cases) {
        DepreciationBasis b{c.method, money(c.primal), scaledRate(c.rate), c.life};
        const int used = std::min(c.months, c.life);
        EXPECT_EQ(openingAccumulatedDepreciation(b, used), money(c.expected)) << c.method << " " << c.primal << " " << c.life;
    }
}

TEST(DepreciationMath, MonthsUsedBeforeRegistrationCountNeitherEndMonth)
{
    EXPECT_EQ(monthsUsedBeforeRegistration(QDate(2026, 3, 20), QDate(2026, 6, 1), 60), 2);
    EXPECT_EQ(monthsUsedBeforeRegistration(QDate(2026, 5, 31), QDate(2026, 6, 1), 60), 0);
    EXPECT_EQ(monthsUsedBeforeRegistration(QDate(2026, 6, 1), QDate(2026, 6, 30), 60), 0);
    EXPECT_EQ(monthsUsedBeforeRegistration(QDate(1990, 1, 1), QDate(2026, 6, 1), 60), 60);
    EXPECT_EQ(monthsUsedBeforeRegistration(QDate(), QDate(2026, 6, 1), 60), 0);
}

TEST(DepreciationMath, TheLastMonthTakesTheRemainderAndNothingFollows)
{
    const DepreciationBasis straight{"1", money("100"), 0, 3};
    const Scaled first = monthDepreciation(straight, 0, 0);
    EXPECT_EQ(first, money("33.3333"));
    const Scaled second = monthDepreciation(straight, 1, first);
    EXPECT_EQ(second, money("33.3334")) << "66.6667 / 2 = 33.33335, the half to the even 4";
    EXPECT_EQ(monthDepreciation(straight, 2, first + second), money("33.3333"));
    EXPECT_EQ(monthDepreciation(straight, 3, money("100")), 0);
    // A declining method stops at the residual value whatever its rate says.
    const DepreciationBasis declining{"2", money("1000"), scaledRate(0.5), 60};
    EXPECT_EQ(monthDepreciation(declining, 10, money("490")), money("10"));
    EXPECT_EQ(monthDepreciation(declining, 10, money("500")), 0);
    EXPECT_EQ(roundHalfEven(25, 10), 2);
    EXPECT_EQ(roundHalfEven(35, 10), 4);
    EXPECT_EQ(roundHalfEven(-25, 10), -2);
}

} // namespace
