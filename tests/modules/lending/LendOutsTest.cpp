// The lend-outs over a seeded account set on each backend: depot K9 of
// company C9 holds 20 of 9001 at 8.85 and allows no negative stock; the
// approved sales order XD1 of customer S1 holds a line of 10 of 9001 at 20.
// A lend-out made from the order takes its quantity from the order line inside
// the save, never past it; its goods leave the depot, or, while negative-stock
// control only warns, wait for "提交出货".
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/data/bills/ApprovalClient.h"
#include "framework/data/bills/BillSql.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/lending/LendingModule.h"
#include "modules/lending/lendout/TTBC009Form.h"
#include "modules/lending/lendout/TTBC009ImportDlg.h"
#include "modules/lending/returns/TTBC009_2Form.h"
#include "modules/lending/returns/TTBC009_2ImportDlg.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/ui/Edits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::lending;
using namespace orvia::testing;

namespace {

// Test fixture for lend-outs made in two ways: fromOrder picks the lines through the import
// dialog, byHand types them. After a save the readers below show the three things that have to
// move together: the order line (lent, offered), the depot (stock) and the bill itself (state).
class LendOutsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // Returning from the base's SetUp does not end this one, so a skip or a fatal failure
        // there is checked before the account set is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        registerLendingModule();
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K9', 'K9', '九号库', 'C9', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC009_9', 'JC', '普通借出', 'TBC009', 1), ('TBC009_3_9', 'NJ', '内部借出', 'TBC009_3', 1)"));
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                              "VALUES ('C9', 'K9', '9001', 20, 177, 8.85)"));
        // Both dates use the same %1, which a single arg fills. The order is approved (REA) and
        // active, as the pick is to offer its line.
        direct(QStringLiteral("INSERT INTO TBB001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, SquareManTypeNo, "
                              "RecManNo, BlProcStateNo, BlActStateNo) VALUES ('TBB001', 'XD1', '%1', '%1', 'C9', 'D9', 'E9', 'S1', 'WLDW', "
                              "'E9', 'REA', 'Active')")
                   .arg(storedDay(BusinessClock::today())));
        // The line is consistent in itself: 10 × 20 = 200 with tax, 200 / 1.13 = 176.99 without
        // it, 23.01 tax. AddupTurnNum counts what has been turned over into later bills and starts
        // at 0.
        direct(QStringLiteral("INSERT INTO TBB002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, MainNum, Price, TxSum, "
                              "Taxrate, UnTxSum, Tax, AddupTurnNum, AddupTurnTxSum) VALUES ('TBB001', 'XD1', 1, 1, '9001', '71', 10, 20, "
                              "200, 0.13, 176.99, 23.01, 0, 0)"));
        // Lend-outs wait for their check, so that a saved one stays open to changes.
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo IN ('TBC009', 'TBC009_3')"));
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC009', 1), ('TBC009_3', 1)"));
    }
    // Sets how a shortage is treated: 0 refuses the save, 1 saves the bill but holds its goods
    // back. Call it before the save that is to meet the shortage.
    void negativeStockControl(int startType)
    {
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '39'"));
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType, UserIfStart) VALUES "
                              "('39', '负库存控制', 1, %1, 1)")
                   .arg(startType));
        // Makes the next use of the settings read the new row instead of the rows loaded earlier.
        dm->DataSetTAS115.Close();
    }
    // A new lend-out of the order's line, as the user picks it in the dialog, out of K9.
    std::unique_ptr<TTBC009Form> fromOrder()
    {
        auto form = make<TTBC009Form>(1000, 700);
        // Stands in for the user at the dialog. It has to be set before AppendFromOrder, which
        // runs the dialog; the steps query the order, tick its lines and import them.
        form->runPickDialog = asUser<TTBC009ImportDlg>([](TTBC009ImportDlg& dlg) {
            dlg.Conditions.number->setText(QStringLiteral("XD1"));
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            dlg.ActionSelectAll->trigger();
            dlg.btnActionImport->click();
        });
        EXPECT_TRUE(form->AppendFromOrder()) << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text).toStdString();
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        // Depot and operation type are typed after the import, since they are not taken from the
        // order.
        type(*form, "DepotNo", QStringLiteral("K9"));
        type(*form, "OperationTypeNo", QStringLiteral("TBC009_9"));
        return form;
    }
    // A new lend-out typed by hand: `num` of 9001 at 20 to S1.
    std::unique_ptr<TTBC009Form> byHand(double num)
    {
        // Nothing here looks at the stock or at an order, so the quantity may go past the 20 in
        // the depot. The tests of negative-stock control use this with 25.
        auto form = make<TTBC009Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*form);
        type(*form, "DepotNo", QStringLiteral("K9"));
        type(*form, "OperationTypeNo", QStringLiteral("TBC009_9"));
        line(*form, "9001", {{"Num", Variant(num)}, {"Price", Variant(20)}});
        return form;
    }
    void setNum(TTBC009Form& form, double num)
    {
        // Changes the first line only, which is enough for bills with a single line. The bill must
        // already be open for editing.
        form.datasetDetail.First();
        form.datasetDetail.Edit();
        form.datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(num));
        form.datasetDetail.Post();
    }
    QString lent() { return text(QStringLiteral("SELECT AddupTurnNum FROM TBB002 WHERE BlNo = 'XD1'")); }
    // What the order line still has to offer: its quantity less what was sold (XHNum) and less
    // what is lent out (JCNum). After lending all 10 it is 10 − 0 − 10 = 0.
    QString offered() { return text(QStringLiteral("SELECT MainNum - XHNum - JCNum FROM VBB002 WHERE BlNo = 'XD1'")); }
    double stock() { return scalar(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE DepotNo = 'K9' AND PrdWithinNo = '9001'")).toDouble(); }
    // Lend-outs, internal lend-outs and returns share this table, so the highest number is looked
    // up within one kind.
    QString lastBill(const char* kind = "TBC009")
    {
        return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC009 WHERE BlKindNo = '%1'").arg(QLatin1String(kind)));
    }
    // Gives the process state and the stock mark as one text: STA/0 was booked by the save, MAK/1
    // waits with nothing booked, and STA/2 was booked by a later refer.
    QString state(const QString& no) { return text(QStringLiteral("SELECT BlProcStateNo || '/' || PutInMark FROM TBC009 WHERE BlNo = '%1'").arg(no)); }
};

// Takes one bill through quantities 10, 11 (refused), 6 and delete. After each step the order line
// and the depot must tell the same story: what is lent and what is left in stock add up to 20.
TEST_P(LendOutsTest, ALendOutOfAnOrderTakesTheOrderLineWithinItsQuantityAndGivesItBackWhenDeleted)
{
    auto form = fromOrder();
    EXPECT_EQ(form->LockMode(), 1);
    // The last three fields link the line to its source, row mark 1 of order XD1. Sum, net sum and
    // tax come over from the order line as they stand.
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "TxSum", "UnTxSum", "Tax", "ShiftToBlKindNo", "ShiftToBN", "ShiftToBlRowMark"}),
              QStringList{QStringLiteral("9001/10/200/176.99/23.01/TBB001/XD1/1")});
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    EXPECT_EQ(lent(), QStringLiteral("10"));
    EXPECT_EQ(listOf(*bills::openRows(dm->DBConn, QStringLiteral("SELECT JCNum, XHNum, JCTxSum FROM VBB002 WHERE BlNo = 'XD1'")),
                     {"JCNum", "XHNum", "JCTxSum"}),
              QStringList{QStringLiteral("10/0/200")});
    EXPECT_EQ(offered(), QStringLiteral("0"));
    EXPECT_EQ(stock(), 10.0) << "the lent goods left the depot";
    // The bill still waits for its check, yet its goods are already out; the check is not what
    // books them.
    EXPECT_EQ(state(no), QStringLiteral("STA/0"));

    // One more than the order holds is refused, and the order line keeps what it had.
    form->Query(QStringLiteral("1=1"));
    editBill(*form, no);
    setNum(*form, 11);
    // The bill's own 10 are not counted against it while it is changed, so up to 10 would pass. 11
    // is one more than the whole order line.
    EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了。")));
    EXPECT_TRUE(form->Action(QStringLiteral("actCancel"))->Execute());
    EXPECT_EQ(lent(), QStringLiteral("10"));
    EXPECT_EQ(stock(), 10.0);

    // Lowered, the order line gets the difference back; deleted, all of it, and the goods return.
    editBill(*form, no);
    setNum(*form, 6);
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(lent(), QStringLiteral("6"));
    // The old effect is taken back before the new one is booked: 10 + 10 − 6 = 14.
    EXPECT_EQ(stock(), 14.0);
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(lent(), QStringLiteral("0"));
    EXPECT_EQ(stock(), 20.0);
    // The delete also clears the bill's ledger entries instead of adding entries that cancel them
    // out.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockLedger WHERE BlKindNo = 'TBC009'")), 0);
}

