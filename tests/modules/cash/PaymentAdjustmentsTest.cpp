// Saved bank payments take a fund type, a project or a department and employee
// from the list's "其它" menu without being opened: the ticked ones (else the
// current one) change, their current-account entries and shares follow a new
// owner, and a payment in a closed fund month or posted stops the whole batch. A
// stock-and-loan fund asked for while entering is written with the save.
#include "tests/modules/cash/PaymentsFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TvqDialog.h"
#include "modules/cash/apportion/TSumApportForm.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/stockgoods/TStockGoodsFund.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/GridSelect.h"

#include <QLineEdit>
#include <QPushButton>



using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// Drives the batch adjustments of the bank payment list and checks what reaches the tables. SetUp
// enters three payments of 100.00, 200.00 and 300.00 through the form and keeps their numbers in
// nos. A test ticks rows with tick, queues the dialog's values in answers, executes an action and
// reads the result back with of. The adjust dialog's handler takes one entry from answers each
// time it runs, so answers has to be filled before the action. What the dialog and the batch say
// comes back through missing and boxes.requests.
class PaymentAdjustmentsTest : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // tested here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // The payments start with T1 and are changed to T2, so a changed row can be told from one
        // left alone.
        direct(QStringLiteral("INSERT INTO TCB016 (TypeNo, TypeCode, TypeName, StopUseState) VALUES ('T1', 'T1', '采购付款', 1), ('T2', 'T2', '其他付款', 1)"));
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, StopUseState) VALUES ('D9', 'D9', '付款九部', '/D9/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E9', 'E9', '张九', 1)"));
        direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjTypeNo, ProjName, BlProcStateNo, FinishState) VALUES ('P1', 'C', '一号工程', 'REA', 0)"));
        form = make<TTCB002Form_1>(1200, 700);
        for (const char* cents : {"10000", "20000", "30000"}) {
            EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
            for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "4"}, {"MoneyGathPayTypeNo", "T1"}})
                type(*form, f, QString::fromLatin1(v));
            // Currency counts in ten-thousandths, so cents are multiplied by 100: "10000" becomes
            // 1,000,000, which is 100.00.
            type(*form, "ExteriorMoneySum", Variant(Currency::fromScaled(QByteArray(cents).toLongLong() * 100)));
            EXPECT_EQ(post(*form), QString());
            // The payment just saved is taken as the one with the highest number. The tests rely
            // on nos having the same order as the sorted result of of().
            nos << text(QStringLiteral("SELECT MAX(PayBN) FROM TCB002"));
        }
        // Answers the dialog by pressing OK twice, first with empty boxes and then with the queued
        // values. With nothing queued the second press goes out empty as well.
        form->runAdjustDialog = [this](TvqDialog& d) {
            const QStringList values = answers.isEmpty() ? QStringList() : answers.takeFirst();
            const auto combos = d.ClientArea()->findChildren<TvqLookUpComboBox2*>();
            // First with nothing chosen: the dialog says what is missing and stays open.
            for (TvqLookUpComboBox2* c : combos) c->SetValue(QString());
            // Cleared before the press so that missing holds the message of this press, or stays
            // empty if none was shown.
            boxes.requests.clear();
            d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            missing = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
            // Values go to the boxes in the order findChildren returns them, so a department must
            // be queued before its employee. The two bounds let a short list leave the remaining
            // boxes empty.
            for (int i = 0; i < combos.size() && i < values.size(); ++i) combos[i]->SetValue(values[i]);
            // Cleared again so that a test finds in boxes.requests what came after the complete
            // answer, not the complaint about the empty boxes.
            boxes.requests.clear();
            d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return d.ModalResult();
        };
        form->Query(QStringLiteral("1=1"));
    }
    void TearDown() override
    {
        // The form is a member and would otherwise live until the fixture object is destroyed,
        // after the base TearDown has run.
        form.reset();
        PaymentsTest::TearDown();
    }
    // Leaves exactly the given payments ticked. Locate also moves the current row, so the last one
    // named ends up current. A failed assertion here leaves this helper, not the test that called
    // it.
    void tick(const QStringList& which)
    {
        form->RowSelect()->UnselectAll();
        for (const QString& no : which) {
            ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PayBN"), Variant(no)));
            form->RowSelect()->Select(form->datasetResult.FieldByName(form->RowSelect()->KeyField()).Value());
        }
    }
    // Gives one value per payment in order of number, so changed and unchanged rows show in one
    // string: "T2,T1,T2" means the second was left alone.
    QString of(const char* columns)
    {
        return rows(QStringLiteral("SELECT %1 FROM TCB002 ORDER BY PayBN").arg(QString::fromLatin1(columns))).join(u',');
    }
    std::unique_ptr<TTCB002Form_1> form;
    QStringList nos;
    QList<QStringList> answers;
    QString missing;
};

