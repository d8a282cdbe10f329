// Payment applications as a user enters and pays them: an application of
// 1,000.00 saved into effect, "付款" opening the bank payment form for what
// is left, 600.00 paid (and still 600.00 once that payment is split in two),
// then 400.00 left, which 400.01 passes (the server refuses it naming what is
// left) and 400.00 pays; then nothing is left to
// pay, and an application with payments is not deleted. An application not
// in effect, or closed, is not paid; one asking for nothing is not saved.
#include "tests/modules/cash/PaymentsFixture.h"

#include "modules/cash/applications/TTCB020Affirm.h"
#include "modules/cash/applications/TTCB020Detail_1From.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/sheet/ZipPackage.h"
#include "platform/ui/Screenshot.h"
#include "modules/cash/applications/TTCB020Form.h"
#include "modules/cash/applications/TTCB020ImportDialog.h"
#include "modules/cash/applications/TTCB020StageImportDialog.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QDateEdit>
#include <QTemporaryDir>
#include "modules/cash/payments/TPaymentSplitDialog.h"
#include "modules/cash/payments/TTCB002Form.h"

#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// Follows payment applications from entry to settlement by working the forms and reading the
// tables behind them. apply enters and saves an application, pay runs the payment action on one
// and hands back the payment form it opened, and left reads from a view what was paid and what is
// open. Dialogs are answered by handlers set on the form before the action runs, and messages
// gather in boxes.requests, where lastBox finds the latest. After entering applications the tests
// query the list again, so that the new rows can be located.
class PaymentApplicationsTest : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
    }
    // A new application of the amount to S1, typed and saved: the message shown, empty when saved.
    QString apply(TTCB020Form& form, const Currency& amount)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        // Typing makes no sense without an open entry. The marker text is not empty, so a caller
        // expecting a save fails on it.
        if (form.GetFormState() != FormStates::Append) return QStringLiteral("(no append)");
        type(form, "ComNo", QStringLiteral("C9"));
        type(form, "SquareManNo", QStringLiteral("S1"));
        type(form, "ApplyPaySum", Variant(amount));
        // With 1 the application names the bank, and its payment later opens as kind TCB002_2.
        type(form, "BankCashMark", Variant(1));
        return post(form);
    }
    // "付款" on the application; the payment form it opened, if any.
    TTCB002Form* pay(TTCB020Form& form, const QString& no)
    {
        EXPECT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        // Cleared so that a refusal read through lastBox belongs to this attempt.
        boxes.requests.clear();
        form.ActPay->Execute();
        TTCB002Form* payment = form.PaymentForm();
        // The payment form can still be there from an earlier payment, so its presence is not
        // enough: it counts when it is entering a new one. The pointer belongs to the application
        // form's side and is not deleted by the tests.
        return payment && payment->GetFormState() == FormStates::Append ? payment : nullptr;
    }
    QString left(const QString& no)
    {
        // Gives paid, open and state in one text, such as "600/400/部分付款". The amounts are cast to
        // whole numbers, so cents do not show here.
        return text(QStringLiteral("SELECT CAST(SquareSum AS INTEGER) || '/' || CAST(UnSquareSum AS INTEGER) || '/' || SquareSumState "
                                   "FROM VCB020 WHERE BlNo = '%1'").arg(no));
    }
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
};

