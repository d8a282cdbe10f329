// Linked sales over a seeded account set on each backend: company C9 sells
// out of depot K9 (20 of 9001 at 8.85) to company C8, which takes the goods
// into its depot K8 by the receipt the sale keeps in the same save. The
// account set has the buyer confirm those receipts by hand.
#include "tests/modules/purchasing/PurchasingFixture.h"
#include "tests/support/LogIn.h"

#include "framework/data/bills/BillSql.h"
#include "framework/dialogs/THistbusiDialog.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/lending/LendingModule.h"
#include "modules/lending/linked/TTBC003_3Form.h"

using namespace orvia;
using namespace orvia::modules::lending;
using namespace orvia::testing;

namespace {

// Fixture for linked sales between C9 and C8. Its helpers type a sale into the real form, leave
// saving to the test, and then read the outcome straight from the tables, so what is compared is
// what the server stored and not what the form shows.
class LinkedSalesTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, not this one. Without
        // the return the inserts below would run on a data module that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        registerLendingModule();
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K9', 'K9', '九号库', 'C9', 0, 1), ('K8', 'K8', '八号库', 'C8', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC003_3_9', 'GXS', '关联销售', 'TBC003_3', 1)"));
        // The cost fits the quantity: 20 x 8.85 = 177. The quantities expected from stock("K9") in
        // the tests start from these 20.
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                              "VALUES ('C9', 'K9', '9001', 20, 177, 8.85)"));
        // Sales wait for their check, so that a saved one stays open to changes.
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC003_3'"));
        // The delete before it leaves this as the one row for the kind, whatever the base account
        // set held. Tests that want a sale in effect at once set IFNeedCheck back to 0.
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC003_3', 1)"));
    }
    // A new linked sale typed by hand: `num` of 9001 at 20 from C9's K9 to `buyer`'s K8.
    std::unique_ptr<TTBC003_3Form> sale(double num, const char* buyer = "C8")
    {
        // The form comes back with the sale still unsaved, so a test can add lines or expect a
        // refusal. The checks here are EXPECT and not ASSERT because an ASSERT cannot be used in a
        // function that returns a value.
        auto form = make<TTBC003_3Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*form, buyer);
        type(*form, "DepotNo", QStringLiteral("K9"));
        type(*form, "InDepotNo", QStringLiteral("K8"));
        type(*form, "OperationTypeNo", QStringLiteral("TBC003_3_9"));
        line(*form, "9001", {{"Num", Variant(num)}, {"Price", Variant(20)}});
        return form;
    }
    // Quantity of 9001 in one depot over its stock rows. K8 has no row at the start, and SUM over
    // no rows is null; COALESCE turns that into 0, so an untouched depot compares equal to 0.0.
    double stock(const char* depot)
    {
        return scalar(QStringLiteral("SELECT COALESCE(SUM(SepDepotStNum), 0) FROM TBC017 WHERE DepotNo = '%1' AND PrdWithinNo = '9001'")
                          .arg(QLatin1String(depot)))
            .toDouble();
    }
    // The highest number stands for the sale saved last, so read it right after the save and
    // before another sale is saved. A test with two sales keeps the first number in a variable.
    QString lastSale() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC003 WHERE BlKindNo = 'TBC003_3'")); }
    // The receipt: its companies, depot, state and lines (row mark/quantity/source row mark).
    QString receipt(const QString& no)
    {
        // The receipt is found by the sale it names, and its own kind is part of the condition, so
        // a receipt of another kind naming the same sale does not mix in. "C8>C9 K8 MAK" reads:
        // buyer C8, seller C9, into depot K8, state MAK.
        const QString head = text(QStringLiteral("SELECT ComNo || '>' || CAUnitNo || ' ' || DepotNo || ' ' || BlProcStateNo FROM TBC001 WHERE "
                                                 "BlKindNo = 'TBC001_3' AND ShiftToBlKindNo = 'TBC003_3' AND ShiftToBN = '%1'")
                                      .arg(no));
        // Ordered by row mark so that the text is the same on both backends. A sale with lines of
        // 5 and 2 gives [1/5/1,2/2/2]: the last figure of a line is the row mark of the sale's
        // line it came from.
        QStringList lines = listOf(*bills::openRows(dm->DBConn,
                                                    QStringLiteral("SELECT RowMark, Num, ShiftToBlRowMark FROM TBC002 WHERE BlKindNo = 'TBC001_3' AND "
                                                                   "ShiftToBlKindNo = 'TBC003_3' AND ShiftToBN = :No ORDER BY RowMark"),
                                                    {{QStringLiteral("No"), no}}),
                                   {"RowMark", "Num", "ShiftToBlRowMark"});
        return head + QStringLiteral(" [") + lines.join(u',') + u']';
    }
    // Changes the first line in the form's dataset only; nothing reaches the tables until the test
    // saves. The bill has to be open for changes first, which the callers do with editBill.
    void setNum(TTBC003_3Form& form, double num)
    {
        form.datasetDetail.First();
        form.datasetDetail.Edit();
        form.datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(num));
        form.datasetDetail.Post();
    }
};

