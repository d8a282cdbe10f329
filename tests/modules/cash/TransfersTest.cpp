// The four transfers between the company's own accounts as a cashier makes
// them from "资金管理": each is typed, saved and moved through its states by
// its two sides' confirmations and their cancels; the server holds the order
// of the steps, the accounts' media and company, the closed fund month, the
// keepers and the paying account's money whatever the client sends; across
// currencies what arrives follows the rate to the cent, halves to even; a
// withdrawal made from cash payments holds them from its save on, and lets
// them go when revised without them or deleted. The
// bank-to-bank window's picture goes to build/screens/.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/transfers/TTCB007Dialogs.h"
#include "modules/cash/transfers/TTCB007Form.h"
#include "modules/cash/transfers/TTCB007_FromTCB002Form.h"
#include "platform/ui/grid/GridSelect.h"
#include "tests/support/LogIn.h"
#include "modules/cash/transfers/TransferAmounts.h"
#include "modules/cash/transfers/TransferListPanel.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <tuple>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// Drives the transfer windows the way a cashier does, with lambdas standing in for the modal
// dialogs and the base fixture's boxes supplying the answers to message boxes. The helpers
// typed(), step() and called() share one convention: an empty string means the action went
// through, anything else is the refusal shown. Tests therefore compare with QString() for success
// and look for a piece of text for a refusal.
class TransfersTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it has to be
        // checked again here before db is dereferenced below.
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    // Gives back a shown form owned by the caller, or an empty pointer after recording a failure.
    // Callers put ASSERT_NE on the result before they use it.
    std::unique_ptr<TTCB007Form> opened(const QString& code)
    {
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, code, -1));
        // The cast is checked while the unique_ptr still owns the widget, so an object code that
        // opens some other form destroys it on return instead of leaking it.
        auto* form = dynamic_cast<TTCB007Form*>(widget.get());
        EXPECT_NE(form, nullptr) << code.toStdString();
        if (!form) return {};
        widget.release();
        // Opened from the menu, the form is a page of the main window, as there.
        if (!mainWindow) mainWindow = std::make_unique<QWidget>();
        // The form now has a Qt parent as well as the unique_ptr returned below. That works as
        // long as the form goes first, since a QWidget takes itself off its parent when destroyed.
        // A test's local form ends before the fixture's mainWindow does.
        form->setParent(mainWindow.get());
        // Setting a parent or window flags hides a widget in Qt, so form->show() has to come after
        // both.
        form->setWindowFlags(Qt::Widget);
        mainWindow->resize(1100, 700);
        mainWindow->show();
        form->resize(1100, 700);
        form->show();
        return std::unique_ptr<TTCB007Form>(form);
    }
    // Made by the first opened() of a test and shared by the later ones. It must outlive every
    // form placed in it.
    std::unique_ptr<QWidget> mainWindow;
    // A transfer typed and saved: empty when saved, else the message.
    QString typed(TTCB007Form& form, const char* pay, const char* receive, int64_t amount)
    {
        // Starts a new bill on the form, so each call makes a separate transfer. The amount is in
        // whole currency units: 100 is 100.00.
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ComNo", QStringLiteral("01"));
        type(form, "PayAccountNo", QString::fromLatin1(pay));
        type(form, "GathAccountNo", QString::fromLatin1(receive));
        type(form, "SquareSum", Variant(Currency::fromInt(amount)));
        return post(form);
    }
    // Takes the highest number of the kind as the bill just saved, which holds as long as numbers
    // of one kind grow. Call it right after the save, before another bill of that kind is made.
    QString last(const QString& kind)
    {
        return text(QStringLiteral("SELECT MAX(ConvAccountBlNo) FROM TCB007 WHERE BlKindNo = '%1'").arg(kind));
    }
    // The side steps the window offers on the bill's row: pay, cancel pay, receive, cancel receipt as "1010".
    QString offered(TTCB007Form& form, const QString& no)
    {
        // Reads the rows afresh and makes the bill the current row before the state is set,
        // because the actions are judged for the current row.
        form.Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form.datasetResult.Locate(QStringLiteral("ConvAccountBlNo"), Variant(no)));
        form.SetState(FormStates::Browse);
        QString out;
        // The order of this list is the order of the digits. After the payment is confirmed the
        // result is "0110": the payment can be cancelled and the receipt confirmed, while paying
        // again and cancelling a receipt are not offered.
        for (const char* a : {"ActCheck", "ActCancelCheck", "actOK", "ActCancelOk"}) {
            const TAction* action = form.Action(QString::fromLatin1(a));
            out += action->isVisible() && action->isEnabled() ? u'1' : u'0';
        }
        return out;
    }
    void TearDown() override
    {
        // Runs after a failed assertion too, so a test that logged in as someone else hands the
        // connection and LoginInfo back as login 1 before the base fixture cleans up. The check on
        // dm covers a SetUp that stopped early.
        if (dm && dm->LoginInfo.LoginID != 1) {
            logIn(dm->DBConn, 1, seededPassword(1));
            dm->LoginInfo.LoginID = 1;
        }
        ModuleFormsTest::TearDown();
    }
    // A procedure called as a client past every window would: the refusal, empty when it went through.
    QString called(const char* procedure, const bills::SqlArgs& args)
    {
        // Turns the refusal, which arrives as an exception, into text. This way a test can go on
        // and check that the refused call left the rows alone.
        try {
            bills::callProcedure(dm->DBConn, QString::fromLatin1(procedure), args);
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }
    // The states met here are REA (in force, neither side confirmed), MID (payment confirmed) and
    // END (receipt confirmed too). STA is a saved transfer still waiting for its check.
    QString state(const QString& no) { return text(QStringLiteral("SELECT BlProcStateNo FROM TCB007 WHERE ConvAccountBlNo = '%1'").arg(no)); }
    // One side's step on the bill through the form: the message shown, empty when it went through.
    QString step(TTCB007Form& form, const QString& no, bool pay, bool confirm, const char* day = "2026-12-28", const char* settlement = "JS1")
    {
        form.Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form.datasetResult.Locate(QStringLiteral("ConvAccountBlNo"), Variant(no)));
        // Earlier messages are dropped so that the last request read at the end belongs to this
        // step.
        boxes.requests.clear();
        boxes.answers = {IDOK};
        // The hook refers to this call's own parameters, so a test that confirms outside step()
        // sets its own runConfirmDialog first.
        form.runConfirmDialog = [&](TTCB007_ONEDialog& d) {
            // An empty day string stands for a cashier who left the date blank, which lets a test
            // reach the dialog's own question for the day.
            if (*day) d.Day()->setValue(Variant(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(day), Qt::ISODate))));
            else d.Day()->clearDate();
            d.SquareNo()->setText(QString::fromLatin1(settlement));
            // Accept() runs the dialog's checks. When it refuses, the form is told mrCancel and
            // the reason stays in boxes.requests, where step() picks it up.
            return d.Accept() ? int(mrOk) : int(mrCancel);
        };
        // The window's own action where it offers the step, else the step past the window, as another client would send it.
        TAction* action = form.Action(QString::fromLatin1(pay ? (confirm ? "ActCheck" : "ActCancelCheck") : (confirm ? "actOK" : "ActCancelOk")));
        // Read before the step because a window action is judged by whether the bill's state
        // moved; ConfirmSide reports its own success.
        const QString before = state(no);
        const bool done = action->isEnabled() && action->isVisible() ? (action->Execute(), state(no) != before) : form.ConfirmSide(pay, confirm);
        if (done) return {};
        // A step that failed silently still returns text, so it cannot pass for a success.
        return boxes.requests.isEmpty() ? QStringLiteral("(no message)") : boxes.requests.last().text;
    }
};

