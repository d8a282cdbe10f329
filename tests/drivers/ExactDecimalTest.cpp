// The decimals SQLite's exact money functions compute with: what a stored double
// stands for, and the server's rounding of products, quotients and ROUND.

#include "platform/db/drivers/ExactDecimal.h"
#include "platform/db/drivers/PinyinOrder.h"

#include <gtest/gtest.h>

#include <cstring>

using orvia::db::ExactDecimal;

namespace {

std::string shown(const std::optional<ExactDecimal>& d) { return d ? d->trimmed().toString() : std::string("none"); }

ExactDecimal dec(const char* text) { return *ExactDecimal::fromText(text, int(std::strlen(text))); }

TEST(ExactDecimal, ADoubleStandsForTheDecimalItWasMadeFrom)
{
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},              // the error of a sum in floating point is not a value
        {0.7 + -0.4 + 0.7, "1"},
        {-12.3456, "-12.3456"},
        {1.0 / 3.0, "0.333333333333333"}, // fifteen significant digits
        {123456789012.34, "123456789012.34"},
        {1e-7, "0.0000001"},
        {5e19, "50000000000000000000"},
        {1e25, "none"},                   // left to floating point
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(shown(ExactDecimal::fromDouble(value)), text) << value;
}

TEST(ExactDecimal, RoundsHalfAwayFromZeroAsTheServer)
{
    EXPECT_EQ(dec("2.675").rounded(2).toString(), "2.68");
    EXPECT_EQ(dec("-2.675").rounded(2).toString(), "-2.68");
    EXPECT_EQ(dec("1250").rounded(-2).toString(), "1300");
    EXPECT_EQ(dec("0.625").rounded(2).toString(), "0.63");
    EXPECT_EQ(shown(dec("5").dividedBy(dec("6"), 4)), "0.8333");
    EXPECT_EQ(shown(dec("-2").dividedBy(dec("3"), 4)), "-0.6667");
    EXPECT_EQ(shown(dec("1").dividedBy(dec("0"), 4)), "none");
    EXPECT_EQ(shown(dec("1.5").times(dec("-0.25"))), "-0.375");
    EXPECT_EQ(shown(dec("0.1").plus(dec("0.2"))), "0.3");
    EXPECT_EQ(shown(dec("1e3").minus(dec("0.001"))), "999.999");
    EXPECT_FALSE(ExactDecimal::fromText("12a", 3));
    // Digits beyond what 128 bits hold are refused, not wrapped.
    EXPECT_EQ(shown(dec("99999999999999999999").times(dec("99999999999999999999"))), "none");
}

TEST(PinyinOrder, NamesByReadingLettersFirstCaseAndTrailingBlanksAside)
{
    const char* ordered[] = {"1号", "abc", "ABD", "北京办", "广州办", "甲公司", "上海办", "天津办"};
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        const char *a = ordered[i], *b = ordered[i + 1];
        EXPECT_LT(orvia::db::comparePinyin(a, int(std::strlen(a)), b, int(std::strlen(b))), 0) << a << " " << b;
        EXPECT_GT(orvia::db::comparePinyin(b, int(std::strlen(b)), a, int(std::strlen(a))), 0) << b << " " << a;
    }
    EXPECT_EQ(orvia::db::comparePinyin("Abc  ", 5, "aBC", 3), 0);
}

} // namespace