TEST_P(LendOutsTest, TheOrderPickMatchesANumberAsTypedAndAContractWhole)
{
    // The contract holds a quote and a percent sign. The quote would break a condition put
    // together without quoting, and the percent sign would act as a wildcard in a LIKE.
    direct(QStringLiteral("INSERT INTO TBB001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, SquareManTypeNo, RecManNo, "
                          "BlProcStateNo, BlActStateNo, ContractNo) VALUES ('TBB001', 'XD10', '%1', '%1', 'C9', 'D9', 'E9', 'S1', 'WLDW', "
                          "'E9', 'REA', 'Active', 'O''Brien-50%')")
               .arg(storedDay(BusinessClock::today())));
    direct(QStringLiteral("INSERT INTO TBB002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, MainNum, Price, TxSum, Taxrate, "
                          "UnTxSum, Tax, AddupTurnNum, AddupTurnTxSum) VALUES ('TBB001', 'XD10', 1, 1, '9001', '71', 2, 20, 40, 0.13, 35.4, "
                          "4.6, 0, 0)"));
    // An empty field sets no condition. In the number, a typed % is a wildcard, so "XD1%" finds
    // XD1 and XD10, while "XD1" finds just itself and "XD" nothing. The contract has to match as a
    // whole, with % and _ taken as plain characters, so "O'Brien-5_%" finds nothing.
    struct Case {
        const char* number;
        const char* contract;
        const char* listed;
    } cases[] = {{"XD1", "", "XD1"}, {"XD", "", ""}, {"XD1%", "", "XD1,XD10"}, {"", "O'Brien-50%", "XD10"}, {"", "O'Brien", ""},
                 {"", "O'Brien-5_%", ""}};
    for (const Case& c : cases) {
        auto form = make<TTBC009Form>(1000, 700);
        QStringList listed;
        form->runPickDialog = asUser<TTBC009ImportDlg>([&](TTBC009ImportDlg& dlg) {
            dlg.Conditions.number->setText(QString::fromUtf8(c.number));
            dlg.QContractNo->setText(QString::fromUtf8(c.contract));
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            // The list is copied while the dialog is still there. Nothing is imported afterwards,
            // so the result of AppendFromOrder is not looked at.
            listed = listOf(dlg.ImportMaster, {"BlNo"});
            listed.sort();
        });
        form->AppendFromOrder();
        EXPECT_EQ(listed.join(u','), QString::fromUtf8(c.listed)) << c.number << " / " << c.contract;
    }
}

