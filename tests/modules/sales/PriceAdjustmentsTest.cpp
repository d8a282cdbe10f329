// The accounting unit-price adjustments: a bill takes the ticked lines of the
// delivery chosen in its dialog, in order, each naming its delivery line; an
// untaxed accounting price gives the taxed one and the gross profit at it;
// the delivery's parties and month belong to the bill, so a closed month
// keeps it; the dialog's number alone is its whole condition.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/controls/TNavigateTreeView.h"
#include "modules/sales/prices/TTBB015Form.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"

#include <QAction>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::sales;
using namespace orvia::testing;

namespace {

// Puts in a delivery of its own, XH9, whose amounts the tests can reckon with. The first test
// builds a new adjustment from it through the dialog; the second works on the demo adjustment of a
// January delivery, and XH9 in March stays clear of the month closed there.
class PriceAdjustmentsTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before anything is written to the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // A delivery of company 01 on 10 March with three lines.
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, DepotNo, CAUnitNo, BlProcStateNo, "
                              "BlActStateNo) VALUES ('TBC003', 'XH9', '2026-03-10 00:00:00.000', '01', '030101', '0004', '1', '0001', 'REA', 'Active')"));
        // The marks 11 to 13 differ from the row numbers 1 to 3, so a bill that kept the row
        // number instead of the mark would be noticed. The sums fit together: 3 * 14.04 = 42.12,
        // 42.12 / 1.17 = 36 untaxed, 3 * 8 = 24 of cost.
        direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, Price, TxSum, Taxrate, UnTxSum, SaleCost, "
                              "SaleCostPrice) VALUES ('TBC003', 'XH9', 1, 11, '3', 3, 14.04, 42.12, 0.17, 36, 24, 8), "
                              "('TBC003', 'XH9', 2, 12, '4', 1, 113, 113, 0.13, 100, 60, 60), "
                              "('TBC003', 'XH9', 3, 13, '5', 2, 11.3, 22.6, 0.13, 20, 12, 6)"));
    }
    static double at(TDataSet& rows, const char* name) { return rows.FieldByName(QString::fromLatin1(name)).AsFloat(); }
};

