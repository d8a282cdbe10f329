// The area panel numbers its blocks row by row from a layout; its layout
// dialog refuses bad values with the system's messages.
#include "framework/controls/content/TChartCell.h"
#include "framework/controls/content/TDataGrid.h"
#include "framework/controls/content/TVQAreaPanel.h"
#include "framework/controls/content/TVQLayoutDesignForm.h"
#include "platform/db/DataSet.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;

TEST(AreaPanel, BlocksAreNumberedRowByRowFromTheLayoutRow)
{
    TDataSet layout;
    // The fields must exist before CreateDataSet opens the layout table and its row is added.
    layout.CreateField("RowNum", ftInteger);
    layout.CreateField("ColNum", ftInteger);
    layout.CreateField("SB", ftFloat);
    layout.CreateField("IfAdaptRowHeight", ftBoolean);
    layout.CreateField("RowHeight", ftInteger);
    layout.CreateDataSet();
    // Two rows of three columns make six blocks. The spacing of 4.6 is rounded to 5, and with
    // adapting switched off each row is exactly 60 high.
    layout.AppendRecord({2, 3, 4.6, false, 60});

    QWidget window;
    window.resize(620, 400);
    TVQAreaPanel panel(&window);
    panel.resize(600, 300);
    window.show();
    std::vector<int> drawn;
    // The handler is called while the layout is refreshed, so it must be set before that.
    // Positions start at 1, and the key is set because a block without one counts as empty.
    panel.OnDrawBlock = [&](VQBlockControl* block, int position) {
        drawn.push_back(position);
        block->Key = QString::number(position);
    };
    panel.SetLayoutDataSet(layout);
    panel.RefreshLayout();
    EXPECT_EQ(panel.Spacing, 5) << "the spacing is rounded to whole pixels";
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Blocks 1 to 3 form the first row and block i + 3 lies directly under block i. The step from
    // row to row is 60 + 5 = 65.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(panel.blockAt(i)->y(), panel.blockAt(1)->y()) << i;
        EXPECT_EQ(panel.blockAt(i + 3)->x(), panel.blockAt(i)->x()) << i;
        EXPECT_EQ(panel.blockAt(i + 3)->y(), panel.blockAt(1)->y() + 60 + 5) << i;
    }
    EXPECT_EQ(panel.blockAt(2)->x(), panel.blockAt(1)->x() + panel.blockAt(1)->width() + 5);
    // The spacing is counted after the last row as well, which gives 130 plus the grid's top
    // border. The panel sets this height itself, in place of the 300 it was given above.
    EXPECT_EQ(panel.height(), 2 * (60 + 5) + panel.grid()->Topborder);
}

namespace {

// The numbers are kept as texts because they are typed into the edits, and an empty text stands
// for a field left blank.
struct DialogCase {
    const char* rows;
    const char* cols;
    const char* spacing;
    const char* height;
    bool adapt;
    const char* refusal; // null: accepted
};

} // namespace

TEST(LayoutDesignForm, RefusesBadValuesInTheirOrder)
{
    // The limit of 30 blocks is inclusive: 5 × 6 = 30 passes and 6 × 6 = 36 is refused. Each other
    // refused row has a single wrong field, so its message can come from that field alone.
    const DialogCase cases[] = {
        {"6", "6", "1", "8", false, "区域不能大于30块"},
        {"5", "6", "1", "8", false, nullptr},
        {"", "3", "1", "8", false, "行数没有填写"},
        {"0", "3", "1", "8", false, "行数不能为 0 "},
        {"3", "3", "1", "", false, "行高没有填写"},
        {"3", "3", "1", "", true, nullptr}, // a hidden row height is not checked
        {"3", "3", "", "8", false, "行间距没有填写"},
        {"3", "0", "1", "8", false, "列数不能为 0"},
    };
    for (const auto& c : cases) {
        // The presenter records the messages, so no box waits for an answer. A new one for each
        // case starts with no requests, and it is declared before the scope that points to it, so
        // it is destroyed after it.
        RecordingMessagePresenter presenter;
        ScopedMessagePresenter scope(&presenter);
        TVQLayoutDesignForm dialog;
        dialog.show();
        dialog.findChild<QCheckBox*>("CheckBoxAdaptRowHeight")->setChecked(c.adapt);
        dialog.findChild<QLineEdit*>("RowNumEdit")->setText(c.rows);
        dialog.findChild<QLineEdit*>("ColNumEdit")->setText(c.cols);
        dialog.findChild<QLineEdit*>("RowSBEdit")->setText(c.spacing);
        dialog.findChild<QLineEdit*>("RowHeightEdit")->setText(c.height);
        dialog.findChild<QPushButton*>("BtnOK")->click();
        if (c.refusal) {
            // The count is asserted because the next lines read the first request.
            ASSERT_EQ(presenter.requests.size(), 1) << c.rows << "×" << c.cols;
            EXPECT_EQ(presenter.requests[0].text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(presenter.requests[0].caption, "提示");
            // A dialog starts with result 0, so this shows that the refused click did not accept
            // it.
            EXPECT_EQ(dialog.result(), 0);
        } else {
            EXPECT_TRUE(presenter.requests.isEmpty()) << presenter.requests.value(0).text.toStdString();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.RowCount, QString(c.rows).toInt());
        }
    }
}

TEST(LayoutDesignForm, ListModeAsksForColumnsOnlyAndTakesZeroAsOne)
{
    TVQLayoutDesignForm dialog;
    // The mode and the row count are set before the dialog is shown, when it decides which edits
    // are visible.
    dialog.Mode = 1;
    dialog.RowCount = 3;
    dialog.show();
    EXPECT_TRUE(dialog.findChild<QLineEdit*>("RowNumEdit")->isHidden());
    auto* cols = dialog.findChild<QLineEdit*>("ColNumEdit");
    cols->clear();
    cols->setFocus();
    // Typed keys are needed here, since setText would bypass the filtering of keystrokes. Of "x0."
    // only the 0 remains.
    QTest::keyClicks(cols, "x0.");
    EXPECT_EQ(cols->text(), "0") << "letters and points do not appear";
    dialog.findChild<QPushButton*>("BtnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The typed 0 becomes 1 in this mode, while the block mode above refuses 0 columns with a
    // message.
    EXPECT_EQ(dialog.ColCount, 1);

    TVQLayoutDesignForm blocks;
    blocks.show();
    auto* spacing = blocks.findChild<QLineEdit*>("RowSBEdit");
    spacing->clear();
    // Without a mode set, the dialog edits blocks. Its spacing may be a fraction, so the point
    // stays and the letter does not.
    QTest::keyClicks(spacing, "1.5a");
    EXPECT_EQ(spacing->text(), "1.5") << "the spacing also takes a point";
}
