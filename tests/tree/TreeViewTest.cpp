// The tree views: clicks on boxes go through the tree's rule, a veto keeps
// the current node, children load once when first expanded, colours per
// node, and the drop-down names the checked nodes.
#include "TreeShape.h"

#include "platform/db/DataSet.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// Classes of products as the code table holds them, children before parents.
std::unique_ptr<TDataSet> productClasses()
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add("ClsNo", ftString, 10);
    ds->FieldDefs().Add("ParentClsNo", ftString, 10);
    ds->FieldDefs().Add("ClsName", ftString, 20);
    ds->FieldDefs().Add("ClsNoPath", ftString, 60);
    // The fields must be complete before the dataset is created; the records below give their
    // values in the same order.
    ds->CreateDataSet();
    ds->AppendRecord({Variant("0101"), Variant("01"), Variant(QStringLiteral("螺栓")), Variant("/01/0101/")});
    ds->AppendRecord({Variant("0102"), Variant("01"), Variant(QStringLiteral("螺母")), Variant("/01/0102/")});
    // 02 comes before 01, so 工具 is the first root although its number is higher. The state strings
    // below therefore read 02, 01, 0101, 0102.
    ds->AppendRecord({Variant("02"), Variant::null(), Variant(QStringLiteral("工具")), Variant("/02/")});
    ds->AppendRecord({Variant("01"), Variant::null(), Variant(QStringLiteral("紧固件")), Variant("/01/")});
    return ds;
}

// Asks the style where it draws the check box of a row, so that a click hits it under whatever
// style the tests run. The row must be laid out, with its view shown and its parents expanded, or
// visualRect gives nothing to work with.
QRect checkBoxRect(TDBTreeView& view, const QModelIndex& index)
{
    QStyleOptionViewItem opt;
    opt.initFrom(&view);
    // Set after initFrom, which fills the option with the rectangle of the whole widget.
    opt.rect = view.visualRect(index);
    // The style reserves room for the box just when the option says there is one.
    opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = index.data().toString();
    return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &view);
}

// Sends a real mouse press and release to the viewport, so the click takes the same way as a
// user's through view, delegate and model, unlike clickNode on the model.
void clickBox(TDBTreeView& view, int node)
{
    const QModelIndex index = view.treeModel()->indexOf(node);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, checkBoxRect(view, index).center());
    QApplication::processEvents();
}

} // namespace

TEST(TreeView, FilledFromADatasetByParentKeyOrByPath)
{
    auto ds = productClasses();
    TDBTreeView view;
    view.FillFromDataSet(*ds, "ClsNo", "ParentClsNo", "ClsName");
    EXPECT_EQ(shapeOf(view.Nodes()), QStringLiteral("工具,紧固件(螺栓,螺母)"));
    // With no parent field given, the path column alone links the rows. The second fill replaces
    // the nodes of the first, and both ways must give the same tree.
    view.FillFromDataSet(*ds, "ClsNo", {}, "ClsName", "ClsNoPath");
    EXPECT_EQ(shapeOf(view.Nodes()), QStringLiteral("工具,紧固件(螺栓,螺母)"));
    EXPECT_EQ(view.treeModel()->rowCount(view.treeModel()->indexOf(view.Nodes().FindNodeByID("01"))), 2);
}

