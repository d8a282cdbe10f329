/*
 * Checks the Variant type: its two empty states, its conversions with their error texts, and
 * comparison across types. Unassigned and null both count as empty but aren't equal, and
 * converting either to a number throws unless a fallback is given, as with toIntOr.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"

#include <gtest/gtest.h>

#include <functional>

using orvia::Variant;
using orvia::VarType;

TEST(Variant, EmptyStatesAreDistinct)
{
    Variant unassigned;
    Variant null = Variant::null();
    EXPECT_TRUE(unassigned.isUnassigned());
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(unassigned.isEmpty() && null.isEmpty());
    EXPECT_NE(unassigned, null);
    EXPECT_EQ(null, Variant::null());
    EXPECT_NE(null, Variant(0));
    EXPECT_EQ(null.toString(), QString());
    EXPECT_THROW(null.toInt(), orvia::EVariantError);
    EXPECT_EQ(null.toIntOr(-1), -1);
}

// A value that cannot be converted is told of in Chinese, the target's name whole.
TEST(Variant, ConversionErrorsAreToldInChinese)
{
    // Returns the message of what the conversion throws, or an empty string if it throws nothing,
    // so a missing exception shows up as a text mismatch.
    const auto message = [](const std::function<void()>& convert) {
        try {
            convert();
        } catch (const orvia::Exception& e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(message([] { Variant().toCurrency(); }), QStringLiteral("无法把未赋值的值转换为货币值"));
    EXPECT_EQ(message([] { Variant::null().toDouble(); }), QStringLiteral("无法把空值转换为浮点数"));
    EXPECT_EQ(message([] { Variant(QStringLiteral("abc")).toInt(); }), QStringLiteral("“abc”不是有效的整数"));
}

TEST(Variant, ConversionsTable)
{
    EXPECT_EQ(Variant(QStringLiteral("42")).toInt(), 42);
    EXPECT_EQ(Variant(2.5).toString(), QStringLiteral("2.5"));
    // True converts to -1, not 1, so code that tests for 1 would miss it.
    EXPECT_EQ(Variant(true).toInt(), -1);
    EXPECT_TRUE(Variant(QStringLiteral("-1")).toBool());
    EXPECT_FALSE(Variant(QStringLiteral("0")).toBool());
    // Currency counts ten-thousandths: 12.355 x 10,000 = 123,550.
    EXPECT_EQ(Variant(QStringLiteral("12.355")).toCurrency().scaled(), 123550);
    // The serial counts days from 30 December 1899, with the time as a fraction: noon adds 0.5.
    EXPECT_EQ(Variant(QStringLiteral("2000-01-01 12:00:00")).toDateTime().serial(), 36526.5);
    EXPECT_THROW(Variant(QStringLiteral("abc")).toInt(), orvia::EConvertError);
    // 3,000,000,000 is above the 32-bit limit of 2,147,483,647, so toInt throws where toInt64
    // succeeds.
    EXPECT_THROW(Variant(int64_t(3000000000LL)).toInt(), orvia::EConvertError);
    EXPECT_EQ(Variant(int64_t(3000000000LL)).toInt64(), 3000000000LL);
}

TEST(Variant, EqualityAndOrderAcrossTypes)
{
    EXPECT_EQ(Variant(1), Variant(1.0));
    EXPECT_EQ(Variant(1), Variant(QStringLiteral("1")));
    EXPECT_EQ(Variant(orvia::Currency::fromInt(2)), Variant(2));
    EXPECT_NE(Variant(QStringLiteral("a")), Variant(QStringLiteral("A")));
    EXPECT_LT(Variant::compare(Variant::null(), Variant(0)), 0);
    EXPECT_LT(Variant::compare(Variant(2), Variant(10)), 0);
    EXPECT_EQ(Variant::compare(Variant(QStringLiteral("abc")), Variant(QStringLiteral("ABC")), true), 0);
    // Two strings compare as text even if both look like numbers, so "10" comes before "9", while
    // the integers 2 and 10 above compare by value.
    EXPECT_LT(Variant::compare(Variant(QStringLiteral("10")), Variant(QStringLiteral("9"))), 0);
}
