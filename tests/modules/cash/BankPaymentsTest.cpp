// A bank payment typed into its form waits for its confirmation; "付款确认"
// on the paying account makes it "END" while the account holds the money
// (its start plus what it received less what it paid), and is refused with
// nothing changed when the payment would take the account below nothing,
// unless the account may go negative. The server holds the account through
// the confirmation: of two clients confirming two payments that the account
// can only pay one of, the second is refused. A payment saved past its form
// on a stopped account, one of the other medium or company, or in a closed
// fund month is refused by the server and nothing is stored; its delete in
// a closed month is refused too. A payment to another company of the group
// writes that company's receipt with its confirmation, in one transaction,
// and takes it back with the cancellation until that company confirmed it.
// A confirmation sent past the form of a payment not in effect, in a closed
// fund month, without the confirmation right or by an operator who does not
// keep the account is refused by the server and changes nothing. Of two
// payments of one current-account entry the second is refused and stores
// nothing.
#include "tests/modules/sales-deliveries/DeliveriesFixture.h"

#include "framework/data/datamodules/TDM.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/payments/TTCB002Rule.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

class BankPaymentsTest : public DeliveriesTest {
protected:
    void SetUp() override
    {
        DeliveriesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        // A bank account that starts with 500.00.
        direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, TotalAccountMark, "
                              "MinusBalanceMark, AccountStartBalance) VALUES ('YH9', 'YH9', '九公司工行', 'C9', 1, 1, 0, 0, 500), "
                              "('XJ9', 'XJ9', '九公司现金', 'C9', 0, 1, 0, 0, 0), ('YT9', 'YT9', '九公司旧户', 'C9', 1, 0, 0, 0, 0), "
                              "('YH7', 'YH7', '七公司工行', 'C7', 1, 1, 0, 0, 0)"));
        direct(QStringLiteral("DELETE FROM TAS025 WHERE GathPayKindNo = '1'"));
        direct(QStringLiteral("INSERT INTO TAS025 (GathPayKindNo, GathPayKindCode, GathPayKindName, CAMark, ListSn) VALUES ('1', 'WL', '往来', 1, 1)"));
    }
    void TearDown() override
    {
        other.reset();
        DeliveriesTest::TearDown();
    }
    // A bank payment of the amount from C9 to S1, typed and saved; its number.
    QString paid(TTCB002Form& form, int amount)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form.GetFormState(), FormStates::Append);
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "1"}})
            type(form, f, QString::fromLatin1(v));
        type(form, "ExteriorMoneySum", Variant(Currency::fromInt(amount)));
        EXPECT_EQ(post(form), QString());
        return text(QStringLiteral("SELECT MAX(PayBN) FROM TCB002"));
    }
    // "付款确认" on YH9 today with a settlement number, as the cashier types it.
    static bool confirm(TTCB002Form& form, const QString& no)
    {
        form.runConfirmDialog = [&form](TForm&) {
            type(form, "AccountNo", QStringLiteral("YH9"));
            type(form, "SquareDt", Variant(BusinessClock::today()));
            type(form, "BankSquareNo", QStringLiteral("JS-1"));
            form.Action(QStringLiteral("actPost"))->Execute();
            return mrOk;
        };
        return form.ConfirmBillByNumber(no, true);
    }
    QString state(const QString& no) { return text(QStringLiteral("SELECT BlProcStateNo FROM TCB002 WHERE PayBN = '%1'").arg(no)); }
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    std::unique_ptr<TDM> other;
};

