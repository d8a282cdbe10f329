// The transfers over a seeded account set on each backend: company C9 has
// depots K1 (20 of 9001 at 8.85, no negative stock) and K2 (empty); depot KX
// belongs to another company. A transfer takes its goods out of the out-depot
// at its cost price and brings them into the in-depot at the cost taken out,
// at once, or, where the receiving side confirms arrivals, at "调入确认".
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/NegativeStock.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "modules/lending/adjustments/TTBC011Form.h"
#include "modules/lending/serials/TManufacturerSerialNumForm.h"
#include "modules/lending/LendingModule.h"
#include "modules/lending/transfers/TTBC007Form.h"
#include "modules/lending/transfers/TTBC007ImportDlg.h"
#include "modules/lending/transfers/TTBC007InputRule.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace orvia;
using namespace orvia::modules::lending;
using namespace orvia::testing;

namespace {

// The tests drive the transfer form as a user would and then read stock and bill state from the
// database, not from the form. byHand() and fromStockIn() return a form with an unsaved transfer;
// after save(), lastBill() gives its number, and listBill() makes it the current row, which
// confirming, referring and editing work on.
class TransfersTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerLendingModule();
        RegisterPickers(); // as the program does at start
        // C8 exists so that KX has an owner other than the company of the bills.
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K1', 'K1', '一号库', 'C9', 0, 1), ('K2', 'K2', '二号库', 'C9', 0, 1), ('KX', 'KX', '八公司库', 'C8', 0, 1)"));
        // byHand() and fromStockIn() both enter this operation type on the bill.
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC007_9', 'DB9', '普通调拨', 'TBC007', 1)"));
        // 20 pieces at 8.85 make 177. The amounts expected in the tests follow from this row: 5
        // pieces carry 44.25 and leave 15 at 132.75. K2 has no row at all until something arrives.
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                              "VALUES ('C9', 'K1', '9001', 20, 177, 8.85)"));
    }
    // Only the state of an existing row for function 25 is changed, so the account set must
    // already hold one. DataSetTAS115 is closed because it would otherwise go on serving the rows
    // it read earlier. The tests call this before they create a form.
    void confirmOnArrival(bool on)
    {
        direct(QStringLiteral("UPDATE TAS115 SET StopUseState = %1 WHERE FunctionNo = '25'").arg(on ? 1 : 0));
        dm->DataSetTAS115.Close();
    }
    // The row is deleted and inserted anew, so it does not matter whether the account set had one.
    // With start type 0 a save that would drive the stock below zero is refused; with 1 the bill
    // is saved but held and moves nothing until it is referred.
    void negativeStockControl(int startType)
    {
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '39'"));
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType, UserIfStart) VALUES "
                              "('39', '负库存控制', 1, %1, 1)")
                   .arg(startType));
        dm->DataSetTAS115.Close();
    }
    // A new transfer typed by hand: `num` of 9001 from `out` to `in`.
    std::unique_ptr<TTBC007Form> byHand(double num, const char* out = "K1", const char* in = "K2")
    {
        auto form = make<TTBC007Form>(1000, 700);
        // EXPECT is used because the fatal ASSERT macros need a function returning void. A failure
        // here is reported and the typing below goes on all the same.
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "DeptNo", QStringLiteral("D9"));
        type(*form, "EmpNo", QStringLiteral("E9"));
        type(*form, "OutDepotNo", QString::fromLatin1(out));
        type(*form, "InDepotNo", QString::fromLatin1(in));
        type(*form, "OperationTypeNo", QStringLiteral("TBC007_9"));
        // The line comes last because it draws on the header: its cost is taken at the out-depot's
        // price and its quantity is compared with that depot's stock.
        line(*form, "9001", {{"Num", Variant(num)}});
        return form;
    }
    // Changes the first line only, and posts it to the form's dataset; the database sees nothing
    // before save().
    void setNum(TTBC007Form& form, double num)
    {
        form.datasetDetail.First();
        form.datasetDetail.Edit();
        form.datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(num));
        form.datasetDetail.Post();
    }
    // "quantity cost" of 9001 in the depot.
    QString stock(const char* depot)
    {
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT SepDepotStNum, SepDepotStCost FROM TBC017 WHERE DepotNo = :D AND PrdWithinNo = '9001'"),
                                    {{QStringLiteral("D"), QString::fromLatin1(depot)}});
        // A depot that never had the product has no row, while one emptied again may have a row of
        // zeros. Both read as "0 0.00", so the tests need not tell them apart.
        if (rows->IsEmpty()) return QStringLiteral("0 0.00");
        // The quantity prints without trailing zeros and the cost with two decimals, for example
        // "15 132.75". Expected strings must follow that form.
        return QStringLiteral("%1 %2").arg(rows->Fields(0).AsFloat()).arg(rows->Fields(1).AsCurrency().toDouble(), 0, 'f', 2);
    }
    // The highest number as text, which stands for the newest bill only while numbers sort in the
    // order they were given. The tests therefore call it right after the save they mean.
    QString lastBill() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC007 WHERE BlKindNo = 'TBC007'")); }
    // The processing state and PutInMark in one string: END/0 for a completed transfer, REA/0 for
    // one waiting for its arrival, MAK/1 for one held back.
    QString state(const QString& no)
    {
        return text(QStringLiteral("SELECT BlProcStateNo || '/' || PutInMark FROM TBC007 WHERE BlNo = '%1'").arg(no));
    }
    // Locate makes the bill the current row of the result list, and UpdateActions brings the
    // actions up to date at once instead of waiting for the event loop. The ASSERT leaves only
    // this helper, so a test carries on after a bill was not found.
    void listBill(TTBC007Form& form, const QString& no)
    {
        form.Query(QStringLiteral("1=1"));
        ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        form.ActionList()->UpdateActions();
    }
    // The inspected stock-in RK1 into K1: 10 of its 12 of 9001 qualified, 4 of them transferred already.
    void inspectedStockIn()
    {
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
        direct(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, RecManNo, DepotNo, BlProcStateNo, "
                              "BlActStateNo, CheckupCompMark, Memo) VALUES ('TBC013', 'RK1', '%1', '%1', 'C9', 'D9', 'E9', 'E9', 'K1', 'END', "
                              "'Active', 1, '质检入库')")
                   .arg(today));
        // What can still be transferred is the qualified quantity less what has been transferred:
        // 10 - 4 = 6. The 12 received do not enter into it.
        direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, ExaQualityEligibleNum, "
                              "AddupTurnEligibleNum) VALUES ('TBC013', 'RK1', 1, 1, '9001', '71', 12, 10, 4)"));
    }
    // A new transfer of RK1's qualified goods into K2, as the user picks them.
    std::unique_ptr<TTBC007Form> fromStockIn()
    {
        auto form = make<TTBC007Form>(1000, 700);
        // Stands in for running the pick dialog: the function searches for RK1, selects whatever
        // is offered and imports it. A test that seeds more lines on RK1 therefore gets them all
        // on its transfer.
        form->runPickDialog = asUser<TTBC007ImportDlg>([](TTBC007ImportDlg& dlg) {
            dlg.Conditions.number->setText(QStringLiteral("RK1"));
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
        });
        EXPECT_TRUE(form->AppendFromStockIn()) << lastMessage().toStdString();
        // The stock-in supplies company, out-depot and lines, but not where the goods go nor the
        // operation type, so these two are still typed.
        type(*form, "InDepotNo", QStringLiteral("K2"));
        type(*form, "OperationTypeNo", QStringLiteral("TBC007_9"));
        return form;
    }
    QString transferred() { return text(QStringLiteral("SELECT AddupTurnEligibleNum FROM TBC014 WHERE BlNo = 'RK1'")); }
    // Taking last() of an empty list is not allowed, so no message at all reads as an empty
    // string.
    QString lastMessage() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    // The keys a lookup combo offers.
    static QStringList offered(TvqDBLookUpComboBox2& combo)
    {
        // The items have to be loaded before they are read. Each is a display text, a tab and the
        // key, so the part after the first tab is kept.
        combo.EnsureItems();
        QStringList keys;
        for (const QString& item : combo.Items()) keys << item.section(u'\t', 1).trimmed();
        keys.sort();
        return keys;
    }
    // The products the line's product cell offers after F12, as the user opens it and presses the key.
    static QStringList offeredAfterF12(TTBC007Form& form)
    {
        TDBGrid* lines = form.DetailGrid();
        const int column = lines->Columns().FindColumnByField(QStringLiteral("PrdWithinNo"))->Index();
        form.datasetDetail.Append();
        lines->setFocus();
        // With no current cell the row is -1, which would give an invalid index; the row is raised
        // to 0 in that case.
        lines->edit(lines->model()->index(std::max(lines->currentIndex().row(), 0), column));
        // Pending events are handled before the cell's combo is looked for among the children of
        // the viewport.
        QApplication::processEvents();
        auto* combo = lines->viewport()->findChild<TvqDBLookUpComboBox2*>();
        // A readable marker in place of a null pointer: the caller's comparison then fails and
        // shows what went wrong.
        if (!combo) return {QStringLiteral("(no product combo open)")};
        QTest::keyClick(combo, Qt::Key_F12);
        const QStringList keys = offered(*combo);
        combo->CloseUp(false);
        // Throws away the line appended above, so that the next call starts from the same bill.
        form.datasetDetail.Cancel();
        return keys;
    }
    // What the product cell's selection dialog (F10) offers when it opens, and whether its stock filter is on.
    static QStringList pickedFrom(TTBC007Form& form)
    {
        TDBGrid* lines = form.DetailGrid();
        const int column = lines->Columns().FindColumnByField(QStringLiteral("PrdWithinNo"))->Index();
        form.datasetDetail.Append();
        lines->setFocus();
        lines->edit(lines->model()->index(std::max(lines->currentIndex().row(), 0), column));
        QApplication::processEvents();
        auto* combo = lines->viewport()->findChild<TvqDBLookUpComboBox2*>();
        if (!combo) return {QStringLiteral("(no product combo open)")};
        // The dialog is looked up as a child of the combo straight after this call, so it must
        // still exist when the call returns.
        combo->ShowSelectDialog(false);
        auto* dialog = combo->findChild<TPickDialog*>();
        if (!dialog) return {QStringLiteral("(no selection dialog)")};
        QStringList ids = dialog->CandidateIds();
        ids.sort();
        auto* haveStock = dialog->findChild<QCheckBox*>(QStringLiteral("CheckHaveDepot"));
        // Added after the sort as an extra entry, so a list with the right products still fails
        // when the filter is off. That matters for an empty depot, where an empty list alone would
        // prove little.
        if (!haveStock || !haveStock->isChecked()) ids << QStringLiteral("(stock filter off)");
        form.datasetDetail.Cancel();
        return ids;
    }
};