// Follows one sale through its life and compares both sides at each stage. K9 goes from 20 to 13,
// then 14, then back to 20, while the receipt is created, rewritten and removed with the sale.
TEST_P(LinkedSalesTest, TheSaleKeepsItsReceiptThroughChangeAndDeleteAndMovesTheSellingDepot)
{
    auto form = sale(5);
    // A second line of the same product stays a line of its own: the receipt below has two lines
    // and not one of 7.
    line(*form, "9001", {{"Num", Variant(2)}, {"Price", Variant(20)}});
    EXPECT_EQ(save(*form), QString());
    const QString no = lastSale();
    // The number starts with the code of the operation type seeded in SetUp.
    EXPECT_TRUE(no.startsWith(u"GXS")) << no.toStdString();
    // Waiting for the buyer: the receipt books nothing yet.
    EXPECT_EQ(receipt(no), QStringLiteral("C8>C9 K8 MAK [1/5/1,2/2/2]"));
    // The seller's goods leave with the save although the sale still waits for its check: 20 - 5 -
    // 2 = 13. The buyer's depot stays at 0 because the receipt is still at MAK.
    EXPECT_EQ(stock("K9"), 13.0);
    EXPECT_EQ(stock("K8"), 0.0);

    // A purchase receipt of another kind naming the same sale stays as it is.
    direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, CAUnitNo, DepotNo, BlProcStateNo, ShiftToBlKindNo, ShiftToBN) VALUES "
                          "('TBC001', 'JH77', 'C8', 'S1', 'K8', 'STA', 'TBC003_3', '%1')")
               .arg(no));

    // The condition is true for every row, so the list is read again without a filter and holds
    // the sale just saved before editBill looks for it.
    form->Query(QStringLiteral("1=1"));
    editBill(*form, no);
    setNum(*form, 6);
    // The cursor goes to the line of 2, so the first line with its new quantity stays. After the
    // save the receipt has lost row 2 as well, and K9 holds 20 - 6 = 14.
    form->datasetDetail.Last();
    form->datasetDetail.Delete();
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(receipt(no), QStringLiteral("C8>C9 K8 MAK [1/6/1]"));
    EXPECT_EQ(stock("K9"), 14.0);

    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    // Heads and lines are counted apart, so receipt lines left behind without their head would
    // show up here.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE BlKindNo = 'TBC001_3'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC002 WHERE BlKindNo = 'TBC001_3'")), 0);
    // JH77 names the same sale but is of kind TBC001. That it is still there shows the delete
    // picks receipts by kind as well as by the sale they name.
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC001 WHERE BlNo = 'JH77'")), QStringLiteral("STA"));
    EXPECT_EQ(stock("K9"), 20.0);
}

