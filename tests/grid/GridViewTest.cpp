// What the grid shows: two-level titles, frozen columns, row heights, cell
// colour hooks, copying of the selection, and a picture of all of it.
#include "GridFixture.h"

#include "platform/ui/Screenshot.h"

#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <set>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

// Builds a grid on a small in-memory dataset, acts on it with real mouse and key events, and
// checks the outcome through geometry, model data and the colours of grabbed pixels. Titles,
// widths, hooks and frozen columns are mostly set before the grid is shown, because the pictures
// are taken from what has been painted. Hooks change how a cell is drawn and leave the dataset's
// values alone. Pixel checks compare points inside one picture or with a picture taken earlier, or
// look for a colour that a hook has set.
TEST(GridView, CopyGivesTheSelectedCellsAsTabSeparatedRows)
{
    auto ds = billLines(fourLines());
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    showGrid(grid);
    TDataSetGridModel& m = *grid.gridModel();
    const int code = modelColumn(grid, "Code"), name = modelColumn(grid, "Name");
    // The selection is a rectangle from Code in row 1 to Name in row 2, which leaves the ID column
    // out. Cells are parted by a tab and rows by CR LF, with no line end after the last row.
    grid.selectionModel()->select(QItemSelection(m.index(1, code), m.index(2, name)), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(grid.SelectionText(), QStringLiteral("A\t螺母\r\nB\t垫圈"));

    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A\t螺母\r\nB\t垫圈"));
}

TEST(GridView, TitlesOfTwoLevelsShareTheirUpperLevelAndDoubleTheTitleRow)
{
    auto ds = billLines(fourLines());
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    showGrid(grid);
    // Measured while every title still has one level; taken after the titles are set, it would
    // already hold the doubled height.
    const int oneLevel = grid.titleHeader()->sizeHint().height();
    grid.Columns().FindColumnByField("Amount")->SetTitle(QStringLiteral("金额|含税"));
    grid.Columns().FindColumnByField("Qty")->SetTitle(QStringLiteral("金额|数量"));
    EXPECT_EQ(grid.titleHeader()->levelCount(), 2);
    EXPECT_EQ(grid.titleHeader()->sizeHint().height(), 2 * oneLevel);
    // The model keeps the whole title with its bar, so the split into levels does not show in the
    // header data.
    EXPECT_EQ(grid.gridModel()->headerData(modelColumn(grid, "Qty"), Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("金额|数量"));
}

TEST(GridView, FrozenColumnsStayInPlaceWhileTheOthersScroll)
{
    auto ds = billLines(fourLines());
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    // Three columns of 160 already need 480 pixels, more than the 420 the grid is shown with, so
    // there is something to scroll.
    for (int i = 0; i < grid.Columns().Count(); ++i)
        grid.Columns()[i].SetWidth(160);
    grid.SetFrozenCols(1);
    showGrid(grid, 420, 200);
    TDataSetGridModel& m = *grid.gridModel();
    const QImage before = grid.viewport()->grab().toImage();
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    // Without a real shift the checks below would prove nothing, so the test ends here if the grid
    // did not scroll.
    ASSERT_TRUE(grid.frozenShifted());
    // Column 1 starts at 160 when unscrolled, right after the frozen column, so a smaller position
    // means that it moved.
    EXPECT_LT(grid.columnViewportPosition(1), 160) << "the other columns scrolled";
    EXPECT_EQ(grid.visualRect(m.index(1, 0)).left(), 0) << "the frozen column did not";
    const QImage after = grid.viewport()->grab().toImage();
    // Samples x 2, 9, 16 and so on up to 149, which stays inside the frozen column's 160 pixels, 8
    // pixels below the top of row 1.
    for (int x = 2; x < 150; x += 7) // the frozen cells look as before the scroll
        ASSERT_EQ(after.pixelColor(x, grid.rowViewportPosition(1) + 8), before.pixelColor(x, grid.rowViewportPosition(1) + 8))
            << "at x " << x;

    // A click on a frozen cell reaches that cell, not the one scrolled under it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(20, grid.rowViewportPosition(2) + 5));
    EXPECT_EQ(grid.currentIndex(), m.index(2, 0));
    EXPECT_EQ(ds->RecNo(), 3);
    // Its editor opens over the frozen cell.
    grid.edit(m.index(2, 0));
    QApplication::processEvents();
    // The next lines use the focus widget, so a missing editor has to end the test here.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->geometry().left(), 0);
    // Closes the editor again, so that the title click below does not meet an open edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Sorting by the frozen column's title still works while scrolled.
    TGridTitleHeader* header = grid.titleHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(20, header->height() / 2));
    EXPECT_EQ(ds->Sort(), QStringLiteral("ID ASC"));

    // The frozen title's border is dragged where it is shown.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(160, header->height() / 2));
    // A move event has no button of its own; the held left button is passed in the buttons
    // argument, which is what makes this a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(200, header->height() / 2), header->viewport()->mapToGlobal(QPointF(200, 5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &drag);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(200, header->height() / 2));
    // The border went from 160 to 200, adding 40 to the width of 160. With one frozen column, the
    // frozen width is that column's width.
    EXPECT_EQ(grid.Columns()[0].Width(), 200);
    EXPECT_EQ(grid.frozenWidth(), 200);

    // Moving left from a scrolled column brings it out from under the frozen one.
    grid.setCurrentIndex(m.index(0, 2));
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.currentIndex().column(), 1);
    // The frozen column now ends at 200, so a smaller position would leave part of column 1 hidden
    // beneath it.
    EXPECT_GE(grid.columnViewportPosition(1), 200);
}