// A plain TEST, since these functions work on values alone and need neither the fixture nor a
// database.
TEST(TransferAmounts, ReceivedAmountsAndRatesAreExactWithHalvesToEven)
{
    // Both ties sit halfway between two cents and go to the even one: 123.455 lies between .45 and
    // .46 and becomes 123.46, while 123.445 lies between .44 and .45 and becomes 123.44. Rounding
    // halves up would give 123.45 for the second.
    EXPECT_EQ(RoundCentsHalfEven(*Currency::parse(QStringLiteral("123.455"))), *Currency::parse(QStringLiteral("123.46")));
    EXPECT_EQ(RoundCentsHalfEven(*Currency::parse(QStringLiteral("123.445"))), *Currency::parse(QStringLiteral("123.44")));
    // The tie lies between -0.01 and 0.00. Zero is the even neighbour, so nothing is left of the
    // amount.
    EXPECT_EQ(RoundCentsHalfEven(*Currency::parse(QStringLiteral("-0.005"))), Currency());
    EXPECT_EQ(ReceivedAmount(Currency::fromInt(100), *TTransferRate::parse(QStringLiteral("6.8"))), Currency::fromInt(680));
    // The rate is received divided by paid, kept to six decimals: 681 / 100 = 6.810000, and below
    // 1 / 3 = 0.333333.
    EXPECT_EQ(RateOfAmounts(Currency::fromInt(100), Currency::fromInt(681))->toString(), QStringLiteral("6.810000"));
    EXPECT_EQ(RateOfAmounts(Currency::fromInt(3), Currency::fromInt(1))->toString(), QStringLiteral("0.333333"));
    // The two arguments are each currency's own rate and the result is the first over the second.
    // Here eight decimals come in and six go out; the other way round 1 / 6.8 = 0.14705882...
    // becomes 0.147059.
    EXPECT_EQ(RateBetween(QStringLiteral("6.80000000"), QStringLiteral("1"))->toString(), QStringLiteral("6.800000"));
    EXPECT_EQ(RateBetween(QStringLiteral("1"), QStringLiteral("6.8"))->toString(), QStringLiteral("0.147059"));
    // A paid amount of zero has no rate, so the result is empty rather than a division by zero.
    // Callers test it before dereferencing.
    EXPECT_FALSE(RateOfAmounts(Currency(), Currency::fromInt(1)));
    // Seven decimals are refused, not rounded to six.
    EXPECT_FALSE(TTransferRate::parse(QStringLiteral("1.2345678")));
}

// Walks each kind up and back down: REA, MID, END, then MID and REA again. The cancels run in the
// reverse order of the confirmations, and the steps out of turn are tried on the way and must be
// refused.
TEST_P(TransfersTest, EachKindGoesThroughItsStatesByItsTwoSides)
{
    struct Kind {
        const char* code;
        const char* pay;
        const char* receive;
    };
    // The first entry names its type so that the element type of the list can be deduced; the bare
    // braces after it convert to Kind. GSYH01 is a bank account and GSXJ01 a cash account, so the
    // first kind takes cash out of the bank and the fourth pays it in.
    for (const Kind& k : {Kind{"TCB007_1", "GSYH01", "GSXJ01"}, {"TCB007_2", "GSYH01", "GSZH01"}, {"TCB007_3", "GSXJ01", "GSBY01"},
                          {"TCB007_4", "GSXJ01", "GSYH01"}}) {
        const QString code = QString::fromLatin1(k.code);
        SCOPED_TRACE(k.code);
        auto form = opened(code);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(typed(*form, k.pay, k.receive, 100), QString());
        const QString no = last(code);
        ASSERT_FALSE(no.isEmpty());
        const QString saved = state(no);
        EXPECT_EQ(saved, QStringLiteral("REA")) << "without an approval flow a saved transfer is in force";
        EXPECT_FALSE(step(*form, no, false, true).isEmpty()) << "the receiving side waits for the paying side";
        // In REA the payment is the one step offered. The refused receipt just before must not
        // have changed that.
        EXPECT_EQ(offered(*form, no), QStringLiteral("1000"));
        EXPECT_EQ(step(*form, no, true, true), QString());
        EXPECT_EQ(state(no), QStringLiteral("MID"));
        EXPECT_EQ(offered(*form, no), QStringLiteral("0110"));
        EXPECT_FALSE(step(*form, no, true, true).isEmpty()) << "paid once";
        EXPECT_EQ(step(*form, no, false, true), QString());
        EXPECT_EQ(state(no), QStringLiteral("END"));
        EXPECT_EQ(offered(*form, no), QStringLiteral("0001"));
        // COALESCE turns an absent amount into -1, which tells NULL apart from a stored 0.
        EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(GathSum, -1) FROM TCB007 WHERE ConvAccountBlNo = '%1'").arg(no)), QStringLiteral("-1"))
            << "one currency keeps no amount received";
        // With both sides confirmed, the receipt has to be cancelled before the payment can be.
        // Otherwise the transfer would count as received without having been paid.
        EXPECT_FALSE(step(*form, no, true, false).isEmpty()) << "the paying side waits for the receiving side's cancel";
        EXPECT_EQ(step(*form, no, false, false), QString());
        EXPECT_EQ(state(no), QStringLiteral("MID"));
        EXPECT_EQ(step(*form, no, true, false), QString());
        EXPECT_EQ(state(no), QStringLiteral("REA"));
        // Both confirmers are NULL again after the two cancels, hence one dash for each. The later
        // check on confirmed transfers relies on such traces and not on the state alone.
        EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(PayAffirmManNo, '-') || COALESCE(GathAffirmManNo, '-') FROM TCB007 WHERE ConvAccountBlNo = '%1'").arg(no)),
                  QStringLiteral("--"));
        if (code == u"TCB007_2") EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("bank-transfers")).isEmpty());
    }
}

