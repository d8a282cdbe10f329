// "账户余额表" as a user runs it from its code: bank payments typed into their
// form and confirmed on the account, one left waiting, then the report's
// rows and sums against the payments as the bill table holds them, with and
// without the unconfirmed ones, and the conditions it refuses.
#include "tests/modules/inventory-reports/StatisticsReports.h"
#include "tests/modules/sales-deliveries/DeliveriesFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/cash/reports/TReportTCB001_TCB002Form.h"
#include "modules/cash/reports/TTCB001_TCB002DeptForm.h"
#include "modules/cash/reports/TTCB001ReportFormEx.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QCheckBox>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// Puts two bank accounts of company C9 in place, opening at 500 and 40, and drives the real forms
// against them. Payments go through paid(), which saves a bill and, if asked, confirms it on YH9.
// A test then opens a statistics form, sets its conditions, runs it and compares its rows and
// totals with SQL over the bill tables. For the balance report, lines() and paymentsIn() write
// both sides in one text format, so whole lists can be compared. Conditions stay set on a form
// between runs, so the order of steps within a test matters.
class AccountBalanceReportTest : public DeliveriesTest {
protected:
    void SetUp() override
    {
        DeliveriesTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be asked for here, or the inserts below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, TotalAccountMark, "
                              "MinusBalanceMark, AccountStartBalance) VALUES ('YH9', 'YH9', '九公司工行', 'C9', 1, 1, 0, 0, 500), "
                              "('YH8', 'YH8', '九公司建行', 'C9', 1, 1, 0, 0, 40)"));
        // Removing kind 1 first leaves exactly one row for it, whatever the base set-up stored;
        // the bills below are typed with that number.
        direct(QStringLiteral("DELETE FROM TAS025 WHERE GathPayKindNo = '1'"));
        direct(QStringLiteral("INSERT INTO TAS025 (GathPayKindNo, GathPayKindCode, GathPayKindName, CAMark, ListSn) VALUES ('1', 'WL', '往来', 1, 1)"));
    }
    // A bank payment of the amount from C9's YH9 to S1, typed and saved, and with
    // `confirmed` confirmed on YH9 today; its number.
    QString paid(TTCB002Form& form, int amount, bool confirmed)
    {
        // The checks in this helper are EXPECT because a fatal ASSERT cannot be used in a function
        // that returns a value. A failed step therefore does not stop the caller.
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        // Only the first entry spells out its type; the others convert to the same pair of const
        // char*.
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "1"}, {"AccountNo", "YH9"}})
            type(form, f, QString::fromLatin1(v));
        type(form, "ExteriorMoneySum", Variant(Currency::fromInt(amount)));
        EXPECT_EQ(post(form), QString());
        // The new bill is found as the highest number, which holds only while numbers rise in text
        // order and nothing else is saved in between.
        const QString no = text(QStringLiteral("SELECT MAX(PayBN) FROM TCB002"));
        if (!confirmed) return no;
        // This stands in for the confirm dialog and must be set before ConfirmBillByNumber. It
        // fills in the account and day, posts, and reports mrOk. It stays on the form afterwards,
        // which is harmless to later calls because it captures nothing but that form.
        form.runConfirmDialog = [&form](TForm&) {
            type(form, "AccountNo", QStringLiteral("YH9"));
            type(form, "SquareDt", Variant(BusinessClock::today()));
            form.Action(QStringLiteral("actPost"))->Execute();
            return mrOk;
        };
        EXPECT_TRUE(form.ConfirmBillByNumber(no, true));
        return no;
    }
    // "account/bill/paid/balance after" of the result's rows, in the report's order.
    static QStringList lines(TvqReportFormExtend& form)
    {
        QStringList out;
        TDataSet& r = form.ResultDataset;
        // The result is walked from its last row to its first, because the comparison with
        // paymentsIn() wants the oldest movement first. With no rows the loop ends at once and the
        // list is empty.
        for (r.Last(); !r.Bof(); r.Prior())
            out << QStringList{r.FieldByName(QStringLiteral("AccountNo")).AsString().trimmed(), r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(),
                               r.FieldByName(QStringLiteral("PaySum")).AsCurrency().toString(),
                               r.FieldByName(QStringLiteral("SurplusSum")).AsCurrency().toString()}
                       .join(u'/');
        return out;
    }
    // The same from the bill table: YH9's payments in `states` but `before` by day and number, after the opening.
    QStringList paymentsIn(const char* states, const QString& before, int opening)
    {
        QStringList out;
        Currency balance = Currency::fromInt(opening);
        // The states go straight into IN (...), so callers pass them already quoted, as in
        // "'END'". Payments of the same day are ordered by number, which decides the balance shown
        // after each.
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT PayBN, SquareSum FROM TCB002 WHERE AccountNo = 'YH9' AND BlProcStateNo IN (%1) "
                                                               "AND PayBN <> '%2' ORDER BY SquareDt, PayBN")
                                                    .arg(QLatin1String(states), before));
        for (; !rows->Eof(); rows->Next()) {
            const Currency paid = rows->Fields(1).AsCurrency();
            // From an opening of 450, payments of 300 and 120 give balances of 150 and then 30.
            balance -= paid;
            out << QStringList{QStringLiteral("YH9"), rows->Fields(0).AsString().trimmed(), paid.toString(), balance.toString()}.join(u'/');
        }
        return out;
    }
};

