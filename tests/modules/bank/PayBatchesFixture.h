/*
 * Creates payment bills by driving the real payment form, so a batch test starts from rows the
 * form itself saved. SetUp writes the master rows by SQL and opens one form, which paid() and
 * confirm() share; confirm() needs a number that paid() has returned. Results are read back from
 * the database, not from the form. BankLinkTest adds a bank service and stores its port in the
 * settings table.
 */
#pragma once
// Bank payments typed in their form for the batches made of them: an
// account YH9 of company C9 holding 5,000.00, payee S1.
#include "tests/modules/sales-deliveries/DeliveriesFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TDM.h"
#include "modules/bank/batches/TPayBatchRule.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/net/ServiceThread.h"
#include "platform/ui/Action.h"
#include "services/bankcom/BankComService.h"

namespace orvia::testing {

class PayBatchesTest : public DeliveriesTest {
protected:
    void SetUp() override
    {
        DeliveriesTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be
        // checked before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        modules::cash::registerCashModule();
        direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, TotalAccountMark, "
                              "MinusBalanceMark, AccountStartBalance) VALUES ('YH9', 'YH9', '九公司工行', 'C9', 1, 1, 0, 0, 5000)"));
        // Clears any row already stored under kind 1, so the insert below cannot collide with it.
        direct(QStringLiteral("DELETE FROM TAS025 WHERE GathPayKindNo = '1'"));
        direct(QStringLiteral("INSERT INTO TAS025 (GathPayKindNo, GathPayKindCode, GathPayKindName, CAMark, ListSn) VALUES ('1', 'WL', '往来', 1, 1)"));
        form = make<modules::cash::TTCB002Form_1>(1000, 700);
    }
    void TearDown() override
    {
        // The form and the second client go before the base tears down; left to the destructor,
        // they would outlive that step.
        form.reset();
        other.reset();
        DeliveriesTest::TearDown();
    }
    // A bank payment from C9 to S1 (or the payee given, to the account number given), typed and saved; its number.
    modules::bank::BatchBill paid(const char* amount, const char* payeeType = "WLDW", const char* payee = "S1", const char* payeeAccount = "")
    {
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManTypeNo", payeeType}, {"SquareManNo", payee}, {"GathPayTypeNo", "1"}})
            type(*form, f, QString::fromLatin1(v));
        if (*payeeAccount) type(*form, "SquareManAccountNo", QString::fromLatin1(payeeAccount));
        type(*form, "ExteriorMoneySum", Variant(*Currency::parse(QString::fromLatin1(amount))));
        EXPECT_EQ(post(*form), QString());
        // Taking the greatest PayBN finds the bill just saved only while new numbers sort after
        // all earlier ones.
        return {QStringLiteral("TCB002_2"), text(QStringLiteral("SELECT MAX(PayBN) FROM TCB002"))};
    }
    // "付款确认" on YH9 today.
    bool confirm(const QString& no)
    {
        // Stands in for the modal dialog. It answers mrOk whether or not the post succeeded, so
        // callers must check what confirm() returns.
        form->runConfirmDialog = [this](TForm&) {
            type(*form, "AccountNo", QStringLiteral("YH9"));
            type(*form, "SquareDt", Variant(BusinessClock::today()));
            form->Action(QStringLiteral("actPost"))->Execute();
            return mrOk;
        };
        return form->ConfirmBillByNumber(no, true);
    }
    static QString refusal(const std::function<void()>& act)
    {
        // An empty result means nothing was thrown. Exceptions of other types pass through and
        // fail the test.
        try {
            act();
        } catch (const Exception& e) {
            return e.message();
        }
        return {};
    }
    QString payment(const QString& no, const char* columns)
    {
        // The columns text goes into the SQL as it is, so callers can pass a whole expression
        // joined with ||.
        return text(QStringLiteral("SELECT %1 FROM TCB002 WHERE PayBN = '%2'").arg(QString::fromLatin1(columns), no));
    }
    QString batchRows(const QString& kind, const QString& batch)
    {
        return text(QStringLiteral("SELECT COUNT(*) FROM TCB012 WHERE BlKindNo = '%1' AND PayBatch = '%2'").arg(kind, batch));
    }
    // Another client of the same operator, on its own connection to the data server.
    TDM& secondClient()
    {
        // A further call destroys the previous client, and references to it dangle.
        other = std::make_unique<TDM>();
        other->DBConn.SetConnectionString(connectionString());
        other->DBConn.Open();
        EXPECT_EQ(logIn(other->DBConn, 1, seededPassword(1)), 0);
        return *other;
    }
    std::unique_ptr<modules::cash::TTCB002Form_1> form;
    std::unique_ptr<TDM> other;
};

// The same with the bank stand-in on loopback, whose address the account
// set's bank-link settings name.
class BankLinkTest : public PayBatchesTest {
protected:
    void SetUp() override
    {
        PayBatchesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('TCB013_HOST', '127.0.0.1'), ('TCB013_PORT', '%1')").arg(service.port()));
    }
    // Not owned: the service holds the object. Declared before service so that this nullptr
    // initializer cannot overwrite the pointer the factory stores.
    BankComService* bank = nullptr;
    ServiceThread service{[this] {
        auto s = std::make_unique<BankComService>();
        bank = s.get();
        return s;
    }};
};

} // namespace orvia::testing