TEST_P(PaymentApplicationsTest, AnApplicationIsPaidUpToWhatItAsksAndNotDeletedOnceItHasPayments)
{
    auto form = make<TTCB020Form>(1100, 700);
    ASSERT_EQ(apply(*form, Currency::fromInt(1000)), QString());
    const QString no = text(QStringLiteral("SELECT BlNo FROM TCB020"));
    ASSERT_TRUE(no.startsWith(QStringLiteral("FKSQ"))) << no.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCB020")), QStringLiteral("REA")) << "no approval: in effect at once";
    // The application was saved after the form was made; the query brings it into the list, where
    // pay locates it.
    form->Query(QStringLiteral("1=1"));

    TTCB002Form* payment = pay(*form, no);
    ASSERT_TRUE(payment) << lastBox().toStdString();
    EXPECT_EQ(payment->Descriptor().BillKind, QStringLiteral("TCB002_2")) << "the application names the bank";
    // Nothing has been paid yet, so the form proposes the full 1,000.00; the user lowers it to
    // 600.00.
    EXPECT_EQ(payment->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromInt(1000));
    EXPECT_EQ(payment->datasetMaster.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed(), QStringLiteral("S1"));
    type(*payment, "ExteriorMoneySum", Variant(Currency::fromInt(600)));
    ASSERT_EQ(post(*payment), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT OriginBlKindNo || '/' || OriginBlNo FROM TCB002")), QStringLiteral("TCB020/") + no);
    EXPECT_EQ(left(no), QStringLiteral("600/400/部分付款"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // The list was positioned again but not queried by the test, so the form itself brought in the
    // paid amount after the payment was saved.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), Currency::fromInt(600)) << "the list shows what was paid";

    // The 600.00 split into 300.00 + 300.00 still pays 600.00: the payment split is no longer counted.
    {
        // This second form lives only inside the block, so it is gone before the next payment is
        // started.
        auto bank = make<TTCB002Form_1>(1100, 700);
        bank->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(bank->datasetResult.Locate(QStringLiteral("PayBN"), Variant(text(QStringLiteral("SELECT PayBN FROM TCB002")))));
        bank->runSplitDialog = [](TPaymentSplitDialog& d) {
            // Column 2 holds the amount. The first piece is cut from 600 to 300 before the second
            // is added, so the two come to the full 600 again.
            d.Pieces()->item(0, 2)->setText(QStringLiteral("300"));
            d.AppendPiece(Currency::fromInt(300));
            return d.SaveSplit() ? int(mrOk) : int(mrCancel);
        };
        bank->SplitCurrent();
        // The two pieces are marked F and refer to the payment they came from. That payment stays
        // in the table too, which makes three rows.
        ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE UniteSplitMark = 'F' AND UniteSplitBlNo IS NOT NULL")), 2);
        // Counting the split payment together with its pieces would give 1200 paid on an
        // application of 1000.
        EXPECT_EQ(left(no), QStringLiteral("600/400/部分付款"));
    }
    payment = pay(*form, no);
    ASSERT_TRUE(payment);
    EXPECT_EQ(payment->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromInt(400)) << "what is left";
    // 4000100 ten-thousandths are 400.01, one cent more than is left.
    type(*payment, "ExteriorMoneySum", Variant(Currency::fromScaled(4000100)));
    const QString refused = post(*payment);
    EXPECT_TRUE(refused.contains(QStringLiteral("400.01")) && refused.contains(QStringLiteral("400.00"))) << refused.toStdString();
    // The three rows are the split payment and its two pieces; the refused payment added none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002")), 3) << "nothing stored";
    payment = pay(*form, no);
    ASSERT_TRUE(payment);
    // No amount is typed this time, so the proposed 400.00 is what gets saved and closes the
    // application exactly.
    ASSERT_EQ(post(*payment), QString());
    EXPECT_EQ(left(no), QStringLiteral("1000/0/已付款"));

    // The last payment was saved, so its form is no longer entering and pay returns nullptr when
    // the action is refused.
    EXPECT_EQ(pay(*form, no), nullptr);
    EXPECT_EQ(lastBox(), QStringLiteral("已全部付款，不能付款！"));

    // An application asking for less than its payments paid is refused; one with payments is not deleted.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    // 1,000.00 is already paid, so lowering the request to 900.00 would leave more paid than
    // asked.
    type(*form, "ApplyPaySum", Variant(Currency::fromInt(900)));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("不能小于已付金额")));
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "BlNo", no.toLatin1().constData()).contains(QStringLiteral("已生成付款单")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB020")), 1);
}

TEST_P(PaymentApplicationsTest, AnApplicationNotInEffectClosedOrAskingForNothingIsNotPaid)
{
    auto form = make<TTCB020Form>(1100, 700);
    // Zero and a negative amount are both tried, so a check for zero alone would not pass.
    for (const Currency& nothing : {Currency(), Currency::fromInt(-5)})
        EXPECT_TRUE(apply(*form, nothing).contains(QStringLiteral("申请金额必须大于0！")));
    ASSERT_EQ(apply(*form, Currency::fromInt(100)), QString());
    // Read without a condition, which works because the two refused applications were not stored
    // and one row exists.
    const QString no = text(QStringLiteral("SELECT BlNo FROM TCB020"));
    // The changes build on each other. The second case puts BlProcStateNo back to REA, so its
    // refusal comes from the closed state and not from the first case's STA.
    const struct {
        const char *name, *change, *refusal;
    } cases[] = {{"not in effect", "BlProcStateNo = 'STA'", "单据未生效,不能付款!"},
                 {"closed", "BlProcStateNo = 'REA', BlActStateNo = 'Pause'", "当前单据处于关闭状态，不能付款！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        direct(QStringLiteral("UPDATE TCB020 SET %1").arg(QString::fromLatin1(c.change)));
        // The change was made behind the form's back, so the list is read again before the payment
        // is tried.
        form->Query(QStringLiteral("1=1"));
        EXPECT_EQ(pay(*form, no), nullptr);
        EXPECT_EQ(lastBox(), QString::fromUtf8(c.refusal));
    }
    // Neither attempt may leave a payment behind, whatever message was shown.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002")), 0);
}

// The plan is confirmed or turned down by an employee listed as manager of the pool to which the
// application's company belongs. The steps depend on each other: a refused user, a proper manager,
// a mixed selection, and a withdrawal after one of the two applications is paid.
TEST_P(PaymentApplicationsTest, ThePoolsManagersConfirmThePlanAndKeepItOnceSomethingIsPaid)
{
    auto form = make<TTCB020Form>(1100, 700);
    ASSERT_EQ(apply(*form, Currency::fromInt(100)), QString());
    ASSERT_EQ(apply(*form, Currency::fromInt(200)), QString());
    const QString a = text(QStringLiteral("SELECT MIN(BlNo) FROM TCB020")), b = text(QStringLiteral("SELECT MAX(BlNo) FROM TCB020"));
    // Pools list employee numbers, not logins, so the number behind login 2 is looked up here.
    const QString manager = text(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 2"));
    ASSERT_FALSE(manager.isEmpty());
    // C9's pool lists a number that only begins with the operator's.
    direct(QStringLiteral("INSERT INTO TBF013 (PayPlanPoolNo, PayPlanPoolName, PayPlanPoolCode, ManageEmpNoList) VALUES ('P1', '华东池', 'HD', '%1X')")
               .arg(manager));
    // Both applications are for C9, so this link puts them under pool P1.
    direct(QStringLiteral("INSERT INTO TBF013_1 (PayPlanPoolNo, ComNo) VALUES ('P1', 'C9')"));
    // Gives confirmation, confirming employee and pay day, for example "0/-/2027-02-06" for a plan
    // not confirmed. The day is cut to ten characters so that a time part does not matter.
    const auto plan = [&](const QString& no) -> QString {
        return text(QStringLiteral("SELECT CAST(PlanAffirmState AS INTEGER) || '/' || COALESCE(PlanAffirmManNo, '-') FROM TCB020 WHERE BlNo = '%1'")
                        .arg(no)) +
               u'/' + text(QStringLiteral("SELECT PayDt FROM TCB020 WHERE BlNo = '%1'").arg(no)).left(10);
    };
    // With one number it ticks nothing and just makes that row current; with several it ticks each
    // of them. The test thereby covers both ways of choosing applications.
    const auto tick = [&](const QStringList& nos) {
        form->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(nos.first())));
        ASSERT_TRUE(form->RowSelect());
        form->RowSelect()->UnselectAll();
        if (nos.size() > 1)
            for (const QString& no : nos) {
                ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
                form->RowSelect()->Select(form->datasetResult.FieldByName(form->RowSelect()->KeyField()).Value());
            }
    };
    // The user ticks the decision, types the day and presses "确定"; `started` is the decision the dialog showed.
    QString started;
    // Sets the handler for the dialogs that follow, and it stays in place until the next call. A
    // null box means that the user ticks neither decision.
    const auto decide = [&](const char* box, const QDate& day) {
        form->runAffirmDialog = [&started, box, day](TTCB020Affirm& d) {
            // Read before the handler ticks anything, so started holds what the dialog offered by
            // itself.
            started = d.PassedBox()->isChecked() ? QStringLiteral("通过") : d.NotPassedBox()->isChecked() ? QStringLiteral("未通过") : QStringLiteral("无");
            d.PayDayEdit()->setDate(day);
            if (box) d.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(true);
            return d.Accept() ? int(mrOk) : int(mrCancel);
        };
    };
    const QDate day(2027, 2, 1);

    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // The login above changes the user on the connection; the client's own login record has to
    // name the same user.
    dm->LoginInfo.LoginID = 2;
    tick({a});
    decide("CheckBox1", day);
    boxes.requests.clear();
    ASSERT_TRUE(form->ActMakePayPlan->Execute());
    // The pool lists the manager's number with an X behind it. A search for the number as plain
    // text would find it there and let the user through.
    EXPECT_TRUE(lastBox().contains(QStringLiteral("不是单据(%1)付款计划池的管理员").arg(a))) << lastBox().toStdString();
    EXPECT_TRUE(plan(a).startsWith(u"0/-/")) << plan(a).toStdString();

    // Now the number is a whole entry, placed second to show that the list is read past its first
    // name.
    direct(QStringLiteral("UPDATE TBF013 SET ManageEmpNoList = 'E77,%1'").arg(manager));
    tick({a});
    // The handler set before the refusal is still there, so the same decision and day are given
    // again.
    ASSERT_TRUE(form->ActMakePayPlan->Execute());
    // A single application that is not confirmed opens with "未通过" already ticked.
    EXPECT_EQ(started, QStringLiteral("未通过"));
    EXPECT_EQ(plan(a), QStringLiteral("1/%1/2027-02-01").arg(manager));

    // Two ticked that differ: neither decision is shown, and none is taken until one is ticked.
    tick({a, b});
    decide(nullptr, day);
    boxes.requests.clear();
    form->ActMakePayPlan->Execute();
    EXPECT_EQ(started, QStringLiteral("无"));
    EXPECT_EQ(lastBox(), QStringLiteral("请选择计划是否通过!"));
    // The dialog was refused, so the earlier confirmation and day of the first application are
    // untouched.
    EXPECT_EQ(plan(a), QStringLiteral("1/%1/2027-02-01").arg(manager));
    // Five days after 2027-02-01 is 2027-02-06, so the day written now differs from the one stored
    // before.
    decide("CheckBox2", day.addDays(5));
    form->ActMakePayPlan->Execute();
    EXPECT_EQ(plan(a) + u' ' + plan(b), QStringLiteral("0/-/2027-02-06 0/-/2027-02-06")) << "not passed: the day written, the confirmation cleared";
    // Both are confirmed again, so that each has a confirmation to lose when the withdrawal is
    // tried below.
    tick({a, b});
    decide("CheckBox1", day);
    form->ActMakePayPlan->Execute();
    EXPECT_EQ(plan(b), QStringLiteral("1/%1/2027-02-01").arg(manager));

    // Once something is paid the confirmation stays; an unpaid one is taken back.
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    // The first user makes the payment, and again both the connection and the client's record are
    // switched.
    dm->LoginInfo.LoginID = 1;
    form->Query(QStringLiteral("1=1"));
    TTCB002Form* payment = pay(*form, a);
    ASSERT_TRUE(payment) << lastBox().toStdString();
    // Saved with the amount the form proposed; this payment is what blocks the withdrawal for the
    // first application.
    ASSERT_EQ(post(*payment), QString());
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(a)));
    boxes.requests.clear();
    form->ActCancelPayPlan->Execute();
    EXPECT_TRUE(lastBox().contains(QStringLiteral("已付款"))) << lastBox().toStdString();
    EXPECT_TRUE(plan(a).startsWith(u"1/")) << plan(a).toStdString();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(b)));
    form->ActCancelPayPlan->Execute();
    // Withdrawing clears the confirmation and the employee but leaves the planned day.
    EXPECT_EQ(plan(b), QStringLiteral("0/-/2027-02-01"));
}

