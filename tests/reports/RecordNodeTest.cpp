// The record node of a group page: the visible rows in display order, one
// screen of them in the grid's dataset, levels, clicks and scrolling.

#include "framework/reports/ReportRecordNode.h"
#include "tests/reports/ReportRows.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::testing;

namespace {

struct Page {
    std::unique_ptr<TClientDataSet> rows;
    TAggregateList aggregates;
    TClientDataSet grid;
    TReportRecordNode node;

    Page(const std::vector<std::vector<Variant>>& values, int rowsPerPage)
    {
        rows = reportRows(QStringLiteral("Cust:s,Item:s,Q:i"), values);
        aggregates.Add<TSumVariant>(QStringLiteral("Q"));
        node.ResultSet = rows.get();
        node.GridData = &grid;
        node.GroupFields = QStringLiteral("Cust");
        node.Aggregates = &aggregates;
        node.FirstID = rows->RecordCount() + 1;
        node.RowsPerPage = rowsPerPage;
        node.Rebuild();
        node.ReportData()->PrepareDataSet(grid);
    }
    QStringList screen()
    {
        QStringList out;
        for (grid.First(); !grid.Eof(); grid.Next())
            out << (grid.FieldByName("RcdFlg").AsInteger() == 100 ? grid.FieldByName("Item").AsString()
                                                                   : grid.FieldByName("Cust").AsString());
        return out;
    }
};

const std::vector<std::vector<Variant>> TwoCustomers = {{"c1", "a", 1}, {"c1", "b", 2}, {"c2", "c", 3}};

TEST(RecordNode, LevelsDecideWhichRowsAreShownAndWhere)
{
    struct Case {
        int level;
        bool totalsBelow;
        QStringList rows;
    };
    const std::vector<Case> cases = {
        {0, true, {"合计"}},
        {1, true, {"c2小计", "c1小计", "合计"}},
        {2, true, {"c", "c2小计", "b", "a", "c1小计", "合计"}},
        {2, false, {"合计", "c2小计", "c", "c1小计", "b", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Page page(TwoCustomers, 20);
        page.node.SetTotalsBelow(c.totalsBelow);
        page.node.PressLevel(c.level);
        EXPECT_EQ(page.screen(), c.rows);
    }
}

TEST(RecordNode, OneScreenAtATimeAndTheLastRowCanBeReached)
{
    Page page(TwoCustomers, 5);
    page.node.PressLevel(2); // six rows, five a page
    EXPECT_EQ(page.grid.RecordCount(), 5);
    const TScrollRange range = page.node.ScrollRange();
    EXPECT_EQ(range.maximum, 5);
    EXPECT_EQ(range.largeChange, 5);
    page.node.ScrollTo(range.maximum - 4);
    EXPECT_EQ(page.screen().last(), QStringLiteral("合计"));
    page.node.RowsPerPage = 6;
    EXPECT_EQ(page.node.ScrollRange().maximum, 0);
}

TEST(RecordNode, AClickInALevelColumnOpensOrClosesThatGroup)
{
    Page page(TwoCustomers, 20);
    page.node.PressLevel(2);
    // Row 2 is "b" under c1 (level 2): its column 1 is c1's.
    ASSERT_EQ(page.screen()[2], QStringLiteral("b"));
    EXPECT_TRUE(page.node.ClickTree(2, 1));
    EXPECT_EQ(page.grid.FieldByName("Cust").AsString(), QStringLiteral("c1小计")); // on the closed group
    EXPECT_EQ(page.screen(), (QStringList{"c", "c2小计", "c1小计", "合计"}));
    EXPECT_TRUE(page.node.ClickTree(2, 1)); // the group's own row, its own column
    EXPECT_EQ(page.screen().size(), 6);
    EXPECT_FALSE(page.node.ClickTree(40, 0));
}

TEST(RecordNode, AMergeSpansARunOfWholeNeighbouringLevels)
{
    using Range = std::optional<std::pair<int, int>>;
    const struct {
        const char* merged;
        const char* groups;
        Range expected;
    } cases[] = {
        {"Dept,Emp", "Comp,Dept,Emp", std::make_pair(3, 4)},
        {"TotalSum,Comp", "Comp,Dept", std::make_pair(1, 2)},
        {"Dept", "Comp,DeptCls", std::nullopt},   // a piece of another entry is no entry
        {"Comp,Emp", "Comp,Dept,Emp", std::nullopt}, // not neighbours
        {"", "Comp", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MergedLevelRange(QString::fromLatin1(c.merged), QString::fromLatin1(c.groups)), c.expected) << c.merged;
}

} // namespace
