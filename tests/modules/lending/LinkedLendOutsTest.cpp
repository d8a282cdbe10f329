// Linked lend-outs over a seeded account set on each backend: company C9
// lends out of depot K9 (20 of 9001 at 8.85, no negative stock) to company C8,
// which borrows into its depot K8. The lend-out keeps C8's mirror borrow-in in
// the same save, and each bill moves its own depot.
#include "tests/modules/purchasing/PurchasingFixture.h"
#include "tests/support/LogIn.h"
#include "framework/data/datamodules/Permission.h"

#include "framework/data/bills/ApprovalClient.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "modules/lending/LendingModule.h"
#include "modules/lending/batch/TTBC009_6BatchForm.h"
#include "modules/lending/linked/TLinkedMirrorForm.h"
#include "modules/lending/linked/TTBC003_3Form.h"
#include "modules/lending/linked/TTBC009_5Form.h"
#include "modules/lending/linked/TTBC009_6Form.h"
#include "modules/lending/returns/TTBC009_2ImportDlg.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/GridSelect.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

using namespace orvia;
using namespace orvia::modules::lending;
using namespace orvia::testing;

namespace {

// Fixture for bills that come in pairs. Tests build a lend-out with lendOut(), save it, then
// compare one string from mirror() and the two stock() sums, so a wrong company, depot, state or
// line shows up in a single comparison. The two fixtures further down derive from this one and
// rely on its companies, depots and the unit cost of 8.85.
class LinkedLendOutsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        // The base fixture may skip or fail, and a return there leaves only its own SetUp. The
        // check on the next line keeps the inserts from running on an account set that was never
        // opened. C9 and product 9001 are not inserted here, so they have to come from the base.
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerLendingModule();
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K9', 'K9', '九号库', 'C9', 0, 1), ('K8', 'K8', '八号库', 'C8', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC009_5_9', 'GJC', '关联借出', 'TBC009_5', 1)"));
        // The three stock figures must agree: 20 × 8.85 = 177. Later tests that change a depot's
        // quantity by SQL change its cost at the same rate, and the expected mirror costs, such as
        // 44.25 for 5, are worked out from it. K8 gets no stock row, so its stock starts as an
        // empty sum.
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                              "VALUES ('C9', 'K9', '9001', 20, 177, 8.85)"));
        // Lend-outs wait for their check, so that a saved one stays open to changes.
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC009_5'"));
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC009_5', 1)"));
    }
    // Replaces the row for function 39 instead of updating it, so the result is the same whether
    // or not the account set already had one.
    void negativeStockControl(int startType)
    {
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '39'"));
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType, UserIfStart) VALUES "
                              "('39', '负库存控制', 1, %1, 1)")
                   .arg(startType));
        // The data module keeps this table as an open dataset. Closing it after the direct SQL
        // keeps rows loaded earlier from standing in for the new setting.
        dm->DataSetTAS115.Close();
    }
    // A new linked lend-out typed by hand: `num` of 9001 at 20 from C9's K9 to `borrower`'s K8.
    std::unique_ptr<TTBC009_5Form> lendOut(double num, const char* borrower = "C8")
    {
        // The returned form is still in its append and nothing is saved. The caller may add lines
        // or overtype the head first, and has to call save() itself.
        auto form = make<TTBC009_5Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*form, borrower);
        type(*form, "DepotNo", QStringLiteral("K9"));
        // The receiving depot is K8 whatever the borrower. A caller with another borrower has to
        // type that company's depot over it before saving, as the returns fixture does with K7 for
        // C7.
        type(*form, "InDepotNo", QStringLiteral("K8"));
        type(*form, "OperationTypeNo", QStringLiteral("TBC009_5_9"));
        line(*form, "9001", {{"Num", Variant(num)}, {"Price", Variant(20)}});
        return form;
    }
    // Changes the first line alone, and only in the form's dataset: the form must already be in
    // edit, and the database sees the number when the bill is saved.
    void setNum(TTBC009_5Form& form, double num)
    {
        form.datasetDetail.First();
        form.datasetDetail.Edit();
        form.datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(num));
        form.datasetDetail.Post();
    }
    // Sums over all companies' rows of the depot, since the query has no ComNo condition. COALESCE
    // turns the sum over no rows into 0, which is what K8 gives before its first booking.
    double stock(const char* depot)
    {
        return scalar(QStringLiteral("SELECT COALESCE(SUM(SepDepotStNum), 0) FROM TBC017 WHERE DepotNo = '%1' AND PrdWithinNo = '9001'")
                          .arg(QLatin1String(depot)))
            .toDouble();
    }
    // Takes the highest number as the newest bill, so it holds as long as numbers of this kind
    // ascend. Call it right after the save whose bill is wanted.
    QString lastBill() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC009 WHERE BlKindNo = 'TBC009_5'")); }
    // The mirror: its companies, depot, states and lines (row mark/quantity/cost).
    QString mirror(const QString& no)
    {
        // The head reads borrower, lender, depot and state, for example "C8>C9 K8 STA". The
        // companies stand the other way round than on the lend-out, because the mirror belongs to
        // the borrower's books. If no mirror names the bill, the head is empty and the whole
        // result is " []".
        const QString head = text(QStringLiteral("SELECT ComNo || '>' || CAUnitNo || ' ' || DepotNo || ' ' || BlProcStateNo FROM TBC005 WHERE "
                                                 "BlKindNo = 'TBC005_3' AND ShiftToBlKindNo = 'TBC009_5' AND ShiftToBN = '%1'")
                                      .arg(no));
        // Each line reads RowMark/Num/ShiftToBlRowMark, so "2/2/2" is mirror row 2 with quantity
        // 2, made from row 2 of the lend-out. The ORDER BY keeps the joined text the same on both
        // backends.
        QStringList lines = listOf(*bills::openRows(dm->DBConn,
                                                    QStringLiteral("SELECT RowMark, Num, ShiftToBlRowMark FROM TBC006 WHERE BlKindNo = 'TBC005_3' AND "
                                                                   "ShiftToBlKindNo = 'TBC009_5' AND ShiftToBN = :No ORDER BY RowMark"),
                                                    {{QStringLiteral("No"), no}}),
                                   {"RowMark", "Num", "ShiftToBlRowMark"});
        return head + QStringLiteral(" [") + lines.join(u',') + u']';
    }
};