// Employee rows are entered, exported, read back, saved, changed and finally used to start an
// application. The sum of the rows sets the amount asked throughout, so after each step both the
// amount and the number of rows are checked.
TEST_P(PaymentApplicationsTest, TheEmployeeRowsGoThroughAWorkbookAndTheirTotalIsWhatTheApplicationAsks)
{
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, StopUseState) VALUES ('D9', 'D9', '九部', 1)"));
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, GH, StopUseState) VALUES ('E1', 'E1', '张一', 'G1', 1), ('E2', 'E2', '李二', 'G2', 1)"));
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E1', 'D9', 1), ('E2', 'D9', 1)"));
    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("申请付款明细.xlsx")), faulty = dir.filePath(QStringLiteral("faulty.xlsx"));
    {
        // One good row is followed by an unknown employee and an amount that is no number. Rows
        // count from 0 here and from 1 in the message, so index 2 is reported as "第3行" and index 3
        // as "第4行".
        TXlsxWriter book(faulty);
        book.AddSheet(QStringLiteral("申请付款明细"));
        int c = 0;
        for (const char* h : {"员工编码", "工号", "员工", "部门", "金额", "备注"}) book.WriteText(0, c++, QString::fromUtf8(h));
        for (const auto& [r, emp, sum] : {std::tuple{1, "E1", "10"}, {2, "E404", "20"}, {3, "E2", "abc"}}) {
            book.WriteText(r, 0, QString::fromLatin1(emp));
            book.WriteText(r, 4, QString::fromLatin1(sum));
        }
        // Closed before the test goes on, so that the file is complete when the import opens it.
        book.Close();
    }
    // Gives each row as employee/department/amount/memo. The amount is rounded to cents, and
    // trailing zeros do not show: 1,250.50 reads 1250.5.
    const auto grid = [](TTCB020Detail_1From& d) {
        QStringList out;
        for (const TApplicationEmployeeRow& r : d.GridRows()) out << r.empNo + u'/' + r.deptNo + u'/' + r.sum.rounded(2).toString() + u'/' + r.memo;
        return out.join(u' ');
    };
    auto form = make<TTCB020Form>(1100, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "SquareManNo", QStringLiteral("S1"));
    type(*form, "BankCashMark", Variant(1));
    QString seen;
    form->runDetailDialog = [&](TTCB020Detail_1From& d) {
        d.ChooseEmployees({QStringLiteral("E1"), QStringLiteral("E2")});
        // Column 4 is the amount and column 5 the memo. The amount is typed with a thousands
        // separator to show that it is understood.
        d.Grid()->item(0, 4)->setText(QStringLiteral("1,250.50"));
        d.Grid()->item(1, 5)->setText(QStringLiteral("差旅"));
        // Copies the first row's amount to the row below, so E2 also gets 1,250.50 and keeps its
        // own memo.
        d.FillDown(0);
        EXPECT_TRUE(d.ExportTo(exported));
        // The sheet is protected: only the amount and memo cells are open.
        ZipPackage package(exported);
        // The entry is used for reading below while package is still in scope; a missing sheet
        // gives an empty text and a failed check, not a crash.
        const ZipPackage::Entry* sheet = package.Find(QStringLiteral("xl/worksheets/sheet1.xml"));
        EXPECT_TRUE(sheet);
        const QByteArray sheetXml = sheet ? package.Open(*sheet, 1 << 20)->readAll() : QByteArray();
        EXPECT_TRUE(sheetXml.contains("<sheetProtection")) << sheetXml.left(400).toStdString();
        // Read back over rows typed by hand: the workbook's rows replace them.
        d.ChooseEmployees({QStringLiteral("E1")});
        boxes.requests.clear();
        // The file also has a good row giving E1 10. Since E1 still shows 1250.5 afterwards, the
        // import takes over nothing unless the whole file is sound.
        EXPECT_FALSE(d.ImportFrom(faulty));
        seen = lastBox();
        EXPECT_EQ(grid(d), QStringLiteral("E1/D9/1250.5/")) << "a faulty workbook leaves the rows as they were";
        EXPECT_TRUE(d.ImportFrom(exported)) << lastBox().toStdString();
        // E2 had been dropped from the rows before the import, so its return with amount and memo
        // shows that they came from the workbook.
        EXPECT_EQ(grid(d), QStringLiteral("E1/D9/1250.5/ E2/D9/1250.5/差旅"));
        EXPECT_FALSE(saveScreenshot(&d, QStringLiteral("payment-application-employees")).isEmpty());
        return d.Accept() ? int(mrOk) : int(mrCancel);
    };
    ASSERT_TRUE(form->ActPayDatail->Execute());
    // Both faults have to appear in one message, each with its row and the offending text, so
    // checking must not stop at the first.
    EXPECT_TRUE(seen.contains(QStringLiteral("第3行")) && seen.contains(QStringLiteral("E404")) && seen.contains(QStringLiteral("第4行")) &&
                seen.contains(QStringLiteral("abc")))
        << seen.toStdString();
    // Twice 1,250.50 is 2,501.00, which is 25010000 ten-thousandths.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ApplyPaySum")).AsCurrency(), Currency::fromScaled(25010000));
    ASSERT_EQ(post(*form), QString());
    const QString no = text(QStringLiteral("SELECT BlNo FROM TCB020"));
    // Gives the whole amount and the number of employee rows, so "2501:2" means 2,501 asked for
    // two employees.
    const auto saved = [&]() -> QString {
        return text(QStringLiteral("SELECT CAST(ApplyPaySum AS INTEGER) FROM TCB020 WHERE BlNo = '%1'").arg(no)) + u':' +
               text(QStringLiteral("SELECT COUNT(*) FROM TCB021 WHERE BlNo = '%1'").arg(no));
    };
    EXPECT_EQ(saved(), QStringLiteral("2501:2"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("payment-application-form")).isEmpty());

    // Changed without "员工明细" the rows stay; an employee given nothing leaves, and the sum follows.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "Memo", QStringLiteral("改"));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(saved(), QStringLiteral("2501:2"));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    // Replaces the first handler, which would otherwise fill the rows from the workbook again.
    form->runDetailDialog = [&](TTCB020Detail_1From& d) {
        EXPECT_EQ(grid(d), QStringLiteral("E1/D9/1250.5/ E2/D9/1250.5/差旅")) << "the saved rows";
        // An amount of 0 drops E2 on saving, which leaves E1's 1,250.50 as the amount asked.
        d.Grid()->item(1, 4)->setText(QStringLiteral("0"));
        return d.Accept() ? int(mrOk) : int(mrCancel);
    };
    ASSERT_TRUE(form->ActPayDatail->Execute());
    ASSERT_EQ(post(*form), QString());
    // Multiplied by 100 before the cast because the cents matter here: 1,250.50 gives 125050.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(ApplyPaySum * 100 AS INTEGER) FROM TCB020 WHERE BlNo = '%1'").arg(no)), QStringLiteral("125050"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB021 WHERE BlNo = '%1'").arg(no)), 1);

    // "按明细新增" needs rows paying something.
    form->runDetailDialog = [&](TTCB020Detail_1From& d) {
        d.ChooseEmployees({QStringLiteral("E2")});
        boxes.requests.clear();
        // E2 is chosen but has no amount yet, so accepting is refused with a message; after 80 is
        // entered it goes through.
        EXPECT_FALSE(d.Accept());
        EXPECT_FALSE(lastBox().isEmpty());
        d.Grid()->item(0, 4)->setText(QStringLiteral("80"));
        return d.Accept() ? int(mrOk) : int(mrCancel);
    };
    ASSERT_TRUE(form->ActPayDetailAppend->Execute());
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "SquareManNo", QStringLiteral("S1"));
    ASSERT_EQ(post(*form), QString());
    const QString added = text(QStringLiteral("SELECT MAX(BlNo) FROM TCB020"));
    // The join gives amount and employee together, so the text matches when the new application
    // has the one row for E2.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(A.ApplyPaySum AS INTEGER) || '/' || R.EmpNo FROM TCB020 A JOIN TCB021 R ON R.BlNo = A.BlNo "
                                  "WHERE A.BlNo = '%1'").arg(added)),
              QStringLiteral("80/E2"));
}

