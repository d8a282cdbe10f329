// Trees over the rows of an account set read through the data server: the
// condition tree from its SQL (own dataset or the dispatcher's shared one),
// the data tree, and a tree loaded a level at a time.
#include "tests/support/AdoFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/trees/TTreeSqlSource.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "platform/ui/tree/DBTree.h"
#include "platform/ui/tree/VQDBTreeView.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QApplication>
#include <QKeyEvent>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Fills one small tree of departments that all the counts below rest on: 1 at the top, 3 and 5
// under it, and 51 under 5. A test that adds a row therefore expects five nodes instead of four.
class TreeSqlTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schema::installAccountSet(*db);
        // NoPath lists the numbers from the top down to the row itself, so a subtree is every row
        // whose path begins with that of its head: /1/5/ covers 5 and 51.
        direct("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn, StopUseState) VALUES "
               "('1', '01', '总部', NULL, '/1/', 1, 1), ('3', '0103', '采购部', '1', '/1/3/', 3, 1), "
               "('5', '0105', '销售部', '1', '/1/5/', 5, 1), ('51', '010501', '华东销售', '5', '/1/5/51/', 1, 1)");
        conn = connect(Path::Remote);
    }
    void TearDown() override
    {
        conn.reset();
        AdoTest::TearDown();
    }
    // The departments a condition selects.
    int selected(const QString& condition)
    {
        // The condition goes straight after "where", so an empty one would be an SQL error and not
        // mean all rows.
        auto rows = dataSet(*conn, "select DeptNo from TAF066 where " + condition);
        rows->Open();
        return rows->RecordCount();
    }
    std::unique_ptr<TADOConnection> conn;
    // Sorting by NoPath puts each parent before its children. The data tree finds its fields by
    // the aliases id, pid and name.
    const QString departments = "select DeptNo id, UP pid, DeptNm name, NoPath nopath, ListSn from TAF066 order by NoPath";
};

TEST_P(TreeSqlTest, TheConditionTreeReadsItsSqlOnceAndItsConditionSelectsTheRows)
{
    TvqLookUpTreeView tree;
    tree.PathField = "NoPath";
    TTreeSqlSource source(&tree);
    source.Connection = conn.get();
    SetLookupTreeSQL(tree, source, departments);
    ASSERT_EQ(tree.Nodes().Count(), 4);
    // Counts the open requests sent to the server, so an equal count afterwards proves that the
    // second call did no reading.
    const int opens = sentCount("DataSet.Open");
    SetLookupTreeSQL(tree, source, departments);
    EXPECT_EQ(sentCount("DataSet.Open"), opens) << "the same text is not read again";

    tree.CheckNode(tree.Nodes().FindNodeByID("5"), true);
    EXPECT_EQ(selected(tree.GetCondition()), 2) << "销售部 and its subtree";
    tree.SetLimitIDs("3");
    // Node 5 was checked just before, yet department 3 alone is selected: the old check no longer
    // counts once new limits are set.
    EXPECT_EQ(selected(tree.GetCondition()), 1) << "nothing checked: the permitted subtree";
    tree.SetLimitIDs("404");
    // An unknown number must not be taken for "no limits", or a user without valid rights would
    // see everything.
    EXPECT_EQ(selected(tree.GetCondition()), 0) << "rights naming no department let nothing through";
    tree.SetLimitIDs(QString());
    tree.CheckNode(tree.Nodes().FindNodeByID("1"), true);
    // 3, 5 and 51: unlike GetCondition(), this leaves out the checked node itself.
    EXPECT_EQ(selected(tree.GetChildRowsCondition("NoPath", "UP")), 3) << "the rows below every checked node";

    SetLookupTreeSQL(tree, source, QString());
    EXPECT_EQ(tree.Nodes().Count(), 0) << "an empty text empties the tree";
}

