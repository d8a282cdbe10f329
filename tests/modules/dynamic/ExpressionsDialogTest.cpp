// The formula dialog of dynamic report items: an empty formula gives an
// empty stored text, a text that names nothing known is refused with
// "公式设置错误！", "添加公式" follows the text before the caret, and pieces
// are inserted at the kept caret. The insert-function dialog gives a
// function's display call with its subjects and marks, or the display sum of
// ticked items; "修改公式" replaces the selected call by what it gives.
#include "tests/modules/dynamic/DynamicFixture.h"

#include "framework/forms/formula/TExpressionsSetDialog.h"
#include "framework/forms/formula/TSetProcdure.h"
#include "framework/forms/formula/TSubSelectDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <QPushButton>
#include <QTextEdit>

using namespace orvia;
using namespace orvia::testing;

namespace {

class ExpressionsDialogTest : public DynamicTest {
protected:
    void SetUp() override
    {
        DynamicTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* statement : {
                 "INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc) VALUES ('DPN11', '科目发生额', 'P3547')",
                 "INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc) VALUES ('DPN3548', '科目余额', 'P3548')",
                 "INSERT INTO TAF135 (ID, SubjectTypeCode, SubjectTypeName) VALUES ('T3547', '6', '损益')",
                 "INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath, SubjectTypeNo) VALUES ('3547', '6601', '销售费用', '/3547/', 'T3547')",
                 "INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath, SubjectTypeNo) VALUES ('3548', '6602', '管理费用', '/3548/', 'T3547')",
             })
            direct(QString::fromUtf8(statement));
    }
    QString message() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
};

TEST_P(ExpressionsDialogTest, FormulasAreCheckedAndPiecesGoInAtTheCaret)
{
    TExpressionsSetDialog dialog;
    dialog.setDataModule(dm.get());
    dialog.SetFormula(QStringLiteral("RN3540"), QString());
    EXPECT_TRUE(dialog.Accept());
    EXPECT_EQ(dialog.GetStoredText(), QString());

    dialog.OriginMemo->setPlainText(QStringLiteral("100+"));
    dialog.UpdateSelection(4, 0, false);
    EXPECT_TRUE(dialog.CanAdd);
    EXPECT_TRUE(dialog.BitBtn18->isEnabled());
    dialog.UpdateSelection(3, 0, false);
    EXPECT_FALSE(dialog.CanAdd) << "after a number";

    dialog.ComposePiece = [] { return QStringLiteral("2"); };
    QTextCursor at = dialog.OriginMemo->textCursor();
    at.setPosition(4);
    dialog.OriginMemo->setTextCursor(at);
    dialog.BitBtn18->setEnabled(true);
    dialog.BitBtn18->click();
    EXPECT_EQ(dialog.OriginMemo->toPlainText(), QStringLiteral("100+2"));
    dialog.InsertText(QStringLiteral("*3"));
    EXPECT_EQ(dialog.OriginMemo->toPlainText(), QStringLiteral("100+2*3"));
    EXPECT_TRUE(dialog.Accept());
    EXPECT_FALSE(dialog.GetStoredText().isEmpty());

    dialog.OriginMemo->setPlainText(QStringLiteral("无此项目+1"));
    boxes.requests.clear();
    EXPECT_FALSE(dialog.Accept());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("公式设置错误！"));
    EXPECT_EQ(dialog.GetStoredText(), QString());
}