TEST_P(PaymentApplicationsTest, TheProjectIsGatheredOnTheTickedApplicationsOrTheCurrentOne)
{
    direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjTypeNo, ProjName, BlProcStateNo, FinishState) VALUES ('P1', 'C', '一号工程', 'REA', 0), "
                          "('P2', 'C', '二号工程', 'REA', 0)"));
    auto form = make<TTCB020Form>(1100, 700);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(apply(*form, Currency::fromInt(100 + i)), QString());
    QStringList nos;
    // Three applications exist but just the lowest and highest numbers are kept, so the middle one
    // is there to show that it is left alone.
    for (const char* order : {"MIN", "MAX"}) nos << text(QStringLiteral("SELECT %1(BlNo) FROM TCB020").arg(QString::fromLatin1(order)));
    QString project;
    // The handler reads project when the dialog opens, so setting the variable before each action
    // is enough to change the answer.
    form->runAdjustDialog = [&project](TvqDialog& d) {
        for (TvqLookUpComboBox2* c : d.ClientArea()->findChildren<TvqLookUpComboBox2*>()) c->SetValue(project);
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.ModalResult();
    };
    const auto projects = [&] {
        QStringList out;
        auto rows = db->query(QStringLiteral("SELECT COALESCE(ProjNo, '-') FROM TCB020 ORDER BY BlNo"));
        while (rows->next()) out << rows->getString(0).trimmed();
        return out.join(u',');
    };
    form->Query(QStringLiteral("1=1"));
    for (const QString& no : nos) {
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        form->RowSelect()->Select(form->datasetResult.FieldByName(form->RowSelect()->KeyField()).Value());
    }
    project = QStringLiteral("P1");
    ASSERT_TRUE(form->ActProjectEnd->Execute());
    EXPECT_EQ(projects(), QStringLiteral("P1,-,P1"));
    form->RowSelect()->UnselectAll();
    // The row is made current without a tick. The first application keeping P1 shows that the
    // earlier ticks no longer count.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(nos.last())));
    project = QStringLiteral("P2");
    ASSERT_TRUE(form->ActProjectEnd->Execute());
    EXPECT_EQ(projects(), QStringLiteral("P1,-,P2"));
}