// Follows one bill through save, repeated booking, edit and deletion. After each step the two
// depots together must still hold 20 pieces worth 177.
TEST_P(TransfersTest, WithoutConfirmationBothLegsMoveWithTheSaveAndEveryChangeMovesThemAgain)
{
    auto form = byHand(5);
    EXPECT_EQ(form->MovCostTotal(), QStringLiteral("44.25")) << "5 at the out-depot's 8.85";
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    EXPECT_TRUE(no.startsWith(QStringLiteral("DB"))) << no.toStdString();
    EXPECT_EQ(state(no), QStringLiteral("END/0"));
    // Without a separate confirmation the save itself fills in the arrival: its date is the bill's
    // operation date, and a confirming person is recorded.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC007 WHERE BlNo = '%1' AND InAffirmDt = OperationDt AND InAffirmManNo IS NOT NULL").arg(no)), 1);
    EXPECT_EQ(stock("K1"), QStringLiteral("15 132.75"));
    EXPECT_EQ(stock("K2"), QStringLiteral("5 44.25")) << "in at the cost taken out";

    // A second booking of the same bill changes nothing.
    {
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC007"), 203, {no}));
        QString report;
        // A booking that added to the earlier one would leave 10 pieces at 88.50 in each depot.
        // The unchanged 15 and 5 show that it replaces what the bill had moved before.
        bills::RunStockRecalc(dm->DBConn, QStringLiteral("TBC007"), no, QStringLiteral("203"), report, true);
        scope.commit();
    }
    EXPECT_EQ(stock("K1"), QStringLiteral("15 132.75"));
    EXPECT_EQ(stock("K2"), QStringLiteral("5 44.25"));

    listBill(*form, no);
    editBill(*form, no);
    setNum(*form, 8);
    EXPECT_EQ(save(*form), QString());
    // The edit from 5 to 8 is counted from the original stock: 20 - 8 = 12 at 106.20, and 8 at
    // 70.80 in K2. Moving 8 on top of the first 5 would leave K1 with 7.
    EXPECT_EQ(stock("K1"), QStringLiteral("12 106.20"));
    EXPECT_EQ(stock("K2"), QStringLiteral("8 70.80"));

    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC007")), 0);
    EXPECT_EQ(stock("K1"), QStringLiteral("20 177.00"));
    EXPECT_EQ(stock("K2"), QStringLiteral("0 0.00"));
    // The two legs stand in the ledger under different kinds, TBC007 for the way out and TBC007_1
    // for the arrival. The deletion must clear both.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockLedger WHERE BlKindNo IN ('TBC007', 'TBC007_1')")), 0);
}

