// Copy and paste of cells: a drag marks cells, their texts go to the
// clipboard as tab-separated lines, pasted lines edit the rows from the
// current cell on and append rows when the dataset runs out.
#include "GridFixture.h"

#include "platform/ui/grid/CopyPastGrid.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// Drives copying and pasting of grid cells with synthetic mouse events and direct calls, then
// checks the mark, the clipboard text and the dataset. The fixture puts four bill lines into a
// grid on a visible form and attaches the copy-paste object to it. Tests either drag between cell
// centres, or set the dataset's record and the selected column and paste a string from there. The
// form must be shown before a drag, as the mouse positions come from laid-out cell rectangles.
// ValueAt counts rows from 0, SetRecNo from 1.
struct PasteGrid {
    std::unique_ptr<TDataSet> ds = billLines(fourLines());
    QWidget form;
    TDBGrid* grid = new TDBGrid(&form);
    TCopyPastGrid* copyPaste;
    PasteGrid()
    {
        grid->SetDataSet(ds.get());
        copyPaste = new TCopyPastGrid(&form, grid);
        form.resize(700, 300);
        grid->resize(680, 280);
        form.show();
        QApplication::processEvents();
    }
    // The point is in viewport coordinates, which mouse() expects; it derives the global position
    // itself.
    QPoint centre(int row, const char* field)
    {
        return grid->visualRect(grid->gridModel()->index(row, modelColumn(*grid, field))).center();
    }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent e(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &e);
    }
    // A single move goes straight to the end point, so the cells in between must be marked from
    // the two corners, not from the path of the mouse.
    void drag(QPoint from, QPoint to)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
        QApplication::processEvents();
    }
};

} // namespace

TEST(GridCopyPaste, ADragOfMoreThanTenPixelsMarksTheCellsItTouches)
{
    PasteGrid g;
    const QPoint start = g.centre(0, "Code");
    // Exactly 10 pixels is still a click; the limit itself does not start a mark.
    g.drag(start, start + QPoint(0, 10));
    EXPECT_FALSE(g.copyPaste->SelectionMade()) << "10 pixels are a click";
    EXPECT_TRUE(g.copyPaste->CopyText().isEmpty());

    const QPoint end = g.centre(1, "Name");
    // The distance between the two rows alone must pass the limit, so that the drag counts
    // whatever the horizontal distance is.
    ASSERT_GT(end.y() - start.y(), 10);
    g.drag(start, end);
    ASSERT_TRUE(g.copyPaste->SelectionMade());
    EXPECT_EQ(g.copyPaste->CopyText(), QStringLiteral("B\t螺丝\r\nA\t螺母")) << "TAB between cells, CR LF between rows";
    const QImage shot = g.grid->viewport()->grab().toImage();
    const QRect name = g.grid->visualRect(g.grid->gridModel()->index(1, modelColumn(*g.grid, "Name")));
    // The pixel is taken near the top edge of the cell because at its centre it could fall on a
    // character instead of the tint.
    EXPECT_EQ(shot.pixelColor(name.center().x(), name.top() + 4), TCopyPastGrid::tintColor());
    EXPECT_TRUE(g.copyPaste->MarkedArea().contains(name));

    g.copyPaste->CopyClick();
    EXPECT_EQ(QApplication::clipboard()->text(), g.copyPaste->CopyText());

    QMenu* menu = g.copyPaste->MenuAt(name.center());
    EXPECT_TRUE(menu->findChild<QAction*>("actCopy")->isVisible());
    EXPECT_TRUE(menu->findChild<QAction*>("actPaste")->isVisible()) << "the clipboard holds text";
    EXPECT_EQ(g.copyPaste->CopyText(), QStringLiteral("B\t螺丝\r\nA\t螺母")) << "a right click in the mark keeps it";
    g.grid->SetReadOnly(true);
    EXPECT_FALSE(g.copyPaste->MenuAt(name.center())->findChild<QAction*>("actPaste")->isVisible());
    g.grid->SetReadOnly(false);

    // Declared after the fixture, so it is destroyed first and takes itself out of the form's
    // children before the form deletes them.
    QLineEdit elsewhere(&g.form);
    elsewhere.show();
    QTest::mouseClick(&elsewhere, Qt::LeftButton);
    EXPECT_FALSE(g.copyPaste->SelectionMade()) << "a click into another widget clears the mark";

    g.copyPaste->MenuAt(g.centre(3, "Name"));
    EXPECT_EQ(g.copyPaste->CopyText(), QStringLiteral("扳手")) << "outside a mark the clicked cell is the copy text";
}

