// Income payment bills as a user works them in "收入支付单" through the data
// server: unpaid income picked and made a bill by hand with a payee per
// employee, confirmed whole and per payee, changed and deleted only while
// unconfirmed and made by hand, and the bill procedures refusing what would
// overpay or what the operator has no right to, whatever path calls them.
#include "tests/modules/payroll/PayrollFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/BillSql.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/RecordNode.h"
#include "modules/payroll/common/PayrollRoutines.h"
#include "modules/payroll/grant/TTCE001_2Form.h"
#include "modules/payroll/grant/TTCE001_GrantQueryForm.h"
#include "modules/payroll/payment/TTCE007Form.h"
#include "modules/payroll/payment/TTCE007ImportDlg.h"
#include "modules/payroll/reports/TTCE004ReportForm.h"
#include "platform/ui/Edits.h"
#include "tests/modules/DemoOperatorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::payroll;
using namespace orvia::testing;

namespace {

// Income rows are keyed by bill and row, so after grantMarch "B1-1" is E1's 3000, "B1-2" E2's 1800
// and "B2-1" E1's 500. The tests read the tables directly beside the forms, so a form that shows
// the right thing but stores the wrong one still fails.
class IncomePaymentBillTest : public PayrollTest {
protected:
    // Three granted rows of March: E1 3000 and 500, E2 1800.
    void grantMarch()
    {
        // The second argument is the income kind: B2 alone is of kind "2", which is what lets the
        // picker be narrowed to "B2-1" later.
        bill("B1", "1", "REA", {"E1=3000@2027-03", "E2=1800@2027-03"});
        bill("B2", "2", "REA", {"E1=500@2027-03"});
        // An ASSERT leaves only this helper, so after a failed grant the calling test still runs
        // on and may report further failures that follow from this one.
        ASSERT_EQ(grant(idsOf({"B1", "B2"})), QString());
    }
    // Gives an empty string when no box was shown. Tests clear the recorded requests before a
    // step, so that the text read afterwards belongs to that step and not to an earlier one.
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    // The amount stays text as the view gives it. Two readings may be compared as they are to show
    // that nothing changed; where sums are needed they go through money().
    QString unpaid(const char* id) { return text(QStringLiteral("SELECT WPaymentSum FROM VCE006_3 WHERE KeyID = '%1'").arg(QLatin1String(id))); }
    static IncomePayment row(const char* id, const char* amount) { return {QString::fromLatin1(id), Currency::parse(QString::fromLatin1(amount)).value()}; }
    // Text that does not parse becomes a default Currency instead of stopping the test, so a
    // missing value shows up as a failed comparison. The row() helper takes value() instead, since
    // its amounts are literals of the test.
    static Currency money(const QString& text) { return Currency::parse(text).value_or(Currency()); }
    // The confirmation pop-ups answered "确定".
    static int confirm(QDialog& dialog)
    {
        // A dialog of another name is reported but still accepted, so the form's work runs to its
        // end and the later checks show what came of it.
        if (dialog.objectName() != u"AffirmDialog") ADD_FAILURE() << dialog.objectName().toStdString();
        return QDialog::Accepted;
    }
};

// The steps build on one another: a single bill is made, queried, confirmed, unconfirmed, changed
// and deleted, then a second one is inserted. Moving a step changes the state the following ones
// start from.
TEST_P(IncomePaymentBillTest, ABillMadeByHandIsConfirmedChangedAndDeletedOnlyAsItsStateAllows)
{
    auto form = make<TTCE007Form>(1100, 700);
    boxes.requests.clear();
    form->ImportAppend();
    EXPECT_EQ(lastBox(), QStringLiteral("没有未支付完的已发放收入！")) << "nothing granted is unpaid";

    grantMarch();
    // PD10 begins with the same characters as PD1 but holds no income. Checking it must therefore
    // list nothing, while PD1 lists the three granted rows, which shows the two departments are
    // told apart.
    direct(QStringLiteral("UPDATE TAF066 SET NoPath = '/PD1/' WHERE DeptNo = 'PD1'"));
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, StopUseState) VALUES ('PD10', 'PD10', '后勤部', '/PD10/', 1)"));
    // Taken before anything is paid, as the amounts that must come back once the bill is changed
    // or deleted. They are read from the view rather than assumed to equal the 500 and 1800
    // granted.
    const QString e1Second = unpaid("B2-1"), e2Whole = unpaid("B1-2");
    // Stands in for the modal run of each dialog ImportAppend opens: first the picker, then the
    // edit dialog for what was picked. The result returned tells the form whether the dialog was
    // accepted.
    form->RunDialog = [&](QDialog& dialog) {
        if (auto* picker = qobject_cast<TTCE007ImportDlg*>(&dialog)) {
            QStringList ids = picker->ListedIds();
            // Sorted because the order in which the picker lists its rows is not under test.
            ids.sort();
            EXPECT_EQ(ids, (QStringList{QStringLiteral("B1-1"), QStringLiteral("B1-2"), QStringLiteral("B2-1")}));
            EXPECT_TRUE(picker->ComTreeView->currentText().startsWith(QStringLiteral("甲公司(")));
            // Narrowed by income kind and by department, each checked then cleared.
            picker->CheckIncomeKind(QStringLiteral("2"));
            EXPECT_EQ(picker->ListedIds(), QStringList{QStringLiteral("B2-1")});
            picker->CheckIncomeKind(QStringLiteral("2"), false);
            picker->CheckDepartment(QStringLiteral("PD10"));
            EXPECT_TRUE(picker->ListedIds().isEmpty());
            // PD10 is still checked here, so the departments add up: none of PD10 and three of PD1
            // make three rows.
            picker->CheckDepartment(QStringLiteral("PD1"));
            EXPECT_EQ(picker->ListedIds().size(), 3);
            picker->CheckDepartment(QStringLiteral("PD10"), false);
            picker->CheckDepartment(QStringLiteral("PD1"), false);
            // Narrowed to the income persons typed; the footer sums what is listed.
            picker->EmpNo->setText(QStringLiteral("E2"));
            picker->Query();
            EXPECT_EQ(picker->ListedIds(), QStringList{QStringLiteral("B1-2")});
            EXPECT_TRUE(picker->Footer->text().contains(QStringLiteral("未付金额 %1").arg(e2Whole))) << picker->Footer->text().toStdString();
            picker->EmpNo->clear();
            picker->Query();
            boxes.requests.clear();
            picker->ActionOK->click();
            EXPECT_EQ(lastBox(), QStringLiteral("没有勾选记录，无法执行导入操作！"));
            picker->IfCheckAll->setChecked(true);
            boxes.requests.clear();
            // 99999 is more than the unpaid rest and is refused as it is entered. The requests are
            // cleared again after the zero below, so the message about it is the one ActionOK
            // raises, naming the person of the row.
            picker->SetAmount(QStringLiteral("B1-2"), QStringLiteral("99999"));
            EXPECT_EQ(lastBox(), QStringLiteral("本次支付金额不能大于未支付金额！"));
            picker->SetAmount(QStringLiteral("B1-2"), QStringLiteral("0"));
            boxes.requests.clear();
            picker->ActionOK->click();
            EXPECT_EQ(lastBox(), QStringLiteral("“钱二”本次支付金额必须大于0!"));
            picker->SetAmount(QStringLiteral("B1-2"), e2Whole);
            // Only part of B1-1 is paid, while the other two rows are paid whole. If nothing were
            // deducted from the income, the footer would show 1000 + 500 + 1800 = 3300.
            picker->SetAmount(QStringLiteral("B1-1"), QStringLiteral("1000"));
            EXPECT_TRUE(picker->Footer->text().endsWith(QStringLiteral("本次支付 %1").arg((Currency::fromInt(1000) + money(e1Second) + money(e2Whole)).toString())))
                << picker->Footer->text().toStdString();
            picker->ActionOK->click();
            return picker->result();
        }
        auto* edit = qobject_cast<TTCE007EditDialog*>(&dialog);
        EXPECT_NE(edit, nullptr);
        // The lambda returns an int, so ASSERT_NE cannot be used here. The explicit return keeps
        // the null pointer from being used after the failure is reported.
        if (!edit) return int(QDialog::Rejected);
        // Three income rows give two payees, since E1's two rows are joined into one.
        EXPECT_EQ(edit->Payees->rowCount(), 2);
        edit->PayManNo->setText(QStringLiteral("E2"));
        edit->btnPost->click();
        return edit->result();
    };
    form->ImportAppend();
    ASSERT_EQ(form->ListedBills().size(), 1);
    const QString blNo = form->ListedBills().front();
    EXPECT_TRUE(blNo.startsWith(QStringLiteral("SRZF"))) << blNo.toStdString();
    // PayType 3 marks the bill as made by hand, and it starts unconfirmed. The bill X1 inserted
    // further down carries PayType 1 and is treated differently for it being made elsewhere.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE007 WHERE BlKindNo = 'TCE006_1' AND PayType = 3 AND PayManNo = 'E2' AND AffirmState = 0")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE006 WHERE BlKindNo = 'TCE006_1' AND BlNo = '%1'").arg(blNo)), 3);
    // RowMark ties the income rows in TCE006 to their payee row in TCE008, so E1's two incomes
    // must share one mark.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT RowMark) FROM TCE006 WHERE IncomeID IN ('B1-1', 'B2-1')")), 1) << "one payee row for E1";
    EXPECT_EQ(money(text(QStringLiteral("SELECT Sum FROM TCE008 WHERE GathManNo = 'E1'"))), Currency::fromInt(1000) + money(e1Second));
    EXPECT_EQ(money(form->Listed(blNo, "SUM")), Currency::fromInt(1000) + money(e1Second) + money(e2Whole));
    // The part not paid stays open: what is unpaid is the row's total less the 1000 on this bill.
    EXPECT_EQ(money(unpaid("B1-1")), money(text(QStringLiteral("SELECT TotalSum FROM VCE006_3 WHERE KeyID = 'B1-1'"))) - Currency::fromInt(1000));
    EXPECT_EQ(form->ListedPayees(), (QStringList{QStringLiteral("E1"), QStringLiteral("E2")}));

