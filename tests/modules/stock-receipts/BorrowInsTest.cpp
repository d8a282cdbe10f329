// The borrow-in: goods a supplier lends come into a depot at what the
// quantity costs at the depot's cost price, and raise its stock at once; a
// change moves the stock by the difference, a delete takes the goods out
// again. Lines that returns or receipts turned over hold the bill: the server
// refuses a line below what they took and the delete of such a bill. A
// return of borrowed goods is picked from the open lines of approved
// borrow-ins of one supplier, stored one line per product, linked per
// borrow-in line, and split again while it is edited.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/stock-receipts/borrowing/TTBC005Form.h"
#include "modules/stock-receipts/borrowing/TTBC005_2Form.h"
#include "modules/stock-receipts/borrowing/TTBC005_2ImportDlg.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/input/TGetReferDateDialog.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Edits.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "platform/ui/Screenshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

// Quantities and costs are checked against two depots with different cost prices for 9001, so a
// line costed in the wrong depot shows at once. Bills go through the form, and the stock is read
// from the table after each step.
class BorrowInsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K9', 'K9', '九号库', 'C9', 0, 1), ('K8', 'K8', '八号库', 'C9', 0, 1)"));
        // The code JR becomes the start of the numbers given to saved borrow-ins. As the only type
        // added here for the kind, it is also the one a new bill is expected to have chosen
        // already.
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC005_9', 'JR', '普通借入', 'TBC005', 1)"));
        // K9 holds 10 of 9001 at 8.85, K8 holds 2 at 9.50.
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                              "VALUES ('C9', 'K9', '9001', 10, 88.5, 8.85), ('C9', 'K8', '9001', 2, 19, 9.5)"));
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC005'"));
        // With the check switched on, a saved borrow-in stays in STA. The tests rely on that to
        // show that the stock moves with the save and does not wait for an approval.
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC005', 1)"));
    }
    // Gives a new borrow-in with its header filled and no lines, still unsaved. The depot is set
    // before a caller adds lines, because their cost comes from it.
    std::unique_ptr<TTBC005Form> appendBorrowIn()
    {
        auto form = make<TTBC005Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        typeOrder(*form);
        type(*form, "DepotNo", QStringLiteral("K9"));
        return form;
    }
    // Quantity and cost the depot holds of 9001.
    QString stock(const char* depot = "K9")
    {
        const QString where = QStringLiteral(" FROM TBC017 WHERE DepotNo = '%1' AND PrdWithinNo = '9001'").arg(QLatin1String(depot));
        return QStringLiteral("%1/%2")
            .arg(scalar(QStringLiteral("SELECT SepDepotStNum") + where).toDouble())
            .arg(scalar(QStringLiteral("SELECT SepDepotStCost") + where).toDouble());
    }
    // Rounds to two decimals and keeps them, so that 35.4 reads "35.40" and small errors of
    // floating point do not fail a comparison.
    static QString number(double value) { return QString::number(value, 'f', 2); }
    // The kind is part of the condition because returns of borrowed goods are kept in the same
    // table under another kind.
    QString storedNo() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC005 WHERE BlKindNo = 'TBC005'")); }
};