TEST_P(LendOutsTest, TheKitChooserTicksExactlyTheLinesOfTheChosenKit)
{
    // XD3: kit T1 of 9001 and 9002, kit T2 of 9003, and a single 9001; XD1 holds no kit.
    direct(QStringLiteral("INSERT INTO TAF078 (WholePrdNo, WholePrdName, WholePrdCode, WholePrdPrc) VALUES ('T1', '冰箱空调套装', 'T1', 0), "
                          "('T2', '毛巾套装', 'T2', 0), ('T3', '未用套装', 'T3', 0)"));
    direct(QStringLiteral("INSERT INTO TBB001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, SquareManTypeNo, RecManNo, "
                          "BlProcStateNo, BlActStateNo) VALUES ('TBB001', 'XD3', '%1', '%1', 'C9', 'D9', 'E9', 'S1', 'WLDW', 'E9', 'REA', 'Active')")
               .arg(storedDay(BusinessClock::today())));
    direct(QStringLiteral("INSERT INTO TBB009 (BlKindNo, BlNo, RowNo, RowMark, WholeMark, PrdWithinNo, Num) VALUES "
                          "('TBB001', 'XD3', 1, 1, 1, 'T1', 1), ('TBB001', 'XD3', 2, 2, 1, 'T2', 1)"));
    direct(QStringLiteral("INSERT INTO TBB002 (BlKindNo, BlNo, RowNo, RowMark, WholeRowMark, PrdWithinNo, MainMeasUnitNo, MainNum, Price, TxSum, "
                          "Taxrate, UnTxSum, Tax, AddupTurnNum, AddupTurnTxSum) VALUES "
                          "('TBB001', 'XD3', 1, 1, 1, '9001', '71', 1, 20, 20, 0.13, 17.7, 2.3, 0, 0), "
                          "('TBB001', 'XD3', 2, 2, 1, '9002', '71', 2, 20, 40, 0.13, 35.4, 4.6, 0, 0), "
                          "('TBB001', 'XD3', 3, 3, 2, '9003', '71', 3, 20, 60, 0.13, 53.1, 6.9, 0, 0), "
                          "('TBB001', 'XD3', 4, 4, 0, '9001', '71', 4, 20, 80, 0.13, 70.8, 9.2, 0, 0)"));
    auto ticked = [](TTBC009ImportDlg& dlg) {
        QStringList out;
        TDataSet rows;
        // The clone leaves the cursor of the dialog's own list where it is, so looking at the
        // ticks does not disturb the choice being tested.
        rows.Clone(dlg.ImportDetailEx);
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QStringLiteral("check")).AsBoolean()) out << rows.FieldByName(QStringLiteral("RowNo")).AsString();
        out.sort();
        return out.join(u',');
    };
    auto form = make<TTBC009Form>(1000, 700);
    // −1 cannot be a number of items, so it shows at once when the dialog steps did not run.
    int offeredWithoutKits = -1, offeredWithKits = -1;
    QString kitA, kitB, kitBShown, backToAll;
    form->runPickDialog = asUser<TTBC009ImportDlg>([&](TTBC009ImportDlg& dlg) {
        dlg.Conditions.number->setText(QStringLiteral("XD1"));
        confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        // The same dialog is asked for XD1 first and XD3 after it, so the chooser has to be filled
        // anew for each order found.
        offeredWithoutKits = int(dlg.FQWholePrdNo->Items().size());
        dlg.Conditions.number->setText(QStringLiteral("XD3"));
        confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        offeredWithKits = int(dlg.FQWholePrdNo->Items().size());
        dlg.FQWholePrdNo->SetValue(QStringLiteral("T1"));
        kitA = ticked(dlg);
        dlg.FQWholePrdNo->SetValue(QStringLiteral("T2"));
        kitB = ticked(dlg) + u'/' + QString::number(dlg.ImportDetailEx.RecordCount()) + u'/' + QString::number(dlg.SelectedCount());
        // An empty choice stands for the whole list: all four lines are shown again and ticked,
        // the single 9001 included.
        dlg.FQWholePrdNo->SetValue(QString());
        backToAll = ticked(dlg) + u'/' + QString::number(dlg.ImportDetailEx.RecordCount());
        dlg.FQWholePrdNo->SetValue(QStringLiteral("T1"));
        dlg.btnActionImport->click();
    });
    EXPECT_TRUE(form->AppendFromOrder()) << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text).toStdString();
    EXPECT_EQ(offeredWithoutKits, 1) << "an order of no kit offers only the whole list";
    EXPECT_EQ(offeredWithKits, 3) << "the order's two kits and the whole list, not the unused kit";
    EXPECT_EQ(kitA, QStringLiteral("1,2"));
    EXPECT_EQ(kitB, QStringLiteral("3/1/1")) << "the first kit's lines are unticked, only the second kit's shown and ticked";
    EXPECT_EQ(backToAll, QStringLiteral("1,2,3,4/4"));
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "ShiftToBlRowMark"}),
              (QStringList{QStringLiteral("9001/1/1"), QStringLiteral("9002/2/2")}));
}

