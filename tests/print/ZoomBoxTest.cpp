// The design panel's resize handles: dragged edges within the size limits,
// a locked box, one report per release, and an element resized through them.

#include "framework/forms/print/TDesignPanel.h"
#include "framework/forms/print/TZoomBox.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TPrintTemplate.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Drags the handle by (dx, dy) in one step, as the user's press, move and release.
void drag(QWidget* handle, int dx, int dy)
{
    const QPoint at(3, 3);
    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    QTest::mouseMove(handle, at + QPoint(dx, dy));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at + QPoint(dx, dy));
}

TEST(ZoomBoxTest, AHandleMovesItsEdgesWithinTheLimitsAndReportsOnRelease)
{
    const struct {
        TZoomBox::Handle handle;
        int dx, dy;
        bool locked;
        QRect want;
    } cases[] = {
        {TZoomBox::LeftMiddle, 150, 0, false, QRect(105, 20, 5, 40)},   // past the right edge: 5 wide, the right edge kept
        {TZoomBox::BottomRight, 30, 10, false, QRect(10, 20, 130, 50)},
        {TZoomBox::TopMiddle, 0, -5, false, QRect(10, 15, 100, 45)},
        {TZoomBox::BottomRight, 30, 10, true, QRect(10, 20, 100, 40)},  // locked: nothing moves
    };
    for (const auto& c : cases) {
        QWidget host;
        host.resize(300, 200);
        host.show();
        TZoomBox box(&host);
        box.SetRect(QRect(10, 20, 100, 40));
        box.Locked = c.locked;
        box.ShowHandles();
        int reports = 0;
        box.OnChange = [&](const QRect&) { ++reports; };
        drag(box.HandleWidget(c.handle), c.dx, c.dy);
        EXPECT_EQ(box.CurrentRect(), c.want) << int(c.handle);
        EXPECT_EQ(reports, c.locked ? 0 : 1) << "once per release";
    }
}

TEST(ZoomBoxTest, TheSelectedElementTakesTheHandlesRectangleInWholeMillimetres)
{
    print::TPrintTemplate t;
    auto* cell = new print::TCellElement(false);
    cell->SetBounds({1000, 1000, 3000, 1500});
    t.AddElement(cell);
    TDesignPanel panel;
    panel.SetTemplate(&t);
    panel.SetPageSize(21000, 29700);
    panel.show();
    panel.SelectElement(cell);
    drag(panel.ZoomBox()->HandleWidget(TZoomBox::RightMiddle), 38, 0);
    EXPECT_EQ(cell->GetBounds().Left, 1000);
    EXPECT_EQ(cell->GetWidth(), 3000) << "one centimetre wider";
    EXPECT_TRUE(panel.CanUndo());
    cell->ElementKind = QStringLiteral("TABLEHEAD");
    panel.UpdateZoomBox();
    EXPECT_TRUE(panel.ZoomBox()->Locked) << "a table head is not resized by its handles";
}

} // namespace