TEST_P(BorrowInsTest, ABorrowInComesInAtTheDepotsCostPriceAndChangesAndDeletesMoveTheStockBack)
{
    auto form = appendBorrowIn();
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).AsString(), QStringLiteral("TBC005_9"));
    form->datasetDetail.Append();
    type(form->datasetDetail, "PrdWithinNo", QStringLiteral("9001"));
    // A product on a line without quantity: 1 of it, at the depot's cost price, and the depot's stock shown.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat(), 1.0);
    // One unit at K9's cost price gives 8.85, before any price has been typed.
    EXPECT_EQ(number(form->datasetDetail.FieldByName(QStringLiteral("BorrowCost")).AsFloat()), QStringLiteral("8.85"));
    EXPECT_EQ(form->DepotStNum()->text(), QStringLiteral("10"));
    type(form->datasetDetail, "Num", Variant(4));
    type(form->datasetDetail, "Price", Variant(Currency::fromInt(10)));
    // The price of 10 leaves the cost alone: 4 x 8.85 = 35.40. What the supplier charges and what
    // the goods cost in the depot are two separate values on a line.
    EXPECT_EQ(number(form->datasetDetail.FieldByName(QStringLiteral("BorrowCost")).AsFloat()), QStringLiteral("35.40"));
    form->datasetDetail.Post();
    // Another depot costs every line again.
    type(*form, "DepotNo", QStringLiteral("K8"));
    EXPECT_EQ(number(form->datasetDetail.FieldByName(QStringLiteral("BorrowCost")).AsFloat()), QStringLiteral("38.00"));
    // Back to K9, which restores 35.40. The stock checks after the save count on this depot and
    // this cost.
    type(*form, "DepotNo", QStringLiteral("K9"));
    EXPECT_EQ(save(*form), QString());
    const QString no = storedNo();
    EXPECT_TRUE(no.startsWith(QStringLiteral("JR"))) << no.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT SquareManTypeNo || '/' || BlProcStateNo FROM TBC005 WHERE BlNo = '%1'").arg(no)),
              QStringLiteral("WLDW/STA"));
    EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo FROM TBC006 WHERE BlNo = '%1'").arg(no)), QStringLiteral("TBC005"));
    // This sum follows the price, 4 x 10 = 40, and not the borrow cost.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TxSum FROM TBC006 WHERE BlNo = '%1'").arg(no)).toDouble(), 40.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT UnTxSum FROM TBC006 WHERE BlNo = '%1'").arg(no)).toDouble(), 35.4);
    // The save adds the line to what K9 held: 10 + 4 = 14 units and 88.5 + 35.4 = 123.9.
    EXPECT_EQ(stock(), QStringLiteral("14/123.9"));
    // The department the borrow-in is made out for is not deleted under it.
    try {
        // The refusal arrives as an exception. If the call returns, the next line reports the
        // failure, and the handler below checks that the message names the borrow-in as the record
        // in the way.
        bills::callProcedure(dm->DBConn, QStringLiteral("CheckRecordUnused;1"),
                             {{QStringLiteral("@Kind"), Variant(QStringLiteral("TAF066"))}, {QStringLiteral("@Key"), Variant(QStringLiteral("D9"))}});
        ADD_FAILURE() << "a department a borrow-in names was free to delete";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("借入单"))) << e.what();
    }

    editBill(*form, no);
    form->datasetDetail.First();
    // Going from 4 to 2 takes only the difference out: 14 - 2 = 12 units and 123.9 - 17.7 = 106.2.
    // Booking the new quantity as a fresh receipt would give 16.
    type(form->datasetDetail, "Num", Variant(2));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(stock(), QStringLiteral("12/106.2"));

    // A receipt bought 1 of the line, a return gave 1 back: the line may not fall below 2, nor the bill go.
    direct(QStringLiteral("UPDATE TBC006 SET AddupTurnNum = 2 WHERE BlNo = '%1'").arg(no));
    direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, ShiftToBlKindNo, ShiftToBN, "
                          "ShiftToBlRowMark) VALUES ('TBC001', 'JH7', 1, 1, '9001', 1, 'TBC005', '%1', 1)").arg(no));
    // deleteRow returns the message of a refusal and an empty text on success. The temporary bytes
    // behind the pointer live until the whole statement is done, so the call can use them.
    EXPECT_TRUE(deleteRow(*form, "BlNo", no.toUtf8().constData()).contains(QStringLiteral("该借入单已有后续单据，不能删除。")));
    editBill(*form, no);
    form->datasetDetail.First();
    // One is less than the 2 already turned over, so the save has to name the line and refuse it.
    // Two would still be allowed.
    type(form->datasetDetail, "Num", Variant(1));
    form->datasetDetail.Post();
    EXPECT_TRUE(save(*form).contains(QStringLiteral("第1行商品的数量不能少于后续单据已转的数量。")));
    EXPECT_TRUE(form->Action(QStringLiteral("actCancel"))->Execute());
    // The stock is unchanged after the refused delete and the refused save, so neither left half
    // of its booking behind.
    EXPECT_EQ(stock(), QStringLiteral("12/106.2"));

    direct(QStringLiteral("DELETE FROM TBC002 WHERE BlNo = 'JH7'"));
    // Both things that held the bill are undone, the linked receipt and the turned-over quantity,
    // before the delete is tried again.
    direct(QStringLiteral("UPDATE TBC006 SET AddupTurnNum = 0 WHERE BlNo = '%1'").arg(no));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    // The delete takes out the 2 units and their 17.7 that were left, and K9 is back at its
    // starting values.
    EXPECT_EQ(stock(), QStringLiteral("10/88.5"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC006")), 0);
}

// The rates sit on both sides of the limit: 1.0001 is refused and exactly 1 is accepted. The
// quantity has to be above zero, so 0 is already too little.
TEST_P(BorrowInsTest, TheRuleRefusesWhatABorrowInMayNotHold)
{
    const struct {
        const char* what;
        double num;
        double taxrate;
        const char* refusal;
    } cases[] = {{"a quantity of 0", 0, 0.13, "必须大于零"},
                 {"a tax rate above 1", 1, 1.0001, "存在税率超过1.0的从表记录"},
                 {"a tax rate of exactly 1", 1, 1.0, ""}};
    for (const auto& c : cases) {
        auto form = appendBorrowIn();
        line(*form, "9001", {{"Num", Variant(c.num)}, {"Price", Variant(Currency::fromInt(10))}, {"Taxrate", Variant(c.taxrate)}});
        const QString answer = save(*form);
        // Refusals are looked for inside the answer, and an empty one stands for a bill that has
        // to be saved without any message.
        if (*c.refusal) EXPECT_TRUE(answer.contains(QString::fromUtf8(c.refusal))) << c.what << ": " << answer.toStdString();
        else EXPECT_EQ(answer, QString()) << c.what;
    }
    // Only the case with a rate of 1 was saved: 10 + 1 = 11 units and 88.5 + 8.85 = 97.35. The two
    // refused bills would show here if they had moved stock.
    EXPECT_EQ(stock(), QStringLiteral("11/97.35"));

    // No lines: refused before any stock moves.
    auto empty = appendBorrowIn();
    EXPECT_TRUE(save(*empty).contains(QStringLiteral("明细记录不能为空")));
}

TEST_P(BorrowInsTest, ABorrowInDatedInAClosedMonthIsRefusedAndTheQueryFindsBillsByTheirTerms)
{
    const QDate today = QDate::currentDate();
    // When last month is shorter, the day is cut to its last one, so 31 March gives a day in
    // February. The date therefore stays inside the month closed below.
    const QDate lastMonth = today.addMonths(-1);
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('C9', %1, %2, 1)")
               .arg(lastMonth.year()).arg(lastMonth.month()));
    {
        auto form = appendBorrowIn();
        // The stock is not looked at here. What matters is that the day the user typed decides,
        // not the day on which the bill is made.
        type(*form, "OperationDt", Variant(DateTime::fromQDate(lastMonth)));
        line(*form, "9001", {{"Num", Variant(1)}, {"Price", Variant(Currency::fromInt(10))}});
        EXPECT_TRUE(save(*form).contains(QStringLiteral("业务日期不能小于结账日期！！！")));
    }
    auto form = appendBorrowIn();
    line(*form, "9001", {{"Num", Variant(3)}, {"Price", Variant(Currency::fromInt(10))}});
    ASSERT_EQ(save(*form), QString());
    const QString no = storedNo();
    // Moved out of the open month into the closed one: refused too.
    editBill(*form, no);
    // The bill was saved in an open month, so this proves that the closing is checked again on a
    // change. Otherwise a bill could be moved into a closed month after its first save.
    type(*form, "OperationDt", Variant(DateTime::fromQDate(lastMonth)));
    EXPECT_TRUE(save(*form).contains(QStringLiteral("业务日期不能小于结账日期！！！")));
    EXPECT_TRUE(form->Action(QStringLiteral("actCancel"))->Execute());

    // Each search gets a form of its own, so terms from one check cannot narrow the next. Only one
    // borrow-in was saved, so a search returns either its number or nothing.
    const auto found = [&](const std::function<void(TTBC005Form&)>& terms) {
        auto query = make<TTBC005Form>(1000, 700);
        terms(*query);
        return queriedBills(*query);
    };
    // The last four characters are enough, since the typed number may be part of the stored one.
    EXPECT_EQ(found([&](TTBC005Form& f) { f.QueryBlNo()->setText(no.right(4)); }), no);
    // In a LIKE pattern a bare underscore matches any one character and would find the bill. It
    // has to be treated as a plain character.
    EXPECT_EQ(found([&](TTBC005Form& f) { f.QueryBlNo()->setText(QStringLiteral("_")); }), QString()) << "an underscore is no wildcard";
    EXPECT_EQ(found([&](TTBC005Form& f) { f.QueryState(0)->setCurrentIndex(3); }), no) << "nothing given back yet: 未还出";
    EXPECT_EQ(found([&](TTBC005Form& f) { f.QueryState(0)->setCurrentIndex(1); }), QString());
    // The bill is in STA because the check is switched on, so it counts as not approved.
    EXPECT_EQ(found([&](TTBC005Form& f) { f.QueryState(2)->setCurrentIndex(2); }), no) << "not approved";
    EXPECT_EQ(found([&](TTBC005Form& f) { f.QueryDepartment()->SetValue(QStringLiteral("D9")); }), no);
    EXPECT_EQ(found([&](TTBC005Form& f) { f.QueryMadeFrom()->setDate(QDate::currentDate().addDays(1)); }), QString())
        << "made before the day asked for";
}

