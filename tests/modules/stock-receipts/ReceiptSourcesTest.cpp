// A goods receipt made from its source: the open part of each line of an
// approved purchase order (or of a borrow-in) comes over with the line as its
// source, and the save takes it from the order; an order a quality-checked
// stock-in received is taken with what the stock-ins put into stock, into
// their one depot.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/purchasing/picking/TTBA013ImportDialog.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "modules/stock-receipts/receipts/TTBC001ImportDlg.h"
#include "modules/stock-receipts/receipts/TTBC001InputRule.h"
#include "modules/stock-receipts/receipts/TTBC001_SelDepotBlForm.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

// Sources are stored straight in the database, then taken through the receipt form's picking
// dialogs, and the checks cover what was offered, what the new receipt holds and what the save
// writes back. A test puts a handler in the form's runPickDialog before it calls AppendFromSource
// or AppendFromRequisitions; the handler plays the user in the dialog, and its outcome decides
// whether the form goes into the append state. The handlers write what they saw into locals of the
// test by reference and share the recorded message boxes, so those locals must outlive the call
// and the boxes are cleared before an expected refusal.
class ReceiptSourcesTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A return inside the base SetUp leaves just that function, so a skip or a fatal failure
        // there has to be asked for again before more rows are inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K9', 'K9', '九号库', 'C9', 1, 1), ('K8', 'K8', '八号库', 'C9', 1, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC001_9', 'JH', '普通进货', 'TBC001', 1)"));
        // Deleting first leaves exactly one row for this bill kind, whatever was stored before.
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC001'"));
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC001', 1)"));
    }
    // An approved order whose one line of 9001 holds `num` at 100.00, `received` of them received already.
    void order(const char* no, double num, double received, const char* state = "REA")
    {
        // The stored order is the frame; the update after it sets the quantities and sums that the
        // tests count on.
        storedOrder(QString::fromLatin1(no), QString::fromLatin1(state), "9001", 10000);
        // Sums follow from the price of 100: order("CD1", 10, 4) stores 10 for 1000 with 4 for 400
        // received, which leaves 6 for 600 open. Both %3 places take the same value, so the
        // untaxed sum equals the taxed one.
        direct(QStringLiteral("UPDATE TBA002 SET Num = %2, TxSum = %3, UnTxSum = %3, AddupTurnNum = %4, AddupTurnTxSum = %5 WHERE BlNo = '%1'")
                   .arg(QLatin1String(no))
                   .arg(num)
                   .arg(num * 100)
                   .arg(received)
                   .arg(received * 100));
    }
    // A stock-in into the depot that put `num` of the order's line into stock, not yet taken by a receipt.
    void stockIn(const char* no, const char* depot, const char* order, double num)
    {
        // The header names both the depot and the order, which is what the picker compares when it
        // insists on one depot.
        direct(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, ComNo, DepotNo, ShiftToBlKindNo, ShiftToBN, BlProcStateNo) VALUES "
                              "('TBC013', '%1', 'C9', '%2', 'TBA001', '%3', 'REA')")
                   .arg(QLatin1String(no), QLatin1String(depot), QLatin1String(order)));
        direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num) VALUES ('TBC013', '%1', 1, 1, '9001', %2)")
                   .arg(QLatin1String(no))
                   .arg(num));
        direct(QStringLiteral("INSERT INTO TBC039 (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBlNo, ShiftToBlRowMark, ShiftToNum) VALUES "
                              "('TBC013', '%1', 'TBA001', '%2', 1, %3)")
                   .arg(QLatin1String(no), QLatin1String(order))
                   .arg(num));
    }
    // The picked source's bills listed and its lines offered, then its lines taken (or the dialog left).
    struct Picked {
        // One string for each row, its fields joined by slashes in the order asked for, such as
        // CD1/1/6/100/600.
        QStringList bills, lines;
        // Written only when an import is refused, so a Picked used for a second pick still holds
        // the earlier text.
        QString refusal;
    };
    // The returned handler keeps a reference to seen and to the fixture. With stockIns it ticks
    // the box for stocked-in orders before querying; with import false it cancels once the lists
    // are read, so a test can look at the offer without taking it.
    std::function<int(TvqDialog&)> pick(Picked& seen, bool stockIns = false, bool import = true)
    {
        return asUser<TTBC001ImportDlg>([&seen, stockIns, import, this](TTBC001ImportDlg& dlg) {
            dlg.DepotCheckBox->setChecked(stockIns);
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            seen.bills = listOf(dlg.ImportMaster, {"BlNo"});
            seen.lines = listOf(dlg.ImportDetailEx, {"BlNo", "RowMark", "Num", "Price", "TxSum"});
            if (!import) return dlg.btnActionCancel->click();
            // Cleared so that the last box read below comes from the import and not from the
            // query.
            boxes.requests.clear();
            dlg.btnActionImport->click();
            // A refused import leaves the dialog without mrOk; the handler keeps the message and
            // then cancels, so that the form sees a pick that was given up.
            if (dlg.ModalResult() != mrOk) {
                seen.refusal = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
                dlg.btnActionCancel->click();
            }
        });
    }
};