// The append action runs twice, first cancelled and then confirmed, with the dialog filled in
// between. The bill from the second run is then refused without prices, priced, saved and read
// back from the tables.
TEST_P(PriceAdjustmentsTest, ABillTakesTheTickedLinesOfItsDeliveryAndShowsTheGrossProfitAtTheAccountingPrice)
{
    auto form = make<TTBB015Form>(1100, 700);
    // Cancelled, the dialog leaves no bill.
    form->runChildDialog = [](TForm&) { return int(mrCancel); };
    form->Action(QStringLiteral("actAppend"))->Execute();
    EXPECT_NE(form->GetFormState(), FormStates::Append);
    // This is the dialog the form itself uses: what is queried and unticked here is what the
    // second append takes over.
    TtoTBB015QueryDlg& dialog = form->SourceDialog();
    dialog.resize(900, 600);
    dialog.show();
    // The number alone: the dates say nothing then.
    dialog.dtFrom->setDate(QDate(2027, 1, 1));
    dialog.dtTo->setDate(QDate(2027, 1, 31));
    dialog.edtBillNO->setText(QStringLiteral("XH9"));
    dialog.Query();
    // If the query was refused, the text of its message box is shown with the failure.
    ASSERT_EQ(dialog.Deliveries.RecordCount(), 1) << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text).toStdString();
    ASSERT_EQ(dialog.Lines.RecordCount(), 3);
    // Only the middle line is unticked. The other two are taken later without being touched, so
    // the query must have ticked the lines itself.
    ASSERT_TRUE(dialog.Lines.Locate(QStringLiteral("RowMark"), Variant(12)));
    dialog.Lines.Edit();
    dialog.Lines.FieldByName(QStringLiteral("mark")).SetValue(Variant(false));
    // The change has to be posted before the form reads the lines; until then it is only an edit
    // in progress.
    dialog.Lines.Post();
    EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("price-adjustment-deliveries")).isEmpty());
    dialog.hide();
    form->runChildDialog = [](TForm&) { return int(mrOk); };
    form->Action(QStringLiteral("actAppend"))->Execute();
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    TDataSet& rows = form->datasetDetail;
    QStringList taken;
    for (rows.First(); !rows.Eof(); rows.Next())
        taken << rows.FieldByName(QStringLiteral("SellBillRowMark")).AsString() + u'/' + rows.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
    EXPECT_EQ(taken.join(u' '), QStringLiteral("11/3 13/5"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("SellBN")).AsString(), QStringLiteral("XH9"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(), QStringLiteral("01"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).AsString().trimmed(), QStringLiteral("TBB015_1"));
    // Without an accounting price there is no saving.
    boxes.requests.clear();
    // The lines arrive without an accounting price, so this save must be refused. The form stays
    // in Append, and the same bill is carried on below.
    form->Action(QStringLiteral("actPost"))->Execute();
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("属性“含税核算单价”，不能为空。"))) << boxes.requests.last().text.toStdString();
    // 10 untaxed at 0.17: 11.70 taxed; 3 of them 30, against 36 sold: 6 of profit. 10 on 2 sold for 20: none.
    const struct {
        int row;
        double untaxed, taxed, calc;
        bool profit;
        double value;
    } prices[] = {{1, 10, 11.70, 30, true, 6}, {2, 10, 11.30, 20, false, 0}};
    for (const auto& p : prices) {
        SCOPED_TRACE(p.row);
        // Record numbers count from 1: row 1 is the delivery line with mark 11, row 2 the one with
        // mark 13.
        rows.SetRecNo(p.row);
        type(rows, "UnTxCalcPrice", Variant(p.untaxed));
        rows.Post();
        EXPECT_DOUBLE_EQ(at(rows, "TxCalcPrice"), p.taxed);
        EXPECT_DOUBLE_EQ(at(rows, "UnTxCalc"), p.calc);
        EXPECT_EQ(!rows.FieldByName(QStringLiteral("Grossprofit2")).IsNull(), p.profit);
        if (p.profit) EXPECT_DOUBLE_EQ(at(rows, "Grossprofit2"), p.value);
    }
    // The total takes the row without a profit as nothing and shows two decimals: 6.00.
    EXPECT_EQ(form->GrossprofitSum()->text(), QStringLiteral("6.00"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("price-adjustment-bill")).isEmpty());
    ASSERT_EQ(post(*form), QString());
    // XH9 was made for this test, so the delivery number is enough to find the bill whose own
    // number was given on saving.
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBB015 WHERE SellBN = 'XH9'"));
    EXPECT_TRUE(no.startsWith(QStringLiteral("HS")));
    // Company and customer unit are those of the delivery; neither was typed into the bill here.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBB015 WHERE BlNo = '%1' AND ComNo = '01' AND CAUnitNo = '0001'").arg(no)), 1);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SUM(Grossprofit) FROM VBB016 WHERE BlNo = '%1'").arg(no)), 6);
    // Two rows, not three: the unticked line was not stored either.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB016 WHERE BlNo = '%1' AND BlKindNo = 'TBB015'").arg(no)), 2);
}