// Takes one deposit through a chain of refusals, each lifted before the next is tried: the missing
// day, the balance, the closed month, then the receiving side's number and day. The order matters,
// because a step that went through early would change the state the later ones start from.
TEST_P(TransfersTest, TheServerHoldsMediaDaysAndMoney)
{
    auto form = opened(QStringLiteral("TCB007_4"));
    ASSERT_NE(form, nullptr);
    struct Refused {
        const char* why;
        const char* pay;
        const char* receive;
        const char* message;
    };
    for (const Refused& r : {Refused{"one account on both sides", "GSXJ01", "GSXJ01", "付款账户和收款账户不能相同"},
                             {"a bank account paying a deposit", "GSYH01", "GSMY01", "不是现金账户"},
                             {"another company's account", "GSXJ01", "GSYH02", "不属于该单据的公司"}}) {
        SCOPED_TRACE(r.why);
        // The refusal is matched by a piece of its text, since the message may say more around it.
        EXPECT_TRUE(typed(*form, r.pay, r.receive, 100).contains(QString::fromUtf8(r.message)));
    }
    // None of the refused saves left a row, so last() further down can only find the deposit saved
    // next.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB007 WHERE BlKindNo = 'TCB007_4'")), 0);
    // The head office's cash holds 1,500.00: a deposit of 2,000.00 is refused until the box may go below nothing.
    ASSERT_EQ(typed(*form, "GSXJ01", "GSYH01", 2000), QString());
    const QString no = last(QStringLiteral("TCB007_4"));
    EXPECT_EQ(step(*form, no, true, true, ""), QStringLiteral("请输入付款日期")) << "the dialog asks for its day";
    // The same step with a day given gets past the dialog and meets the balance check instead.
    EXPECT_TRUE(step(*form, no, true, true).contains(u"结算金额大于该账户的余额，不能进行付款确认"));
    // Allows this account to go below zero, so that the day becomes the next thing that can be
    // refused.
    direct(QStringLiteral("UPDATE TAC009 SET MinusBalanceMark = 1 WHERE AccountNo = 'GSXJ01'"));
    // A closed fund month refuses the day.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, MoneyCheckoutState) VALUES ('01', 2026, 11, 1)"));
    // November is closed, so its last day is refused, while the first of December on the next line
    // is accepted.
    EXPECT_TRUE(step(*form, no, true, true, "2026-11-30").contains(u"已结账"));
    EXPECT_EQ(step(*form, no, true, true, "2026-12-01"), QString());
    // In a deposit the bank account is on the receiving side, so the settlement number is demanded
    // for the receipt. The payment from the cash account was not asked for one.
    EXPECT_EQ(step(*form, no, false, true, "2026-12-02", ""), QStringLiteral("请输入收款结算编号:")) << "a bank side gives its number";
    // Sends the receipt straight to the procedure with no dialog in between, so the checks seen
    // through it are the server's own. The received amount is empty because both accounts share
    // one currency.
    const auto receivedPastTheDialog = [&](const char* day, const char* settlement) {
        return called("ConfirmTransfer;1", {{QStringLiteral("@BlKindNo"), Variant(QStringLiteral("TCB007_4"))}, {QStringLiteral("@BlNo"), Variant(no)},
                                           {QStringLiteral("@Side"), Variant(QStringLiteral("receive"))}, {QStringLiteral("@Confirm"), Variant(1)},
                                           {QStringLiteral("@Dt"), Variant(QString::fromLatin1(day))}, {QStringLiteral("@SquareNo"), Variant(QString::fromLatin1(settlement))},
                                           {QStringLiteral("@GathSum"), Variant(QString())}});
    };
    // The server words this refusal differently from the dialog, which shows that the text comes
    // from the procedure.
    EXPECT_TRUE(receivedPastTheDialog("2026-12-02", "").contains(u"银行结算号不能为空")) << "also past the dialog";
    // The payment was confirmed for 2026-12-01, so a receipt a day earlier is stopped by the
    // dialog.
    EXPECT_EQ(step(*form, no, false, true, "2026-11-30"), QStringLiteral("收款日期不能小于付款日期"));
    // 2026-11-15 lies before the payment and in the closed month as well; the procedure answers
    // with the closed month.
    EXPECT_TRUE(receivedPastTheDialog("2026-11-15", "JS1").contains(u"已结账")) << "the receipt day too, on the server";
    EXPECT_EQ(step(*form, no, false, true, "2026-12-02"), QString());
    EXPECT_EQ(state(no), QStringLiteral("END"));
}

TEST_P(TransfersTest, AcrossCurrenciesWhatArrivesFollowsTheRateAndTheRateWhatArrives)
{
    auto form = opened(QStringLiteral("TCB007_2"));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("01"));
    // The bill's day is typed before the accounts, as the rate offered is the one valid on that
    // day.
    type(*form, "RecDt", Variant(DateTime::fromQDate(QDate(2026, 5, 1))));
    type(*form, "PayAccountNo", QStringLiteral("GSMY01"));
    type(*form, "GathAccountNo", QStringLiteral("GSYH01"));
    EXPECT_EQ(form->RateEdit()->text(), QStringLiteral("6.800000")) << "the dollar's rate of the day";
    // The received amount is worked out from the typed one: 100 x 6.8 = 680.
    type(*form, "SquareSum", Variant(Currency::fromInt(100)));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("GathSum")).AsCurrency(), Currency::fromInt(680));
    // Typing the received amount works the other way and moves the rate: 681 / 100 = 6.81. The
    // paid amount stays as typed.
    type(*form, "GathSum", Variant(Currency::fromInt(681)));
    EXPECT_EQ(form->RateEdit()->text(), QStringLiteral("6.810000"));
    ASSERT_EQ(post(*form), QString());
    const QString no = last(QStringLiteral("TCB007_2"));
    // The amount typed is what is saved, not a figure worked out again from the day's rate of 6.8,
    // which would give 680.
    EXPECT_EQ(text(QStringLiteral("SELECT GathSum FROM TCB007 WHERE ConvAccountBlNo = '%1'").arg(no)).toDouble(), 681.0);
    // The same currency on both sides keeps no amount received, whatever was typed.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("01"));
    type(*form, "PayAccountNo", QStringLiteral("GSYH01"));
    type(*form, "GathAccountNo", QStringLiteral("GSZH01"));
    type(*form, "SquareSum", Variant(Currency::fromInt(100)));
    // GSYH01 and GSZH01 share a currency, so the 90 typed here is dropped on saving and the column
    // reads as NULL, shown as -1 below.
    type(*form, "GathSum", Variant(Currency::fromInt(90)));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(GathSum, -1) FROM TCB007 WHERE ConvAccountBlNo = '%1'").arg(last(QStringLiteral("TCB007_2")))),
              QStringLiteral("-1"));
}