// Follows one pair through its whole life. With lines of 5 and 2, K9 goes from 20 to 13 and K8
// from 0 to 7. With the first line at 6 and the second gone, they stand at 14 and 6, which shows
// that a change books the difference and not the new quantity on top of the old.
TEST_P(LinkedLendOutsTest, TheLendOutKeepsItsMirrorBorrowInAndBothDepotsThroughChangeAndDelete)
{
    auto form = lendOut(5);
    line(*form, "9001", {{"Num", Variant(2)}, {"Price", Variant(20)}});
    // save() gives back the refusal's text, so an empty string means the bill was stored. The
    // tests use it both ways: equality with QString() for success, contains() for an expected
    // refusal.
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    EXPECT_TRUE(no.startsWith(u"GJC")) << no.toStdString();
    EXPECT_EQ(mirror(no), QStringLiteral("C8>C9 K8 STA [1/5/1,2/2/2]"));
    EXPECT_TRUE(text(QStringLiteral("SELECT BlNo FROM TBC005 WHERE BlKindNo = 'TBC005_3'")).startsWith(u"GJR"));
    EXPECT_EQ(stock("K9"), 13.0);
    EXPECT_EQ(stock("K8"), 7.0) << "the borrowed goods came into the borrowing depot";
    // The lend-out's own view also gives the receiving depot.
    EXPECT_EQ(text(QStringLiteral("SELECT InDepotNo FROM VBC009_03 WHERE BlNo = '%1'").arg(no)), QStringLiteral("K8"));

    // Changed: the first line raised, the second gone; the mirror follows by row mark.
    form->Query(QStringLiteral("1=1"));
    editBill(*form, no);
    setNum(*form, 6);
    form->datasetDetail.Last();
    form->datasetDetail.Delete();
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(mirror(no), QStringLiteral("C8>C9 K8 STA [1/6/1]"));
    EXPECT_EQ(stock("K9"), 14.0);
    EXPECT_EQ(stock("K8"), 6.0);

    // A TBC005 of another kind naming the same source stays as it is.
    direct(QStringLiteral("INSERT INTO TBC005 (BlKindNo, BlNo, ComNo, CAUnitNo, DepotNo, BlProcStateNo, ShiftToBlKindNo, ShiftToBN) VALUES "
                          "('TBC005', 'JR77', 'C8', 'S1', 'K8', 'STA', 'TBC009_5', '%1')")
               .arg(no));

    // Deleted: the mirror goes, both stock effects are reversed.
    form->Query(QStringLiteral("1=1"));
    // The delete has to pick out the mirror by its kind as well as by its source. JR77 names the
    // same lend-out but has kind TBC005, so a delete that went by ShiftToBN alone would take it
    // along and fail the count below.
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC005 WHERE BlKindNo = 'TBC005_3'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC006 WHERE BlKindNo = 'TBC005_3'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC005 WHERE BlNo = 'JR77'")), 1);
    EXPECT_EQ(stock("K9"), 20.0);
    EXPECT_EQ(stock("K8"), 0.0);
    // No ledger row of either kind is left, so the delete removes the bookings themselves and does
    // not leave them in place beside contrary entries.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockLedger WHERE BlKindNo IN ('TBC009_5', 'TBC005_3')")), 0);
}

