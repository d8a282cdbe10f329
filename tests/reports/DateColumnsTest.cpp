// The period columns of item reports and their data origins.

#include "framework/reports/DateColumns.h"
#include "platform/db/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

// A serial of 0 stands for a column without a start date and is printed as "0", which keeps it
// apart from real days in the expected lists.
QString day(const DateTime& d) { return d.serial() == 0 ? QStringLiteral("0") : d.toString(QStringLiteral("yyyy-MM-dd")); }

// Writes each column as caption, start, end and kind in one line, so a whole set can be compared
// at once and a mismatch is easy to read.
QStringList columnsOf(const TDateColumns& columns)
{
    QStringList out;
    for (int i = 0; i < columns.Count(); ++i) {
        const TDateColumn& c = columns.Item(i);
        out << QStringLiteral("%1 %2..%3 %4").arg(c.GetCaption(), day(c.GetStartDate()), day(c.GetEndDate())).arg(c.Kind);
    }
    return out;
}

TEST(DateColumns, AnOpeningColumnThenAColumnPerMonthOrFourToCompare)
{
    // End dates are exclusive: a period up to 10 February ends at 2024-02-11, and a full month
    // ends on the first of the next. Mode 0 cuts the first month at the begin date, but if begin
    // lies after end within one month, the column starts on the first. Mode 1 makes four columns
    // over the whole period instead of one per month.
    const struct {
        int mode;
        QDate begin, end;
        QStringList columns;
    } cases[] = {
        {0, {2023, 11, 15}, {2024, 2, 10},
         {"beginning 0..2023-11-15 0", "202311 2023-11-15..2023-12-01 0", "202312 2023-12-01..2024-01-01 0",
          "202401 2024-01-01..2024-02-01 0", "202402 2024-02-01..2024-02-11 0"}},
        {0, {2024, 2, 3}, {2024, 2, 29}, {"beginning 0..2024-02-03 0", "202402 2024-02-03..2024-03-01 0"}}, // a leap February
        {0, {2023, 2, 1}, {2023, 2, 28}, {"beginning 0..2023-02-01 0", "202302 2023-02-01..2023-03-01 0"}},
        {0, {2025, 1, 5}, {2024, 12, 31}, {"beginning 0..2025-01-05 0"}},                                    // begin in a later year
        {0, {2024, 3, 20}, {2024, 3, 10}, {"beginning 0..2024-03-20 0", "202403 2024-03-01..2024-03-11 0"}}, // within one month
        {1, {2023, 11, 15}, {2024, 2, 10},
         {"beginning_1 0..2023-11-15 1", "beginning 0..2023-11-15 0", "202311_1 2023-11-15..2024-02-11 0",
          "202311 2023-11-15..2024-02-11 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.begin.toString(Qt::ISODate).toStdString());
        TDateColumns columns;
        columns.SetMode(c.mode);
        // The end date is passed before the begin date. The mode has to be set by then, and the
        // result is the number of columns made.
        EXPECT_EQ(columns.AddPeriodColumns(DateTime::fromQDate(c.end), DateTime::fromQDate(c.begin)), c.columns.size());
        EXPECT_EQ(columnsOf(columns), c.columns);
    }
}

TEST(DateColumns, OriginsAreLoadedFromTheirRowsAndFoundByNumber)
{
    // Column 0 is not read.
    TClientDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("ItemNo"), ftString, 10);
    rows.FieldDefs().Add(QStringLiteral("OriginNo"), ftInteger);
    rows.FieldDefs().Add(QStringLiteral("OriginKind"), ftString, 10);
    rows.FieldDefs().Add(QStringLiteral("OriginText"), ftString, 10);
    rows.CreateDataSet();
    // Number 7 occurs twice on purpose. Both rows are loaded and counted, but a search by number
    // can reach only the first.
    for (const auto& r : std::vector<std::vector<Variant>>{{"x", 7, "subitem", "A01"}, {"y", 9, "proc", "B02"}, {"z", 7, "proc", "C03"}})
        rows.AppendRecord(r);
    TDataOrigins origins;
    EXPECT_EQ(origins.LoadFromDataSet(rows), 3);
    ASSERT_NE(origins.FindByNo(7), nullptr);
    EXPECT_EQ(origins.FindByNo(7)->OriginText, QStringLiteral("A01")); // the first of that number
    EXPECT_EQ(origins.FindByNo(9)->OriginKind, QStringLiteral("proc"));
    // No column of the rows supplies this value; loading sets it.
    EXPECT_EQ(origins.FindByNo(9)->State, 1);
    EXPECT_EQ(origins.FindByNo(8), nullptr);
    EXPECT_EQ(origins.LoadFromDataSet(rows), 3); // loading again starts afresh
}

} // namespace