TEST_P(ReceiptSourcesTest, AnOrdersOpenLinesComeOverAndTheSaveTakesThemFromTheOrder)
{
    // 10 ordered less 4 received leaves 6 open, the quantity expected below.
    order("CD1", 10, 4);
    order("CD2", 1, 1);        // wholly received
    order("CD3", 5, 0, "STA"); // not approved
    auto form = make<TTBC001Form>(1000, 700);

    Picked seen;
    // Kept to show that a cancelled pick leaves the form in the state it was in.
    const auto before = form->GetFormState();
    form->runPickDialog = pick(seen, false, false);
    EXPECT_FALSE(form->AppendFromSource(QStringLiteral("TBA001")));
    EXPECT_EQ(form->GetFormState(), before);
    EXPECT_FALSE(form->ImportedBill());

    form->runPickDialog = pick(seen);
    ASSERT_TRUE(form->AppendFromSource(QStringLiteral("TBA001")));
    EXPECT_EQ(seen.bills, QStringList{QStringLiteral("CD1")});
    // Order, row mark, open quantity, price and open sum: 6 at 100 is 600, not the 1000 of the
    // whole order.
    EXPECT_EQ(seen.lines, QStringList{QStringLiteral("CD1/1/6/100/600")});
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_TRUE(form->ImportedBill());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString(), QStringLiteral("CD1"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString(), QStringLiteral("S1"));
    // The line carries the kind, number and row mark of its source, which is how the save can find
    // the order line it has to add to.
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "TxSum", "ShiftToBlKindNo", "ShiftToBN", "ShiftToBlRowMark"}),
              QStringList{QStringLiteral("9001/6/600/TBA001/CD1/1")});
    // No stock-in took part, so the rule has none to name.
    EXPECT_EQ(form->ReceiptRule().StockInBillNos, QString());
    // An ordinary order leaves the company as it gave it, the depot open.
    EXPECT_FALSE(form->MasterControl(QStringLiteral("ComNo"))->isEnabled());
    EXPECT_TRUE(form->MasterControl(QStringLiteral("DepotNo"))->isEnabled());
    // The cast gives both branches of the conditional one type; without an input dialog the form
    // itself is captured.
    EXPECT_FALSE(saveScreenshot(form->InputDialog() ? static_cast<QWidget*>(form->InputDialog()) : form.get(), QStringLiteral("goods-receipt-from-order")).isEmpty());
    // The order gave neither of these values here, so they are typed before the save.
    type(*form, "DepotNo", QStringLiteral("K9"));
    type(*form, "OperationTypeNo", QStringLiteral("TBC001_9"));
    EXPECT_EQ(save(*form), QString());
    // The 4 received before and the 6 of this receipt make the line wholly received.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AddupTurnNum FROM TBA002 WHERE BlNo = 'CD1'")).toDouble(), 10.0);
    // The mark of an imported bill lasts until the save and must be gone after it.
    EXPECT_FALSE(form->ImportedBill());
}

TEST_P(ReceiptSourcesTest, ACrossCompanyOrderLeavesTheReceivingCompanyAndDepotOpen)
{
    order("CD6", 10, 0);
    // This mark is the one difference from the order of an ordinary purchase, so it alone accounts
    // for the company being open here.
    direct(QStringLiteral("UPDATE TBA001 SET StrideComOrderMark = 1 WHERE BlNo = 'CD6'"));
    auto form = make<TTBC001Form>(1000, 700);
    Picked seen;
    form->runPickDialog = pick(seen);
    ASSERT_TRUE(form->AppendFromSource(QStringLiteral("TBA001")));
    for (const char* field : {"ComNo", "DepotNo"}) EXPECT_TRUE(form->MasterControl(QString::fromLatin1(field))->isEnabled()) << field;
    // The supplier still comes from the order and stays locked.
    EXPECT_FALSE(form->MasterControl(QStringLiteral("CAUnitNo"))->isEnabled());
}