TEST_P(AccountBalanceReportTest, TheReportRunsEachAccountsBalanceThroughItsConfirmedPaymentsAsTheBillsHoldThem)
{
    auto payments = make<TTCB002Form_1>(1000, 700);
    paid(*payments, 300, true);
    paid(*payments, 120, true);
    const QString waiting = paid(*payments, 100, false);
    // Stops the test here if the helper's steps did not take. The count has to come before the
    // next payment, which would make it 3.
    ASSERT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE BlProcStateNo = 'END' AND AccountNo = 'YH9'")), QStringLiteral("2"));
    // Moved before the days, a payment counts in the opening balance only.
    const QString earlier = paid(*payments, 50, true);
    // Forty days back is also outside the thirty days that the PaySum check below goes by.
    direct(QStringLiteral("UPDATE TCB002 SET SquareDt = '%1' WHERE PayBN = '%2'").arg(storedDay(BusinessClock::today().addDays(-40)), earlier));

    auto opened = openStatistics<TTCB001ReportFormEx>(*dm, "TCB001Report", BusinessClock::currentDate());
    // The pointer is a typed view only; opened keeps the form alive.
    auto* form = qobject_cast<TTCB001ReportFormEx*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("账户余额表"));
    // With nothing chosen: every company, and every account after an empty code.
    EXPECT_EQ(form->CompanyList(), QStringLiteral("SELECT ComNo FROM TAF022"));
    EXPECT_EQ(form->AccountList(), QStringLiteral("'','YH8','YH9'"));

    ASSERT_TRUE(runStatistics(*form));
    // The balances are run from 450.00 (500.00 less the earlier 50.00); YH8 has no movement but its opening.
    QStringList got = lines(*form);
    ASSERT_FALSE(got.isEmpty());
    EXPECT_TRUE(got.contains(QStringLiteral("YH8//0/40"))) << got.join(u' ').toStdString();
    // YH8's row is taken out because paymentsIn() reads YH9 alone.
    got.removeAll(QStringLiteral("YH8//0/40"));
    EXPECT_EQ(got, paymentsIn("'END'", earlier, 450));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "PaySum"), text(QStringLiteral("SELECT SUM(SquareSum) FROM TCB002 WHERE BlProcStateNo = 'END' AND "
                                                                            "SquareDt >= '%1'").arg(storedDay(BusinessClock::today().addDays(-30))))
                                                           .toDouble());
    // Each account's opening counts once: 450 for YH9 and 40 for YH8.
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "BeginSum"), 490);
    // The total adds the last balance of each account, 30 and 40, not the balance of each row,
    // which would give 150 + 30 + 40 = 220.
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "SurplusSum"), 70);

    // With the unconfirmed payments the waiting one counts at the day it was made.
    form->UnPay->setChecked(true);
    ASSERT_TRUE(runStatistics(*form));
    // Three payments on YH9 and the opening row of YH8.
    EXPECT_EQ(form->ResultDataset.RecordCount(), 4);
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "PaySum"), 520);
    // YH9 ends at 450 - 520 = -70, and YH8 adds its 40.
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "SurplusSum"), -30);
    EXPECT_TRUE(lines(*form).join(u' ').contains(waiting));

    // One account chosen: only its rows.
    form->qAccountNo->SetValue(QStringLiteral("YH8"));
    // A chosen account replaces the whole list, the empty code included. The unconfirmed box is
    // still ticked, but the waiting payment is on YH9 and leaves this row as it was.
    EXPECT_EQ(form->AccountList(), QStringLiteral("'YH8'"));
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(lines(*form), QStringList{QStringLiteral("YH8//0/40")});
}

