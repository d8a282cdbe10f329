// The goods receipt form and rule: a typed receipt stored with its lines and
// booked into the depot's stock at its amount without tax; one from a
// purchase order taking the order lines' quantities as increments (never past
// them) and giving them back on change and delete; a receipt held for a price
// approval booking nothing; and a receipt later bills took kept as they took it.
#include "tests/modules/purchasing/PurchasingFixture.h"
#include "modules/stock-receipts/common/TBillSerialPage.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/prices/TTBC001PriceForm.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/ui/Edits.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "modules/stock-receipts/receipts/TTBC001InputRule.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

// Runs receipts through TTBC001Form on a seeded database and checks what reached the tables by
// reading them with SQL, not only what the form shows. SetUp puts down the depot, the stock to
// start from and the rule that keeps saved receipts open. The helpers open an unsaved receipt,
// with or without a purchase order behind it, and read back its number, the depot's stock and the
// quantity the order line has given. A test then saves, edits, deletes or approves through the
// form and compares the stock after each step. An order receipt needs order CDX1 stored first, and
// the receipt number is to be read right after a save.
class GoodsReceiptsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, and a skip does the
        // same. Without this line the inserts below would still run, on a database that may not be
        // ready.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K9', 'K9', '九号库', 'C9', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC001_9', 'JH', '普通进货', 'TBC001', 1)"));
        // 9001 is in K9 already: 2 at 10.00 each.
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                              "VALUES ('C9', 'K9', '9001', 2, 20, 10)"));
        // Receipts wait for their check, so that a saved one stays open to changes.
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC001'"));
        // The delete before this insert leaves exactly one rule row for TBC001, whether or not the
        // base fixture had stored one.
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC001', 1)"));
    }
    // Returns a receipt still in append state and not saved, so that each test adds its own lines.
    // The depot is typed last because a change of company clears it, as the price limit test
    // shows. The checks are EXPECTs, so a form comes back even when one of them fails.
    std::unique_ptr<TTBC001Form> appendReceipt()
    {
        auto form = make<TTBC001Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        typeOrder(*form);
        type(*form, "DepotNo", QStringLiteral("K9"));
        return form;
    }
    // A receipt of the order line: master and line name their source.
    std::unique_ptr<TTBC001Form> receiptOfOrder(double num)
    {
        auto form = appendReceipt();
        type(*form, "ShiftToBlKindNo", QStringLiteral("TBA001"));
        type(*form, "ShiftToBN", QStringLiteral("CDX1"));
        // The line carries kind, number and row mark of its source: row mark 1 picks the order's
        // line, and the quantity is counted there. The price is typed as 10, since a line of 9001
        // left alone starts at 12.5.
        line(*form, "9001", {{"Num", Variant(num)}, {"Price", Variant(Currency::fromInt(10))}, {"ShiftToBlKindNo", Variant("TBA001")},
                             {"ShiftToBN", Variant("CDX1")}, {"ShiftToBlRowMark", Variant(1)}});
        return form;
    }
    // Gives quantity and cost in one text, as "2/20" for the stock of SetUp, cut apart by the
    // callers at the slash. The text is empty when the depot has no row for the product, which is
    // how a test tells "never booked" from "booked back to nothing". Callers turn the halves into
    // numbers before comparing, so the decimals a backend prints do not matter.
    QString stock(const char* product)
    {
        return text(QStringLiteral("SELECT CAST(SepDepotStNum AS VARCHAR(20)) || '/' || CAST(SepDepotStCost AS VARCHAR(20)) FROM TBC017 "
                                   "WHERE ComNo = 'C9' AND DepotNo = 'K9' AND PrdWithinNo = '%1'")
                        .arg(QLatin1String(product)));
    }
    // The quantity that receipts have taken from the order so far. It reads one value, so CDX1 is
    // expected to have a single line.
    double ordered() { return scalar(QStringLiteral("SELECT AddupTurnNum FROM TBA002 WHERE BlNo = 'CDX1'")).toDouble(); }
    // The greatest number in text order, which is the saved receipt only while seeded ones sort
    // below it: CR0001 comes before a number starting with JD. A test that seeds receipts with a
    // higher prefix cannot use it.
    QString receiptNo() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC001 WHERE BlKindNo = 'TBC001'")); }
    // Text that is no number, the empty one included, gives 0. A check against 0.0 therefore holds
    // both for a stock row at zero and for no row at all.
    static double num(const QString& text) { return text.toDouble(); }
};

