// The demo's payroll clerk, logged in with his own rights on the data server's
// path, registers a month's income through the registration window, grants it
// with its income tax in the grant window and pays it in the payment list.
#include "tests/modules/ModuleFormsFixture.h"

#include "app/Registration.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/FormRoutines.h"
#include "modules/payroll/grant/TTCE001_1Form.h"
#include "modules/payroll/grant/TTCE001_2Form.h"
#include "modules/payroll/grant/TTCE001_GrantQueryForm.h"
#include "modules/payroll/payment/TTCE006Form.h"
#include "modules/payroll/payment/TTCE006_DetailForm.h"
#include "modules/payroll/payment/TTCE007Form.h"
#include "modules/payroll/payment/TTCE007ImportDlg.h"
#include "modules/payroll/registration/TTCE001Form.h"
#include "modules/payroll/settings/TTAS007_WageForm.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/routines/FundRoutines.h"

#include <QDateEdit>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::payroll;
using namespace orvia::testing;

namespace {

// Both tests start from registerAndGrant, which leaves two incomes granted with their tax and
// still unpaid, and then take different ways to pay them: directly, or through a payment bill of
// the fund. The windows that a form opens on the way are worked through hooks such as OnGrantQuery
// and OnPayDialog, which must be set before the call that opens the window. Results are read
// twice, from the form's own list and from the tables by SQL. The net pay runs through all checks:
// 3000 - 300 = 2700 for 0003, 1800 - 130 = 1670 for 0004, together 4370.
class PayrollClerkFlowTest : public ProgramPath<ModuleFormsTest> {
protected:
    void SetUp() override
    {
        ProgramPath<ModuleFormsTest>::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so it is asked for
        // here before anything touches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        app::registerAll();
        // The seed comes before the login, because the operator's login ID and password are those
        // of the seeded account set.
        seed::seedDemo(*db);
        ASSERT_EQ(dm->Permission->Login(seed::seeded::PayrollOperatorLoginId, seededPassword(seed::seeded::PayrollOperatorLoginId)), 0);
    }
    // The form of the object, made as the menu makes it: with the operator's rights on it.
    template <class Form>
    static std::unique_ptr<Form> opened(const char* code)
    {
        // The cast gives null when no form was made or when it is of another class. The pointer is
        // then empty, so callers assert it before its first use.
        std::unique_ptr<Form> form(qobject_cast<Form*>(CreateObjectForm(&Form::staticMetaObject, QString::fromLatin1(code), ShowHidden)));
        if (form) {
            form->resize(1100, 700);
            form->show();
        }
        return form;
    }
    // Gives an empty text when no box has been recorded. The record keeps growing, so a check of
    // one click's message first clears boxes.requests; otherwise the text of an earlier box could
    // satisfy it.
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    // The month's base wage of 0003 and 0004 registered and granted with its tax by the clerk; their income IDs.
    QStringList registerAndGrant(const QDate& month)
    {
        const QString me = dm->LoginInfo.HandlerNo;
        QStringList ids;
        // An ASSERT leaves its function with a plain return, which a function returning a list
        // can't have, so the steps run in a lambda without a result. After a failure ids comes
        // back as far as it was filled, which is why both tests check its size again.
        [&] {
            // The month's base wage of two employees, typed in a new registration bill.
            auto registration = opened<TTCE001Form>("TCE001");
            ASSERT_TRUE(registration);
            ASSERT_TRUE(registration->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
            type(*registration, "IncomeName", QStringLiteral("本月基本工资"));
            type(*registration, "IncomeKindNo", QStringLiteral("1"));
            type(*registration, "OperationDeptNo", QStringLiteral("01"));
            type(*registration, "OperationEmpNo", me);
            // Each pass adds one detail row: Append opens it, the fields are typed, and Post
            // closes it before the next pass appends another. Both rows have the same department,
            // company and month and differ in employee and amount.
            for (const auto& [employee, amount] : {std::pair{"0003", 3000}, {"0004", 1800}}) {
                registration->datasetDetail.Append();
                type(registration->datasetDetail, "IncomeManNo", QString::fromLatin1(employee));
                type(registration->datasetDetail, "IncomeDeptNo", QStringLiteral("01"));
                type(registration->datasetDetail, "GrantComNo", QStringLiteral("01"));
                type(registration->datasetDetail, "IncomeSum", Variant(Currency::fromInt(amount)));
                type(registration->datasetDetail, "GrantDt", Variant(DateTime::fromQDate(month)));
                registration->datasetDetail.Post();
            }
            // An empty text from post is the success case; otherwise the comparison prints what it
            // returned.
            ASSERT_EQ(post(*registration), QString());
            const QString billNo = registration->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
            ASSERT_FALSE(billNo.isEmpty());
            EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCE001 WHERE BlNo = '%1'").arg(billNo)), QStringLiteral("REA"));
            // The order by employee number is relied on further down: ids[0] is the income of 0003
            // and ids[1] that of 0004, in the tax checks here and where a test picks one of the
            // two.
            auto rows = db->query(QStringLiteral("SELECT IncomeID FROM TCE002 WHERE BlNo = '%1' ORDER BY IncomeManNo").arg(billNo));
            while (rows->next()) ids << rows->getString(0).trimmed();
            // Lets go of the query result now instead of at the end of the lambda, so it isn't
            // held while the grant form works.
            rows.reset();
            ASSERT_EQ(ids.size(), 2);

            // The grant: "未发查询", his two rows ticked, "发放"; the tax of each worked out.
            auto grant = opened<TTCE001_2Form>("TCE001_2");
            ASSERT_TRUE(grant);
            EXPECT_TRUE(grant->CanGrant());
            // Runs inside the Execute below, while the query window exists. It captures ids by
            // reference, which holds because Execute is called within the same scope.
            grant->OnGrantQuery = [&](TTCE001_GrantQueryForm& window) {
                EXPECT_FALSE(window.btnSave->isHidden());
                for (const QString& id : ids) window.Tick(id);
                boxes.requests.clear();
                window.btnSave->click();
                EXPECT_EQ(lastBox(), QStringLiteral("发放成功！"));
            };
            grant->ActGrant->Execute();
            // The tax is stored as a negative sum beside the gross income: -300 on 3000 and -130
            // on 1800. Adding the two columns gives the net pay that the payment steps expect.
            EXPECT_EQ(text(QStringLiteral("SELECT IncomeTaxSum FROM TCE002 WHERE IncomeID = '%1'").arg(ids[0])), QStringLiteral("-300"));
            EXPECT_EQ(text(QStringLiteral("SELECT IncomeTaxSum FROM TCE002 WHERE IncomeID = '%1'").arg(ids[1])), QStringLiteral("-130"));

            // The granted bill under its kind's tab, and its income by granting company.
            grant->Query(QStringLiteral("BlNo = '%1'").arg(billNo));
            ASSERT_GT(grant->TabIncomeKind->count(), 0);
            // The bill was typed with kind number 1, and the tab shows the name of that kind.
            EXPECT_EQ(grant->TabIncomeKind->tabText(0), QStringLiteral("基本工资"));
            QStringList byCompany;
            // Column 3 is compared with the gross amounts, 3000 and 1800, not the net ones. The
            // two incomes share the granting company 01 and still come as two rows.
            grant->OnViewByCom = [&](TTCE001_1Form& dialog) {
                for (int r = 0; r < dialog.Rows->rowCount(); ++r) byCompany << dialog.Rows->item(r, 3)->text();
            };
            ASSERT_TRUE(grant->ActViewByCom->Execute()) << lastBox().toStdString();
            EXPECT_EQ(byCompany, (QStringList{QStringLiteral("3000"), QStringLiteral("1800")}));
        }();
        return ids;
    }
    // Takes the date from the database server instead of the local clock and sets it to the first
    // of its month, so the 17th becomes the 1st. The same value serves as the grant date and as
    // both ends of the payment page's month range.
    QDate thisMonth() const
    {
        const QDate today = GetServerDateTime(&dm->DBConn).date();
        return QDate(today.year(), today.month(), 1);
    }
};

// The direct way: the payment dialog itself pays, with the clerk as payer, and no bill of the fund
// is involved.
TEST_P(PayrollClerkFlowTest, TheClerkRegistersGrantsWithTaxAndPaysAMonthsWages)
{
    const QString me = dm->LoginInfo.HandlerNo;
    const QDate month = thisMonth();
    const QStringList ids = registerAndGrant(month);
    // A fatal failure in the helper doesn't stop the test, so the size check does it here, before
    // the ids are used.
    ASSERT_EQ(ids.size(), 2);

    // The payment: the month's unpaid rows listed, his two ticked and paid by him today.
    auto payments = opened<TTCE006_DetailForm>("TCE006");
    ASSERT_TRUE(payments);
    // From and to get the same day, which limits the list to that one month.
    payments->FOperateYMFrom->setDate(month);
    payments->FOperateYMTo->setDate(month);
    payments->Query();
    for (const QString& id : ids) {
        EXPECT_EQ(payments->Listed(id, "PayStateName"), QStringLiteral("全部未付")) << id.toStdString();
        payments->Tick(id);
    }
    // Declared outside the hook so that the total read in the dialog can still be compared after
    // Pay has returned.
    QString total;
    payments->OnPayDialog = [&](TTCE006Form& dialog) {
        // The step forward comes first; the total, the payer and the pay button are read and used
        // after it.
        dialog.btnNextStep->click();
        total = dialog.PayeeTotal();
        EXPECT_EQ(dialog.PayManNo->text(), me);
        boxes.requests.clear();
        dialog.btnDirectPayAll->click();
        EXPECT_EQ(lastBox(), QStringLiteral("支付成功!"));
    };
    payments->Pay();
    // 2700 + 1670, the net pay of both, in the format of the dialog.
    EXPECT_EQ(total, QStringLiteral("4,370.00"));
    // No Query stands between Pay and this check, so the list has to show the new state without
    // being asked.
    for (const QString& id : ids) EXPECT_EQ(payments->Listed(id, "PayStateName"), QStringLiteral("已付完")) << id.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT PayManNo FROM TCE007 WHERE PayBlKindNo = 'TCE006_Pay'")), me);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE008 WHERE GathManNo IN ('0003', '0004')")), 2);
    // What 0003 receives is the net amount, 3000 - 300.
    EXPECT_EQ(text(QStringLiteral("SELECT Sum FROM TCE008 WHERE GathManNo = '0003'")), QStringLiteral("2700"));
}

