// "支付指令提交" and "支付指令查询" against the bank stand-in on loopback,
// whose address the account set's bank-link settings name: the whole batch
// is marked before the bank is called, so it is paid once however the call
// ends; a lost answer leaves the state query, which reads the bank's states
// without paying again.
#include "tests/modules/bank/PayBatchesFixture.h"

#include "modules/bank/batches/TBatchSubmission.h"

using namespace orvia;
using namespace orvia::modules::bank;
using namespace orvia::testing;

namespace {

const QString Payer = QStringLiteral("0200001234567890123");

class BatchSubmissionTest : public BankLinkTest {
protected:
    void SetUp() override
    {
        BankLinkTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        bank->ledger().addAccount(Payer, QStringLiteral("九公司工行"), 1000000);
        direct(QStringLiteral("UPDATE TAC009 SET Accounts = '%1' WHERE AccountNo = 'YH9'").arg(Payer));
    }
    // The batch's payment states by bill number, "-" for none.
    QString states(const QString& batch)
    {
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT COALESCE(PaymentState, '-') FROM TCB012 WHERE BlKindNo = 'TCB011' "
                                                               "AND PayBatch = :Batch ORDER BY PayBN"),
                                    {{QStringLiteral("Batch"), Variant(batch)}});
        QStringList out;
        for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString();
        return out.join(u',');
    }
};

TEST_P(BatchSubmissionTest, ABatchIsPaidOnceAndALostAnswerLeavesOnlyTheStateQuery)
{
    const BatchBill a = paid("100"), b = paid("0.50");
    TTCB011Rule rule(dm->DBConn);
    TBatchSubmission submission(dm->DBConn, rule);
    const QString batch = rule.SaveBatch({a, b}, QStringLiteral("YH9"));

    submission.Submit(batch);
    EXPECT_EQ(states(batch), QStringLiteral("1,1")) << "the bank took both";
    EXPECT_EQ(bank->ledger().balance(Payer), 1000000 - 10050);
    // A second submission is refused before the bank is called.
    EXPECT_TRUE(refusal([&] { submission.Submit(batch); }).contains(u"支付指令查询"));
    EXPECT_EQ(bank->ledger().balance(Payer), 1000000 - 10050);
    submission.QueryStates(batch);
    EXPECT_EQ(states(batch), QStringLiteral("7,7"));

    // The bank books the next batch and the answer is lost on the way back.
    const BatchBill c = paid("20");
    const QString lost = rule.SaveBatch({c}, QStringLiteral("YH9"));
    bank->dropPayAnswers(1);
    EXPECT_TRUE(refusal([&] { submission.Submit(lost); }).contains(u"支付指令查询"));
    EXPECT_EQ(states(lost), QStringLiteral("0")) << "marked as sent, with no answer";
    EXPECT_EQ(bank->ledger().balance(Payer), 1000000 - 10050 - 2000);
    EXPECT_TRUE(refusal([&] { submission.Submit(lost); }).contains(u"支付指令查询"));
    submission.QueryStates(lost);
    EXPECT_EQ(states(lost), QStringLiteral("7"));
    EXPECT_EQ(bank->ledger().balance(Payer), 1000000 - 10050 - 2000) << "booked once";
}

TEST_P(BatchSubmissionTest, WithoutTheServiceAddressNothingIsMarked)
{
    const BatchBill a = paid("100");
    TTCB011Rule rule(dm->DBConn);
    TBatchSubmission submission(dm->DBConn, rule);
    const QString batch = rule.SaveBatch({a}, QStringLiteral("YH9"));
    direct(QStringLiteral("UPDATE TAS007 SET CfgText = '' WHERE CfgNo = 'TCB013_HOST'"));
    EXPECT_EQ(refusal([&] { submission.Submit(batch); }), QStringLiteral("没有设置服务器IP地址！"));
    EXPECT_EQ(states(batch), QStringLiteral("-"));
    EXPECT_EQ(bank->ledger().balance(Payer), 1000000);
}

} // namespace

ORVIA_BOTH_BACKENDS(BatchSubmissionTest);