// Follows one receipt through its whole life and checks the stock of 9001 after each step: 2
// before, 6 once saved, 3 after the edit to 1, and 2 again after the delete.
TEST_P(GoodsReceiptsTest, ATypedReceiptIsStoredAndBookedIntoTheDepotAtItsAmountWithoutTax)
{
    auto form = appendReceipt();
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).AsString(), QStringLiteral("STA"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).AsString(), QStringLiteral("TBC001_9"));
    EXPECT_FALSE(form->datasetMaster.FieldByName(QStringLiteral("SquareStartDt")).IsNull());
    // The supplier's price, one piece, and the depot's cost price as historical cost.
    line(*form, "9001");
    TDataSet& lines = form->datasetDetail;
    EXPECT_EQ(lines.FieldByName(QStringLiteral("Price")).AsCurrency().toString(), QStringLiteral("12.5"));
    EXPECT_EQ(lines.FieldByName(QStringLiteral("InGoodsCost")).AsCurrency().toString(), QStringLiteral("10"));
    type(lines, "Num", Variant(4));
    lines.Post();
    EXPECT_EQ(lines.FieldByName(QStringLiteral("TxSum")).AsCurrency().toString(), QStringLiteral("50"));
    // 4 at 12.5 make 50 with tax. The amount without tax, 44.25, is the one the stock check below
    // relies on: the depot's cost rises by 44.25 and not by 50.
    EXPECT_EQ(lines.FieldByName(QStringLiteral("UnTxSum")).AsCurrency().toString(), QStringLiteral("44.25"));
    form->RefreshTotals();
    EXPECT_EQ(form->TotalLabel(0)->text(), QStringLiteral("金额合计:50.00"));
    // An empty text from save means that nothing was refused; a refusal comes back as its message,
    // as in the order test below.
    EXPECT_EQ(save(*form), QString());

    const QString no = receiptNo();
    EXPECT_TRUE(no.startsWith(QStringLiteral("JD"))) << no.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT SquareManTypeNo || '/' || BlProcStateNo FROM TBC001 WHERE BlNo = '%1'").arg(no)),
              QStringLiteral("WLDW/STA"));
    // AddupOutInNum is still 0 although the goods already count in TBC017. The receipt's booking
    // and the stock-in are kept apart, which is also why the view below still calls the receipt
    // 未入库.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC002 WHERE BlKindNo = 'TBC001' AND BlNo = '%1' AND "
                                   "COALESCE(AddupOutInNum, 0) = 0").arg(no)), 1);
    // 2 at 20.00 and 4 at 44.25: 6 at 64.25.
    const QStringList booked = stock("9001").split(u'/');
    // With no stock row the text is empty and splits into one part only, so the test has to stop
    // here before booked[1] is read.
    ASSERT_EQ(booked.size(), 2);
    EXPECT_EQ(num(booked[0]), 6.0);
    EXPECT_EQ(num(booked[1]), 64.25);
    // Only what follows the first slash is compared, so the way a backend prints the sum plays no
    // part.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(TxSum AS VARCHAR(20)) || '/' || InDepotStateName FROM VBC001 WHERE BlNo = '%1'").arg(no))
                  .section(u'/', 1), QStringLiteral("未入库"));
    // Found by its states and its supplier; another supplier's receipts are not it.
    const auto found = [&](const std::function<void(TTBC001Form&)>& terms) {
        // Each search gets a form of its own, so that the choices of one search cannot narrow the
        // next.
        auto query = make<TTBC001Form>(1000, 700);
        terms(*query);
        return queriedBills(*query);
    };
    const auto state = [](TTBC001Form& f, const char* box, int choice) {
        // The box is looked up by its object name and used without a null check, so a box renamed
        // in the form crashes the test here instead of failing an expectation.
        f.findChild<QComboBox*>(QString::fromLatin1(box))->setCurrentIndex(choice);
    };
    // The three choices must hold together for the receipt to be listed. DepotState at 3 finds it,
    // while the same box at 1, in the next search, does not.
    EXPECT_EQ(found([&](TTBC001Form& f) {
                  state(f, "DepotState", 3);
                  state(f, "SPRGroup", 2);
                  state(f, "PayState", 3);
              }),
              no);
    EXPECT_EQ(found([&](TTBC001Form& f) { state(f, "DepotState", 1); }), QString());
    EXPECT_EQ(found([&](TTBC001Form& f) { f.QuerySupplier()->SetValue(QStringLiteral("S2")); }), QString());
    EXPECT_EQ(found([&](TTBC001Form& f) { f.QuerySupplier()->SetValue(QStringLiteral("S1")); }), no);

    // The serial numbers of the listed receipt open in the serial-number window of whoever installs it.
    {
        // Static because nothing here takes the handler out of the registry again: it can outlive
        // this block, and a static list needs no capture and is still there when the handler is
        // called later.
        static QStringList opened;
        TVQMethodRegist::RegisterMethod<modules::stock_receipts::SerialWindowSignature>(
            QString::fromLatin1(modules::stock_receipts::SerialWindowRoutine),
            [](QWidget*, const QString& kind, const QString& bill, const QString&, const QString& com, const QString& depot, bool viewOnly) {
                opened << QStringList{kind, bill, com, depot, viewOnly ? QStringLiteral("看") : QStringLiteral("录")}.join(u'/');
            });
        // The list may still hold the entry of an earlier run of this test in the same process,
        // and the comparison below expects exactly one.
        opened.clear();
        auto listed = make<TTBC001Form>(1000, 700);
        listed->Query(QStringLiteral("BlNo = '%1'").arg(no));
        EXPECT_TRUE(listed->Action(QStringLiteral("ActViewListNo"))->isVisible());
        EXPECT_TRUE(listed->OpenSerialNumbers(true));
        // Company and depot come from the listed receipt, and the true passed to OpenSerialNumbers
        // arrives as viewOnly, which the handler writes as 看. With false the entry would end in 录.
        EXPECT_EQ(opened, QStringList{QStringLiteral("TBC001/%1/C9/K9/看").arg(no)});
    }

    // Edited to 1: booked again from what was booked; deleted: as it was before.
    editBill(*form, no);
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(1));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    // 6 less the old 4 plus the new 1 gives 3. Booking the new quantity without taking the old one
    // out would give 7.
    EXPECT_EQ(num(stock("9001").section(u'/', 0, 0)), 3.0);
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE BlNo = '%1'").arg(no)), 0);
    EXPECT_EQ(num(stock("9001").section(u'/', 0, 0)), 2.0);
    // The cost must come back as well as the quantity: 20 is what SetUp stored, so nothing of the
    // 44.25 or of the edited amount stays behind.
    EXPECT_EQ(num(stock("9001").section(u'/', 1)), 20.0);
}

