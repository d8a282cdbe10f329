// The drop-down condition tree: loading in path order, the rights limit, the
// conditions and lists it hands to the forms, and its keys.
#include "TreeShape.h"

#include "platform/db/DataSet.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// A nullptr `pid` stands for a null parent. Rows that leave out `listSn` tie at 0 and then keep
// the order they were given in.
struct Row {
    const char* id;
    const char* pid;
    const char* name;
    const char* path;
    int listSn = 0;
};

// ListSn is an integer column, unlike the others, so it sorts by number and not as text. The
// values of each record follow the order of the field definitions.
std::unique_ptr<TDataSet> codeTable(const std::vector<Row>& rows)
{
    auto ds = std::make_unique<TDataSet>();
    for (const char* f : {"id", "pid", "name", "nopath"})
        ds->FieldDefs().Add(f, ftString, 40);
    ds->FieldDefs().Add("ListSn", ftInteger);
    ds->CreateDataSet();
    for (const Row& r : rows)
        ds->AppendRecord({Variant(r.id), r.pid ? Variant(r.pid) : Variant::null(), Variant(QString::fromUtf8(r.name)),
                          Variant(r.path), Variant(r.listSn)});
    return ds;
}

// 1 华东 (11 上海 (111 浦东, 112 徐汇), 12 江苏), 2 华南, in path order.
std::vector<Row> regions()
{
    // The blanks around 华东 are there for the trimming check. The state strings in the tests below
    // have one digit per node in this order: 1, 11, 111, 112, 12, 2.
    return {{"1", nullptr, " 华东 ", "/1/"}, {"11", "1", "上海", "/1/11/"}, {"111", "11", "浦东", "/1/11/111/"},
            {"112", "11", "徐汇", "/1/11/112/"}, {"12", "1", "江苏", "/1/12/"}, {"2", nullptr, "华南", "/2/"}};
}

// The dataset is declared before the tree, so it is filled first and destroyed last; the tree goes
// back to it when F12 reloads the rows.
struct LookupTree {
    std::unique_ptr<TDataSet> ds;
    TvqLookUpTreeView tree;
    explicit LookupTree(const std::vector<Row>& rows = regions()) : ds(codeTable(rows))
    {
        // The column is defined as "nopath", so the field is found whatever the case, while the
        // conditions carry the name as spelled here.
        tree.PathField = "NoPath";
        tree.LoadFromDataSet(*ds);
    }
    int node(const char* id) { return tree.Nodes().FindNodeByID(id); }
};

} // namespace

TEST(LookupTree, RowsInPathOrderBuildTheTreeAndAStrayRowBecomesARoot)
{
    LookupTree t;
    EXPECT_EQ(shapeOf(t.tree.Nodes()), QStringLiteral("华东(上海(浦东,徐汇),江苏),华南")) << "names are trimmed";
    EXPECT_EQ(t.tree.Text(), QStringLiteral("<全  部>"));

    // 江苏's parent came earlier, but not on the chain of the row before it.
    LookupTree stray({{"1", nullptr, "华东", "/1/"}, {"11", "1", "上海", "/1/11/"}, {"2", nullptr, "华南", "/2/"},
                      {"12", "1", "江苏", "/1/12/"}});
    // When 12 arrives, the chain of the row before it holds just 2. Parent 1 is not on it, so 12
    // goes to the top level, behind 华南.
    EXPECT_EQ(shapeOf(stray.tree.Nodes()), QStringLiteral("华东(上海),华南,江苏"));

    // The ListSn values 3, 1, 2 reverse no simple order: 乙 (1) comes first, then 丙 (2), then 甲
    // (3).
    LookupTree sorted({{"1", nullptr, "甲", "/1/", 3}, {"2", nullptr, "乙", "/2/", 1}, {"3", nullptr, "丙", "/3/", 2}});
    EXPECT_EQ(shapeOf(sorted.tree.Nodes()), QStringLiteral("乙,丙,甲")) << "siblings in ListSn order";
}

TEST(LookupTree, TheConditionsOfTheCheckedNodes)
{
    LookupTree t;
    EXPECT_EQ(t.tree.GetCondition(), QString()) << "nothing checked and no limit: no restriction";
    EXPECT_EQ(t.tree.GetCheckedIDs(), QString());

    t.tree.CheckNode(t.node("1"), true);
    t.tree.CheckNode(t.node("2"), true);
    // A node with children gives a prefix pattern, which also matches its own path since % may
    // stand for nothing. A leaf such as 2 gives a plain comparison.
    EXPECT_EQ(t.tree.GetCondition(), QStringLiteral("(NoPath like '/1/%') or (NoPath = '/2/')"));
    // The call appends " where" and the path condition to the query text, so the query passed in
    // must not have a where clause of its own.
    EXPECT_EQ(t.tree.GetSubQueryCondition("CAUnitNo", "SELECT CustNo FROM VAD010_2"),
              QStringLiteral("CAUnitNo in (SELECT CustNo FROM VAD010_2 where NoPath like '/1/%') or "
                             "CAUnitNo in (SELECT CustNo FROM VAD010_2 where NoPath = '/2/')"))
        << "a row lies in one of the subtrees: the terms are joined by or";
    EXPECT_EQ(t.tree.GetCheckedIDs(), QStringLiteral("1,2")) << "a checked parent stands for its subtree";
    EXPECT_EQ(t.tree.Text(), QStringLiteral("华东 华南"));
    EXPECT_EQ(t.tree.edit()->toolTip(), QStringLiteral("华东\t\n华南")) << "the hint lists one name a line";

    t.tree.ClearChecks();
    // Checking 11 checks 111 and 112 too. Unchecking 112 leaves 11 grey, and a grey node gives no
    // term, so the condition shrinks to the one leaf still checked.
    t.tree.CheckNode(t.node("11"), true);
    t.tree.CheckNode(t.node("112"), false);
    EXPECT_EQ(t.tree.GetCondition(), QStringLiteral("(NoPath = '/1/11/111/')"));
    EXPECT_EQ(t.tree.GetCheckedPaths(), QStringLiteral("/1/11/111/"));
    t.tree.CheckNode(t.node("112"), true);
    // Here each checked node gets its own term, 11 as well as its children 111 and 112, and leaves
    // use the prefix pattern too.
    EXPECT_EQ(t.tree.GetChildRowsCondition("NoPath", "UP"),
              QStringLiteral("((UP = '11') and (NoPath like '/1/11/%')) or ((UP = '111') and (NoPath like "
                             "'/1/11/111/%')) or ((UP = '112') and (NoPath like '/1/11/112/%'))"));
}

