// The approval path grids' widths and colours, on a real grid offscreen.

#include "modules/system/approval/ApprovalGridLook.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::modules::system;

namespace {

// Runs the fit on one row per case: N_DeptNo changes between the cases, while N_Memo stays empty
// as the contrast that has to keep the width of 50.
TEST(ApprovalGridLook, FilledConditionColumnsShareTheRoomTheOthersLeave)
{
    struct Case {
        const char* name;
        int gridWidth;
        const char* deptValue; // N_DeptNo of the one row
        // Width expected for N_DeptNo, the one condition column a case may fill. At 1000 the other
        // columns take 100 + 80 + 50 + 80 = 310 and 25 more is held back, which leaves 665. At 300
        // the same sum gives -35, so the minimum width applies.
        int deptWidth;
    } cases[] = {{"filled, a wide grid", 1000, "销售部", 1000 - (100 + 80 + 50 + 80) - 25},
                 {"filled, a narrow grid", 300, "销售部", FilledConditionMinWidth},
                 {"all conditions empty", 1000, "", 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TClientDataSet rows;
        for (const char* f : {"CN_Grouping", "RowNo", "N_DeptNo", "N_Memo", "FN_2301", "V_DeptNo"})
            rows.FieldDefs().Add(QString::fromLatin1(f), ftString, 50);
        rows.CreateDataSet();
        rows.AppendRecord({QStringLiteral("一般"), QStringLiteral("1"), QString::fromUtf8(c.deptValue), QString(), QStringLiteral("张三"),
                           QStringLiteral("D1")});
        TDBGrid grid;
        grid.SetDataSet(&rows);
        // Hidden before the fit, because the expected sums have no share for V_DeptNo.
        grid.Columns().FindColumnByField(QStringLiteral("V_DeptNo"))->SetVisible(false);
        FitApprovalGridColumns(grid, c.gridWidth);
        const auto width = [&](const char* f) { return grid.Columns().FindColumnByField(QString::fromLatin1(f))->Width(); };
        EXPECT_EQ(width("CN_Grouping"), 100);
        EXPECT_EQ(width("RowNo"), 80);
        EXPECT_EQ(width("FN_2301"), 80);
        EXPECT_EQ(width("N_Memo"), 50);
        EXPECT_EQ(width("N_DeptNo"), c.deptWidth);
    }
}

TEST(ApprovalGridLook, CellsAndTitlesAreColouredByColumnClass)
{
    // The first two names differ in letter case from those in the test above, so the class of a
    // column has to be found whatever the case of its prefix.
    const struct {
        const char* field;
        QColor cell, title;
    } cases[] = {{"n_DeptNo", QColor(240, 247, 240), QColor(211, 231, 211)},
                 {"CN_GROUPING", QColor(233, 237, 245), QColor(180, 197, 224)},
                 {"FN_2301", QColor(255, 251, 240), QColor(255, 239, 196)},
                 {"RowNo", QColor(255, 251, 240), QColor(255, 239, 196)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(ApprovalCellColor(QString::fromLatin1(c.field), false, false), c.cell);
        EXPECT_EQ(ApprovalTitleColor(QString::fromLatin1(c.field)), c.title);
        // An invalid QColor is the answer for "no colour of its own". With the second flag set as
        // well, the next check expects a fixed dark blue for every class.
        EXPECT_FALSE(ApprovalCellColor(QString::fromLatin1(c.field), true, false).isValid()) << "a highlighted cell keeps the grid's";
        EXPECT_EQ(ApprovalCellColor(QString::fromLatin1(c.field), true, true), QColor(10, 36, 106));
    }
}

} // namespace
