/*
 * Drives two controls with mouse events and clicks, and checks the sizes, arrow directions and
 * signals that follow. The splitter tests go through a fixture that lays out two panes, folds one
 * with the button on the handle and reads the pane's width or height afterwards. The panel tests
 * build their own parent, because a folding panel behaves differently when placed freely, inside a
 * QSplitter or as a window of its own. In both controls a fold must remember the size it takes
 * away, so most tests fold, look, unfold and compare with the size set before.
 */
#include "framework/controls/TSplitterEx.h"
#include "framework/controls/TvqFoldingPanel.h"

#include <QCheckBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// A splitter with a pane on each side, shown at a given size.
struct SplitterFixture {
    // Owns all the rest: the layout gives the splitter to the window and addWidget() gives the
    // panes to the splitter, so the raw pointers below need no delete.
    QWidget window;
    TSplitterEx* splitter;
    QWidget* first = new QWidget;
    QWidget* second = new QWidget;
    SplitterFixture(TSplitterEx::TAlign align, QList<int> sizes)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        splitter = new TSplitterEx(align);
        splitter->addWidget(first);
        splitter->addWidget(second);
        layout->addWidget(splitter);
        window.resize(800, 400);
        window.show();
        // Comes after show(), when the splitter has its real size to share out. The tests pass
        // sums of 796 across or 396 down, which leaves 4 of the window's 800 or 400 pixels for the
        // handle.
        splitter->setSizes(sizes);
    }
    // A click on the arrow button in the middle of the handle.
    void clickButton()
    {
        // The cast is unchecked, so it holds just as long as ButtonHandle() returns a
        // TSplitterExHandle.
        auto* handle = static_cast<TSplitterExHandle*>(splitter->ButtonHandle());
        QTest::mouseClick(handle, Qt::LeftButton, {}, handle->ButtonRect().center());
    }
    int width(QWidget* w) const { return w->width(); }
};

} // namespace

TEST(SplitterEx, ButtonFoldsAndRestoresTheNeighbour)
{
    SplitterFixture f(TSplitterEx::alLeft, {220, 576});
    EXPECT_EQ(f.splitter->Neighbour(), f.first);
    EXPECT_EQ(f.splitter->ArrowDirection(), TSplitterEx::ArrowLeft);
    int clicks = 0;
    QObject::connect(f.splitter, &TSplitterEx::SplitterButtonClicked, [&] { ++clicks; });
    f.clickButton();
    // A folded pane keeps one pixel instead of going to zero.
    EXPECT_EQ(f.first->width(), 1);
    EXPECT_EQ(f.splitter->ArrowDirection(), TSplitterEx::ArrowRight);
    f.clickButton();
    EXPECT_EQ(f.first->width(), 220);
    EXPECT_EQ(clicks, 2);

    // Dragging the handle still resizes; it never takes the pane below one pixel.
    QSplitterHandle* handle = f.splitter->ButtonHandle();
    // y 5 is near the top of a 400 pixel handle, away from the button in its middle, so this press
    // starts a drag. Moving 400 pixels left asks for more than the 220 the pane has.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 5));
    QTest::mouseMove(handle, QPoint(-400, 5));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(-400, 5));
    EXPECT_EQ(f.first->width(), 1);
}

TEST(SplitterEx, FirstOpeningOfAFoldedPaneIs180AndARightPaneKeepsItsEdge)
{
    // Starting at one pixel, the pane has no earlier width to go back to, so opening it must use
    // the default of 180.
    SplitterFixture folded(TSplitterEx::alLeft, {1, 795});
    EXPECT_EQ(folded.first->width(), 1);
    folded.clickButton();
    EXPECT_EQ(folded.first->width(), 180);

    SplitterFixture right(TSplitterEx::alRight, {596, 200});
    EXPECT_EQ(right.splitter->Neighbour(), right.second);
    // QRect::right() is left + width - 1: the pane starts at 596 + 4 = 600, so its edge is 799.
    // Folded to one pixel it must sit at x 799, not at 600.
    const int edge = right.second->geometry().right();
    right.clickButton();
    EXPECT_EQ(right.second->width(), 1);
    EXPECT_EQ(right.second->geometry().right(), edge);
    EXPECT_EQ(right.splitter->ArrowDirection(), TSplitterEx::ArrowLeft);
    right.clickButton();
    EXPECT_EQ(right.second->width(), 200);
    EXPECT_EQ(right.second->geometry().right(), edge);
}

