// Aggregate columns over a built tree, their exact money, and re-totalling
// after filters.

#include "framework/reports/TreeFilters.h"
#include "tests/reports/ReportRows.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::testing;

namespace {

const Variant Null = Variant::null();

// Row sums go into the group and from there into the root. The null in the second row adds
// nothing, so both show 5 + 0 + 3 = 8.
TEST(Aggregates, SumCountsNullsAsZeroAndMoneyStaysExact)
{
    BuiltReport r;
    r.rows = reportRows(QStringLiteral("G:s,Q:i"), {{"a", 5}, {"a", Null}, {"a", 3}});
    // The order of Add calls gives the index used with GetValue. Rows and aggregates have to be in
    // place before build, which forms the totals.
    r.aggregates.Add<TSumVariant>(QStringLiteral("Q"));
    r.build(QStringLiteral("G"));
    EXPECT_EQ(BuiltReport::group(r.root(), "a").GetValue(0).toInt(), 8);
    EXPECT_EQ(r.root().GetValue(0).toInt(), 8);

    // The same amounts are tried once as money and once as floating-point numbers.
    for (const char* kind : {"m", "f"}) {
        SCOPED_TRACE(kind);
        BuiltReport money;
        std::vector<std::vector<Variant>> rows;
        for (int i = 0; i < 10; ++i)
            rows.push_back({i < 5 ? "a" : "b", QString::fromLatin1(kind) == "m" ? Variant(Currency::fromScaled(1000)) : Variant(0.1)});
        money.rows = reportRows(QStringLiteral("G:s,A:") + kind, rows);
        money.aggregates.Add<TSumVariant>(QStringLiteral("A"));
        money.build(QStringLiteral("G"));
        EXPECT_EQ(money.root().GetValue(0).toCurrency(), Currency::fromInt(1));
        // After a row filter the sums are formed again from the visible rows, as exactly.
        FilterRowsByField(*money.rows, QStringLiteral("G"), "a", &money.root(), 1, true);
        // The filter leaves the five rows of group a, and the totals are formed again in this
        // separate step. 5 × 0.1 gives 0.5, which is 5000 in scaled units.
        CalcNodeTotalsFromProc(*money.rows, &money.root(), money.aggregates);
        EXPECT_EQ(money.root().GetValue(0).toCurrency(), Currency::fromScaled(5000));
    }
}

TEST(Aggregates, RatioDividesTheGroupsOwnSums)
{
    struct Case {
        Variant dividend, divisor;
        double expected;
    };
    // A divisor very close to zero is treated like zero and gives 0 instead of a huge quotient. A
    // null on either side gives 0 as well.
    const std::vector<Case> cases = {
        {10, 4, 2.5},
        {10, 0.0000004, 0.0},
        {10, Null, 0.0},
        {Null, 4, 0.0},
        {Currency::fromScaled(10000), Currency::fromScaled(30000), 1.0 / 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divisor.toString().toStdString());
        EXPECT_DOUBLE_EQ(TDivisionVariant::Ratio(c.dividend, c.divisor).toDouble(), c.expected);
    }
    BuiltReport r;
    r.rows = reportRows(QStringLiteral("G:s,N:m,D:m,R:f"),
                        {{"a", Currency::fromInt(3), Currency::fromInt(4), 0.75}, {"a", Currency::fromInt(3), Currency::fromInt(8), 0.375}});
    r.aggregates.Add<TSumVariant>(QStringLiteral("N"));
    r.aggregates.Add<TSumVariant>(QStringLiteral("D"));
    // The divisor column is named before the dividend column. The root shows (3 + 3) / (4 + 8) =
    // 0.5; adding up the ratios in R would give 1.125 and averaging them 0.5625.
    r.aggregates.Add<TDivisionVariant>(QStringLiteral("R"), QStringLiteral("D"), QStringLiteral("N"));
    r.build(QStringLiteral("G"));
    EXPECT_DOUBLE_EQ(r.root().GetValue(2).toDouble(), 0.5);
}

// The later month of c1 comes first in the rows. New groups are put in front of their siblings, so
// the tree holds 202301 before 202302.
std::unique_ptr<TClientDataSet> balanceRows()
{
    return reportRows(QStringLiteral("Cust:s,YEARMONTH:s,Bal:m"),
                      {{"c1", "202302", Currency::fromInt(7)}, {"c1", "202301", Currency::fromInt(4)},
                       {"c2", "202302", Currency::fromInt(2)}});
}

TEST(Aggregates, ClosingBalanceAddsCustomersButNotPeriods)
{
    struct Case {
        bool checkIfsum;
        Variant month1, month2, customer, root;
    };
    // With the flag set, c1 takes the 7 of its latest month and leaves out the 4 of the month
    // before, while the root adds the customers: 7 + 2 = 9. With the flag off only the lowest
    // groups get a value and the levels above stay null.
    const std::vector<Case> cases = {
        {true, Currency::fromInt(7), Currency::fromInt(4), Currency::fromInt(7), Currency::fromInt(9)},
        {false, Currency::fromInt(7), Currency::fromInt(4), Null, Null},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkIfsum);
        BuiltReport r;
        r.rows = balanceRows();
        r.aggregates.Add<TDownVariant>(QStringLiteral("Bal"), QString(), c.checkIfsum);
        r.build(QStringLiteral("Cust,YEARMONTH"));
        TGroupNode& c1 = BuiltReport::group(r.root(), "c1");
        EXPECT_EQ(BuiltReport::group(c1, "202302").GetValue(0), c.month1);
        EXPECT_EQ(BuiltReport::group(c1, "202301").GetValue(0), c.month2);
        EXPECT_EQ(c1.GetValue(0), c.customer);
        EXPECT_EQ(r.root().GetValue(0), c.root);
    }
    // A text column: the lowest group takes its first row, nothing is carried up.
    BuiltReport text;
    text.rows = reportRows(QStringLiteral("Cust:s,YEARMONTH:s,Note:s"), {{"c1", "202302", "late"}, {"c1", "202302", "early"}});
    text.aggregates.Add<TDownVariant>(QStringLiteral("Note"), QString(), true);
    text.build(QStringLiteral("Cust,YEARMONTH"));
    TGroupNode& c1 = BuiltReport::group(text.root(), "c1");
    EXPECT_EQ(BuiltReport::group(c1, "202302").GetValue(0).toString(), QStringLiteral("late"));
    EXPECT_TRUE(c1.GetValue(0).isEmpty());
}

