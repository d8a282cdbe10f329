// The import dialogs on real widgets over a seeded account set, logged in as
// the ordinary operator: sample orders (kind TST004, his rights over it by
// company) imported into a sample receipt whose rule is of kind TBC001 (his
// operation constraints by company).
#include "tests/imports/ImportFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/core/Exceptions.h"

#include <QPushButton>

using namespace orvia;
using namespace orvia::testing;

namespace {

// The receipt's dialog: rights and the constraint test by company.
class OrderImportDialog : public TvqImportDialog {
protected:
    void RegisterRightsFields() override { AddRightsField(qkCompany, QStringLiteral("ComNo")); }
    void RegisterQueryFields() override { AddQueryField(qkCompany, QStringLiteral("ComNo")); }
};

TEST_P(ImportTest, ImportCopiesTheMappedMasterFieldsAndTheTickedRowsOfTheListedBills)
{
    samples::SampleReceipt receipt(dm->DBConn);
    OrderImportDialog dlg;
    open(dlg, receipt);
    // The order of company 03 lies outside the operator's rights.
    EXPECT_EQ(column(dlg.ImportMaster, "BlNo"), (QStringList{"S1", "S2"}));
    // The rows of the first order start ticked.
    EXPECT_EQ(column(dlg.ImportDetailEx, "RowMark"), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(dlg.SelectedCount(), 3);
    EXPECT_TRUE(dlg.btnActionImport->isEnabled());

    clickCheck(dlg.DBGridEh2, 1);
    EXPECT_EQ(dlg.SelectedCount(), 2);
    dlg.SetSelectIndex(2);
    EXPECT_EQ(column(dlg.ImportDetailEx, "RowMark"), QStringList{"12"});
    dlg.SetSelectIndex(1);
    EXPECT_EQ(column(dlg.ImportDetailEx, "RowMark"), (QStringList{"11", "13"}));

    // With the unticked rows shown, the ticked ones are still what is imported.
    dlg.SetSelectIndex(2);
    dlg.btnActionImport->click();
    EXPECT_EQ(dlg.ModalResult(), mrOk);
    EXPECT_EQ(receipt.master.FieldByName(QStringLiteral("ComNo")).AsString(), QStringLiteral("01"));
    EXPECT_EQ(receipt.master.FieldByName(QStringLiteral("ShiftToBN")).AsString(), QStringLiteral("S1"));
    EXPECT_EQ(receipt.master.FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("first order"));
    EXPECT_EQ(column(receipt.detail, "ShiftToBlRowMark"), (QStringList{"11", "13"}));
    EXPECT_EQ(column(receipt.detail, "PrdWithinNo"), (QStringList{"P1", "P3"}));
    // Amounts that are not whole cents: the sum goes to the even cent.
    EXPECT_EQ(amounts(receipt.detail, "TxSum"), (QStringList{"2.34", "2.36"}));
    EXPECT_TRUE(boxes.requests.isEmpty());

    // Importing the same order again adds only the row not yet imported.
    dlg.SetSelectIndex(0);
    dlg.ActionSelectAll->trigger();
    EXPECT_EQ(dlg.SelectedCount(), 3);
    // The rows were all ticked by the scroll: the title unticks them, then ticks them.
    dlg.CheckTitleClick();
    EXPECT_EQ(dlg.SelectedCount(), 0);
    EXPECT_FALSE(dlg.btnActionImport->isEnabled());
    dlg.CheckTitleClick();
    EXPECT_EQ(dlg.SelectedCount(), 3);
    dlg.btnActionImport->click();
    EXPECT_EQ(column(receipt.detail, "ShiftToBlRowMark"), (QStringList{"11", "13", "12"}));
}

TEST_P(ImportTest, AFailedConstraintTestStopsTheImportAndCopiesNothing)
{
    samples::SampleReceipt receipt(dm->DBConn);
    OrderImportDialog dlg;
    open(dlg, receipt);
    // S2 is of company 02: listed by the rights over the orders, refused by
    // the operator's constraints on receipts.
    ASSERT_TRUE(dlg.ImportMaster.Locate(QStringLiteral("BlNo"), QStringLiteral("S2")));
    EXPECT_EQ(dlg.SelectedCount(), 1);
    dlg.btnActionImport->click();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests[0].text.contains(QStringLiteral("\"转入\"操作约束条件")));
    EXPECT_TRUE(boxes.requests[0].text.contains(QStringLiteral("02")));
    EXPECT_NE(dlg.ModalResult(), mrOk);
    EXPECT_TRUE(receipt.detail.IsEmpty());
    EXPECT_TRUE(receipt.master.FieldByName(QStringLiteral("ShiftToBN")).IsNull());
    EXPECT_TRUE(receipt.master.FieldByName(QStringLiteral("ComNo")).IsNull());
}

TEST_P(ImportTest, NoTickedRowIsAFailureShownAndTheRightsOfSeveralKindsAreBracketed)
{
    samples::SampleReceipt receipt(dm->DBConn);
    OrderImportDialog dlg;
    open(dlg, receipt);
    dlg.CheckTitleClick();
    dlg.ActionImport->setEnabled(true);
    dlg.ActionImport->trigger();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("操作失败：\r\n明细记录为空，不能执行导入操作"));
    EXPECT_TRUE(receipt.detail.IsEmpty());