TEST_P(PaymentAdjustmentsTest, TheTickedPaymentsOrTheCurrentOneTakeAFundTypeOrAnOwnerWithTheirEntriesAndShares)
{
    // The entry is inserted without a department or employee, so the D9/E9 read from it later
    // comes from the change of owner.
    direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, Orientation, Sum, NoVerifySum, "
                          "OperationDt) VALUES ('TCB002_2', '%1', 'CA1', 'C9', 'WLDW', 'S1', '4', -1, 200, 200, '2026-12-01')")
               .arg(nos[1]));
    tick({nos[0], nos[2]});
    answers = {{QStringLiteral("T2")}};
    form->ActCheckMoneyPayTypeNo->Execute();
    EXPECT_EQ(missing, QStringLiteral("请填选资金收付类型！"));
    EXPECT_EQ(of("MoneyGathPayTypeNo"), QStringLiteral("T2,T1,T2")) << "the ticked two";

    // No tick: the current payment alone.
    form->RowSelect()->UnselectAll();
    // The second payment is the one still at T1, so T2,T2,T2 shows that the current row was taken
    // when nothing was ticked.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PayBN"), Variant(nos[1])));
    answers = {{QStringLiteral("T2")}};
    form->ActCheckMoneyPayTypeNo->Execute();
    EXPECT_EQ(of("MoneyGathPayTypeNo"), QStringLiteral("T2,T2,T2"));

    // Two are ticked because a single tick opens the share window instead of the dialog, as the
    // step further down shows.
    tick({nos[1], nos[2]});
    answers = {{QStringLiteral("D9"), QStringLiteral("E9")}};
    form->ActDeptEmpEnd->Execute();
    EXPECT_EQ(missing, QStringLiteral("请填选业务部门！"));
    EXPECT_EQ(of("COALESCE(DeptNo, '-') || '/' || COALESCE(EmpNo, '-')"), QStringLiteral("-/-,D9/E9,D9/E9"));
    EXPECT_EQ(text(QStringLiteral("SELECT DeptNo || '/' || OperationEmpNo FROM TCC010 WHERE BlNo = '%1'").arg(nos[1])), QStringLiteral("D9/E9"))
        << "its current-account entry follows";
    // Each ticked payment gets one row at 100 percent for its full amount, 200 and 300. The first
    // payment was not ticked and has no row.
    EXPECT_EQ(rows(QStringLiteral("SELECT BlKindNo, DeptNo, EmpNo, CAST(ApportScale AS INTEGER), CAST(ROUND(ApportSum, 0) AS INTEGER) FROM TCB028 "
                                  "ORDER BY BlNo"))
                  .join(u','),
              QStringLiteral("TCB002_2 | D9 | E9 | 100 | 200,TCB002_2 | D9 | E9 | 100 | 300"))
        << "one whole share each";

    // One ticked: its shares are shown, not changed.
    tick({nos[2]});
    int shownMode = 0;
    // The handler notes the mode and cancels, so the window closes without a confirmation.
    form->runApportWindow = [&](TSumApportForm& w) {
        shownMode = w.Mode();
        return int(mrCancel);
    };
    form->ActDeptEmpEnd->Execute();
    EXPECT_EQ(shownMode, ApportModes::View);

    // "取消分摊" drops the current payment's shares only.
    form->RowSelect()->UnselectAll();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PayBN"), Variant(nos[2])));
    form->ActCancelSetApportSum->Execute();
    // The third payment's share is gone and the second's remains, though both were created by the
    // same batch.
    EXPECT_EQ(rows(QStringLiteral("SELECT BlNo FROM TCB028")).join(u','), nos[1]);
}

