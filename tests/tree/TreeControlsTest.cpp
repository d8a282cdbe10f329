// The tree controls over the one check engine: the data tree (rows out of
// order are left out), the stand-alone condition tree, the selection tree of
// the tree dialog, the check-box adapter and the tree list with columns.
#include "TreeShape.h"

#include "platform/db/DataSet.h"
#include "platform/ui/tree/CheckBoxTreeView.h"
#include "platform/ui/tree/TreeList.h"
#include "platform/ui/tree/VQDBTreeView.h"
#include "platform/ui/tree/VQTreeView.h"
#include "platform/ui/tree/VQTreeViewEx.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// Makes a dataset of text columns with names chosen by the caller, since the controls below expect
// different ones. nullptr becomes null and "" stays an empty string, so a test can tell the two
// kinds of missing parent apart.
std::unique_ptr<TDataSet> rows(const QStringList& fields, const std::vector<std::vector<const char*>>& values)
{
    auto ds = std::make_unique<TDataSet>();
    for (const QString& f : fields)
        ds->FieldDefs().Add(f, ftString, 40);
    ds->CreateDataSet();
    for (const auto& v : values) {
        // The values are matched to the fields by position, in the order of `fields`.
        std::vector<Variant> row;
        for (const char* x : v)
            row.push_back(x ? Variant(QString::fromUtf8(x)) : Variant::null());
        ds->AppendRecord(row);
    }
    return ds;
}

} // namespace

TEST(DataTree, ARowWhoseParentIsNotOnThePreviousChainIsLeftOut)
{
    // 12's parent 1 came earlier but not on 2's chain; 3 has parent "0" and 4 an empty one.
    auto ds = rows({"ID", "PID", "Name"}, {{"1", nullptr, "华东"}, {"11", "1", "上海"}, {"2", nullptr, "华南"},
                                           {"12", "1", "江苏"}, {"3", "0", "华北"}, {"4", "", "西北"}});
    TvqDBTreeView tree;
    tree.IDField = "ID";
    tree.PIDField = "PID";
    tree.DisplayField = "Name";
    tree.SetCheckBoxes(true);
    tree.FillTree(*ds);
    // Five nodes come from six rows: 12 is dropped and not made a root as in the drop-down tree.
    // Null, "0" and an empty parent each make a root. The state strings below read 1, 11, 2, 3, 4.
    EXPECT_EQ(shapeOf(tree.Nodes()), QStringLiteral("华东(上海),华南,华北,西北"));

    const int east = tree.Nodes().FindNodeByID("1"), shanghai = tree.Nodes().FindNodeByID("11");
    tree.treeModel()->clickNode(shanghai);
    EXPECT_EQ(statesOf(tree.Nodes()), QStringLiteral("22111")) << "the only child checked checks the parent";
    EXPECT_TRUE(tree.IsNodeChecked(east));
    EXPECT_EQ(tree.GetNodeDataText(shanghai), "11");
    // A stored choice set by the dialog itself.
    tree.treeModel()->clickNode(shanghai);
    // The second click on 上海 has cleared both nodes. The choice is now set in two steps, first the
    // state of the node, then its spread: downwards from 华东 here, upwards from 上海 below.
    tree.SetNodeChecked(east, true);
    tree.UpdateChildChecks(east);
    EXPECT_EQ(statesOf(tree.Nodes()), QStringLiteral("22111"));
    tree.SetNodeChecked(shanghai, false);
    tree.UpdateParentChecks(shanghai);
    // 华东 goes back to unchecked and not to grey, because none of its children is checked any more.
    EXPECT_EQ(statesOf(tree.Nodes()), QStringLiteral("11111"));
}

