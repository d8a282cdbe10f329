// The stock adjustments over a seeded account set on each backend: depot K1
// of company C9 holds 20 of 9001 at 8.85 and 10 of 9003 at 5; the plan prices
// of K1 are 10.00 for 9001 and 5.00 for 9003. Decrease lines take goods out at
// the depot's cost price, increase lines bring them in at their cost.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/data/bills/BillSql.h"
#include "modules/lending/LendingModule.h"
#include "modules/lending/adjustments/TTBC011Form.h"
#include "modules/lending/adjustments/TTBC011ImportDlg.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace orvia;
using namespace orvia::modules::lending;
using namespace orvia::testing;

namespace {

// Test fixture that fills the entry form as a user would and then checks the result in the
// database. newBill gives a form with its head filled, decrease and increase put lines on its two
// pages, and after a save stock, lines and lastBill read the tables by SQL. What a test compares
// is therefore what was stored, not what the form still shows.
class AdjustmentsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A skip or a fatal assertion in the base leaves only the base's SetUp, so it has to be
        // asked for here. Without this line the inserts below would run on an account set that was
        // not made ready.
        if (IsSkipped() || HasFatalFailure()) return;
        registerLendingModule();
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K1', 'K1', '一号库', 'C9', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC011_9', 'TZ9', '盘点调整', 'TBC011', 1)"));
        // The cost sums agree with the prices: 20 × 8.85 = 177 and 10 × 5 = 50. The expected sums
        // in the tests are worked out from these figures, so quantity, sum and price have to be
        // changed together.
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                              "VALUES ('C9', 'K1', '9001', 20, 177, 8.85), ('C9', 'K1', '9003', 10, 50, 5)"));
        direct(QStringLiteral("INSERT INTO TBB018 (BlNo, ChangePriceDt, DepotNo, BlKindNo, BlProcStateNo) VALUES ('JJ1', '2020-01-01', 'K1', "
                              "'TBB018', 'REA')"));
        // 9002 gets no plan price here and no stock row above. Tests rely on both: its plan price
        // reads as empty, and its stock starts from "0 0.00".
        direct(QStringLiteral("INSERT INTO TBB019 (BlNo, PrdWithinNo, TxPlanPrice) VALUES ('JJ1', '9001', 10), ('JJ1', '9003', 5)"));
    }
    // Replaces the settings row of function 39, so that it can be called whatever row was there
    // before. With 1, a bill that takes out more than the depot holds is saved but held back, as
    // the test with 25 out of 20 shows.
    void negativeStockControl(int startType)
    {
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '39'"));
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType, UserIfStart) VALUES "
                              "('39', '负库存控制', 1, %1, 1)")
                   .arg(startType));
        // The settings sit in a dataset that may already be open with the old row. Closing it
        // makes the next use read the table again; otherwise the change made by SQL could go
        // unseen.
        dm->DataSetTAS115.Close();
    }
    // Returns a new bill still in entry, with no lines and nothing stored. The caller owns the
    // form and goes on to save or cancel it.
    std::unique_ptr<TTBC011Form> newBill()
    {
        auto form = make<TTBC011Form>(1000, 700);
        // The ASSERT macros need a function that returns void, so a failed append is recorded here
        // with EXPECT and the helper goes on.
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "DeptNo", QStringLiteral("D9"));
        type(*form, "EmpNo", QStringLiteral("E9"));
        type(*form, "DepotNo", QStringLiteral("K1"));
        type(*form, "OperationTypeNo", QStringLiteral("TBC011_9"));
        return form;
    }
    // Puts one line on the decrease page and posts it. No cost is passed: it comes from the bill's
    // depot, so 2 of 9001 out of K1 cost 2 × 8.85 = 17.70. The depot must therefore be in the head
    // before this is called.
    static void decrease(TTBC011Form& form, const char* product, double num)
    {
        form.datasetDetail.Append();
        form.datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QString::fromLatin1(product));
        form.datasetDetail.FieldByName(QStringLiteral("AdjNum")).SetValue(Variant(num));
        form.datasetDetail.Post();
    }
    // Puts one line on the increase page, where the cost is typed. The price is set after product
    // and quantity, so it is the last word on the line. A price of 0 is used for a line whose cost
    // the balancing box is to fill in.
    static void increase(TTBC011Form& form, const char* product, double num, double price)
    {
        form.datasetDetail2.Append();
        form.datasetDetail2.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QString::fromLatin1(product));
        form.datasetDetail2.FieldByName(QStringLiteral("AdjNum")).SetValue(Variant(num));
        form.datasetDetail2.FieldByName(QStringLiteral("CostPrice")).SetValue(Variant(price));
        form.datasetDetail2.Post();
    }
    // Gives "quantity cost" of a product in K1. A missing stock row reads the same as an empty
    // one, so a product that was never in the depot and one whose stock was fully taken back both
    // compare equal to "0 0.00".
    QString stock(const char* product)
    {
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT SepDepotStNum, SepDepotStCost FROM TBC017 WHERE DepotNo = 'K1' AND PrdWithinNo = :P"),
                                    {{QStringLiteral("P"), QString::fromLatin1(product)}});
        if (rows->IsEmpty()) return QStringLiteral("0 0.00");
        // The quantity is written in its shortest form and the cost with two decimals, which is
        // why the expected texts look like "18 159.30".
        return QStringLiteral("%1 %2").arg(rows->Fields(0).AsFloat()).arg(rows->Fields(1).AsCurrency().toDouble(), 0, 'f', 2);
    }
    // Reads the stored lines with no filter on the bill, so it fits only tests with a single bill
    // in the table. Fields are joined by slashes and lines by blanks, in the order of their marks.
    QString lines()
    {
        return listOf(*bills::openRows(dm->DBConn, QStringLiteral("SELECT AdjTypeNo, PrdWithinNo, AdjNum, CostSum, RowMark FROM TBC012 ORDER BY RowMark")),
                      {"AdjTypeNo", "PrdWithinNo", "AdjNum", "CostSum", "RowMark"})
            .join(u' ');
    }
    // Bill numbers are text, so the latest is the one that sorts highest. A test with several
    // bills has to read each number right after its save, before the next bill takes over the
    // maximum.
    QString lastBill() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC011")); }
};