// Follows two payments, XFK2612210001 and XFK2612210002, through a whole round: tied by a save,
// one given back in a revision, both free after the deletion, then tied again by a withdrawal
// drawn up from them. XFK2612210003 belongs to TX2612210001 throughout.
TEST_P(TransfersTest, AWithdrawalMadeFromCashPaymentsHoldsThemUntilRevisedOrDeleted)
{
    auto opened1 = opened(QStringLiteral("TCB007_1"));
    ASSERT_NE(opened1, nullptr);
    // The payment picker belongs to the withdrawals' own form class. opened1 keeps the ownership,
    // and this pointer is just a view of it.
    auto* form = dynamic_cast<TTCB007TXForm*>(opened1.get());
    ASSERT_NE(form, nullptr);
    // Counts the payments that carry the withdrawal's number in TXBlNo, the column that records
    // the hold.
    const auto tied = [&](const char* withdrawal) {
        return text(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE TXBlNo = '%1'").arg(QLatin1String(withdrawal))).toInt();
    };
    QStringList listed;
    // Plays the cashier in the picker and notes which payments were listed, to be compared once
    // ChoosePayments() has returned.
    form->runPaymentPicker = [&](TTCB007_FromTCB002Form& picker) {
        listed.clear();
        for (picker.Payments.First(); !picker.Payments.Eof(); picker.Payments.Next())
            listed << picker.Payments.FieldByName(QStringLiteral("PayBN")).AsString().trimmed();
        boxes.requests.clear();
        // Tried before anything is ticked, so an empty choice is seen to be refused while the
        // picker stays usable for the real one.
        EXPECT_FALSE(picker.Accept()) << "nothing ticked";
        for (const char* no : {"XFK2612210001", "XFK2612210002"}) picker.Choice()->Select(Variant(QString::fromLatin1(no)));
        // 200.00 + 350.50 = 550.50, the amount that the bill then takes as its own.
        EXPECT_EQ(picker.TotalSum(), *Currency::parse(QStringLiteral("550.50")));
        return picker.Accept() ? int(mrOk) : int(mrCancel);
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("01"));
    type(*form, "PayAccountNo", QStringLiteral("GSYH01"));
    type(*form, "GathAccountNo", QStringLiteral("GSXJ01"));
    // Runs the picker hook and carries its choice over to the bill being typed. The payments are
    // tied by the save that follows, so the ties are counted after post().
    ASSERT_TRUE(form->ChoosePayments());
    EXPECT_EQ(listed, (QStringList{"XFK2612210001", "XFK2612210002"})) << "the payments another withdrawal holds are never listed";
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), *Currency::parse(QStringLiteral("550.50")));
    ASSERT_EQ(post(*form), QString());
    const QString no = last(QStringLiteral("TCB007_1"));
    // The amounts are written without trailing zeros, so 350.50 appears as 350.5.
    EXPECT_EQ(text(QStringLiteral("SELECT ShiftToBN FROM TCB007 WHERE ConvAccountBlNo = '%1'").arg(no)), QStringLiteral("XFK2612210001(200); XFK2612210002(350.5);")) << "each with its amount";
    EXPECT_EQ(tied(no.toLatin1().constData()), 2);
    EXPECT_EQ(tied("TX2612210001"), 2) << "the other withdrawal keeps its own";

    // Revised: its own come ticked; giving one back frees it in the same save.
    form->runPaymentPicker = [&](TTCB007_FromTCB002Form& picker) {
        // The picker opens with the bill's current payments ticked although they are already held,
        // because the holder is this very bill.
        EXPECT_EQ(picker.Chosen().size(), 2);
        picker.Choice()->Unselect(Variant(QStringLiteral("XFK2612210002")));
        return picker.Accept() ? int(mrOk) : int(mrCancel);
    };
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "ConvAccountBlNo", no.toLatin1().constData()));
    ASSERT_TRUE(form->ChoosePayments());
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT TXBlNo FROM TCB002 WHERE PayBN = 'XFK2612210001'")), no);
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(TXBlNo, '-') FROM TCB002 WHERE PayBN = 'XFK2612210002'")), QStringLiteral("-"));
    // The amount follows the choice: 550.50 less the 350.50 given back leaves 200.
    EXPECT_EQ(text(QStringLiteral("SELECT SquareSum FROM TCB007 WHERE ConvAccountBlNo = '%1'").arg(no)).toDouble(), 200.0);

    // A payment another withdrawal holds is not claimed past the picker either.
    EXPECT_TRUE(called("TieWithdrawalPayments;1", {{QStringLiteral("@BlNo"), Variant(no)}, {QStringLiteral("@PayBNList"), Variant(QStringLiteral("XFK2612210003"))}})
                    .contains(u"已被其他提现单使用"));
    EXPECT_EQ(text(QStringLiteral("SELECT TXBlNo FROM TCB002 WHERE PayBN = 'XFK2612210003'")), QStringLiteral("TX2612210001"));
    // The list sent names another payment only. Had the procedure let go of the bill's old
    // payments before checking the new ones, this one would now be free.
    EXPECT_EQ(text(QStringLiteral("SELECT TXBlNo FROM TCB002 WHERE PayBN = 'XFK2612210001'")), no) << "the refused call changed nothing";

    // Deleted: its payments are free again.
    form->Query(QStringLiteral("1=1"));
    // An empty result means the deletion went through; the two lines below check that the payments
    // and the bill agree with it.
    EXPECT_EQ(deleteRow(*form, "ConvAccountBlNo", no.toLatin1().constData()), QString());
    EXPECT_EQ(tied(no.toLatin1().constData()), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB007 WHERE ConvAccountBlNo = '%1'").arg(no)), 0);

    // "从现金付款转入": the payments of the cash account picked make a new withdrawal, which keeps their
    // amount and account; revising it starts from their choice, and cancelling that leaves it as it was.
    form->Pages()->Out.company->SetValue(QStringLiteral("01"));
    form->runPaymentPicker = [&](TTCB007_FromTCB002Form& picker) {
        // There is no bill yet to name the cash account, so it is picked in the window itself.
        // Query() then has to run before the ticks, as it loads that account's payments.
        picker.QAccountNo()->SetValue(QStringLiteral("GSXJ01"));
        picker.Query();
        for (const char* paid : {"XFK2612210001", "XFK2612210002"}) picker.Choice()->Select(Variant(QString::fromLatin1(paid)));
        return picker.Accept() ? int(mrOk) : int(mrCancel);
    };
    ASSERT_TRUE(form->DrawUpFromPayments());
    // The account picked for the payments becomes the receiving side, since a withdrawal puts the
    // money back into the cash box they were paid from.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("GathAccountNo")).AsString().trimmed(), QStringLiteral("GSXJ01"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), *Currency::parse(QStringLiteral("550.50")));
    // The amount is the sum of the tied payments, so it cannot be typed over while they decide it.
    EXPECT_FALSE(form->MasterControl(QStringLiteral("SquareSum"))->isEnabled());
    // The paying bank account is not known from the payments and is still typed by hand.
    type(*form, "PayAccountNo", QStringLiteral("GSYH01"));
    ASSERT_EQ(post(*form), QString());
    const QString drawn = last(QStringLiteral("TCB007_1"));
    EXPECT_EQ(tied(drawn.toLatin1().constData()), 2);
    bool asked = false;
    form->runPaymentPicker = [&](TTCB007_FromTCB002Form& picker) {
        asked = true;
        EXPECT_EQ(picker.Chosen().size(), 2);
        // Cancelling the picker gives up the whole revision: the form does not enter Edit, and the
        // ties counted below are unchanged.
        return int(mrCancel);
    };
    form->Query(QStringLiteral("1=1"));
    boxes.answers = {IDOK, IDYES};
    editRow(*form, "ConvAccountBlNo", drawn.toLatin1().constData());
    EXPECT_TRUE(asked) << "the revision starts from the payments";
    EXPECT_NE(form->GetFormState(), FormStates::Edit);
    EXPECT_EQ(tied(drawn.toLatin1().constData()), 2);
}