TEST(StandAloneCheckTree, CheckAllHonoursTheLimitAndNamesKeepTheirBlanks)
{
    auto ds = rows({"id", "pid", "name", "nopath"},
                   {{"1", nullptr, " 紧固件", "/1/"}, {"11", "1", "螺栓", "/1/11/"}, {"2", nullptr, "工具", "/2/"},
                    {"21", "2", "扳手", "/2/21/"}});
    // No field names are set, so the columns above have to carry the names this tree looks for by
    // default.
    TvqTreeView tree;
    tree.LoadFromDataSet(*ds);
    EXPECT_EQ(tree.Nodes()[tree.Nodes().FindNodeByID("1")].Text, QStringLiteral(" 紧固件"));
    EXPECT_EQ(tree.Text(), QStringLiteral("<全  部>"));

    // The limit lists a root, 1, and a leaf, 21, whose parent 2 is not listed. The two CheckAll
    // calls below treat that leaf differently.
    tree.SetLimitIDs("1,21");
    tree.CheckAll();
    EXPECT_EQ(tree.GetCheckedIDs(), QStringLiteral("1")) << "only the listed roots; 扳手 lies below an unlisted root";
    EXPECT_EQ(tree.Text(), QStringLiteral(" 紧固件"));
    EXPECT_EQ(tree.toolTip(), tree.Text());
    // With this option CheckAll reaches listed nodes below the top level too. 21 is the only child
    // of 2, so 2 becomes fully checked and stands for it in the result.
    tree.OnlyCheckNoded = true;
    tree.CheckAll();
    EXPECT_EQ(tree.GetCheckedIDs(), QStringLiteral("1,2")) << "扳手 is listed itself and checks its parent";

    tree.UncheckAll();
    // The limit "1,21" is still set. The drop-down tree would return the permitted nodes here,
    // this one returns nothing.
    EXPECT_EQ(tree.GetCheckedIDs(), QString()) << "no fall-back to the limit";
    tree.OnlyCheckNoded = false;
    tree.SetCheckedIDs("11");
    EXPECT_EQ(tree.GetCheckedIDs(), QStringLiteral("1")) << "the only child checks its parent";
}

TEST(SelectionTree, LimitsBoxesSelectionAndResults)
{
    // Rows in any order: the chain is built from the data.
    auto ds = rows({"ID", "ParentNo", "Name", "Sn"}, {{"111", "11", "浦东", "1"}, {"112", "11", "徐汇", "2"},
                                                      {"1", nullptr, "华东", "1"}, {"11", "1", "上海", "2"},
                                                      {"12", "1", "江苏", "1"}});
    TVQTreeViewEx tree;
    tree.IDField = "ID";
    tree.PIDField = "ParentNo";
    tree.DisplayField = "Name";
    tree.SortField = "Sn";
    // The tree keeps a pointer to the dataset and reads it at each FillTree, so the dataset has to
    // live as long as it is filled from.
    tree.DataSet = ds.get();
    // Type 1 works with check boxes; type 0, used further down, with a single selected node.
    tree.SetSelectType(1);
    // The limit, like the field names, is a plain member set before FillTree; the test fills again
    // whenever it changes one.
    tree.LimitIDs = "111";
    tree.FillTree();
    EXPECT_EQ(shapeOf(tree.Nodes()), QStringLiteral("华东(江苏,上海(浦东,徐汇))")) << "siblings by Sn";
    // The order is 1, 12, 11, 111, 112, since Sn puts 12 before 11. 12 and 112 are outside the
    // limit and show as "-".
    EXPECT_EQ(statesOf(tree.Nodes()), QStringLiteral("1-11-")) << "the permitted grandchild and its ancestors";
    tree.treeModel()->clickNode(tree.Nodes().FindNodeByID("1"));
    EXPECT_EQ(statesOf(tree.Nodes()), QStringLiteral("3-32-"))
        << "the grandparent stays grey and checks the permitted branch";
    // Grey 1 and 11 are left out as they have children, and 112 has no box, so 111 alone remains.
    EXPECT_EQ(tree.GetSelectedIDs(), QStringLiteral("111")) << "checked nodes without children";

    tree.LimitIDs.clear();
    tree.FillTree();
    tree.SetCheckedIDs("11");
    // 11 is fully checked while 12 is not, so 1 is grey and 11 is the topmost node to report.
    // GetSelectedIDs names the leaves of the same choice instead.
    EXPECT_EQ(tree.GetCheckedRootIDs(), QStringLiteral("11")) << "a fully checked subtree by its top node";
    EXPECT_EQ(tree.GetSelectedIDs(), QStringLiteral("111,112"));

    // Single selection without selectable parents: arrows go from leaf to leaf.
    tree.SetSelectType(0);
    tree.CanSelectParents = false;
    tree.FillTree();
    tree.show();
    // Making a parent current through Qt's own call must be refused just as a click would be; -1
    // stands for no selected node.
    tree.setCurrentIndex(tree.treeModel()->indexOf(tree.Nodes().FindNodeByID("1")));
    EXPECT_EQ(tree.SelectedNode(), -1) << "a parent is not selected";
    tree.SetSelectedIDs("12");
    EXPECT_EQ(tree.GetSelectedIDs(), QStringLiteral("12"));
    // The rows run 12, 11, 111. 11 has children and may not be selected, so the key has to pass
    // over it and enter its subtree.
    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(tree.GetSelectedIDs(), QStringLiteral("111")) << "Down skips 上海 to its first leaf";

    // Filling from a dataset with the same columns but no rows must drop the old nodes and the
    // selection of 111 with them.
    auto empty = rows({"ID", "ParentNo", "Name", "Sn"}, {});
    tree.DataSet = empty.get();
    tree.FillTree();
    EXPECT_EQ(tree.Nodes().Count(), 0);
    EXPECT_EQ(tree.GetSelectedIDs(), QString());
}