// Runs the whole path as login 2, whose added rights all name object 2905. The first half shows
// what goes through with the sale, the second half that the same login cannot reach a receipt by
// other ways.
TEST_P(LinkedSalesTest, AnOperatorWithTheSaleRightsSavesChangesAndDeletesASaleWithItsReceipt)
{
    // Rights on the linked sale alone: its receipt in the buyer's books goes with the sale, not with the receipts' rights.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2905, 201), (2, 2905, 203), (2, 2905, 204), "
                          "(2, 2905, 104), (2, 2905, 236), (2, 2905, 237)"));
    // Everything after this depends on who is logged in, so a failed login has to stop the test;
    // going on under the earlier login would prove nothing about these rights.
    ASSERT_EQ(dm->Permission->Login(2, seededPassword(2)), LoginAccepted);
    auto form = sale(5);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastSale();
    EXPECT_EQ(receipt(no), QStringLiteral("C8>C9 K8 MAK [1/5/1]"));
    EXPECT_EQ(stock("K9"), 15.0);
    // His check moves the sale on, and its receipt follows (the buyer confirms it still: it waits).
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '9'"));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // The answers are laid down before the step, for the questions it may ask. The recorded boxes
    // are cleared at the same point, so whatever is found afterwards comes from this step alone.
    boxes.answers = {IDOK, IDYES, IDOK};
    boxes.requests.clear();
    // The bill number is handed over already in quotes, as a text literal.
    form->DoDyOperate(form->Action(QStringLiteral("actDyCheck")), QStringLiteral("'%1'").arg(no));
    // A box recorded during the step fails the test and gives its text as the reason, which says
    // more than the state comparison that would fail after it.
    for (const auto& r : boxes.requests) ADD_FAILURE() << r.text.toStdString();
    EXPECT_EQ(receipt(no), QStringLiteral("C8>C9 K8 REA [1/5/1]"));
    EXPECT_EQ(stock("K8"), 5.0) << "the receipt in effect brings the goods into the buyer's depot";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TBC001_3'")), 1) << "and owes the seller";
    boxes.requests.clear();
    // Cancelling has to undo both effects of the check: the 5 leave K8 again and the entry in
    // TCC010 disappears, not merely the state of the receipt.
    form->DoDyOperate(form->Action(QStringLiteral("actDyCancelCheck")), QStringLiteral("'%1'").arg(no));
    for (const auto& r : boxes.requests) ADD_FAILURE() << r.text.toStdString();
    EXPECT_EQ(receipt(no), QStringLiteral("C8>C9 K8 MAK [1/5/1]"));
    EXPECT_EQ(stock("K8"), 0.0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TBC001_3'")), 0);
    form->Query(QStringLiteral("1=1"));
    editBill(*form, no);
    // The sale can be changed again because the cancel put its receipt back to MAK. The order of
    // the steps matters here: check, cancel, change, delete.
    setNum(*form, 3);
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(receipt(no), QStringLiteral("C8>C9 K8 MAK [1/3/1]"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE BlKindNo = 'TBC001_3'")), 0);
    EXPECT_EQ(stock("K9"), 20.0);

    // The sale's rights open no receipt on their own: a receipt written outside a sale's save is refused.
    EXPECT_ANY_THROW({
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC001_3"), 201, {QStringLiteral("GJ99")}));
        bills::execute(dm->DBConn, QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, CAUnitNo, DepotNo, BlProcStateNo) VALUES "
                                                  "('TBC001_3', 'GJ99', 'C8', 'C9', 'K8', 'MAK')"));
        scope.commit();
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE BlKindNo = 'TBC001_3'")), 0);

    // Nor, inside the change of one sale, the receipt of another.
    auto first = sale(1);
    EXPECT_EQ(save(*first), QString());
    // Has to be read before the second sale is saved, since lastSale() would then give the second
    // number.
    const QString one = lastSale();
    auto second = sale(2);
    EXPECT_EQ(save(*second), QString());
    // The receipt that belongs to the second sale, while `one` is the first sale. The pair does
    // not match on purpose.
    const QString other = text(QStringLiteral("SELECT BlNo FROM TBC001 WHERE BlKindNo = 'TBC001_3' AND ShiftToBN = '%1'").arg(lastSale()));
    // The outer scope is a change this login may make. Inside it the receipt of the other sale is
    // opened, and it is this step beyond the sale's own receipt that has to fail.
    EXPECT_ANY_THROW({
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC003_3"), 203, {one}));
        OpenOperation(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC001_3"), 203, {other}));
        bills::execute(dm->DBConn, QStringLiteral("UPDATE TBC002 SET Num = 9 WHERE BlKindNo = 'TBC001_3' AND BlNo = :No"),
                       {{QStringLiteral("No"), other}});
        scope.commit();
    });
    // Still the 2 from the second sale, not the 9 of the attempted update.
    EXPECT_EQ(text(QStringLiteral("SELECT Num FROM TBC002 WHERE BlKindNo = 'TBC001_3' AND BlNo = '%1'").arg(other)), QStringLiteral("2"));
}

// One saved sale gives the history something to show. The second form stays unsaved throughout, so
// its own line must not turn up in the result.
TEST_P(LinkedSalesTest, TheHistoryShowsTheEarlierSalesOfTheProductBetweenTheTwoCompanies)
{
    auto first = sale(5);
    ASSERT_EQ(save(*first), QString());
    auto form = make<TTBC003_3Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    typeOrder(*form, "C8");
    QStringList shown;
    // Takes the place of showing the dialog: the rows are copied into `shown` at the moment it
    // would open. An empty `shown` therefore means it did not open or had no rows.
    form->runHistoryDialog = [&](THistbusiDialog& dlg) { shown = listOf(dlg.Rows, {"Num", "Price"}); };
    // Each thing the history needs is asked for, the product last.
    boxes.requests.clear();
    form->Action(QStringLiteral("ActQueHistBusi"))->Execute();
    // The test for an empty list comes first because last() may not be called on an empty list.
    EXPECT_TRUE(!boxes.requests.isEmpty() && boxes.requests.last().text == QStringLiteral("请输入商品。"));
    EXPECT_TRUE(shown.isEmpty());
    line(*form, "9001", {{"Num", Variant(1)}, {"Price", Variant(21)}});
    boxes.requests.clear();
    form->Action(QStringLiteral("ActQueHistBusi"))->Execute();
    EXPECT_TRUE(boxes.requests.isEmpty());
    // The line of 1 at 21 typed above is not among them; the one row is the saved sale of 5 at 20.
    EXPECT_EQ(shown, QStringList{QStringLiteral("5/20")});
}

// In this test PutInMark tells the two stages apart: 1 while the sale waits to be handed over, 2
// once it has been. The stock of K9 moves with that mark and not with the first save.
TEST_P(LinkedSalesTest, AShortSaleWaitsIsHandedOverAndBackAndAConfirmedReceiptHoldsTheCancel)
{
    // No check step, receipts follow their sales, and a shortage only warns: 25 of 20 waits for "提交出库".
    direct(QStringLiteral("UPDATE TAS033 SET IFNeedCheck = 0 WHERE BlKindNo = 'TBC003_3'"));
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo IN ('9', '39')"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType, UserIfStart) VALUES "
                          "('39', '负库存控制', 1, 1, 1)"));
    // The settings were changed in the table directly, so the dataset is closed to keep rows read
    // earlier from being used further.
    dm->DataSetTAS115.Close();
    // 5 more than the 20 in stock. The save succeeds and keeps the receipt with the full 25, but
    // the sale stays at MAK/1.
    auto form = sale(25);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastSale();
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || PutInMark FROM TBC003 WHERE BlKindNo = 'TBC003_3' AND BlNo = '%1'").arg(no)),
              QStringLiteral("MAK/1"));
    EXPECT_EQ(receipt(no), QStringLiteral("C8>C9 K8 MAK [1/25/1]"));

    // Enough stock now: handed over, the goods leave; the sale is not yet in effect, so its receipt waits.
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 30, SepDepotStCost = 265.5 WHERE DepotNo = 'K9'"));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // Called by hand so that the state of the actions fits the row just located before one of them
    // is executed. The same pair of steps comes before each later hand-over and cancel.
    form->ActionList()->UpdateActions();
    boxes.answers = {IDOK, IDOK, IDOK};
    boxes.requests.clear();
    form->Action(QStringLiteral("ActRefer"))->Execute();
    EXPECT_TRUE(!boxes.requests.isEmpty() && boxes.requests.last().text.contains(QStringLiteral("提交成功")));
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || PutInMark FROM TBC003 WHERE BlKindNo = 'TBC003_3' AND BlNo = '%1'").arg(no)),
              QStringLiteral("STA/2"));
    EXPECT_EQ(receipt(no), QStringLiteral("C8>C9 K8 MAK [1/25/1]"));
    // 30 - 25 = 5. The buyer's depot gets nothing yet, since the receipt is still at MAK.
    EXPECT_EQ(stock("K9"), 5.0);
    EXPECT_EQ(stock("K8"), 0.0);

    // Taken back: the goods are in the selling depot again.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    form->ActionList()->UpdateActions();
    form->Action(QStringLiteral("ActCancelRefer"))->Execute();
    EXPECT_EQ(text(QStringLiteral("SELECT PutInMark FROM TBC003 WHERE BlKindNo = 'TBC003_3' AND BlNo = '%1'").arg(no)), QStringLiteral("1"));
    EXPECT_EQ(stock("K9"), 30.0);

    // Once the buyer confirms receipts himself and has confirmed this one, the cancel is refused.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    form->ActionList()->UpdateActions();
    // Handed over a second time, so that there is again something to cancel once the receipt is
    // confirmed.
    form->Action(QStringLiteral("ActRefer"))->Execute();
    // The buyer's confirmation is written straight into the tables, in two parts: the setting that
    // makes it his step, and the receipt's state REA in the update that follows.
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType, UserIfStart) VALUES "
                          "('9', '进货确认', 1, 0, 1)"));
    direct(QStringLiteral("UPDATE TBC001 SET BlProcStateNo = 'REA' WHERE BlKindNo = 'TBC001_3' AND ShiftToBN = '%1'").arg(no));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    form->ActionList()->UpdateActions();
    boxes.requests.clear();
    form->Action(QStringLiteral("ActCancelRefer"))->Execute();
    EXPECT_TRUE(!boxes.requests.isEmpty() && boxes.requests.last().text == QStringLiteral("关联进货单已进货确认，不能取消提交"));
    // The mark stays at 2, so the refusal came before anything was changed.
    EXPECT_EQ(text(QStringLiteral("SELECT PutInMark FROM TBC003 WHERE BlKindNo = 'TBC003_3' AND BlNo = '%1'").arg(no)), QStringLiteral("2"));
}