TEST_P(LendOutsTest, TwoLendOutsOfTheLastFiveLeaveOneBill)
{
    // 5 of the 10 count as turned over already, at 5 × 20 = 100, so 5 are left to lend.
    direct(QStringLiteral("UPDATE TBB002 SET AddupTurnNum = 5, AddupTurnTxSum = 100 WHERE BlNo = 'XD1'"));
    auto first = fromOrder();
    // Both bills are picked before either is saved, so each is offered the same last 5. Only the
    // check inside the save can tell that the second comes too late.
    auto second = fromOrder();
    EXPECT_EQ(listOf(second->datasetDetail, {"Num"}), QStringList{QStringLiteral("5")});
    EXPECT_EQ(save(*first), QString());
    // With the first bill saved the order line stands at 5 + 5 = 10; another 5 would make 15 of
    // 10.
    EXPECT_TRUE(save(*second).contains(QStringLiteral("数量超出了。")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC009 WHERE BlKindNo = 'TBC009'")), 1);
    EXPECT_EQ(lent(), QStringLiteral("10"));
}

TEST_P(LendOutsTest, NegativeStockControlBlocksOrHoldsTheLendOutUntilItIsReferred)
{
    // Blocking: the shortage is refused inside the save, nothing is kept.
    negativeStockControl(0);
    // The order is left out on purpose: 25 typed by hand is past the stock of 20, with no order
    // line that could refuse it first.
    auto blocked = byHand(25);
    EXPECT_FALSE(save(*blocked).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC009")), 0);
    EXPECT_EQ(stock(), 20.0);

    // Warn-only: saved waiting, nothing booked.
    negativeStockControl(1);
    auto form = byHand(25);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    // Unlike the bill booked by its save, which read STA/0, this one stays in MAK and the depot
    // keeps its 20.
    EXPECT_EQ(state(no), QStringLiteral("MAK/1"));
    EXPECT_EQ(stock(), 20.0);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // The states of the two actions follow the current row, so they are updated after the bill has
    // been located. A waiting bill can be referred, and there is nothing yet to cancel.
    form->ActionList()->UpdateActions();
    EXPECT_EQ(form->Action(QStringLiteral("ActRefer"))->text(), QStringLiteral("提交出货"));
    EXPECT_TRUE(form->Action(QStringLiteral("ActRefer"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("ActUnRefer"))->isEnabled());

    // Referred with stock enough: booked once; a second refer changes nothing; the cancel takes it back.
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 30, SepDepotStCost = 265.5 WHERE DepotNo = 'K9'"));
    EXPECT_TRUE(form->ReferListedBill(true)) << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text).toStdString();
    EXPECT_EQ(state(no), QStringLiteral("STA/2"));
    // 30 − 25 = 5. The raised stock lets the refer through, which checks the shortage again
    // instead of booking below zero.
    EXPECT_EQ(stock(), 5.0);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_FALSE(form->ReferListedBill(true));
    EXPECT_EQ(stock(), 5.0);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    form->ActionList()->UpdateActions();
    EXPECT_TRUE(form->Action(QStringLiteral("ActUnRefer"))->isEnabled());
    // With false the same call cancels the refer: the 25 go back, 5 + 25 = 30, and the bill waits
    // again as it did after its save.
    EXPECT_TRUE(form->ReferListedBill(false));
    EXPECT_EQ(state(no), QStringLiteral("MAK/1"));
    EXPECT_EQ(stock(), 30.0);
}

TEST_P(LendOutsTest, AnInternalLendOutNeedsAnEmployeeNotADepartmentAndListsOnlyItsKind)
{
    auto outside = byHand(2);
    EXPECT_EQ(save(*outside), QString());
    // The internal form shares the table with the ordinary one and differs in its kind. No
    // department is typed, so the first save can fail only over the employee.
    auto form = make<TTBC009_3Form>(1000, 700);
    EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "DepotNo", QStringLiteral("K9"));
    type(*form, "OperationTypeNo", QStringLiteral("TBC009_3_9"));
    line(*form, "9001", {{"Num", Variant(3)}, {"Price", Variant(20)}});
    EXPECT_TRUE(save(*form).contains(QStringLiteral("不能为空"))) << "no employee";
    // On an internal lend-out the unit field takes the employee. The saved bill shows it as EmpNo,
    // with YG as the type of the partner.
    type(*form, "CAUnitNo", QStringLiteral("E9"));
    EXPECT_EQ(save(*form), QString()) << "no department is needed";
    const QString no = lastBill("TBC009_3");
    EXPECT_EQ(text(QStringLiteral("SELECT EmpNo || '/' || SquareManTypeNo FROM TBC009 WHERE BlNo = '%1'").arg(no)), QStringLiteral("E9/YG"));
    // 20 less the 2 lent outside and the 3 lent inside.
    EXPECT_EQ(stock(), 15.0);
    // Each list has to show its own bill alone, although both bills stand in the same table.
    EXPECT_EQ(queriedBills(*form), no);
    EXPECT_EQ(queriedBills(*outside), lastBill());
}

// Returns of lent goods over two approved lend-outs of S1, JA made from the
// order XD1 (10 of 9001 at 20) and JB by hand (4 of 9001 at 20), and one of S2:
// the depot holds 20 - 14 - 1 = 5 after them.
class LendReturnsTest : public LendOutsTest {
protected:
    void SetUp() override
    {
        LendOutsTest::SetUp();
        // Has to be asked again here, since a return from the SetUp above does not leave this one.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC009_2_9', 'HR', '普通还入', 'TBC009_2', 1)"));
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC009_2'"));
        // Returns wait for their check as well, so a saved one can still be changed and deleted by
        // the tests.
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC009_2', 1)"));
        auto a = fromOrder();
        ASSERT_EQ(save(*a), QString());
        // Each number is read right after its save, while it is still the highest of its kind.
        ja = lastBill();
        auto b = byHand(4);
        ASSERT_EQ(save(*b), QString());
        jb = lastBill();
        auto c = byHand(1);
        // The partner is changed to S2 before the save, so that one lend-out does not fit into a
        // return for S1.
        type(*c, "CAUnitNo", QStringLiteral("S2"));
        ASSERT_EQ(save(*c), QString());
        jc = lastBill();
        // Approved, so that their lines are offered for return.
        direct(QStringLiteral("UPDATE TBC009 SET BlProcStateNo = 'REA' WHERE BlKindNo = 'TBC009'"));
    }
    // A return picked from JA and JB (JC of S2 refused on the way), the rows then given their quantities.
    std::unique_ptr<TTBC009_2Form> picked(double fromA, double fromB)
    {
        auto form = make<TTBC009_2Form>(1000, 700);
        form->runPickDialog = asUser<TTBC009_2ImportDlg>([&](TTBC009_2ImportDlg& dlg) {
            dlg.Conditions.from->setDate(QDate::currentDate().addDays(-1));
            dlg.Conditions.to->setDate(QDate::currentDate());
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            QStringList listed = listOf(dlg.ImportMasterEx, {"BlNo"});
            listed.sort();
            EXPECT_EQ(listed, (QStringList{ja, jb, jc}));
            while (dlg.MarkedCount() > 0) dlg.MarkTitleClick();
            // JC comes between the other two on purpose: JA fixes the customer as S1, JC has to be
            // refused, and JB must still be accepted after that refusal.
            for (const QString& no : {ja, jc, jb}) {
                // Inside the lambda a failed ASSERT leaves only the lambda. The checks after
                // AppendFromLendOuts then show that nothing was imported.
                ASSERT_TRUE(dlg.ImportMasterEx.Locate(QStringLiteral("BlNo"), Variant(no)));
                boxes.requests.clear();
                dlg.ToggleCurrentMark();
                if (no == jc) {
                    EXPECT_FALSE(dlg.ImportMasterEx.FieldByName(QStringLiteral("MasterMark")).AsBoolean());
                    EXPECT_TRUE(!boxes.requests.isEmpty() && boxes.requests.last().text.contains(QStringLiteral("客户不同")))
                        << "another customer's lend-out is refused (8081)";
                }
            }
            EXPECT_EQ(dlg.MarkedCount(), 2);
            dlg.btnActionImport->click();
        });
        EXPECT_TRUE(form->AppendFromLendOuts());
        EXPECT_TRUE(form->Imported());
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString(), QStringLiteral("S1"));
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(), QStringLiteral("TBC009"));
        type(*form, "OperationTypeNo", QStringLiteral("TBC009_2_9"));
        // The rows come with what is lent, so the quantities wanted by the test are put in last,
        // before the caller saves.
        giveBack(*form, fromA, fromB);
        return form;
    }
    void giveBack(TTBC009_2Form& form, double fromA, double fromB)
    {
        // In the form there is one row for each lend-out line, told apart by the number in
        // ShiftToBN: rows of JA get fromA, the rest fromB. The sum is typed along at 20 a piece,
        // the price of both lend-outs. A quantity of 0 leaves its lend-out without a link, as the
        // test with 3 and 0 shows.
        for (form.datasetDetail.First(); !form.datasetDetail.Eof(); form.datasetDetail.Next()) {
            const double num = form.datasetDetail.FieldByName(QStringLiteral("ShiftToBN")).AsString() == ja ? fromA : fromB;
            form.datasetDetail.Edit();
            type(form.datasetDetail, "Num", Variant(num));
            type(form.datasetDetail, "TxSum", Variant(Currency::fromDouble(num * 20)));
            form.datasetDetail.Post();
        }
    }
    // What each lend-out has back, what the order line still counts turned over, the return's links; the stock.
    QString returned()
    {
        // The same column runs in two directions here: on a lend-out line it counts what came
        // back, on the order line what is still turned over. A return raises the first and lowers
        // the second. JB was typed by hand, so returning its goods leaves the order line alone.
        return QStringLiteral("%1/%2 order %3 links %4 stock %5")
            .arg(scalar(QStringLiteral("SELECT AddupTurnNum FROM TBC010 WHERE BlKindNo = 'TBC009' AND BlNo = '%1'").arg(ja)).toDouble())
            .arg(scalar(QStringLiteral("SELECT AddupTurnNum FROM TBC010 WHERE BlKindNo = 'TBC009' AND BlNo = '%1'").arg(jb)).toDouble())
            .arg(scalar(QStringLiteral("SELECT AddupTurnNum FROM TBB002 WHERE BlNo = 'XD1'")).toDouble())
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM TBC039 WHERE BlKindNo = 'TBC009_2' AND ShiftToBlKindNo = 'TBC009'")))
            .arg(stock());
    }
    QString returnNo() { return lastBill("TBC009_2"); }
    QString ja, jb, jc;
};