    // Queried by payment day, payee, company, payer and amount; a bill number typed stands alone.
    const QDate paid = QDate::fromString(form->Listed(blNo, "PayDt"), QStringLiteral("yyyy-MM-dd"));
    // Used as both lower and upper limit it must still find the bill, so both ends are inclusive.
    // A lower limit 0.0001 higher finds nothing, and neither does an upper limit of 1000, as the
    // bill also pays E1's second income and E2's.
    const QString total = form->Listed(blNo, "SUM");
    // One case of filters with the count of bills expected; the defaults let a case name only the
    // filters it is about. Payee E3 alone finds nothing, but together with "SRZF" finds the bill,
    // because a number, even a part of one, sets the other filters aside. Company and payer take
    // lists divided by commas, with or without a space.
    struct Query {
        QDate from, to;
        const char* payee;
        const char* number;
        int bills;
        const char* company = "";
        const char* payer = "";
        QString sumFrom = {}, sumTo = {};
    } const queries[] = {
        {paid, paid, "", "", 1}, {paid.addDays(1), {}, "", "", 0}, {{}, {}, "E2", "", 1}, {{}, {}, "E3", "", 0}, {{}, {}, "E3", "SRZF", 1},
        {{}, {}, "", "", 1, "P1"}, {{}, {}, "", "", 0, "P2"}, {{}, {}, "", "", 1, "P2,P1"}, {{}, {}, "", "", 0, "", "E1"},
        {{}, {}, "", "", 1, "", "E1, E2"}, {{}, {}, "", "", 1, "", "", total, total}, {{}, {}, "", "", 0, "", "", {}, QStringLiteral("1000")},
        {{}, {}, "", "", 0, "", "", (money(total) + Currency::parse(QStringLiteral("0.0001")).value()).toString()},
    };
    for (const Query& q : queries) {
        SCOPED_TRACE(std::string(q.payee) + "/" + q.company + "/" + q.payer + "/" + q.sumFrom.toStdString() + "/" + q.sumTo.toStdString());
        // Each filter is set or cleared on every pass, so nothing typed for one case narrows the
        // next.
        q.from.isValid() ? form->QPayDtFrom->setDate(q.from) : form->QPayDtFrom->clearDate();
        q.to.isValid() ? form->QPayDtTo->setDate(q.to) : form->QPayDtTo->clearDate();
        form->QIncomeManNo->setText(QString::fromLatin1(q.payee));
        form->QBlNo->setText(QString::fromLatin1(q.number));
        form->QComNo->setText(QString::fromLatin1(q.company));
        form->QPayEmpNo->setText(QString::fromLatin1(q.payer));
        form->QSumFrom->setText(q.sumFrom);
        form->QSumTo->setText(q.sumTo);
        form->Query();
        EXPECT_EQ(form->ListedBills().size(), q.bills);
    }
    for (QLineEdit* edit : {form->QComNo, form->QPayEmpNo, form->QSumFrom, form->QSumTo}) edit->clear();
    // The range is turned round, from the day after payment to the day of payment, and must be
    // refused with a message.
    form->QPayDtFrom->setDate(paid.addDays(1));
    form->QPayDtTo->setDate(paid);
    form->QIncomeManNo->clear();
    form->QBlNo->clear();
    boxes.requests.clear();
    form->Query();
    EXPECT_EQ(lastBox(), QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    form->QPayDtFrom->clearDate();
    form->QPayDtTo->clearDate();
    form->Query();
    // The queries have relisted the bills, and the actions below work on the current one, so it is
    // selected again.
    ASSERT_TRUE(form->SetCurrentBill(blNo));

    // Confirmed, the bill neither changes nor goes; unconfirmed again it may.
    form->RunDialog = confirm;
    form->Affirm();
    EXPECT_EQ(form->Listed(blNo, "AffirmState"), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT AffirmManNo FROM TCE007 WHERE BlNo = '%1'").arg(blNo)), dm->LoginInfo.HandlerNo.trimmed());
    // The yes is ready in case deletion asks first. The bill then stays because it is confirmed,
    // not because a question went unanswered.
    boxes.answers = {IDYES};
    boxes.requests.clear();
    form->Delete();
    EXPECT_EQ(lastBox(), QStringLiteral("已确认的收入支付单不能删除！"));
    form->Edit();
    EXPECT_EQ(lastBox(), QStringLiteral("已确认的记录不能修改！"));
    form->CancelAffirm();
    EXPECT_EQ(form->Listed(blNo, "AffirmState"), QStringLiteral("0"));

    // Payees confirmed one by one: one already confirmed is named and left alone.
    form->TickPayee(QStringLiteral("E1"));
    form->DetailCheck();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE008 WHERE AffirmState = 1")), 1);
    // Ticks E1, already confirmed, along with E2. The box names only E1's person, and E2 is
    // confirmed all the same, which brings the count from 1 to 2.
    for (const QString& payee : form->ListedPayees()) form->TickPayee(payee);
    boxes.requests.clear();
    form->DetailCheck();
    EXPECT_EQ(lastBox(), QStringLiteral("以下收款明细已经确认，不能再次确认：\r\n赵一"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE008 WHERE AffirmState = 1")), 2);
    // E2 stays ticked, so only his confirmation is withdrawn and E1's is left.
    form->TickPayee(QStringLiteral("E1"), false);
    form->CancelDetailCheck();
    EXPECT_EQ(text(QStringLiteral("SELECT GathManNo FROM TCE008 WHERE AffirmState = 1")), QStringLiteral("E1"));

    // Changed: another payer, E2 removed with his amount.
    form->RunDialog = [&](QDialog& dialog) {
        auto* edit = qobject_cast<TTCE007EditDialog*>(&dialog);
        EXPECT_NE(edit, nullptr);
        if (!edit) return int(QDialog::Rejected);
        edit->PayManNo->setText(QStringLiteral("E1"));
        edit->RemovePayee(QStringLiteral("E2"));
        edit->btnPost->click();
        return edit->result();
    };
    form->Edit();
    EXPECT_EQ(text(QStringLiteral("SELECT PayManNo FROM TCE007 WHERE BlNo = '%1'").arg(blNo)), QStringLiteral("E1"));
    EXPECT_EQ(form->ListedPayees(), QStringList{QStringLiteral("E1")});
    // Removing a payee also takes his income rows off the bill, so E2's amount is unpaid in full
    // again.
    EXPECT_EQ(unpaid("B1-2"), e2Whole);

    // Deleted, the income is payable again as it was.
    boxes.answers = {IDYES};
    form->Delete();
    EXPECT_TRUE(form->ListedBills().isEmpty());
    // Counts cannot be negative, so a sum of 0 means that the bill, its payees and its income rows
    // are each gone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE006")) + count(QStringLiteral("SELECT COUNT(*) FROM TCE007")) +
                  count(QStringLiteral("SELECT COUNT(*) FROM TCE008")),
              0);
    EXPECT_EQ(unpaid("B2-1"), e1Second);

    // A bill a cash payment bill made is neither changed nor deleted here.
    direct(QStringLiteral("INSERT INTO TCE007 (BlKindNo, BlNo, PaymentComNo, PaymentKindNo, PayManNo, PayDt, PayType, RelevancyBN, AffirmState) "
                          "VALUES ('TCE006_1', 'X1', 'P1', '1', 'E1', '2027-04-01 00:00:00.000', 1, 'XJFK0001', 0)"));
    direct(QStringLiteral("INSERT INTO TCE008 (BlKindNo, BlNo, RowNo, RowMark, GathManNo, Sum, AffirmState) VALUES ('TCE006_1', 'X1', 1, 1, 'E1', 10, 0)"));
    form->Query();
    ASSERT_TRUE(form->SetCurrentBill(QStringLiteral("X1")));
    boxes.requests.clear();
    form->Edit();
    EXPECT_EQ(lastBox(), QStringLiteral("非手工支付的记录不能修改！"));
    boxes.answers = {IDYES};
    form->Delete();
    EXPECT_EQ(lastBox(), QStringLiteral("非手工支付的收入支付单不能删除，请删除生成它的付款单！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE007")), 1);

    // Its cash payment bill (a stand-in of the fund's, of origin "TCE004") releases the income once it is gone, not before.
    const QString whole = unpaid("B1-1");
    direct(QStringLiteral("INSERT INTO TCE006 (IncomeID, BlKindNo, BlNo, RowMark, PaymentSum) VALUES ('B1-1', 'TCE006_1', 'X1', 1, 10)"));
    direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, OriginBlKindNo) VALUES ('XJFK0001', 'TCB002_1', 'TCE004')"));
    // Called twice with the same bill number, so the only difference between the two runs is
    // whether the TCB002 row exists.
    const auto release = [&] {
        bills::callProcedure(dm->DBConn, QStringLiteral("ReleaseIncomePayments"), {{QStringLiteral("@PayBN"), Variant(QStringLiteral("XJFK0001"))}});
    };
    release();
    EXPECT_EQ(money(unpaid("B1-1")), money(whole) - Currency::fromInt(10)) << "its payment bill stands";
    direct(QStringLiteral("DELETE FROM TCB002 WHERE PayBN = 'XJFK0001'"));
    release();
    EXPECT_EQ(unpaid("B1-1"), whole);
    // The release removes X1 with its payee and income rows, not just the amount held on the
    // income.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE006")) + count(QStringLiteral("SELECT COUNT(*) FROM TCE007")) +
                  count(QStringLiteral("SELECT COUNT(*) FROM TCE008")),
              0);
}

