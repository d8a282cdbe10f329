// The variants of the import dialog over the sample orders and receipt:
// several bills marked at once, the dialog that leaves its choice to the
// caller, the second level of rows, and the chooser of detail rows.
#include "tests/imports/ImportFixture.h"

#include "framework/forms/import/TVQDetailImportDialog.h"
#include "framework/forms/import/TvqImportDialog1.h"
#include "framework/forms/import/TvqImportDialogEx.h"
#include "framework/forms/import/TvqImportMoreDialog.h"

#include <QAction>
#include <QPushButton>

using namespace orvia;
using namespace orvia::testing;

namespace {

// A dialog whose source list the operator's company rights limit.
template <class Dialog>
class WithCompanyRights : public Dialog {
protected:
    void RegisterRightsFields() override { this->AddRightsField(Dialog::qkCompany, QStringLiteral("ComNo")); }
};

class ImportVariantsTest : public ImportTest {};

TEST_P(ImportVariantsTest, RowsOfSeveralMarkedBillsGoIntoOneBillAndUntickedRowsStayUnticked)
{
    samples::SampleReceipt receipt(dm->DBConn);
    WithCompanyRights<TvqImportMoreDialog> dlg;
    dlg.setDataModule(dm.get());
    samples::configureOrderImport(dlg, receipt);
    dlg.MasterSQL = QStringLiteral("SELECT 0 AS MasterMark, * FROM ImpOrder WHERE BlKindNo = 'TST004'");
    dlg.ShiftToBlNoField = QStringLiteral("ShiftToBN");
    show(dlg);
    // After the query the first bill is marked and its rows ticked.
    EXPECT_EQ(dlg.MarkedCount(), 1);
    EXPECT_EQ(column(dlg.ImportDetailEx, "RowMark"), (QStringList{"11", "12", "13"}));
    clickCheck(dlg.DBGridEh2, 1);
    EXPECT_EQ(dlg.SelectedCount(), 2);

    ASSERT_TRUE(dlg.ImportMasterEx.Locate(QStringLiteral("BlNo"), QStringLiteral("S2")));
    dlg.ToggleCurrentMark();
    EXPECT_EQ(dlg.MarkedCount(), 2);
    EXPECT_EQ(column(dlg.ImportDetailEx, "RowMark"), (QStringList{"11", "12", "13", "21"}));
    EXPECT_EQ(dlg.SelectedCount(), 3);

    dlg.btnActionImport->click();
    EXPECT_EQ(dlg.ModalResult(), mrOk);
    EXPECT_EQ(column(receipt.detail, "ShiftToBlRowMark"), (QStringList{"11", "13", "21"}));
    EXPECT_EQ(column(receipt.detail, "ShiftToBN"), (QStringList{"S1", "S1", "S2"}));
    // The master fields come from the bill of the first ticked row.
    EXPECT_EQ(receipt.master.FieldByName(QStringLiteral("ShiftToBN")).AsString(), QStringLiteral("S1"));

    // The mark title unmarks every bill: the rows of none are shown.
    dlg.MarkTitleClick();
    dlg.MarkTitleClick();
    EXPECT_EQ(dlg.MarkedCount(), 0);
}

TEST_P(ImportVariantsTest, APresetConditionRunsWithoutThePopupAndOkLeavesTheChoiceFiltered)
{
    samples::SampleReceipt receipt(dm->DBConn);
    WithCompanyRights<TvqImportDialogEx> dlg;
    dlg.setDataModule(dm.get());
    samples::configureOrderImport(dlg, receipt);
    dlg.MasterKeyField = QStringLiteral("BlNo");
    dlg.DetailKeyField = QStringLiteral("RowMark");
    TSqlCondition preset;
    preset.sql(QStringLiteral("BlNo <> ")).value(QStringLiteral("S2"));
    dlg.SetImportText(preset);
    dlg.Initialize();
    dlg.SetSourceBlKindNo(QStringLiteral("TST004"));
    showConfirmingPopup(dlg);
    EXPECT_EQ(dlg.ConditionPopup(), nullptr);
    EXPECT_EQ(column(dlg.ImportMaster, "BlNo"), QStringList{"S1"});
    // The rows of a shown bill start unticked.
    EXPECT_EQ(dlg.SelectedCount(), 0);
    dlg.Import();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("操作失败：\r\n请选择明细记录！"));

