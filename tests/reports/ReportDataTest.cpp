// The report data: grid rows from tree nodes, the grid's structure, tree
// extension and code-list orders, and the visibility filters.

#include "framework/reports/TreeFilters.h"
#include "platform/core/Exceptions.h"
#include "tests/reports/ReportRows.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Stands for an open bound in the range filters below.
const Variant Null = Variant::null();

// Lists a node before its children, in child order and with hidden nodes included, so callers test
// Visible themselves. The pointers belong to the tree and hold only as long as it does.
std::vector<TRecordNode*> preorder(TRecordNode& node)
{
    std::vector<TRecordNode*> out{&node};
    for (int i = 0; i < node.ChildCount(); ++i)
        for (TRecordNode* n : preorder(*node.Child(i)))
            out.push_back(n);
    return out;
}

// Reads one column from top to bottom; this moves the dataset's cursor and leaves it at the end.
QStringList column(TDataSet& ds, const QString& name)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName(name).AsString();
    return out;
}

// Without rows there are no groups, but the root still exists and gives the total row. The sum is
// then 0, while the plain aggregate has no value to show and stays null.
TEST(ReportData, AnEmptyResultGivesOneTotalRow)
{
    BuiltReport r;
    r.rows = reportRows(QStringLiteral("Cust:s,Amount:m,Note:s"), {});
    r.aggregates.Add<TSumVariant>(QStringLiteral("Amount"));
    r.aggregates.Add<TVariant>(QStringLiteral("Note"));
    r.build(QStringLiteral("Cust"));
    EXPECT_EQ(r.root().ChildCount(), 0);
    EXPECT_EQ(r.root().GetValue(0).toInt(), 0);
    EXPECT_TRUE(r.root().GetValue(1).isNull());
    TClientDataSet grid;
    r.data->PrepareDataSet(grid);
    r.data->FillRows({&r.root()}, grid);
    ASSERT_EQ(grid.RecordCount(), 1);
    EXPECT_EQ(grid.FieldByName("TotalSum").AsString(), QStringLiteral("合计"));
    // The total's caption also goes into the first group column, not just into TotalSum.
    EXPECT_EQ(grid.FieldByName("Cust").AsString(), QStringLiteral("合计"));
    EXPECT_EQ(grid.FieldByName("RcdFlg").AsInteger(), 1);
    // Group numbers start after the row numbers; with no rows the root gets 0 + 1.
    EXPECT_EQ(grid.FieldByName("ID").AsInteger(), 1);
}

TEST(ReportData, GridRowsCarryLevelsSubtotalsAndRowValues)
{
    BuiltReport r;
    r.rows = reportRows(QStringLiteral("Cust:s,Item:s,Amount:m"),
                        {{"c1", "x", Currency::fromInt(2)}, {"c1", "y", Currency::fromInt(3)}});
    r.aggregates.Add<TSumVariant>(QStringLiteral("Amount"));
    r.build(QStringLiteral("Cust"));
    TClientDataSet grid;
    // The grid needs its structure before FillRows can write to it.
    r.data->PrepareDataSet(grid);
    EXPECT_EQ(grid.FieldByName("Cust").Size(), 220);
    // Field names are found regardless of case: this is the TotalSum column.
    EXPECT_EQ(grid.FieldByName("totalsum").Size(), 200);
    r.data->FillRows(preorder(r.root()), grid);
    // The total comes first, then the group, then its rows with the later one on top. Detail rows
    // repeat the plain group value, while the group row adds the subtotal caption.
    EXPECT_EQ(column(grid, "Cust"), (QStringList{"合计", "c1小计", "c1", "c1"}));
    EXPECT_EQ(column(grid, "RcdFlg"), (QStringList{"1", "2", "100", "100"}));
    EXPECT_EQ(column(grid, "Item"), (QStringList{"", "", "y", "x"}));
    EXPECT_EQ(column(grid, "Amount"), (QStringList{"5", "5", "3", "2"}));
    // The two rows keep their row numbers 1 and 2, and the groups continue from there: the root
    // gets 3 and c1 gets 4.
    EXPECT_EQ(column(grid, "ID"), (QStringList{"3", "4", "2", "1"}));
}

TEST(ReportData, MissingColumnsAreNamed)
{
    struct Case {
        QString groups, aggregate, message;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Cust,Depot"), QStringLiteral("Amount"), QStringLiteral("没有找到汇总字段\"Depot\"")},
        {QStringLiteral("Cust"), QStringLiteral("Price"), QStringLiteral("没有找到统计字段\"Price\"")},
    };
    for (const Case& c : cases) {
        BuiltReport r;
        r.rows = reportRows(QStringLiteral("Cust:s,Amount:m"), {{"c1", Currency::fromInt(1)}});
        r.aggregates.Add<TSumVariant>(c.aggregate);
        // Caught by hand because the message is compared too: a missing group field and a missing
        // aggregate field are reported with different texts.
        try {
            r.build(c.groups);
            ADD_FAILURE() << "built";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        // Building must enable the dataset's controls again even when it ends in an exception, or
        // controls bound to it would stay frozen.
        EXPECT_FALSE(r.rows->ControlsDisabled()); // the dataset is given back in every case
    }
}