// The invoice and inspection states: the panel's "已开票"/"未开票" find the
// invoiced and the not invoiced receipts (a partly invoiced one is neither),
// "有不合格" those a stock-in found unqualified goods of; above the list
// "未开完" narrows the listed receipts to the partly invoiced without a query.
TEST_P(GoodsReceiptsTest, TheInvoiceAndInspectionStatesFindTheReceiptsAndTheStripNarrowsTheList)
{
    // The receipts are dated 2026-12-05, and the forms are queried without typed days, so the test
    // sets its own day instead of depending on the day it is run.
    const ScopedTestClock clock(billsMonthDay());
    for (const char* no : {"JH1", "JH2", "JH3"}) {
        // The third character of the number decides the invoice: JH1 and JH2 get InvVerifyNo 1 and
        // 2, while JH3 gets an unquoted NULL and so has no invoice.
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo, InvVerifyNo) "
                              "VALUES ('TBC001', '%1', '2026-12-05 08:00:00', 'C9', 'S1', 'REA', 'Active', %2)")
                   .arg(QLatin1String(no), no[2] == '3' ? QStringLiteral("NULL") : QString(QLatin1Char(no[2]))));
        direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, Price, TxSum) "
                              "VALUES ('TBC001', '%1', 1, 1, '9001', 10, 10, 100)").arg(QLatin1String(no)));
    }
    // Each receipt has one line of 100. Invoice F1 covers JH1 with 100 of 100, F2 covers JH2 with
    // 40 of 100, and JH3 has none: fully, partly and not invoiced.
    direct(QStringLiteral("INSERT INTO TBA004 (BlNo, InvNo, InvVerifyNo, InvSum) VALUES ('F1', 'F1', 1, 100), ('F2', 'F2', 2, 40)"));
    // JH2 has 2 unqualified pieces. JH1 has a stock-in line with 0 of them and JH3 has no stock-in
    // at all; both must count as having none, which is why CheckState 1 finds the two together.
    direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, ShiftToBlKindNo, ShiftToBN, ExaQualityUnEligibleNum) "
                          "VALUES ('TBC013', 'RK1', 1, 1, '9001', 'TBC001', 'JH2', 2), ('TBC013', 'RK1', 2, 2, '9001', 'TBC001', 'JH1', 0)"));
    const struct {
        const char* box;
        int choice;
        const char* found;
    } cases[] = {{"InvVerifyState", 1, "JH1"}, {"InvVerifyState", 2, "JH3"}, {"CheckState", 2, "JH2"}, {"CheckState", 1, "JH1,JH3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        auto form = make<TTBC001Form>(1000, 700);
        form->findChild<QComboBox*>(QString::fromLatin1(c.box))->setCurrentIndex(c.choice);
        EXPECT_EQ(queriedBills(*form), QString::fromLatin1(c.found));
    }
    // A source number alone finds its receipts whatever else is chosen; days that end before they start are refused.
    direct(QStringLiteral("UPDATE TBC001 SET ShiftToBlKindNo = 'TBA001', ShiftToBN = 'CDX9' WHERE BlNo = 'JH2'"));
    {
        auto query = make<TTBC001Form>(1000, 700);
        query->findChild<QComboBox*>(QStringLiteral("CheckState"))->setCurrentIndex(1);
        // CheckState 1 alone would leave JH2 out, yet it is found. DX9 is only a part of the
        // stored CDX9, so the number need not be typed in full.
        query->QuerySourceNo()->setText(QStringLiteral("DX9"));
        EXPECT_EQ(queriedBills(*query), QStringLiteral("JH2"));
        // The source number has to go first: while it stands it overrides the other terms, and the
        // reversed days would not be what is tested.
        query->QuerySourceNo()->clear();
        query->QueryDateFrom()->setDate(QDate(2026, 12, 20));
        query->QueryDateTo()->setDate(QDate(2026, 12, 10));
        try {
            (void)query->GetStartCondition();
            ADD_FAILURE() << "reversed days taken";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
        }
        // The making days instead: the business days are cleared and closed.
        query->findChild<QComboBox*>(QStringLiteral("CheckState"))->setCurrentIndex(0);
        // Switching to the making days empties the business days, so the reversed pair no longer
        // blocks the query. With CheckState back at 0 the last query lists all three receipts.
        query->findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->click();
        EXPECT_TRUE(query->QueryDateFrom()->isEmpty());
        EXPECT_FALSE(query->QueryDateTo()->isEnabled());
        EXPECT_TRUE(query->QueryMadeFrom()->isEnabled());
        EXPECT_EQ(queriedBills(*query), QStringLiteral("JH1,JH2,JH3"));
    }
    auto form = make<TTBC001Form>(1000, 700);
    form->show();
    EXPECT_EQ(queriedBills(*form), QStringLiteral("JH1,JH2,JH3"));
    EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("QAccountState")), nullptr) << "not above the list";
    auto* strip = form->findChild<QComboBox*>(QStringLiteral("QInvVerifyState"));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->itemText(2), QStringLiteral("未开完"));
    // No query runs between this choice and the check, so the rows already listed are narrowed.
    // Only JH2, with 40 of its 100 invoiced, is left.
    strip->setCurrentIndex(2);
    EXPECT_EQ(listOf(form->datasetResult, {"BlNo"}), QStringList{QStringLiteral("JH2")});
}