TEST_P(LinkedLendOutsTest, ACompanyLendsToNoOtherThanAnotherCompanyAndTheServerRefusesItToo)
{
    // C9 is the lender as well as the borrower here. The count over the whole table shows that the
    // refusal came before any bill was written, whatever its kind.
    auto form = lendOut(2, "C9");
    EXPECT_TRUE(save(*form).contains(QStringLiteral("借出公司不能等于借入公司")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC009")), 0);

    // Past the form: a bill made equal by a crafted request is refused inside its batch.
    auto ok = lendOut(2);
    EXPECT_EQ(save(*ok), QString());
    const QString no = lastBill();
    try {
        // The update and the check share one operation scope. When the check throws, commit() is
        // never reached and leaving the scope takes the update back, which is why CAUnitNo still
        // reads C8 after the catch. The failure line is reached only if nothing was thrown.
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC009_5"), 203, {no}));
        bills::execute(dm->DBConn, QStringLiteral("UPDATE TBC009 SET CAUnitNo = 'C9' WHERE BlKindNo = 'TBC009_5' AND BlNo = :No"),
                       {{QStringLiteral("No"), no}});
        bills::callProcedure(dm->DBConn, QStringLiteral("CheckLinkedCompanies;1"),
                             {{QStringLiteral("@BlKindNo"), QStringLiteral("TBC009_5")}, {QStringLiteral("@BlNo"), no}});
        scope.commit();
        ADD_FAILURE() << "the server let equal companies through";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("借出公司不能等于借入公司"))) << e.what();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitNo FROM TBC009 WHERE BlNo = '%1'").arg(no)), QStringLiteral("C8"));
}

// The waiting state MAK is forced by quantity: 25 is asked of a depot that holds 20, with function
// 39 switched on. The mirror takes the same state and neither depot moves. The change to 24 is
// still more than 20, so the bill goes on waiting.
TEST_P(LinkedLendOutsTest, AWaitingLendOutAndItsMirrorBookNothingUntilReferredOnce)
{
    negativeStockControl(1);
    auto form = lendOut(25);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    EXPECT_EQ(mirror(no), QStringLiteral("C8>C9 K8 MAK [1/25/1]"));
    EXPECT_EQ(stock("K9"), 20.0);
    EXPECT_EQ(stock("K8"), 0.0);

    // Changed while waiting: still nothing booked.
    form->Query(QStringLiteral("1=1"));
    editBill(*form, no);
    setNum(*form, 24);
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(stock("K9"), 20.0);
    EXPECT_EQ(stock("K8"), 0.0);

    // Referred: both bills book once, in the refer's transaction; a second refer changes nothing.
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 30, SepDepotStCost = 265.5 WHERE DepotNo = 'K9'"));
    // K9 now holds 30 at 265.5, again 8.85 each, so 24 can go out: 30 − 24 = 6 stays in K9 and 24
    // arrives in K8.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // The button is found by its object name, since the form gives the test no member for it.
    // Renaming the widget ends the test at the assertion below instead of in a null dereference.
    auto* handOver = form->findChild<TToolButton*>(QStringLiteral("TJBitBtn"));
    ASSERT_NE(handOver, nullptr);
    // The caption follows the state of the current row and is brought up to date here, so
    // UpdateActions has to run after the row is located and before the text is read. The same
    // button offers the refer on a MAK bill and its withdrawal on an STA bill.
    form->UpdateActions();
    EXPECT_EQ(handOver->text(), QStringLiteral("提交出货")) << "a waiting bill is handed over from the title strip";
    handOver->click();
    EXPECT_EQ(mirror(no), QStringLiteral("C8>C9 K8 STA [1/24/1]"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    form->UpdateActions();
    EXPECT_EQ(handOver->text(), QStringLiteral("取消提交出货"));
    EXPECT_EQ(stock("K9"), 6.0);
    EXPECT_EQ(stock("K8"), 24.0);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // The return value says whether the state changed. The bill is already STA, so the second
    // refer gives false, and K8 stays at 24 instead of rising to 48.
    EXPECT_FALSE(form->ReferListedBill(true));
    EXPECT_EQ(stock("K8"), 24.0);

    // Cancelled: both taken back, both waiting again.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // Withdrawing the refer takes both bills back to MAK together and reverses both bookings: K9
    // returns to 30, the figure set by SQL above, and not to the 20 of the seed.
    EXPECT_TRUE(form->ReferListedBill(false));
    EXPECT_EQ(mirror(no), QStringLiteral("C8>C9 K8 MAK [1/24/1]"));
    EXPECT_EQ(stock("K9"), 30.0);
    EXPECT_EQ(stock("K8"), 0.0);
}

// Two halves: first a check on the lend-out has to carry its mirror from STA to REA, then the
// borrower's own window has to leave that mirror as it is. The mirror is changed through its
// lend-out, otherwise the two bills could drift apart.
TEST_P(LinkedLendOutsTest, ACheckMovesTheMirrorsStateAndTheMirrorWindowOnlyShowsIt)
{
    auto form = lendOut(5);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    EXPECT_EQ(mirror(no), QStringLiteral("C8>C9 K8 STA [1/5/1]"));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    boxes.answers = {IDOK, IDYES, IDOK};
    // What "复核" runs on the listed bill.
    form->DoDyOperate(form->Action(QStringLiteral("actDyCheck")), QStringLiteral("'%1'").arg(no));
    // The answers for the check's message boxes were queued beforehand. Anything found in
    // boxes.requests fails the test and prints its text, so an unexpected refusal can be read
    // straight from the log.
    for (const auto& r : boxes.requests) ADD_FAILURE() << r.text.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC009 WHERE BlNo = '%1'").arg(no)), QStringLiteral("REA"));
    EXPECT_EQ(mirror(no), QStringLiteral("C8>C9 K8 REA [1/5/1]")) << "the mirror follows its own bill's check";

    // The borrowing company's window lists the mirror of its kind only and changes nothing by hand.
    direct(QStringLiteral("INSERT INTO TBC005 (BlKindNo, BlNo, ComNo, CAUnitNo, DepotNo, BlProcStateNo, OperationDt) VALUES "
                          "('TBC005', 'JR78', 'C8', 'S1', 'K8', 'STA', '2026-12-01')"));
    // JR78 is an ordinary borrow-in of the same company and depot. The window must not list it, so
    // its list has to equal the single number of kind TBC005_3.
    auto window = make<TTBC005_3Form>(1000, 700);
    EXPECT_EQ(queriedBills(*window), text(QStringLiteral("SELECT BlNo FROM TBC005 WHERE BlKindNo = 'TBC005_3'")));
    window->RefreshActionStates();
    EXPECT_FALSE(window->Action(QStringLiteral("actAppendButton"))->isVisible());
    boxes.requests.clear();
    // Executing the action directly goes past the question of whether its button can be seen. The
    // form staying in Browse shows that the edit itself is held back.
    window->Action(QStringLiteral("actEdit"))->Execute();
    EXPECT_EQ(window->GetFormState(), FormStates::Browse);
    // The text deleteRow gives back is not looked at here. What counts is the next line: the
    // mirror is still there after the attempt.
    deleteRow(*window, "ShiftToBN", no.toUtf8().constData());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC005 WHERE BlKindNo = 'TBC005_3'")), 1);
}

// The order of the steps matters. C9's last month is closed before the first save, which is dated
// today and passes. C8's current month is closed only after that save, because otherwise the
// mirror would have stopped the first lend-out too.
TEST_P(LinkedLendOutsTest, ClosedMonthsHoldForTheLendOutAndForItsMirrorInTheBorrowingCompany)
{
    // addMonths falls back to the last day of a shorter month, so 31 March gives 28 or 29
    // February. The date therefore lies in the previous month on whatever day the test runs.
    const QDate today = QDate::currentDate(), lastMonth = today.addMonths(-1);
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('C9', %1, %2, 1)")
               .arg(lastMonth.year())
               .arg(lastMonth.month()));
    auto form = lendOut(2);
    ASSERT_EQ(save(*form), QString());
    const QString no = lastBill();
    // Moved out of the open month into the closed one: refused.
    form->Query(QStringLiteral("1=1"));
    editBill(*form, no);
    type(*form, "OperationDt", Variant(DateTime::fromQDate(lastMonth)));
    EXPECT_TRUE(save(*form).contains(QStringLiteral("业务日期不能小于结账日期！！！")));
    // The refused bill is still in edit, and the cancel drops the typed date so that the form is
    // left in a settled state.
    EXPECT_TRUE(form->Action(QStringLiteral("actCancel"))->Execute());

    // The borrowing company has closed this month: its mirror may not enter it, so the lend-out is not saved.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('C8', %1, %2, 1)")
               .arg(today.year())
               .arg(today.month()));
    auto closed = lendOut(3);
    EXPECT_TRUE(save(*closed).contains(QStringLiteral("已结账"))) << "the mirror's company's closed month";
    // The lend-out and its mirror are stored together or not at all. The refused lend-out of 3
    // leaves no bill behind, and K8 holds just the 2 of the first one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC009 WHERE BlKindNo = 'TBC009_5'")), 1);
    EXPECT_EQ(stock("K8"), 2.0);
}

// Both refusals come from the mirror's side. A new quantity of 2 is below the 3 already taken from
// the mirror line. Later the mirror is missing altogether, and the save has to fail instead of
// changing the lend-out alone.
TEST_P(LinkedLendOutsTest, AChangeWhoseMirrorIsGoneFailsNamingTheBillAndALineKeepsWhatWasTaken)
{
    auto form = lendOut(5);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();

    // What a later bill took of the mirror line stays: the line is not cut below it.
    direct(QStringLiteral("UPDATE TBC006 SET AddupOutInNum = 3 WHERE BlKindNo = 'TBC005_3'"));
    form->Query(QStringLiteral("1=1"));
    editBill(*form, no);
    setNum(*form, 2);
    EXPECT_TRUE(save(*form).contains(QStringLiteral("数量不能小于被导出数！")));
    EXPECT_TRUE(form->Action(QStringLiteral("actCancel"))->Execute());

    // The mirror is removed by plain SQL, past the programme's own delete, so no booking is
    // reversed. K9 therefore still stands at 20 − 5 = 15 afterwards.
    direct(QStringLiteral("DELETE FROM TBC006 WHERE BlKindNo = 'TBC005_3'"));
    direct(QStringLiteral("DELETE FROM TBC005 WHERE BlKindNo = 'TBC005_3'"));
    form->Query(QStringLiteral("1=1"));
    editBill(*form, no);
    setNum(*form, 4);
    // The borrowing depot was the mirror's: the user gives it again.
    type(*form, "InDepotNo", QStringLiteral("K8"));
    const QString refused = save(*form);
    EXPECT_TRUE(refused.contains(no)) << "the save names the bill whose mirror is missing: " << refused.toStdString();
    // The lend-out's line was to become 4. Reading 5 here and 15 in K9 shows that the refused save
    // took back its own part of the work as well.
    EXPECT_EQ(text(QStringLiteral("SELECT Num FROM TBC010 WHERE BlNo = '%1'").arg(no)), QStringLiteral("5"));
    EXPECT_EQ(stock("K9"), 15.0);
}

} // namespace