    // Two kinds: each kind's rights apply to its own bills only.
    dlg.MasterSQL = QStringLiteral("SELECT * FROM ImpOrder");
    dlg.PrepareImport();
    dlg.SetSourceBlKindNo(QStringLiteral("TST004,TBC001"));
    EXPECT_EQ(dlg.BuildRightsCondition().LiteralText(),
              QStringLiteral("(((BlKindNo = 'TST004') AND (ComNo IN ('01','02'))) or ((BlKindNo = 'TBC001') AND "
                             "(ComNo IN ('01'))))"));
    dlg.RunQuery(dlg.GetWhereParams());
    EXPECT_EQ(column(dlg.ImportMaster, "BlNo"), (QStringList{"S1", "S2", "S4"}));
}

TEST_P(ImportTest, QueryControlsAreLimitedToTheOperatorsListsOfASingleSourceKind)
{
    TvqImportDialog dlg;
    dlg.setDataModule(dm.get());
    auto* company = new TvqLookUpComboBox2(&dlg);
    auto* unknown = new TvqLookUpComboBox2(&dlg);
    dlg.AddQueryLookUp(company, TvqImportDialog::qkCompany);
    // A control of a kind the dialog does not know is limited as a company control.
    dlg.AddQueryLookUp(unknown, 7);
    dlg.SetSourceBlKindNo(QStringLiteral("TST004"));
    EXPECT_EQ(company->LimitIDs(), QStringLiteral("01,02"));
    EXPECT_EQ(unknown->LimitIDs(), QStringLiteral("01,02"));
    // With several kinds the rights go into the condition; the controls stay unlimited.
    dlg.SetSourceBlKindNo(QStringLiteral("TST004,TBC001"));
    EXPECT_TRUE(company->LimitIDs().isEmpty());
}

TEST_P(ImportTest, ACopyThatFailsHalfwayLeavesTheBillAsItWas)
{
    samples::SampleReceipt receipt(dm->DBConn);
    const auto refuse = receipt.detail.FieldByName(QStringLiteral("PrdWithinNo")).OnValidate.connect([](TField& f) {
        if (f.AsString() == QStringLiteral("P3")) throw Exception(QStringLiteral("P3 不能入库"));
    });
    OrderImportDialog dlg;
    open(dlg, receipt);
    dlg.btnActionImport->click();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("操作失败：\r\nP3 不能入库"));
    EXPECT_NE(dlg.ModalResult(), mrOk);
    EXPECT_TRUE(receipt.detail.IsEmpty());
    EXPECT_TRUE(receipt.master.FieldByName(QStringLiteral("ShiftToBN")).IsNull());
}