// The rule is tried twice: through the form, which must not write a sale at all, and past the form
// with the statements sent directly.
TEST_P(LinkedSalesTest, ACompanySellsToNoOtherThanAnotherCompanyAndTheServerRefusesItToo)
{
    // The buyer is the selling company itself. The other fields are filled as in a good sale, so
    // that the equal companies are what the form objects to.
    auto form = sale(2, "C9");
    EXPECT_TRUE(save(*form).contains(QStringLiteral("进货和销货不能同一个公司！！！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003_3'")), 0);

    auto ok = sale(2);
    EXPECT_EQ(save(*ok), QString());
    const QString no = lastSale();
    // A try block instead of EXPECT_THROW, because the text of the refusal is compared too.
    // Reaching the ADD_FAILURE means neither the update nor the procedure objected; it does not
    // throw, so the handler below is not entered then.
    try {
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC003_3"), 203, {no}));
        // The update and the check share one scope, so the procedure sees the buyer just written.
        // The scope is left by the exception before its commit, and C8 is found again at the end.
        bills::execute(dm->DBConn, QStringLiteral("UPDATE TBC003 SET CAUnitNo = 'C9' WHERE BlKindNo = 'TBC003_3' AND BlNo = :No"),
                       {{QStringLiteral("No"), no}});
        bills::callProcedure(dm->DBConn, QStringLiteral("CheckLinkedCompanies;1"),
                             {{QStringLiteral("@BlKindNo"), QStringLiteral("TBC003_3")}, {QStringLiteral("@BlNo"), no}});
        scope.commit();
        ADD_FAILURE() << "the server let equal companies through";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("进货和销货不能同一个公司！！！"))) << e.what();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitNo FROM TBC003 WHERE BlNo = '%1'").arg(no)), QStringLiteral("C8"));
}