TEST_P(IncomePaymentBillTest, TheBillProceduresRefuseAnOverpaymentAndAnOperatorWithoutTheRight)
{
    grantMarch();
    // The connection is a parameter so that the same request can be made by different sessions and
    // operators. An empty string returned means the bill was saved.
    const auto save = [&](TADOConnection& c, const QList<IncomePayment>& rows) {
        return SavePaymentBill(c, rows, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("E1"), QDate(2027, 4, 5));
    };
    ASSERT_EQ(save(dm->DBConn, {row("B1-2", "1000")}), QString());
    // What remains of E2's income after the 1000 above, 800 if nothing is deducted. The other
    // session pays exactly this, leaving 0.
    const Currency left = money(unpaid("B1-2"));
    // A second session pays the rest first; this one's bill over the same row then finds nothing left.
    auto other = connect(Path::Remote);
    ASSERT_EQ(logIn(*other, 1, seededPassword(1)), 0);
    ASSERT_EQ(PayIncomeDirectly(*other, {{QStringLiteral("B1-2"), left}}, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("E2"), QDate(2027, 4, 6)),
              QString());
    // A refusal may come back as the returned message or as an exception whose text contains it;
    // either is accepted, but the message must be the one expected.
    const auto refused = [&](const QList<IncomePayment>& rows, const char* message) {
        SCOPED_TRACE(message);
        try {
            EXPECT_EQ(save(dm->DBConn, rows), QString::fromUtf8(message));
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(message))) << e.what();
        }
    };
    // The first row alone would be payable. It is refused along with the overpaid second one,
    // since a bill is saved whole or not at all. A negative amount gets the same message as one
    // too large.
    refused({row("B1-1", "100"), row("B1-2", "1")}, "本次支付金额不能大于未支付金额！");
    refused({row("B1-1", "-5")}, "本次支付金额不能大于未支付金额！");
    refused({}, "请选择要支付的收入！");
    // The one bill counted is the 1000 saved at the start.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE007 WHERE BlKindNo = 'TCE006_1'")), 1) << "a refused bill writes nothing";
    EXPECT_EQ(unpaid("B1-2"), QStringLiteral("0"));

    auto clerk = connect(Path::Remote);
    ASSERT_EQ(logIn(*clerk, 2, seededPassword(2)), 0);
    const QString blNo = text(QStringLiteral("SELECT BlNo FROM TCE007 WHERE BlKindNo = 'TCE006_1'"));
    // Making, deleting and confirming are each tried as operator 2. Here a returned message would
    // not do: the refusal has to arrive as an exception that speaks of the missing right.
    for (const auto& work : std::initializer_list<std::function<QString()>>{
             [&] { return save(*clerk, {row("B1-1", "10")}); }, [&] { return ChangePaymentBill(*clerk, blNo, {QStringLiteral("DELETE")}); },
             [&] { return ChangePaymentBill(*clerk, blNo, {QStringLiteral("AFFIRM"), {}, {}, QDate(2027, 4, 7), {}}); }}) {
        try {
            work();
            ADD_FAILURE() << "done without the right";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("权限"))) << e.what();
        }
    }
    // The bill is still there and still unconfirmed, so neither the deletion nor the confirmation
    // took effect, and no second bill was made.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE007 WHERE BlKindNo = 'TCE006_1' AND AffirmState = 0")), 1);
}