TEST_P(ReceiptSourcesTest, AStockedInOrderComesWithWhatItsStockInsStockedIntoTheirOneDepot)
{
    order("CD4", 10, 0);
    order("CD5", 2, 0);
    // Two stock-ins of equal quantities of one order line: both count.
    stockIn("RK1", "K9", "CD4", 3);
    // The second stock-in lies in another depot, which makes taking both at once refusable. CD5
    // has no stock-in and serves as the contrast.
    stockIn("RK2", "K8", "CD4", 3);
    auto form = make<TTBC001Form>(1000, 700);
    const auto before = form->GetFormState();

    Picked plain;
    form->runPickDialog = pick(plain, false, false);
    // The handler cancels, so the result says nothing; what counts is the list it read.
    form->AppendFromSource(QStringLiteral("TBA001"));
    EXPECT_EQ(plain.bills, QStringList{QStringLiteral("CD5")}) << "an order a stock-in took from is received through it";

    Picked seen;
    form->runPickDialog = pick(seen, true);
    EXPECT_FALSE(form->AppendFromSource(QStringLiteral("TBA001")));
    EXPECT_EQ(seen.bills, QStringList{QStringLiteral("CD4")});
    // The quantity is what was stocked, 3 + 3 = 6, and not the 10 ordered; merging the two equal
    // rows would give 3.
    EXPECT_EQ(seen.lines, QStringList{QStringLiteral("CD4/1/6/100/600")});
    EXPECT_TRUE(seen.refusal.contains(QStringLiteral("明细商品的入库仓库不同，不能执行导入操作"))) << seen.refusal.toStdString();
    // The refusal comes before anything is appended, so the form has not moved.
    EXPECT_EQ(form->GetFormState(), before);

    // "选入库单": the stock-ins of one depot are picked, a second depot refused; the lines are theirs alone.
    QStringList picked;
    QString pickRefusal;
    form->runPickDialog = asUser<TTBC001ImportDlg>([&](TTBC001ImportDlg& dlg) {
        dlg.DepotCheckBox->setChecked(true);
        confirmPopup(dlg);
        // The query has to list the order first, since the stock-ins are picked for what it found.
        dlg.ActionQuery->trigger();
        EXPECT_TRUE(dlg.ActSelDepot->isVisible());
        // The inner picker is driven by hand in place of a modal loop, and its result is handed
        // back to the import dialog as if the user had closed it.
        dlg.runStockInPicker = [&](TvqDialog& shown) {
            // A cast to a reference throws if some other dialog is opened, so a wrong one cannot
            // pass unnoticed.
            auto& picker = dynamic_cast<TTBC001_SelDepotBlForm&>(shown);
            // Reset first, so that the result returned below is the one the import button sets.
            picker.setModalResult(mrNone);
            picker.show();
            // Lets the events of showing run before the marks are read.
            QApplication::processEvents();
            boxes.requests.clear();
            // The first stock-in is marked as the picker opens.
            EXPECT_EQ(listOf(picker.ImportMasterEx, {"BlNo", "MasterMark"}), (QStringList{"RK1/True", "RK2/False"}));
            // RK1 of K9 is marked already, so marking RK2 of K8 mixes two depots and must be
            // refused.
            if (picker.ImportMasterEx.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("RK2")))) picker.ToggleCurrentMark();
            pickRefusal = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
            picker.btnActionImport->click();
            const int result = picker.ModalResult();
            picker.hide();
            return result;
        };
        dlg.ActSelDepot->trigger();
        // Read after the picker has closed: RK1 alone gives 3 for 300, where both stock-ins gave 6
        // for 600.
        picked = listOf(dlg.ImportDetailEx, {"BlNo", "Num", "TxSum"});
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(form->AppendFromSource(QStringLiteral("TBA001")));
    EXPECT_EQ(pickRefusal, QStringLiteral("必须选择相同仓库!"));
    EXPECT_EQ(picked, QStringList{QStringLiteral("CD4/3/300")});
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("DepotNo")).AsString(), QStringLiteral("K9"));
    // The numbers are kept quoted and joined by commas, in the form of an SQL list.
    EXPECT_EQ(form->ReceiptRule().StockInBillNos, QStringLiteral("'RK1'"));
    // The unsaved receipt is dropped so that the next import starts from a form that is not
    // appending.
    EXPECT_TRUE(form->Action(QStringLiteral("actCancel"))->Execute());

    // With both stock-ins in K9 the same import that was refused above goes through.
    direct(QStringLiteral("UPDATE TBC013 SET DepotNo = 'K9' WHERE BlNo = 'RK2'"));
    form->runPickDialog = pick(seen, true);
    ASSERT_TRUE(form->AppendFromSource(QStringLiteral("TBA001")));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("DepotNo")).AsString(), QStringLiteral("K9"));
    EXPECT_EQ(form->ReceiptRule().StockInBillNos, QStringLiteral("'RK1','RK2'"));
    // Two stock-ins still make one receipt line, because they filled one order line.
    EXPECT_EQ(listOf(form->datasetDetail, {"Num", "TxSum", "ShiftToBN"}), QStringList{QStringLiteral("6/600/CD4")});
}