// Adds borrow-ins that can be given back and the steps of picking them. The tests of the base
// class are not run again for this class, since a test belongs to the suite it names; only the
// data and helpers are inherited.
class BorrowReturnsTest : public BorrowInsTest {
protected:
    void SetUp() override
    {
        BorrowInsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC005_29', 'HC', '普通还出', 'TBC005_2', 1)"));
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBC005_2'"));
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBC005_2', 1)"));
        // Approved borrow-ins JR1 (5 at 10.00) and JR2 (5 at 12.00) of S1, JR3 of S2; JR4 of S1 is not approved.
        const QString today = storedDay(BusinessClock::today());
        // The columns are number, supplier, state, price and line total, for 5 units each. JR3
        // differs by its supplier and JR4 by its state, so each fails for one reason only.
        const char* bills[][5] = {{"JR1", "S1", "REA", "10", "50"}, {"JR2", "S1", "REA", "12", "60"}, {"JR3", "S2", "REA", "10", "50"},
                                  {"JR4", "S1", "STA", "10", "50"}};
        for (const auto& b : bills) {
            direct(QStringLiteral("INSERT INTO TBC005 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, RecManNo, "
                                  "BlProcStateNo, BlActStateNo, OperationTypeNo) VALUES ('TBC005', '%1', '%2', 'C9', 'D9', 'E9', '%3', "
                                  "'K9', 'E9', '%4', 'Active', 'TBC005_9')")
                       .arg(QLatin1String(b[0]), today, QLatin1String(b[1]), QLatin1String(b[2])));
            // The rows are written without a save, so K9 still holds 10 units for 88.5 and not the
            // 20 more these lines name. Nothing is turned over yet, which leaves each line open
            // for its full 5.
            direct(QStringLiteral("INSERT INTO TBC006 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, "
                                  "Taxrate, UnTxSum, Tax, BorrowCost, AddupTurnNum, AddupTurnTxSum, AddupOutInNum) VALUES ('TBC005', '%1', "
                                  "1, 1, '9001', '71', 5, %2, %3, 0.13, %3, 0, 44.25, 0, 0, 0)")
                       .arg(QLatin1String(b[0]), QLatin1String(b[3]), QLatin1String(b[4])));
        }
    }
    // A return picked from JR1 and JR2 (JR3 of another supplier refused on the way), each row then given its quantity.
    std::unique_ptr<TTBC005_2Form> pickedReturn(double fromFirst, double fromSecond)
    {
        auto form = make<TTBC005_2Form>(1000, 700);
        // The handler is set before the pick is started, because AppendFromBorrowIns runs the
        // dialog and returns only when it is closed.
        form->runPickDialog = asUser<TTBC005_2ImportDlg>([&](TTBC005_2ImportDlg& dlg) {
            dlg.Conditions.from->setDate(QDate(2026, 1, 1));
            dlg.Conditions.to->setDate(QDate::currentDate());
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            QStringList listed = listOf(dlg.ImportMasterEx, {"BlNo"});
            listed.sort();
            EXPECT_EQ(listed, (QStringList{"JR1", "JR2", "JR3"})) << "a borrow-in not yet approved is not offered";
            while (dlg.MarkedCount() > 0) dlg.MarkTitleClick();
            // The order matters: JR1 fixes the supplier, JR3 is then refused for being another's,
            // and JR2 shows that a refusal does not stop further marking.
            for (const char* no : {"JR1", "JR3", "JR2"}) {
                ASSERT_TRUE(dlg.ImportMasterEx.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(no))));
                // Messages from earlier steps are dropped, so one found after the toggle can only
                // come from this borrow-in.
                boxes.requests.clear();
                dlg.ToggleCurrentMark();
                if (qstrcmp(no, "JR3") == 0) {
                    EXPECT_FALSE(dlg.ImportMasterEx.FieldByName(QStringLiteral("MasterMark")).AsBoolean());
                    EXPECT_FALSE(boxes.requests.isEmpty()) << "another supplier's borrow-in is refused";
                }
            }
            EXPECT_EQ(dlg.MarkedCount(), 2);
            dlg.btnActionImport->click();
        });
        form->AppendFromBorrowIns();
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        EXPECT_TRUE(form->Imported());
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString(), QStringLiteral("S1"));
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(), QStringLiteral("TBC005"));
        type(*form, "OperationTypeNo", QStringLiteral("TBC005_29"));
        // The picked rows come in with quantities of their own, so the amounts a test wants are
        // set afterwards.
        giveBack(*form, fromFirst, fromSecond);
        return form;
    }
    // The rows from JR1 and JR2 get these quantities, at their borrow-in prices.
    static void giveBack(TTBC005_2Form& form, double fromFirst, double fromSecond)
    {
        // The rows are told apart by the borrow-in they came from and not by their position. The
        // sum is typed after the quantity, so it is the value that stays: 2 x 10 = 20 for JR1 and
        // 3 x 12 = 36 for JR2.
        for (form.datasetDetail.First(); !form.datasetDetail.Eof(); form.datasetDetail.Next()) {
            const bool first = form.datasetDetail.FieldByName(QStringLiteral("ShiftToBN")).AsString() == u"JR1";
            const double num = first ? fromFirst : fromSecond;
            form.datasetDetail.Edit();
            type(form.datasetDetail, "Num", Variant(num));
            type(form.datasetDetail, "TxSum", Variant(Currency::fromDouble(num * (first ? 10 : 12))));
            form.datasetDetail.Post();
        }
    }
    // What each borrow-in line has given back, and the links of the returns.
    QString turned()
    {
        // For 2 and 3 units given back the text is "2/3 links 2". One string covers the sums on
        // the borrow-in lines and the number of links, which have to change together.
        return QStringLiteral("%1/%2 links %3")
            .arg(scalar(QStringLiteral("SELECT AddupTurnNum FROM TBC006 WHERE BlKindNo = 'TBC005' AND BlNo = 'JR1'")).toDouble())
            .arg(scalar(QStringLiteral("SELECT AddupTurnNum FROM TBC006 WHERE BlKindNo = 'TBC005' AND BlNo = 'JR2'")).toDouble())
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM TBC039 WHERE BlKindNo = 'TBC005_2'")));
    }
    QString returnNo() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC005 WHERE BlKindNo = 'TBC005_2'")); }
};