// The same rule is checked in the form's delete and in the procedure. The receipt is set to REA
// directly, so the buyer's own way of confirming is not part of this test.
TEST_P(LinkedSalesTest, AReceiptTheBuyerConfirmedHoldsTheSaleAlsoAgainstACraftedRequest)
{
    auto form = sale(5);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastSale();
    direct(QStringLiteral("UPDATE TBC001 SET BlProcStateNo = 'REA' WHERE BlKindNo = 'TBC001_3' AND ShiftToBN = '%1'").arg(no));

    form->Query(QStringLiteral("1=1"));
    // The form tells the user why, before anything is sent.
    deleteRow(*form, "BlNo", no.toUtf8().constData());
    // The first box is the one that counts. With no box at all the text stays empty and the next
    // line fails instead of reading from an empty list.
    const QString refused = boxes.requests.isEmpty() ? QString() : boxes.requests.first().text;
    EXPECT_TRUE(refused.contains(QStringLiteral("关联进货单已确认！"))) << refused.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = 'TBC003_3'")), 1);
    try {
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC003_3"), 203, {no}));
        // The procedure is called alone, without a change to the sale: the confirmed receipt by
        // itself is reason enough for it to refuse.
        bills::callProcedure(dm->DBConn, QStringLiteral("CheckLinkedReceiptOpen;1"), {{QStringLiteral("@BlNo"), no}});
        scope.commit();
        ADD_FAILURE() << "the server let a confirmed receipt's sale change";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("关联进货单已确认！"))) << e.what();
    }
    EXPECT_EQ(receipt(no), QStringLiteral("C8>C9 K8 REA [1/5/1]"));
}