// Follows one bill through save, change and delete, and checks the depot after each step, so that
// an effect left behind or booked twice shows up in the quantity or in the cost.
TEST_P(AdjustmentsTest, DecreaseLinesLeaveAtTheDepotsCostAndIncreaseLinesComeInAtTheirsUntilTheBillIsDeleted)
{
    auto form = newBill();
    decrease(*form, "9001", 2);
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("AdjTypeNo")).AsString(), QStringLiteral("TJ")) << "a decrease line at once";
    increase(*form, "9002", 3, 4);
    // Figure 0 totals the increase side, 3 × 4.00 = 12.00, figure 1 the decrease side, 2 × 8.85 =
    // 17.70, and figure 2 is the first less the second, −5.70.
    EXPECT_EQ(form->Figure(0), QStringLiteral("12.00"));
    EXPECT_EQ(form->Figure(1), QStringLiteral("17.70"));
    EXPECT_EQ(form->Figure(2), QStringLiteral("-5.70"));
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    EXPECT_TRUE(no.startsWith(QStringLiteral("KT"))) << no.toStdString();
    // Decrease lines (TJ) and increase lines (TZ) are stored in the same table, which is why the
    // second page has to go on counting where the first one stopped.
    EXPECT_EQ(lines(), QStringLiteral("TJ/9001/2/17.7/1 TZ/9002/3/12/2")) << "marks unique over both pages";
    // 20 − 2 = 18 pieces and 177.00 − 17.70 = 159.30. The product that was not in the depot before
    // gets its stock from the increase line alone.
    EXPECT_EQ(stock("9001"), QStringLiteral("18 159.30"));
    EXPECT_EQ(stock("9002"), QStringLiteral("3 12.00"));

    // Changed, the old effect goes and the new one comes.
    form->Query(QStringLiteral("1=1"));
    editBill(*form, no);
    EXPECT_EQ(listOf(form->datasetDetail2, {"PrdWithinNo", "AdjNum"}), QStringList{QStringLiteral("9002/3")});
    form->datasetDetail2.Edit();
    form->datasetDetail2.FieldByName(QStringLiteral("AdjNum")).SetValue(Variant(5));
    form->datasetDetail2.Post();
    EXPECT_EQ(save(*form), QString());
    // The 3 for 12.00 are taken back and 5 × 4.00 = 20.00 are booked. A result of "8 32.00" would
    // mean that the first effect had stayed.
    EXPECT_EQ(stock("9002"), QStringLiteral("5 20.00"));
    EXPECT_EQ(stock("9001"), QStringLiteral("18 159.30"));

    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC012")), 0);
    // The cost has to come back as exactly as the quantity: 159.30 + 17.70 = 177.00, the seeded
    // figure.
    EXPECT_EQ(stock("9001"), QStringLiteral("20 177.00"));
    EXPECT_EQ(stock("9002"), QStringLiteral("0 0.00"));
}