TEST_P(TransfersTest, ALinesStockInsAndStockOutsShowBesideIt)
{
    auto form = byHand(5);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    // A stock-out of 3 and a stock-in of 2 made from the line (by the depot keepers' bills).
    direct(QStringLiteral("INSERT INTO TBC016 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, ShiftToBlKindNo, ShiftToBN, "
                          "ShiftToBlRowMark) VALUES ('TBC015', 'CK9', 1, 1, '9001', '71', 3, 'TBC007', '%1', 1)")
               .arg(no));
    direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, ShiftToBlKindNo, ShiftToBN, "
                          "ShiftToBlRowMark) VALUES ('TBC013', 'RK9', 1, 1, '9001', '71', 2, 'TBC007', '%1', 1)")
               .arg(no));
    listBill(*form, no);
    // The inserts went past the form, so its detail rows must be read again before they can show
    // CKNum and RKNum.
    form->ReloadCurrentBill();
    EXPECT_EQ(listOf(form->datasetDetail, {"Num", "CKNum", "RKNum"}), QStringList{QStringLiteral("5/3/2")});
    // The list says both went in part.
    EXPECT_EQ(text(QStringLiteral("SELECT OutDepotStateNo || '/' || InDepotStateNo FROM VBC007 WHERE BlNo = '%1'").arg(no)), QStringLiteral("1/1"));
}

// Both refusals come from the save, not from the typing, so the forms accept the depots first. The
// counts afterwards show that neither a bill nor a stock movement was left behind.
TEST_P(TransfersTest, EqualDepotsAndADepotOfAnotherCompanyAreRefused)
{
    auto same = byHand(2, "K1", "K1");
    EXPECT_EQ(save(*same), QStringLiteral("调入仓库与调出仓库相同,不允许保存!"));
    auto foreign = byHand(2, "K1", "KX");
    EXPECT_TRUE(save(*foreign).contains(QStringLiteral("必须是单据所属公司的仓库"))) << lastMessage().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC007")), 0);
    EXPECT_EQ(stock("K1"), QStringLiteral("20 177.00"));
}

TEST_P(TransfersTest, TheDepotsOfferedAreTheBillsCompanysAndF12OffersWhatTheOutDepotHolds)
{
    auto form = make<TTBC007Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The cast gives null if the header control is missing or of another class, and the ASSERT
    // below stops the test before it is used.
    auto* out = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("OutDepotNo")));
    auto* in = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("InDepotNo")));
    ASSERT_TRUE(out && in);
    const struct {
        const char* company;
        QStringList depots;
    } companies[] = {{"C9", {QStringLiteral("K1"), QStringLiteral("K2")}}, {"C8", {QStringLiteral("KX")}}};
    // The company is changed within the same unsaved bill, so both combos must drop the depots of
    // the previous company and not merely load once.
    for (const auto& c : companies) {
        type(*form, "ComNo", QString::fromLatin1(c.company));
        EXPECT_EQ(offered(*out), c.depots) << c.company;
        EXPECT_EQ(offered(*in), c.depots) << c.company;
    }
    // The loop above ended with C8, which does not own K1 and K2.
    type(*form, "ComNo", QStringLiteral("C9"));
    // With no out-depot F12 offers all three products, with K1 the one it holds, and with K2
    // nothing. An empty depot must not be mistaken for no depot.
    const struct {
        const char* outDepot;
        QStringList products;
    } depots[] = {{"", {QStringLiteral("9001"), QStringLiteral("9002"), QStringLiteral("9003")}},
                  {"K1", {QStringLiteral("9001")}},
                  {"K2", {}}};
    for (const auto& d : depots) {
        if (*d.outDepot) type(*form, "OutDepotNo", QString::fromLatin1(d.outDepot));
        else form->datasetMaster.FieldByName(QStringLiteral("OutDepotNo")).Clear();
        // The selection dialog (before any F12) starts from what the out-depot holds.
        if (*d.outDepot) {
            EXPECT_EQ(pickedFrom(*form), d.products) << "out-depot '" << d.outDepot << "'";
        }
        EXPECT_EQ(offeredAfterF12(*form), d.products) << "out-depot '" << d.outDepot << "'";
    }
}