TEST_P(BorrowReturnsTest, BorrowInLinesGoBackMergedPerProductAndAnEditShowsThemSplitAgain)
{
    auto form = pickedReturn(2, 3);
    // The form keeps one row per borrow-in although both hold product 9001. They are merged only
    // when the bill is stored.
    ASSERT_EQ(form->datasetDetail.RecordCount(), 2);
    EXPECT_EQ(save(*form), QString());
    const QString no = returnNo();
    EXPECT_TRUE(no.startsWith(QStringLiteral("HC"))) << no.toStdString();
    EXPECT_FALSE(form->Imported());
    // One stored line: 5 for 56.00 at 11.20; the links hold 2 and 3.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC006 WHERE BlKindNo = 'TBC005_2'")), 1);
    // The merged line adds the rows, 2 + 3 = 5 and 20 + 36 = 56, and its price is worked out from
    // them: 56 / 5 = 11.2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Num FROM TBC006 WHERE BlKindNo = 'TBC005_2'")).toDouble(), 5.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TxSum FROM TBC006 WHERE BlKindNo = 'TBC005_2'")).toDouble(), 56.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Price FROM TBC006 WHERE BlKindNo = 'TBC005_2'")).toDouble(), 11.2);
    EXPECT_EQ(turned(), QStringLiteral("2/3 links 2"));
    // The goods leave at the depot's cost and not at the borrow-in price: 5 x 8.85 = 44.25 of the
    // 88.5 goes out.
    EXPECT_EQ(stock(), QStringLiteral("5/44.25"));

    // Split again while edited; saved unchanged, nothing moves twice.
    editBill(*form, no);
    // The stored line knows only the total of 5, so the split into 2 and 3 has to come from the
    // links.
    EXPECT_EQ(listOf(form->datasetDetail, {"ShiftToBN", "Num"}), (QStringList{"JR1/2", "JR2/3"}));
    // The input dialog is photographed when there is one, else the form itself. The cast gives
    // both branches of the choice a common type.
    EXPECT_FALSE(saveScreenshot(form->InputDialog() ? static_cast<QWidget*>(form->InputDialog()) : form.get(), QStringLiteral("borrow-return-split-per-borrow-in")).isEmpty());
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(turned(), QStringLiteral("2/3 links 2"));
    EXPECT_EQ(stock(), QStringLiteral("5/44.25"));

    // More than a borrow-in line holds is refused, and nothing moves.
    editBill(*form, no);
    // JR1 holds 5, so 6 is one too many, while the 3 for JR2 are still within its line. One bad
    // row has to stop the whole save.
    giveBack(*form, 6, 3);
    EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了")));
    EXPECT_TRUE(form->Action(QStringLiteral("actCancel"))->Execute());
    EXPECT_EQ(turned(), QStringLiteral("2/3 links 2"));

    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    // The delete frees the borrow-in lines and removes the links, and the stock goes back to 10
    // for 88.5. Both lines could then be given back in full again.
    EXPECT_EQ(turned(), QStringLiteral("0/0 links 0"));
    EXPECT_EQ(stock(), QStringLiteral("10/88.5"));
}

