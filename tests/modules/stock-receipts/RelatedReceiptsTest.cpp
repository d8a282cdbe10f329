// The related receipt: a seller's related sales bill wrote it for the buyer,
// who confirms it (its goods come into the stock, it goes into the pool) or
// takes the confirmation back, for one receipt or for every ticked one in one
// transaction. The buyer changes only a few fields, and the business date
// stays in the sales bill's month and not before its day.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/stock-receipts/related/TTBC001_3Form.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/GridSelect.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

// Related sales bills and the receipts they wrote are stored in pairs, and the buyer's form then
// confirms them, takes confirmations back, edits them and queries them. Results are read from the
// database as well as from the form's list, since a failed batch has to leave the stored states
// and the stock as they were. SetUp must have set the common day before the date helper is used.
// Ticked receipts are handled as one batch, while without ticks the current row is the one acted
// on, so the tests clear the ticks or move the cursor before they act.
class RelatedReceiptsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // C8 is the seller and ships from K7; C9 is the buyer and receives into K9.
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华北八公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K9', 'K9', '九号库', 'C9', 1, 1), ('K7', 'K7', '七号库', 'C8', 1, 1)"));
        // The 15th of this month: a day before it and a day in the next month are both outside what is allowed.
        const QDate today = QDate::currentDate();
        m_day = QDate(today.year(), today.month(), 15);
        // GX1 and GX2 are approved, GX3 is not; each wrote its receipt GJ1, GJ2, GJ3 (lines of 9001 and 9003).
        for (int i = 1; i <= 3; ++i) {
            // The companies mirror each other: the seller's bill names C9 as its counterpart, and
            // the receipt below names C8. The state STA of the third bill is what later makes its
            // receipt refusable.
            direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, DepotNo, BlProcStateNo) VALUES "
                                  "('TBC003_3', 'GX%1', '%2', 'C8', 'C9', 'K7', '%3')")
                       .arg(i).arg(day()).arg(i == 3 ? QStringLiteral("STA") : QStringLiteral("REA")));
            // Each receipt starts in MAK, waiting, and points to its sales bill by kind and
            // number; GJ1 belongs to GX1. Both dates take the common day, so an edit is measured
            // against the sales bill's own day.
            direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, "
                                  "RecManNo, SquareManTypeNo, BlProcStateNo, BlActStateNo, ShiftToBlKindNo, ShiftToBN) VALUES "
                                  "('TBC001_3', 'GJ%1', '%2', '%2', 'C9', 'D9', 'E9', 'C8', 'K9', 'E9', 'GS', 'MAK', 'Active', "
                                  "'TBC003_3', 'GX%1')")
                       .arg(i).arg(day()));
            // The first line grows with i and holds 13 % tax: for GJ2 it is 2 at 11.30, 22.60 in
            // all, of which 20.00 is untaxed and 2.60 tax. The second is the same on every
            // receipt: 2 at 5.65 is 11.30, or 10.00 and 1.30. Stock is expected at the untaxed
            // cost, 10 and 5 a piece.
            direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, "
                                  "Taxrate, UnTxSum, Tax, AddupOutInNum, ShiftToBlKindNo, ShiftToBN, ShiftToBlRowMark) VALUES "
                                  "('TBC001_3', 'GJ%1', 1, 1, '9001', '71', %1, 11.3, %2, 0.13, %3, %4, 0, 'TBC003_3', 'GX%1', 1), "
                                  "('TBC001_3', 'GJ%1', 2, 2, '9003', '71', 2, 5.65, 11.3, 0.13, 10, 1.3, 0, 'TBC003_3', 'GX%1', 2)")
                       .arg(i)
                       .arg(11.3 * i, 0, 'f', 2)
                       .arg(10.0 * i, 0, 'f', 2)
                       .arg(1.3 * i, 0, 'f', 2));
        }
    }
    // Offsets count in days from the common day, and the text is in the form the SQL above stores.
    QString day(int offset = 0) const { return m_day.addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); }
    // The query is by bill kind alone, so the three receipts are listed whatever their state.
    std::unique_ptr<TTBC001_3Form> listed()
    {
        auto form = make<TTBC001_3Form>(1000, 700);
        form->Query(QStringLiteral("BlKindNo = 'TBC001_3'"));
        return form;
    }
    // Reads the stored states and not the form's list, ordered by number so that the joined text
    // is stable, as in GJ1:MAK,GJ2:MAK,GJ3:MAK. Trimming keeps padded columns from spoiling the
    // comparison.
    QString states()
    {
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlNo, BlProcStateNo FROM TBC001 WHERE BlKindNo = 'TBC001_3' ORDER BY BlNo"));
        QStringList out;
        for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed() + u':' + rows->Fields(1).AsString().trimmed();
        return out.join(u',');
    }
    // Quantity and cost K9 holds of a product.
    QString stock(const char* product)
    {
        // One condition serves both sums, so quantity and cost are taken over the same rows.
        // Without any row the sums are null and COALESCE turns them into 0, which reads as 0/0.
        const QString where = QStringLiteral(" FROM TBC017 WHERE DepotNo = 'K9' AND PrdWithinNo = '%1'").arg(QLatin1String(product));
        return QStringLiteral("%1/%2")
            .arg(scalar(QStringLiteral("SELECT COALESCE(SUM(SepDepotStNum), 0)") + where).toDouble())
            .arg(scalar(QStringLiteral("SELECT COALESCE(SUM(SepDepotStCost), 0)") + where).toDouble());
    }
    // Ticks are set by bill number and add to those already there; the row under the cursor plays
    // no part.
    static void tick(TTBC001_3Form& form, std::initializer_list<const char*> bills)
    {
        for (const char* no : bills) form.Marks().Select()->Select(Variant(QString::fromLatin1(no)));
    }
    // The day shared by the sales bills and their receipts.
    QDate m_day;
};