TEST_P(AccountBalanceReportTest, TheConditionBoxesStayOppositeAndAQueryWithoutItsCurrencyOrWithReversedDaysIsRefused)
{
    auto opened = openStatistics<TTCB001ReportFormEx>(*dm, "TCB001Report", BusinessClock::currentDate());
    auto* form = qobject_cast<TTCB001ReportFormEx*>(opened.get());
    ASSERT_NE(form, nullptr);
    // The first box of each pair is the one ticked when the form opens.
    for (const auto& [a, b] : {std::pair{form->BBCheck, form->WBCheck}, {form->UnUnite, form->Unite}, {form->UnSplit, form->Split}}) {
        EXPECT_TRUE(a->isChecked() && !b->isChecked()) << a->objectName().toStdString();
        // click() acts as a user would and emits clicked, which setChecked() does not. The second
        // click restores the pair, so the checks after the loop start from the opening state.
        a->click();
        EXPECT_TRUE(!a->isChecked() && b->isChecked()) << a->objectName().toStdString();
        b->click();
        EXPECT_TRUE(a->isChecked() && !b->isChecked()) << a->objectName().toStdString();
    }
    EXPECT_FALSE(form->MoneyKindNo->isEnabled());
    form->WBCheck->click();
    EXPECT_TRUE(form->MoneyKindNo->isEnabled());
    // Emptied first, so that the last request can only come from this query.
    boxes.requests.clear();
    form->actQueryExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("按外币统计时,需要选择一个币种！"));
    // Back to the first box, so that the missing currency cannot be the reason for the next
    // refusal.
    form->BBCheck->click();
    EXPECT_FALSE(form->MoneyKindNo->isEnabled());

    form->DateTimePickerFrom->setDate(BusinessClock::currentDate().addDays(1));
    boxes.requests.clear();
    form->actQueryExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
}

TEST_P(AccountBalanceReportTest, TheReceiptAndPaymentStatisticsListTheSavedReceiptsAndPaymentsWithTheirSumsUnderEachState)
{
    auto receipts = make<TTCB001_CashForm>(1000, 700);
    ASSERT_TRUE(receipts->Action(QStringLiteral("actAppend"))->Execute());
    for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "1"}})
        type(*receipts, f, QString::fromLatin1(v));
    type(*receipts, "ExteriorMoneySum", Variant(Currency::fromInt(80)));
    ASSERT_EQ(post(*receipts), QString());
    auto payments = make<TTCB002Form_1>(1000, 700);
    paid(*payments, 300, true);
    paid(*payments, 100, false);
    // The cast keeps decimals out of the text, so one expected string serves both backends.
    ASSERT_EQ(text(QStringLiteral("SELECT CAST(SUM(SquareSum) AS INTEGER) FROM TCB001")), QStringLiteral("80"));

    auto opened = openStatistics<TReportTCB001_TCB002Form>(*dm, "TCB001_002Report", BusinessClock::currentDate());
    auto* form = qobject_cast<TReportTCB001_TCB002Form*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("收付款统计表"));
    // Each case pairs an index of the state box with the SQL condition that should select the same
    // bills. Receipts, payments and bill counts come to 80, 400 and 3 for index 0, then 0, 300 and
    // 1, then 80, 100 and 2.
    const struct {
        int state;
        const char* receipts;
        const char* payments;
    } cases[] = {{0, "1=1", "1=1"}, {1, "BlProcStateNo = 'END'", "BlProcStateNo = 'END'"}, {2, "BlProcStateNo <> 'END'", "BlProcStateNo <> 'END'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        form->SureState->setItemIndex(c.state);
        ASSERT_TRUE(runStatistics(*form));
        // No receipt is confirmed, so under state 1 the SUM runs over no rows and COALESCE turns
        // its NULL into 0.
        const double in = text(QStringLiteral("SELECT COALESCE(SUM(SquareSum), 0) FROM TCB001 WHERE %1").arg(QLatin1String(c.receipts))).toDouble();
        const double out = text(QStringLiteral("SELECT COALESCE(SUM(SquareSum), 0) FROM TCB002 WHERE %1").arg(QLatin1String(c.payments))).toDouble();
        const int bills = text(QStringLiteral("SELECT (SELECT COUNT(*) FROM TCB001 WHERE %1) + (SELECT COUNT(*) FROM TCB002 WHERE %2)")
                                   .arg(QLatin1String(c.receipts), QLatin1String(c.payments)))
                              .toInt();
        EXPECT_EQ(form->ResultDataset.RecordCount(), bills);
        EXPECT_DOUBLE_EQ(statisticsTotal(*form, "SquareSum"), in);
        EXPECT_DOUBLE_EQ(statisticsTotal(*form, "SquareSum1"), out);
        EXPECT_DOUBLE_EQ(statisticsTotal(*form, "SFCE"), in - out);
        EXPECT_DOUBLE_EQ(statisticsTotal(*form, "WBPaySum"), out) << "a supplier is outside the group";
        EXPECT_DOUBLE_EQ(statisticsTotal(*form, "NBPaySum"), 0);
        // The accounts' start of 540, and what they hold after the days: the
        // unconfirmed payment counts unless only the confirmed are asked for.
        // The cash receipt has no account yet.
        const auto& b = form->Balances();
        EXPECT_DOUBLE_EQ(b.BeginSum.toDouble(), 540);
        // The end balance does not follow from the listed sums alone: under state 2 the confirmed
        // 300 is not listed, yet it still lowers the balance, 540 - 300 - 100 = 140.
        EXPECT_DOUBLE_EQ(b.EndSum.toDouble(), c.state == 1 ? 240 : 140);
        EXPECT_DOUBLE_EQ(b.ConfirmedPayments.toDouble(), c.state == 2 ? 0 : 300);
        EXPECT_DOUBLE_EQ(b.UnconfirmedPayments.toDouble(), c.state == 1 ? 0 : 100);
        EXPECT_DOUBLE_EQ(b.UnconfirmedReceipts.toDouble(), c.state == 1 ? 0 : 80);
        EXPECT_EQ(form->BeginSum->text(), QStringLiteral("540"));
    }
    // By the confirmation day only what was confirmed in the days is listed.
    form->SureState->setItemIndex(0);
    // The loop left the state box at 2, which would hide the confirmed payment; with index 0 set
    // again, the choice of day alone narrows the list.
    form->DateGroup->setItemIndex(1);
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(form->ResultDataset.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "SquareSum1"), 300);
}

