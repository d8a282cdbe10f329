// The one row-height dialog of every grid: its ten multiples of the 16-pixel
// row, what a grid's rows open on, and what 确定 and 取消 leave.

#include "framework/dialogs/TSetRowHeightDlg.h"

#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace orvia;

TEST(RowHeightDialog, OffersTheTenMultiplesOfTheStandardRow)
{
    TSetRowHeightDlg dialog;
    EXPECT_EQ(dialog.Caption(), QStringLiteral("表格行高设置窗"));
    EXPECT_EQ(dialog.findChild<QLabel*>("lbRowHeight")->text(), QStringLiteral("表格行高:"));
    QComboBox* box = dialog.RowHeightBox();
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        texts << box->itemText(i);
        EXPECT_EQ(box->itemData(i).toInt(), i + 1);
    }
    EXPECT_EQ(texts, (QStringList{"默认行高", "2倍行高", "3倍行高", "4倍行高", "5倍行高", "6倍行高", "7倍行高",
                                  "8倍行高", "9倍行高", "10倍行高"}));

    // Rows of so many pixels open on the nearest multiple, halves to even; one not offered on the default.
    const struct {
        int pixels;
        const char* shown;
    } cases[] = {{16, "默认行高"}, {24, "2倍行高"}, {40, "2倍行高"}, {56, "4倍行高"},
                 {160, "10倍行高"}, {240, "默认行高"}, {4, "默认行高"}};
    for (const auto& c : cases) {
        dialog.Load(c.pixels);
        EXPECT_EQ(box->currentText(), QString::fromUtf8(c.shown)) << c.pixels;
    }
    box->setCurrentIndex(-1);
    EXPECT_EQ(dialog.Lines(), 1) << "nothing chosen counts as the default";
}

// A data grid and a picker's table take 确定's multiple; 取消 leaves them.
TEST(RowHeightDialog, OkGivesTheGridItsRowsAndCancelLeavesThem)
{
    TDBGrid dataGrid;
    QTableView table;
    for (QTableView* grid : {static_cast<QTableView*>(&dataGrid), &table}) {
        grid->verticalHeader()->setMinimumSectionSize(1);
        grid->verticalHeader()->setDefaultSectionSize(24);
        const auto choose = [](int index, int answer) {
            return [index, answer](TForm& dialog) {
                auto* box = dialog.findChild<QComboBox*>("cbxRowHeight");
                EXPECT_EQ(box->currentText(), QStringLiteral("2倍行高"));
                box->setCurrentIndex(index);
                dialog.findChild<QPushButton*>(answer == mrOk ? "btnOK" : "btnCancel")->click();
                return dialog.ModalResult();
            };
        };
        EXPECT_FALSE(ShowSetRowHeightDlg(*grid, nullptr, choose(2, mrCancel)));
        EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 24);
        const bool ok = ShowSetRowHeightDlg(*grid, nullptr, choose(2, mrOk));
        EXPECT_TRUE(ok);
        EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 3 * 16) << "3倍行高";
    }
}