// The plan price belongs to the depot the goods leave, so it has to follow a change of out-depot
// while the line is already there.
TEST_P(TransfersTest, TheLinesShowThePlanPriceWhereTheyLeaveWhileEnteredAndListed)
{
    // One price bill for each depot, dated well in the past so that it is in force for a transfer
    // of today. The prices differ, 10 and 12.5, so the wrong depot's price would show.
    direct(QStringLiteral("INSERT INTO TBB018 (BlNo, ChangePriceDt, DepotNo, BlKindNo, BlProcStateNo) VALUES "
                          "('JJ1', '2020-01-01', 'K1', 'TBB018', 'REA'), ('JJ2', '2020-01-01', 'K2', 'TBB018', 'REA')"));
    direct(QStringLiteral("INSERT INTO TBB019 (BlNo, PrdWithinNo, TxPlanPrice) VALUES ('JJ1', '9001', 10), ('JJ2', '9001', 12.5)"));
    auto form = byHand(2);
    EXPECT_EQ(form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("TxPlanPrice"))->Title(), QStringLiteral("核算成本单价"));
    const struct {
        const char* out;
        const char* in;
        QString price;
    } depots[] = {{"K2", "K1", QStringLiteral("12.50")}, {"K1", "K2", QStringLiteral("10.00")}};
    // The bill starts as K1 to K2, so the first case swaps the depots and the second swaps them
    // back. For a moment both depots are the same; that is only refused by the save.
    for (const auto& d : depots) {
        type(*form, "OutDepotNo", QString::fromLatin1(d.out));
        type(*form, "InDepotNo", QString::fromLatin1(d.in));
        EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("TxPlanPrice")).DisplayText(), d.price) << "out of " << d.out;
    }
    ASSERT_EQ(save(*form), QString());
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->dataSetResultDetail.Active());
    // The listed value reads 10 here and 10.00 above because the first check takes the field's
    // display text with its two decimals.
    EXPECT_EQ(listOf(form->dataSetResultDetail, {"PrdWithinNo", "TxPlanPrice"}), QStringList{QStringLiteral("9001/10")});
    EXPECT_TRUE(form->GridDetail()->Columns().FindColumnByField(QStringLiteral("TxPlanPrice")));
}

// Both transfers end up in the same in-state, which the test checks by comparing MIN with MAX. A
// filter item therefore shows either both bills or none.
TEST_P(TransfersTest, TheListsQuickFiltersShowTheBillsOfTheChosenStates)
{
    auto form = byHand(1);
    ASSERT_EQ(save(*form), QString());
    auto second = byHand(2);
    ASSERT_EQ(save(*second), QString());
    form->Query(QStringLiteral("1=1"));
    ASSERT_EQ(form->datasetResult.RecordCount(), 2);
    QComboBox* received = form->ListStateFilter("FQInDepotState");
    QComboBox* examined = form->ListStateFilter("FQExamineState");
    ASSERT_TRUE(received && examined);
    EXPECT_TRUE(examined->isHidden()) << "transfers here are neither checked nor audited";
    const QString state = text(QStringLiteral("SELECT MIN(InDepotStateNo) FROM VBC007"));
    ASSERT_EQ(state, text(QStringLiteral("SELECT MAX(InDepotStateNo) FROM VBC007")));
    // Item 0 shows all bills and item n stands for state n - 1. If the bills were in state 2, for
    // example, item 3 would list both and items 1 and 2 none.
    for (int item = 1; item <= 3; ++item) {
        received->setCurrentIndex(item);
        EXPECT_EQ(form->datasetResult.RecordCount(), item == state.toInt() + 1 ? 2 : 0) << "item " << item;
    }
    received->setCurrentIndex(0);
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
    // The query's in-state choice becomes the quick filter's.
    form->QueryInState()->setCurrentIndex(state.toInt() + 1);
    // The choice made in the query has to be carried over to the quick filter when the query runs.
    // Otherwise the filter would still stand at item 0 while the list is already narrowed.
    form->RunQuery(form->GetStartCondition(), false, false);
    EXPECT_EQ(received->currentIndex(), state.toInt() + 1);
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
}

TEST_P(TransfersTest, StockBillsAreMadeFromATransferByHandOnlyWhereArrivalsAreConfirmed)
{
    // "E"/"-": enabled or not; a second letter "V"/"-" where it matters whether it shows.
    const auto shown = [](TTBC007Form& form, const char* name, bool withSight) {
        TAction* a = form.Action(QString::fromLatin1(name));
        if (!a) return QStringLiteral("none");
        QString s = a->isEnabled() ? QStringLiteral("E") : QStringLiteral("-");
        if (withSight) s += a->isVisible() ? u'V' : u'-';
        return s;
    };
    // The length of the expected string decides what is compared: one letter checks only whether
    // the action is enabled, two letters also whether it is visible. With function 25 on, the
    // combined ActOutInDepot must be hidden as well as disabled.
    const struct {
        bool confirmed; // function 25
        bool arrive;    // "调入确认" given
        std::vector<std::pair<const char*, QString>> actions;
    } cases[] = {
        {false, false, {{"ActOutDepot", "-"}, {"ActCancelOutDepot", "-"}, {"ActInDepot", "-"}, {"ActCancelInDepot", "-"}}},
        {true, false, {{"ActOutInDepot", "--"}, {"ActCancelOutInDepot", "--"}, {"ActInDepot", "-"}}},
        {true, true, {{"ActOutInDepot", "--"}, {"ActCancelOutDepot", "-"}}},
    };
    for (const auto& c : cases) {
        // Function 25 is set before the form is created and the bill saved, because the save
        // decides by it whether the transfer arrives at once.
        confirmOnArrival(c.confirmed);
        auto form = byHand(1);
        ASSERT_EQ(save(*form), QString());
        const QString no = lastBill();
        listBill(*form, no);
        if (c.arrive) {
            // Returning true without touching the date accepts the day the form proposes.
            form->askConfirmDate = [](QDate&) { return true; };
            ASSERT_TRUE(form->ConfirmListedBill()) << lastMessage().toStdString();
            // The bill is listed again because confirming changed its state, and the actions have
            // to be judged by the new one.
            listBill(*form, no);
        }
        for (const auto& [name, expected] : c.actions)
            EXPECT_EQ(shown(*form, name, expected.size() > 1), expected) << name << " function 25 " << c.confirmed << " arrived " << c.arrive;
    }
}