TEST_P(PaymentAdjustmentsTest, APaymentOfAClosedFundMonthStopsTheWholeBatch)
{
    // The month before this one is closed; the third payment was paid in it.
    const QDate before = BusinessClock::today().toQDateTime().date().addMonths(-1);
    direct(QStringLiteral("UPDATE TCB002 SET SquareDt = '%1' WHERE PayBN = '%2'").arg(storedDay(DateTime::fromQDate(before)), nos[2]));
    // Year and month come from the same date, so the step back also works in January: from 15
    // January 2027 it closes month 12 of 2026.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, MoneyCheckoutState) VALUES ('C9', %1, %2, 1)").arg(before.year()).arg(before.month()));
    // The first payment lies outside the closed month. It is ticked along to show that it is not
    // changed on its own when the other one is refused.
    tick({nos[0], nos[2]});
    answers = {{QStringLiteral("P1")}};
    form->ActProjectEnd->Execute();
    EXPECT_EQ(missing, QStringLiteral("请填选项目号！"));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("已结账，不能调整"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(of("COALESCE(ProjNo, '-')"), QStringLiteral("-,-,-")) << "nothing changed";

    tick({nos[0], nos[1]});
    answers = {{QStringLiteral("P1")}};
    form->ActProjectEnd->Execute();
    // The same action without the closed payment raises no message, so the refusal above came from
    // that payment and not from the project.
    EXPECT_TRUE(boxes.requests.isEmpty());
    EXPECT_EQ(of("COALESCE(ProjNo, '-')"), QStringLiteral("P1,P1,-"));
}

TEST_P(PaymentAdjustmentsTest, APostedPaymentStopsTheWholeBatch)
{
    // This row ties a voucher number to the second payment, which is what makes the batch treat it
    // as posted; the first payment has none.
    direct(QStringLiteral("INSERT INTO TCC013 (BlKindNo, BlNo, OutAccountNo) VALUES ('TCB002_2', '%1', 'PZ-7')").arg(nos[1]));
    tick({nos[0], nos[1]});
    answers = {{QStringLiteral("P1")}};
    form->ActProjectEnd->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("已生成凭证，不能调整"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(of("COALESCE(ProjNo, '-')"), QStringLiteral("-,-,-")) << "nothing changed";
}

TEST_P(PaymentAdjustmentsTest, AStockGoodsFundAskedForWhileEnteringIsWrittenWithTheSaveAndGoesWithThePaymentAndItsShares)
{
    direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('ZJ_Use_CD', '1')"));
    direct(QStringLiteral("INSERT INTO TCB023 (StockGoodsTypeNo, StockGoodsTypeCode, StockGoodsTypeName, StopUseState) VALUES ('G1', '01', '钢材', 1)"));
    // SetUp made and queried the form before this setting existed, so it is queried again before
    // the action is checked.
    form->Query(QStringLiteral("1=1"));
    EXPECT_FALSE(form->ActStockGoodsSet->isEnabled()) << "only while a payment is entered";
    form->runStockGoodsDialog = [&](TTCB022DlgForm& d) {
        d.GoodsType()->SetValue(QStringLiteral("G1"));
        d.StartDt()->setValue(Variant(DateTime::fromDate(2026, 12, 1)));
        d.EndDt()->setValue(Variant(DateTime::fromDate(2027, 3, 31)));
        d.ProfitRate()->setText(QStringLiteral("0.05"));
        d.Memo()->setText(QStringLiteral("备货"));
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.ModalResult();
    };
    // Reads the whole table without a filter, so an empty text means no fund is stored for any
    // payment.
    const auto funds = [&] { return rows(QStringLiteral("SELECT BlKindNo, BlNo, StockGoodsTypeNo, Memo FROM TCB022")).join(u','); };
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_TRUE(form->findChild<QPushButton*>(QStringLiteral("btnStockGoodsSet"))->isEnabled());
    for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "4"}}) type(*form, f, QString::fromLatin1(v));
    type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(50)));
    form->ActStockGoodsSet->Execute();
    EXPECT_EQ(funds(), QString()) << "written with the save";
    ASSERT_EQ(post(*form), QString());
    const QString no = text(QStringLiteral("SELECT MAX(PayBN) FROM TCB002"));
    // The fund carries the number the payment received in the save, though it was entered before
    // that number was known here.
    EXPECT_EQ(funds(), QStringLiteral("TCB002_2 | %1 | G1 | 备货").arg(no));

    form->Query(QStringLiteral("1=1"));
    tick({nos[0], no});
    answers = {{QStringLiteral("D9"), QStringLiteral("E9")}};
    form->ActDeptEmpEnd->Execute();
    // One share for each ticked payment, so the deletion below has one to remove and one to spare.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB028")), 2);
    // The ticks are dropped first so that the deletion concerns the payment named by its number
    // and not the two ticked rows.
    form->RowSelect()->UnselectAll();
    EXPECT_EQ(deleteRow(*form, "PayBN", no.toLatin1().constData()), QString());
    EXPECT_EQ(funds(), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT BlNo FROM TCB028")).join(u','), nos[0]) << "the other payment keeps its share";
}

ORVIA_BOTH_BACKENDS(PaymentAdjustmentsTest);

} // namespace