TEST_P(LinkedSalesTest, AStepOfTheSaleMovesItsReceiptOnlyAsTheSaleGoesAlsoAgainstACraftedRequest)
{
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '9'"));
    auto form = sale(5);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastSale();
    // The receipt's own number, read while it exists and before the login changes; the statements
    // below address the receipt by it.
    const QString receiptNo = text(QStringLiteral("SELECT BlNo FROM TBC001 WHERE BlKindNo = 'TBC001_3' AND ShiftToBN = '%1'").arg(no));
    // He may look at the sales and check them, nothing else.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2905, 104), (2, 2905, 236)"));
    ASSERT_EQ(dm->Permission->Login(2, seededPassword(2)), LoginAccepted);
    // Three ways to misuse the right to check: other parties and depot, a state ahead of the
    // sale's, and another quantity. The second one writes the very state a real check leads to,
    // but the sale has not been checked.
    const struct {
        const char* statement;
    } crafted[] = {{"UPDATE TBC001 SET DepotNo = 'K9', CAUnitNo = 'C8' WHERE BlKindNo = 'TBC001_3' AND BlNo = :No"},
                   {"UPDATE TBC001 SET BlProcStateNo = 'REA' WHERE BlKindNo = 'TBC001_3' AND BlNo = :No"},
                   {"UPDATE TBC002 SET Num = 50 WHERE BlKindNo = 'TBC001_3' AND BlNo = :No"}};
    // Each statement gets a scope of its own, so one refusal cannot hide behind another. The
    // statement is added to the message to show which one went through.
    for (const auto& c : crafted)
        EXPECT_ANY_THROW({
            TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC003_3"), 236, {no}));
            OpenOperation(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC001_3"), 236, {receiptNo}));
            bills::execute(dm->DBConn, QString::fromLatin1(c.statement), {{QStringLiteral("No"), receiptNo}});
            scope.commit();
        }) << c.statement;
    EXPECT_EQ(receipt(no), QStringLiteral("C8>C9 K8 MAK [1/5/1]"));
    // His check through the list moves the receipt with the sale.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    boxes.answers = {IDOK, IDYES, IDOK};
    boxes.requests.clear();
    form->DoDyOperate(form->Action(QStringLiteral("actDyCheck")), QStringLiteral("'%1'").arg(no));
    for (const auto& r : boxes.requests) ADD_FAILURE() << r.text.toStdString();
    // The same login and the same sale as in the refused attempts. The receipt may reach REA now
    // because the sale itself moves in the same step.
    EXPECT_EQ(receipt(no), QStringLiteral("C8>C9 K8 REA [1/5/1]"));
    EXPECT_EQ(stock("K8"), 5.0);
}

TEST_P(LinkedSalesTest, TheReceiptOwesTheSellerInThePoolWhileItIsInEffect)
{
    // Receipts follow their sales here: the receipt's payables entry follows its state in the sale's own save.
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '9'"));
    // The payables entry of a sale's receipt as one text: "C8<C9 100" is C8 owing C9 100, and "-"
    // is no entry. The receipt's number is looked up first because the entry is kept under the
    // receipt and not under the sale.
    const auto owed = [this](const QString& sale) -> QString {
        const QString receiptNo = text(QStringLiteral("SELECT BlNo FROM TBC001 WHERE BlKindNo = 'TBC001_3' AND ShiftToBN = '%1'").arg(sale));
        const QString where = QStringLiteral(" FROM TCC010 WHERE BlKindNo = 'TBC001_3' AND BlNo = '%1'").arg(receiptNo);
        // No entry is an expected outcome here, so it is settled by a count before the fields are
        // read.
        if (count(QStringLiteral("SELECT COUNT(*)") + where) == 0) return QStringLiteral("-");
        return text(QStringLiteral("SELECT ComNo || '<' || SquareManNo") + where) + u' ' +
               scalar(QStringLiteral("SELECT Sum") + where).toCurrency().toString();
    };
    // One step from the list on one sale. The boxes are left for the caller, who may expect a
    // refusal. A failed ASSERT leaves only this lambda, and the test itself goes on.
    const auto step = [this](TTBC003_3Form& form, const QString& no, const char* action) {
        form.Query(QStringLiteral("1=1"));
        ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        boxes.answers = {IDOK, IDYES, IDOK};
        boxes.requests.clear();
        form.DoDyOperate(form.Action(QString::fromLatin1(action)), QStringLiteral("'%1'").arg(no));
    };

    auto form = sale(5);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastSale();
    EXPECT_EQ(owed(no), QStringLiteral("-")) << "a waiting receipt owes nothing";
    step(*form, no, "actDyCheck");
    EXPECT_EQ(receipt(no), QStringLiteral("C8>C9 K8 REA [1/5/1]"));
    // 5 at 20 makes 100; the amount comes from the sale's price and not from the cost of 8.85.
    EXPECT_EQ(owed(no), QStringLiteral("C8<C9 100"));
    step(*form, no, "actDyCancelCheck");
    EXPECT_EQ(receipt(no), QStringLiteral("C8>C9 K8 MAK [1/5/1]"));
    EXPECT_EQ(owed(no), QStringLiteral("-"));

    // In effect at once where sales need no check: the entry comes with the save and keeps to every change.
    direct(QStringLiteral("UPDATE TAS033 SET IFNeedCheck = 0 WHERE BlKindNo = 'TBC003_3'"));
    // 4 x 20 = 80 is owed right after the save with no step in between. The change to 3 brings it
    // to 60 while the receipt stays at REA.
    auto atOnce = sale(4);
    EXPECT_EQ(save(*atOnce), QString());
    const QString at = lastSale();
    EXPECT_EQ(owed(at), QStringLiteral("C8<C9 80"));
    atOnce->Query(QStringLiteral("1=1"));
    editBill(*atOnce, at);
    setNum(*atOnce, 3);
    EXPECT_EQ(save(*atOnce), QString());
    EXPECT_EQ(receipt(at), QStringLiteral("C8>C9 K8 REA [1/3/1]"));
    EXPECT_EQ(owed(at), QStringLiteral("C8<C9 60"));

    // Once the buyer has paid part of it, the sale cannot step back out of effect.
    direct(QStringLiteral("UPDATE TAS033 SET IFNeedCheck = 1 WHERE BlKindNo = 'TBC003_3'"));
    // The first sale again, left at MAK by the cancel above. The check requirement had to be
    // switched back on before this step.
    step(*form, no, "actDyCheck");
    EXPECT_EQ(owed(no), QStringLiteral("C8<C9 100"));
    // Marks the entries of both sales as settled, since the condition names only the kind. The
    // cancel that follows concerns the first sale.
    direct(QStringLiteral("UPDATE TCC010 SET MoneyVerifyNo = 'HX1' WHERE BlKindNo = 'TBC001_3'"));
    step(*form, no, "actDyCancelCheck");
    EXPECT_TRUE(!boxes.requests.isEmpty() && boxes.requests.last().text.contains(QStringLiteral("已核销"))) << "no refusal shown";
    // Receipt and entry are compared after the refusal, so a cancel that undid just one of them
    // would be noticed.
    EXPECT_EQ(receipt(no), QStringLiteral("C8>C9 K8 REA [1/5/1]"));
    EXPECT_EQ(owed(no), QStringLiteral("C8<C9 100"));
}

} // namespace

// Tests written with TEST_P run only when their suite is instantiated with parameters, so this
// line has to name the fixture.
ORVIA_BOTH_BACKENDS(LinkedSalesTest);