TEST(GridView, RowHeightsInLinesAndCellParamsReachThePainter)
{
    auto ds = billLines(fourLines());
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    grid.SetRowLines(3);
    EXPECT_EQ(grid.RowLines(), 3);
    // Three text lines plus 8 pixels: with a line spacing of 15 the row is 53 high.
    EXPECT_EQ(grid.RowHeight(), 3 * grid.fontMetrics().lineSpacing() + 8);
    std::vector<int> rowsAsked;
    grid.OnGetCellParams = [&](TCellParams& p) {
        // Field 3 is Amount. The row is tested before ValueAt, so a negative row does not reach
        // the dataset.
        if (p.column->FieldName() == "Amount" && p.row >= 0 && ds->ValueAt(p.row, 3).isNull()) {
            p.background = QColor(220, 220, 220);
            p.text = QStringLiteral("无");
        }
        rowsAsked.push_back(p.row);
    };
    showGrid(grid);
    const QImage shot = grid.viewport()->grab().toImage();
    const QRect cell = grid.visualRect(grid.gridModel()->index(2, modelColumn(grid, "Amount")));
    // Two pixels in from the corner the sample is meant to meet the background and not the text.
    // The check counts on row 2 having no amount.
    EXPECT_EQ(shot.pixelColor(cell.left() + 2, cell.top() + 2), QColor(220, 220, 220));
    EXPECT_FALSE(rowsAsked.empty());
}

TEST(GridView, PictureOfAGridWithTwoLevelTitlesAFrozenColumnAFooterAndChineseData)
{
    auto ds = billLines({{1, "P001", "六角螺栓 M8×30", "1234.5", 120},
                         {2, "P002", "平垫圈 φ8", "86.4", 300},
                         {3, "P003", "弹簧垫圈", "52", 300},
                         {4, "P004", "不锈钢螺母 M8", "310.75", 120},
                         {5, "P005", "内六角扳手套装", nullptr, 6}});
    ds->FieldByName("Code").SetDisplayLabel(QStringLiteral("商品编码"));
    ds->FieldByName("Name").SetDisplayLabel(QStringLiteral("商品名称"));
    ds->FieldByName("BillDate").SetDisplayLabel(QStringLiteral("日期"));
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    auto& cols = grid.Columns();
    cols.FindColumnByField("ID")->SetVisible(false);
    cols.FindColumnByField("Code")->SetFooterValueType(fvtStaticText);
    cols.FindColumnByField("Code")->SetFooterText(QStringLiteral("合计:"));
    cols.FindColumnByField("Name")->SetWidth(150);
    cols.FindColumnByField("Qty")->SetTitle(QStringLiteral("数量与金额|数量"));
    cols.FindColumnByField("Qty")->SetFooterValueType(fvtSum);
    cols.FindColumnByField("Amount")->SetTitle(QStringLiteral("数量与金额|金额"));
    cols.FindColumnByField("Amount")->SetDisplayFormat("#,##0.00");
    cols.FindColumnByField("Amount")->SetFooterValueType(fvtSum);
    cols.FindColumnByField("Amount")->SetWidth(110);
    // ID is hidden above, so the single frozen column is Code.
    grid.SetFrozenCols(1);
    grid.SetFooterRowCount(1);
    showGrid(grid, 470, 250);
    ds->SetSort("Qty DESC,Code ASC");
    // RecNo counts in sorted order, so the sort has to come first: P002, P003, P001, P004, P005
    // makes record 2 the row of P003.
    ds->SetRecNo(2);
    grid.horizontalScrollBar()->setValue(40); // the name column slides under the frozen code column
    QApplication::processEvents();
    // 1234.5 + 86.4 + 52 + 310.75 is 1683.65; the row with a null amount adds nothing, and the
    // column's display format puts in the comma.
    EXPECT_EQ(grid.FooterText(*cols.FindColumnByField("Amount")), QStringLiteral("1,683.65"));

    const QString path = saveScreenshot(&grid, QStringLiteral("grid-two-level-frozen-footer"));
    EXPECT_TRUE(QFileInfo::exists(path));
    const QImage image(path);
    // The picture is in device pixels: a grid of 470 by 250 at a ratio of 2 gives 940 by 500.
    EXPECT_EQ(image.size(), grid.size() * grid.devicePixelRatio());
}