TEST_P(BankPaymentsTest, AConfirmationPaysWhatTheAccountHoldsAndIsRefusedBelowNothing)
{
    auto form = make<TTCB002Form_1>(1000, 700);
    const QString first = paid(*form, 300);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(state(first), QStringLiteral("REA")) << "a new payment waits for its confirmation";
    // Changed before its confirmation, the base amount follows the amount paid.
    ASSERT_TRUE(form->LoadBillByNumber(first));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(250)));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SquareSum AS INTEGER) || '/' || CAST(ExteriorMoneySum AS INTEGER) FROM TCB002 WHERE PayBN = '%1'")
                       .arg(first)),
              QStringLiteral("250/250"));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(300)));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo || '/' || CAST(CashBankMark AS INTEGER) FROM TCB002 WHERE PayBN = '%1'").arg(first)),
              QStringLiteral("TCB002_2/1"));

    ASSERT_TRUE(confirm(*form, first)) << lastBox().toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || AccountNo || '/' || BankSquareNo FROM TCB002 WHERE PayBN = '%1'").arg(first)),
              QStringLiteral("END/YH9/JS-1"));
    EXPECT_FALSE(text(QStringLiteral("SELECT AffirmManNo FROM TCB002 WHERE PayBN = '%1'").arg(first)).isEmpty());
    form->Query(QStringLiteral("1=1"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("bank-payment-form")).isEmpty());

    // 200.00 is left: 300.00 more is refused and the payment stays as it was.
    const QString second = paid(*form, 300);
    boxes.requests.clear();
    EXPECT_FALSE(confirm(*form, second));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("账户余额不足"))) << lastBox().toStdString();
    EXPECT_EQ(state(second), QStringLiteral("REA"));
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(AffirmManNo, '-') FROM TCB002 WHERE PayBN = '%1'").arg(second)), QStringLiteral("-"));

    // Exactly what is left goes through; an account that may go negative pays past it.
    const QString rest = paid(*form, 200);
    EXPECT_TRUE(confirm(*form, rest)) << lastBox().toStdString();
    direct(QStringLiteral("UPDATE TAC009 SET MinusBalanceMark = 1 WHERE AccountNo = 'YH9'"));
    boxes.requests.clear();
    EXPECT_TRUE(confirm(*form, second)) << lastBox().toStdString();
    EXPECT_EQ(state(second), QStringLiteral("END"));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().caption.endsWith(u"(7061)")) << "the cashier is told the account is below nothing";

    // Taken back, a payment that was paid from what the account held is not refused for the money it left.
    ASSERT_TRUE(form->ConfirmBillByNumber(rest, false)) << lastBox().toStdString();
    ASSERT_TRUE(form->ConfirmBillByNumber(second, false)) << lastBox().toStdString();
    boxes.requests.clear();
    EXPECT_TRUE(confirm(*form, rest));
    EXPECT_TRUE(boxes.requests.isEmpty()) << "200.00 of 200.00: no warning";

    EXPECT_EQ(state(second), QStringLiteral("REA"));

    // A confirmation its pool entry was verified against stays.
    const QString verify = text(QStringLiteral("SELECT MAX(ID) FROM TCC010 WHERE BlNo = '%1'").arg(rest));
    ASSERT_FALSE(verify.isEmpty()) << "the confirmed payment is in the pool";
    direct(QStringLiteral("INSERT INTO TCC009 (MoneyVerifyNo, FinishState) VALUES ('HX1', 1)"));
    direct(QStringLiteral("UPDATE TCC010 SET MoneyVerifyNo = 'HX1' WHERE ID = %1").arg(verify));
    boxes.requests.clear();
    EXPECT_FALSE(form->ConfirmBillByNumber(rest, false));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("核销"))) << lastBox().toStdString();
    EXPECT_EQ(state(rest), QStringLiteral("END"));
}

TEST_P(BankPaymentsTest, OfTwoClientsConfirmingPaymentsTheAccountCanPayOnlyOneOfTheSecondIsRefused)
{
    auto form = make<TTCB002Form_1>(1000, 700);
    const QString mine = paid(*form, 300), theirs = paid(*form, 300);

    // The second client, on its own connection to the data server.
    other = std::make_unique<TDM>();
    other->DBConn.SetConnectionString(connectionString());
    other->DBConn.Open();
    ASSERT_EQ(logIn(other->DBConn, 1, seededPassword(1)), 0);
    other->LoginInfo = dm->LoginInfo;
    other->Phrases = dm->Phrases;
    auto second = std::make_unique<TTCB002Form_1>();
    second->setDataModule(other.get());
    second->resize(1000, 700);
    second->Initialize();
    second->show();

    // While the second client's confirmation waits to be sent, the first confirms its own payment.
    bool firstDone = false;
    second->PaymentRule()->OnBeforeCommit = [&](const QString&) {
        if (std::exchange(firstDone, true)) return;
        EXPECT_TRUE(confirm(*form, mine));
    };
    boxes.requests.clear();
    EXPECT_FALSE(confirm(*second, theirs));
    EXPECT_TRUE(firstDone);
    EXPECT_TRUE(lastBox().contains(QStringLiteral("账户余额不足"))) << lastBox().toStdString();
    EXPECT_EQ(state(mine) + u'/' + state(theirs), QStringLiteral("END/REA"));
    second.reset();
}