// The way through the fund in three stages: a cash payment bill for both incomes, its deletion,
// which must make them unpaid again, and a second payment of one income from the income payment
// bill window. The last stage depends on the deletion, since it picks an income that was already
// paid once.
TEST_P(PayrollClerkFlowTest, TheClerkPaysTheWagesThroughACashPaymentBillWhoseDeleteReleasesThem)
{
    const QString me = dm->LoginInfo.HandlerNo;
    const QDate month = thisMonth();
    const QStringList ids = registerAndGrant(month);
    ASSERT_EQ(ids.size(), 2);

    // Income is paid from the fund from now on.
    {
        // The braces end the settings form before the payment page is made, so that page is opened
        // after the new setting is stored.
        auto settings = opened<TTAS007_WageForm>("TAS007_Wage");
        ASSERT_TRUE(settings);
        settings->btnSet->click();
        settings->FunPay->setChecked(true);
        boxes.requests.clear();
        settings->btnOk->click();
        EXPECT_EQ(lastBox(), QStringLiteral("设置成功！"));
    }

    // The payment page offers the cash and bank payment bills only; "现金支付" opens a cash payment of the total.
    auto payments = opened<TTCE006_DetailForm>("TCE006");
    ASSERT_TRUE(payments);
    payments->FOperateYMFrom->setDate(month);
    payments->FOperateYMTo->setDate(month);
    // The query goes first so that the ticks fall on rows of a fresh list.
    const auto listAndTick = [&] {
        payments->Query();
        for (const QString& id : ids) payments->Tick(id);
    };
    listAndTick();
    // A QPointer turns null by itself when its widget is destroyed. It carries the bill window out
    // of the hook and later shows that the window has gone after the save.
    QPointer<QWidget> billWindow;
    payments->OnPayDialog = [&](TTCE006Form& dialog) {
        dialog.btnNextStep->click();
        // isVisibleTo also takes the parents up to the dialog into account, while isHidden below
        // reads just the button's own state.
        EXPECT_FALSE(dialog.PayManNo->isVisibleTo(&dialog)) << "the fund's bill has its own payer";
        EXPECT_TRUE(dialog.btnDirectPayAll->isHidden());
        EXPECT_FALSE(dialog.btnCashPay->isHidden());
        // The bank button follows the fund's switch, so the check holds with bank bills on or off.
        EXPECT_EQ(dialog.btnBankPay->isHidden(), !modules::cash::IsBankBillFunctionOn());
        dialog.btnCashPay->click();
        billWindow = dialog.PaymentBill;
    };
    payments->Pay();
    auto* bill = qobject_cast<modules::cash::TTCB002Form*>(billWindow.data());
    // The cast passes null on, so this catches both a bill that never opened and a window of
    // another class; the last box's text is printed to tell why.
    ASSERT_TRUE(bill) << lastBox().toStdString();
    // A reference into the bill's own dataset, valid only while the bill window lives. It is not
    // used after the save below, which closes that window.
    const TDataSet& m = bill->datasetMaster;
    const auto head = [&](const char* field) { return m.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); };
    EXPECT_EQ(bill->Descriptor().BillKind, QStringLiteral("TCB002_1"));
    EXPECT_EQ(m.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), Currency::fromInt(4370));
    // Four head fields are joined into one text, so a failure shows them side by side.
    EXPECT_EQ(head("SquareManTypeNo") + u'/' + head("GathPayTypeNo") + u'/' + head("OriginBlKindNo") + u'/' + head("ComNo"),
              QStringLiteral("YG/4/TCE004/01"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE006")), 0) << "nothing is paid before the bill is saved";

    // He takes the cash for the two himself and saves the bill: its save records the income it pays.
    type(*bill, "SquareManNo", me);
    type(*bill, "OtherGathPayClsNo", QStringLiteral("GZK"));
    ASSERT_EQ(post(*bill), QString());
    // Runs the event loop until the window is destroyed, for 5000 ms at the longest, because it
    // may go only after post has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return billWindow.isNull(); }, 5000));
    // The bill is found by its origin kind TCE004, the value checked on its head above. Its PayBN
    // is what TCE007 keeps as RelevancyBN, and the counts below follow that link.
    const QString payBn = text(QStringLiteral("SELECT PayBN FROM TCB002 WHERE OriginBlKindNo = 'TCE004'"));
    ASSERT_FALSE(payBn.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT PayType, PaymentComNo, PayManNo FROM TCE007 WHERE RelevancyBN = '%1'").arg(payBn)),
              QStringList{QStringLiteral("1 | 01 | ") + me});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE006 WHERE BlNo IN (SELECT BlNo FROM TCE007 WHERE RelevancyBN = '%1')").arg(payBn)), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE008 WHERE BlNo IN (SELECT BlNo FROM TCE007 WHERE RelevancyBN = '%1')").arg(payBn)), 2);
    // The bill was saved in a window of its own, so the page lists again before its states are
    // read.
    payments->Query();
    for (const QString& id : ids) EXPECT_EQ(payments->Listed(id, "PayStateName"), QStringLiteral("已付完")) << id.toStdString();

    // The clerk deletes the cash payment in its own window, with his own rights: the income is unpaid again.
    boxes.requests.clear();
    // The answer to the confirmation has to be ready before the delete starts, since the box
    // appears within that call.
    boxes.answers = {IDOK};
    auto cashPayments = opened<modules::cash::TTCB002Form>("TCB002_1");
    ASSERT_TRUE(cashPayments);
    // The lambda after the check runs only when the check fails; it then joins the texts of all
    // boxes shown during the delete.
    EXPECT_TRUE(cashPayments->DeleteBillByNumber(payBn)) << [&] {
        QStringList all;
        for (const auto& r : boxes.requests) all << r.text;
        return all.join(u'/').toStdString();
    }();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE PayBN = '%1'").arg(payBn)), 0);
    // Counts can't be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE007")) + count(QStringLiteral("SELECT COUNT(*) FROM TCE006")), 0);
    payments->Query();
    for (const QString& id : ids) EXPECT_EQ(payments->Listed(id, "PayStateName"), QStringLiteral("全部未付")) << id.toStdString();

    // Again from the income payment bill window: the picked row paid by a payment bill of the fund (by bank
    // where the fund keeps bank bills), the income payment bill listed once the payment is saved.
    auto paymentBills = opened<TTCE007Form>("TCE006_1");
    ASSERT_TRUE(paymentBills);
    // Takes the place of running the dialog and returns its result code. Because the lambda
    // returns an int, an ASSERT would not compile here; the null case is left by hand with
    // Rejected.
    paymentBills->RunDialog = [&](QDialog& dialog) {
        auto* picker = qobject_cast<TTCE007ImportDlg*>(&dialog);
        EXPECT_TRUE(picker && picker->PayMode->isVisibleTo(picker));
        if (!picker) return int(QDialog::Rejected);
        picker->Tick(ids[0]);
        // Picks the last mode of the list, which gives the bank bill when the fund keeps bank
        // bills and the cash bill when it doesn't, as the bill kind checked below shows.
        picker->PayMode->setCurrentIndex(picker->PayMode->count() - 1);
        picker->ActionOK->click();
        return picker->result();
    };
    paymentBills->ImportAppend();
    auto* fundBill = qobject_cast<modules::cash::TTCB002Form*>(paymentBills->PaymentBill.data());
    ASSERT_TRUE(fundBill) << lastBox().toStdString();
    QPointer<QWidget> fundWindow(fundBill);
    const bool byBank = modules::cash::IsBankBillFunctionOn();
    EXPECT_EQ(fundBill->Descriptor().BillKind, byBank ? QStringLiteral("TCB002_2") : QStringLiteral("TCB002_1"));
    // Only ids[0] was ticked, so the sum is the net pay of 0003 alone, and with a single payee the
    // bill can name him itself.
    EXPECT_EQ(fundBill->datasetMaster.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), Currency::fromInt(2700));
    EXPECT_EQ(fundBill->datasetMaster.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed(), QStringLiteral("0003")) << "the one payee";
    type(*fundBill, "OtherGathPayClsNo", QStringLiteral("GZK"));
    ASSERT_EQ(post(*fundBill), QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return fundWindow.isNull(); }, 5000));
    // A bill started from this window has the origin kind TCE007, where the one from the payment
    // page had TCE004.
    const QString fundBn = text(QStringLiteral("SELECT PayBN FROM TCB002 WHERE OriginBlKindNo = 'TCE007'"));
    ASSERT_FALSE(fundBn.isEmpty());
    // PayType is 2 for the payment by bank and 1 for cash, as the first cash payment showed above.
    const QString made = text(QStringLiteral("SELECT BlNo FROM TCE007 WHERE RelevancyBN = '%1' AND PayType = %2").arg(fundBn).arg(byBank ? 2 : 1));
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(paymentBills->CurrentBill(), made);
    EXPECT_EQ(paymentBills->ListedPayees(), QStringList{QStringLiteral("0003")});
}

} // namespace

// A TEST_P body runs only once its suite is instantiated; this line does that for both database
// backends.
ORVIA_BOTH_BACKENDS(PayrollClerkFlowTest);