TEST(SplitterEx, NoDragLeavesOnlyTheButton)
{
    SplitterFixture f(TSplitterEx::alTop, {150, 246});
    f.splitter->setNoDrag(true);
    QSplitterHandle* handle = f.splitter->ButtonHandle();
    EXPECT_EQ(handle->cursor().shape(), Qt::ArrowCursor);
    // With panes above each other the handle runs across, so x 5 is beside the button. The drag
    // would add 78 pixels if it were allowed.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, 2));
    QTest::mouseMove(handle, QPoint(5, 80));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(5, 80));
    EXPECT_EQ(f.first->height(), 150) << "no drag";
    f.clickButton();
    EXPECT_EQ(f.first->height(), 1) << "the button still works";
    EXPECT_EQ(f.splitter->ArrowDirection(), TSplitterEx::ArrowDown);
}

TEST(FoldingPanel, FoldingRestoresTheHeightTheUserSet)
{
    QWidget window;
    window.resize(300, 600);
    // Declared after its parent so that it is destroyed first and leaves the window's child list;
    // the other way round the window would delete an object on the stack.
    TvqFoldingPanel panel(&window);
    panel.setGeometry(0, 0, 300, 120);
    window.show();
    QList<bool> before, after;
    QObject::connect(&panel, &TvqFoldingPanel::BeforeExpand, [&](bool e) { before << e; });
    QObject::connect(&panel, &TvqFoldingPanel::Expand, [&](bool e) { after << e; });

    // 170 replaces the 120 set at first as the height that unfolding has to bring back.
    panel.resize(300, 170); // the user makes it taller while open
    panel.ButtonForExpand()->click();
    EXPECT_FALSE(panel.Expanded());
    EXPECT_EQ(panel.height(), panel.FoldedHeight());
    EXPECT_EQ(panel.height(), 25);
    panel.resize(300, 300); // a folded panel cannot be stretched
    EXPECT_EQ(panel.height(), 25);
    // A double-click on the title text unfolds it once.
    QTest::mouseDClick(&panel, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_TRUE(panel.Expanded());
    EXPECT_EQ(panel.height(), 170);
    EXPECT_EQ(before, (QList<bool>{true, false})) << "the old state";
    EXPECT_EQ(after, (QList<bool>{false, true})) << "the new state";

    // Made smaller than its title plus 10 pixels, an open panel snaps to its title.
    panel.resize(300, 30);
    EXPECT_EQ(panel.height(), 25);
    // A double-click below the title does nothing.
    panel.resize(300, 170);
    QTest::mouseDClick(&panel, Qt::LeftButton, {}, QPoint(60, 100));
    EXPECT_TRUE(panel.Expanded());
}

TEST(FoldingPanel, InASplitterTheHeightComesBack)
{
    QSplitter splitter(Qt::Vertical);
    auto* panel = new TvqFoldingPanel;
    splitter.addWidget(panel);
    splitter.addWidget(new QWidget);
    splitter.resize(300, 500);
    splitter.show();
    // Inside a QSplitter the splitter hands out the heights, so the panel has to get its 140 back
    // from there and not by resizing itself.
    splitter.setSizes({140, 356});
    panel->DoExpand(false);
    EXPECT_EQ(panel->height(), 25);
    panel->DoExpand(true);
    EXPECT_EQ(panel->height(), 140);
}

TEST(FoldingPanel, TitlePlacesAndCheck)
{
    TvqFoldingPanel panel;
    panel.resize(200, 100);
    EXPECT_EQ(panel.TitleTextLeft(), 30);
    panel.SetButtonOnLeft(false);
    EXPECT_EQ(panel.TitleTextLeft(), 10);
    // 200 - 180 leaves 20 pixels for the button at the right edge, and the title text moves from
    // 30 to 10 into the room it gave up.
    EXPECT_EQ(panel.ButtonForExpand()->x(), 180);
    EXPECT_EQ(panel.contentsMargins().top(), 25) << "children stay below the title";
    panel.SetTitleVisible(false);
    EXPECT_EQ(panel.contentsMargins().top(), 0);
    panel.SetShowCheck(true);
    panel.show();
    bool checked = false;
    QObject::connect(&panel, &TvqFoldingPanel::PanelCheck, [&](bool on) { checked = on; });
    panel.TitleCheck()->click();
    EXPECT_TRUE(checked);
}
