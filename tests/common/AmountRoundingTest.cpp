#include "framework/common/AmountRounding.h"

#include <gtest/gtest.h>

using namespace orvia;

TEST(AmountRounding, CurrencyToCentsHalvesToEven)
{
    struct Case { const char* amount; const char* rounded; };
    const Case cases[] = {
        {"12.345", "12.34"}, {"12.355", "12.36"}, {"12.3451", "12.35"}, {"12.3449", "12.34"},
        {"-12.345", "-12.34"}, {"-12.355", "-12.36"}, {"-12.3451", "-12.35"},
        {"0.005", "0"}, {"0.015", "0.02"}, {"-0.005", "0"}, {"7", "7"}, {"0.0049", "0"},
        {"922337203685477.5807", "922337203685477.58"},
    };
    for (const Case& c : cases) {
        const Currency amount = *Currency::parse(QString::fromLatin1(c.amount));
        EXPECT_EQ(RoundCurrency2(amount), *Currency::parse(QString::fromLatin1(c.rounded))) << c.amount;
    }
}

TEST(AmountRounding, SixDecimals)
{
    EXPECT_DOUBLE_EQ(RoundTo6(1.0 / 3.0), 0.333333);
    EXPECT_DOUBLE_EQ(RoundTo6(2.0 / 3.0), 0.666667);
    EXPECT_DOUBLE_EQ(RoundTo6(-2.0 / 3.0), -0.666667);
    EXPECT_DOUBLE_EQ(RoundTo6(7.1), 7.1);
    // Values whose scaled product is exactly halfway go to the even integer.
    for (double half : {0.5, 1.5, 2.5, 3.5})
        ASSERT_EQ(half / 1e6 * 1e6, half) << "not an exact half: " << half;
    EXPECT_EQ(RoundTo6(0.5 / 1e6), 0.0);
    EXPECT_EQ(RoundTo6(1.5 / 1e6), 2.0 / 1e6);
    EXPECT_EQ(RoundTo6(2.5 / 1e6), 2.0 / 1e6);
    EXPECT_EQ(RoundTo6(-3.5 / 1e6), -4.0 / 1e6);
}