TEST(CheckBoxAdapter, ThreeIsCheckedTwoIsPartlyAndTheTreeGetsItsRuleBack)
{
    auto ds = rows({"ID", "PID", "Name"}, {{"1", nullptr, "职责"}, {"11", "1", "审核"}, {"12", "1", "记账"}});
    TDBTreeView tree;
    tree.FillFromDataSet(*ds, "ID", "PID", "Name");
    std::vector<int> told;
    {
        // The adapter lives in this block so that its destructor runs before the last check, where
        // the tree must be back on the lookup rule. While it lives, the state numbers swap their
        // meaning: 3 is checked and 2 partly checked.
        TCheckBoxTreeView adapter(&tree);
        adapter.OnNodeCheck = [&](int node) { told.push_back(node); };
        EXPECT_EQ(statesOf(tree.Nodes()), QStringLiteral("111"));
        const int first = tree.Nodes().FindNodeByID("11");
        tree.treeModel()->clickNode(first);
        EXPECT_EQ(statesOf(tree.Nodes()), QStringLiteral("231")) << "some children checked: the parent is 2";
        // The model has to translate the states by the rule in force: under the adapter 3 gives
        // Qt::Checked and 2 gives Qt::PartiallyChecked. Node 0 is the first row, 职责.
        EXPECT_EQ(tree.treeModel()->indexOf(first).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        EXPECT_EQ(tree.treeModel()->indexOf(0).data(Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
        tree.treeModel()->clickNode(tree.Nodes().FindNodeByID("12"));
        EXPECT_EQ(statesOf(tree.Nodes()), QStringLiteral("333")) << "all checked: the parent is 3";
        adapter.SetNodeState(tree.Nodes().FindNodeByID("1"), csUnchecked);
        EXPECT_EQ(statesOf(tree.Nodes()), QStringLiteral("111"));
        // Fires the view's click hook directly. `told` then holds this one node, so the earlier
        // clickNode and SetNodeState calls, which went past the view, were not reported.
        tree.OnClickBox(first);
        EXPECT_EQ(told, std::vector<int>{first});
    }
    EXPECT_EQ(tree.Nodes().Rule, TCheckRule::Lookup);
}

TEST(TreeList, NodesCarryOneTextPerColumnAndTheHeaderFollowsTheColumns)
{
    TTreeList list;
    list.Columns().Add("项目", 120);
    list.Columns().Add("金额", 80, Qt::AlignRight);
    TTreeListNode* travel = list.AddNode(nullptr, "差旅费");
    // The first column shows the node's own text, so sub-item 0 belongs to the second column, 金额.
    travel->SetSubItem(0, "1,200.00");
    TTreeListNode* hotel = list.AddNode(travel, "住宿");
    EXPECT_EQ(travel->SubItems(), QStringList{"1,200.00"});
    // Adding a column after the nodes exist has to lengthen their lists: 住宿 had one empty sub-item
    // and now has two.
    list.Columns().Add("备注", 60);
    EXPECT_EQ(hotel->SubItems(), (QStringList{"", ""})) << "the sub-items follow the columns";
    EXPECT_EQ(list.header()->sectionSize(1), 80);
    EXPECT_EQ(list.headerItem()->text(2), "备注");

    list.resize(400, 200);
    list.show();
    QApplication::processEvents();
    // Stands in for the mouse: a dragged section and this call both make the header emit
    // sectionResized, from which the column takes its width.
    list.header()->resizeSection(1, 95);
    EXPECT_EQ(list.Columns()[1].Width, 95) << "dragging a section resizes its column";

    int asked = 0;
    list.OnGetDrawItemParam = [&](TTreeList&, TTreeListNode& node, QFont& font) {
        ++asked;
        if (&node == travel) font.setBold(true);
    };
    // Grabbing paints the viewport at once, so the hook is called without waiting for a paint
    // event. How often a node is painted is up to Qt, hence the check for more than zero.
    list.viewport()->grab();
    EXPECT_GT(asked, 0);
}