TEST_P(ImportTest, ProductChoiceIsOfferedAboveTenRowsAndTicksTheRowsOfTheChosenProducts)
{
    // Eleven rows for the first order, ten for the second.
    for (int i = 4; i <= 11; ++i)
        direct(QStringLiteral("INSERT INTO ImpOrderRow (BlNo, RowMark, RowNo, PrdWithinNo, Num, Price, TxSum, UnTxSum, Tax) "
                              "VALUES ('S1', %1, %2, 'P%2', 1, 1, 1, 1, 0)").arg(10 + i).arg(i));
    for (int i = 2; i <= 10; ++i)
        direct(QStringLiteral("INSERT INTO ImpOrderRow (BlNo, RowMark, RowNo, PrdWithinNo, Num, Price, TxSum, UnTxSum, Tax) "
                              "VALUES ('S2', %1, %2, 'Q%3', 1, 1, 1, 1, 0)").arg(20 + i).arg(i).arg(i % 3));
    samples::SampleReceipt receipt(dm->DBConn);
    OrderImportDialog dlg;
    open(dlg, receipt);
    EXPECT_TRUE(dlg.SelPrdBtn->isVisible());
    ASSERT_TRUE(dlg.ImportMaster.Locate(QStringLiteral("BlNo"), QStringLiteral("S2")));
    EXPECT_FALSE(dlg.SelPrdBtn->isVisible());
    EXPECT_EQ(dlg.SelectedCount(), 10);
    EXPECT_EQ(dlg.AllProducts(), (QStringList{"P1", "Q2", "Q0", "Q1"}));
    dlg.ApplyProductChoice({QStringLiteral("P1"), QStringLiteral("Q0")});
    EXPECT_EQ(dlg.SelectedCount(), 4);
    dlg.SetSelectIndex(1);
    EXPECT_EQ(column(dlg.ImportDetailEx, "RowMark"), (QStringList{"21", "23", "26", "29"}));
}

TEST_P(ImportTest, AmountsAreNormalizedOnlyWhereTheyAreNotWholeCentsOrDoNotAddUp)
{
    TDataSet rows;
    for (const char* f : {"Price", "TxSum", "UnTxSum", "Tax"}) rows.FieldDefs().Add(QString::fromLatin1(f), ftBCD);
    rows.CreateDataSet();
    int changes = 0;
    const auto link = rows.FieldByName(QStringLiteral("TxSum")).OnChange.connect([&](TField&) { ++changes; });
    const struct {
        const char* name;
        const char *price, *sum, *net, *tax;
        const char* expected;
        bool recalculated;
    } cases[] = {
        {"a half cent goes down to the even cent", "1", "2.345", "2", "0.345", "2.34", true},
        {"a half cent goes up to the even cent", "1", "2.355", "2", "0.355", "2.36", true},
        {"a price that is not a whole cent recalculates a whole sum", "1.005", "10.05", "8.59", "1.46", "10.05", true},
        {"a sum that is not net plus tax", "1", "10", "8", "1", "10", true},
        {"whole cents that add up are left alone", "1.5", "11.7", "10", "1.7", "11.7", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rows.Append();
        int i = 0;
        for (const char* v : {c.price, c.sum, c.net, c.tax}) rows.Fields(i++).SetValue(*Currency::parse(QString::fromLatin1(v)));
        rows.Post();
        changes = 0;
        TvqImportDialog::NormalizeAmounts(rows);
        EXPECT_EQ(rows.FieldByName(QStringLiteral("TxSum")).AsCurrency(), *Currency::parse(QString::fromLatin1(c.expected)));
        EXPECT_EQ(changes, c.recalculated ? 1 : 0);
        rows.Delete();
    }
}

ORVIA_BOTH_BACKENDS(ImportTest);

} // namespace