TEST_P(LendReturnsTest, LendOutLinesComeBackMergedPerProductAndTheirOrderLineFollows)
{
    EXPECT_EQ(returned(), QStringLiteral("0/0 order 10 links 0 stock 5"));
    auto form = picked(3, 2);
    // The form keeps one row for each lend-out even for the same product; merging happens on the
    // way into the table.
    ASSERT_EQ(form->datasetDetail.RecordCount(), 2);
    EXPECT_EQ(save(*form), QString());
    const QString no = returnNo();
    EXPECT_TRUE(no.startsWith(QStringLiteral("HR"))) << no.toStdString();
    // One stored line of 5 for 100.00; two links; the order line counts 3 fewer turned over; the goods are back.
    EXPECT_EQ(listOf(*bills::openRows(dm->DBConn, QStringLiteral("SELECT PrdWithinNo, Num, TxSum, Price FROM TBC010 WHERE BlKindNo = 'TBC009_2'")),
                     {"PrdWithinNo", "Num", "TxSum", "Price"}),
              QStringList{QStringLiteral("9001/5/100/20")});
    // 3 and 2 come back. The order line drops by JA's share only, 10 − 3 = 7, while the stock
    // rises by both, 5 + 5 = 10.
    EXPECT_EQ(returned(), QStringLiteral("3/2 order 7 links 2 stock 10"));
    EXPECT_EQ(listOf(*bills::openRows(dm->DBConn, QStringLiteral("SELECT JCNum, XHNum FROM VBB002 WHERE BlNo = 'XD1'")), {"JCNum", "XHNum"}),
              QStringList{QStringLiteral("7/0")})
        << "what the lend-out still holds, and nothing sold";

    // Split again while edited; 5 lowered to 3 lowers each lend-out line by its own share.
    form->Query(QStringLiteral("1=1"));
    editBill(*form, no);
    // The stored line holds just the 5, so the shares 3 and 2 have to come from the links when the
    // bill is opened again.
    EXPECT_EQ(listOf(form->datasetDetail, {"ShiftToBN", "Num"}), (QStringList{ja + QStringLiteral("/3"), jb + QStringLiteral("/2")}));
    giveBack(*form, 2, 1);
    EXPECT_EQ(save(*form), QString());
    // 2 and 1 replace 3 and 2: the order line goes to 10 − 2 = 8 and the stock to 5 + 3 = 8.
    EXPECT_EQ(returned(), QStringLiteral("2/1 order 8 links 2 stock 8"));

    // More than a lend-out line holds is refused, and nothing moves.
    editBill(*form, no);
    // JA lent 10, so 11 is one too many. JB's share of 1 would be fine, but the bill is refused as
    // a whole.
    giveBack(*form, 11, 1);
    EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了")));
    EXPECT_TRUE(form->Action(QStringLiteral("actCancel"))->Execute());
    EXPECT_EQ(returned(), QStringLiteral("2/1 order 8 links 2 stock 8"));

    // Deleted: the lend-out lines and the order line get back all of it, and the goods leave again.
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    // The same text as before the first return, so neither a link nor a quantity is left behind.
    EXPECT_EQ(returned(), QStringLiteral("0/0 order 10 links 0 stock 5"));
}