// Lifts one obstacle at a time: first the operator lacks the right to the operation, then has it
// without keeping the account, then has both. It calls the procedure directly, so what refuses is
// the server and not a disabled button.
TEST_P(TransfersTest, AConfirmationNeedsTheSidesOperationAndItsAccountsKeeper)
{
    const auto confirm = [&](const char* no) {
        return called("ConfirmTransfer;1", {{QStringLiteral("@BlKindNo"), Variant(QStringLiteral("TCB007_1"))}, {QStringLiteral("@BlNo"), Variant(QString::fromLatin1(no))},
                                           {QStringLiteral("@Side"), Variant(QStringLiteral("pay"))}, {QStringLiteral("@Confirm"), Variant(1)},
                                           {QStringLiteral("@Dt"), Variant(QStringLiteral("2026-12-28"))}, {QStringLiteral("@SquareNo"), Variant(QStringLiteral("JS9"))},
                                           {QStringLiteral("@GathSum"), Variant(QString())}});
    };
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // The connection's login and the form layer's LoginInfo are kept separately and must name the
    // same operator. TearDown goes by this value to restore login 1.
    dm->LoginInfo.LoginID = 2;
    EXPECT_FALSE(confirm("TX2612210001").isEmpty()) << "no right on the withdrawals' payment side";
    EXPECT_EQ(state(QStringLiteral("TX2612210001")), QStringLiteral("REA"));
    // Gives login 2 the right to the operation, which leaves the keeper's check as the one still
    // refusing.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3870, '212')"));
    // Keepers are in use: the operator keeps no account of the head office.
    EXPECT_TRUE(confirm("TX2612210001").contains(u"你没有确认该单据的权限")) << "not the paying account's keeper";
    // Keepers are recorded by employee number, not by login, so the number is looked up first.
    const QString employee = text(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 2"));
    direct(QStringLiteral("INSERT INTO TAC010 (AccountNo, EmpNo, ContlMark) VALUES ('GSYH01', '%1', 1)").arg(employee));
    EXPECT_EQ(confirm("TX2612210001"), QString());
    EXPECT_EQ(state(QStringLiteral("TX2612210001")), QStringLiteral("MID"));
    // The confirmation stores the employee number of whoever confirmed, the same key that the
    // keeper's row uses.
    EXPECT_EQ(text(QStringLiteral("SELECT PayAffirmManNo FROM TCB007 WHERE ConvAccountBlNo = 'TX2612210001'")), employee);
}

// Where the kind has a check step the query window offers the approval state, and each state
// lists only the transfers in it; a kind without approval steps offers none.
TEST_P(TransfersTest, TheQueryWindowListsTransfersByTheirApprovalStateWhereTheKindIsApproved)
{
    auto unapproved = opened(QStringLiteral("TCB007_2"));
    ASSERT_NE(unapproved, nullptr);
    // isVisibleTo asks whether the field would show if the panel did, so it works while the query
    // panel itself is off the screen.
    EXPECT_FALSE(unapproved->ApprovalChoice()->parentWidget()->isVisibleTo(unapproved->panCondition()));
    unapproved.reset();
    {
        // A withdrawal's receiving page offers the approval state whatever the kind's steps; its paying page only with them.
        auto withdrawals = opened(QStringLiteral("TCB007_1"));
        ASSERT_NE(withdrawals, nullptr);
        ASSERT_NE(withdrawals->Pages()->In.approval, nullptr);
        // isHidden looks at the widget's own flag, so the result does not depend on which page is
        // in front.
        EXPECT_FALSE(withdrawals->Pages()->In.approval->isHidden()) << "on its page";
        EXPECT_TRUE(withdrawals->Pages()->Out.approval->isHidden());
    }

    auto form = opened(QStringLiteral("TCB007_1"));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(typed(*form, "GSYH01", "GSXJ01", 100), QString());
    const QString inForce = last(QStringLiteral("TCB007_1"));
    // Closed before the kind's steps are changed and opened again afterwards, so that the new form
    // starts out with them.
    form.reset();
    // The withdrawals are checked from now on, as the bill kinds' settings window sets it.
    direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TCB007_1'"));
    // Replaces the kind's row with one where the check is on and the three audits are off.
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IfNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3) VALUES ('TCB007_1', 1, 0, 0, 0)"));
    form = opened(QStringLiteral("TCB007_1"));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->ApprovalChoice()->parentWidget()->isVisibleTo(form->panCondition()));
    ASSERT_EQ(typed(*form, "GSYH01", "GSXJ01", 200), QString());
    const QString waiting = last(QStringLiteral("TCB007_1"));
    ASSERT_EQ(state(waiting), QStringLiteral("STA"));
    // Saved before the check was introduced, this transfer stays in force; the new step applies to
    // the one saved after it.
    ASSERT_EQ(state(inForce), QStringLiteral("REA"));

    // The paying page narrows by approval state too.
    TTransferListPanel& pages = *form->Pages();
    ASSERT_NE(pages.Out.approval, nullptr);
    EXPECT_TRUE(pages.Out.approval->isVisibleTo(&pages));
    // The indexes stand for approved (1), not approved (2), in approval (3) and all (0). Each
    // change refills the list at once, with no query in between. A combo box signals a change only
    // when its index really changes, so 0 comes last, after the others.
    for (const auto& [item, inForceListed, waitingListed] : {std::tuple{1, true, false}, {2, false, true}, {3, false, false}, {0, true, true}}) {
        SCOPED_TRACE(item);
        pages.Out.approval->setCurrentIndex(item);
        EXPECT_EQ(form->datasetResult.Locate(QStringLiteral("ConvAccountBlNo"), Variant(inForce)), inForceListed);
        EXPECT_EQ(form->datasetResult.Locate(QStringLiteral("ConvAccountBlNo"), Variant(waiting)), waitingListed);
    }

    int chosen = 0;
    // Stands in for the cashier at the query window: sets the approval choice and submits. It
    // reads chosen when it runs, so one hook serves every case below.
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
        form->ApprovalChoice()->setCurrentIndex(chosen);
        form->Action(QStringLiteral("actPost"))->Execute();
        return int(mrOk);
    };
    struct Case {
        const char* choice;
        bool inForce, waiting;
        QStringList states; // those a listed transfer may be in; empty: any
    };
    // Besides the two transfers made here, the states listed with each choice are checked on every
    // row found, so any other transfer in the list has to fit as well.
    const Case cases[] = {{"全部", true, true, {}},
                          {"已审批", true, false, {QStringLiteral("REA"), QStringLiteral("MID"), QStringLiteral("END")}},
                          {"未审批", false, true, {QStringLiteral("STA")}},
                          {"审批中", false, false, {QStringLiteral("INS")}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.choice);
        chosen = form->ApprovalChoice()->findText(QString::fromUtf8(k.choice));
        // findText gives -1 when the entry does not exist, and that must not be handed on as an
        // index.
        ASSERT_GE(chosen, 0);
        form->QueryExecute(form->Action(QStringLiteral("actQuery")));
        // The result is read once the form has left QueryInput. The wait keeps the event loop
        // running and gives up after 30 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->GetFormState() != FormStates::QueryInput; }, 30000));
        QStringList listed;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next()) {
            listed << form->datasetResult.FieldByName(QStringLiteral("ConvAccountBlNo")).AsString().trimmed();
            if (!k.states.isEmpty()) EXPECT_TRUE(k.states.contains(form->datasetResult.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed()));
        }
        EXPECT_EQ(listed.contains(inForce), k.inForce);
        EXPECT_EQ(listed.contains(waiting), k.waiting);
    }
}

