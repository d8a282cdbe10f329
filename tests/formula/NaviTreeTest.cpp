// The navigation list of the reports, offscreen: which entries a height
// shows, the scroll marks, the marker and a click on an entry.
#include "framework/forms/formula/TMyNaviTree.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// One item height of the control is not available to entries, and the spacer takes another: at 5
// heights, 4 entries show without it and 3 with it. At 2 heights with the spacer none fits, yet
// the down mark still appears because entries are waiting.
TEST(NaviTree, EntriesAHeightShowsAndTheScrollMarks)
{
    const struct {
        int heightInItems; bool spacer; int entries; int visible; bool down;
    } cases[] = {
        {5, true, 5, 3, true}, {5, false, 5, 4, true}, {10, true, 5, 5, false}, {2, true, 3, 0, true}, {5, true, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heightInItems * 10 + c.entries);
        TMyNaviTree tree;
        tree.IfShowEmpItem = c.spacer;
        // Sized in multiples of ItemHeight, so the expected counts hold whatever that height is in
        // pixels.
        tree.resize(200, c.heightInItems * tree.ItemHeight);
        for (int i = 0; i < c.entries; ++i) tree.AddItem(QStringLiteral("R%1").arg(i), QStringLiteral("报表%1").arg(i));
        EXPECT_EQ(tree.VisibleKeys().size(), c.visible);
        EXPECT_EQ(tree.DownShown(), c.down);
        EXPECT_FALSE(tree.UpShown() && c.visible > 0);
    }
}

TEST(NaviTree, ScrollingToTheEndAndClickingAnEntry)
{
    TMyNaviTree tree;
    tree.resize(200, 5 * tree.ItemHeight);
    for (int i = 0; i < 5; ++i) tree.AddItem(QStringLiteral("R%1").arg(i), QStringLiteral("报表%1").arg(i));
    EXPECT_EQ(tree.CurrentKey(), QStringLiteral("R0"));
    // The first entry added becomes the current one, and its marker sits one item height down plus
    // a pixel.
    EXPECT_EQ(tree.MarkerTop(), tree.ItemHeight + 1);
    tree.ScrollDown();
    tree.ScrollDown();
    // Three of five entries show, so two steps reach the last possible window, which starts at R2.
    EXPECT_EQ(tree.VisibleKeys(), (QStringList{"R2", "R3", "R4"}));
    EXPECT_FALSE(tree.DownShown());
    EXPECT_TRUE(tree.UpShown());
    tree.ScrollDown(); // at the end: nothing changes
    EXPECT_EQ(tree.VisibleKeys(), (QStringList{"R2", "R3", "R4"}));
    tree.ScrollUp();
    EXPECT_EQ(tree.VisibleKeys(), (QStringList{"R1", "R2", "R3"}));

    QString clicked;
    tree.ItemClickEvent = [&](const QString& key) { clicked = key; };
    const QPoint at = tree.ItemRect(QStringLiteral("R3")).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, tree.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the handler has run before the next line, and the event may
    // live on the stack.
    QApplication::sendEvent(&tree, &press);
    EXPECT_EQ(clicked, QStringLiteral("R3"));
    EXPECT_EQ(tree.CurrentKey(), QStringLiteral("R3"));
    EXPECT_EQ(tree.MarkerTop(), 3 * tree.ItemHeight + 1);
    // Selecting tells no one.
    tree.SelectItem(QStringLiteral("R1"));
    EXPECT_EQ(clicked, QStringLiteral("R3"));
    // Neighbours follow the list and not the window: R0 is found although it is scrolled out, and
    // past the last entry the key is empty.
    EXPECT_EQ(tree.NextKey(QStringLiteral("R4")), QString());
    EXPECT_EQ(tree.PrevKey(QStringLiteral("R1")), QStringLiteral("R0"));
    QImage image(tree.size(), QImage::Format_ARGB32);
    tree.render(&image); // paints without failing
}

} // namespace