TEST_P(LendReturnsTest, TheListNarrowsToWhatIsReturnedAndTheQueryFindsALendOutByItsOrder)
{
    // JA has 3 of 10 back, JB all 4, JC nothing.
    auto back = picked(3, 4);
    ASSERT_EQ(save(*back), QString());
    auto list = make<TTBC009Form>(1000, 700);
    list->Query(list->GetStartCondition().LiteralText());
    // The box is found by its object name, so renaming it in the form breaks this lookup.
    auto* states = list->findChild<QComboBox*>(QStringLiteral("LQReturnBackState"));
    ASSERT_NE(states, nullptr);
    const struct {
        const char* caption;
        QStringList listed;
    } cases[] = {{"全部还入", {jb}}, {"部分还入", {ja}}, {"未还入", {jc}}, {"全部", {ja, jb, jc}}};
    for (const auto& c : cases) {
        // The list is queried once above; each choice then narrows what is already there. The
        // captions decide the index, so their order in the box does not matter.
        states->setCurrentIndex(states->findText(QString::fromUtf8(c.caption)));
        QStringList listed = listOf(list->datasetResult, {"BlNo"});
        listed.sort();
        QStringList wanted = c.listed;
        wanted.sort();
        EXPECT_EQ(listed, wanted) << c.caption;
    }

    // The query's "销售订单号:" finds the lend-out made from that order.
    auto query = make<TTBC009Form>(1000, 700);
    // The caption is reached through the layout: the form layout knows which label belongs to a
    // field. This needs the field to sit directly in a QFormLayout.
    auto* rows = qobject_cast<QFormLayout*>(query->QuerySourceNo()->parentWidget()->layout());
    ASSERT_NE(rows, nullptr);
    auto* caption = qobject_cast<QLabel*>(rows->labelForField(query->QuerySourceNo()));
    EXPECT_EQ(caption ? caption->text() : QString(), QStringLiteral("销售订单号:"));
    query->QuerySourceNo()->setText(QStringLiteral("XD1"));
    // JB and JC have no order behind them, so XD1 leads to JA alone.
    EXPECT_EQ(queriedBills(*query), ja);
}