TEST_P(ReceiptSourcesTest, ABorrowInsOpenLinesComeOverWithTheBorrowInAsTheirSource)
{
    direct(QStringLiteral("INSERT INTO TBC005 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, BlProcStateNo, "
                          "BlActStateNo) VALUES ('TBC005', 'JR1', '%1', 'C9', 'D9', 'E9', 'S1', 'K9', 'REA', 'Active')")
               .arg(storedDay(BusinessClock::today())));
    // Row mark 7 differs from row number 1, so the expected source shows that the mark is carried
    // over. Of 5 for 50, 2 for 20 are taken already, which leaves 3 for 30.
    direct(QStringLiteral("INSERT INTO TBC006 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, "
                          "UnTxSum, Tax, AddupTurnNum, AddupTurnTxSum) VALUES ('TBC005', 'JR1', 1, 7, '9001', '71', 5, 10, 50, 0, 50, 0, 2, 20)"));
    auto form = make<TTBC001Form>(1000, 700);
    Picked seen;
    form->runPickDialog = pick(seen);
    ASSERT_TRUE(form->AppendFromSource(QStringLiteral("TBC005")));
    EXPECT_EQ(seen.lines, QStringList{QStringLiteral("JR1/7/3/10/30")});
    EXPECT_EQ(listOf(form->datasetDetail, {"Num", "TxSum", "ShiftToBlKindNo", "ShiftToBN", "ShiftToBlRowMark"}),
              QStringList{QStringLiteral("3/30/TBC005/JR1/7")});
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(), QStringLiteral("TBC005"));
}

// Googletest applies an instantiation to the whole suite, so the test defined after it runs as
// well.
ORVIA_BOTH_BACKENDS(ReceiptSourcesTest);

TEST_P(ReceiptSourcesTest, ARequisitionsGoodsComeOverForTheBuyerToPriceAndTheSaveLinksItsLines)
{
    const QString today = storedDay(BusinessClock::today());
    direct(QStringLiteral("INSERT INTO TBA010 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, OperationEmpNo, RecManNo, RecDt, OperationTypeNo, "
                          "BlProcStateNo, BlActStateNo) VALUES ('TBA010', 'QG1', '%1', 'C9', 'D9', 'E9', 'E9', '%1', 'TBA010_9', 'REA', 'Active')")
               .arg(today));
    // A requisition line has a quantity but no price here, which is why the buyer types one before
    // the save.
    direct(QStringLiteral("INSERT INTO TBA011 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num) VALUES "
                          "('TBA010', 'QG1', 1, 1, '9001', '71', 6)"));
    auto form = make<TTBC001Form>(1000, 700);
    QStringList offered;
    form->runPickDialog = asUser<modules::purchasing::TTBA013ImportDialog>([&](modules::purchasing::TTBA013ImportDialog& dlg) {
        dlg.Conditions.from->setDate(QDate(2026, 1, 1));
        dlg.Conditions.to->setDate(QDate::currentDate());
        dlg.Conditions.company->SetValue(QStringLiteral("C9"));
        dlg.QBlKindNo->SetValue(QString());
        confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        offered = listOf(dlg.ImportMasterEx, {"BlKindNo", "BlNo"});
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(form->AppendFromRequisitions());
    EXPECT_EQ(offered, QStringList{"TBA010/QG1"});
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(), QStringLiteral("TBA010"));
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num"}), QStringList{"9001/6"});
    // The supplier, depot and price are the buyer's to give.
    EXPECT_TRUE(form->MasterControl(QStringLiteral("CAUnitNo"))->isEnabled());
    typeOrder(*form);
    type(*form, "DepotNo", QStringLiteral("K9"));
    form->datasetDetail.First();
    type(form->datasetDetail, "Price", Variant(Currency::fromInt(20)));
    // The typed price is posted to the line before the save is asked for.
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC001 WHERE BlKindNo = 'TBC001'"));
    // The link row joins the requisition's number and row mark to the kind and number of the
    // receipt just saved.
    EXPECT_EQ(text(QStringLiteral("SELECT BlNo || '/' || CAST(TBA010RowMark AS VARCHAR(5)) || '/' || ShiftOutBlKindNo || '/' || ShiftOutBlNo "
                                  "FROM TBA019")),
              QStringLiteral("QG1/1/TBC001/") + no);
}

} // namespace