TEST_P(BankPaymentsTest, TheServerRefusesAPaymentSavedPastItsFormAndStoresNothing)
{
    const QString today = storedDay(BusinessClock::today());
    struct Case {
        const char* why;
        const char* account;
        int amount;
        QString refusal; // part of it, empty: saved
        std::function<void()> arrange = {};
    };
    const std::vector<Case> cases{
        {"an account of its own company and medium", "YH9", 100, {}},
        {"a stopped account", "YT9", 100, QStringLiteral("已停用")},
        {"a cash account", "XJ9", 100, QStringLiteral("不是银行账户")},
        {"another company's account", "YH7", 100, QStringLiteral("不属于付款公司")},
        {"a zero amount", "YH9", 0, QStringLiteral("结算金额不能为0！")},
        {"a closed fund month", "YH9", 100, QStringLiteral("已结账"),
         [&] {
             direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, MoneyCheckoutState) VALUES ('C9', %1, %2, 1)")
                        .arg(today.left(4).toInt())
                        .arg(today.mid(5, 2).toInt()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.arrange) c.arrange();
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM TCB002"));
        auto form = make<TTCB002Form_1>(1000, 700);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "1"},
                                   {"AccountNo", c.account}})
            type(*form, f, QString::fromLatin1(v));
        type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(c.amount)));
        QString refusal;
        try {
            form->PaymentRule()->SaveBill(SaveModes::Append);
        } catch (const std::exception& e) {
            refusal = QString::fromUtf8(e.what());
        }
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(refusal, QString());
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002")), before + 1);
            continue;
        }
        EXPECT_TRUE(refusal.contains(c.refusal)) << refusal.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002")), before);
    }

    // The payment saved first lies in the month now closed: its delete is refused, and goes once the month is open.
    const QString no = text(QStringLiteral("SELECT MAX(PayBN) FROM TCB002"));
    auto form = make<TTCB002Form_1>(1000, 700);
    ASSERT_TRUE(form->LoadBillByNumber(no));
    QString refusal;
    try {
        form->PaymentRule()->SaveBill(SaveModes::Delete);
    } catch (const std::exception& e) {
        refusal = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(refusal.contains(QStringLiteral("已结账"))) << refusal.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002")), 1);
    direct(QStringLiteral("DELETE FROM TCC004"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "PayBN", no.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002")), 0);
}

TEST_P(BankPaymentsTest, APaymentToAGroupCompanyIsItsReceiptWrittenAndTakenBackWithTheConfirmation)
{
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
    direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, TotalAccountMark, "
                          "MinusBalanceMark, AccountStartBalance) VALUES ('YH8', 'YH8', '八公司工行', 'C8', 1, 1, 0, 0, 0), "
                          "('XJ8', 'XJ8', '八公司现金', 'C8', 0, 1, 0, 0, 0)"));
    auto form = make<TTCB002Form_1>(1000, 700);
    const auto groupPayment = [&](const char* payeeAccount, int amount) {
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManTypeNo", "GS"}, {"SquareManNo", "C8"}, {"GathPayTypeNo", "1"},
                                   {"SquareManAccountNo", payeeAccount}})
            type(*form, f, QString::fromLatin1(v));
        type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(amount)));
        EXPECT_EQ(post(*form), QString());
        return text(QStringLiteral("SELECT MAX(PayBN) FROM TCB002"));
    };
    const auto receipts = [&](const QString& payment) {
        return text(QStringLiteral("SELECT COUNT(*) || ':' || MAX(BlKindNo) || '/' || MAX(ComNo) || '/' || MAX(AccountNo) || '/' || MAX(GathPayTypeNo) "
                                   "|| '/' || MAX(SquareManTypeNo) || '/' || MAX(SquareManNo) || '/' || CAST(MAX(SquareSum) AS INTEGER) || '/' || "
                                   "MAX(BlProcStateNo) FROM TCB001 WHERE RelevancyBlNo = '%1'")
                        .arg(payment));
    };

    // A receiving account of the paying company writes no receipt: the confirmation is refused whole.
    const QString wrong = groupPayment("XJ9", 100);
    boxes.requests.clear();
    EXPECT_FALSE(confirm(*form, wrong));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("不属于收款公司"))) << lastBox().toStdString();
    EXPECT_EQ(state(wrong), QStringLiteral("REA"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlNo = '%1'").arg(wrong)), 0) << "nor does the payment enter the pool";

    // The receipt's medium follows the receiving account; the type turns from paying into receiving.
    const QString cash = groupPayment("XJ8", 50);
    ASSERT_TRUE(confirm(*form, cash)) << lastBox().toStdString();
    EXPECT_EQ(receipts(cash), QStringLiteral("1:TCB001_1/C8/XJ8/2/GS/C9/50/REA"));
    const QString bank = groupPayment("YH8", 100);
    ASSERT_TRUE(confirm(*form, bank)) << lastBox().toStdString();
    EXPECT_EQ(receipts(bank), QStringLiteral("1:TCB001_2/C8/YH8/2/GS/C9/100/REA"));
    const QString open = groupPayment("", 20);
    ASSERT_TRUE(confirm(*form, open)) << lastBox().toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo || '/' || COALESCE(AccountNo, '-') FROM TCB001 WHERE RelevancyBlNo = '%1'").arg(open)),
              QStringLiteral("TCB001_2/-"))
        << "without a receiving account, a bank payment's receipt is the bank's";

    // Cancelled, the receipt goes; confirmed again, it is written once.
    ASSERT_TRUE(form->ConfirmBillByNumber(bank, false)) << lastBox().toStdString();
    EXPECT_EQ(state(bank), QStringLiteral("REA"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001 WHERE RelevancyBlNo = '%1'").arg(bank)), 0);
    ASSERT_TRUE(confirm(*form, bank)) << lastBox().toStdString();
    EXPECT_TRUE(receipts(bank).startsWith(u"1:")) << receipts(bank).toStdString();

    // Once the receiving cashier confirmed the receipt, the payment's confirmation stays.
    const QString receipt = text(QStringLiteral("SELECT GathBN FROM TCB001 WHERE RelevancyBlNo = '%1'").arg(bank));
    auto receiving = make<TTCB001_BankForm>(1000, 700);
    receiving->runConfirmDialog = [&receiving](TForm&) {
        type(*receiving, "AccountNo", QStringLiteral("YH8"));
        type(*receiving, "SquareDt", Variant(BusinessClock::today()));
        receiving->Action(QStringLiteral("actPost"))->Execute();
        return mrOk;
    };
    ASSERT_TRUE(receiving->ConfirmBillByNumber(receipt, true)) << lastBox().toStdString();
    boxes.requests.clear();
    EXPECT_FALSE(form->ConfirmBillByNumber(bank, false));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("已确认"))) << lastBox().toStdString();
    EXPECT_EQ(state(bank), QStringLiteral("END"));
    EXPECT_TRUE(receipts(bank).endsWith(u"/END")) << receipts(bank).toStdString();
}

