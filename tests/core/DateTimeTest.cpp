#include "platform/core/DateTime.h"
#include "platform/core/FloatFormat.h"

#include <gtest/gtest.h>

using orvia::DateTime;

TEST(DateTime, SerialNumbersAreExact)
{
    EXPECT_EQ(DateTime::fromDate(1899, 12, 30).serial(), 0.0);
    EXPECT_EQ(DateTime::fromParts(2000, 1, 1, 12, 0, 0).serial(), 36526.5);
    EXPECT_EQ(DateTime::fromParts(1899, 12, 29, 6, 0, 0).serial(), -1.25);
    DateTime t = DateTime::fromParts(2024, 3, 5, 8, 7, 6, 45);
    EXPECT_EQ(t.toQDateTime(), QDateTime(QDate(2024, 3, 5), QTime(8, 7, 6, 45)));
    EXPECT_EQ(DateTime(-1.25).toQDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // 23:59:59.9996 rounds to the next midnight rather than to an invalid time.
    EXPECT_EQ(DateTime(1.0 - 0.0004 / 86400.0).toQDateTime(), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
}

TEST(DateTime, TextForms)
{
    EXPECT_EQ(DateTime::fromDate(2024, 2, 29).toString(), QStringLiteral("2024-02-29"));
    EXPECT_EQ(DateTime::fromParts(2024, 2, 29, 23, 59, 59).toString(), QStringLiteral("2024-02-29 23:59:59"));
    DateTime parsed;
    ASSERT_TRUE(DateTime::tryParse(QStringLiteral("2024-02-29 23:59:59"), parsed));
    EXPECT_EQ(parsed, DateTime::fromParts(2024, 2, 29, 23, 59, 59));
    ASSERT_TRUE(DateTime::tryParse(QStringLiteral("2024/3/5"), parsed));
    EXPECT_EQ(parsed, DateTime::fromDate(2024, 3, 5));
    EXPECT_FALSE(DateTime::tryParse(QStringLiteral("2023-02-29"), parsed));
}

TEST(FloatFormat, GeneralFormatTable)
{
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {0.0, "0"}, {36526.5, "36526.5"}, {1.0, "1"}, {-2.5, "-2.5"}, {0.1, "0.1"},
        {0.0001, "0.0001"}, {0.00001, "1E-5"}, {0.000012, "1.2E-5"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E15"}, {1.5e20, "1.5E20"}, {1.0 / 3.0, "0.333333333333333"}, {100.0, "100"},
        {-0.000001, "-1E-6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orvia::formatGeneralFloat(c.value), QString::fromLatin1(c.text)) << c.text;
        bool ok = false;
        double back = orvia::parseGeneralFloat(QString::fromLatin1(c.text), &ok);
        EXPECT_TRUE(ok) << c.text;
        EXPECT_EQ(orvia::formatGeneralFloat(back), QString::fromLatin1(c.text));
    }
    bool ok = true;
    orvia::parseGeneralFloat(QStringLiteral("0x10"), &ok);
    EXPECT_FALSE(ok);
    orvia::parseGeneralFloat(QStringLiteral("1,5"), &ok);
    EXPECT_FALSE(ok);
}