// The prompt is a notice, not a refusal. 25 against a stock of 20 is 5 short, which is the number
// in the text; exactly 20 gives no message, so the limit itself is allowed.
TEST_P(TransfersTest, ALineAboveTheOutDepotsStockIsPointedOutAndKeptAsTyped)
{
    const struct {
        double num;
        QString prompt;
    } cases[] = {{25, QStringLiteral("调出仓库中商品\"双门冰箱\"存量比开单量少5，请检查！")}, {20, {}}};
    for (const auto& c : cases) {
        boxes.requests.clear();
        auto form = byHand(c.num);
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, c.prompt) << c.num;
        EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat(), c.num);
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
}

TEST_P(TransfersTest, TheQualityPickShowsTheDepotStockOfTheOfferedStockInsProducts)
{
    // The stock reports install the depot stock query; here one that notes what it was asked.
    static QStringList asked;
    // The list is static because the registered function is not removed at the end of the test and
    // must not refer to a local variable. It is emptied because the test runs once for each
    // backend in one process.
    asked.clear();
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QStringList&)>(QStringLiteral("TStorageQueryForm"),
                                                                         [](QWidget*, const QStringList& products) { asked = products; });
    inspectedStockIn();
    // A second qualified line, so that the query is asked for two products. 9002 is not on RK1 and
    // must not be among them.
    direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, ExaQualityEligibleNum, "
                          "AddupTurnEligibleNum) VALUES ('TBC013', 'RK1', 2, 2, '9003', '71', 5, 5, 0)"));
    auto form = make<TTBC007Form>(1000, 700);
    form->runPickDialog = asUser<TTBC007ImportDlg>([](TTBC007ImportDlg& dlg) {
        EXPECT_TRUE(dlg.findChild<QPushButton*>(QStringLiteral("btnStorageQuery"))->isVisibleTo(&dlg));
        dlg.Conditions.number->setText(QStringLiteral("RK1"));
        confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        dlg.findChild<QPushButton*>(QStringLiteral("btnStorageQuery"))->click();
        // The stock is only looked at and the dialog is then cancelled, so AppendFromStockIn must
        // report false.
        dlg.btnActionCancel->click();
    });
    EXPECT_FALSE(form->AppendFromStockIn());
    EXPECT_EQ(asked, (QStringList{QStringLiteral("9001"), QStringLiteral("9003")}));
}

// Goes through the whole life of a confirmed transfer: out with the save, a refused day, arrival,
// a repeated confirmation and its cancelling. The out-depot stays at 15 pieces throughout, since
// only the arrival is given and taken back.
TEST_P(TransfersTest, WithConfirmationTheInLegWaitsForTheInDepotAndItsCancelTakesItBack)
{
    confirmOnArrival(true);
    auto form = byHand(5);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    // REA means that the goods have left K1 but have not arrived: 5 pieces at 44.25 are in neither
    // depot for now.
    EXPECT_EQ(state(no), QStringLiteral("REA/0"));
    EXPECT_EQ(stock("K1"), QStringLiteral("15 132.75"));
    EXPECT_EQ(stock("K2"), QStringLiteral("0 0.00"));

    listBill(*form, no);
    // One action serves both directions. Its caption and effect depend on the state of the listed
    // bill, so the pointer is used again further down with the caption for cancelling.
    TAction* confirm = form->Action(QStringLiteral("ActConfirmInDepot"));
    EXPECT_TRUE(confirm->isEnabled());
    EXPECT_EQ(confirm->text(), QStringLiteral("调入确认"));
    // A day before the business date is refused, and nothing changes.
    form->askConfirmDate = [](QDate& day) {
        day = BusinessClock::today().toQDateTime().date().addDays(-1);
        return true;
    };
    EXPECT_FALSE(form->ConfirmListedBill());
    // Only the end of the message is compared, so text in front of the reason does not matter.
    EXPECT_TRUE(lastMessage().endsWith(QStringLiteral("调入确认时间小于业务日期,不允许保存!"))) << lastMessage().toStdString();
    EXPECT_EQ(state(no), QStringLiteral("REA/0"));
    EXPECT_EQ(stock("K2"), QStringLiteral("0 0.00"));

    form->askConfirmDate = [](QDate&) { return true; };
    EXPECT_TRUE(form->ConfirmListedBill()) << lastMessage().toStdString();
    EXPECT_EQ(state(no), QStringLiteral("END/0"));
    EXPECT_EQ(stock("K2"), QStringLiteral("5 44.25"));
    // The goods arrived on the day of the confirmation: a balance of that day holds them.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC030 T INNER JOIN TBC007 B ON B.BlKindNo = 'TBC007' AND B.BlNo = T.BlNo "
                                   "WHERE T.BlKindNo = 'TBC007_1' AND T.BlNo = '%1' AND T.OperationDt = B.InAffirmDt").arg(no)),
              1);

    // A second confirmation changes nothing.
    {
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC007"), 249, {no}));
        // Called under an operation scope as the form's own path would need it. A second arrival
        // booked on top would give K2 10 pieces at 88.50.
        TTBC007InputRule::ConfirmIn(dm->DBConn, no, Variant(BusinessClock::today()), false);
        scope.commit();
    }
    EXPECT_EQ(stock("K2"), QStringLiteral("5 44.25"));

    listBill(*form, no);
    EXPECT_EQ(confirm->text(), QStringLiteral("取消调入确认"));
    EXPECT_TRUE(form->ConfirmListedBill()) << lastMessage().toStdString();
    EXPECT_EQ(state(no), QStringLiteral("REA/0"));
    // Cancelling also empties the arrival date, so the bill can be confirmed again for another
    // day.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC007 WHERE BlNo = '%1' AND InAffirmDt IS NULL").arg(no)), 1);
    EXPECT_EQ(stock("K1"), QStringLiteral("15 132.75"));
    EXPECT_EQ(stock("K2"), QStringLiteral("0 0.00"));
}