// Changes the depot after the lines were entered and checks that both pages are costed anew, first
// in the form and then in the stored lines.
TEST_P(AdjustmentsTest, AnotherDepotCostsTheLinesOfBothPagesAtItsCostPrices)
{
    direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                          "('K3', 'K3', '三号库', 'C9', 0, 1)"));
    // K3's prices, 45 / 5 = 9 and 30 / 5 = 6, differ from K1's 8.85 and 5, so each expected cost
    // tells which depot it was taken from.
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                          "VALUES ('C9', 'K3', '9001', 5, 45, 9), ('C9', 'K3', '9003', 5, 30, 6)"));
    auto form = newBill();
    decrease(*form, "9001", 2);
    increase(*form, "9003", 2, 4);
    EXPECT_EQ(listOf(form->datasetDetail2, {"CostPrice", "CostSum"}), QStringList{QStringLiteral("4/8")}) << "typed where it comes in";
    // The change of depot overrides a typed cost too: the increase line goes from 2 × 4 = 8 to 2 ×
    // 6 = 12, while the decrease line goes to 2 × 9 = 18. The difference is then 12 − 18 = −6.00.
    type(*form, "DepotNo", QStringLiteral("K3"));
    EXPECT_EQ(listOf(form->datasetDetail, {"CostPrice", "CostSum"}), QStringList{QStringLiteral("9/18")});
    EXPECT_EQ(listOf(form->datasetDetail2, {"CostPrice", "CostSum"}), QStringList{QStringLiteral("6/12")});
    EXPECT_EQ(form->Figure(2), QStringLiteral("-6.00"));
    ASSERT_EQ(save(*form), QString());
    EXPECT_EQ(lines(), QStringLiteral("TJ/9001/2/18/1 TZ/9003/2/12/2"));
}

TEST_P(AdjustmentsTest, ADecreaseAboveTheDepotsStockIsPointedOutByProductNameAndAnIncreaseNever)
{
    // 25 against a stock of 20 is short by 5, the number in the prompt. Taking exactly 20 is the
    // limit and gives no prompt, and 25 coming in is no shortage at all.
    const struct {
        bool onDecrease;
        double num;
        QString prompt;
    } cases[] = {{true, 25, QStringLiteral("商品\"双门冰箱\"存量比开单量少5，请检查！")}, {true, 20, {}}, {false, 25, {}}};
    for (const auto& c : cases) {
        auto form = newBill();
        // The last box is what gets compared, so boxes left from an earlier case or from filling
        // the head have to go first.
        boxes.requests.clear();
        if (c.onDecrease) decrease(*form, "9001", c.num);
        else increase(*form, "9001", c.num, 4);
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, c.prompt) << c.onDecrease << " " << c.num;
        // Nothing is saved in this loop, so each case meets the same 20 pieces in the depot.
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
}