// The payment starts from the payment form this time, and the application is found by number in a
// dialog. What is paid must count on the application just as when its own form opens the payment.
TEST_P(PaymentApplicationsTest, APaymentFormPaysAnApplicationChosenInThePicker)
{
    auto applications = make<TTCB020Form>(1100, 700);
    ASSERT_EQ(apply(*applications, Currency::fromInt(1000)), QString());
    const QString no = text(QStringLiteral("SELECT BlNo FROM TCB020"));
    auto form = make<TTCB002Form_1>(1100, 700);
    QStringList listed;
    form->runApplicationDialog = [&](TTCB020ImportDialog& d) {
        // The first query is a lone percent sign and the second the last four characters of the
        // real number. As a wildcard the sign would list the one application and give 1 instead of
        // 0.
        for (const QString& typed : {QStringLiteral("%"), no.right(4)}) {
            d.NumberEdit()->setText(typed);
            d.findChild<QPushButton*>(QStringLiteral("btnQuery"))->click();
            listed << QString::number(d.Rows()->rowCount());
        }
        // Pressed while the second query's single row is listed, so there is no doubt which
        // application is taken.
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.ModalResult();
    };
    ASSERT_TRUE(form->Action(QStringLiteral("ActFromTCB020"))->Execute());
    EXPECT_EQ(listed.join(u','), QStringLiteral("0,1")) << "a typed % is a character, not a wildcard";
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromInt(1000));
    // 250.00 instead of the proposed 1,000.00 leaves 750.00 open.
    type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(250)));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(left(no), QStringLiteral("250/750/部分付款"));
}