// Arrival closes the bill for changes, but the edit action still opens it in a limited form. The
// second half runs the same action on a waiting transfer, to show that the limit comes from the
// arrival and not from function 25.
TEST_P(TransfersTest, AnArrivedTransferKeepsOnlyItsProjectOpenToChange)
{
    confirmOnArrival(true);
    auto form = byHand(5);
    ASSERT_EQ(save(*form), QString());
    const QString no = lastBill();
    listBill(*form, no);
    form->askConfirmDate = [](QDate&) { return true; };
    ASSERT_TRUE(form->ConfirmListedBill()) << lastMessage().toStdString();
    listBill(*form, no);
    boxes.requests.clear();
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    ASSERT_EQ(form->GetFormState(), FormStates::Edit);
    EXPECT_TRUE(form->IsEditLimited());
    // Entering the limited edit must tell the user why, with a message that the bill is closed.
    // The list was emptied before the action, so the message belongs to it.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("当前单据已结案!"))) << boxes.requests.last().text.toStdString();
    // Two sample controls stand for the rule: the out-depot is locked, while the project, kept in
    // Batch, can still be typed.
    EXPECT_FALSE(form->MasterControl(QStringLiteral("OutDepotNo"))->isEnabled());
    EXPECT_TRUE(form->MasterControl(QStringLiteral("Batch"))->isEnabled());
    form->Action(QStringLiteral("actCancel"))->Execute();
    // Before its arrival the transfer is open to change as before.
    auto waiting = byHand(1);
    ASSERT_EQ(save(*waiting), QString());
    listBill(*waiting, lastBill());
    ASSERT_TRUE(waiting->Action(QStringLiteral("actEdit"))->Execute());
    EXPECT_FALSE(waiting->IsEditLimited());
    waiting->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(TransfersTest, AConfirmationInAClosedMonthIsRefusedAndChangesNothing)
{
    confirmOnArrival(true);
    auto form = byHand(5);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    const QDate today = BusinessClock::today().toQDateTime().date();
    // The month is closed after the transfer was saved, so the refusal below can only come from
    // the confirmation. The month is that of the business clock, on which the proposed day falls.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('C9', %1, %2, 1)").arg(today.year()).arg(today.month()));
    listBill(*form, no);
    form->askConfirmDate = [](QDate&) { return true; };
    EXPECT_FALSE(form->ConfirmListedBill());
    EXPECT_TRUE(lastMessage().endsWith(QStringLiteral("单据已出账或已结账，无法进行调入确认"))) << lastMessage().toStdString();
    EXPECT_EQ(state(no), QStringLiteral("REA/0"));
    EXPECT_EQ(stock("K2"), QStringLiteral("0 0.00"));
}

TEST_P(TransfersTest, AnOperatorWithoutTheConfirmationRightIsRefusedByTheServer)
{
    confirmOnArrival(true);
    auto form = byHand(5);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    // From here on the connection belongs to operator 2. The bill was saved before that, so only
    // the confirmation is tried without the right.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // The exception may come from opening the operation, from the call or from the commit; any of
    // them will do. The state and stock checked at the end show that nothing of it remained.
    EXPECT_ANY_THROW({
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC007"), 249, {no}));
        TTBC007InputRule::ConfirmIn(dm->DBConn, no, Variant(BusinessClock::today()), false);
        scope.commit();
    });
    // Crafted: the procedure called without its operation.
    EXPECT_ANY_THROW(TTBC007InputRule::ConfirmIn(dm->DBConn, no, Variant(BusinessClock::today()), false));
    EXPECT_EQ(state(no), QStringLiteral("REA/0"));
    EXPECT_EQ(stock("K2"), QStringLiteral("0 0.00"));
}

TEST_P(TransfersTest, AnOperatorWithTheTransferRightsSavesAndDeletesAQualityTransfer)
{
    inspectedStockIn();
    // Operator 2 gets rights to save and delete transfers but none for stock-ins are granted
    // beside them. The save must nevertheless be able to update the transferred quantity on the
    // stock-in line.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2420, 201), (2, 2420, 203), (2, 2420, 204), (2, 2420, 104), "
                          "(2, 3211, 104)"));
    ASSERT_EQ(dm->Permission->Login(2, seededPassword(2)), LoginAccepted);
    auto form = fromStockIn();
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    // The 4 transferred earlier and the 6 of this bill use up the qualified 10. Deleting the bill
    // must bring the figure back to 4.
    EXPECT_EQ(transferred(), QStringLiteral("10"));
    EXPECT_EQ(state(no), QStringLiteral("END/0"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(transferred(), QStringLiteral("4"));
    EXPECT_EQ(stock("K1"), QStringLiteral("20 177.00"));
}

TEST_P(TransfersTest, ARefusedRecalculationOnEditLeavesBillAndStockAsTheyWere)
{
    // Start type 0 makes the shortage a refusal: the edit asks for 25, while K1 holds 20 even with
    // the bill's own 5 put back.
    negativeStockControl(0);
    auto form = byHand(5);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    listBill(*form, no);
    editBill(*form, no);
    setNum(*form, 25);
    // The save must fail as a whole. Had only the recalculation been undone, the line would read
    // 25 in TBC008 while the stock still showed 5 moved.
    EXPECT_FALSE(save(*form).isEmpty());
    EXPECT_TRUE(form->Action(QStringLiteral("actCancel"))->Execute());
    // Compared as a number, because the text of the column may carry decimals.
    EXPECT_EQ(text(QStringLiteral("SELECT Num FROM TBC008 WHERE BlNo = '%1'").arg(no)).toDouble(), 5.0);
    EXPECT_EQ(stock("K1"), QStringLiteral("15 132.75"));
    EXPECT_EQ(stock("K2"), QStringLiteral("5 44.25"));
}

TEST_P(TransfersTest, AHeldTransferMovesNothingUntilReferredAndThenBothLegsOnce)
{
    // With start type 1 the same shortage does not refuse the bill but holds it: 25 are asked for
    // and 20 are there.
    negativeStockControl(1);
    auto form = byHand(25);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    EXPECT_EQ(state(no), QStringLiteral("MAK/1"));
    EXPECT_EQ(stock("K1"), QStringLiteral("20 177.00"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockLedger WHERE BlNo = '%1'").arg(no)), 0);

    listBill(*form, no);
    EXPECT_TRUE(form->Action(QStringLiteral("ActRefer"))->isEnabled());
    // Brings K1 to 30 pieces at the same price, 30 x 8.85 = 265.5, so that the 25 can go out. It
    // is written straight into the stock table, and the amounts expected below start from these
    // 30.
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 30, SepDepotStCost = 265.5 WHERE DepotNo = 'K1'"));
    EXPECT_TRUE(form->ReferListedBill(true)) << lastMessage().toStdString();
    EXPECT_EQ(state(no), QStringLiteral("END/2"));
    // Both legs moved once: 30 - 25 = 5 pieces at 44.25 stay, and 25 at 221.25 arrive. Cancelling
    // must return exactly to the 30 pieces and to the held state.
    EXPECT_EQ(stock("K1"), QStringLiteral("5 44.25"));
    EXPECT_EQ(stock("K2"), QStringLiteral("25 221.25"));
    listBill(*form, no);
    EXPECT_TRUE(form->Action(QStringLiteral("ActCancelRefer"))->isEnabled());
    EXPECT_TRUE(form->ReferListedBill(false)) << lastMessage().toStdString();
    EXPECT_EQ(state(no), QStringLiteral("MAK/1"));
    EXPECT_EQ(stock("K1"), QStringLiteral("30 265.50"));
    EXPECT_EQ(stock("K2"), QStringLiteral("0 0.00"));
}

TEST_P(TransfersTest, AQualityTransferOffersWhatIsLeftOfTheQualifiedQuantityAndNeverMore)
{
    inspectedStockIn();
    auto form = fromStockIn();
    EXPECT_EQ(listOf(form->datasetMaster, {"ComNo", "OutDepotNo", "ShiftToBlKindNo", "ShiftToBlNo"}), QStringList{QStringLiteral("C9/K1/TBC013/RK1")});
    // The pick proposes the remainder, 10 - 4 = 6, priced at the out-depot's 8.85, which makes
    // 53.1.
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "ShiftToBlRowMark", "MovCost"}), QStringList{QStringLiteral("9001/6/1/53.1")});
    // One more than is left is refused inside the save, and the stock-in line keeps what it had.
    setNum(*form, 7);
    // 4 + 7 = 11 exceeds the 10 qualified. The form keeps the refused bill open, so the same
    // transfer is corrected to 6 and saved below.
    EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了。")));
    EXPECT_EQ(transferred(), QStringLiteral("4"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC007")), 0);

    setNum(*form, 6);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    EXPECT_EQ(transferred(), QStringLiteral("10"));
    EXPECT_EQ(stock("K2"), QStringLiteral("6 53.10"));

    // Unchanged, an edit passes: the old quantity counts as the bill's own.
    listBill(*form, no);
    editBill(*form, no);
    setNum(*form, 6);
    // By now the stock-in line counts 10 of 10 as transferred. The check has to leave out the 6
    // that this bill already holds, or saving it unchanged would be refused.
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(transferred(), QStringLiteral("10"));

    // Deleted, the stock-in line gets its quantity back and the goods go back to K1.
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(transferred(), QStringLiteral("4"));
    EXPECT_EQ(stock("K1"), QStringLiteral("20 177.00"));
}

// Two conditions together lock a line: it came from a stock-in and some of it has been received.
// The cases show that either one alone leaves it deletable.
TEST_P(TransfersTest, AnEditedQualityTransferGivesUpALineOnlyWhileNothingOfItHasArrived)
{
    // Received: the quantity a stock-in made from the transfer's line took in.
    const struct {
        bool imported;
        double received;
        bool deletable;
    } cases[] = {{true, 0, true}, {true, 2, false}, {false, 2, true}};
    confirmOnArrival(true); // the saved transfer waits for its arrival and stays open to change
    inspectedStockIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "imported " << c.imported << " received " << c.received);
        // An imported transfer of an earlier case raised the figure to 10 and was not deleted.
        // Without putting it back to 4 the next pick would have nothing left to offer.
        direct(QStringLiteral("UPDATE TBC014 SET AddupTurnEligibleNum = 4 WHERE BlNo = 'RK1'"));
        auto form = c.imported ? fromStockIn() : byHand(6);
        if (c.imported) setNum(*form, 6);
        ASSERT_EQ(save(*form), QString());
        const QString no = lastBill();
        if (c.received > 0)
            direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, ShiftToBlKindNo, "
                                  "ShiftToBN, ShiftToBlRowMark) VALUES ('TBC013', 'RK-%1', 1, 1, '9001', '71', %2, 'TBC007', '%1', 1)")
                       .arg(no)
                       .arg(c.received));
        // The receipt is inserted before the bill is listed and opened for editing, so that the
        // received quantity is known when the actions are worked out.
        listBill(*form, no);
        editBill(*form, no);
        form->ActionList()->UpdateActions();
        EXPECT_EQ(form->Action(QStringLiteral("actDeleteDetail"))->isEnabled(), c.deletable);
        // Run even where the action is disabled: a call that gets past the button must leave the
        // line in place too.
        form->Action(QStringLiteral("actDeleteDetail"))->Execute();
        EXPECT_EQ(form->datasetDetail.IsEmpty(), c.deletable) << "its only line";
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
}