TEST_P(AdjustmentsTest, TheIncreasePagesOwnNewAndDeleteAddALineOnlyAfterAFilledOne)
{
    auto form = newBill();
    TAction* add = form->Action(QStringLiteral("ActASCAppend"));
    TAction* drop = form->Action(QStringLiteral("ActASCDelete"));
    ASSERT_TRUE(add && drop);
    // The enabled state is worked out when the actions are updated. The test asks for that itself
    // before each look at isEnabled, as it does not wait for the event loop to do it.
    form->ActionList()->UpdateActions();
    EXPECT_TRUE(add->isEnabled());
    EXPECT_FALSE(drop->isEnabled()) << "nothing to delete yet";
    // Four presses make two lines. The second press finds the line of the first still without a
    // product and adds none; once 9002 is in, the third press starts a new line and the fourth
    // again adds nothing.
    EXPECT_TRUE(add->Execute());
    EXPECT_TRUE(add->Execute());
    form->datasetDetail2.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("9002"));
    EXPECT_TRUE(add->Execute());
    EXPECT_TRUE(add->Execute());
    form->datasetDetail2.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("9003"));
    form->datasetDetail2.Post();
    EXPECT_EQ(listOf(form->datasetDetail2, {"PrdWithinNo"}), (QStringList{QStringLiteral("9002"), QStringLiteral("9003")}));
    form->ActionList()->UpdateActions();
    EXPECT_TRUE(drop->isEnabled());
    // The cursor still stands on the line posted last, so 9003 goes and 9002 stays.
    EXPECT_TRUE(drop->Execute());
    EXPECT_EQ(listOf(form->datasetDetail2, {"PrdWithinNo"}), QStringList{QStringLiteral("9002")});
    decrease(*form, "9001", 1);
    ASSERT_EQ(save(*form), QString());
    form->ActionList()->UpdateActions();
    EXPECT_FALSE(add->isEnabled()) << "a listed bill is not entered";
    EXPECT_FALSE(drop->isEnabled());
}

TEST_P(AdjustmentsTest, EnterAndDownOnTheLastIncreaseLineStartTheNextOnlyAfterAFilledOne)
{
    auto form = newBill();
    TDBGrid* grid = form->IncreaseGrid();
    ASSERT_NE(grid, nullptr);
    // The increase grid sits on the second page. A widget on a hidden page cannot take the focus,
    // so the page is brought forward before setFocus.
    form->PgCtlDetail()->setCurrentWidget(form->PgCtlDetail()->widget(1));
    TADODataSet& rows = form->datasetDetail2;
    increase(*form, "9002", 1, 4);
    grid->setFocus();
    // The line was entered through the dataset and not through the grid, so the grid is brought to
    // the dataset's current row before it gets a key.
    grid->syncToCursor();
    // The insert state alone would not do, since a line with its product already typed is still in
    // that state until it is posted. The empty product tells a line just begun from one being
    // filled.
    const auto freshLine = [&rows] { return rows.State() == dsInsert && rows.FieldByName(QStringLiteral("PrdWithinNo")).AsString().isEmpty(); };
    // The steps share one form and build on each other, so their order counts: the first leaves an
    // empty new line, the second presses Down on that line, and the third fills it with 9003
    // before pressing Enter.
    const struct {
        const char* step;
        Qt::Key key;
        const char* product; // typed into the current line first, none: left as it is
        bool newLine;        // a fresh line is being entered afterwards
        const char* lines;   // the lines kept, the one being entered left out
    } steps[] = {
        {"down on the filled last line", Qt::Key_Down, nullptr, true, "9002"},
        {"down on the new line still empty", Qt::Key_Down, nullptr, true, "9002"},
        {"enter past the last column of a filled line", Qt::Key_Return, "9003", true, "9002,9003"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (s.product) rows.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QString::fromLatin1(s.product));
        // Enter first walks the editable columns of the line, then starts the next line.
        for (int i = 0; i <= grid->Columns().Count(); ++i) {
            // Down is pressed once. Enter is repeated until a fresh line appears, at most once
            // more than there are columns: one press for each column and one to go past the last.
            // The limit ends the loop even if no line is ever begun.
            QTest::keyClick(grid, s.key);
            if (s.key != Qt::Key_Return || freshLine()) break;
        }
        EXPECT_EQ(freshLine(), s.newLine);
        // Moving the cursor of rows would leave the line being entered and so change what is
        // tested. The clone walks the same records with a cursor of its own.
        TDataSet kept;
        kept.Clone(rows);
        QStringList products;
        for (kept.First(); !kept.Eof(); kept.Next())
            if (const QString p = kept.FieldByName(QStringLiteral("PrdWithinNo")).AsString(); !p.isEmpty()) products << p;
        EXPECT_EQ(products.join(u','), QString::fromLatin1(s.lines));
    }
    // Drops the empty line begun by the last step, so that it is not part of the bill saved next.
    rows.Cancel();
    decrease(*form, "9001", 1);
    ASSERT_EQ(save(*form), QString());
    // A listed bill is not entered: the key only moves.
    const int before = rows.RecordCount();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_NE(rows.State(), dsInsert);
    EXPECT_EQ(rows.RecordCount(), before);
}

