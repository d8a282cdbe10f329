// The function cells of a form: the preview's geometry, the first layout's
// defaults, a cell's caption with its function, the caption following the
// function only when it was the function's name, and a smaller grid that
// deletes the cells it leaves out only after Yes, in one save.
#include "tests/modules/dynamic/DynamicFixture.h"

#include "modules/reports/userfunctions/TTAF150Form.h"
#include "modules/reports/userfunctions/TTAF151Form.h"
#include "platform/ui/grid/DBGrid.h"
#include "framework/forms/TvqDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace orvia;
using namespace orvia::modules::userfunctions;
using namespace orvia::testing;

namespace {

// Designs a form's grid of function cells and compares the controls on screen with the rows saved
// in TAF151 (the grid) and TAF152 (the cells). Each design runs in a callback that edits the
// controls while the dialog is open and returns mrOk only when SaveLayout succeeds. The layout is
// loaded and given its size first, since a cell must exist before it is selected and designed.
class FunctionCellsTest : public DynamicTest {};

TEST(FunctionCellGrid, PreviewAndCellsFollowTheSizesAndGaps)
{
    // A margin of 5 surrounds the cells and gaps stand only between them. For 3 rows and 4 columns
    // the width is 5 + 4 × 120 + 3 × 5 + 5 = 505 and the height 5 + 3 × 25 + 2 × 5 + 5 = 95. Cell
    // 2,3 starts at x = 5 + 2 × 125 = 255 and y = 5 + 30 = 35. With no cells only the margins
    // remain, 10 by 10; counting 0 - 1 gaps would give 5.
    const struct {
        TFunctionCellGrid grid;
        QSize preview;
        int row, column;
        QRect cell;
    } cases[] = {
        {{3, 4, 25, 120, 5, 5}, {505, 95}, 2, 3, {255, 35, 120, 25}},
        {{1, 1, 30, 80, 9, 9}, {90, 40}, 1, 1, {5, 5, 80, 30}},
        {{0, 0, 25, 120, 5, 5}, {10, 10}, 1, 1, {5, 5, 120, 25}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.grid.PreviewSize(), c.preview);
        EXPECT_EQ(c.grid.CellRect(c.row, c.column), c.cell);
    }
    EXPECT_EQ(TFunctionCellGrid::CellCaption(QStringLiteral("合计"), QStringLiteral("销售收入")), QStringLiteral("合计(销售收入)"));
    // Without a function the caption stands alone, with no empty brackets.
    EXPECT_EQ(TFunctionCellGrid::CellCaption(QStringLiteral("合计"), QString()), QStringLiteral("合计"));
}

TEST_P(FunctionCellsTest, ALayoutIsDesignedSavedAndShrunkOnlyAfterYes)
{
    auto form = std::make_unique<TTAF151Form>();
    form->setDataModule(dm.get());
    form->show();
    form->LoadLayout(QStringLiteral("3545"));
    EXPECT_EQ(form->findChildren<TPanelEX*>().size(), 0) << "no layout: no cells";

    // The first layout starts at 25 × 120 with gaps of 5; the counts give the cells.
    form->DesignLayout([&](TvqDialog& dialog) {
        // The defaults are read before any edit, because the counts and the colour are changed
        // further down in this callback.
        EXPECT_EQ(form->EdtRowHeight->value(), 25);
        EXPECT_EQ(form->EdtColHeight->value(), 120);
        form->EdtRowNum->setValue(3);
        form->EdtColNum->setValue(4);
        EXPECT_EQ(form->Preview->size(), QSize(505, 95));
        // The chooser is replaced before the click, so the button gets a fixed colour and no
        // colour dialog waits for input.
        form->ChooseColour = [](const QColor&) { return QColor(0x11, 0x22, 0x33); };
        form->PanelBackColor->click();
        return form->SaveLayout() ? int(mrOk) : int(mrCancel);
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF151 WHERE FormNo = '3545' AND RowNum = 3 AND ColNum = 4")), 1);
    // Red 0x11 goes into the lowest byte and blue 0x33 into the highest, the reverse of the usual
    // RGB number 0x112233.
    EXPECT_EQ(count(QStringLiteral("SELECT BackdropColor FROM TAF151 WHERE FormNo = '3545'")), 0x332211) << "kept as BGR";
    ASSERT_TRUE(form->FindCell(2, 3));
    EXPECT_EQ(form->FindCell(2, 3)->geometry(), QRect(255, 35, 120, 25));

    // Cell 1,4 shows its function; a caption that was the function's name follows the next function.
    form->SelectCell(1, 4);
    form->DesignCell([&](TvqDialog&) {
        // 毛利 is the name of Y2, so the caption equals the current function's name when Y3 is
        // chosen. It must then change to Y3's name, 净额.
        form->CellFunctionNo->setCurrentIndex(form->CellFunctionNo->findData(QStringLiteral("Y2")));
        form->CellText->setText(QStringLiteral("毛利"));
        form->CellFunctionNo->setCurrentIndex(form->CellFunctionNo->findData(QStringLiteral("Y3")));
        return form->SaveLayout() ? int(mrOk) : int(mrCancel);
    });
    EXPECT_EQ(text(QStringLiteral("SELECT Text FROM TAF152 WHERE FormNo = '3545' AND RowNo = 1 AND ColNo = 4")), QStringLiteral("净额"));
    // TAF152 keeps the bare caption; the function's name in brackets is added only for display,
    // even when both are the same.
    EXPECT_EQ(form->FindCell(1, 4)->Caption->text(), QStringLiteral("净额(净额)"));
    form->SelectCell(1, 1);
    form->DesignCell([&](TvqDialog&) {
        // 合计 is typed before any function is chosen and matches no function's name, so neither Y1
        // nor Y2 may replace it.
        form->CellText->setText(QStringLiteral("合计"));
        form->CellFunctionNo->setCurrentIndex(form->CellFunctionNo->findData(QStringLiteral("Y1")));
        form->CellFunctionNo->setCurrentIndex(form->CellFunctionNo->findData(QStringLiteral("Y2")));
        return form->SaveLayout() ? int(mrOk) : int(mrCancel);
    });
    EXPECT_EQ(form->FindCell(1, 1)->Caption->text(), QStringLiteral("合计(毛利)")) << "a caption of its own stays";

    // Three columns: No keeps everything; Yes deletes column 4's cells with the new grid.
    for (const int answer : {IDNO, IDYES}) {
        // No comes first, while cell 1,4 is still there to be kept; after Yes there would be
        // nothing left to ask about. On No, SaveLayout gives false and the callback returns
        // mrCancel, so the table and the form's Grid must both still say 4 columns.
        boxes.answers = {answer};
        form->DesignLayout([&](TvqDialog&) {
            form->EdtColNum->setValue(3);
            return form->SaveLayout() ? int(mrOk) : int(mrCancel);
        });
        const int expected = answer == IDYES ? 0 : 1;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF152 WHERE FormNo = '3545' AND ColNo = 4")), expected);
        EXPECT_EQ(count(QStringLiteral("SELECT ColNum FROM TAF151 WHERE FormNo = '3545'")), answer == IDYES ? 3 : 4);
        EXPECT_EQ(form->Grid.ColNum, answer == IDYES ? 3 : 4) << "a cancelled design brings the grid back";
    }
    // Cell 1,1 lies inside the smaller grid and must survive the deletion.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF152 WHERE FormNo = '3545' AND ColNo = 1")), 1);
}

TEST_P(FunctionCellsTest, TheCellDialogListsTheFormsFunctionsAndADoubleClickChoosesOne)
{
    auto form = std::make_unique<TTAF151Form>();
    form->setDataModule(dm.get());
    form->show();
    ASSERT_TRUE(form->FunctionList());
    EXPECT_EQ(form->FunctionList()->objectName(), QStringLiteral("TAF150Form_1"));
    EXPECT_FALSE(form->FunctionList()->isVisibleTo(form.get())) << "the function form itself stays out of sight";
    form->LoadLayout(QStringLiteral("3545"));
    form->DesignLayout([&](TvqDialog&) {
        // One row of two columns is enough to make cell 1,2, which is designed next.
        form->EdtRowNum->setValue(1);
        form->EdtColNum->setValue(2);
        return form->SaveLayout() ? int(mrOk) : int(mrCancel);
    });
    form->SelectCell(1, 2);
    TDBGrid* list = form->FunctionList()->ResultGrid();
    ASSERT_TRUE(list);
    // The parent is noted before the dialog opens, because the list is moved into the dialog and
    // must return to this widget afterwards.
    QWidget* home = list->parentWidget();
    form->DesignCell([&](TvqDialog& dialog) {
        EXPECT_TRUE(dialog.isAncestorOf(list)) << "the list stands in the dialog";
        TDataSet& rows = form->FunctionList()->datasetResult;
        EXPECT_EQ(rows.RecordCount(), 6) << "the functions of form 3545";
        // A double click on Y3's row makes it the cell's function.
        EXPECT_TRUE(rows.Locate(QStringLiteral("FunctionNo"), Variant(QStringLiteral("Y3"))));
        // Locate moves the dataset's cursor, so the grid is brought to the same row before its
        // current index is sent with the double click.
        list->syncToCursor();
        Q_EMIT list->doubleClicked(list->currentIndex());
        EXPECT_EQ(form->CellFunctionNo->currentData().toString(), QStringLiteral("Y3"));
        // Choosing in the lookup moves the list to that function.
        form->CellFunctionNo->setCurrentIndex(form->CellFunctionNo->findData(QStringLiteral("Y1")));
        // The lookup and the list follow each other both ways. The field is trimmed so that
        // padding cannot spoil the comparison.
        EXPECT_EQ(rows.FieldByName(QStringLiteral("FunctionNo")).AsString().trimmed(), QStringLiteral("Y1"));
        return form->SaveLayout() ? int(mrOk) : int(mrCancel);
    });
    EXPECT_EQ(list->parentWidget(), home) << "the list goes back to its form";
    // Y1 was chosen after the double click on Y3, so the last choice is the one saved.
    EXPECT_EQ(text(QStringLiteral("SELECT FunctionNo FROM TAF152 WHERE FormNo = '3545' AND RowNo = 1 AND ColNo = 2")), QStringLiteral("Y1"));
}

ORVIA_BOTH_BACKENDS(FunctionCellsTest);

} // namespace