TEST_P(ExpressionsDialogTest, TheInsertFunctionDialogGivesACallWithItsSubjectsOrASumOfItems)
{
    TSetProcdure dialog;
    dialog.setDataModule(dm.get());

    // Mode 2: the report's items, ticks exclusive per row; subtracted items only begin with "-".
    dialog.SetMode(2);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("报表项目取数修改窗"));
    EXPECT_TRUE(dialog.GetDataProcNo->isHidden());
    EXPECT_FALSE(dialog.datasetTreeDSGrid->isHidden());
    dialog.LoadReportTree(QStringLiteral("N3540"));
    ASSERT_EQ(dialog.datasetTreeDSGrid->rowCount(), 2);
    dialog.SetTick(1, false, true);
    ASSERT_TRUE(dialog.Accept());
    EXPECT_EQ(dialog.GetResultText(), QStringLiteral("-利润分析('成本')"));
    dialog.SetTick(0, true, true);
    dialog.SetTick(1, true, true); // 成本 added now: its subtraction is cleared
    ASSERT_TRUE(dialog.Accept());
    EXPECT_EQ(dialog.GetResultText(), QStringLiteral("利润分析('收入')+利润分析('成本')"));
    dialog.SetReportItem(QStringLiteral("N3540"), QStringLiteral("+,RN3540,-,RN3541"), QStringLiteral("JQ"));
    ASSERT_TRUE(dialog.Accept());
    EXPECT_EQ(dialog.GetResultText(), QStringLiteral("利润分析('收入')-利润分析('成本')"));
    EXPECT_EQ(dialog.GetDataType->currentText(), QStringLiteral("加权平均值"));

    // Mode 1: a direction-mode function with its subjects and marks, the list chosen again in the subject dialog.
    dialog.SetMode(1);
    EXPECT_EQ(dialog.Label7->text(), QStringLiteral("系统公式:"));
    dialog.SetFunction(QStringLiteral("dpn11"), QStringLiteral("JD|3547"));
    ASSERT_EQ(dialog.RelevancySubjectList->count(), 1);
    EXPECT_EQ(dialog.RelevancySubjectList->item(0)->text(), QStringLiteral("6601  销售费用|借贷"));
    ASSERT_TRUE(dialog.Accept());
    EXPECT_EQ(dialog.GetResultText(), QStringLiteral("科目发生额('6601销售费用|借贷')"));
    dialog.RunSubjectDialog = [](TSubSelectDialog& subjects) {
        EXPECT_TRUE(subjects.DirectionMode);
        // The subjects stand under their type, named by its code and name.
        QTreeWidgetItem* type = subjects.TreeView1->topLevelItem(0)->child(0);
        EXPECT_EQ(type ? type->text(0) : QString(), QStringLiteral("6 损益"));
        subjects.SelectNode(QStringLiteral("T3547"));
        EXPECT_EQ(subjects.CandidateIds(), QStringList{QStringLiteral("3548")}) << "3547 is chosen already";
        EXPECT_TRUE(subjects.Choose(QStringLiteral("3548")));
        subjects.SetMarks(QStringLiteral("3548"), false, true);
        return subjects.Accept() ? mrOk : mrCancel;
    };
    dialog.ChooseSubjects();
    EXPECT_EQ(dialog.SubjectList(), QStringLiteral("JD|3547,D|3548"));
    ASSERT_TRUE(dialog.Accept());
    EXPECT_EQ(dialog.GetResultText(), QStringLiteral("科目发生额('6601销售费用|借贷,6602管理费用|贷')"));

    // A function the list does not hold, and none at all, are refused.
    for (const char* code : {"DPN9999", ""}) {
        SCOPED_TRACE(code);
        dialog.SetFunction(QString::fromLatin1(code), QString());
        boxes.requests.clear();
        EXPECT_FALSE(dialog.Accept());
        EXPECT_EQ(message(), QStringLiteral("必须选择取数过程。"));
    }
    // The first function offered is the item sum.
    dialog.GetDataProcNo->setCurrentIndex(0);
    EXPECT_EQ(dialog.FunctionCode(), TSetProcdure::ReportFunction);
    EXPECT_EQ(dialog.GetDataProcNo->currentText(), QStringLiteral(" 报表项"));
}

TEST_P(ExpressionsDialogTest, ASelectedCallIsChangedInPlaceAndTheKeypadOpensAndCloses)
{
    TExpressionsSetDialog dialog;
    dialog.setDataModule(dm.get());
    dialog.SetFormula(QStringLiteral("RN3540"), QStringLiteral("DPN11[SubjectNo=JD|3547]+1"));
    const QString shown = dialog.OriginMemo->toPlainText();
    ASSERT_TRUE(shown.startsWith(QStringLiteral("科目发生额('6601销售费用|借贷')"))) << shown.toStdString();

    // A click inside the call selects it whole and enables "修改公式".
    dialog.UpdateSelection(3, 0, false);
    ASSERT_TRUE(dialog.FunctionSelected);
    EXPECT_TRUE(dialog.BitBtn20->isEnabled());
    dialog.RunProcedureDialog = [](TSetProcdure& procedure) {
        EXPECT_EQ(procedure.Mode(), 1);
        EXPECT_EQ(procedure.windowTitle(), QStringLiteral("系统公式取数窗"));
        EXPECT_EQ(procedure.FunctionCode(), QStringLiteral("DPN11"));
        EXPECT_EQ(procedure.SubjectList(), QStringLiteral("JD|3547"));
        procedure.SetFunction(QStringLiteral("DPN11"), QStringLiteral("J|3548"));
        return procedure.Accept() ? mrOk : mrCancel;
    };
    dialog.ModifyPiece();
    EXPECT_EQ(dialog.OriginMemo->toPlainText(), QStringLiteral("科目发生额('6602管理费用|借')+1"));
    ASSERT_TRUE(dialog.Accept());
    EXPECT_EQ(dialog.GetStoredText(), QStringLiteral("DPN11[SubjectNo=J|3548]+1"));

    // Cancelled, the text stays.
    dialog.UpdateSelection(3, 0, false);
    dialog.RunProcedureDialog = [](TSetProcdure&) { return mrCancel; };
    dialog.ModifyPiece();
    EXPECT_EQ(dialog.OriginMemo->toPlainText(), QStringLiteral("科目发生额('6602管理费用|借')+1"));

    EXPECT_TRUE(dialog.Smallkeyboard->isHidden());
    dialog.showBitBtn->click();
    EXPECT_FALSE(dialog.Smallkeyboard->isHidden());
    EXPECT_TRUE(dialog.showBitBtn->isHidden());
    dialog.bnHide->click();
    EXPECT_TRUE(dialog.Smallkeyboard->isHidden());
    EXPECT_FALSE(dialog.showBitBtn->isHidden());
}

ORVIA_BOTH_BACKENDS(ExpressionsDialogTest);

} // namespace