TEST_P(AdjustmentsTest, TheImportDialogIsMadeWithTheFormForThisMonthAndANewBillDoesNotOpenIt)
{
    auto form = make<TTBC011Form>(1000, 700);
    TTBC011ImportDlg* dialog = form->ImportDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("数据导入"));
    const QDate today = QDate::currentDate();
    // The range starts on the first of the running month: on 15 May it reads 1 May to 15 May.
    EXPECT_EQ(dialog->Conditions.from->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(dialog->Conditions.to->date(), today);
    for (QObject* control : std::initializer_list<QObject*>{dialog->Conditions.number, dialog->Conditions.company, dialog->Conditions.dept,
                                                            dialog->Conditions.emp, dialog->QDepotNo})
        EXPECT_NE(control, nullptr);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_FALSE(dialog->isVisible());
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// Tries quantities of −2 and 0 and then a bill without lines. The counts at the end cover all
// these attempts together: not one of them may leave a bill or move the stock.
TEST_P(AdjustmentsTest, AQuantityNotAboveZeroIsRefusedOnEitherPageAndABillWithoutLinesToo)
{
    const struct {
        bool onDecrease;
        double num;
    } cases[] = {{true, -2}, {false, -2}, {false, 0}};
    for (const auto& c : cases) {
        auto form = newBill();
        if (c.onDecrease) decrease(*form, "9001", c.num);
        else increase(*form, "9002", c.num, 4);
        // A bad increase line gets a good decrease line beside it, so the refusal can come only
        // from the increase page and not from the rest of the bill.
        if (!c.onDecrease) decrease(*form, "9001", 1);
        const QString refused = save(*form);
        EXPECT_TRUE(refused.contains(QStringLiteral("必须大于零"))) << c.onDecrease << " " << c.num << ": " << refused.toStdString();
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
    auto empty = newBill();
    EXPECT_TRUE(save(*empty).contains(QStringLiteral("明细记录不能为空。")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC011")), 0);
    EXPECT_EQ(stock("9001"), QStringLiteral("20 177.00"));
    EXPECT_EQ(stock("9002"), QStringLiteral("0 0.00"));
}

TEST_P(AdjustmentsTest, TheIncreaseSideCarriesThePlanCostOfWhatGoesOutToTheCent)
{
    // 2 × 10.00 and 1 × 5.00 out; 3 × 4.00 in and a last line of 2: it carries 13.00, at 6.50.
    auto form = newBill();
    decrease(*form, "9001", 2);
    decrease(*form, "9003", 1);
    increase(*form, "9002", 3, 4);
    increase(*form, "9002", 2, 0);
    // The box balances against the plan cost, 2 × 10.00 + 1 × 5.00 = 25.00, and not against the
    // depot's cost, 17.70 + 5.00 = 22.70. The first increase line keeps its 12.00 and the last one
    // takes the remaining 13.00.
    form->CostEqualBox()->setChecked(true);
    EXPECT_EQ(listOf(form->datasetDetail2, {"CostSum", "CostPrice"}), (QStringList{QStringLiteral("12/4"), QStringLiteral("13/6.5")}));
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(CostSum) FROM TBC012 WHERE AdjTypeNo = 'TZ'")).toDouble(), 25.0);
    EXPECT_EQ(stock("9002"), QStringLiteral("5 25.00"));

    // 3 × 3.333 out (plan price of another day) balances to the cent: 10.00 in.
    direct(QStringLiteral("UPDATE TBB019 SET TxPlanPrice = 3.333 WHERE PrdWithinNo = '9001'"));
    auto fractional = newBill();
    // 3 × 3.333 = 9.999, which is 10.00 when rounded to the cent. The increase line has to carry
    // the rounded sum, or the two sides would differ by a fraction.
    decrease(*fractional, "9001", 3);
    increase(*fractional, "9003", 3, 0);
    fractional->CostEqualBox()->setChecked(true);
    EXPECT_EQ(save(*fractional), QString());
    // Both bills are in the table by now. 9003 went out with the first and came in only with the
    // second, so type and product together pick a single line.
    EXPECT_EQ(text(QStringLiteral("SELECT CostSum FROM TBC012 WHERE AdjTypeNo = 'TZ' AND PrdWithinNo = '9003'")).toDouble(), 10.0);
}

TEST_P(AdjustmentsTest, AHeldAdjustmentMovesNothingUntilReferredOnceAndItsDeleteTakesBackWhatItMoved)
{
    negativeStockControl(1);
    auto form = newBill();
    decrease(*form, "9001", 25);
    EXPECT_EQ(save(*form), QString());
    const QString no = lastBill();
    // MAK with mark 1 is a bill saved but waiting. Its lines are stored, while the stock and the
    // ledger stay untouched.
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || PutInMark FROM TBC011")), QStringLiteral("MAK/1"));
    EXPECT_EQ(stock("9001"), QStringLiteral("20 177.00"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockLedger WHERE BlKindNo = 'TBC011'")), 0);

    // 265.5 is 30 × 8.85, so the cost price stays as seeded. Referring then takes 25 × 8.85 =
    // 221.25 out and leaves 5 for 44.25.
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 30, SepDepotStCost = 265.5 WHERE PrdWithinNo = '9001'"));
    form->Query(QStringLiteral("1=1"));
    // ReferListedBill works on the current row of the list, so the bill is located before each
    // call, also after a refer that may have moved the list.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_TRUE(form->ReferListedBill(true)) << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text).toStdString();
    EXPECT_EQ(stock("9001"), QStringLiteral("5 44.25"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // The second refer has to report failure and leave the 5 pieces alone; booking again would
    // take another 25 out.
    EXPECT_FALSE(form->ReferListedBill(true));
    EXPECT_EQ(stock("9001"), QStringLiteral("5 44.25"));

    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    // The delete gives back what the refer moved, 5 + 25 = 30, and not the 20 that were there when
    // the bill was saved.
    EXPECT_EQ(stock("9001"), QStringLiteral("30 265.50"));
}

TEST_P(AdjustmentsTest, WithTheBoxTickedAnIncreaseSideThatDoesNotCarryThePlanCostIsSavedOnlyWhenAsked)
{
    auto form = newBill();
    form->CostEqualBox()->setChecked(true);
    increase(*form, "9002", 3, 4); // nothing goes out: the plan cost to carry is 0
    // The 12.00 coming in do not equal the plan cost of 0, so the save asks first. No ends the
    // save and its question comes back as the result; the same form can then be saved again with
    // Yes.
    boxes.answers = {IDNO};
    EXPECT_EQ(save(*form), QStringLiteral("调增成本不等于调减的核算成本,是否保存?"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC011")), 0) << "No keeps the bill in entry";
    boxes.answers = {IDYES};
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC011")), 1);
    // Balanced by the box, nothing is asked.
    auto balanced = newBill();
    balanced->CostEqualBox()->setChecked(true);
    decrease(*balanced, "9001", 1);
    increase(*balanced, "9003", 2, 1);
    // No is queued on purpose: if the question were asked, it would stop the save, so an empty
    // result shows that it was not.
    boxes.answers = {IDNO};
    EXPECT_EQ(save(*balanced), QString());
    // The line was typed as 2 × 1.00 but is stored with 10.00, the plan cost of the one 9001 going
    // out.
    EXPECT_EQ(text(QStringLiteral("SELECT CostSum FROM TBC012 WHERE AdjTypeNo = 'TZ' AND PrdWithinNo = '9003'")).toDouble(), 10.0);
}

TEST_P(AdjustmentsTest, TheListIsQueriedByDepartmentSalesmanAndBillMaker)
{
    departmentStaff();
    auto first = newBill();
    decrease(*first, "9001", 1);
    ASSERT_EQ(save(*first), QString());
    // Has to be read before the second bill is saved, since lastBill gives the highest number at
    // the time of the call.
    const QString nine = lastBill();
    auto second = newBill();
    type(*second, "DeptNo", QStringLiteral("D8"));
    type(*second, "EmpNo", QStringLiteral("E8"));
    decrease(*second, "9003", 1);
    ASSERT_EQ(save(*second), QString());
    const QString eight = lastBill();
    // Both bills are entered under the same login, so the maker found on the first one has to list
    // both.
    const QString maker = text(QStringLiteral("SELECT RecManNo FROM TBC011 WHERE BlNo = '%1'").arg(nine));
    auto form = make<TTBC011Form>(1000, 700);
    const struct {
        const char* what;
        std::function<void()> choose;
        QStringList listed;
    } cases[] = {
        {"部门 D8", [&] { form->QueryDepartments()->SetValues(QStringLiteral("D8")); }, {eight}},
        {"部门 D9 及其下级", [&] { form->QueryDepartments()->SetValues(QStringLiteral("D9")); }, {nine, eight}},
        {"业务员 E9", [&] { form->QuerySalesman()->SetValues(QStringLiteral("E9")); }, {nine}},
        {"制单人", [&] { form->QueryMaker()->SetValues(maker); }, {nine, eight}},
        {"全部出库", [&] { form->QueryOutState()->setCurrentIndex(1); }, {}},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty query. If the salesman E9 stayed set, for example, the
        // maker case would list one bill instead of two.
        form->QueryDepartments()->ClearChecks();
        form->QuerySalesman()->SetValues(QString());
        form->QueryMaker()->SetValues(QString());
        form->QueryOutState()->setCurrentIndex(0);
        c.choose();
        form->Query(form->GetStartCondition().LiteralText());
        QStringList listed = listOf(form->datasetResult, {"BlNo"});
        // The listed numbers are sorted and the expected ones are not: nine was saved before eight
        // and so stands first.
        listed.sort();
        EXPECT_EQ(listed, c.listed) << c.what;
    }
}

TEST_P(AdjustmentsTest, TheListedBillShowsItsIncreaseLinesApartWithTheirTotalsCodesAndPlanPrices)
{
    direct(QStringLiteral("UPDATE TAF068 SET FactNo = 'HG-KT9' WHERE PrdWithinNo = '9002'"));
    auto form = newBill();
    decrease(*form, "9001", 2);
    increase(*form, "9002", 3, 4);
    increase(*form, "9003", 1.5, 2.5);
    // While entering: the plan price beside the lines, the product's codes beside the increase lines.
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "TxPlanPrice"}), QStringList{QStringLiteral("9001/10")});
    // The gaps between the slashes are part of the check: 9002 has no plan price, and 9003 has no
    // factory number because only 9002 was given one above.
    EXPECT_EQ(listOf(form->datasetDetail2, {"PrdWithinNo", "TxPlanPrice", "FactNoA", "PrdCodeB"}),
              (QStringList{QStringLiteral("9002//HG-KT9/KT-1"), QStringLiteral("9003/5//ZJ-1")}));
    EXPECT_EQ(form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("TxPlanPrice"))->Title(), QStringLiteral("核算成本单价"));
    ASSERT_EQ(save(*form), QString());

    form->Query(QStringLiteral("1=1"));
    QTabWidget* pages = form->PageControl1();
    ASSERT_GE(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("调减明细"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("调增明细"));
    EXPECT_EQ(listOf(form->dataSetResultDetail, {"PrdNm", "AdjNum", "TxPlanPrice"}), QStringList{QStringLiteral("双门冰箱/2/10")});
    EXPECT_EQ(listOf(form->dataSetResultDetail2, {"PrdNm", "AdjNum", "CostSum", "TxPlanPrice"}),
              (QStringList{QStringLiteral("挂式空调/3/12/"), QStringLiteral("毛巾/1.5/3.75/5")}));
    TDBGrid* increases = form->IncreaseResultGrid();
    ASSERT_EQ(increases->FooterRowCount(), 1);
    // The column is used without a null check, so the field asked for must have a column in the
    // increase grid.
    const auto footer = [&](const char* field) { return increases->FooterText(*increases->Columns().FindColumnByField(QString::fromLatin1(field))); };
    // The footer counts the lines under RowNo, 2, and sums the others: 3 + 1.5 = 4.5 pieces and 12
    // + 3.75 = 15.75 of cost.
    EXPECT_EQ(footer("RowNo"), QStringLiteral("2"));
    EXPECT_EQ(footer("AdjNum"), QStringLiteral("4.5"));
    EXPECT_EQ(footer("CostSum"), QStringLiteral("15.75"));

    // A bill without increase lines shows no footer; the entry for stock-count bills stands there, doing nothing.
    auto only = newBill();
    decrease(*only, "9003", 1);
    ASSERT_EQ(save(*only), QString());
    only->Query(QStringLiteral("1=1"));
    // The list holds the first bill as well, so the new one is located before its lines are
    // loaded. Otherwise the empty increase page could not be told from the wrong bill.
    ASSERT_TRUE(only->datasetResult.Locate(QStringLiteral("BlNo"), Variant(lastBill())));
    only->RefreshResultRow(1, QStringLiteral("BlNo"));
    EXPECT_TRUE(only->dataSetResultDetail2.IsEmpty());
    EXPECT_EQ(only->IncreaseResultGrid()->FooterRowCount(), 0);
    only->ActionList()->UpdateActions();
    for (const char* name : {"ActInDepot", "ActCancelInDepot"}) EXPECT_FALSE(only->Action(QString::fromLatin1(name))->isEnabled()) << name << ": nothing comes in";
    TAction* fromCount = only->Action(QStringLiteral("Action1"));
    ASSERT_TRUE(fromCount);
    EXPECT_EQ(fromCount->text(), QStringLiteral("盘点表单转入"));
    EXPECT_FALSE(fromCount->isEnabled());
}

TEST_P(AdjustmentsTest, WhereAdjustmentsAreCheckedTheListsQuickFilterFollowsTheQuerysApprovalChoice)
{
    auto unchecked = make<TTBC011Form>(1000, 700);
    EXPECT_TRUE(unchecked->ListExamineFilter()->isHidden()) << "adjustments here are not checked yet";
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC011', 1)"));
    for (const char* product : {"9001", "9003"}) {
        auto form = newBill();
        decrease(*form, product, 1);
        ASSERT_EQ(save(*form), QString());
    }
    // A new form is made after the row in TAS033 is in, because the form made before it has
    // settled on hiding the filter.
    auto form = make<TTBC011Form>(1000, 700);
    QComboBox* quick = form->ListExamineFilter();
    ASSERT_FALSE(quick->isHidden());
    ASSERT_FALSE(form->QueryExamineState()->isHidden());
    form->QueryExamineState()->setCurrentIndex(2); // "未审批"
    form->RunQuery(form->GetStartCondition(), false, false);
    EXPECT_EQ(quick->currentIndex(), 2);
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
    // The quick filter narrows the list already queried: it drops to 0 rows and comes back to 2
    // with no further query.
    quick->setCurrentIndex(1); // "已审批": none of them
    EXPECT_EQ(form->datasetResult.RecordCount(), 0);
    quick->setCurrentIndex(0);
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
}

TEST_P(AdjustmentsTest, AQueryWithoutDatesRunsFromTheCompanysFirstDayToToday)
{
    direct(QStringLiteral("UPDATE TAF022 SET StartAccountDt = '2019-03-01' WHERE ComNo = 'C9'"));
    auto old = newBill();
    // The date lies after the company's first day, 1 March 2019, and before the current month, so
    // the default range misses the bill and the open range finds it.
    type(*old, "OperationDt", Variant(DateTime::fromDate(2019, 6, 1)));
    decrease(*old, "9003", 1);
    ASSERT_EQ(save(*old), QString());
    auto form = make<TTBC011Form>(1000, 700);
    // The first day belongs to a company, so C9 has to be chosen for the query to have a start to
    // fall back on.
    form->QueryCompany()->SetValue(QStringLiteral("C9"));
    form->Query(form->GetStartCondition().LiteralText());
    EXPECT_EQ(form->datasetResult.RecordCount(), 0) << "the query starts on the first of this month";
    form->QueryDateFrom()->clearDate();
    form->QueryDateTo()->clearDate();
    // With both dates cleared, the query fills them in itself and leaves them in the fields, where
    // the user can see the range that was searched.
    form->Query(form->GetStartCondition().LiteralText());
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
    EXPECT_EQ(form->QueryDateFrom()->date(), QDate(2019, 3, 1));
    EXPECT_EQ(form->QueryDateTo()->date(), BusinessClock::currentDate());
}

} // namespace

// TEST_P bodies run only for a suite that has been instantiated. This gives the suite its
// backends, so each test above runs once on each of them.
ORVIA_BOTH_BACKENDS(AdjustmentsTest);
