// The period analysis of dynamic report pages: growth against the previous
// period and the same month, structure shares, the quarterly and yearly
// layouts, the thresholds, and amounts that come back exactly from the copy.

#include "framework/data/formula/ReportAnsy.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Items 1 (the base), 2 and 3 over the opening column and the given months.
struct Page {
    // The source amounts, which Analyze reads; the results go to the other data set.
    TClientDataSet copy;
    TClientDataSet shown;
    QStringList months;
    QStringList ids{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

    // Each row of values holds the opening amount first and then one amount per month, so it needs
    // one more entry than there are months. IDs are given from 1 in the order of the rows, which
    // is what the list of ids relies on.
    Page(QStringList monthNames, const std::vector<std::vector<const char*>>& values) : months(std::move(monthNames))
    {
        copy.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        copy.FieldDefs().Add(QStringLiteral("ReportItemName"), ftString, 50);
        copy.FieldDefs().Add(QStringLiteral("beginning"), ftBCD).Precision = 19;
        for (const QString& m : months) {
            copy.FieldDefs().Add(m, ftBCD).Precision = 19;
            // These accumulated columns exist beside each month but are left empty here; the tests
            // read only the opening and month columns.
            copy.FieldDefs().Add(m + QStringLiteral("_addup"), ftBCD).Precision = 19;
        }
        copy.CreateDataSet();
        int id = 1;
        for (const auto& row : values) {
            copy.Append();
            copy.FieldByName(QStringLiteral("ID")).SetAsInteger(id);
            copy.FieldByName(QStringLiteral("ReportItemName")).SetAsString(QStringLiteral("项目%1").arg(id));
            // The parse result is dereferenced unchecked, so the texts in the tables must be valid
            // amounts.
            copy.FieldByName(QStringLiteral("beginning")).SetAsCurrency(*Currency::parse(QString::fromLatin1(row[0])));
            for (int i = 0; i < months.size(); ++i)
                copy.FieldByName(months[i]).SetAsCurrency(*Currency::parse(QString::fromLatin1(row[size_t(i) + 1])));
            copy.Post();
            ++id;
        }
    }
    // FormatCell works on the current record, so the item is located first. A missing item is
    // reported, since the cell of some other record would otherwise be compared.
    QString text(TReportAnsy& ansy, int id, const QString& field)
    {
        EXPECT_TRUE(shown.Locate(QStringLiteral("ID"), Variant(id)));
        return ansy.FormatCell(shown.FieldByName(field));
    }
};

TEST(PeriodAnalysis, GrowthAndStructureFollowTheThresholdsAndFormats)
{
    // Item 1 is the base of structure shares; 2 and 3 sit at the thresholds.
    Page page({"200901", "200902", "200903"}, {
                                                  {"100", "100", "75", "150"},
                                                  {"0.1", "0.01", "0.02", "0.0099"},
                                                  {"0.0999", "0.0099", "5", "10"},
                                              });
    // Growth is the change divided by the previous amount: item 1 goes from 100 to 75, so -25 /
    // 100 = -25%, then from 75 to 150, so 100%. Item 2 falls from 0.1 to 0.01, which is -90%, and
    // doubles to 0.02, which is 100%. The divisor must be at least 0.01, hence the empty cell for
    // item 3 after 0.0099.
    const struct {
        int analysis;
        int compare;
        // The item whose amount in the same column is the divisor of a structure share. Item 2
        // against item 1 in the opening column is 0.1 / 100 = 0.10%, and the reverse is 100 / 0.1
        // = 100,000%. The limit here is 0.1, ten times that of growth.
        const char* base;
        int id;
        const char* field;
        const char* shown;
    } cases[] = {
        {TReportAnsy::Amount, 0, "", 1, "200902", "75.00"},
        {TReportAnsy::Growth, 0, "", 1, "200901", "0.00%"},    // January against the opening balance
        {TReportAnsy::Growth, 0, "", 1, "200902", "-25.00%"},
        {TReportAnsy::Growth, 0, "", 1, "200903", "100.00%"},
        {TReportAnsy::Growth, 0, "", 2, "200901", "-90.00%"},  // a previous 0.1 is a divisor
        {TReportAnsy::Growth, 0, "", 2, "200902", "100.00%"},  // so is exactly 0.01
        {TReportAnsy::Growth, 0, "", 3, "200902", ""},         // 0.0099 gives an empty cell
        {TReportAnsy::Structure, 0, "1", 1, "200902", "100.00%"},
        {TReportAnsy::Structure, 0, "1", 2, "beginning", "0.10%"},
        {TReportAnsy::Structure, 0, "2", 1, "beginning", "100,000.00%"}, // a base of exactly 0.1 divides
        {TReportAnsy::Structure, 0, "3", 1, "beginning", ""},            // 0.0999 does not
        {TReportAnsy::Structure, 0, "", 1, "200902", "75.00"},           // no base item: amounts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.analysis << " base " << c.base << " item " << c.id << " " << c.field);
        // A new analysis for each case, while the page is shared: Analyze must refill the shown
        // set from the copy, or results of an earlier case would leak into the next.
        TReportAnsy ansy;
        ansy.AnalysisKind = c.analysis;
        ansy.CompareKind = c.compare;
        ansy.BaseNodeNo = QString::fromLatin1(c.base);
        ansy.Analyze(page.shown, page.copy, page.ids);
        EXPECT_EQ(page.text(ansy, c.id, QString::fromLatin1(c.field)), QString::fromUtf8(c.shown));
    }
}

TEST(PeriodAnalysis, SwitchingBackToAmountsRestoresThemExactly)
{
    // Amounts that use the full four decimals, the smallest step and a large negative. Worked back
    // from a percentage rounded to two places they would not return exactly.
    Page page({"200901", "200902"}, {{"1234.5678", "0.0001", "-99999999.9999"}, {"3", "1", "2"}, {"0", "0", "0"}});
    TReportAnsy ansy;
    // The same object and shown set go through the three kinds, with amounts last, so what is
    // checked below has been overwritten by percentages twice.
    for (int kind : {TReportAnsy::Growth, TReportAnsy::Structure, TReportAnsy::Amount}) {
        ansy.AnalysisKind = kind;
        ansy.BaseNodeNo = QStringLiteral("2");
        ansy.Analyze(page.shown, page.copy, page.ids);
    }
    ASSERT_TRUE(page.shown.Locate(QStringLiteral("ID"), Variant(1)));
    EXPECT_EQ(page.shown.FieldByName(QStringLiteral("beginning")).AsCurrency(), *Currency::parse(QStringLiteral("1234.5678")));
    // Amounts are scaled by ten thousand, so one unit is the 0.0001 stored for January.
    EXPECT_EQ(page.shown.FieldByName(QStringLiteral("200901")).AsCurrency(), Currency::fromScaled(1));
    EXPECT_EQ(page.shown.FieldByName(QStringLiteral("200902")).AsCurrency(), *Currency::parse(QStringLiteral("-99999999.9999")));
    ASSERT_TRUE(page.copy.Locate(QStringLiteral("ID"), Variant(2)));
    EXPECT_EQ(page.copy.FieldByName(QStringLiteral("200901")).AsCurrency(), Currency::fromInt(1)); // the copy is never written
}

TEST(PeriodAnalysis, QuarterlyGrowthComparesQuarterEndsAndHidesTheOtherMonths)
{
    QStringList months;
    // The month is padded to two digits, giving names such as 200901.
    for (int m = 1; m <= 6; ++m)
        months << QStringLiteral("2009%1").arg(m, 2, 10, QLatin1Char('0'));
    // The figures tell the right comparison from the wrong one: June's 30 against March's 20 is
    // 50%, while against May's 5 it would be 500%.
    Page page(months, {{"10", "1", "2", "20", "4", "5", "30"}, {"0", "0", "0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0", "0", "0"}});
    TReportAnsy ansy;
    ansy.AnalysisKind = TReportAnsy::Growth;
    ansy.PeriodKind = TReportAnsy::Quarterly;
    ansy.Analyze(page.shown, page.copy, page.ids);
    EXPECT_EQ(page.text(ansy, 1, QStringLiteral("200903")), QStringLiteral("100.00%")); // March against the opening 10
    EXPECT_EQ(page.text(ansy, 1, QStringLiteral("200906")), QStringLiteral("50.00%"));  // June against March
    // A month inside a quarter has no growth figure at all. Its cell is empty by itself, apart
    // from the column being hidden by SetupColumns below.
    EXPECT_EQ(page.text(ansy, 1, QStringLiteral("200904")), QString());
    EXPECT_EQ(page.text(ansy, 1, QStringLiteral("200905")), QString());
    ansy.SetupColumns(page.shown);
    for (const auto& [month, visible] : std::vector<std::pair<const char*, bool>>{
             {"200901", false}, {"200903", true}, {"200904", false}, {"200905", false}, {"200906", true}})
        EXPECT_EQ(page.shown.FieldByName(QString::fromLatin1(month)).Visible(), visible) << month;
}

TEST(PeriodAnalysis, YearOnYearComparesTheSameMonthAndGroupsColumnsByMonth)
{
    // January goes from 100 to 80, so (80 - 100) / 100 = -20%. Item 2 starts from 0.0099, below
    // the limit of 0.01; here that gives 0.00%, whereas the comparison with the previous period
    // leaves such a cell empty.
    Page page({"200901", "200902", "201001", "201002"},
              {{"0", "100", "50", "80", "50"}, {"0", "0.0099", "1", "7", "2"}, {"0", "0", "0", "0", "0"}});
    TReportAnsy ansy;
    ansy.AnalysisKind = TReportAnsy::Growth;
    ansy.CompareKind = TReportAnsy::SameMonth;
    ansy.Analyze(page.shown, page.copy, page.ids);
    EXPECT_EQ(page.text(ansy, 1, QStringLiteral("201001")), QStringLiteral("-20.00%"));
    EXPECT_EQ(page.text(ansy, 1, QStringLiteral("200901")), QString());          // the earliest of its month
    EXPECT_EQ(page.text(ansy, 2, QStringLiteral("201001")), QStringLiteral("0.00%")); // below 0.01: a zero
    ansy.SetupColumns(page.shown);
    QStringList order;
    // Six characters pick out the month columns: the other field names, such as ID, beginning and
    // 200901_addup, have different lengths.
    for (int i = 0; i < page.shown.FieldCount(); ++i)
        if (page.shown.Fields(i).Visible() && page.shown.Fields(i).FieldName().size() == 6)
            order << page.shown.Fields(i).FieldName();
    EXPECT_EQ(order, QStringList({"201001", "201002"})); // the earliest of each month is hidden under growth
    // Positions are compared for hidden columns too: both Januaries stand together before the
    // first February, so the order is 200901, 201001, 200902.
    int jan09 = page.shown.FieldByName(QStringLiteral("200901")).Index();
    EXPECT_LT(jan09, page.shown.FieldByName(QStringLiteral("201001")).Index());
    EXPECT_LT(page.shown.FieldByName(QStringLiteral("201001")).Index(), page.shown.FieldByName(QStringLiteral("200902")).Index());

    // Inside one year every month has one column: hidden under amounts as well.
    Page oneYear({"200901", "200902"}, {{"1", "1", "1"}, {"1", "1", "1"}, {"1", "1", "1"}});
    // AnalysisKind is left as constructed, so only the comparison kind differs from a new
    // analysis.
    TReportAnsy amounts;
    amounts.CompareKind = TReportAnsy::SameMonth;
    amounts.Analyze(oneYear.shown, oneYear.copy, oneYear.ids);
    amounts.SetupColumns(oneYear.shown);
    EXPECT_FALSE(oneYear.shown.FieldByName(QStringLiteral("200901")).Visible());
    EXPECT_FALSE(oneYear.shown.FieldByName(QStringLiteral("200902")).Visible());
}

} // namespace