// A journal browses a transfer with the actions it names: the kind's append by the journal's
// key, edit, delete, print (with preview and permit) and design; a number no transfer has is
// told, for the view, the print and the preview as for the confirmations, the edit and the delete.
TEST_P(TransfersTest, AJournalBrowsesATransferWithTheActionsItNamesAndIsToldOfAMissingOne)
{
    auto form = opened(QStringLiteral("TCB007_2"));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(typed(*form, "GSYH01", "GSZH01", 100), QString());
    const QString no = last(QStringLiteral("TCB007_2"));
    // With an empty list the browse has to find the transfer by its number and cannot lean on a
    // row already loaded.
    form->Query(QStringLiteral("1=0")); // the list leaves the transfer out
    // Each digit stands for one action in the order of the loop below. Naming actPrinter gives
    // "01011101": edit, print, preview, permit and the print menu. Design brings the print menu
    // with it, ActConvAccount shows the append for this kind, and ActBringCash shows nothing here.
    // The lists carry commas at both ends, and an empty entry between two commas is passed over.
    const struct {
        const char* keys;
        const char* shown; // append, edit, delete, print, preview, permit, design, print menu
    } cases[] = {{",actEdit,,actPrinter,", "01011101"}, {",ActConvAccount,actDelete,", "10100000"}, {",actPrintDesign,", "00000011"},
                 {",ActBringCash,", "00000000"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.keys);
        form->BrowseBillWithActions(no, QString::fromLatin1(k.keys));
        QString shown;
        for (const char* a : {"actAppend", "actEdit", "actDelete", "actPrinter", "actPreview", "ActPrintAdmiss", "actPrintDesign", "ActMenuPrint"}) {
            const TAction* action = form->Action(QString::fromLatin1(a));
            // An action the form does not have counts as not shown.
            shown += action && action->isVisible() ? u'1' : u'0';
        }
        EXPECT_EQ(shown, QString::fromLatin1(k.shown));
        EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("ConvAccountBlNo")).AsString().trimmed(), no);
    }
    const QString nowhere = QStringLiteral("YHZH0000000");
    // Each call is paired with its own message, since the wording names the operation that was
    // asked for. In PrintBillByNumber the 1 prints and the 3 previews.
    const struct {
        std::function<void()> run;
        const char* told;
    } missing[] = {{[&] { form->BrowseBillWithActions(nowhere, QStringLiteral(",actEdit,")); }, "记录不存在，不能浏览单据！"},
                   {[&] { form->PrintBillByNumber(nowhere, 1); }, "记录不存在，不能执行打印操作！"},
                   {[&] { form->PrintBillByNumber(nowhere, 3); }, "记录不存在，不能执行预览操作！"},
                   {[&] { EXPECT_FALSE(form->ConfirmBillByNumber(nowhere, true)); }, "记录不存在，不能执行确认操作！"},
                   {[&] { EXPECT_FALSE(form->ConfirmBillByNumber(nowhere, false)); }, "记录不存在，不能执行取消确认操作！"},
                   {[&] { form->EditBillByNumber(nowhere); }, "记录不存在，不能执行修改操作！"},
                   {[&] { EXPECT_FALSE(form->DeleteBillByNumber(nowhere)); }, "记录不存在，不能执行删除操作！"}};
    for (const auto& m : missing) {
        boxes.requests.clear();
        boxes.answers = {IDOK};
        m.run();
        // Stops here when no box appeared, as last() on an empty list is not allowed.
        ASSERT_FALSE(boxes.requests.isEmpty()) << m.told;
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(m.told));
    }
    EXPECT_EQ(state(no), QStringLiteral("REA")) << "the transfer stays as it was";
}

// A journal's side step on a transfer found by its number is refused with the reason when the
// transfer's state, its confirmation or the closed fund month do not allow it; nothing changes.
TEST_P(TransfersTest, AJournalsSideStepIsRefusedWithItsReason)
{
    auto form = opened(QStringLiteral("TCB007_2"));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(typed(*form, "GSYH01", "GSZH01", 100), QString());
    const QString no = last(QStringLiteral("TCB007_2"));
    struct Case {
        bool pay, confirm;
        const char* told;
    };
    // Checks the return value, the message and the unchanged state together. A failed ASSERT
    // inside leaves just this lambda, which is why the remaining cases still run.
    const auto refused = [&](const Case& k) {
        SCOPED_TRACE(k.told);
        const QString before = state(no);
        boxes.requests.clear();
        // The flag pay picks the side and confirm the direction, so the four combinations cover
        // all the side steps a journal can ask for.
        EXPECT_FALSE(k.pay ? form->ConfirmPayByNumber(no, k.confirm) : form->ConfirmGathByNumber(no, k.confirm));
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(k.told));
        EXPECT_EQ(state(no), before);
    };
    // In REA nothing has been confirmed: the receipt lacks its payment, and neither side has a
    // confirmation to cancel.
    for (const Case& k : {Case{false, true, "当前记录尚未进行付款确认，不能执行确认操作！"}, {true, false, "当前记录尚未确认，不能执行取消确认操作！"},
                          {false, false, "当前记录尚未确认，不能执行取消确认操作！"}})
        refused(k);
    ASSERT_EQ(step(*form, no, true, true), QString());
    // A second payment is refused in MID with the "not in force" text, because paying starts from
    // REA.
    refused({true, true, "当前记录尚未生效，不能执行确认操作！"});
    ASSERT_EQ(step(*form, no, false, true), QString());
    // In END the payment cannot be cancelled while the receipt stands. A second receipt gets the
    // "not paid" text, as receiving starts from MID.
    for (const Case& k : {Case{true, false, "当前记录已经进行收款确认，不能执行取消确认操作！"}, {false, true, "当前记录尚未进行付款确认，不能执行确认操作！"}})
        refused(k);
    // The month of the receipt closed: its cancel is neither offered nor taken.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, MoneyCheckoutState) VALUES ('01', 2026, 12, 1)"));
    // step() dated both confirmations 2026-12-28 by default, so closing December takes away the
    // last step that was still open.
    EXPECT_EQ(offered(*form, no), QStringLiteral("0000"));
    refused({false, false, "资金已结账，不能执行取消确认操作！"});
}

// The pages above the list: "转出" lists the kind's transfers by the paying side (its account with
// bank and number shown, whether it paid, the days they were made; unpaid ones of any day unless
// "按日期"), "转入" by the receiving side, each page's button taking its side's step.
TEST_P(TransfersTest, ThePagesListTransfersBySideAccountConfirmationAndDay)
{
    // Builds three transfers that the filters can tell apart: nos[0] unpaid and recent, nos[1]
    // paid and recent, nos[2] unpaid and two months old. The result strings below have one digit
    // for each, in this order.
    auto form = opened(QStringLiteral("TCB007_2"));
    ASSERT_NE(form, nullptr);
    QStringList nos;
    for (const int amount : {100, 300}) {
        ASSERT_EQ(typed(*form, "GSYH01", "GSZH01", amount), QString());
        nos << last(QStringLiteral("TCB007_2"));
    }
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("01"));
    type(*form, "RecDt", Variant(DateTime::fromQDate(BusinessClock::currentDate().addMonths(-2))));
    type(*form, "PayAccountNo", QStringLiteral("GSYH01"));
    type(*form, "GathAccountNo", QStringLiteral("GSZH01"));
    type(*form, "SquareSum", Variant(Currency::fromInt(500)));
    ASSERT_EQ(post(*form), QString());
    nos << last(QStringLiteral("TCB007_2"));
    ASSERT_EQ(step(*form, nos[1], true, true), QString());

    TTransferListPanel& pages = *form->Pages();
    // Reports which of the three transfers are listed, so other rows in the result do not matter.
    // It moves the current row, so a test that needs a certain row locates it afterwards.
    const auto listed = [&] {
        QString found;
        for (const QString& no : nos) found += form->datasetResult.Locate(QStringLiteral("ConvAccountBlNo"), Variant(no)) ? u'1' : u'0';
        return found;
    };
    form->ApplyListCondition(true);
    EXPECT_EQ(listed(), QStringLiteral("110")) << "the last month's";
    pages.Out.account->SetValue(QStringLiteral("GSYH01"));
    EXPECT_EQ(pages.Out.bank->text(), text(QStringLiteral("SELECT OpenAccountBank FROM TAC009 WHERE AccountNo = 'GSYH01'")));
    EXPECT_EQ(pages.Out.number->text(), text(QStringLiteral("SELECT Accounts FROM TAC009 WHERE AccountNo = 'GSYH01'")));
    // State 1 is paid, 2 unpaid and 0 either. Unpaid transfers ignore the days in mode 0, so the
    // old one shows up ("101"); mode 1 applies the days and drops it ("100"). With state 0 the
    // days apply again, which gives "110".
    const struct {
        int state, dateMode;
        const char* found;
    } outCases[] = {{1, 0, "010"}, {2, 0, "101"}, {2, 1, "100"}, {0, 0, "110"}};
    for (const auto& k : outCases) {
        SCOPED_TRACE(k.found);
        pages.Out.state->setCurrentIndex(k.state);
        pages.Out.dateMode->setCurrentIndex(k.dateMode);
        // The choice of date mode makes sense for unpaid transfers alone, and the day fields are
        // locked just while unpaid ones are listed whatever their day.
        EXPECT_EQ(pages.Out.dateMode->isVisibleTo(&pages), k.state == 2);
        EXPECT_EQ(pages.Out.from->isEnabled(), k.state != 2 || k.dateMode == 1);
        EXPECT_EQ(listed(), QString::fromLatin1(k.found));
    }
    pages.Out.account->SetValue(QStringLiteral("GSMY01"));
    EXPECT_EQ(listed(), QStringLiteral("000")) << "another paying account";

    // "转入": the arrived and the awaited ones; the page's button receives the paid one.
    pages.PageControl->setCurrentIndex(1);
    pages.In.account->SetValue(QStringLiteral("GSZH01"));
    pages.In.state->setCurrentIndex(2);
    EXPECT_EQ(listed(), QStringLiteral("010")) << "paid, not arrived";
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ConvAccountBlNo"), Variant(nos[1])));
    // listed() left the cursor elsewhere. The row is located again and its bill reloaded, so that
    // the button speaks for this transfer.
    form->ReloadCurrentBill();
    EXPECT_EQ(pages.ConfirmButton->text(), QStringLiteral("收款确认"));
    ASSERT_TRUE(pages.ConfirmButton->isEnabled());
    // Replaces the hook left by step(). The day entered must not lie before the payment's, which
    // step() set to 2026-12-28.
    form->runConfirmDialog = [](TTCB007_ONEDialog& d) {
        d.Day()->setValue(Variant(BusinessClock::today()));
        d.SquareNo()->setText(QStringLiteral("JS7"));
        return d.Accept() ? int(mrOk) : int(mrCancel);
    };
    pages.ConfirmButton->click();
    EXPECT_EQ(state(nos[1]), QStringLiteral("END"));
    // Having arrived, the transfer moves from the awaited list to this one.
    pages.In.state->setCurrentIndex(1);
    EXPECT_EQ(listed(), QStringLiteral("010")) << "arrived";
}

