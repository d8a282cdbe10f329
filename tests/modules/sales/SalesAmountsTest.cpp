// The untaxed part and the tax of an amount, exact and to the even cent.
#include "modules/sales/common/SalesAmounts.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::modules::sales;

namespace {

// Checks the splitting of a taxed amount and the rounding to the cent. The values are written as
// decimal text, so no binary fraction enters the comparison. money dereferences the parse result
// at once, so its text must be one that Currency can parse.
Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

TEST(SalesAmountsTest, AnAmountSplitsIntoItsUntaxedPartAndItsTax)
{
    const struct {
        const char* txSum;
        const char* rate;
        const char* unTaxed;
        const char* tax;
    } cases[] = {
        {"113", "0.13", "100", "13"},
        {"150", "0.13", "132.74", "17.26"},
        {"-113", "0.13", "-100", "-13"},
        {"100", "0", "100", "0"},
        {"0.01", "1", "0", "0.01"},   // 0.005 ties to the even cent
        {"0.03", "1", "0.02", "0.01"}, // 0.015 ties to the even cent
    };
    // 150 at 0.13 gives 150 / 1.13 = 132.743, hence 132.74 and 17.26. Rounding both parts
    // separately would turn 0.01 at 1 into 0 and 0; the sum check catches that.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.txSum) + " at " + c.rate);
        const auto split = SplitTax(money(c.txSum), money(c.rate));
        ASSERT_TRUE(split);
        EXPECT_EQ(split->unTaxed, money(c.unTaxed));
        EXPECT_EQ(split->tax, money(c.tax));
        EXPECT_EQ(split->unTaxed + split->tax, money(c.txSum));
    }
    EXPECT_FALSE(SplitTax(money("100"), money("-1"))) << "a rate of -1 has no untaxed amount";
}

TEST(SalesAmountsTest, RoundingToTheCentTakesHalvesToTheEvenCent)
{
    for (const auto& [value, cents] : {std::pair{"0.125", "0.12"}, {"0.135", "0.14"}, {"-0.125", "-0.12"}, {"60.0300", "60.03"},
                                       {"1.2351", "1.24"}})
        EXPECT_EQ(RoundToCent(money(value)), money(cents)) << value;
}

} // namespace