TEST_P(TransfersTest, AStockButtonOfTheBarIsHiddenWhenTheTransferHidesEveryEntryOfItsMenu)
{
    // A bar laid out with the three stock drop-downs, each over its framework actions.
    direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, ButtonMark) VALUES ('T701', '出库', NULL), ('T702', '出库', 'ActOutDepot'), "
                          "('T703', '取消出库', 'ActCancelOutDepot'), ('T704', '出入库', NULL), ('T705', '出入库', 'ActOutInDepot'), "
                          "('T706', '取消出入库', 'ActCancelOutInDepot'), ('T707', '入库', NULL), ('T708', '入库', 'ActInDepot'), "
                          "('T709', '取消入库', 'ActCancelInDepot')"));
    // The menu entries are hidden one by one according to function 25. With it on, both entries
    // under 出入库 are hidden, and the button that would open an empty menu has to go with them.
    const struct {
        bool confirmed; // function 25
        const char* shown;
    } cases[] = {{false, "出库 出入库 入库"}, {true, "出库 入库"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.confirmed);
        confirmOnArrival(c.confirmed);
        // Built step by step instead of with make(), because the object number has to be set
        // before Initialize().
        auto form = std::make_unique<TTBC007Form>();
        form->ObjectNo = 2420; // the transfer's object, as the main window opens it
        form->setDataModule(dm.get());
        form->resize(1000, 700);
        form->Initialize();
        ASSERT_GT(form->ObjectNo, 0);
        // The bar is laid out anew for this object: top-level buttons have no parent, and each
        // menu entry names its button in PHandleNo. This has to happen before LoadOperateBar()
        // reads it.
        direct(QStringLiteral("DELETE FROM TAS053 WHERE ObjectNo = %1").arg(form->ObjectNo));
        direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, PHandleNo, HandleNo, ListSn, ButtonType) VALUES (%1, NULL, 'T701', 1, '2'), "
                              "(%1, 'T701', 'T702', 2, '1'), (%1, 'T701', 'T703', 3, '1'), (%1, NULL, 'T704', 4, '2'), (%1, 'T704', 'T705', 5, '1'), "
                              "(%1, 'T704', 'T706', 6, '1'), (%1, NULL, 'T707', 7, '2'), (%1, 'T707', 'T708', 8, '1'), (%1, 'T707', 'T709', 9, '1')")
                   .arg(form->ObjectNo));
        form->LoadOperateBar(); // as the main window does before it shows the form
        form->show();
        QApplication::processEvents();
        QStringList shown;
        for (const char* caption : {"出库", "出入库", "入库"}) {
            QToolButton* b = form->OperateBar()->FindButton(QString::fromUtf8(caption));
            // A hidden button must still exist on the bar, so a missing one is a failure and not
            // just another way of being hidden.
            ASSERT_NE(b, nullptr) << caption;
            // isVisible() is true only when the parents are shown as well, hence the show() before
            // this loop.
            if (b->isVisible()) shown << QString::fromUtf8(caption);
        }
        EXPECT_EQ(shown.join(u' '), QString::fromUtf8(c.shown));
    }
}