// A new transfer takes the paying page's company and account, which the bill then keeps; the
// receiving accounts offered leave the paying one out; a transfer with a confirmed side is neither
// changed nor deleted, even when its state was set back by hand.
TEST_P(TransfersTest, ANewTransferTakesThePagesAccountAndAConfirmedOneStaysAsItIs)
{
    auto form = opened(QStringLiteral("TCB007_2"));
    ASSERT_NE(form, nullptr);
    form->Pages()->Out.company->SetValue(QStringLiteral("01"));
    form->Pages()->Out.account->SetValue(QStringLiteral("GSYH01"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(), QStringLiteral("01"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("PayAccountNo")).AsString().trimmed(), QStringLiteral("GSYH01"));
    // The account comes from the page the transfer was started on and is locked on the bill, so
    // the two cannot drift apart.
    EXPECT_FALSE(form->MasterControl(QStringLiteral("PayAccountNo"))->isEnabled());
    auto* receiving = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("GathAccountNo")));
    ASSERT_NE(receiving, nullptr);
    // The list has to be filled before Items() is read. Each item holds several columns divided by
    // tabs, and the first is the one compared.
    receiving->EnsureItems();
    QStringList items;
    for (const QString& item : receiving->Items()) items << item.section(u'\t', 0, 0);
    EXPECT_FALSE(items.contains(receiving->FindItemText(QStringLiteral("GSYH01")))) << "the paying account";
    EXPECT_TRUE(items.contains(receiving->FindItemText(QStringLiteral("GSZH01"))));
    EXPECT_FALSE(items.contains(receiving->FindItemText(QStringLiteral("GSXJ01")))) << "a cash account";
    type(*form, "GathAccountNo", QStringLiteral("GSZH01"));
    type(*form, "SquareSum", Variant(Currency::fromInt(100)));
    type(*form, "BankPaySquareNo", QStringLiteral("JS55"));
    ASSERT_EQ(post(*form), QString());
    const QString no = last(QStringLiteral("TCB007_2"));
    QString preset;
    form->runConfirmDialog = [&](TTCB007_ONEDialog& d) {
        // Read before anything is typed into the dialog. The hook leaves the number as it finds
        // it, so the confirmation goes out with the one saved on the bill.
        preset = d.SquareNo()->text();
        d.Day()->setValue(Variant(BusinessClock::today()));
        return d.Accept() ? int(mrOk) : int(mrCancel);
    };
    ASSERT_TRUE(form->ConfirmPayByNumber(no, true));
    EXPECT_EQ(preset, QStringLiteral("JS55")) << "the number typed with the bill";
    EXPECT_EQ(text(QStringLiteral("SELECT BankPaySquareNo FROM TCB007 WHERE ConvAccountBlNo = '%1'").arg(no)), QStringLiteral("JS55"));
    // Puts only the state back and leaves the recorded payment confirmation in place. Edit and
    // delete therefore have to look at the confirmation itself, as the state alone would let them
    // through.
    direct(QStringLiteral("UPDATE TCB007 SET BlProcStateNo = 'REA' WHERE ConvAccountBlNo = '%1'").arg(no));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ConvAccountBlNo"), Variant(no)));
    form->SetState(FormStates::Browse);
    for (const char* action : {"actEdit", "actDelete"}) {
        SCOPED_TRACE(action);
        boxes.requests.clear();
        // More answers are queued than the refusal needs, so if a question came up it would be
        // agreed to and the action would go ahead, which the checks after it would catch.
        boxes.answers = {IDOK, IDYES, IDOK};
        form->Action(QString::fromLatin1(action))->Execute();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.first().text, QStringLiteral("已付款确认。"));
        EXPECT_NE(form->GetFormState(), FormStates::Edit);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB007 WHERE ConvAccountBlNo = '%1'").arg(no)), 1);

    // A stopped paying account of the page begins no transfer.
    direct(QStringLiteral("UPDATE TAC009 SET StopUseState = 0 WHERE AccountNo = 'GSYH01'"));
    boxes.requests.clear();
    form->Action(QStringLiteral("actAppend"))->Execute();
    EXPECT_NE(form->GetFormState(), FormStates::Append);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text,
              QStringLiteral("'%1'已被停用，请重新选择账户！").arg(text(QStringLiteral("SELECT AccountName FROM TAC009 WHERE AccountNo = 'GSYH01'"))));
}