TEST_P(IncomePaymentBillTest, TickingAllOfMoreThanFiveHundredRowsAsksFirst)
{
    bill("B1", "1", "REA", {"E1=10@2027-03"});
    // The bill above holds row 1, and the loop adds rows 2 to 600, 599 of them, which makes 600.
    // The row number also forms the key, as in "B1-2".
    for (int i = 2; i <= 600; ++i)
        direct(QStringLiteral("INSERT INTO TCE002 (BlKindNo, BlNo, RowNo, RowMark, IncomeManNo, IncomeDeptNo, IncomeSum, GrantComNo, GrantDt, IncomeID, GrantState, "
                              "DecreaseMark) VALUES ('TCE001', 'B1', %1, %1, 'E1', 'PD1', 10, 'P1', '2027-03-01 00:00:00.000', 'B1-%1', 0, 0)")
                   .arg(i));
    // Marks the rows granted directly, as the picker lists granted income only and granting itself
    // is not under test.
    direct(QStringLiteral("UPDATE TCE002 SET GrantState = 1"));
    TTCE007ImportDlg picker(dm->DBConn);
    ASSERT_EQ(picker.ListedIds().size(), 600);
    // Answering no ticks nothing and the check box falls back to unchecked; answering yes ticks
    // the first 500 of the 600.
    for (const auto& [answer, ticked] : {std::pair{IDNO, 0}, {IDYES, 500}}) {
        boxes.answers = {answer};
        boxes.requests.clear();
        picker.IfCheckAll->setChecked(true);
        EXPECT_EQ(lastBox(), QStringLiteral("当前的记录数为600，是否只勾选前500条记录？"));
        EXPECT_EQ(picker.Picked().size(), ticked);
        EXPECT_EQ(picker.IfCheckAll->isChecked(), ticked > 0);
        // Qt signals a check box only when its state changes, so it must be unchecked before the
        // next pass can ask again.
        picker.IfCheckAll->setChecked(false);
    }
}