// Both picks are made before either bill is saved, so each form offers the same 6. The first save
// brings the line to 10; the second would make it 16 and must be refused by the figure in the
// database, not the one seen when picking.
TEST_P(TransfersTest, TwoTransfersOfTheLastQualifiedGoodsLeaveOne)
{
    inspectedStockIn();
    auto first = fromStockIn();
    auto second = fromStockIn();
    EXPECT_EQ(save(*first), QString());
    EXPECT_TRUE(save(*second).contains(QStringLiteral("数量超出了。")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC007")), 1);
    EXPECT_EQ(transferred(), QStringLiteral("10"));
}

TEST_P(TransfersTest, TheStockMenuOpensTransfersAdjustmentsAndTheSerialRegister)
{
    // All three entries must hang under the same catalogue; one moved elsewhere makes the count
    // smaller than 3.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF227 WHERE CatalogNo = '2440' AND SysObjectMark IN ('2420', '2421', '2422')")), 3);
    const struct {
        const char* code;
        const QMetaObject* form;
    } entries[] = {{"TBC007", &TTBC007Form::staticMetaObject},
                   {"TBC011", &TTBC011Form::staticMetaObject},
                   {"TBC026", &TManufacturerSerialNumForm::staticMetaObject}};
    for (const auto& e : entries) {
        // The form handed back is owned here and deleted at the end of each round.
        std::unique_ptr<QWidget> made(OpenObjectFormByCode(*dm, QString::fromLatin1(e.code), -1));
        ASSERT_NE(made, nullptr) << e.code;
        // Comparing meta objects asks for exactly this class; a form derived from it would not
        // pass.
        EXPECT_EQ(made->metaObject(), e.form) << e.code;
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(TransfersTest);