TEST_P(BorrowReturnsTest, AShortReturnWaitsForItsReferWhileNegativeStockControlOnlyWarns)
{
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '39'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType, UserIfStart) VALUES "
                          "('39', '负库存控制', 1, 1, 1)"));
    // Three units at 8.85 make 26.55, too few for the return of 5 that follows.
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 3, SepDepotStCost = 26.55 WHERE DepotNo = 'K9'"));
    auto form = pickedReturn(2, 3);
    EXPECT_EQ(save(*form), QString());
    const QString no = returnNo();
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || PutInMark FROM TBC005 WHERE BlNo = '%1'").arg(no)), QStringLiteral("MAK/1"));
    EXPECT_EQ(stock(), QStringLiteral("3/26.55")) << "a waiting return moves nothing";
    // The waiting return already holds its share of the borrow-in lines, even though no stock has
    // moved. Another return therefore cannot take the same units meanwhile.
    EXPECT_EQ(turned(), QStringLiteral("2/3 links 2"));

    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 10, SepDepotStCost = 88.5 WHERE DepotNo = 'K9'"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // With 10 units back in the depot the return can be handed over. Only now does the stock fall,
    // to 5 for 44.25.
    EXPECT_TRUE(form->ReferListedBill(true)) << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text).toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || PutInMark FROM TBC005 WHERE BlNo = '%1'").arg(no)), QStringLiteral("STA/2"));
    EXPECT_EQ(stock(), QStringLiteral("5/44.25"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // The argument false takes the handing over back: the bill waits again and the stock returns
    // to 10 for 88.5, while the return itself stays.
    EXPECT_TRUE(form->ReferListedBill(false));
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || PutInMark FROM TBC005 WHERE BlNo = '%1'").arg(no)), QStringLiteral("MAK/1"));
    EXPECT_EQ(stock(), QStringLiteral("10/88.5"));

    // Handed over on the server's day (function 97) in a closed month: the user gives the day, which must
    // lie after the closing; without a day nothing happens.
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '97'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, UserIfStart) VALUES ('97', '提交日期', 1, 1)"));
    dm->DataSetTAS115.Close(); // the session reads the switches anew
    const QDate today = QDate::currentDate();
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('C9', %1, %2, 1)")
               .arg(today.year()).arg(today.month()));
    // The first of next month is the earliest day outside the closed month. Counting from day 1
    // avoids any cutting of days in short months.
    const QDate nextMonth = QDate(today.year(), today.month(), 1).addMonths(1);
    QStringList refusals;
    // The cancelled round comes first because it has to leave the bill waiting. After a successful
    // one there would be nothing left to hand over.
    for (const bool answer : {false, true}) {
        form->runReferDateDialog = [&](TvqDialog& shown) {
            auto& dlg = dynamic_cast<TGetReferDateDialog&>(shown);
            if (!answer) return int(mrCancel);
            // The result is cleared, so that what is returned at the end comes from the
            // confirmations below and not from an earlier value.
            dlg.setModalResult(mrNone);
            // Today lies in the closed month, so this confirmation is refused with a message and
            // the dialog stays usable for the second day.
            dlg.OperationDt()->setDate(today);
            boxes.requests.clear();
            dlg.Confirm();
            refusals << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text);
            dlg.OperationDt()->setDate(nextMonth);
            dlg.Confirm();
            return dlg.ModalResult();
        };
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        EXPECT_EQ(form->ReferListedBill(true), answer);
    }
    // Exactly one refusal is expected: the cancelled round returns before it can add one, and the
    // later day passes.
    EXPECT_EQ(refusals, QStringList{QStringLiteral("提交日期小于结账日期，请重新确认提交日期！")});
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || PutInMark FROM TBC005 WHERE BlNo = '%1'").arg(no)), QStringLiteral("STA/2"));
    // The day the user gave becomes the bill's business date, in place of the day on which the
    // bill was made.
    EXPECT_EQ(scalar(QStringLiteral("SELECT OperationDt FROM TBC005 WHERE BlNo = '%1'").arg(no)).toDateTime().date(), nextMonth);
}

} // namespace

ORVIA_BOTH_BACKENDS(BorrowInsTest);
// The derived suite needs its own registration, since the line above covers only the tests named
// for the base class.
ORVIA_BOTH_BACKENDS(BorrowReturnsTest);
