// The navigation column of the menu pages: its two groups of rows, the
// current row, climbing on a second click and the nodes that keep the colours.
#include "framework/controls/TNavigationPanel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

using namespace orvia;

namespace {

struct Panel {
    explicit Panel(std::vector<TNavigationNode> nodes)
    {
        // The size is fixed because the position checks count on a height of 400. The handlers are
        // set before the rows are built and point back to this Panel, so it must stay where it was
        // constructed.
        owner = std::make_unique<QWidget>();
        owner->resize(200, 400);
        nav = new TNavigationPanel(owner.get(), std::move(nodes));
        nav->setGeometry(0, 0, 200, 400);
        // A null row means that no node is current any more; it is noted as nil.
        nav->OnNodeSelect = [this](QLabel* row) { selected << (row ? row->property("NodeNo").toString() : QStringLiteral("nil")); };
        nav->OnLowerNodeClick = [this](QLabel*, const QString& no, const QString& caption) { lower << no + u':' + caption; };
        nav->BuildRows();
        owner->show();
    }
    // A row's object name is NavigationLabel followed by the node number. A node that got no row
    // gives null.
    QLabel* row(const QString& no) const { return nav->findChild<QLabel*>(QStringLiteral("NavigationLabel") + no); }
    void click(const QString& no) const
    {
        QLabel* r = row(no);
        // A row reacts to the release of the button, so no press is sent. The node must have a
        // row.
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), r->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(r, &up);
    }
    std::unique_ptr<QWidget> owner;
    TNavigationPanel* nav = nullptr;
    QStringList selected;
    QStringList lower;
};

std::vector<TNavigationNode> systems()
{
    // Node 9 carries the mark for the lower group. Node 91 is not marked itself and loses its row
    // through its parent.
    return {{"1", "", "采购管理"}, {"11", "1", "采购订单"}, {"2", "", "销售管理"},
            {"9", "", "系统设置", 1, true}, {"91", "9", "操作员", 1, false}};
}

TEST(NavigationPanelTest, MarkedNodesStandInTheLowerGroupAndTheirChildrenGetNoRow)
{
    Panel p(systems());
    // Five nodes give four rows: 1, 11 and 2 above, 9 below.
    ASSERT_EQ(p.nav->UpperRows().size(), 3);
    ASSERT_EQ(p.nav->LowerRows().size(), 1);
    EXPECT_EQ(p.row(QStringLiteral("91")), nullptr);
    EXPECT_EQ(p.row(QStringLiteral("11"))->text(), QStringLiteral("        采购订单")) << "a child is indented by eight blanks";
    EXPECT_EQ(p.row(QStringLiteral("1"))->text(), QStringLiteral("    采购管理"));
    // Upper rows from the top in order, the lower one at the foot.
    EXPECT_LT(p.row("1")->parentWidget()->y(), p.row("11")->parentWidget()->y());
    EXPECT_LT(p.row("11")->parentWidget()->y(), p.row("2")->parentWidget()->y());
    // bottom() is the last pixel row inside the widget, here 398, which leaves 399 for the line.
    EXPECT_EQ(p.row("9")->parentWidget()->geometry().bottom(), 400 - 2) << "above the bottom line";
    EXPECT_EQ(p.row("1")->parentWidget()->height(), TNavigationPanel::RowHeight);

    p.click(QStringLiteral("9"));
    EXPECT_EQ(p.lower, QStringList{QStringLiteral("9:系统设置")});
    EXPECT_TRUE(p.selected.isEmpty()) << "a lower row raises only its own event";
    EXPECT_TRUE(p.nav->IsHighlighted(QStringLiteral("9")));
}

TEST(NavigationPanelTest, AnEmptyListGivesAnEmptyPanelWithoutLines)
{
    Panel p({});
    EXPECT_EQ(p.nav->RowCount(), 0);
    EXPECT_TRUE(p.nav->findChildren<QWidget*>().isEmpty());
}

TEST(NavigationPanelTest, ASecondClickOnTheCurrentRowClimbsToItsParentOrToNone)
{
    Panel p(systems());
    // Node 11 becomes current, and its second click hands over to 1. Node 2 is a top node as well,
    // so one more click on 1 goes on to 0. Each of the three steps is reported, the last with a
    // null row.
    p.click(QStringLiteral("11"));
    EXPECT_EQ(p.nav->GetCurrentNode(), u"11");
    EXPECT_EQ(p.nav->GetCurrentCaption(), u"采购订单");
    EXPECT_TRUE(p.nav->IsHighlighted(QStringLiteral("11")));
    p.click(QStringLiteral("11"));
    EXPECT_EQ(p.nav->GetCurrentNode(), u"1") << "a child climbs to its parent";
    EXPECT_TRUE(p.nav->IsHighlighted(QStringLiteral("1")));
    EXPECT_FALSE(p.nav->IsHighlighted(QStringLiteral("11")));
    p.click(QStringLiteral("1"));
    EXPECT_EQ(p.nav->GetCurrentNode(), u"0") << "with two or more top nodes a top node climbs to none";
    EXPECT_EQ(p.selected, (QStringList{"11", "1", "nil"}));
    for (QLabel* r : p.nav->UpperRows()) EXPECT_FALSE(p.nav->IsHighlighted(r->property("NodeNo").toString()));

    Panel single({{"1", "", "采购管理"}, {"11", "1", "采购订单"}});
    // Node 1 is the only one without a parent here, and its child 11 does not count as a second
    // top node, so another click on it has nowhere to climb.
    single.click(QStringLiteral("1"));
    single.click(QStringLiteral("1"));
    EXPECT_EQ(single.nav->GetCurrentNode(), u"1") << "the only top node stays current";
}

TEST(NavigationPanelTest, SelectingANodeThatKeepsTheColoursChangesOnlyTheCurrentNode)
{
    Panel p({{"-3", "", "实施向导"}, {"1", "", "采购管理"}, {"2", "", "销售管理"}});
    // The list holds node numbers separated by commas. It may name nodes the panel does not have,
    // as -4 here.
    p.nav->NoHighlightNodes = QStringLiteral("-3,-4");
    p.nav->SelectNode(QStringLiteral("1"));
    ASSERT_TRUE(p.nav->IsHighlighted(QStringLiteral("1")));
    // From here on the highlighted row and the current node differ: -3 is current and reported,
    // while 1 is still the one drawn as chosen.
    p.nav->SelectNode(QStringLiteral("-3"));
    EXPECT_EQ(p.nav->GetCurrentNode(), u"-3");
    EXPECT_EQ(p.selected.last(), u"-3");
    EXPECT_TRUE(p.nav->IsHighlighted(QStringLiteral("1"))) << "the colours stay as they were";
    EXPECT_FALSE(p.nav->IsHighlighted(QStringLiteral("-3")));
}

TEST(NavigationPanelTest, SelectByIndexCountsTheVisibleUpperRows)
{
    Panel p(systems());
    // With 1 hidden the visible upper rows are 11 and 2, so index 0 means 11 and index 5 lies past
    // the end. The remaining rows close up, which brings 11 to the top at y 1.
    p.nav->SetNodeVisible(QStringLiteral("1"), false);
    p.nav->SelectByIndex(0);
    EXPECT_EQ(p.nav->GetCurrentNode(), u"11");
    p.nav->SelectByIndex(5);
    EXPECT_EQ(p.nav->GetCurrentNode(), u"11") << "no such row: nothing";
    EXPECT_EQ(p.row("11")->parentWidget()->y(), 1) << "the hidden row leaves its place";
}

} // namespace
