// A requisition of lent goods: the borrower keeps what was lent. The lent
// lines picked become one requisition line per product, each lent line linked
// and turned within what was lent, a lend-return giving the goods back on
// paper; nothing moves in stock. A change shows a line per lent line again and
// a delete takes links, turned quantities and the lend-return away.
#include "tests/modules/stock-out/StockOutFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "modules/sales-deliveries/deliveries/TTBC003_TBC009ImportDlg.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"

#include <QPushButton>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Each case starts from the lend-out JC9 that SetUp writes straight into the tables, takes its
// lines into a requisition through picked(), and judges saves, changes and deletes by what
// turned() and lendReturn() read back from the database.
class LendOutRequisitionsTest : public StockOutTest {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base only returns from the base, so it has to be asked
        // for here before direct() touches the data.
        StockOutTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const QString today = storedDay(BusinessClock::today());
        // JC9 lent S1 10 of 9001 at 10 (9 of it sold already) and 3 more at 11, with 17 % tax.
        direct(QStringLiteral("INSERT INTO TBC009 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, RecManNo, "
                              "SquareManTypeNo, BlProcStateNo, BlActStateNo, Batch) VALUES ('TBC009', 'JC9', '%1', 'C9', 'D9', 'E9', 'S1', "
                              "'K9', 'E9', 'WLDW', 'REA', 'Active', 'P9')")
                   .arg(today));
        direct(QStringLiteral("INSERT INTO TBC010 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, "
                              "UnTxSum, Tax, BlnCost, AddupTurnNum, AddupTurnTxSum, AddupOutInNum) VALUES "
                              "('TBC009', 'JC9', 1, 1, '9001', '71', 10, 10, 100, 0.17, 85.47, 14.53, 88.5, 9, 90, 10), "
                              "('TBC009', 'JC9', 2, 2, '9001', '71', 3, 11, 33, 0.17, 28.21, 4.79, 26.55, 0, NULL, 3)"));
    }
    // Returns an unsaved form in Append. The dialog handler must be in place before
    // AppendFromLendOuts runs. It marks the current row only when nothing is marked, because a
    // toggle would take an existing mark off.
    std::unique_ptr<RequisitionForm> picked()
    {
        auto form = make<RequisitionForm>(1000, 700);
        form->runPickDialog = asUser<modules::sales_deliveries::TTBC003_TBC009ImportDlg>([](modules::sales_deliveries::TTBC003_TBC009ImportDlg& dlg) {
            dlg.ChooseSourceKind(QStringLiteral("TBC009"));
            dlg.Conditions.number->setText(QStringLiteral("JC9"));
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            if (dlg.MarkedCount() == 0) dlg.ToggleCurrentMark();
            dlg.btnActionImport->click();
        });
        EXPECT_TRUE(form->AppendFromLendOuts());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        return form;
    }
    // Turned quantities of JC9 in line order: "9,0" as seeded, "10,3" once the requisition has
    // taken the remainder.
    QString turned() { return listOf(*bills::openRows(dm->DBConn, QStringLiteral("SELECT AddupTurnNum FROM TBC010 WHERE BlNo = 'JC9' ORDER BY RowMark")), {"AddupTurnNum"}).join(u','); }
    QString lendReturn()
    {
        // The lend-return shares table TBC010 with the lend-out and is told apart by its kind.
        // ShiftToBlRowMark names the lent line given back, which also fixes the order.
        return listOf(*bills::openRows(dm->DBConn, QStringLiteral("SELECT L.ShiftToBlRowMark, L.Num, L.TxSum, L.UnTxSum, L.Tax FROM TBC010 L "
                                                                  "WHERE L.BlKindNo = 'TBC009_2' ORDER BY L.ShiftToBlRowMark")),
                      {"ShiftToBlRowMark", "Num", "TxSum", "UnTxSum", "Tax"})
            .join(u' ');
    }
};

TEST_P(LendOutRequisitionsTest, TwoLentLinesOfOneProductBecomeOneLineWithTwoLinksAndALendReturnAndNoStockMoves)
{
    auto form = picked();
    EXPECT_EQ(listOf(form->datasetMaster, {"ShiftToBlKindNo", "ExteriorUnitNo", "ProjNo", "DepotNo"}), QStringList{QStringLiteral("TBC009/S1/P9/K9")});
    // Only the open remainder is offered: 10 - 9 = 1 and 3 - 0 = 3.
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "ShiftToBlNo", "ShiftToBlRowMark"}),
              (QStringList{QStringLiteral("9001/1/JC9/1"), QStringLiteral("9001/3/JC9/2")}));
    EXPECT_EQ(save(*form), QString());
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC028"));
    // The two picked lines are stored as one: 1 + 3 = 4.
    EXPECT_EQ(listOf(*bills::openRows(dm->DBConn, QStringLiteral("SELECT PrdWithinNo, Num FROM TBC029 WHERE BlNo = '%1'").arg(no)), {"PrdWithinNo", "Num"}),
              QStringList{QStringLiteral("9001/4")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC018 WHERE SellBlKindNo = 'TBC028' AND SellBN = '%1'").arg(no)), 2);
    EXPECT_EQ(turned(), QStringLiteral("10,3"));
    EXPECT_EQ(lendReturn(), QStringLiteral("1/1/10/8.55/1.45 2/3/33/28.21/4.79"));
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC009 WHERE BlKindNo = 'TBC009_2'")), text(QStringLiteral("SELECT BlProcStateNo FROM TBC028 WHERE BlNo = '%1'").arg(no)))
        << "the lend-return is in the requisition's state";
    EXPECT_EQ(stock(), 10.0) << "lent goods left the depot already";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBC015_05 WHERE BlKindNo = 'TBC028' AND BlNo = '%1'").arg(no)), 0)
        << "nothing left to issue";

    // Changed: a line per lent line again; saved unchanged, nothing moves.
    editBill(*form, no);
    EXPECT_EQ(listOf(form->datasetDetail, {"Num", "ShiftToBlNo", "ShiftToBlRowMark"}), (QStringList{QStringLiteral("1/JC9/1"), QStringLiteral("3/JC9/2")}));
    EXPECT_FALSE(saveScreenshot(form->InputDialog() ? static_cast<QWidget*>(form->InputDialog()) : form.get(),
                                QStringLiteral("requisition-from-lend-outs-in-edit"))
                     .isEmpty());
    // The bill's own 1 and 3 must not be added a second time; that would make 11 and 6.
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(turned(), QStringLiteral("10,3"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC029 WHERE BlNo = '%1'").arg(no)), 1);

    // More than was lent is refused inside the save.
    editBill(*form, no);
    form->datasetDetail.First();
    form->datasetDetail.Edit();
    form->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(2));
    form->datasetDetail.Post();
    EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了")));
    EXPECT_TRUE(form->Action(QStringLiteral("actCancel"))->Execute());
    // The refused save must leave the stored quantities as they were, not half changed.
    EXPECT_EQ(turned(), QStringLiteral("10,3"));

    // Deleted: links, turned quantities and the lend-return go.
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC018 WHERE SellBlKindNo = 'TBC028'")), 0);
    // Only the requisition's share is taken back; the 9 turned before it remain.
    EXPECT_EQ(turned(), QStringLiteral("9,0"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC009 WHERE BlKindNo = 'TBC009_2'")), 0);
    EXPECT_EQ(stock(), 10.0);
}

} // namespace

// A TEST_P case runs only when its suite is instantiated with parameters.
ORVIA_BOTH_BACKENDS(LendOutRequisitionsTest);
