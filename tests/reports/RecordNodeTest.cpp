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

    Page(const std::vector<std::vector<Variant>>& values, int rowsPerPage,
         const QString& columns = QStringLiteral("Cust:s,Item:s,Q:i"), const QString& groups = QStringLiteral("Cust"))
    {
        rows = reportRows(columns, values);
        aggregates.Add<TSumVariant>(QStringLiteral("Q"));
        node.ResultSet = rows.get();
        node.GridData = &grid;
        node.GroupFields = groups;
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

TEST(RecordNode, RowsFoundByPositionMatchTheDisplayOrderAfterEveryClick)
{
    // Two group levels, a hidden row and clicks that close and open groups at
    // both levels: the row at each position and each row's position must agree
    // with the rows listed in display order.
    const std::vector<std::vector<Variant>> values = {
        {"c1", "k1", "a", 1}, {"c1", "k1", "b", 2}, {"c1", "k2", "c", 3}, {"c2", "k1", "d", 4},
        {"c2", "k3", "e", 5}, {"c2", "k3", "f", 6}, {"c3", "k2", "g", 7}};
    const std::vector<std::pair<int, int>> clicks = {{1, 1}, {0, 2}, {3, 1}, {1, 1}, {4, 2}, {0, 1}, {2, 2}};
    for (const bool below : {true, false}) {
        SCOPED_TRACE(below);
        Page page(values, 4, QStringLiteral("Cust:s,Kind:s,Item:s,Q:i"), QStringLiteral("Cust,Kind"));
        TReportRecordNode& node = page.node;
        node.SetTotalsBelow(below);
        node.PressLevel(3);
        node.Root()->Child(1)->Child(0)->Child(1)->Visible = false; // one of the two rows of c2/k3 hidden
        node.Refresh();
        auto agree = [&node] {
            const std::vector<TRecordNode*> listed = node.VisibleNodes();
            ASSERT_EQ(node.VisibleCount(), int(listed.size()));
            for (int i = 0; i < int(listed.size()); ++i) {
                EXPECT_EQ(node.VisibleAt(i), listed[size_t(i)]) << i;
                EXPECT_EQ(node.VisiblePosition(listed[size_t(i)]), i) << i;
            }
            EXPECT_EQ(node.VisibleAt(int(listed.size())), nullptr);
        };
        agree();
        for (const auto& click : clicks) {
            SCOPED_TRACE(click.first * 10 + click.second);
            node.ClickTree(click.first, click.second);
            agree();
        }
        node.PressLevel(1);
        EXPECT_EQ(node.VisibleCount(), 4); // the three customers and the total
        EXPECT_EQ(node.VisiblePosition(node.Root()->Child(0)->Child(0)), -1); // inside a closed group
    }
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