TEST_P(TreeSqlTest, WithADispatcherTheSharedDatasetIsReadAgain)
{
    // Declared before the trees and their sources so that it outlives them, as the sources keep a
    // pointer to it.
    TCodeTableDispatch dispatch;
    dispatch.Connection = conn.get();
    TvqLookUpTreeView tree;
    TTreeSqlSource source(&tree);
    source.Connection = conn.get();
    source.CodeTableDispatch = &dispatch;
    SetLookupTreeSQL(tree, source, departments);
    // Compares pointers, not contents: the source must use the very dataset the dispatcher hands
    // out for this text.
    EXPECT_EQ(source.DataSet(), dispatch.GetCodeDataSet(departments, true, true)) << "the shared dataset";
    // Added after the first tree has loaded, so a count of five in the second tree shows a new
    // read of the shared dataset.
    direct("INSERT INTO TAF066 (DeptNo, DeptNm, UP, NoPath, ListSn) VALUES ('7', '财务部', '1', '/1/7/', 7)");
    TvqLookUpTreeView second;
    TTreeSqlSource other(&second);
    other.Connection = conn.get();
    other.CodeTableDispatch = &dispatch;
    SetLookupTreeSQL(second, other, departments);
    EXPECT_EQ(second.Nodes().Count(), 5) << "loading re-reads the shared rows";
    dispatch.ClearCodeDataSets();
}

TEST_P(TreeSqlTest, TheDataTreeAndTheLazyTreeReadThroughTheServer)
{
    TvqDBTreeView data;
    data.IDField = "id";
    data.PIDField = "pid";
    data.DisplayField = "name";
    TTreeSqlSource source(&data);
    source.Connection = conn.get();
    SetDataTreeSQL(data, source, departments);
    EXPECT_EQ(data.Nodes().Count(), 4);

    TDBTreeView view;
    TDBTreeMoreFill lazy(&view);
    lazy.KeyField = "DeptNo";
    lazy.ParentField = "UP";
    lazy.DisplayField = "DeptNm";
    lazy.Read = TreeReader(*conn);
    lazy.SetSourceSQL("select DeptNo, UP, DeptNm, ListSn from TAF066");
    lazy.Fill();
    // Four rows exist, but the first fill brings in the top level alone, which is department 1.
    ASSERT_EQ(view.Nodes().Count(), 1);
    TDataTreeModel* model = view.treeModel();
    EXPECT_TRUE(model->hasChildren(model->indexOf(0)));
    // 51 lies two levels below what is loaded, so the levels under 1 and 5 have to be fetched on
    // the way to it.
    lazy.LocateID("51", false);
    EXPECT_EQ(lazy.GetSelectedID().toString(), "51");
    // The query does not select NoPath, so this path has to be built from the numbers of the node
    // and its parents.
    EXPECT_EQ(lazy.GetNodePath(lazy.FindNodeByID("51")), "/1/5/51/");
    EXPECT_FALSE(model->hasChildren(model->indexOf(lazy.FindNodeByID("3")))) << "no children, no arrow";
}

// Google Test matches tests and instantiations when it registers them at run time, so the TEST_P
// that follows this line is covered too.
ORVIA_BOTH_BACKENDS(TreeSqlTest);

} // namespace

// A tree of several dimensions reads its query once; F12 lets the next fill read it again.
TEST_P(TreeSqlTest, F12LetsTheNavigationTreeReadItsRowsAgain)
{
    TMutilNaviTreeView tree;
    tree.SetConnection(conn.get());
    tree.SetSQL(departments);
    tree.FillTree();
    ASSERT_EQ(tree.Nodes().Count(), 4);
    direct("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn, StopUseState) VALUES "
           "('7', '0107', '财务部', '1', '/1/7/', 7, 1)");
    tree.RefreshTree();
    EXPECT_EQ(tree.Nodes().Count(), 4) << "the rows read before";
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    // Sent straight to the tree, so it needs neither the focus nor a visible window.
    QApplication::sendEvent(&tree, &f12);
    // F12 drops the rows but must keep the query, or the next refresh would have nothing to read.
    EXPECT_EQ(tree.GetSQL(), departments);
    tree.RefreshTree();
    EXPECT_EQ(tree.Nodes().Count(), 5);
}