TEST(GridCopyPaste, ThreeLinesOnTheLastRecordEditItAndAppendTwo)
{
    PasteGrid g;
    g.ds->Last();
    g.grid->SetSelectedColumn(g.grid->Columns().FindColumnByField("Code"));
    // The first line overwrites the last record, the other two are appended. The amount loses its
    // thousands comma and its currency sign: "1,234.50" becomes 1234.5 and "￥5" becomes 5. The
    // text <NULL> leaves the code empty.
    g.copyPaste->PasteText(QStringLiteral("X1\t名 称\t1,234.50\r\n\t锤子\t\r\n<NULL>\t钳子\t￥5\r\n"));
    ASSERT_EQ(g.ds->RecordCount(), 6) << "the line break after the last line adds no row";
    struct Row {
        const char* code;
        const char* name;
        const char* amount;
    };
    // A null amount here means that the field must hold no value at all, which is not the same as
    // 0.
    const Row expected[] = {{"X1", "名 称", "1234.5"}, {"", "锤子", nullptr}, {"", "钳子", "5"}};
    for (int i = 0; i < 3; ++i) {
        const int row = 3 + i;
        EXPECT_EQ(g.ds->ValueAt(row, 1).toString(), QString::fromUtf8(expected[i].code)) << "row " << row;
        EXPECT_EQ(g.ds->ValueAt(row, 2).toString(), QString::fromUtf8(expected[i].name)) << "row " << row;
        const Variant amount = g.ds->ValueAt(row, 3);
        if (expected[i].amount)
            EXPECT_EQ(amount.toCurrency(), *Currency::parse(expected[i].amount)) << "row " << row;
        else
            EXPECT_TRUE(amount.isNull()) << "an empty cell stores no value";
    }
    EXPECT_EQ(g.ds->ValueAt(3, 0).toInt(), 4) << "a column left of the current one keeps its value";
    EXPECT_EQ(g.ds->State(), dsBrowse);
}

TEST(GridCopyPaste, WithoutAppendingThePasteStopsAtTheLastRecord)
{
    PasteGrid g;
    g.copyPaste->AllowAppend = false;
    EXPECT_EQ(FindGridCopyPaste(g.grid), g.copyPaste);
    g.ds->SetRecNo(3);
    g.grid->SetSelectedColumn(g.grid->Columns().FindColumnByField("Name"));
    // Record 3 of 4 is current, so two lines find a record and the third is dropped without an
    // error. Plain LF separates lines as well as CR LF does.
    g.copyPaste->PasteText(QStringLiteral("甲\n乙\n丙"));
    EXPECT_EQ(g.ds->RecordCount(), 4);
    EXPECT_EQ(g.ds->ValueAt(2, 2).toString(), "甲");
    EXPECT_EQ(g.ds->ValueAt(3, 2).toString(), "乙");
}

TEST(GridCopyPaste, AValueTheFieldRefusesStopsThePasteAndKeepsTheLinesBefore)
{
    PasteGrid g;
    g.ds->First();
    g.grid->SetSelectedColumn(g.grid->Columns().FindColumnByField("Qty"));
    // The 7 is already posted when "abc" is refused. The exception ends the paste, so the 9 never
    // reaches the third record, which keeps its 1.
    EXPECT_THROW(g.copyPaste->PasteText(QStringLiteral("7\nabc\n9")), std::exception);
    EXPECT_EQ(g.ds->ValueAt(0, 4).toInt(), 7);
    EXPECT_EQ(g.ds->ValueAt(1, 4).toInt(), 5) << "the refused line is given up";
    EXPECT_EQ(g.ds->ValueAt(2, 4).toInt(), 1);
    EXPECT_EQ(g.ds->State(), dsBrowse);
}

TEST(GridCopyPaste, TheObjectGoesBeforeItsGridWithoutLeavingHooks)
{
    auto ds = billLines(fourLines());
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    int hook = 0;
    grid.OnGetCellParams = [&](TCellParams&) { ++hook; };
    {
        // This object owns the copy-paste object, so the end of the block deletes it while the
        // grid lives on.
        QObject form;
        new TCopyPastGrid(&form, &grid);
        EXPECT_NE(FindGridCopyPaste(&grid), nullptr);
    }
    EXPECT_EQ(FindGridCopyPaste(&grid), nullptr);
    TCellParams p;
    grid.applyCellParams(p);
    EXPECT_EQ(hook, 1) << "the grid has its own handler back";
}

TEST(GridCopyPaste, SwitchedOffTheGridKeepsItsOwnMouseAndMenu)
{
    PasteGrid g;
    const QPoint start = g.centre(0, "Code");
    const QPoint end = g.centre(1, "Name");
    g.drag(start, end);
    ASSERT_TRUE(g.copyPaste->SelectionMade());
    g.copyPaste->SetEnabled(false);
    EXPECT_FALSE(g.copyPaste->SelectionMade()) << "switching off ends the mark";
    // The frame still exists after switching off and is merely hidden; findChild would otherwise
    // return null here.
    EXPECT_FALSE(g.grid->viewport()->findChild<QWidget*>(QStringLiteral("CopyPasteFrame"))->isVisible());
    g.drag(start, end);
    EXPECT_FALSE(g.copyPaste->SelectionMade());
    EXPECT_TRUE(g.copyPaste->CopyText().isEmpty());
    EXPECT_FALSE(g.copyPaste->CanCopy());
    // With text on the clipboard, the refusal to paste can come from the switch and not from an
    // empty clipboard.
    QApplication::clipboard()->setText(QStringLiteral("x"));
    EXPECT_FALSE(g.copyPaste->CanPaste());
    // The context menu is the grid's again: the event is not taken.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, start, g.grid->viewport()->mapToGlobal(start));
    QApplication::sendEvent(g.grid->viewport(), &menu);
    EXPECT_FALSE(g.grid->findChild<QMenu*>(QStringLiteral("CopyPasteMenu"))->isVisible());
    g.copyPaste->SetEnabled(true);
    g.drag(start, end);
    EXPECT_TRUE(g.copyPaste->SelectionMade());
}