TEST_P(IncomePaymentBillTest, TickingAllOfMoreThanTwoHundredPayeesAsksFirstAndConfirmedRowsAreShaded)
{
    direct(QStringLiteral("INSERT INTO TCE007 (BlKindNo, BlNo, PaymentComNo, PaymentKindNo, PayManNo, PayDt, PayType, AffirmState, AffirmManNo, AffirmDt) "
                          "VALUES ('TCE006_1', 'X1', 'P1', '1', 'E1', '2027-04-01 00:00:00.000', 3, 1, 'E1', '2027-04-02 00:00:00.000')"));
    QStringList payees;
    // The payees cycle through E2, E3 and E1 (row 1 gives 1 % 3 + 1 = 2), and only the first row
    // is confirmed. The 250 rows go in with a single INSERT.
    for (int i = 1; i <= 250; ++i)
        payees << QStringLiteral("('TCE006_1', 'X1', %1, %1, 'E%2', 1, %3)").arg(i).arg(i % 3 + 1).arg(i == 1 ? 1 : 0);
    direct(QStringLiteral("INSERT INTO TCE008 (BlKindNo, BlNo, RowNo, RowMark, GathManNo, Sum, AffirmState) VALUES %1").arg(payees.join(u',')));
    auto form = make<TTCE007Form>(1000, 700);
    form->Query();
    ASSERT_TRUE(form->SetCurrentBill(QStringLiteral("X1")));
    ASSERT_EQ(form->Payees->rowCount(), 250);
    // Counts the ticks in the table itself, whose first column holds the check boxes.
    const auto ticked = [&] {
        int n = 0;
        for (int r = 0; r < form->Payees->rowCount(); ++r) n += form->Payees->item(r, 0)->checkState() == Qt::Checked;
        return n;
    };
    // The limit for payees is 200, not the 500 of the picker: no leaves 0 ticked, yes ticks 200 of
    // the 250. Unchecking the box afterwards clears them.
    for (const auto& [answer, expected] : {std::pair{IDNO, 0}, {IDYES, 200}}) {
        boxes.answers = {answer};
        boxes.requests.clear();
        form->PayeeCheckAll->setChecked(true);
        EXPECT_EQ(lastBox(), QStringLiteral("当前的记录数为250，是否只勾选前200条记录？"));
        EXPECT_EQ(ticked(), expected);
        EXPECT_EQ(form->PayeeCheckAll->isChecked(), expected > 0);
        form->PayeeCheckAll->setChecked(false);
        EXPECT_EQ(ticked(), 0);
    }
    // The confirmed bill and its confirmed payee stand out; an unconfirmed payee does not.
    const QBrush plain = QTableWidgetItem().background();
    EXPECT_NE(form->Bills->item(0, 1)->background(), plain);
    EXPECT_NE(form->Payees->item(0, 1)->background(), plain);
    EXPECT_EQ(form->Payees->item(1, 1)->background(), plain);
}