// "从合同导入": an application for what is left of an audited stage, linked to
// it, and held by the server to what the other applications of the stage left;
// the payments made from it count on the stage as paid.
TEST_P(PaymentApplicationsTest, AnApplicationImportedFromAContractStageAsksNoMoreThanTheStageHasLeft)
{
    // The contract is in effect and active, and its company C9 and partner S1 are the values the
    // import is expected to carry over.
    direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractName, ComNo, ExteriorUnitNo, ContractSum, BlProcStateNo, "
                          "BlActStateNo) VALUES ('TBC046_2', 'HT1', 'ZC-1', '租赁合同', 'C9', 'S1', 1800, 'REA', 'Active')"));
    // Stage 1 of 1,000 and stage 3 of 300 audited; stage 2 of 500 not.
    direct(QStringLiteral("INSERT INTO TBF002 (BlKindNo, BlNo, RowNo, RowMark, CondName, Scale, Sum, MustGathPayDt, AuditState) VALUES "
                          "('TBC046_2', 'HT1', 1, 1, '首付', 55.5556, 1000, '2027-02-01', 1), "
                          "('TBC046_2', 'HT1', 2, 2, '中期', 27.7778, 500, '2027-03-01', 0), "
                          "('TBC046_2', 'HT1', 3, 3, '尾款', 16.6666, 300, '2027-04-01', 1)"));
    auto form = make<TTCB020Form>(1100, 700);
    QStringList offered, refused;
    int stage = 1;
    // Notes how many stages are offered, tries the check before anything is ticked, then ticks the
    // stage whose number is in column 1. If that stage is not listed, nothing is ticked and OK has
    // nothing to import.
    form->runStageDialog = [&](TTCB020StageImportDialog& d) {
        offered << QString::number(d.Rows()->rowCount());
        refused << d.CheckImport();
        for (int i = 0; i < d.Rows()->rowCount(); ++i)
            if (d.Rows()->item(i, 1)->text() == QString::number(stage)) d.Rows()->item(i, 0)->setCheckState(Qt::Checked);
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.ModalResult();
    };
    // Tells by the form's state whether an application was started, so a refused or empty choice
    // gives false.
    const auto import = [&] {
        form->ActFromTBC046->Execute();
        return form->GetFormState() == FormStates::Append;
    };
    // Gives the number of links, then contract, stage and table. COALESCE keeps the text readable
    // when there is no link, since a NULL part would make the whole text NULL.
    const auto links = [&] {
        return text(QStringLiteral("SELECT COUNT(*) || ':' || COALESCE(MIN(ContractNo), '') || '/' || COALESCE(MIN(RowMark), 0) || '/' || "
                                   "COALESCE(MIN(RowTableName), '') FROM TCB019"));
    };

    ASSERT_TRUE(import());
    EXPECT_EQ(offered.join(u','), QStringLiteral("2")) << "the audited stages only";
    EXPECT_EQ(refused.join(u','), QStringLiteral("没有选择付款分期！"));
    const auto value = [&](const char* name) { return form->datasetMaster.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
    // None of these fields was typed; they come from the contract through the import.
    EXPECT_EQ(value("ContractNo") + u'/' + value("ContractBN") + u'/' + value("SquareManNo") + u'/' + value("SquareManTypeNo") + u'/' +
                  value("GathPayTypeNo"),
              QStringLiteral("ZC-1/HT1/S1/WLDW/3"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ApplyPaySum")).AsCurrency(), Currency::fromInt(1000));
    EXPECT_FALSE(form->ActPayDatail->isVisible()) << "an expense contract's stage has no employee rows";
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("edtContractNo"))->isEnabled());
    type(*form, "ApplyPaySum", Variant(Currency::fromInt(600)));
    // 600.00 of the stage's 1,000.00 is applied for, and the link to the stage is written in the
    // same save.
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(links(), QStringLiteral("1:ZC-1/1/TBF002"));

    // 400.00 is left of stage 1: 400.01 is refused, 400.00 passes; then the stage is no longer offered.
    ASSERT_TRUE(import());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ApplyPaySum")).AsCurrency(), Currency::fromInt(400)) << "what is left of it";
    type(*form, "ApplyPaySum", Variant(Currency::fromScaled(4000100)));
    const QString over = post(*form);
    // The message has to name the 400.00 still available, not just refuse.
    EXPECT_TRUE(over.contains(QStringLiteral("申请金额不能大于合同分期剩余金额！")) && over.contains(QStringLiteral("400.00"))) << over.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB020")), 1) << "nothing stored";
    // The link count is checked as well, because a refused save must not leave a link without its
    // application.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB019")), 1);
    ASSERT_TRUE(import());
    type(*form, "ApplyPaySum", Variant(Currency::fromInt(400)));
    ASSERT_EQ(post(*form), QString());
    // Stage 1 is used up by 600 and 400. The handler still looks for it, finds just stage 3 and
    // ticks nothing, so no application is started.
    EXPECT_FALSE(import());
    EXPECT_EQ(offered.last(), QStringLiteral("1")) << "stage 1 is applied for in full";

    // A changed application keeps its stage and is held to it; a deleted one takes its link along.
    const QString first = text(QStringLiteral("SELECT MIN(BlNo) FROM TCB020")), second = text(QStringLiteral("SELECT MAX(BlNo) FROM TCB020"));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(first)));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    // 600.01 is one cent too much: the other application holds 400.00 of the 1,000.00. The
    // application's own stored 600.00 must not count against it, or even its present amount would
    // be refused.
    type(*form, "ApplyPaySum", Variant(Currency::fromScaled(6000100)));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("申请金额不能大于合同分期剩余金额！")));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(first)));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "Memo", Variant(QStringLiteral("首付款")));
    ASSERT_EQ(post(*form), QString());
    // A change of the memo alone keeps both links, each still pointing to stage 1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB019 WHERE RowMark = 1 AND RowTableName = 'TBF002'")), 2);
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", second.toLatin1().constData()), QString());
    // Read without a condition, so it also shows that the deleted application's link is gone and
    // the first one's is left.
    EXPECT_EQ(text(QStringLiteral("SELECT PayApplyNo FROM TCB019")), first);

    // Its payment counts on the stage as paid; a deleted payment no longer does.
    form->Query(QStringLiteral("1=1"));
    TTCB002Form* payment = pay(*form, first);
    ASSERT_TRUE(payment) << lastBox().toStdString();
    type(*payment, "ExteriorMoneySum", Variant(Currency::fromInt(250)));
    ASSERT_EQ(post(*payment), QString());
    // Reads applied and paid for stage 1. The second application was deleted, so 600 is applied
    // for and not 1000.
    const QString stageOne = QStringLiteral("SELECT CAST(ApplySum AS INTEGER) || '/' || CAST(PaySum AS INTEGER) FROM VBF002 WHERE BlNo = 'HT1' AND RowMark = 1");
    EXPECT_EQ(text(stageOne), QStringLiteral("600/250"));
    // The payment gets a link row of its own beside that of the application, and this row is how
    // it counts on the stage.
    EXPECT_EQ(text(QStringLiteral("SELECT PayBlKind || '/' || RowTableName FROM TCB019 WHERE PayBN IS NOT NULL")), QStringLiteral("TCB002_2/TBF002"));
    auto bank = make<TTCB002Form_1>(1100, 700);
    bank->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*bank, "PayBN", text(QStringLiteral("SELECT PayBN FROM TCB002")).toLatin1().constData()), QString());
    EXPECT_EQ(text(stageOne), QStringLiteral("600/0"));
    // Deleting the payment removes its own link row, and the application's link stays.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB019")), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(PaymentApplicationsTest);