    clickCheck(dlg.DBGridEh2, 0);
    clickCheck(dlg.DBGridEh2, 2);
    dlg.Import();
    EXPECT_EQ(dlg.ModalResult(), mrOk);
    EXPECT_EQ(column(dlg.ImportDetailEx, "RowMark"), (QStringList{"11", "13"}));
    EXPECT_EQ(column(dlg.ImportMaster, "BlNo"), QStringList{"S1"});
    EXPECT_EQ(dlg.GetResultDataSets().size(), 2u);
    // Nothing was copied into the bill.
    EXPECT_TRUE(receipt.detail.IsEmpty());
}

TEST_P(ImportVariantsTest, TheSecondLevelAppendsOnlyTickedRowsNotYetImported)
{
    samples::SampleReceipt receipt(dm->DBConn);
    WithCompanyRights<TvqImportDialog1> dlg;
    dlg.setDataModule(dm.get());
    samples::configureOrderImport(dlg, receipt);
    dlg.Detail2SQL = QStringLiteral("SELECT * FROM ImpOrderRebate");
    dlg.Detail2ShowFields = QStringLiteral("RowMark,Amount");
    dlg.Detail2SourceFields = QStringLiteral("RowMark,Amount");
    dlg.Detail2TargetFields = QStringLiteral("ShiftToBlRowMark,Amount");
    dlg.Detail2LinkField = QStringLiteral("BlNo");
    dlg.Detail2Target = &receipt.rebates;
    show(dlg);
    EXPECT_EQ(column(dlg.ImportDetail2Ex, "RowMark"), (QStringList{"101", "102"}));
    EXPECT_EQ(column(dlg.ImportDetail2Ex, "check"), (QStringList{"True", "True"}));
    clickCheck(dlg.DBGridEh3, 1);
    dlg.btnActionImport->click();
    EXPECT_EQ(column(receipt.rebates, "ShiftToBlRowMark"), QStringList{"101"});
    EXPECT_EQ(column(receipt.detail, "ShiftToBlRowMark"), (QStringList{"11", "12", "13"}));

    dlg.ActionSelectAll2->trigger();
    dlg.btnActionImport->click();
    EXPECT_EQ(column(receipt.rebates, "ShiftToBlRowMark"), (QStringList{"101", "102"}));
    EXPECT_EQ(column(receipt.detail, "ShiftToBlRowMark"), (QStringList{"11", "12", "13"}));

    // The next bill's rows follow the cursor, all ticked again.
    ASSERT_TRUE(dlg.ImportMaster.Locate(QStringLiteral("BlNo"), QStringLiteral("S2")));
    EXPECT_EQ(column(dlg.ImportDetail2Ex, "RowMark"), QStringList{"201"});
    EXPECT_EQ(column(dlg.ImportDetail2Ex, "check"), QStringList{"True"});
}

TEST_P(ImportVariantsTest, TheDetailRowChooserLeavesTheDatasetFilteredToTheTickedRows)
{
    TDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("Mark"), ftBoolean);
    rows.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    rows.FieldDefs().Add(QStringLiteral("Name"), ftWideString, 20);
    rows.CreateDataSet();
    auto add = [&](int id, const char* name) {
        rows.AppendRecord({false, id, QString::fromUtf8(name)});
    };
    add(1, "O'Brien");

    TVQDetailImportDialog dlg;
    dlg.SetupDetailImport(QStringLiteral("付款条件"), QStringLiteral("ID"), &rows);
    // One candidate is chosen at once.
    EXPECT_EQ(dlg.ChosenCount(), 1);
    dlg.Post();
    EXPECT_EQ(dlg.ModalResult(), mrOk);
    EXPECT_EQ(column(rows, "Name"), QStringList{"O'Brien"});

    rows.SetFiltered(false);
    add(2, "b");
    add(3, "c");
    dlg.ChooseAll(false);
    dlg.SetupDetailImport(QStringLiteral("付款条件"), QStringLiteral("ID"), &rows);
    dlg.show();
    QApplication::processEvents();
    dlg.setModalResult(mrNone);
    dlg.Post();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("请选择明细记录！"));

    clickCheck(dlg.GridSel, 0, QStringLiteral("Mark"));
    clickCheck(dlg.GridSel, 2, QStringLiteral("Mark"));
    dlg.Post();
    // The numeric keys are matched as text in the filter.
    EXPECT_EQ(column(rows, "ID"), (QStringList{"1", "3"}));
}

ORVIA_BOTH_BACKENDS(ImportVariantsTest);

} // namespace