// Linked returns: C9 takes back into K9 what two linked lend-outs (A: 5, B: 3)
// lent C8's K8; a third (1, to C7, also out of K9) cannot join them.
class LinkedReturnsTest : public LinkedLendOutsTest {
protected:
    // After this set-up K9 holds 20 − 5 − 3 − 1 = 11, K8 holds 8 and K7 holds 1. The expected
    // figures in the tests below start from there.
    void SetUp() override
    {
        LinkedLendOutsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // C7 and K7 have to exist before the third lend-out is saved, because its mirror is
        // written into C7's books at that moment.
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C7', 'C7', '华北七公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K7', 'K7', '七号库', 'C7', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC009_6_9', 'GJH', '关联还入', 'TBC009_6', 1)"));
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC009_6'"));
        // With this setting a saved return stays at STA, where the tests can still change and
        // delete it.
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC009_6', 1)"));
        for (double num : {5.0, 3.0}) {
            auto form = lendOut(num);
            ASSERT_EQ(save(*form), QString());
            (num == 5.0 ? ja : jb) = lastBill();
        }
        auto other = lendOut(1, "C7");
        type(*other, "InDepotNo", QStringLiteral("K7"));
        ASSERT_EQ(save(*other), QString());
        jc = lastBill();
        // Puts the three lend-outs into REA, the state a check gives them, without running three
        // checks. The statement writes to the lend-outs' heads and not to the borrow-ins.
        direct(QStringLiteral("UPDATE TBC009 SET BlProcStateNo = 'REA' WHERE BlKindNo = 'TBC009_5'"));
    }
    // A return picked from A and B (C7's lend-out refused on the way), given back `fromA` and `fromB`.
    std::unique_ptr<TTBC009_6Form> picked(double fromA, double fromB)
    {
        auto form = make<TTBC009_6Form>(1000, 700);
        // The handler must be in place before AppendFromLendOuts runs, because that call opens the
        // dialog and the handler plays the user in it. An ASSERT inside it ends the handler alone,
        // and the test goes on after it.
        form->runPickDialog = asUser<TTBC009_2ImportDlg>([&](TTBC009_2ImportDlg& dlg) {
            dlg.Conditions.from->setDate(QDate::currentDate().addDays(-1));
            dlg.Conditions.to->setDate(QDate::currentDate());
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            QStringList listed = listOf(dlg.ImportMasterEx, {"BlNo"});
            listed.sort();
            EXPECT_EQ(listed, (QStringList{ja, jb, jc}));
            while (dlg.MarkedCount() > 0) dlg.MarkTitleClick();
            // The order is chosen on purpose: C7's lend-out is tried while A is already marked, so
            // there is a borrower to differ from. B comes last to show that the refused mark did
            // not disturb the choice, which ends with 2 marked.
            for (const QString& no : {ja, jc, jb}) {
                ASSERT_TRUE(dlg.ImportMasterEx.Locate(QStringLiteral("BlNo"), Variant(no)));
                // Cleared before each mark, so the message looked at below belongs to this mark
                // and not to an earlier one.
                boxes.requests.clear();
                dlg.ToggleCurrentMark();
                if (no == jc) {
                    EXPECT_FALSE(dlg.ImportMasterEx.FieldByName(QStringLiteral("MasterMark")).AsBoolean());
                    EXPECT_TRUE(!boxes.requests.isEmpty() && boxes.requests.last().text.contains(QStringLiteral("借入公司不同")))
                        << "another borrowing company's lend-out is refused (8083)";
                }
            }
            EXPECT_EQ(dlg.MarkedCount(), 2);
            dlg.btnActionImport->click();
        });
        EXPECT_TRUE(form->AppendFromLendOuts());
        // The head is filled from the picked lend-outs: C8 is the company giving back and K8 the
        // depot the goods leave. This is why lend-outs of different borrowers cannot share one
        // return.
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString(), QStringLiteral("C8"));
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("InDepotNo")).AsString(), QStringLiteral("K8"));
        EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("BlnCost2")).DisplayLabel(), QStringLiteral("还入成本"));
        type(*form, "OperationTypeNo", QStringLiteral("TBC009_6_9"));
        giveBack(*form, fromA, fromB);
        return form;
    }
    // Tells the lines apart by the lend-out they came from, not by their position: A's line gets
    // fromA and any other line fromB. The amount is typed along with the number at the lend-outs'
    // price of 20, so 3 and 2 give 60 and 40. The form must be in append or edit.
    void giveBack(TTBC009_6Form& form, double fromA, double fromB)
    {
        for (form.datasetDetail.First(); !form.datasetDetail.Eof(); form.datasetDetail.Next()) {
            const double num = form.datasetDetail.FieldByName(QStringLiteral("ShiftToBN")).AsString() == ja ? fromA : fromB;
            form.datasetDetail.Edit();
            type(form.datasetDetail, "Num", Variant(num));
            type(form.datasetDetail, "TxSum", Variant(Currency::fromDouble(num * 20)));
            form.datasetDetail.Post();
        }
    }
    // What each lend-out line and its borrow-in copy have back, the links, the mirror return-out, both depots.
    QString returned()
    {
        // The two tables are keyed differently. A lend-out line in TBC010 is found by its own bill
        // number, while its borrow-in copy in TBC006 has a number of its own and is found by the
        // lend-out it names in ShiftToBN.
        const auto back = [&](const char* kind, const char* table, const QString& no) {
            return scalar(QStringLiteral("SELECT AddupTurnNum FROM %1 WHERE BlKindNo = '%2' AND %3 = '%4'")
                              .arg(QLatin1String(table), QLatin1String(kind),
                                   QLatin1String(QLatin1String(table) == u"TBC010" ? "BlNo" : "ShiftToBN"), no))
                .toDouble();
        };
        const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC009 WHERE BlKindNo = 'TBC009_6'"));
        const QString head = text(QStringLiteral("SELECT ComNo || '>' || CAUnitNo || ' ' || DepotNo || ' ' || BlProcStateNo FROM TBC005 WHERE "
                                                 "BlKindNo = 'TBC005_4' AND ShiftToBlKindNo = 'TBC009_6' AND ShiftToBN = '%1'")
                                      .arg(no));
        const QStringList lines = listOf(*bills::openRows(dm->DBConn,
                                                          QStringLiteral("SELECT Num, BorrowCost FROM TBC006 WHERE BlKindNo = 'TBC005_4' AND "
                                                                         "ShiftToBlKindNo = 'TBC009_6' AND ShiftToBN = :No ORDER BY RowMark"),
                                                          {{QStringLiteral("No"), no}}),
                                         {"Num", "BorrowCost"});
        // Head and lines go into one arg() call, so a percent sign in the first could not be taken
        // for a place to fill by the second. The doubles come out without trailing zeros, and 11.0
        // reads "11".
        return QStringLiteral("%1/%2 borrowed %3/%4 links %5 mirror %6 [%7] K9 %8 K8 %9")
            .arg(back("TBC009_5", "TBC010", ja))
            .arg(back("TBC009_5", "TBC010", jb))
            .arg(back("TBC005_3", "TBC006", ja))
            .arg(back("TBC005_3", "TBC006", jb))
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM TBC039 WHERE BlKindNo = 'TBC009_6' AND ShiftToBlKindNo = 'TBC009_5'")))
            .arg(head, lines.join(u','))
            .arg(stock("K9"))
            .arg(stock("K8"));
    }
    QString ja, jb, jc;
};