// The demo's payroll clerk, with his own rights on the data server's path, grants
// the demo's income, pays it by a bill he confirms and reads it in the payroll sheet.
class PayrollClerkTest : public ProgramPath<DemoOperatorTest> {
protected:
    void SetUp() override
    {
        ProgramPath<DemoOperatorTest>::SetUp();
        // The base set-up may skip or fail, and either returns only from that function. Without
        // this check, seeding would go on with a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // Seeded before the login, because the payroll clerk is one of the operators the demo data
        // brings.
        seed::seedDemo(*db);
        logInAs(seed::seeded::PayrollOperatorLoginId);
    }
};

TEST_P(PayrollClerkTest, TheClerkGrantsPaysByABillAndReadsThePayrollSheet)
{
    const QDate month(2027, 1, 1);
    auto grants = opened<TTCE001_2Form>("TCE001_2");
    ASSERT_TRUE(grants);
    grants->Query(QStringLiteral("1=1"));
    grants->AskGrantMonth = [&]() -> std::optional<QDate> { return month; };
    QStringList offered;
    // Takes the place of the window the grant action opens. The ids offered are kept outside the
    // lambda, so an empty list afterwards also shows that the window never came up.
    grants->OnGrantQuery = [&](TTCE001_GrantQueryForm& window) {
        offered = window.ListedIds();
        for (const QString& id : offered) window.Tick(id);
        window.btnSave->click();
        EXPECT_EQ(lastBox(), QStringLiteral("发放成功！"));
    };
    grants->ActGrant->Execute();
    ASSERT_FALSE(offered.isEmpty()) << lastBox().toStdString();
    const int granted = count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE GrantState = 1"));
    // Counted over the whole table: the clerk's grant accounts for all the granted rows, with none
    // granted beforehand.
    EXPECT_EQ(granted, int(offered.size()));

    auto bills = opened<TTCE007Form>("TCE006_1");
    ASSERT_TRUE(bills);
    QString company;
    int picked = 0;
    // Serves three dialogs: the picker and the edit dialog during ImportAppend, and the
    // confirmation during Affirm, which falls through to the last return. No amounts are typed, so
    // each row is paid with the amount the picker offers.
    bills->RunDialog = [&](QDialog& dialog) {
        if (auto* picker = qobject_cast<TTCE007ImportDlg*>(&dialog)) {
            company = picker->ComNo();
            picker->IfCheckAll->setChecked(true);
            picked = int(picker->Picked().size());
            picker->ActionOK->click();
            return picker->result();
        }
        if (auto* edit = qobject_cast<TTCE007EditDialog*>(&dialog)) {
            EXPECT_EQ(edit->PayManNo->text(), QStringLiteral("0020")) << "the clerk pays";
            edit->btnPost->click();
            return edit->result();
        }
        return int(QDialog::Accepted); // the confirmation day as offered
    };
    bills->ImportAppend();
    ASSERT_EQ(bills->ListedBills().size(), 1) << lastBox().toStdString();
    const QString blNo = bills->ListedBills().front();
    EXPECT_GT(picked, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE006 WHERE BlNo = '%1'").arg(blNo)), picked);
    // PayState 1 stands for paid in full. Checking the company's granted rows as a whole shows
    // that the picker offered each of them and that the amounts offered were the full unpaid ones.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VCE006_3 WHERE GrantComNo = '%1' AND PayState <> 1").arg(company)), 0)
        << "the company's granted income is paid in full";
    bills->Affirm();
    EXPECT_EQ(bills->Listed(blNo, "AffirmState"), QStringLiteral("1"));

    auto sheet = opened<TTCE004ReportForm>("TCE004Report");
    ASSERT_TRUE(sheet);
    // Both ends are the same month, so the sheet covers January 2027 only.
    sheet->DateTimePickerFrom->setDate(month);
    sheet->DateTimePickerTo->setDate(month);
    // Set up before the query starts, so that the signal is caught when the report finishes; the
    // wait below keeps the event loop running for up to 20 seconds.
    QSignalSpy finished(sheet.get(), &TvqReportFormExtend::reportFinished);
    sheet->actQueryExecute();
    ASSERT_TRUE(finished.wait(20000)) << lastBox().toStdString();
    // The root node of the active page carries the totals of the whole report, by the position of
    // the field in TotalItems.
    const auto total = [&](const QString& field) {
        const int at = sheet->TotalItems.IndexOf(field);
        EXPECT_GE(at, 0) << field.toStdString();
        return static_cast<TGroupNode*>(sheet->Pages->GetActiveNode()->Root())->GetValue(at).toString();
    };
    int compared = 0;
    // The sheet has columns for each payment kind chosen, so the title alone is not enough and the
    // sum is compared for the column's own kind. The increment counts the matching columns;
    // without that count, a sheet with no such column would pass unchecked.
    for (const auto& column : sheet->KindColumns)
        if (column.title == u"应付收入" && ++compared)
            EXPECT_EQ(total(column.field), text(QStringLiteral("SELECT SUM(GrantSum) FROM VCE002_1 WHERE GrantState = 1 AND PaymentKindNo = '%1'")
                                                    .arg(column.paymentKindNo)));
    EXPECT_EQ(compared, 1) << "the first payment kind is chosen at the start";
    EXPECT_GT(sheet->ResultDataset.RecordCount(), 0);
}

} // namespace

// Registers the parameterised tests for both backends; without these lines the TEST_P bodies would
// not be run.
ORVIA_BOTH_BACKENDS(IncomePaymentBillTest);
ORVIA_BOTH_BACKENDS(PayrollClerkTest);