TEST(ReportData, ExtendsByACodeListAndOrdersByIt)
{
    BuiltReport r;
    r.rows = reportRows(QStringLiteral("Cust:s,Amount:m"), {{"c2", Currency::fromInt(1)}});
    r.aggregates.Add<TSumVariant>(QStringLiteral("Amount"));
    r.build(QStringLiteral("Cust"));
    auto codes = reportRows(QStringLiteral("Cust:s"), {{"c1"}, {"c2"}, {"c3"}});
    r.data->ExtendTree(QStringLiteral("Depot"), *codes); // not a group field: nothing
    EXPECT_EQ(r.root().ChildCount(), 1);
    // c2 already has a group and is not added again. The new groups go in front of it, the later
    // code first, which gives c3, c1, c2, and only they are marked Extended.
    r.data->ExtendTree(QStringLiteral("Cust"), *codes);
    EXPECT_EQ(childTexts(r.root()), (QStringList{"c3", "c1", "c2"}));
    EXPECT_TRUE(BuiltReport::group(r.root(), "c3").Extended);
    EXPECT_FALSE(BuiltReport::group(r.root(), "c2").Extended);
}

TEST(TreeFilters, GroupFiltersHideLowestGroupsAndTheirEmptyParents)
{
    BuiltReport r;
    r.rows = reportRows(QStringLiteral("Cust:s,Item:s,Q:i"),
                        {{"c1", "x", 0}, {"c1", "y", 0}, {"c2", "x", 5}, {"c2", "y", 0}, {"c3", "x", 200}});
    r.aggregates.Add<TSumVariant>(QStringLiteral("Q"));
    r.build(QStringLiteral("Cust,Item"));
    // Checks each group's own flag and not its parent's, so a group under a hidden parent must be
    // hidden itself to drop out. Rows are skipped since they are no groups, and the root since it
    // has no parent.
    auto visible = [&] {
        QStringList out;
        for (TRecordNode* n : preorder(r.root()))
            if (TGroupNode* g = n->AsGroup(); g && g->Visible && g->Parent())
                out << TGroupNode::KeyText(g->Value);
        return out;
    };
    // Hides x and y of c1 and y of c2, whose sums are 0. c1 then has no visible child and goes
    // too, while c2 stays for its x with 5.
    HideGroupsEqualTo(0, 0, &r.root());
    EXPECT_EQ(visible(), (QStringList{"c3", "x", "c2", "x"}));
    // Of the two sums still visible, 200 stays and 5 goes, taking c2 with it. The groups hidden
    // before do not come back.
    FilterGroupsByValue(0, 100, &r.root(), 3, true); // a second filter narrows the first
    EXPECT_EQ(visible(), (QStringList{"c3", "x"}));
    ShowAllNodes(&r.root());
    // With no lower bound, sums up to and including 5 stay; only the 200 under c3 is out.
    // ShowAllNodes has to run first, because filters only narrow what is visible.
    FilterGroupsByRange(0, Null, 5, &r.root(), 1, true);
    EXPECT_EQ(visible(), (QStringList{"c2", "y", "x", "c1", "y", "x"}));
}

TEST(TreeFilters, RowFiltersAndAnUnknownColumn)
{
    BuiltReport r;
    r.rows = reportRows(QStringLiteral("Cust:s,K:s,Q:i"), {{"c1", "A", 1}, {"c1", "B", 20}, {"c2", "C", 30}, {"c3", "B", 5}});
    r.build(QStringLiteral("Cust"));
    // The nodes hold no K value, so each visible row is looked up in the dataset through its
    // bookmark, which moves the dataset's cursor.
    auto visibleRows = [&] {
        QStringList out;
        for (TRecordNode* n : preorder(r.root()))
            if (!n->IsGroup() && n->Visible) {
                r.rows->GotoBookmark(n->Bookmark);
                out << r.rows->FieldByName("K").AsString();
            }
        return out;
    };
    // The value is a quoted list, and a row stays if K is one of its entries. The only row of c3
    // has B, so that group is hidden with it.
    FilterRowsByField(*r.rows, QStringLiteral("K"), QStringLiteral("'A','C'"), &r.root(), 7, false);
    EXPECT_EQ(visibleRows(), (QStringList{"C", "A"}));
    EXPECT_FALSE(BuiltReport::group(r.root(), "c3").Visible);
    ShowAllNodes(&r.root());
    // Q values 1 and 5 are within the bound, 20 and 30 are not. The B shown is the row of c3, not
    // the one of c1.
    FilterRowsByRange(*r.rows, QStringLiteral("Q"), Null, 10, &r.root(), 1, true);
    EXPECT_EQ(visibleRows(), (QStringList{"B", "A"}));
    ShowAllNodes(&r.root());
    // With both bounds open, nothing is filtered and all four rows stay.
    FilterRowsByRange(*r.rows, QStringLiteral("Q"), Null, Null, &r.root(), 1, true);
    EXPECT_EQ(visibleRows().size(), 4);
    EXPECT_THROW(FilterRowsByField(*r.rows, QStringLiteral("Nope"), 1, &r.root(), 1, true), Exception);
    EXPECT_EQ(visibleRows().size(), 4); // raised before any flag changed
}

} // namespace