TEST(GridView, AMarkColumnOfACalculatedFieldShowsTicksThatClicksToggle)
{
    // The way row choice works: the chosen keys live outside the dataset and a
    // calculated boolean field shows them; a click on its cell toggles the key.
    auto ds = billLines(fourLines());
    ds->Close();
    auto& mark = ds->CreateField("VQResultMark", ftBoolean, 0, fkCalculated);
    mark.SetDisplayLabel(" ");
    std::set<int> chosen;
    auto calc = ds->OnCalcFields.connect(
        [&](TDataSet& d) { d.FieldByName("VQResultMark").SetValue(Variant(chosen.count(d.FieldByName("ID").AsInteger()) > 0)); });
    ds->CreateDataSet();
    // The values go by field position with ID first, so the mark field is moved to the front only
    // after the rows are in.
    for (const auto& l : fourLines())
        ds->AppendRecord({Variant(l.id), Variant(l.code), Variant(QString::fromUtf8(l.name)), Variant::null(),
                          Variant(l.qty), Variant::null()});
    mark.SetIndex(0); // the mark column comes first
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    grid.OnCellClick = [&](TColumn& column) {
        if (column.FieldName() != "VQResultMark")
            return;
        // Reads the dataset's current row, so the click must have moved the cursor before this
        // hook is called.
        const int id = ds->FieldByName("ID").AsInteger();
        // erase returns how many keys it removed: for ID 3 the first click gets 0 and inserts it,
        // the second gets 1 and leaves the set empty.
        if (!chosen.erase(id))
            chosen.insert(id);
        ds->Edit(); // the mark is shown again for the row
        ds->Post();
    };
    grid.OnGetCellParams = [&](TCellParams& p) {
        // Field 0 is the mark since SetIndex(0). No column is tested, so the whole row of a chosen
        // key turns grey, which the Name cell below confirms.
        if (p.row >= 0 && ds->ValueAt(p.row, 0).toBool())
            p.background = QColor(220, 220, 220);
    };
    showGrid(grid, 700);
    const int markColumn = modelColumn(grid, "VQResultMark");
    ASSERT_EQ(markColumn, 0);
    const QModelIndex cell = grid.gridModel()->index(2, markColumn);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    QApplication::processEvents();
    EXPECT_EQ(chosen, std::set<int>{3});
    EXPECT_EQ(cell.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(grid.gridModel()->index(1, markColumn).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    const QImage shot = grid.viewport()->grab().toImage();
    const QRect name = grid.visualRect(grid.gridModel()->index(2, modelColumn(grid, "Name")));
    EXPECT_EQ(shot.pixelColor(name.left() + 3, name.top() + 3), QColor(220, 220, 220));
    saveScreenshot(&grid, QStringLiteral("grid-mark-column"));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(cell.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST(GridView, ACellMayLeaveOutItsBottomLineToMergeWithTheRowBelow)
{
    auto ds = billLines(fourLines());
    TDBGrid grid;
    grid.SetDataSet(ds.get());
    const int code = modelColumn(grid, "Code");
    // Rows 0 and 1 of Code are one run: the first shows the text, no line between.
    grid.OnGetCellParams = [&](TCellParams& p) {
        if (p.column->FieldName() != "Code")
            return;
        if (p.row == 0)
            p.BottomLine = false;
        // Clears just the text to be drawn; the dataset still holds the code of row 1.
        if (p.row == 1)
            p.text.clear();
    };
    showGrid(grid);
    const QImage shot = grid.viewport()->grab().toImage();
    const QRect first = grid.visualRect(grid.gridModel()->index(0, code));
    const QRect other = grid.visualRect(grid.gridModel()->index(0, modelColumn(grid, "Name")));
    const QColor background = shot.pixelColor(first.left() + 2, first.top() + 2);
    EXPECT_EQ(shot.pixelColor(first.center().x(), first.bottom()), background) << "no line under the run's first cell";
    // The counter-check: in a grid that drew no lines at all, the comparison above would pass as
    // well.
    EXPECT_NE(shot.pixelColor(other.center().x(), other.bottom()), shot.pixelColor(other.left() + 2, other.top() + 2))
        << "other cells keep theirs";
}