TEST_P(RelatedReceiptsTest, TickedReceiptsAreConfirmedTogetherAndOneRefusedLeavesAllWaiting)
{
    auto form = listed();
    ASSERT_EQ(form->datasetResult.RecordCount(), 3);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("GJ1"))));
    // The seller's depot, which the list shows beside the receipt; the receipt itself was stored
    // with K9.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("OutDepotNo")).AsString(), QStringLiteral("K7"));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("CAUnitNm")).AsString(), QStringLiteral("华北八公司"));
    // The current receipt is waiting, so it can be confirmed but there is nothing to take back,
    // and the button's caption follows.
    EXPECT_TRUE(form->Action(QStringLiteral("ActJHConfirm"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("ActCancelJHConfirm"))->isEnabled());
    EXPECT_EQ(form->JHConfirmBut()->text(), QStringLiteral("进货确认"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("related-receipts-list")).isEmpty());
    EXPECT_FALSE(form->Action(QStringLiteral("actAppend"))->isVisible());
    EXPECT_FALSE(form->Action(QStringLiteral("actDelete"))->isVisible());

    // GX3 is not approved: the third ticked receipt fails on the server and none is confirmed.
    tick(*form, {"GJ1", "GJ2", "GJ3"});
    // Cleared so that the box found below belongs to this attempt.
    boxes.requests.clear();
    EXPECT_FALSE(form->ConfirmReceipts());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("关联销货单单据未生效"))) << boxes.requests.last().text.toStdString();
    // GJ1 and GJ2 could have been confirmed by themselves; they wait still because the batch is
    // one transaction.
    EXPECT_EQ(states(), QStringLiteral("GJ1:MAK,GJ2:MAK,GJ3:MAK"));
    EXPECT_EQ(stock("9001"), QStringLiteral("0/0"));
    // The failure is logged once for the whole batch, and the entry is there although the
    // confirmations were undone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE Operation = '批处理GJ1,GJ2,GJ3失败' AND Note = '进货确认2314'")), 1);

    // Taking away the one refused receipt is enough for the other two to pass.
    form->Marks().Select()->Unselect(Variant(QStringLiteral("GJ3")));
    EXPECT_TRUE(form->ConfirmReceipts());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("进货确认成功！"));
    EXPECT_EQ(states(), QStringLiteral("GJ1:REA,GJ2:REA,GJ3:MAK"));
    // 1 + 2 of 9001 at 10.00 each, 2 + 2 of 9003 at 5.00 each; each receipt in the pool once.
    EXPECT_EQ(stock("9001"), QStringLiteral("3/30"));
    EXPECT_EQ(stock("9003"), QStringLiteral("4/20"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TBC001_3'")), 2);
    // A success is logged for each receipt, unlike the failure above.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE Operation = '修改单据过程状态' AND Note = '进货确认2314'")), 2);
    // The list must show the new state without another query by the user.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("GJ2"))));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed(), QStringLiteral("REA"));

    // Above the list the approval state narrows it without a new query.
    auto* approved = form->findChild<QComboBox*>(QStringLiteral("QSPRGroup"));
    ASSERT_NE(approved, nullptr);
    // Index 1 keeps the two confirmed receipts, 2 the waiting one, and 0 brings back the three.
    approved->setCurrentIndex(1);
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
    approved->setCurrentIndex(2);
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
    approved->setCurrentIndex(0);
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);

    // Taking back one of them takes exactly its own goods out; a receipt a stock-in took from stays.
    form->Marks().ClearTicks();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("GJ2"))));
    // Brings the buttons in line with the new current row before they are checked.
    form->RefreshActionStates();
    EXPECT_TRUE(form->Action(QStringLiteral("ActCancelJHConfirm"))->isEnabled());
    EXPECT_EQ(form->JHConfirmBut()->text(), QStringLiteral("取消进货确认"));
    EXPECT_TRUE(form->CancelConfirmReceipts()) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(states(), QStringLiteral("GJ1:REA,GJ2:MAK,GJ3:MAK"));
    // Before it was 3 for 30; GJ2 brought 2 for 20 of this product, so 1 for 10 of GJ1 remains.
    EXPECT_EQ(stock("9001"), QStringLiteral("1/10"));
    EXPECT_EQ(stock("9003"), QStringLiteral("2/10"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TBC001_3'")), 1);

    // Stands in for a stock-in that took one piece of the first line, which blocks taking the
    // confirmation back.
    direct(QStringLiteral("UPDATE TBC002 SET AddupOutInNum = 1 WHERE BlNo = 'GJ1' AND RowMark = 1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("GJ1"))));
    EXPECT_FALSE(form->CancelConfirmReceipts());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("不能取消进货确认"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(states(), QStringLiteral("GJ1:REA,GJ2:MAK,GJ3:MAK"));
    // The refusal has to leave the stock alone as well as the state.
    EXPECT_EQ(stock("9001"), QStringLiteral("1/10"));
}

TEST_P(RelatedReceiptsTest, TheBuyerChangesOnlyTheOpenFieldsAndTheDateStaysWithTheSalesBill)
{
    auto form = listed();
    ASSERT_TRUE(editRow(*form, "BlNo", "GJ1"));
    auto* company = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("ComNo")));
    auto* memo = qobject_cast<TDBEdit*>(form->MasterControl(QStringLiteral("Memo")));
    ASSERT_TRUE(company && memo);
    // The company is closed while the memo is open, one field from either side of the rule.
    EXPECT_TRUE(company->ReadOnly());
    EXPECT_FALSE(memo->ReadOnly());
    // No line can be added, since the goods are those of the sales bill.
    EXPECT_FALSE(form->Action(QStringLiteral("actAppendDetail"))->isEnabled());
    form->Action(QStringLiteral("actCancel"))->Execute();

    const struct {
        int offset;
        // A piece of the expected message; an empty one means that the date is accepted.
        const char* refusal;
    } cases[] = {{-1, "不能早于关联销货单"}, {31, "同一年月"}, {0, ""}};
    for (const auto& c : cases) {
        // Names the offset in a failure message, as the cases share their checks.
        SCOPED_TRACE(c.offset);
        ASSERT_TRUE(editRow(*form, "BlNo", "GJ1"));
        type(*form, "OperationDt", Variant(DateTime::fromQDate(m_day.addDays(c.offset))));
        // The apostrophe would end an SQL string if it were not escaped, and the percent sign
        // serves the memo queries below.
        type(*form, "Memo", QStringLiteral("O'Brien 50%"));
        const QString refusal = post(*form);
        if (*c.refusal) EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << refusal.toStdString();
        else EXPECT_EQ(refusal, QString());
    }
    // The cases with a refused date stored nothing for good; the accepted one comes last and
    // writes the memo.
    EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TBC001 WHERE BlNo = 'GJ1'")), QStringLiteral("O'Brien 50%"));
    // A waiting receipt books nothing when it is changed.
    EXPECT_EQ(stock("9001"), QStringLiteral("0/0"));

    // The sales bill's number finds its receipt alone; the memo is matched as typed.
    form->QuerySalesNo()->setText(QStringLiteral("GX2"));
    EXPECT_EQ(queriedBills(*form), QStringLiteral("GJ2"));
    // Emptied so that the number does not narrow the memo queries that follow.
    form->QuerySalesNo()->clear();
    // The range lies well around the common day, so the date cannot be what leaves a receipt out.
    form->QueryDateFrom()->setDate(m_day.addDays(-20));
    form->QueryDateTo()->setDate(m_day.addDays(20));
    form->findChild<QLineEdit*>(QStringLiteral("edtQueryMemo"))->setText(QStringLiteral("50%"));
    EXPECT_EQ(queriedBills(*form), QStringLiteral("GJ1"));
    // Read as a LIKE pattern, the underscore would match the 0 of 50% and find GJ1; matched as
    // typed, it finds nothing.
    form->findChild<QLineEdit*>(QStringLiteral("edtQueryMemo"))->setText(QStringLiteral("5_%"));
    EXPECT_EQ(queriedBills(*form), QString());
}

// Runs the tests above once for each database backend.
ORVIA_BOTH_BACKENDS(RelatedReceiptsTest);

} // namespace
