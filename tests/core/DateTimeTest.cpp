/*
 * Checks dates kept as a count of days with the time as a fraction, and the text forms of dates
 * and floating-point numbers. Tables fix the expected values for the known edge cases. Two further
 * tests then compare the quick writing with slower reference functions over many thousands of
 * values, where the reference defines what is right.
 */
#include "platform/core/DateTime.h"
#include "platform/core/FloatFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

using orvia::DateTime;

TEST(DateTime, SerialNumbersAreExact)
{
    EXPECT_EQ(DateTime::fromDate(1899, 12, 30).serial(), 0.0);
    EXPECT_EQ(DateTime::fromParts(2000, 1, 1, 12, 0, 0).serial(), 36526.5);
    // Before day zero the fraction still counts forward from midnight: -1.25 is day -1, 29
    // December, plus a quarter day, so 06:00. Plain subtraction from day zero would give 18:00 on
    // the 28th.
    EXPECT_EQ(DateTime::fromParts(1899, 12, 29, 6, 0, 0).serial(), -1.25);
    DateTime t = DateTime::fromParts(2024, 3, 5, 8, 7, 6, 45);
    EXPECT_EQ(t.toQDateTime(), QDateTime(QDate(2024, 3, 5), QTime(8, 7, 6, 45)));
    EXPECT_EQ(DateTime(-1.25).toQDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // 23:59:59.9996 rounds to the next midnight rather than to an invalid time.
    EXPECT_EQ(DateTime(1.0 - 0.0004 / 86400.0).toQDateTime(), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
}

TEST(DateTime, TextForms)
{
    // A time of midnight is left out of the text.
    EXPECT_EQ(DateTime::fromDate(2024, 2, 29).toString(), QStringLiteral("2024-02-29"));
    EXPECT_EQ(DateTime::fromParts(2024, 2, 29, 23, 59, 59).toString(), QStringLiteral("2024-02-29 23:59:59"));
    DateTime parsed;
    ASSERT_TRUE(DateTime::tryParse(QStringLiteral("2024-02-29 23:59:59"), parsed));
    EXPECT_EQ(parsed, DateTime::fromParts(2024, 2, 29, 23, 59, 59));
    ASSERT_TRUE(DateTime::tryParse(QStringLiteral("2024/3/5"), parsed));
    EXPECT_EQ(parsed, DateTime::fromDate(2024, 3, 5));
    // 2023 is not a leap year, so the day does not exist and must be refused, not moved to 1
    // March.
    EXPECT_FALSE(DateTime::tryParse(QStringLiteral("2023-02-29"), parsed));
}

TEST(FloatFormat, GeneralFormatTable)
{
    struct Case { double value; const char* text; };
    // Fifteen significant digits at most, and an exponent below 0.0001 or from 1E15 on.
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
        // Compares texts, not numbers: 0.333333333333333 does not read back as exactly 1/3, but it
        // must be written the same again.
        EXPECT_EQ(orvia::formatGeneralFloat(back), QString::fromLatin1(c.text));
    }
    bool ok = true;
    orvia::parseGeneralFloat(QStringLiteral("0x10"), &ok);
    EXPECT_FALSE(ok);
    orvia::parseGeneralFloat(QStringLiteral("1,5"), &ok);
    EXPECT_FALSE(ok);
}

namespace {

// The texts as the general formatting wrote them through printf and string pieces, kept to check that the
// faster writing gives the same bytes.
QString printfGeneralFloat(double value)
{
    // Also catches -0.0, which equals 0.0, so no "-0" is written.
    if (value == 0.0) return QStringLiteral("0");
    char buf[40];
    // One digit before the point and fourteen after it give the fifteen significant digits. The
    // longest result, with sign and a three-digit exponent, has 22 characters and fits.
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string s(buf);
    const auto ePos = s.find('e');
    // atoi reads the sign and skips leading zeros, so "-05" gives -5.
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string mantissa = s.substr(0, ePos);
    const bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    // 0.000012 has the digits 12 and exponent -5, which gives 1.2E-5.
    if (exponent < -4 || exponent >= 15) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += '.' + digits.substr(1);
        out += 'E';
        if (exponent < 0) out += '-';
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        // 0.05 has the digit 5 and exponent -2, so one zero goes between the point and the 5.
        out = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else if (digits.size() <= size_t(exponent + 1)) {
        // The digits end before the units place, so zeros fill up: 100 has the digit 1 and
        // exponent 2 and gets two.
        out = digits + std::string(size_t(exponent + 1) - digits.size(), '0');
    } else {
        // 36526.5 has the digits 365265 and exponent 4, so the point goes after the fifth digit.
        out = digits.substr(0, size_t(exponent + 1)) + '.' + digits.substr(size_t(exponent + 1));
    }
    if (negative) out.insert(out.begin(), '-');
    return QString::fromLatin1(out.c_str());
}

QString qtDateTimeText(const DateTime& d)
{
    // UTC has no daylight saving, so no time of day is missing or shifted as it could be in a
    // local zone.
    const QDateTime dt = d.toQDateTime(Qt::UTC);
    // Looks at milliseconds, so half a second past midnight still gets its 00:00:00.
    if (dt.time().msecsSinceStartOfDay() == 0) return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

// Numbers and dates are written digit by digit; the texts stay those of printf and of Qt's formats.
TEST(FloatFormat, TextsAreThoseOfPrintfForAnyValue)
{
    // A fixed seed, so that a failure comes back with the same values on the next run.
    std::mt19937_64 random(20261231);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> power(-12, 22);
    // Values where rounding is delicate, and the ends of the range of a double. 999999999999999.5
    // needs sixteen digits, so rounding it to fifteen can carry into a longer number.
    std::vector<double> values{0.5, 0.05, 0.15, 2.675, 1e-4, 9.99999999999999e14, 999999999999999.5, 1e15 - 1, 5e-324,
                               1.7976931348623157e308, -123.456, 0.1 + 0.2};
    // Powers from -12 to 22 cross both limits, -4 and 15, between plain and exponent form.
    for (int i = 0; i < 200000; ++i) values.push_back(unit(random) * std::pow(10.0, power(random)));
    for (int i = 0; i < 20000; ++i) values.push_back(i * 0.25 + i % 20);
    // Subnormals and short decimals near the edges of the fifteen digits.
    for (double v = 5e-324; v < 1e-300; v *= 7.3) values.push_back(v);
    // Adding 999999999999 to thousandths fills all fifteen digits: twelve before the point and
    // three after it.
    for (int i = 1; i < 2000; ++i) values.push_back(i / 1000.0 + 999999999999.0 * (i % 3));
    // Counts every difference but reports the first nine alone, so a broken formatter does not
    // flood the log.
    int differ = 0;
    for (double v : values)
        if (orvia::formatGeneralFloat(v) != printfGeneralFloat(v) && ++differ < 10)
            ADD_FAILURE() << v << ": " << orvia::formatGeneralFloat(v).toStdString() << " against " << printfGeneralFloat(v).toStdString();
    EXPECT_EQ(differ, 0);
}

TEST(DateTime, TextsAreThoseOfQtsFormatsForAnySerial)
{
    std::mt19937_64 random(1231);
    std::uniform_real_distribution<double> serials(-700000.0, 3000000.0);
    // Day -693593 is 1 January of year 1 and 2958465 is 31 December 9999, so these values step
    // over both ends. The ones just short of a whole day test the carry to the next midnight.
    std::vector<double> values{0.0, -1.25, 1.0 - 0.0004 / 86400.0, 2.0 - 0.0004 / 86400.0, -693593.0, -693594.5, 2958465.99999,
                               2958466.0, 2958466.5, 46387.5, 46387.999999994, -0.5, 3.0000000001};
    for (int i = 0; i < 100000; ++i) values.push_back(serials(random));
    // Whole days, which must all come out as a date without a time.
    for (int i = 0; i < 10000; ++i) values.push_back(46000 + i);
    int differ = 0;
    for (double v : values)
        if (DateTime(v).toString() != qtDateTimeText(DateTime(v)) && ++differ < 10)
            ADD_FAILURE() << v << ": " << DateTime(v).toString().toStdString() << " against " << qtDateTimeText(DateTime(v)).toStdString();
    EXPECT_EQ(differ, 0);
}