// The confirmation dialogs check what is typed before anything is sent: a bank side's number, the
// day, a payment's day after the closed fund months, a receipt's not before the payment (the same
// day passes, whatever the time), and an amount received where one is asked for.
TEST_P(TransfersTest, TheConfirmationDialogsRefuseWhatCannotBeConfirmed)
{
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, MoneyCheckoutState) VALUES ('01', 2026, 11, 1)"));
    const auto day = [](const char* text) { return Variant(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(text), Qt::ISODate))); };
    struct Case {
        const char* why;
        bool bank, receipt, received;
        const char* number;
        const char* date; // empty: none
        const char* amount;
        const char* told; // empty: accepted
    };
    // A closed month is checked here for payments. The bank receipt dated in November is told that
    // it lies before the payment, which is the check it meets in the dialog.
    const Case cases[] = {
        {"a number of blanks", true, false, false, "  ", "2026-12-05", "", "请输入付款结算编号:"},
        {"no day", false, false, false, "", "", "", "请输入付款日期"},
        {"no receipt day", true, true, false, "JS1", "", "", "请输入收款日期"},
        {"a payment in a closed month", false, false, false, "", "2026-11-30", "", "该期间已结账"},
        {"a bank payment in a closed month", true, false, false, "JS1", "2026-11-30", "", "该期间已结账"},
        {"a receipt before the payment", false, true, false, "", "2026-12-09", "", "收款日期不能小于付款日期"},
        {"a bank receipt before the payment, in a closed month", true, true, false, "JS1", "2026-11-30", "", "收款日期不能小于付款日期"},
        {"a receipt on the payment's day", false, true, false, "", "2026-12-10", "", ""},
        {"no amount received", true, true, true, "JS1", "2026-12-10", "", "请输入实际收款金额"},
        {"an amount that is no number", true, true, true, "JS1", "2026-12-10", "12a", "实际收款金额录入不正确，请重新录入"},
        {"an amount received", true, true, true, "JS1", "2026-12-10", "1,234.50", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        // Both branches give a pointer to the base class, so one set of checks runs on either
        // dialog; the bank version is the one that insists on a settlement number.
        std::unique_ptr<TTCB007_ONEDialog> d = k.bank ? std::make_unique<TTCB007_TOWDialog>(QStringLiteral("提现单"), k.receipt, k.received, &dm->DBConn)
                                                      : std::make_unique<TTCB007_ONEDialog>(QStringLiteral("提现单"), k.receipt, k.received, &dm->DBConn);
        d->ComNo = QStringLiteral("01");
        // The payment is set to three in the afternoon, while a receipt typed for 2026-12-10
        // carries midnight. That case must pass, so the days are compared without the time.
        if (k.receipt) d->LimitedTime = DateTime::fromParts(2026, 12, 10, 15, 0, 0);
        d->SquareNo()->setText(QString::fromLatin1(k.number));
        if (*k.date) d->Day()->setValue(day(k.date));
        else d->Day()->clearDate();
        d->ReceivedSum()->setText(QString::fromLatin1(k.amount));
        boxes.requests.clear();
        // An empty told means acceptance, so Accept() has to return true in just those cases, and
        // the next line then expects no message at all.
        EXPECT_EQ(d->Accept(), !*k.told);
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, QString::fromUtf8(k.told));
    }
}

// The query window finds transfers by number alone, or by amount range and by how far each side
// has confirmed.
TEST_P(TransfersTest, TheQueryWindowFindsTransfersByNumberAmountAndEachSidesConfirmation)
{
    auto form = opened(QStringLiteral("TCB007_2"));
    ASSERT_NE(form, nullptr);
    QStringList nos;
    // The three amounts end up in three stages: 100 unpaid, 300 paid and 500 received. Each query
    // can then be recognised by the digits it finds.
    for (const int amount : {100, 300, 500}) {
        ASSERT_EQ(typed(*form, "GSYH01", "GSZH01", amount), QString());
        nos << last(QStringLiteral("TCB007_2"));
    }
    ASSERT_EQ(step(*form, nos[1], true, true), QString());
    ASSERT_EQ(step(*form, nos[2], true, true), QString());
    ASSERT_EQ(step(*form, nos[2], false, true), QString());

    std::vector<std::pair<const char*, QString>> typedIn;
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
        // The conditions are emptied first, so that a value from the previous case does not narrow
        // the next query.
        for (const char* edit : {"QConvAccountBlNo", "QSquareSum", "QSquareSum2"})
            form->panCondition()->findChild<QLineEdit*>(QString::fromLatin1(edit))->clear();
        for (const char* choice : {"QFKStateRGroup", "QSKStateRGroup"})
            form->panCondition()->findChild<QComboBox*>(QString::fromLatin1(choice))->setCurrentIndex(0);
        // One list serves both sorts of field: a name that belongs to a line edit takes the text,
        // any other is taken as a combo box and the text as its index.
        for (const auto& [name, value] : typedIn) {
            if (auto* edit = form->panCondition()->findChild<QLineEdit*>(QString::fromLatin1(name))) edit->setText(value);
            else form->panCondition()->findChild<QComboBox*>(QString::fromLatin1(name))->setCurrentIndex(value.toInt());
        }
        form->Action(QStringLiteral("actPost"))->Execute();
        return int(mrOk);
    };
    // In the first case the number wins over the amount: nos[1] is 300 and is found although the
    // lower bound is 400. The last combines not received with at least 200: 100 is too small and
    // 500 has been received, which leaves "010".
    const struct {
        std::vector<std::pair<const char*, QString>> typed;
        const char* found; // of the three transfers, in order
    } cases[] = {{{{"QConvAccountBlNo", nos[1]}, {"QSquareSum", QStringLiteral("400")}}, "010"},
                 {{{"QSquareSum", QStringLiteral("200")}, {"QSquareSum2", QStringLiteral("400")}}, "010"},
                 {{{"QFKStateRGroup", QStringLiteral("1")}}, "011"},
                 {{{"QFKStateRGroup", QStringLiteral("2")}}, "100"},
                 {{{"QSKStateRGroup", QStringLiteral("1")}}, "001"},
                 {{{"QSKStateRGroup", QStringLiteral("2")}, {"QSquareSum", QStringLiteral("200")}}, "010"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.found);
        typedIn = k.typed;
        form->QueryExecute(form->Action(QStringLiteral("actQuery")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->GetFormState() != FormStates::QueryInput; }, 30000));
        QString found;
        for (const QString& no : nos) found += form->datasetResult.Locate(QStringLiteral("ConvAccountBlNo"), Variant(no)) ? u'1' : u'0';
        EXPECT_EQ(found, QString::fromLatin1(k.found));
    }
    // The pages take the query's choice; a transfer found by its number brings its company, paying
    // account and how far each side has confirmed, and the number is cleared for the next query.
    TTransferListPanel& pages = *form->Pages();
    // The last query set no paying state, so the paying page is back at "all" and not at the
    // choice of an earlier case.
    EXPECT_EQ(pages.Out.state->currentIndex(), 0);
    EXPECT_EQ(pages.In.state->currentIndex(), 2) << "the last query's receiving state";
    typedIn = {{"QConvAccountBlNo", nos[1]}};
    form->QueryExecute(form->Action(QStringLiteral("actQuery")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->GetFormState() != FormStates::QueryInput; }, 30000));
    EXPECT_EQ(pages.Out.company->Value().trimmed(), QStringLiteral("01"));
    EXPECT_EQ(pages.Out.account->Value().trimmed(), QStringLiteral("GSYH01"));
    EXPECT_EQ(pages.Out.state->currentIndex(), 1) << "paid";
    EXPECT_EQ(pages.In.state->currentIndex(), 2) << "not arrived";
    // Were the number kept, it would override the conditions of the next query, as the first case
    // above shows.
    EXPECT_TRUE(form->panCondition()->findChild<QLineEdit*>(QStringLiteral("QConvAccountBlNo"))->text().isEmpty());
    EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("ConvAccountBlNo"), Variant(nos[1])));
}

} // namespace

// Instantiates the TEST_P cases for the database backends. The plain TEST on the amounts is
// outside it and runs once.
ORVIA_BOTH_BACKENDS(TransfersTest);