// Watches the order line's AddupTurnNum while a receipt takes from it: a refused save leaves it at
// 4, then from 0 it goes to 10 with the save, to 6 with the edit, stays there through two refusals
// and returns to 0 with the delete.
TEST_P(GoodsReceiptsTest, AReceiptOfAnOrderTakesItsLinesWithinWhatTheyHoldAndGivesThemBack)
{
    storedOrder(QStringLiteral("CDX1"), QStringLiteral("REA"), "9001", 1000);
    // The line holds 10 and has given 4, so 6 are left. A receipt of 10 would bring it to 14 and
    // must be refused whole, not cut down to 6.
    direct(QStringLiteral("UPDATE TBA002 SET Num = 10, AddupTurnNum = 4 WHERE BlNo = 'CDX1'"));
    {
        auto form = receiptOfOrder(10);
        EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了"))) << "10 more of a line of 10 that gave 4";
        EXPECT_EQ(ordered(), 4.0);
        // Counter and receipt stand or fall together: a refusal that left the receipt stored, or
        // the counter moved, would put the two out of step.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001")), 0) << "nothing of the receipt stays";
    }
    direct(QStringLiteral("UPDATE TBA002 SET AddupTurnNum = 0 WHERE BlNo = 'CDX1'"));
    auto form = receiptOfOrder(10);
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(ordered(), 10.0);
    const QString no = receiptNo();
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(StockStateNo AS VARCHAR(5)) FROM VBA001 WHERE BlNo = 'CDX1'")), QStringLiteral("0"));

    editBill(*form, no);
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(6));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    // The edit moves the counter by the difference, 10 less 4. Adding the new quantity on top
    // would give 16, past what the line holds.
    EXPECT_EQ(ordered(), 6.0);

    // A return took 2 of its line: the line cannot go below 2, nor the receipt away.
    direct(QStringLiteral("UPDATE TBC002 SET AddupTurnNum = 2 WHERE BlKindNo = 'TBC001' AND BlNo = '%1'").arg(no));
    // The return is written straight into the tables, so both ends are set by hand: the counter on
    // the receipt's line above, and here a line that points back to it by kind, number and row
    // mark 1.
    direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, ShiftToBlKindNo, ShiftToBN, "
                          "ShiftToBlRowMark) VALUES ('TBC001_2', 'TH1', 1, 1, '9001', 2, 'TBC001', '%1', 1)").arg(no));
    // The form read its rows before the direct updates, so the list is queried again before the
    // bill is edited.
    form->Query(form->GetStartCondition().LiteralText());
    editBill(*form, no);
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(1));
    form->datasetDetail.Post();
    EXPECT_TRUE(save(*form).contains(QStringLiteral("不能少于"))) << "below what the return took";
    // The refused change is still open in the form and has to be dropped before the delete is
    // tried.
    form->Action(QStringLiteral("actCancel"))->Execute();
    EXPECT_EQ(ordered(), 6.0);
    EXPECT_TRUE(deleteRow(*form, "BlNo", no.toUtf8().constData()).contains(QStringLiteral("后续单据")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE BlNo = '%1'").arg(no)), 1);

    // Without the return the receipt goes and the order line is whole again.
    direct(QStringLiteral("DELETE FROM TBC002 WHERE BlKindNo = 'TBC001_2'"));
    direct(QStringLiteral("UPDATE TBC002 SET AddupTurnNum = 0 WHERE BlKindNo = 'TBC001'"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    // The delete gives back 6, the quantity the line held last. Giving back the 10 first taken
    // would leave the counter at -4.
    EXPECT_EQ(ordered(), 0.0);
    EXPECT_EQ(num(stock("9001").section(u'/', 0, 0)), 2.0);
}

TEST_P(GoodsReceiptsTest, ALinePricedAboveTheLatestApprovedPriceHoldsTheReceiptAndItBooksNothingUntilReleased)
{
    // An approved receipt of 9003 at 1.5 is what sets the limit for the new receipt; it is dated
    // before the receipt the test types.
    direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, ComNo, DepotNo, BlProcStateNo) VALUES "
                          "('TBC001', 'CR0001', '2026-12-01', 'C9', 'K9', 'REA')"));
    direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, Price) VALUES "
                          "('TBC001', 'CR0001', 1, 1, '9003', 1, 1.5)"));
    auto form = appendReceipt();
    // With the recent-price check off nothing would be held, and the rest of the test would prove
    // nothing, so it stops here.
    ASSERT_TRUE(form->RecentPriceOn());
    // Another company's depots are not this one's: the depot is chosen again.
    type(*form, "ComNo", QStringLiteral("01"));
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("DepotNo")).IsNull());
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "DepotNo", QStringLiteral("K9"));
    // A new receipt starts at the latest approved price.
    line(*form, "9003", {{"Num", Variant(5)}});
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Price")).AsCurrency().toString(), QStringLiteral("1.5"));
    type(form->datasetDetail, "Price", Variant(Currency::fromInt(2)));
    form->datasetDetail.Post();
    // Going above the limit is no refusal. The save succeeds, a message names the line, and the
    // receipt is kept in state MAK.
    EXPECT_EQ(save(*form), QString());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("以下商品价格高于最近进价，需要进行限价审批：\r\n第1行商品。"));
    const QString no = receiptNo();
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC001 WHERE BlNo = '%1'").arg(no)), QStringLiteral("MAK"));
    // An empty text, not "0/0": the held receipt has not even made a stock row for the product.
    EXPECT_EQ(stock("9003"), QString()) << "a held receipt books nothing";

    // Back at the limit: submitted, and booked once however often it is asked.
    editBill(*form, no);
    form->datasetDetail.First();
    // The scaled value has four decimals, so 15000 is 1.5. A price equal to the limit is not above
    // it, and the receipt goes on to STA.
    type(form->datasetDetail, "Price", Variant(Currency::fromScaled(15000)));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC001 WHERE BlNo = '%1'").arg(no)), QStringLiteral("STA"));
    EXPECT_EQ(num(stock("9003").section(u'/', 0, 0)), 5.0);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    form->ReloadCurrentBill();
    // The save has already booked the 5. Two more calls must leave 5, where a booking that simply
    // added would end at 15.
    for (int i = 0; i < 2; ++i) form->ReceiptRule().RecalcRealTimeStock(true);
    EXPECT_EQ(num(stock("9003").section(u'/', 0, 0)), 5.0);

    // Its serial numbers go with it, and the question says so.
    direct(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OriginBlKindNo, OriginBlNo) VALUES "
                          "('TBC001', '%1', 1, '9003', 'SN-1', 'TBC001', '%1')").arg(no));
    // The serial number inserted above is what changes the question, so the text is read before
    // the delete takes the row away.
    EXPECT_EQ(form->GetDeleteConfirmText(), QStringLiteral("该单据已录入序列号，删除单据将同时删除这些序列号，确定要删除吗？"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC025")), 0);
    EXPECT_EQ(num(stock("9003").section(u'/', 0, 0)), 0.0);
}


// The price-limit approval releases a held receipt into its flow and its stock; the withdrawal holds it again.
TEST_P(GoodsReceiptsTest, APriceLimitApprovalReleasesAHeldReceiptAndItsWithdrawalHoldsItAgain)
{
    direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, ComNo, DepotNo, BlProcStateNo) VALUES "
                          "('TBC001', 'CR0001', '2026-12-01', 'C9', 'K9', 'REA')"));
    direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, Price) VALUES "
                          "('TBC001', 'CR0001', 1, 1, '9003', 1, 1.5)"));
    auto form = appendReceipt();
    line(*form, "9003", {{"Num", Variant(5)}, {"Price", Variant(Currency::fromInt(2))}});
    EXPECT_EQ(save(*form), QString());
    const QString no = receiptNo();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // The caption and state of the price button depend on the current row, so the receipt is
    // located first and the states refreshed after it.
    form->RefreshActionStates();
    EXPECT_EQ(form->BtnPrice()->text(), QStringLiteral("限价审批"));
    EXPECT_TRUE(form->BtnPrice()->isEnabled());
    EXPECT_FALSE(form->LimitPrice(false)) << "a held receipt has no approval to withdraw";

    form->runPriceDialog = [](TvqDialog& dialog) {
        auto& price = dynamic_cast<TTBC001PriceForm&>(dialog);
        price.Confirm();
        return price.ModalResult();
    };
    ASSERT_TRUE(form->LimitPrice(true));
    // Receipts here wait for their check: released, it is submitted and in the stock.
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC001 WHERE BlNo = '%1'").arg(no)), QStringLiteral("STA"));
    EXPECT_EQ(num(stock("9003").section(u'/', 0, 0)), 5.0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA020 WHERE BlKindNo = 'TBC001' AND TiptopPrcExamineState = 1")), 1);
    EXPECT_TRUE(form->IsPriceApproved(no));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    form->RefreshActionStates();
    EXPECT_EQ(form->BtnPrice()->text(), QStringLiteral("取消限价审批"));
    EXPECT_FALSE(form->LimitPrice(true)) << "an approved receipt is not approved twice";

    // Passing false withdraws. The receipt goes back to MAK and its 5 leave the stock, so approval
    // and stock change together both ways.
    ASSERT_TRUE(form->LimitPrice(false));
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC001 WHERE BlNo = '%1'").arg(no)), QStringLiteral("MAK"));
    EXPECT_EQ(num(stock("9003").section(u'/', 0, 0)), 0.0);
    EXPECT_FALSE(form->IsPriceApproved(no));

    // In a closed month nothing is approved.
    const QDate day = form->datasetResult.FieldByName(QStringLiteral("OperationDt")).AsDateTime().toQDateTime().date();
    // Year and month are taken from the receipt's own date, so the month that gets closed is the
    // right one on whatever day the test runs.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('C9', %1, %2, 1)")
               .arg(day.year())
               .arg(day.month()));
    // Cleared so that the last message read below can only come from this attempt.
    boxes.requests.clear();
    EXPECT_FALSE(form->LimitPrice(true));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("单据已出账或已结账，无法进行限价审批"));
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC001 WHERE BlNo = '%1'").arg(no)), QStringLiteral("MAK"));
}

} // namespace

// Gives the TEST_P cases above their parameters; without an instantiation none of their bodies
// would run.
ORVIA_BOTH_BACKENDS(GoodsReceiptsTest);