// The list, the closed month and the dialog's messages are tried on one form. The list cases come
// before the month is closed and work on the one demo adjustment, so a count of 1 or 0 says
// whether the term matched it.
TEST_P(PriceAdjustmentsTest, TheDeliverysMonthKeepsTheBillAndTheListAsksForItsTerms)
{
    auto form = make<TTBB015Form>();
    TTBB015Form& q = *form;
    // The to-day is the very day of the demo delivery, 15 January. The first case thus finds the
    // bill only if that day counts in full, and the second, one day less, must lose it.
    const auto reset = [&q] {
        for (QLineEdit* e : {q.qBlNo, q.qSellBN, q.QMemo}) e->clear();
        q.OperationDtfrom->setDate(QDate(2026, 1, 1));
        q.OperationDtto->setDate(QDate(2026, 1, 15));
        for (TvqLookUpComboBox2* c : {q.qComNo, q.qDeptNo, q.qEmpNo, q.qCAUnitNo, q.qvqLookUpComboBox23, q.qPALEmpNo}) c->SetValue(QString());
        q.qPALDeptNo->ClearChecks();
    };
    // The delivery number matches on a part of it, "0115". The percent sign has to be looked for
    // as itself: as a wildcard it would match every remark and list the bill.
    const struct {
        const char* name;
        std::function<void()> choose;
        int listed;
    } cases[] = {
        {"to the delivery's day, whole", [] {}, 1},
        {"the day before", [&] { q.OperationDtto->setDate(QDate(2026, 1, 14)); }, 0},
        {"the delivery's number", [&] { q.qSellBN->setText(QStringLiteral("0115")); }, 1},
        {"another company", [&] { q.qComNo->SetValue(QStringLiteral("02")); }, 0},
        {"its product", [&] { q.qvqLookUpComboBox23->SetValue(QStringLiteral("2")); }, 1},
        {"another product", [&] { q.qvqLookUpComboBox23->SetValue(QStringLiteral("3")); }, 0},
        {"a remark as typed", [&] { q.QMemo->setText(QStringLiteral("%")); }, 0},
        {"its profit-and-loss department", [&] { q.qPALDeptNo->SetValues(QStringLiteral("030101")); }, 1},
        {"another department", [&] { q.qPALDeptNo->SetValues(QStringLiteral("04")); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        c.choose();
        form->Query(form->GetStartCondition().LiteralText());
        EXPECT_EQ(form->datasetResult.RecordCount(), c.listed);
    }
    reset();
    // 1 February lies after the to-day of 15 January left by the reset, so building the condition
    // must throw.
    q.OperationDtfrom->setDate(QDate(2026, 2, 1));
    EXPECT_THROW(form->GetStartCondition(), std::exception);
    // Company 01 closed January: the demo adjustment of its January delivery stays as it is.
    // January of company 01 closed for business (the month's one row, whichever area wrote it first).
    direct(QStringLiteral("UPDATE TCC004 SET OperationCheckoutState = 1 WHERE ComNo = '01' AND YearFen = 2026 AND MonthFen = 1"));
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) SELECT '01', 2026, 1, 1 "
                          "WHERE NOT EXISTS (SELECT 1 FROM TCC004 WHERE ComNo = '01' AND YearFen = 2026 AND MonthFen = 1)"));
    // The adjustment is refused through its delivery: that is what lies in the closed January.
    EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("CheckClosedMonth;1"),
                                      {{QStringLiteral("@BlKindNo"), Variant(QStringLiteral("TBB015"))},
                                       {QStringLiteral("@BlNo"), Variant(QStringLiteral("HS2601160001"))}}),
                 std::exception);
    // The dialog: a from-day after the to-day is told of, OK without deliveries too.
    TtoTBB015QueryDlg& dialog = form->SourceDialog();
    dialog.dtFrom->setDate(QDate(2026, 5, 1));
    dialog.dtTo->setDate(QDate(2026, 4, 1));
    boxes.requests.clear();
    // Unlike the list's condition, the dialog does not throw on reversed days but tells the user
    // in a message box, so the recorded requests are what is checked.
    dialog.Query();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    // The days are still reversed, but a number is now given, so they no longer matter. The query
    // finds no delivery, and OK must then refuse to import instead of handing over an empty bill.
    dialog.edtBillNO->setText(QStringLiteral("NOSUCH"));
    dialog.Query();
    dialog.ActionOK->trigger();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("没有明细数据不能导入！"));
}

} // namespace

ORVIA_BOTH_BACKENDS(PriceAdjustmentsTest);
