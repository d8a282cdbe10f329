// Granted income paid through "收入支付管理" as a user works it through the
// data server: the ticked rows of two employees paid as one payment, the
// amount never past what is unpaid, the payment taken back; and the payment
// procedure refusing what would overpay whatever path calls it.
#include "tests/modules/payroll/PayrollFixture.h"

#include <tuple>

#include <QCheckBox>

#include <QTemporaryDir>

#include "platform/sheet/TWorkbook.h"

#include "modules/payroll/common/PayrollRoutines.h"
#include "modules/payroll/payment/TTCE006Form.h"
#include "modules/payroll/payment/TTCE006_DetailForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::payroll;
using namespace orvia::testing;

namespace {

// The tests grant bills by the fixture's helpers, then pay and take back through the list form or
// call the payment procedure itself, and read the result back by SQL. The forms hand their dialogs
// to hooks such as OnPayDialog, so a hook must be set before the action that opens the dialog.
// Message boxes collect in boxes.requests, which is cleared before an action whose message is
// checked. Row keys are the bill and the row number: B1-2 is the second row of B1.
class IncomePaymentTest : public PayrollTest {
protected:
    // Three granted rows of March: E1 3000 and 500 (tax 375 over both), E2 1800 (tax 130).
    void grantMarch()
    {
        // A row is written employee=amount@month, so B1 gives B1-1 (E1, 3000) and B1-2 (E2, 1800),
        // and B2 gives B2-1 (E1, 500).
        bill("B1", "1", "REA", {"E1=3000@2027-03", "E2=1800@2027-03"});
        bill("B2", "2", "REA", {"E1=500@2027-03"});
        // Both bills go into one grant so that E1's 3000 and 500 are taxed together. A failed
        // ASSERT here leaves this helper, not the test that called it.
        ASSERT_EQ(grant(idsOf({"B1", "B2"})), QString());
    }
    std::unique_ptr<TTCE006_DetailForm> listOfMarch()
    {
        auto form = make<TTCE006_DetailForm>(1000, 700);
        // From and to are the same month, which narrows the list to March.
        form->FOperateYMFrom->setDate(QDate(2027, 3, 1));
        form->FOperateYMTo->setDate(QDate(2027, 3, 1));
        form->Query();
        return form;
    }
    // Empty when no box came up. An earlier message would still be found here, so callers clear
    // boxes.requests first.
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    QString unpaid(const char* id) { return text(QStringLiteral("SELECT WPaymentSum FROM VCE006_3 WHERE KeyID = '%1'").arg(QLatin1String(id))); }
    // Returns the procedure's message, empty when the payment was made. Some refusals may come as
    // an exception instead, which the caller has to catch.
    QString pay(const QList<IncomePayment>& rows, const QString& payer = QStringLiteral("E1"), const QDate& day = QDate(2027, 4, 5))
    {
        return PayIncomeDirectly(dm->DBConn, rows, QStringLiteral("P1"), QStringLiteral("1"), payer, day);
    }
    static IncomePayment row(const char* id, const char* amount) { return {QString::fromLatin1(id), Currency::parse(QString::fromLatin1(amount)).value()}; }
};

// The steps build on each other: pay three rows, try to pay them again, take one back, then take
// back the other two. A change to an early step moves the counts of the later ones.
TEST_P(IncomePaymentTest, TheTickedRowsOfTwoEmployeesArePaidAsOnePaymentAndTakenBack)
{
    grantMarch();
    auto form = listOfMarch();
    QStringList keys = form->ListedKeys();
    // Sorted so that the check does not depend on the order in which the form lists the rows.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("B1-1"), QStringLiteral("B1-2"), QStringLiteral("B2-1")}));
    // The payable amount is net of tax: 1800 - 130 = 1670.
    EXPECT_EQ(form->Listed(QStringLiteral("B1-2"), "TotalSum"), QStringLiteral("1670"));
    EXPECT_EQ(form->Listed(QStringLiteral("B1-2"), "PayStateName"), QStringLiteral("全部未付"));
    boxes.requests.clear();
    // Nothing is ticked yet, so a message is due and no dialog.
    form->Pay();
    EXPECT_EQ(lastBox(), QStringLiteral("请勾选要支付的收入记录！"));

    for (const QString& key : form->ListedKeys()) form->Tick(key);
    QString payees, total;
    form->OnPayDialog = [&](TTCE006Form& dialog) {
        EXPECT_EQ(dialog.ListedIds().size(), 3);
        boxes.requests.clear();
        // One hundredth above the 1670 unpaid, the smallest step that must be refused.
        dialog.SetAmount(QStringLiteral("B1-2"), QStringLiteral("1670.01"));
        EXPECT_EQ(lastBox(), QStringLiteral("本次支付金额不能大于未支付金额！"));
        // The table row is looked up by its id because the dialog's order is not assumed.
        const int row = int(dialog.ListedIds().indexOf(QStringLiteral("B1-2")));
        ASSERT_GE(row, 0);
        EXPECT_EQ(dialog.AmountRows->item(row, 6)->text(), QStringLiteral("1670")) << "the refused amount becomes the unpaid one";
        dialog.btnNextStep->click();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("收入支付"));
        EXPECT_EQ(dialog.btnDirectPayAll->text(), QStringLiteral("支付"));
        // Copied out while the dialog still exists; they are compared after Pay has returned.
        payees = dialog.PayeeCount();
        total = dialog.PayeeTotal();
        boxes.requests.clear();
        dialog.btnDirectPayAll->click();
        EXPECT_EQ(lastBox(), QStringLiteral("支付成功!"));
    };
    form->Pay();
    EXPECT_EQ(payees, QStringLiteral("2人"));
    // E1 gets 3000 + 500 - 375 = 3125 and E2 1670, together 4795.
    EXPECT_EQ(total, QStringLiteral("4,795.00"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE007 WHERE PayBlKindNo = 'TCE006_Pay' AND PaymentComNo = 'P1' AND PaymentKindNo = '1'")), 1);
    // The join shows that the three paid rows carry the number of an existing payment head, not
    // merely that three rows were written.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE006 P INNER JOIN TCE007 H ON H.PayBlNo = P.PayBlNo WHERE P.PayBlKindNo = 'TCE006_Pay'")), 3);
    // TCE008 holds one sum per payee here: E1's two rows are added up to 3125.
    EXPECT_EQ(text(QStringLiteral("SELECT Sum FROM TCE008 WHERE GathManNo = 'E1'")), QStringLiteral("3125"));
    EXPECT_EQ(text(QStringLiteral("SELECT Sum FROM TCE008 WHERE GathManNo = 'E2'")), QStringLiteral("1670"));
    // There is no Query in between, so this also checks that the form shows the new state by
    // itself after paying.
    for (const QString& key : form->ListedKeys()) EXPECT_EQ(form->Listed(key, "PayStateName"), QStringLiteral("已付完")) << key.toStdString();

    // Paid, the rows are not paid again, nor their grant cancelled.
    for (const QString& key : form->ListedKeys()) form->Tick(key);
    // Opening the dialog at all would be the failure; the refusal has to come before it.
    form->OnPayDialog = [](TTCE006Form&) { ADD_FAILURE() << "paid twice"; };
    boxes.requests.clear();
    form->Pay();
    EXPECT_EQ(lastBox(), QStringLiteral("选择记录已全部支付，不能重复支付！"));
    EXPECT_TRUE(cancel(QStringLiteral("'B1'")).contains(QStringLiteral("已支付，不能取消发放！")));

    // One row's payment taken back: its payee keeps the rest, the row is unpaid again.
    for (const QString& key : form->ListedKeys()) form->Tick(key, key == u"B1-1");
    int listed = 0;
    form->OnCancelDialog = [&](TTCE006_CancelPayForm& dialog) {
        listed = dialog.Rows->rowCount();
        boxes.requests.clear();
        dialog.btnPost->click();
        EXPECT_EQ(lastBox(), QStringLiteral("取消支付成功！"));
    };
    form->CancelPay();
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(form->Listed(QStringLiteral("B1-1"), "PayStateName"), QStringLiteral("全部未付"));
    // Compared with the row's own total and not a number, since this test does not fix how the 375
    // of tax falls on E1's two rows.
    EXPECT_EQ(form->Listed(QStringLiteral("B1-1"), "WPaymentSum"), form->Listed(QStringLiteral("B1-1"), "TotalSum"));
    // With B1-1 taken back, E1's payee sum shrinks from 3125 to what B2-1 alone is worth.
    EXPECT_EQ(text(QStringLiteral("SELECT Sum FROM TCE008 WHERE GathManNo = 'E1'")), form->Listed(QStringLiteral("B2-1"), "TotalSum"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE006")), 2);
    // The cancel hook is still set. Were its dialog opened for this unpaid row, the last box would
    // not be the refusal expected below.
    form->Tick(QStringLiteral("B1-1"));
    boxes.requests.clear();
    form->CancelPay();
    EXPECT_EQ(lastBox(), QStringLiteral("选择记录未支付，不能取消支付！"));

    // The rest taken back too, the payment goes whole.
    for (const QString& key : form->ListedKeys()) form->Tick(key, key != u"B1-1");
    form->CancelPay();
    // Counts cannot be negative, so a sum of 0 means that the three tables are empty one by one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE006")) + count(QStringLiteral("SELECT COUNT(*) FROM TCE007")) +
                  count(QStringLiteral("SELECT COUNT(*) FROM TCE008")),
              0);
}

// Calls the procedure without the form, so nothing the window checks beforehand can stand in for
// the procedure's own refusals.
TEST_P(IncomePaymentTest, ThePaymentProcedureRefusesWhatWouldOverpayAndWritesNothingThen)
{
    grantMarch();
    bill("B3", "1", "REA", {"E3=900@2027-03"});
    // Done before the grant, so B3 is granted with P2 as its company while B1 has P1. The case
    // that mixes B1-1 with B3-1 needs this difference.
    direct(QStringLiteral("UPDATE TCE002 SET GrantComNo = 'P2' WHERE BlNo = 'B3'"));
    ASSERT_EQ(grant(idsOf({"B3"})), QString());
    // Left without a grant on purpose, for the case that pays B4-1.
    bill("B4", "1", "REA", {"E3=100@2027-03"});
    // Pays part of the row: 1670 - 1000 leaves 670, the limit the first refusal passes by 0.01.
    ASSERT_EQ(pay({row("B1-2", "1000")}), QString());
    EXPECT_EQ(unpaid("B1-2"), QStringLiteral("670"));
    EXPECT_EQ(text(QStringLiteral("SELECT PayStateName FROM VCE006_3 WHERE KeyID = 'B1-2'")), QStringLiteral("部分未付"));
    // Each case is built to meet one rule, with its message expected word for word. In the cases
    // of two rows the first is payable by itself, so a refusal must hold back the good row too. An
    // empty day is a null QDate.
    struct Refusal {
        QList<IncomePayment> rows;
        const char* payer;
        QDate day;
        const char* message;
    } const refusals[] = {
        {{row("B1-2", "670.01")}, "E1", {2027, 4, 5}, "本次支付金额不能大于未支付金额！"},
        {{row("B1-2", "-5")}, "E1", {2027, 4, 5}, "本次支付金额不能大于未支付金额！"},
        {{row("B1-1", "100"), row("B1-2", "0")}, "E1", {2027, 4, 5}, "收入记录“B1-2”的支付金额不能为0！"},
        {{row("B4-1", "100")}, "E1", {2027, 4, 5}, "收入记录“B4-1”尚未发放，不能支付！"},
        {{row("B1-1", "100"), row("B3-1", "100")}, "E1", {2027, 4, 5}, "发放公司不唯一，不能支付！"},
        {{row("B1-1", "100"), row("B1-1", "100")}, "E1", {2027, 4, 5}, "收入记录“B1-1”重复支付！"},
        {{row("B1-1", "100")}, "", {2027, 4, 5}, "付款人为空，不能支付！"},
        {{row("B1-1", "100")}, "E1", {}, "付款日期为空，不能支付！"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        // A refusal may be returned or thrown. The thrown text may hold more than the message,
        // hence contains; a payment that went through returns an empty string and fails the
        // comparison.
        try {
            EXPECT_EQ(pay(r.rows, QString::fromLatin1(r.payer), r.day), QString::fromUtf8(r.message));
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(r.message))) << e.what();
        }
    }
    // A second session pays what is left; this one's later payment of the same row finds nothing left.
    auto other = connect(Path::Remote);
    ASSERT_EQ(logIn(*other, 1, seededPassword(1)), 0);
    // 670 - 600 leaves 70, so the same 600 asked again by the first session is too much although
    // it was payable a moment before.
    ASSERT_EQ(PayIncomeDirectly(*other, {row("B1-2", "600")}, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("E2"), QDate(2027, 4, 6)),
              QString());
    EXPECT_EQ(pay({row("B1-2", "600")}), QStringLiteral("本次支付金额不能大于未支付金额！"));
    EXPECT_EQ(unpaid("B1-2"), QStringLiteral("70"));
    // One row from the 1000 paid first and one from the other session's 600. Anything more would
    // mean a refused call had written something.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE006")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE007")), 2);
    EXPECT_EQ(CancelDirectPayments(dm->DBConn, {}), QStringLiteral("请选择需要取消支付的记录！"));

    // Without the payment right the procedure refuses, whatever window calls it.
    auto clerk = connect(Path::Remote);
    // The login itself must succeed, so that the refusal below comes from the missing right and
    // not from a missing session.
    ASSERT_EQ(logIn(*clerk, 2, seededPassword(2)), 0);
    try {
        PayIncomeDirectly(*clerk, {row("B1-2", "70")}, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("E1"), QDate(2027, 4, 7));
        // Reached when the call returns normally. Without it the test would pass although nothing
        // was refused.
        ADD_FAILURE() << "paid without the right";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("权限"))) << e.what();
    }
    EXPECT_EQ(unpaid("B1-2"), QStringLiteral("70"));
}