TEST(TreeView, ClickingAParentsBoxChecksByTheTreesRuleNotQtsTristate)
{
    auto ds = productClasses();
    TDBTreeView view;
    view.FillFromDataSet(*ds, "ClsNo", "ParentClsNo", "ClsName");
    view.SetCheckBoxes(true);
    view.expandAll();
    view.resize(300, 300);
    // The view has to be shown and its events handled before the clicks, since the box positions
    // come from its layout.
    view.show();
    QApplication::processEvents();
    std::vector<int> clicked;
    view.OnClickBox = [&](int n) { clicked.push_back(n); };
    const int fasteners = view.Nodes().FindNodeByID("01"), bolts = view.Nodes().FindNodeByID("0101");

    clickBox(view, fasteners);
    // 01 and both its children turn to 2, while 02, first in the string, stays unchecked.
    EXPECT_EQ(statesOf(view.Nodes()), QStringLiteral("1222"));
    EXPECT_EQ(view.treeModel()->indexOf(bolts).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    clickBox(view, bolts);
    // Unchecking 0101 leaves 0102 checked, so 01 turns grey, which is 3 under the tree's normal
    // rule and reaches Qt as partly checked.
    EXPECT_EQ(statesOf(view.Nodes()), QStringLiteral("1312"));
    EXPECT_EQ(view.treeModel()->indexOf(fasteners).data(Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
    clickBox(view, fasteners); // grey is checked by a click
    EXPECT_EQ(statesOf(view.Nodes()), QStringLiteral("1222"));
    // The hook is told once per click and names the clicked node, not the parents or children
    // whose state changed with it.
    EXPECT_EQ(clicked, (std::vector<int>{fasteners, bolts, fasteners}));

    // A node without box shows none and takes no click.
    view.Nodes().SetState(bolts, csNoBox);
    // The state was set on the nodes directly, past the model, so the model has to be told to make
    // the views read it again.
    view.treeModel()->statesChanged();
    EXPECT_FALSE(view.treeModel()->indexOf(bolts).data(Qt::CheckStateRole).isValid());
    EXPECT_FALSE(view.treeModel()->flags(view.treeModel()->indexOf(bolts)) & Qt::ItemIsUserCheckable);
}

TEST(TreeView, AVetoKeepsTheCurrentNodeForClicksAndKeys)
{
    auto ds = productClasses();
    TDBTreeView view;
    view.FillFromDataSet(*ds, "ClsNo", "ParentClsNo", "ClsName");
    view.expandAll();
    view.resize(300, 300);
    view.show();
    QApplication::processEvents();
    // Parents may not be chosen.
    view.OnChanging = [&](int n) { return view.Nodes()[n].Children.empty(); };
    // A current node is needed first; without one the refused click could not show that the old
    // choice is kept.
    ASSERT_TRUE(view.LocateID("02"));
    const QModelIndex parent = view.treeModel()->indexOf(view.Nodes().FindNodeByID("01"));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(parent).center());
    EXPECT_EQ(view.GetSelectedID(), QStringLiteral("02"));
    // Qt keeps the current index and the selection apart, so a refused node might still be
    // highlighted; both are checked.
    EXPECT_FALSE(view.selectionModel()->isSelected(parent));
    // The veto holds for choices made by the program too, and LocateID reports it by returning
    // false.
    EXPECT_FALSE(view.LocateID("01"));
    EXPECT_TRUE(view.LocateID("0102"));
    EXPECT_EQ(view.GetSelectedID(), QStringLiteral("0102"));
}

TEST(TreeView, ChildrenLoadOnceWhenANodeIsFirstExpanded)
{
    TDBTreeView view;
    TDataTreeModel& model = *view.treeModel();
    std::vector<QString> asked;
    // Plays the part of a database: it notes which parent was asked for and returns two made-up
    // children, so `asked` shows how often and for whom the tree loads.
    model.ChildLoader = [&](const TTreeNode& parent) {
        asked.push_back(parent.ID);
        std::vector<TTreeRow> rows;
        for (int i = 1; i <= 2; ++i) {
            TTreeRow r;
            r.ID = Variant(parent.ID + QString::number(i));
            r.Text = parent.Text + QString::number(i);
            // Children of a one-letter ID claim to have children, deeper ones do not: A yields A1
            // and A2 with expanders, A1 yields A11 and A12 without, which ends the tree.
            r.HasChildren = parent.ID.size() < 2;
            rows.push_back(r);
        }
        return rows;
    };
    TTreeRow root, leaf;
    root.ID = Variant("A");
    root.Text = "A";
    // The row merely announces children; the expander appears on this word alone, before any are
    // loaded.
    root.HasChildren = true;
    leaf.ID = Variant("Z");
    leaf.Text = "Z";
    model.setRootRows({root, leaf});
    model.setCheckBoxes(true);
    // A is checked while it has no loaded children for the check to spread to, so A1 and A2 must
    // take their state from it when they arrive.
    view.Nodes().CheckNode(0, true);
    model.statesChanged();
    view.resize(300, 300);
    view.show();
    QApplication::processEvents();

    EXPECT_TRUE(asked.empty()) << "nothing is read before a node opens";
    EXPECT_TRUE(model.hasChildren(model.indexOf(0)));
    EXPECT_FALSE(model.hasChildren(model.indexOf(1))) << "a row without children shows no expander";
    view.expand(model.indexOf(0));
    // The view may put off fetching until its next layout, so the events are handled before the
    // result is checked.
    QApplication::processEvents();
    EXPECT_EQ(asked, std::vector<QString>{"A"});
    EXPECT_EQ(shapeOf(view.Nodes()), QStringLiteral("A(A1,A2),Z"));
    EXPECT_EQ(view.Nodes()[view.Nodes().FindNodeByID("A1")].State, csChecked) << "new children follow a checked parent";
    // Closing and opening again must not call the loader a second time; `asked` still has its one
    // entry afterwards.
    view.collapse(model.indexOf(0));
    view.expand(model.indexOf(0));
    QApplication::processEvents();
    EXPECT_EQ(asked.size(), 1u) << "loaded children are not read again";
    view.expand(model.indexOf(view.Nodes().FindNodeByID("A1")));
    QApplication::processEvents();
    EXPECT_EQ(shapeOf(view.Nodes()), QStringLiteral("A(A1(A11,A12),A2),Z"));
    EXPECT_FALSE(model.hasChildren(model.indexOf(view.Nodes().FindNodeByID("A11"))));
}

TEST(TreeView, NodeColoursComeFromTheHook)
{
    auto ds = productClasses();
    TDBTreeView view;
    view.FillFromDataSet(*ds, "ClsNo", "ParentClsNo", "ClsName");
    // The hook may leave a colour as it was passed in. The model then returns no value for it, and
    // the view falls back to its normal text colour, as the first check shows for the unchecked
    // node.
    view.treeModel()->OnGetNodeColors = [](const TTreeNode& n, QColor& text, QColor&) {
        if (n.State == csChecked)
            text = Qt::red;
    };
    const int tools = view.Nodes().FindNodeByID("02");
    EXPECT_FALSE(view.treeModel()->indexOf(tools).data(Qt::ForegroundRole).isValid());
    // The colour is not stored with the node: the changed state alone makes the hook answer red on
    // the next request.
    view.treeModel()->checkNode(tools, true);
    EXPECT_EQ(view.treeModel()->indexOf(tools).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

TEST(TreeView, TheDropDownNamesTheCheckedNodes)
{
    auto ds = productClasses();
    TDropDownCheckTree combo;
    int closed = 0;
    combo.OnCloseUp = [&] { ++closed; };
    combo.tree()->FillFromDataSet(*ds, "ClsNo", "ParentClsNo", "ClsName");
    combo.resize(220, 24);
    combo.show();
    EXPECT_EQ(combo.Text(), QStringLiteral("<全  部>"));
    combo.DropDown();
    QApplication::processEvents();
    ASSERT_TRUE(combo.isDroppedDown());
    TDBTreeView& tree = *combo.tree();
    // The boxes of 0101 and 0102 can be clicked only once their rows are laid out in the open
    // list.
    tree.expandAll();
    QApplication::processEvents();
    clickBox(tree, tree.Nodes().FindNodeByID("0102"));
    // The text follows a click at once, while the list is still open.
    EXPECT_EQ(combo.Text(), QStringLiteral("螺母"));
    clickBox(tree, tree.Nodes().FindNodeByID("0101"));
    EXPECT_EQ(combo.Text(), QStringLiteral("紧固件")) << "a fully checked parent stands for its children";
    clickBox(tree, tree.Nodes().FindNodeByID("02"));
    // The names stand in tree order, not in the order of the clicks: 02 was checked last but is
    // named first.
    EXPECT_EQ(combo.Text(), QStringLiteral("工具 紧固件"));
    combo.CloseUp();
    EXPECT_FALSE(combo.isDroppedDown());
    EXPECT_EQ(closed, 1);
    // Checks set by the program show after the next close.
    combo.DropDown();
    // Set directly on the nodes, so no click tells the drop-down about it; its text catches up
    // when the list closes.
    combo.Nodes().SetAllStates(csUnchecked);
    QTest::keyClick(combo.tree(), Qt::Key_Escape); // a popup closes on Escape
    QApplication::processEvents();
    EXPECT_FALSE(combo.isDroppedDown());
    // Closing by Escape reports to OnCloseUp just as CloseUp does, once for each close.
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(combo.Text(), QStringLiteral("<全  部>"));
}
