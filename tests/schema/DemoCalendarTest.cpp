// The demo's calendar moves the dates its rows carry by whole months, and
// with them the days in bill numbers and the year-months, leaving all else.
#include "database/schema/DemoCalendar.h"

#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace orvia;
using namespace orvia::schema;

namespace {

QString moved(int months, const char* text) { return DemoCalendar(months).moved(Variant(QString::fromUtf8(text))).toString(); }

TEST(DemoCalendarTest, DatesBillNumbersAndYearMonthsMoveByTheMonthsAndNothingElseDoes)
{
    const struct {
        int months;
        const char* given;
        const char* expected;
    } cases[] = {
        {7, "2026-12-05", "2027-07-05"},
        {7, "2026-12-08 14:10", "2027-07-08 14:10"},
        {-2, "2026-01-15", "2025-11-15"},
        {7, "JD2612050001", "JD2707050001"},
        {7, "GXS2612150001", "GXS2707150001"},
        // Days cut to a shorter month keep their numbers apart.
        {2, "ZC2612300001", "ZC2702282001"},
        {2, "ZC2612310001", "ZC2702283001"},
        {2, "2026-12-31", "2027-02-28"},
        {7, "202612", "202707"},
        // Codes, contract numbers and other texts stay.
        {7, "HT-2026-001", "HT-2026-001"},
        {7, "QC-2025-18", "QC-2025-18"},
        {7, "0001", "0001"},
        {7, "201203", "201203"},
        {7, "6222020200001234567", "6222020200001234567"},
        {7, "DD2613010001", "DD2613010001"},
        {0, "2026-12-05", "2026-12-05"},
    };
    for (const auto& c : cases) EXPECT_EQ(moved(c.months, c.given), QString::fromUtf8(c.expected)) << c.given << " " << c.months;
}

TEST(DemoCalendarTest, ADateValueKeepsItsTimeAndOtherValuesStay)
{
    const DemoCalendar calendar(3);
    const DateTime at = DateTime::fromParts(2026, 11, 30, 9, 30, 0);
    EXPECT_EQ(calendar.moved(Variant(at)).toDateTime(), DateTime::fromParts(2027, 2, 28, 9, 30, 0));
    EXPECT_EQ(calendar.moved(Variant(42)).toInt(), 42);
    EXPECT_TRUE(calendar.moved(Variant::null()).isNull());
    // A plan's year and month as numbers move together, across the year's end.
    for (const auto& [months, year, month, toYear, toMonth] : {std::tuple{3, 2026, 11, 2027, 2}, {7, 2026, 5, 2026, 12}, {-2, 2026, 1, 2025, 11}}) {
        Variant y(year), m(month);
        DemoCalendar(months).moveYearMonth(y, m);
        EXPECT_EQ(y.toInt() * 100 + m.toInt(), toYear * 100 + toMonth) << months << " from " << year << "-" << month;
    }
    Variant notAYear(7), notAMonth(13);
    calendar.moveYearMonth(notAYear, notAMonth);
    EXPECT_EQ(notAYear.toInt() * 100 + notAMonth.toInt(), 713);
    // Made in the month it was written for, the demo stays as written; a month later, one month on.
    EXPECT_EQ(DemoCalendar::madeOn(QDate(2027, 1, 20)).months(), 0);
    EXPECT_EQ(DemoCalendar::madeOn(QDate(2027, 2, 1)).months(), 1);
    EXPECT_EQ(DemoCalendar::madeOn(QDate(2028, 1, 1)).months(), 12);
}

} // namespace