TEST(LookupTree, TheRightsLimitWhatMayBeCheckedAndWhatNothingCheckedMeans)
{
    LookupTree t;
    // The blanks around the list do not matter. 12 lies in no permitted subtree and has no box,
    // hence the "-" in fifth place.
    t.tree.SetLimitIDs(" 11,2 ");
    EXPECT_EQ(statesOf(t.tree.Nodes()), QStringLiteral("1111-1")) << "permitted subtrees and their ancestors get boxes";
    EXPECT_EQ(t.tree.GetCondition(), QStringLiteral("(NoPath like '/1/11/%') or (NoPath = '/2/')"))
        << "nothing checked covers exactly the permitted subtrees";
    EXPECT_EQ(t.tree.GetCheckedIDs(), QStringLiteral("11,2"));

    t.tree.CheckNode(t.node("1"), true);
    EXPECT_EQ(statesOf(t.tree.Nodes()), QStringLiteral("3222-1")) << "a parent with a box-less child stays grey";
    // 2 drops out: once something is checked, the limit no longer fills in. Grey node 1 gives no
    // term, because '/1/%' would let the forbidden 12 through.
    EXPECT_EQ(t.tree.GetCondition(), QStringLiteral("(NoPath like '/1/11/%')"));

    // An empty condition would mean no restriction, so a limit that matches nothing needs a
    // condition that is false for every row. Setting a limit also drops the earlier checks, as the
    // empty condition after the next call shows.
    t.tree.SetLimitIDs("99");
    EXPECT_EQ(t.tree.GetCondition(), QStringLiteral("1=2")) << "rights naming no node let nothing through";
    t.tree.SetLimitIDs(QString());
    EXPECT_EQ(t.tree.GetCondition(), QString());
}

TEST(LookupTree, PathsAreQuotedAndTheirWildcardsMatchThemselves)
{
    // In a LIKE pattern an underscore matches any one character, so an unescaped /a_b/ would also
    // find /axb/. The second path is a leaf and is compared with =, so it needs its quote doubled
    // but no escape clause.
    LookupTree t({{"a", nullptr, "甲", "/a_b/"}, {"b", "a", "乙", "/a_b/b/"}, {"q", nullptr, "丙", "/o'k/"}});
    t.tree.CheckNode(t.node("a"), true);
    t.tree.CheckNode(t.node("q"), true);
    EXPECT_EQ(t.tree.GetCondition(), QStringLiteral("(NoPath like '/a\\_b/%' escape '\\') or (NoPath = '/o''k/')"));
}

TEST(LookupTree, SingleChoiceClicksAndKeys)
{
    LookupTree t;
    t.tree.SingleSelected = true;
    // Each ID is checked in turn under the single-choice rule, so 2 replaces 111.
    t.tree.SetCheckedIDs("111,2");
    EXPECT_EQ(t.tree.GetCheckedIDs(), QStringLiteral("2")) << "one node at most";
    EXPECT_EQ(t.tree.Text(), QStringLiteral("华南"));

    t.tree.SingleSelected = false;
    t.tree.OnlyCheckNoded = true;
    t.tree.ClearChecks();
    t.tree.tree()->treeModel()->clickNode(t.node("11"));
    // Neither the children 111 and 112 nor the parent 1 follow, whereas the next click, with the
    // option off, takes the whole subtree of 1.
    EXPECT_EQ(statesOf(t.tree.Nodes()), QStringLiteral("121111")) << "a click checks the clicked node alone";

    t.tree.OnlyCheckNoded = false;
    t.tree.tree()->treeModel()->clickNode(t.node("1"));
    EXPECT_EQ(statesOf(t.tree.Nodes()), QStringLiteral("222221"));
    t.tree.show();
    t.tree.edit()->setFocus();
    QTest::keyClick(t.tree.edit(), Qt::Key_Delete);
    EXPECT_EQ(statesOf(t.tree.Nodes()), QStringLiteral("111111"));
    EXPECT_EQ(t.tree.Text(), QStringLiteral("<全  部>"));

    // The row goes into the dataset behind the tree's back; the tree still shows two roots until
    // the key makes it load again.
    t.ds->AppendRecord({Variant("3"), Variant::null(), Variant("华北"), Variant("/3/"), Variant(0)});
    QTest::keyClick(t.tree.edit(), Qt::Key_F12);
    EXPECT_EQ(t.tree.Nodes().Roots().size(), 3u) << "F12 reads the rows again";

    // While disabled, the edit shows this text instead of the choice or the text for everything.
    t.tree.setEnabled(false);
    EXPECT_EQ(t.tree.edit()->text(), QStringLiteral("<无  效>"));
}