TEST_P(AccountBalanceReportTest, TheDepartmentStatisticsListEachReceiptByTheDepartmentItWasSharedTo)
{
    auto receipts = make<TTCB001_CashForm>(1000, 700);
    for (const auto& [dept, emp, sum] : {std::tuple{"D9", "E9", 80}, {"D8", "E8", 30}}) {
        ASSERT_TRUE(receipts->Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "1"},
                                   {"OperationDeptNo", dept}, {"OperationEmpNo", emp}})
            type(*receipts, f, QString::fromLatin1(v));
        type(*receipts, "ExteriorMoneySum", Variant(Currency::fromInt(sum)));
        ASSERT_EQ(post(*receipts), QString());
    }
    auto opened = openStatistics<TTCB001_TCB002DeptForm>(*dm, "TCB001_002_DeptReport", BusinessClock::currentDate());
    auto* form = qobject_cast<TTCB001_TCB002DeptForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("部门收付统计表"));
    ASSERT_TRUE(runStatistics(*form));
    QStringList got;
    TDataSet& r = form->ResultDataset;
    for (r.First(); !r.Eof(); r.Next())
        got << QStringList{r.FieldByName(QStringLiteral("OperationDeptNo")).AsString().trimmed(), r.FieldByName(QStringLiteral("OperationEmpNo")).AsString().trimmed(),
                           r.FieldByName(QStringLiteral("SquareSum")).AsCurrency().toString()}
                   .join(u'/');
    // The receipts were saved with D9 first and the report's order is not under test, so both
    // lists are brought into text order, here by sort and below by ORDER BY.
    got.sort();
    QStringList shares = rows(QStringLiteral("SELECT DeptNo || '/' || EmpNo || '/' || CAST(CAST(ApportSum AS INTEGER) AS VARCHAR(20)) FROM TCB028 ORDER BY 1"));
    EXPECT_EQ(got, shares);
    // The fixed values are needed as well, since two empty lists would pass the comparison above.
    EXPECT_EQ(got, (QStringList{QStringLiteral("D8/E8/30"), QStringLiteral("D9/E9/80")}));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "SquareSum"), 110);
}

// Tests written with TEST_P need their suite instantiated before they run.
ORVIA_BOTH_BACKENDS(AccountBalanceReportTest);

} // namespace