TEST_P(LinkedReturnsTest, TheReturnKeepsItsMirrorReturnOutAndBothDepotsThroughChangeAndDelete)
{
    EXPECT_EQ(returned(), QStringLiteral("0/0 borrowed 0/0 links 0 mirror  [] K9 11 K8 8"));
    auto form = picked(3, 2);
    ASSERT_EQ(form->datasetDetail.RecordCount(), 2);
    EXPECT_EQ(save(*form), QString());
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC009 WHERE BlKindNo = 'TBC009_6'"));
    EXPECT_TRUE(no.startsWith(u"GJH")) << no.toStdString();
    EXPECT_TRUE(text(QStringLiteral("SELECT GHBlNo FROM VBC009_04 WHERE BlNo = '%1'").arg(no)).startsWith(u"GHC"));
    // One merged line of 5; the borrowing company gives the 5 out of K8, the lending one takes them into K9.
    EXPECT_EQ(returned(), QStringLiteral("3/2 borrowed 3/2 links 2 mirror C8>C9 K8 STA [5/44.25] K9 16 K8 3"));

    // Lowered to 2 + 1: each lend-out line and its borrow-in copy get back their share; the mirror follows.
    form->Query(QStringLiteral("1=1"));
    editBill(*form, no);
    // The mirror merges both lend-outs into one line, but the return keeps a line for each.
    // Without that, the change below could not be shared out between A and B.
    EXPECT_EQ(listOf(form->datasetDetail, {"ShiftToBN", "Num"}), (QStringList{ja + QStringLiteral("/3"), jb + QStringLiteral("/2")}));
    giveBack(*form, 2, 1);
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(returned(), QStringLiteral("2/1 borrowed 2/1 links 2 mirror C8>C9 K8 STA [3/26.55] K9 14 K8 5"));

    // More than a lend-out line holds is refused, and nothing moves.
    editBill(*form, no);
    // A was lent 5, so 6 is too much even with the 2 this bill already gave back counted as free
    // again. B's 1 is unchanged and allowed, yet the bill is refused as a whole.
    giveBack(*form, 6, 1);
    EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了")));
    EXPECT_TRUE(form->Action(QStringLiteral("actCancel"))->Execute());
    EXPECT_EQ(returned(), QStringLiteral("2/1 borrowed 2/1 links 2 mirror C8>C9 K8 STA [3/26.55] K9 14 K8 5"));

    // Deleted: the mirror goes, the lend-out lines get all back, both stock effects are reversed.
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(returned(), QStringLiteral("0/0 borrowed 0/0 links 0 mirror  [] K9 11 K8 8"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC006 WHERE BlKindNo = 'TBC005_4'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockLedger WHERE BlKindNo IN ('TBC009_6', 'TBC005_4')")), 0);
}

// The counterpart of the lend-out test for returns, with the same two barriers: the form's check
// on save, and the procedure when the row is changed past the form.
TEST_P(LinkedReturnsTest, ACompanyTakesBackFromNoOtherThanAnotherCompanyAndTheServerRefusesItToo)
{
    auto form = picked(1, 1);
    type(*form, "CAUnitNo", QStringLiteral("C9"));
    EXPECT_TRUE(save(*form).contains(QStringLiteral("\"还入公司\"不能与\"还出公司\"相同!")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC009 WHERE BlKindNo = 'TBC009_6'")), 0);
    EXPECT_TRUE(form->Action(QStringLiteral("actCancel"))->Execute());

    // The same lend-outs can be picked again, because the refused return wrote nothing and both
    // are still fully open.
    auto ok = picked(1, 1);
    ASSERT_EQ(save(*ok), QString());
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC009 WHERE BlKindNo = 'TBC009_6'"));
    try {
        // As with lend-outs, the check throws before commit(), so the scope's end undoes the
        // update and the return keeps C8.
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC009_6"), 203, {no}));
        bills::execute(dm->DBConn, QStringLiteral("UPDATE TBC009 SET CAUnitNo = 'C9' WHERE BlKindNo = 'TBC009_6' AND BlNo = :No"),
                       {{QStringLiteral("No"), no}});
        bills::callProcedure(dm->DBConn, QStringLiteral("CheckLinkedCompanies;1"),
                             {{QStringLiteral("@BlKindNo"), QStringLiteral("TBC009_6")}, {QStringLiteral("@BlNo"), no}});
        scope.commit();
        ADD_FAILURE() << "the server let equal companies through";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("相同"))) << e.what();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitNo FROM TBC009 WHERE BlNo = '%1'").arg(no)), QStringLiteral("C8"));
}

// Starts from an ordinary return that did move stock, 16 in K9 and 3 in K8, and then ties it to a
// sale. One TBC018 row is enough for the whole return: neither its line of 3 nor its line of 2 is
// booked any more.
TEST_P(LinkedReturnsTest, ALinkedSalesPaperReturnBooksNeitherItsOwnDepotNorItsMirrors)
{
    auto form = picked(3, 2);
    ASSERT_EQ(save(*form), QString());
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC009 WHERE BlKindNo = 'TBC009_6'"));
    const QString mirrorNo = text(QStringLiteral("SELECT GHBlNo FROM VBC009_04 WHERE BlNo = '%1'").arg(no));
    EXPECT_EQ(stock("K9"), 16.0);
    EXPECT_EQ(stock("K8"), 3.0);
    // Listed as a linked sale's return, the pair booked again moves nothing: the goods were sold, not brought back.
    direct(QStringLiteral("INSERT INTO TBC018 (SellBN, SellRowMark, SellNum, BlnBlKindNo, BlnBN, BlnRowMark, ReturnInBlKindNo, ReturnInBN, "
                          "ReturnInRowMark) VALUES ('GXS1', 1, 5, 'TBC009_5', '%1', 1, 'TBC009_6', '%2', 1)")
               .arg(ja, no));
    TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC009_6"), 203, {no}));
    // For each bill of the pair, type 2 takes the old booking off and type 1 books anew. The first
    // gives K9 16 − 5 = 11 and K8 3 + 5 = 8. The second adds nothing because of the sale, so the
    // figures stay there.
    for (const auto& [kind, bill] : {std::pair{QStringLiteral("TBC009_6"), no}, std::pair{QStringLiteral("TBC005_4"), mirrorNo}})
        for (int operType : {2, 1})
            bills::callProcedure(dm->DBConn, QStringLiteral("Time_calculate;1"),
                                 {{QStringLiteral("@BlKindNo"), kind},
                                  {QStringLiteral("@BlNo"), bill},
                                  {QStringLiteral("@OperType"), operType},
                                  {QStringLiteral("@CheckMinStockMark"), operType == 2 ? Variant(0) : Variant::null()}});
    scope.commit();
    EXPECT_EQ(stock("K9"), 11.0);
    EXPECT_EQ(stock("K8"), 8.0);
}


// The batch window over the linked returns' account set: C8 owes C9 the 5 and 3 of A and B (K8 holds them), C7 owes
// C9 the 1 of the third.
class LinkedBatchTest : public LinkedReturnsTest {
protected:
    // Builds the batch window through the returns form that provides it. runBillForm is replaced
    // before any action runs, so a bill the window prepares is handed to the test, which fills it
    // in and saves it, instead of being shown. Choosing C8 then loads its debts.
    void SetUp() override
    {
        LinkedReturnsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC003_3_9', 'GXS', '关联销售', 'TBC003_3', 1)"));
        returns = make<TTBC009_6Form>(1000, 700);
        batch = &returns->BatchForm();
        batch->runBillForm = [this](TvqQueryInputForm& form) { prepared = &form; };
        batch->Initialize();
        batch->show();
        choose(batch->BorrowCom, "C8");
    }
    void TearDown() override
    {
        // The forms go before the account set they show.
        returns.reset();
        LinkedReturnsTest::TearDown();
    }
    // Returns void because ASSERT_GE needs that. findData gives −1 for a code the box does not
    // offer, and the assertion then names the code instead of quietly clearing the choice.
    static void choose(QComboBox* combo, const char* code)
    {
        const int at = combo->findData(QString::fromLatin1(code));
        ASSERT_GE(at, 0) << code;
        combo->setCurrentIndex(at);
    }
    // The listed products with the shown quantities: product, then each visible column's value.
    QStringList listed()
    {
        TDataSet& o = batch->Overview();
        QStringList out;
        for (o.First(); !o.Eof(); o.Next()) {
            QStringList row{o.FieldByName(QStringLiteral("PrdWithinNo")).AsString()};
            for (int i = 0; i < o.FieldCount(); ++i) {
                TField& f = o.Fields(i);
                if (f.Visible() && (f.FieldName().startsWith(u"TEB_CKCOL") || f.FieldName().startsWith(u"TEB_ComCOL")) && !f.IsNull())
                    row << f.FieldName() + u'=' + QString::number(f.AsFloat());
            }
            out << row.join(u' ');
        }
        return out;
    }
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    // Keep this form alive as long as the two pointers below are used: the batch window is reached
    // through it, and neither pointer owns what it points to.
    std::unique_ptr<TTBC009_6Form> returns;
    TTBC009_6BatchForm* batch = nullptr;
    // Stays null until an action has prepared a bill, and so also tells the tests that an action
    // was refused.
    TvqQueryInputForm* prepared = nullptr;
};

TEST_P(LinkedBatchTest, TheWindowListsWhatTheBorrowerOwesAndFiltersByLenderAndStock)
{
    // The 8 owed to C9 are A's 5 and B's 3. The 1 lent to C7 does not appear, because the list is
    // for the borrower C8. For the same reason, choosing C7 as the lender empties it.
    EXPECT_EQ(listed(), QStringList{QStringLiteral("9001 TEB_CKCOLK8=8 TEB_ComCOLC9=8")});
    EXPECT_EQ(batch->Overview().FieldByName(QStringLiteral("TEB_ComCOLC9")).DisplayLabel(),
              QStringLiteral("欠") + text(QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = 'C9'")));
    choose(batch->LendCom, "C7");
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(batch->LabelCount->text(), QStringLiteral("记录数:0"));
    choose(batch->LendCom, "C9");
    EXPECT_EQ(listed(), QStringList{QStringLiteral("9001 TEB_CKCOLK8=8 TEB_ComCOLC9=8")});
    choose(batch->Depot, "K8");
    EXPECT_TRUE(batch->CKStaGroup->isVisible());
    // The stock filter weighs the depot against the debt. K8 holds 8 against 8 owed, so 9001 is
    // missing under choice 2, products that fall short, and listed under choice 1.
    batch->CKStaGroup->setCurrentIndex(2);
    EXPECT_EQ(listed(), QStringList()) << "no product is short in K8";
    batch->CKStaGroup->setCurrentIndex(1);
    EXPECT_EQ(listed().size(), 1);

    // Nothing ticked: the action stops at the empty choice.
    batch->TabControl1->setCurrentIndex(2);
    EXPECT_TRUE(batch->actReturn->isVisible());
    EXPECT_FALSE(batch->actSale->isVisible());
    boxes.requests.clear();
    // The depot filter is set but no product is ticked, so the action ends with its message and
    // hands over no bill.
    batch->actReturn->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("请选择商品！"));
    EXPECT_EQ(prepared, nullptr);
}

TEST_P(LinkedBatchTest, AReturnTakesAsMuchAsTheDepotHoldsLineByLineAndTheWindowReadsItAgainAfterTheSave)
{
    // K8 holds 6 of the 8 owed: A's 5, then 1 of B's 3.
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 6, SepDepotStCost = 53.1 WHERE DepotNo = 'K8'"));
    // A combo box reports a change only when its index really changes, and C8 is already chosen.
    // Going to C9 and back makes the window read the stock that was just altered by SQL.
    choose(batch->BorrowCom, "C9");
    choose(batch->BorrowCom, "C8");
    batch->TabControl1->setCurrentIndex(2);
    choose(batch->Depot, "K8");
    choose(batch->LendCom, "C9");
    batch->Choice()->Select(Variant(QStringLiteral("9001")));
    batch->actReturn->Execute();
    ASSERT_NE(prepared, nullptr) << lastBox().toStdString();
    auto& form = *prepared;
    EXPECT_EQ(form.datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString(), QStringLiteral("C8"));
    EXPECT_EQ(form.datasetMaster.FieldByName(QStringLiteral("InDepotNo")).AsString(), QStringLiteral("K8"));
    // The 6 in K8 are dealt out in the order of the lend-outs: A gets its full 5, and 1 is left
    // for B. At a price of 20 the amounts are 100 and 20.
    EXPECT_EQ(listOf(form.datasetDetail, {"ShiftToBN", "Num", "TxSum"}),
              (QStringList{ja + QStringLiteral("/5/100"), jb + QStringLiteral("/1/20")}));
    type(form, "DepotNo", QStringLiteral("K9"));
    type(form, "DeptNo", QStringLiteral("D9"));
    type(form, "EmpNo", QStringLiteral("E9"));
    type(form, "OperationTypeNo", QStringLiteral("TBC009_6_9"));
    EXPECT_EQ(save(form), QString());
    // All 6 go back: K9 rises from 11 to 17, K8 falls to 0, and the mirror's cost is 6 × 8.85 =
    // 53.1.
    EXPECT_EQ(returned(), QStringLiteral("5/1 borrowed 5/1 links 2 mirror C8>C9 K8 STA [6/53.1] K9 17 K8 0"));
    // Told of the save, the window reads the debts again: 2 of B still owed, nothing left in K8.
    EXPECT_EQ(listed(), QStringList{QStringLiteral("9001 TEB_ComCOLC9=2")});
}

// Selling to the borrower what it already holds settles the debt without moving goods. One save
// therefore has to write the sale, its links in TBC018, a return on paper and that return's
// mirror, and one delete has to remove them all again.
TEST_P(LinkedBatchTest, ASavedLinkedSaleClosesTheOpenLinesOnceWithItsPaperReturnAndReturnOut)
{
    batch->TabControl1->setCurrentIndex(1);
    choose(batch->Depot, "K8");
    choose(batch->LendCom, "C9");
    batch->Choice()->Select(Variant(QStringLiteral("9001")));
    batch->actSale->Execute();
    ASSERT_NE(prepared, nullptr) << lastBox().toStdString();
    auto& sale = *prepared;
    EXPECT_EQ(listOf(sale.datasetDetail, {"ShiftToBN", "Num", "TxSum"}), (QStringList{ja + QStringLiteral("/5/100"), jb + QStringLiteral("/3/60")}));
    EXPECT_FALSE(sale.MasterControl(QStringLiteral("CAUnitNo"))->isEnabled()) << "the buyer is the borrowing company";
    EXPECT_TRUE(sale.MasterControl(QStringLiteral("DepotNo"))->isEnabled());
    type(sale, "DepotNo", QStringLiteral("K9"));
    type(sale, "DeptNo", QStringLiteral("D9"));
    type(sale, "EmpNo", QStringLiteral("E9"));
    type(sale, "OperationTypeNo", QStringLiteral("TBC003_3_9"));
    EXPECT_EQ(save(sale), QString());
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC003 WHERE BlKindNo = 'TBC003_3'"));
    // One paper return of both lines, linked per lend-out line; the lend-out lines closed, and their borrow-in lines with them.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC009 WHERE BlKindNo = 'TBC009_6'")), 1);
    const QString back = text(QStringLiteral("SELECT BlNo FROM TBC009 WHERE BlKindNo = 'TBC009_6'"));
    EXPECT_EQ(listOf(*bills::openRows(dm->DBConn, QStringLiteral("SELECT BlnBN, SellNum, ReturnInBlKindNo FROM TBC018 WHERE SellBlKindNo = "
                                                                 "'TBC003_3' AND SellBN = :No ORDER BY BlnBN"),
                                      {{QStringLiteral("No"), no}}),
                     {"BlnBN", "SellNum", "ReturnInBlKindNo"}),
              (QStringList{ja + QStringLiteral("/5/TBC009_6"), jb + QStringLiteral("/3/TBC009_6")}));
    EXPECT_EQ(listOf(*bills::openRows(dm->DBConn, QStringLiteral("SELECT BlNo, Num, AddupTurnNum FROM TBC010 WHERE BlKindNo = 'TBC009_5' "
                                                                 "AND BlNo IN (:A, :B) ORDER BY BlNo"),
                                      {{QStringLiteral("A"), ja}, {QStringLiteral("B"), jb}}),
                     {"Num", "AddupTurnNum"}),
              (QStringList{QStringLiteral("5/5"), QStringLiteral("3/3")}));
    // The sum takes in C7's borrow-in as well. It adds 0, so 8 is exactly A's 5 and B's 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(AddupTurnNum) FROM TBC006 WHERE BlKindNo = 'TBC005_3'")).toDouble(), 8.0);
    // Its return-out in C8's books, out of K8, row for row.
    EXPECT_EQ(text(QStringLiteral("SELECT ComNo || '>' || CAUnitNo || ' ' || DepotNo FROM TBC005 WHERE BlKindNo = 'TBC005_4' AND "
                                  "ShiftToBlKindNo = 'TBC009_6' AND ShiftToBN = '%1'")
                       .arg(back)),
              QStringLiteral("C8>C9 K8"));
    // Unlike a return entered by hand, whose mirror merges its lines, this mirror keeps one row
    // for each row of the return. The join on row mark and quantity finds both.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC006 M INNER JOIN TBC010 R ON R.BlKindNo = 'TBC009_6' AND R.BlNo = M.ShiftToBN "
                                   "AND R.RowMark = M.RowMark AND R.Num = M.Num WHERE M.BlKindNo = 'TBC005_4'")),
              2);
    // The goods stay where the lend-out put them: C8 bought what it held.
    EXPECT_EQ(stock("K9"), 11.0);
    EXPECT_EQ(stock("K8"), 8.0);
    // The window, told of the save, finds nothing owed; another save tells it again and nothing more is written.
    EXPECT_EQ(listed(), QStringList());
    // sendEvent delivers at once and does not take the event over, so it may live on the stack.
    // The repeat shows that being told twice of the same sale writes no second return and no
    // further links.
    TBillSavedEvent again(&sale);
    QCoreApplication::sendEvent(batch, &again);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC009 WHERE BlKindNo = 'TBC009_6'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC018")), 2);

    // Deleted: the lines are open again, the paper return and its return-out gone.
    sale.Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(sale, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC009 WHERE BlKindNo = 'TBC009_6'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC005 WHERE BlKindNo = 'TBC005_4'")), 0);
    // With the sale gone, nothing counts as given back on any linked lend-out, and K8 still holds
    // 8, since neither the sale nor its delete moved stock.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(AddupTurnNum) FROM TBC010 WHERE BlKindNo = 'TBC009_5'")).toDouble(), 0.0);
    EXPECT_EQ(stock("K8"), 8.0);
}

TEST_P(LinkedBatchTest, AnOperatorWithTheSaleRightsSellsWhatHisCompanyBorrowed)
{
    // Without the right to enter linked sales, none is prepared.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2905, 104), (2, 2885, 104)"));
    // The sale must wait for its check, so that it starts at STA and the check and its withdrawal
    // further down have a state to move.
    direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC003_3'"));
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC003_3', 1)"));
    // Makes the same choices each time, so the two runs differ in the operator's rights alone. The
    // boxes are cleared just before the action, and lastBox() then holds that action's message.
    const auto sell = [this] {
        batch->TabControl1->setCurrentIndex(1);
        choose(batch->Depot, "K8");
        choose(batch->LendCom, "C9");
        batch->Choice()->Select(Variant(QStringLiteral("9001")));
        boxes.requests.clear();
        batch->actSale->Execute();
    };
    ASSERT_EQ(dm->Permission->Login(2, seededPassword(2)), LoginAccepted);
    sell();
    EXPECT_EQ(prepared, nullptr);
    EXPECT_EQ(lastBox(), QStringLiteral("您没有新增此单据的权限！"));
    // With them, the window and the sale are his; the linked return it writes goes with the sale.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2905, 201), (2, 2905, 203), (2, 2905, 204), "
                          "(2, 2905, 236), (2, 2905, 237)"));
    // The login is repeated after the insert, so that the operator works with the rights just
    // added and not with those of his first login.
    ASSERT_EQ(dm->Permission->Login(2, seededPassword(2)), LoginAccepted);
    sell();
    ASSERT_NE(prepared, nullptr) << lastBox().toStdString();
    auto& sale = *prepared;
    type(sale, "DepotNo", QStringLiteral("K9"));
    type(sale, "DeptNo", QStringLiteral("D9"));
    type(sale, "EmpNo", QStringLiteral("E9"));
    type(sale, "OperationTypeNo", QStringLiteral("TBC003_3_9"));
    EXPECT_EQ(save(sale), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC009 WHERE BlKindNo = 'TBC009_6'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC005 WHERE BlKindNo = 'TBC005_4'")), 1);
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC003 WHERE BlKindNo = 'TBC003_3'"));
    // His check and its withdrawal carry the paper return and its return-out along.
    const auto states = [this]() -> QString {
        // MAX serves here just to read a single value: the two counts above have made sure that
        // there is one return and one return-out.
        return text(QStringLiteral("SELECT MAX(BlProcStateNo) FROM TBC009 WHERE BlKindNo = 'TBC009_6'")) + u'/' +
               text(QStringLiteral("SELECT MAX(BlProcStateNo) FROM TBC005 WHERE BlKindNo = 'TBC005_4'"));
    };
    EXPECT_EQ(states(), QStringLiteral("STA/STA"));
    // The two rounds build on each other: the withdrawal needs the REA that the check left behind.
    // The answers are queued anew for each round, and any box found in boxes.requests fails the
    // test under the action's name.
    for (const auto& [action, state] : {std::pair{"actDyCheck", "REA/REA"}, std::pair{"actDyCancelCheck", "STA/STA"}}) {
        sale.Query(QStringLiteral("1=1"));
        ASSERT_TRUE(sale.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        boxes.answers = {IDOK, IDYES, IDOK};
        boxes.requests.clear();
        sale.DoDyOperate(sale.Action(QString::fromLatin1(action)), QStringLiteral("'%1'").arg(no));
        for (const auto& r : boxes.requests) ADD_FAILURE() << action << ": " << r.text.toStdString();
        EXPECT_EQ(states(), QString::fromLatin1(state)) << action;
    }
    sale.Query(QStringLiteral("1=1"));
    // The delete comes after the withdrawal, when all three bills are back at STA, and the paper
    // return has to go with the sale.
    EXPECT_EQ(deleteRow(sale, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC009 WHERE BlKindNo = 'TBC009_6'")), 0);
}

// K8 holds 6 while C8 owes 8, so the prepared receipt asks for the missing 2. It is made out in
// C8's name for K8, the side that has to restock, and the test leaves it unsaved.
TEST_P(LinkedBatchTest, AReceiptMakesUpWhatTheDepotLacksOfAllItOwes)
{
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 6, SepDepotStCost = 53.1 WHERE DepotNo = 'K8'"));
    choose(batch->BorrowCom, "C9");
    choose(batch->BorrowCom, "C8");
    batch->TabControl1->setCurrentIndex(3);
    // The lender cannot be chosen on this tab, because the shortfall is measured against the debts
    // to all lenders together.
    EXPECT_FALSE(batch->LendCom->isVisible());
    choose(batch->Depot, "K8");
    batch->Choice()->Select(Variant(QStringLiteral("9001")));
    batch->actInput->Execute();
    ASSERT_NE(prepared, nullptr) << lastBox().toStdString();
    EXPECT_EQ(prepared->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(), QStringLiteral("C8"));
    EXPECT_EQ(prepared->datasetMaster.FieldByName(QStringLiteral("DepotNo")).AsString(), QStringLiteral("K8"));
    EXPECT_EQ(listOf(prepared->datasetDetail, {"PrdWithinNo", "Num"}), QStringList{QStringLiteral("9001/2")});
}

// Tests are registered under the name of their own fixture class, so a derived fixture does not
// run those of its base. Each of the three needs its own line here, and a new fixture in this
// style needs one too.
ORVIA_BOTH_BACKENDS(LinkedLendOutsTest);
ORVIA_BOTH_BACKENDS(LinkedReturnsTest);
ORVIA_BOTH_BACKENDS(LinkedBatchTest);