TEST_P(LendReturnsTest, AnOrdinaryOperatorsReturnGivesTheOrderLineBackThroughItsLendOut)
{
    auto form = picked(3, 2);
    // The return names the lend-out lines in its links, and a lend-out line names its order line: two steps to the order.
    for (const char* handle : {"104", "201", "203", "204"})
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2881, '%1')").arg(QLatin1String(handle)));
    // The return was picked under the first login and is saved under operator 2, who was given
    // rights on one object just before. The order line still has to follow, although it is reached
    // only through the lend-out.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(returned(), QStringLiteral("3/2 order 7 links 2 stock 10"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", returnNo().toUtf8().constData()), QString());
    EXPECT_EQ(returned(), QStringLiteral("0/0 order 10 links 0 stock 5"));
    // Puts operator 1 back, so that the connection is not left with the narrower login.
    logIn(dm->DBConn, 1, seededPassword(1));
}

TEST_P(LendReturnsTest, AnIndirectReturnIsNeitherChangedNorDeletedNorCheckedEvenByACraftedRequest)
{
    // JB's share is 0, so the return has one link only, to JA, and the final figures are 3/0 with
    // 10 − 3 = 7 on the order line and 5 + 3 = 8 in stock.
    auto form = picked(3, 0);
    EXPECT_EQ(save(*form), QString());
    const QString no = returnNo();
    // A delivery that sold lent goods keeps the return as its lend-return.
    direct(QStringLiteral("INSERT INTO TBC018 (SellBlKindNo, BlnBlKindNo, BlnBN, BlnRowMark, SellBN, SellRowMark, SellNum, "
                          "ReturnInBlKindNo, ReturnInBN, ReturnInRowMark) VALUES ('TBC003', 'TBC009', '%1', 1, 'XH77', 1, 3, "
                          "'TBC009_2', '%2', 1)")
               .arg(ja, no));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // Boxes from picking and saving are cleared, so the last one can only come from the attempt to
    // edit.
    boxes.requests.clear();
    form->Action(QStringLiteral("actEdit"))->Execute();
    // The action itself runs, but the form must not enter editing; the message names the delivery
    // XH77 that holds on to the return.
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("XH77"))) << boxes.requests.last().text.toStdString();
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("不能修改")));
    deleteRow(*form, "BlNo", no.toUtf8().constData());
    // Asking for a delete can bring up more than one box, so the refusal is looked for among all
    // of them and not just in the last.
    EXPECT_TRUE(std::any_of(boxes.requests.begin(), boxes.requests.end(), [](const auto& r) { return r.text.contains(QStringLiteral("不能删除")); }));
    EXPECT_EQ(form->IndirectSources(no), QStringLiteral("XH77"));

    // Past the form: the server's check in the batch refuses the delete, a change and a check alike.
    for (const char* mode : {"DELETE", "MODIFY", "OPERATE"}) {
        try {
            // The check, the delete and the commit belong to one scope. When the check is refused,
            // the exception skips the commit, and the line count below shows that the delete has
            // not taken effect.
            TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC009_2"), 104, {no}));
            bills::callProcedure(dm->DBConn, QStringLiteral("CheckIndirectReturn;1"),
                                 {{QStringLiteral("@BlKindNo"), QStringLiteral("TBC009_2")}, {QStringLiteral("@BlNo"), no},
                                  {QStringLiteral("@Mode"), QString::fromLatin1(mode)}});
            bills::execute(dm->DBConn, QStringLiteral("DELETE FROM TBC010 WHERE BlKindNo = 'TBC009_2' AND BlNo = :No"), {{QStringLiteral("No"), no}});
            scope.commit();
            ADD_FAILURE() << "the server let " << mode << " through";
        } catch (const std::exception& e) {
            // A failure of another kind would also end up here, so the text has to name the
            // delivery before it counts as the expected refusal.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("XH77"))) << e.what();
        }
    }
    // A check's step written by a crafted request, past the form's guard, is refused by the approval engine.
    try {
        approval::TDyOperateClient(dm->DBConn).WriteExamineLog(QStringLiteral("TBC009_2"), no, QStringLiteral("REA"), QStringLiteral("E1"),
                                                               approval::dyhandle::Check, QString());
        ADD_FAILURE() << "the server let a check of an indirect return through";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("XH77"))) << e.what();
    }
    // The refused check leaves no entry in the approval log, and the return line is still there.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS034 WHERE BlKindNo = 'TBC009_2'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC010 WHERE BlKindNo = 'TBC009_2'")), 1);
    EXPECT_EQ(returned(), QStringLiteral("3/0 order 7 links 1 stock 8"));
}


} // namespace

// Runs the lend-out tests once on each backend.
ORVIA_BOTH_BACKENDS(LendOutsTest);
// A derived fixture inherits the SetUp and the helpers but not the tests, since a TEST_P belongs
// to the suite it names. The returns therefore need an instantiation of their own, and the
// lend-out tests are not run twice.
ORVIA_BOTH_BACKENDS(LendReturnsTest);
