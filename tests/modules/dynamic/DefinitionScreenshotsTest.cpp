// Pictures of the dynamic reports' definition windows for people
// (build/screens/; scripts/screens draws them under Xvfb): the definition
// editor, the formula dialog with its coloured pieces and keypad, the
// insert-function dialog, the subject dialog in direction mode, the
// function form and a form's function cells.
#include "tests/modules/dynamic/DynamicFixture.h"

#include "modules/reports/dynamic/editor/TDefineSetPojDlgFRm.h"
#include "modules/reports/userfunctions/TTAF150Form.h"
#include "modules/reports/userfunctions/TTAF151Form.h"

#include "framework/forms/formula/TExpressionsSetDialog.h"
#include "framework/forms/formula/TSetProcdure.h"
#include "framework/forms/formula/TSubSelectDialog.h"
#include "platform/ui/Screenshot.h"

#include <QTextEdit>

using namespace orvia;
using namespace orvia::modules::dynamic;
using namespace orvia::testing;

namespace {

// Opens the definition windows over the seeded account set and checks that each picture call
// returned something, not what the picture shows. The rows inserted first give the dialogs names
// and subjects to display. Each window lives in its own block and is gone before the next one
// opens. The order matters: the header list is changed only after the first editor picture, which
// shows the plain formula column. The picture names are the same for both backends.
class DefinitionScreenshotsTest : public DynamicTest {};

TEST_P(DefinitionScreenshotsTest, Screenshots)
{
    // Function DPN11 and the subjects 3547 and 3548 are stored first so that formulas naming them
    // can be shown by name. RN3540 gets a formula with a direction before the bar, and RN3541 gets
    // level 2 and indent 1, so the editor picture has an indented row.
    for (const char* statement : {
             "INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc) VALUES ('DPN11', '科目发生额', 'P3547')",
             "INSERT INTO TAF135 (ID, SubjectTypeCode, SubjectTypeName) VALUES ('T3547', '6', '损益')",
             "INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath, SubjectTypeNo) VALUES ('3547', '6601', '销售费用', '/3547/', 'T3547')",
             "INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath, SubjectTypeNo) VALUES ('3548', '6602', '管理费用', '/3548/', 'T3547')",
             "UPDATE TAF222 SET Expressions = 'DPN11[SubjectNo=JD|3547]' WHERE ReportProjNo = 'RN3540'",
             "UPDATE TAF221 SET ProjEnterQuan = 1, Level = 2 WHERE ReportProjNo = 'RN3541'",
         })
        direct(QString::fromUtf8(statement));
    {
        TDefineSetPojDlgFRm editor;
        editor.setDataModule(dm.get());
        editor.resize(780, 520);
        editor.LoadReport(QStringLiteral("N3540"), QStringLiteral("利润分析"));
        // A loaded report opens in view mode with the name box and OK disabled, so editing is
        // switched on after the load.
        editor.SetEditMode(true);
        editor.show();
        EXPECT_FALSE(saveScreenshot(&editor, QStringLiteral("dynamic-definition-editor")).isEmpty());
    }
    {
        TExpressionsSetDialog dialog;
        dialog.setDataModule(dm.get());
        // One short formula with a function, its subject argument, an operator and a number gives
        // the dialog pieces of different kinds to colour.
        dialog.SetFormula(QStringLiteral("RN3541"), QStringLiteral("DPN11[SubjectNo=JD|3547]*2"));
        dialog.ShowKeypad(true);
        dialog.show();
        EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("dynamic-formula-dialog")).isEmpty());
    }
    {
        TSetProcdure dialog;
        dialog.setDataModule(dm.get());
        dialog.SetMode(1);
        // Two arguments parted by a comma, each with a direction before the bar and one of the
        // subjects stored above after it.
        dialog.SetFunction(QStringLiteral("DPN11"), QStringLiteral("JD|3547,D|3548"));
        dialog.show();
        EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("dynamic-insert-function")).isEmpty());
    }
    {
        TSubSelectDialog dialog;
        dialog.setDataModule(dm.get());
        dialog.DirectionMode = true;
        dialog.ShowSubjectsInUse(dm->DBConn, QStringLiteral("J|3547"));
        dialog.show();
        EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("dynamic-subject-dialog")).isEmpty());
    }
    {
        auto form = make<modules::userfunctions::TTAF150Form>(900, 520);
        // The fixture puts Y1, Y2 and Y3 on form 3545.
        form->SetForm(QStringLiteral("3545"));
        EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("dynamic-function-form")).isEmpty());
    }
    {
        // The editor of a report with header fields: their leaves under two title levels.
        direct(QStringLiteral("UPDATE TAF220 SET FieldNameList = '[收入[本月][累计]][支出]' WHERE ReportNo = 'N3540'"));
        // A new editor is needed because one that has loaded a report keeps its header tree. The
        // list gives three leaves: 本月 and 累计 under 收入, and 支出 on its own.
        TDefineSetPojDlgFRm editor;
        editor.setDataModule(dm.get());
        editor.resize(780, 420);
        editor.LoadReport(QStringLiteral("N3540"), QStringLiteral("利润分析"));
        editor.show();
        EXPECT_FALSE(saveScreenshot(&editor, QStringLiteral("dynamic-definition-editor-header-fields")).isEmpty());
    }
    {
        // A layout of 3 × 4 cells, some with their functions.
        direct(QStringLiteral("INSERT INTO TAF151 (FormFormatNo, FormNo, RowNum, ColNum, RowHeight, ColHeight, RowSB, ColSB, BackdropColor) "
                              "VALUES ('3547', '3545', 3, 4, 25, 120, 5, 5, 16777215)"));
        // Three of the twelve positions get a row. 合计 and 毛利 point to the fixture's Y1 and Y2,
        // while 备注 has an empty function and is text only.
        for (const char* cell : {"('3547', '3545', 1, 1, '合计', 'Y1')", "('3548', '3545', 1, 2, '毛利', 'Y2')", "('3549', '3545', 2, 3, '备注', '')"})
            direct(QStringLiteral("INSERT INTO TAF152 (CellGridNo, FormNo, RowNo, ColNo, Text, FunctionNo) VALUES ") + QString::fromUtf8(cell));
        auto form = std::make_unique<modules::userfunctions::TTAF151Form>();
        form->setDataModule(dm.get());
        form->resize(640, 300);
        form->show();
        // Reads the layout and cell rows, which must therefore be stored before this call.
        form->LoadLayout(QStringLiteral("3545"));
        form->SelectCell(1, 2);
        EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("dynamic-function-cells")).isEmpty());
    }
}

ORVIA_BOTH_BACKENDS(DefinitionScreenshotsTest);

} // namespace
