/*
 * Checks date arithmetic and the conversion between dates and text by running tables of inputs
 * through the routines. Expected dates are built as Qt values, independently of DateTime, and
 * results are converted to Qt before comparison, so milliseconds count too. Bad input takes two
 * different ways, which the tests keep apart: some texts give the zero date, others raise
 * EConvertError.
 */
#include "framework/common/DateRoutines.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

QDateTime qdt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

DateTime dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return DateTime::fromParts(y, mo, d, h, mi, s, ms);
}

} // namespace

TEST(RelativeDate, KindsAndTimeModes)
{
    // The kind chooses the day and the mode the time: 0 gives midnight, 1 the end of the day, 2
    // keeps the time. A day the new month lacks becomes its last one, so kind 6 turns 31 January
    // 2024 into 29 February.
    struct Case { uint8_t kind, mode; DateTime value; QDateTime expected; };
    const Case cases[] = {
        // the end of February of a leap year at the end of the day (23:59:59.059)
        {3, 1, dt(2024, 2, 15, 10, 0), qdt(2024, 2, 29, 23, 59, 59, 59)},
        {3, 1, dt(2023, 2, 15, 10, 0), qdt(2023, 2, 28, 23, 59, 59, 59)},
        {3, 0, dt(2023, 12, 31, 22, 0), qdt(2023, 12, 31)},
        {3, 2, dt(2024, 4, 1, 6, 30), qdt(2024, 4, 30, 6, 30)},
        {5, 0, dt(2023, 3, 31, 14, 30), qdt(2023, 2, 28)},
        {5, 0, dt(2024, 3, 31, 14, 30), qdt(2024, 2, 29)},
        {5, 2, dt(2024, 1, 15, 9, 0), qdt(2023, 12, 15, 9, 0)},
        {6, 1, dt(2024, 1, 31, 9, 0), qdt(2024, 2, 29, 23, 59, 59, 59)},
        {6, 0, dt(2024, 12, 10), qdt(2025, 1, 10)},
        {7, 2, dt(2024, 2, 29, 8, 15), qdt(2025, 2, 28, 8, 15)},
        {1, 0, dt(2023, 12, 31, 18, 0), qdt(2024, 1, 1)},
        {1, 2, dt(2024, 2, 28, 18, 0), qdt(2024, 2, 29, 18, 0)},
        {0, 1, dt(2024, 5, 6, 1, 2, 3), qdt(2024, 5, 6, 23, 59, 59, 59)},
        {0, 7, dt(2024, 5, 6, 1, 2, 3, 4), qdt(2024, 5, 6, 1, 2, 3, 4)},
        {2, 1, dt(2024, 5, 6, 1, 2, 3), qdt(2024, 5, 1, 23, 59, 59, 59)},
        {4, 0, dt(2024, 5, 6, 1, 2, 3), qdt(2024, 1, 1)},
        {8, 1, dt(2024, 5, 6), qdt(2024, 12, 31, 23, 59, 59, 59)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRelativeDate(c.kind, c.mode, c.value).toQDateTime(), c.expected)
            << "kind " << int(c.kind) << " mode " << int(c.mode) << " " << c.value.toString().toStdString();
    // The table uses kinds 0 to 8, and 9 is refused.
    EXPECT_THROW(GetRelativeDate(9, 0, dt(2024, 1, 1)), EConvertError);
}

TEST(DateText, ParseTable)
{
    struct Case { const char* text; uint8_t mode; QDateTime expected; };
    // A text without the expected separators, such as "20240305" for a date or "12-30-45" for a
    // time, gives this value and raises nothing.
    const QDateTime zero = DateTime(0).toQDateTime();
    // Mode 0 reads the date, 1 the time on 1900-01-01, and 2 both. Blank time parts count as 0.
    // With only two time numbers the second is taken as seconds, so "10:30" becomes 10:00:30.
    const Case cases[] = {
        {"2024-3-5 8:07:09", 2, qdt(2024, 3, 5, 8, 7, 9)},
        {"2024-03-05 : :", 2, qdt(2024, 3, 5)},
        {"2024-03-05", 2, qdt(2024, 3, 5)},
        {"2024-03-05 10:30", 2, qdt(2024, 3, 5, 10, 0, 30)},
        {"2024-03-05 23:59:59", 0, qdt(2024, 3, 5)},
        {"2024-3-5", 0, qdt(2024, 3, 5)},
        {"20240305", 0, zero},
        {"", 0, zero}, {"", 1, zero}, {"", 2, zero}, {"", 5, zero},
        {"12:30:45", 1, qdt(1900, 1, 1, 12, 30, 45)},
        {"12-30-45", 1, zero},
        {"12.30.45", 2, zero},
        {"anything", 5, qdt(1900, 1, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDateTimeText(QString::fromLatin1(c.text), c.mode).toQDateTime(), c.expected)
            << c.text << " mode " << int(c.mode);
}

TEST(DateText, ParseErrors)
{
    // These texts have their separators, but a part is absent, not a number or out of range, and
    // that raises an error.
    const struct { const char* text; uint8_t mode; } bad[] = {
        {"2024-x-5", 0}, {"2024-13-5", 0}, {"2023-4-31", 2}, {"2024-3-5 24:00:00", 2},
        {"2024-3-5 1a:00:00", 2}, {"12:61:00", 1}, {"2024-3", 0}, {"0-1-1", 0},
    };
    for (const auto& c : bad)
        EXPECT_THROW(ParseDateTimeText(QString::fromLatin1(c.text), c.mode), EConvertError) << c.text;
}

TEST(DateText, WrittenForms)
{
    // Only hours, minutes and seconds decide whether a time is written, so half a second after
    // midnight still gives the plain date.
    EXPECT_EQ(DateTimeToText(dt(2024, 3, 5, 0, 0, 0, 500)), QStringLiteral("2024-03-05"));
    EXPECT_EQ(DateTimeToText(dt(2024, 3, 5, 8, 7, 9)), QStringLiteral("2024-03-05 08:07:09"));
    EXPECT_EQ(DateTimeToText(dt(2024, 2, 29, 23, 59, 59, 59)), QStringLiteral("2024-02-29 23:59:59"));
    EXPECT_EQ(DateToText(dt(2024, 11, 25, 8, 7, 9)), QStringLiteral("2024-11-25"));
    // The year is not padded, unlike the month and the day.
    EXPECT_EQ(DateToText(dt(987, 1, 2)), QStringLiteral("987-01-02"));
    // What is written reads back.
    const DateTime v = dt(2031, 7, 8, 9, 10, 11);
    // The value has whole seconds; milliseconds are not written and would be lost on the way.
    EXPECT_EQ(ParseDateTimeText(DateTimeToText(v), 2), v);

    EXPECT_EQ(PadIntText(7, 3), QStringLiteral("007"));
    // The width is a minimum and cuts nothing off; zero or a negative width adds no padding.
    EXPECT_EQ(PadIntText(1234, 2), QStringLiteral("1234"));
    EXPECT_EQ(PadIntText(5, 0), QStringLiteral("5"));
    EXPECT_EQ(PadIntText(5, -2), QStringLiteral("5"));
}