// The tree holds the later row first, so within January the row with 2 stands before the row with
// 1, and the customer shows 5 from February, its front group.
TEST(Aggregates, OpeningBalanceReadsTheFirstChild)
{
    BuiltReport r;
    r.rows = reportRows(QStringLiteral("Cust:s,YEARMONTH:s,Bal:m"),
                        {{"c1", "202301", Currency::fromInt(1)}, {"c1", "202301", Currency::fromInt(2)},
                         {"c1", "202302", Currency::fromInt(5)}});
    r.aggregates.Add<TDownBeginVariant>(QStringLiteral("Bal"), true);
    r.build(QStringLiteral("Cust,YEARMONTH"));
    TGroupNode& c1 = BuiltReport::group(r.root(), "c1");
    TGroupNode& jan = BuiltReport::group(c1, "202301");
    EXPECT_EQ(jan.GetValue(0).toCurrency(), Currency::fromInt(2)); // rows A, B: B stands first
    EXPECT_EQ(c1.GetValue(0).toCurrency(), Currency::fromInt(5));  // the first month group
    jan.Child(0)->Visible = false;
    // Changing Visible does not touch stored values, so the aggregate is run again over the tree
    // before the result is read.
    r.aggregates.At(0).FinishNode(r.root());
    EXPECT_EQ(jan.GetValue(0).toCurrency(), Currency::fromInt(2)); // the same first row while one is visible
    jan.Child(1)->Visible = false;
    r.aggregates.At(0).FinishNode(r.root());
    // With both January rows hidden there is no row left to read, and the value becomes 0.
    EXPECT_EQ(jan.GetValue(0).toDouble(), 0.0);
}

// One 逾期 row is enough for its group and for the root above it, wherever it stands among the
// others. Group b has none and keeps 未逾期.
TEST(Aggregates, OverdueOnceAnyRowIs)
{
    BuiltReport r;
    r.rows = reportRows(QStringLiteral("G:s,S:s"), {{"a", "未逾期"}, {"a", "逾期"}, {"a", "未逾期"}, {"b", "未逾期"}});
    r.aggregates.Add<TAccountDtOverVariant>(QStringLiteral("S"));
    r.build(QStringLiteral("G"));
    EXPECT_EQ(BuiltReport::group(r.root(), "a").GetValue(0).toString(), QStringLiteral("逾期"));
    EXPECT_EQ(BuiltReport::group(r.root(), "b").GetValue(0).toString(), QStringLiteral("未逾期"));
    EXPECT_EQ(r.root().GetValue(0).toString(), QStringLiteral("逾期"));
}

TEST(Aggregates, GroupTotalsAfterHidingACustomer)
{
    BuiltReport r;
    r.rows = reportRows(QStringLiteral("Cust:s,Item:s,Q:i"), {{"c1", "x", 1}, {"c1", "y", 2}, {"c2", "x", 10}});
    r.aggregates.Add<TSumVariant>(QStringLiteral("Q"));
    r.build(QStringLiteral("Cust,Item"));
    EXPECT_EQ(r.root().GetValue(0).toInt(), 13);
    // Level 3 is Item, since the root is level 1 and Cust level 2. Only the x group of c2, with
    // 10, lies above 5.
    FilterGroupsByValue(0, 5, &r.root(), 3, false); // hide the lowest groups above 5
    // The groups that stay visible are added up again: 1 + 2 = 3 in place of 13. Customer c2 is
    // itself hidden, as its only item group is gone.
    CalcNodeTotals(&r.root(), r.aggregates);
    EXPECT_FALSE(BuiltReport::group(r.root(), "c2").Visible);
    EXPECT_EQ(r.root().GetValue(0).toInt(), 3);
    EXPECT_EQ(BuiltReport::group(BuiltReport::group(r.root(), "c1"), "y").GetValue(0).toInt(), 2);
}

} // namespace
