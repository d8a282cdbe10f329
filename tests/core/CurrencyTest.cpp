/*
 * Checks a money type that keeps its value as a whole number of ten-thousandths, so 12.355 is held
 * as 123550. Sums are then integer sums, while parsing, multiplying, dividing and rounding have to
 * come back to four decimals. Bad text gives an empty result; arithmetic that cannot be held
 * throws.
 */
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>
#include <limits>

using orvia::Currency;

TEST(Currency, AdditionStaysExact)
{
    Currency a = *Currency::parse(QStringLiteral("12.355"));
    Currency b = *Currency::parse(QStringLiteral("0.005"));
    // 123550 + 50 = 123600, shown as 12.36 without the trailing zeros.
    EXPECT_EQ((a + b).scaled(), 123600);
    EXPECT_EQ((a + b).toString(), QStringLiteral("12.36"));
    // The same sum in doubles is not exact; the scaled form must not care.
    EXPECT_EQ(Currency::fromDouble(12.355).scaled(), 123550);
}

TEST(Currency, ParseAndFormatTable)
{
    struct Case { const char* text; int64_t scaled; const char* shown; };
    // 1.00005 is 10000.5 ten-thousandths; the half goes away from zero, to 10001 or -10001.
    const Case cases[] = {
        {"0", 0, "0"},          {"-0.5", -5000, "-0.5"},   {"3", 30000, "3"},
        {"1.00005", 10001, "1.0001"}, {"-1.00005", -10001, "-1.0001"},
        {"1e3", 10000000, "1000"}, {"  7.25 ", 72500, "7.25"}, {"+2", 20000, "2"},
    };
    for (const auto& c : cases) {
        auto v = Currency::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->scaled(), c.scaled) << c.text;
        EXPECT_EQ(v->toString(), QString::fromLatin1(c.shown)) << c.text;
    }
    // The last text is a proper number, but times 10000 it does not fit in 64 bits.
    for (const char* bad : {"", "abc", "1.2.3", "1e", "--1", "99999999999999999999"})
        EXPECT_FALSE(Currency::parse(QString::fromLatin1(bad))) << bad;
}

TEST(Currency, RoundingAndArithmetic)
{
    EXPECT_EQ(Currency::parse(QStringLiteral("2.345"))->rounded(2).toString(), QStringLiteral("2.35"));
    EXPECT_EQ(Currency::parse(QStringLiteral("-2.345"))->rounded(2).toString(), QStringLiteral("-2.35"));
    EXPECT_EQ(Currency::parse(QStringLiteral("2.5"))->rounded(0).toString(), QStringLiteral("3"));
    Currency price = *Currency::parse(QStringLiteral("3.3333"));
    // 33333 * 30000 / 10000 = 99999: the product has the scale twice and must lose it once.
    EXPECT_EQ((price * Currency::fromInt(3)).toString(), QStringLiteral("9.9999"));
    EXPECT_EQ((Currency::fromInt(10) / Currency::fromInt(3)).toString(), QStringLiteral("3.3333"));
    // Currency() is zero.
    EXPECT_THROW(Currency::fromInt(1) / Currency(), orvia::EConvertError);
    // One step past the largest value must throw, not wrap round to a negative amount.
    EXPECT_THROW(Currency::fromScaled(std::numeric_limits<int64_t>::max()) + Currency::fromScaled(1),
                 orvia::EConvertError);
}