TEST_P(BankPaymentsTest, TheServerRefusesAConfirmationSentPastItsFormAndNothingChanges)
{
    const QString today = storedDay(BusinessClock::today());
    const auto asOperator = [&](int login) {
        ASSERT_EQ(logIn(dm->DBConn, login, seededPassword(login)), 0);
        dm->LoginInfo.LoginID = login;
        dm->LoginInfo.HandlerNo = text(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = %1").arg(login));
    };
    struct Case {
        const char* why;
        std::function<void(const QString& no)> arrange;
        QString refusal;
    };
    const std::vector<Case> cases{
        {"a payment not in effect", [&](const QString& no) { direct(QStringLiteral("UPDATE TCB002 SET BlProcStateNo = 'STA' WHERE PayBN = '%1'").arg(no)); },
         QStringLiteral("不是待执行")},
        {"a closed fund month",
         [&](const QString&) {
             direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, MoneyCheckoutState) VALUES ('C9', %1, %2, 1)")
                        .arg(today.left(4).toInt())
                        .arg(today.mid(5, 2).toInt()));
         },
         QStringLiteral("已结账")},
        {"an operator without the confirmation right", [&](const QString&) { asOperator(2); }, QStringLiteral("权限")},
        {"an operator who does not keep the account",
         [&](const QString&) {
             direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) SELECT 2, ObjectNo, '212' FROM TAS030 WHERE BlKindNo = 'TCB002_2'"));
             // The server reads the rights again once their version moves, as the rights forms move it.
             direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) SELECT 'RightsVersion', 0 WHERE NOT EXISTS "
                                   "(SELECT 1 FROM NumberCounter WHERE CounterKey = 'RightsVersion')"));
             direct(QStringLiteral("UPDATE NumberCounter SET Value = Value + 1 WHERE CounterKey = 'RightsVersion'"));
             direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '36'"));
             direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('36', '账户权限控制', 1)"));
             direct(QStringLiteral("INSERT INTO TAC010 (AccountNo, EmpNo, ContlMark) VALUES ('YH9', 'E9', 1)"));
             asOperator(2);
         },
         QStringLiteral("您没有该付款账户的使用权限！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        asOperator(1);
        direct(QStringLiteral("DELETE FROM TCC004"));
        auto form = make<TTCB002Form_1>(1000, 700);
        const QString no = paid(*form, 100);
        c.arrange(no);
        const QString before = state(no);
        ASSERT_TRUE(form->LoadBillByNumber(no));
        TADODataSet& master = form->datasetMaster;
        master.Edit();
        master.FieldByName(QStringLiteral("AccountNo")).SetValue(QStringLiteral("YH9"));
        master.FieldByName(QStringLiteral("SquareDt")).SetValue(Variant(BusinessClock::today()));
        QString refusal;
        try {
            form->PaymentRule()->SaveBill(PaymentModes::Confirm);
        } catch (const std::exception& e) {
            refusal = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(refusal.contains(c.refusal)) << refusal.toStdString();
        EXPECT_EQ(state(no), before);
        EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(AffirmManNo, '-') || COALESCE(AccountNo, '-') FROM TCB002 WHERE PayBN = '%1'").arg(no)),
                  QStringLiteral("--"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlNo = '%1'").arg(no)), 0);
    }
}

TEST_P(BankPaymentsTest, OfTwoPaymentsOfOneEntryTheSecondStoresNothing)
{
    direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, Orientation, Sum, NoVerifySum) "
                          "VALUES ('TBC001', 'JD1', 'CA1', 'C9', 'WLDW', 'S1', '1', -1, 100, 100)"));
    auto form = make<TTCB002Form_1>(1000, 700);
    const auto payEntry = [&] {
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "1"}})
            type(*form, f, QString::fromLatin1(v));
        type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(100)));
        form->PaymentRule()->SetLinkedEntries(QStringLiteral("'CA1'"));
        return post(*form);
    };
    ASSERT_EQ(payEntry(), QString());
    const QString first = text(QStringLiteral("SELECT PayBN FROM TCB002"));
    EXPECT_EQ(text(QStringLiteral("SELECT PayBN FROM TCC010 WHERE CANo = 'CA1'")), first);
    const QString refused = payEntry();
    EXPECT_TRUE(refused.contains(QStringLiteral("已被其他单据付款"))) << refused.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT PayBN FROM TCC010 WHERE CANo = 'CA1'")), first);
}

} // namespace

ORVIA_BOTH_BACKENDS(BankPaymentsTest);