// One form is kept through all the filters, so a setting left by one step acts on the next until
// it is undone.
TEST_P(IncomePaymentTest, TheListIsNarrowedByDepartmentsBelowTheCheckedOnesByApprovalAndByPaymentKind)
{
    // PD1 holds PD2; PD10 is no part of PD1 whatever its number begins with.
    direct(QStringLiteral("UPDATE TAF066 SET NoPath = '/PD1/' WHERE DeptNo = 'PD1'"));
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, Up, NoPath, StopUseState) VALUES ('PD2', 'PD2', '财务组', 'PD1', '/PD1/PD2/', 1), "
                          "('PD10', 'PD10', '后勤部', NULL, '/PD10/', 1)"));
    direct(QStringLiteral("INSERT INTO TAC050 (PaymentKindNo, PaymentKindCode, PaymentKindName, StopUseState, Sn, SysMark) VALUES ('3', 'FLF', '福利费', 1, 3, 0)"));
    grantMarch();
    bill("B3", "5", "REA", {"E3=100@2027-03"});
    ASSERT_EQ(grant(idsOf({"B3"})), QString());
    // Changed after the grant and straight in the table: B1-2 now belongs to PD2 and B3-1 to PD10,
    // while B1-1 and B2-1 stay in PD1.
    direct(QStringLiteral("UPDATE TCE002 SET IncomeDeptNo = 'PD2' WHERE IncomeID = 'B1-2'"));
    direct(QStringLiteral("UPDATE TCE002 SET IncomeDeptNo = 'PD10' WHERE IncomeID = 'B3-1'"));
    // B2 alone leaves the approved state, which tells approval choice 1 from choice 2 in the cases
    // below.
    direct(QStringLiteral("UPDATE TCE001 SET BlProcStateNo = 'STA' WHERE BlNo = 'B2'"));
    auto form = listOfMarch();
    const auto listed = [&] {
        form->Query();
        QStringList keys = form->ListedKeys();
        keys.sort();
        return keys.join(u',');
    };
    // An empty list or string sets no filter, and approval is the index in the QIncomState box.
    // The last case combines department, kind and employee: of PD1's three rows, kind 1 and E1
    // leave B1-1.
    struct Case {
        std::vector<const char*> departments;
        int approval;
        const char* kind;
        const char* employee;
        const char* keys;
    } const cases[] = {
        {{}, 0, "", "", "B1-1,B1-2,B2-1,B3-1"},
        {{"PD1"}, 0, "", "", "B1-1,B1-2,B2-1"},
        {{"PD2"}, 0, "", "", "B1-2"},
        {{"PD2", "PD10"}, 0, "", "", "B1-2,B3-1"},
        {{}, 1, "", "", "B1-1,B1-2,B3-1"},
        {{}, 2, "", "", "B2-1"},
        {{}, 0, "2", "", "B2-1"},
        {{}, 0, "", "E2", "B1-2"},
        {{"PD1"}, 0, "1", "E1", "B1-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Unchecks the three departments first, since the previous case may have left some
        // checked.
        for (const char* dept : {"PD1", "PD2", "PD10"}) form->CheckDepartment(QString::fromLatin1(dept), false);
        for (const char* dept : c.departments) form->CheckDepartment(QString::fromLatin1(dept));
        for (const char* kind : {"1", "2"}) form->CheckIncomeKind(QString::fromLatin1(kind), *c.kind && qstrcmp(kind, c.kind) == 0);
        form->QIncomManNo->setText(QString::fromLatin1(c.employee));
        form->QIncomState->setCurrentIndex(c.approval);
        EXPECT_EQ(listed(), QString::fromLatin1(c.keys));
    }

    // A tab per payment kind listed, then "全部"; a tab shows its kind's rows alone and clears the ticks.
    form->QIncomState->setCurrentIndex(0);
    // The last case left PD1, kind 1 and E1 set, so these are what has to be undone.
    form->CheckDepartment(QStringLiteral("PD1"), false);
    form->CheckIncomeKind(QStringLiteral("1"), false);
    form->QIncomManNo->clear();
    EXPECT_EQ(listed(), QStringLiteral("B1-1,B1-2,B2-1,B3-1"));
    // The four rows fall under two payment kinds, and "全部" comes last.
    ASSERT_EQ(form->TabPaymentKind->count(), 3);
    EXPECT_EQ(form->TabPaymentKind->tabText(2), QStringLiteral("全部"));
    form->Tick(QStringLiteral("B1-1"));
    // The order of the two kind tabs is not assumed; whichever is not "福利费" is the other kind.
    const int welfare = form->TabPaymentKind->tabText(0) == u"福利费" ? 0 : 1;
    EXPECT_EQ(form->TabPaymentKind->tabText(welfare), QStringLiteral("福利费"));
    // No Query follows, so changing the tab must narrow the rows by itself.
    form->TabPaymentKind->setCurrentIndex(welfare);
    EXPECT_EQ(form->ListedKeys(), QStringList{QStringLiteral("B3-1")});
    EXPECT_TRUE(form->TickedKeys().isEmpty());
    form->Query();
    EXPECT_EQ(form->ListedKeys(), QStringList{QStringLiteral("B3-1")}) << "the tab chosen stays";
    form->TabPaymentKind->setCurrentIndex(form->TabPaymentKind->count() - 1);

    // By the bills' entry day instead of their months: the two exclude each other.
    form->CheckRecDt->setChecked(true);
    EXPECT_FALSE(form->CheckOperateDt->isChecked());
    EXPECT_FALSE(form->FOperateYMFrom->isEnabled());
    // The bills were entered on 1 March: the range of that one day lists all four rows, the range
    // from 2 March on lists none.
    for (const auto& [from, to, keys] : {std::tuple{QDate(2027, 3, 1), QDate(2027, 3, 1), "B1-1,B1-2,B2-1,B3-1"},
                                         {QDate(2027, 3, 2), QDate(2027, 4, 30), ""}}) {
        form->QSignDtFrom->setDate(from);
        form->QSignDtTo->setDate(to);
        EXPECT_EQ(listed(), QString::fromLatin1(keys));
    }
    form->CheckOperateDt->setChecked(true);
    EXPECT_FALSE(form->CheckRecDt->isChecked());
    EXPECT_EQ(listed(), QStringLiteral("B1-1,B1-2,B2-1,B3-1"));

    // "导出" writes the columns shown and the rows listed, amounts as numbers.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("payments.xlsx"));
    form->ChooseExportFile = [&] { return std::optional<QString>(file); };
    form->Export();
    auto book = TWorkbook::Open(file);
    const auto sheet = book->ReadAll(0);
    // The heading and the four rows listed.
    ASSERT_EQ(sheet.size(), 5u);
    EXPECT_EQ(sheet[0][0].toString(), QStringLiteral("收入编号"));
    // The column is found by its heading, so its place may change; -1 remains if it is missing and
    // stops the test below.
    int unpaid = -1;
    for (int c = 0; c < int(sheet[0].size()); ++c)
        if (sheet[0][c].toString() == u"未付金额") unpaid = c;
    ASSERT_GE(unpaid, 0);
    double total = 0;
    for (size_t r = 1; r < sheet.size(); ++r) {
        EXPECT_EQ(sheet[r][unpaid].kind, SheetCell::Number);
        total += sheet[r][unpaid].number;
    }
    // All rows in this test are granted and the list is back to no narrowing, so the view's sum
    // must equal that of the exported column.
    EXPECT_DOUBLE_EQ(total, text(QStringLiteral("SELECT SUM(WPaymentSum) FROM VCE006_3 WHERE GrantState = 1")).toDouble());

    // A double click on a row opens its registration bill.
    QString opened;
    form->OpenRegistration = [&](const QString& blNo) { opened = blNo; };
    const int row = int(form->ListedKeys().indexOf(QStringLiteral("B2-1")));
    // The signal is emitted directly in place of a mouse double click; B2-1 has to lead to its
    // bill B2, not to the row's own key.
    emit form->Rows->cellDoubleClicked(row, 1);
    EXPECT_EQ(opened, QStringLiteral("B2"));
}

} // namespace

// A TEST_P case runs for the parameters of an instantiation, so the tests above depend on this
// line to run at all.
ORVIA_BOTH_BACKENDS(IncomePaymentTest);
