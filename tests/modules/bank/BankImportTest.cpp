// "从…互联系统导入": the transactions the bank stand-in on loopback reports
// for the ticked accounts become bank records once each, also when one
// second holds a debit and a credit of one amount; a second run adds none.
#include "tests/modules/bank/PayBatchesFixture.h"

#include "modules/bank/records/TBankTransactionImport.h"
#include "modules/bank/records/TTCB013ImportForms.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include "protocol/DataPacket.h"

using namespace orvia;
using namespace orvia::modules::bank;
using namespace orvia::testing;

namespace {

const QString Basic = QStringLiteral("6222000100000000009");
const QString General = QStringLiteral("9558800200000000008");

class BankImportTest : public BankLinkTest {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before bank is used.
        BankLinkTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        bank->ledger().addAccounts(QStringLiteral("%1,九公司基本户,100000\n%2,九公司一般户,100000\n").arg(Basic, General));
        // YH9 is only updated, so the base SetUp must already have created it. Bank kind 1 is the
        // link's; YH7 below has kind 0 and stays out of the dialog's list.
        direct(QStringLiteral("UPDATE TAC009 SET Accounts = '%1', OpenAccountBankKindNo = 1 WHERE AccountNo = 'YH9'").arg(Basic));
        direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, TotalAccountMark, "
                              "MinusBalanceMark, AccountStartBalance, Accounts, OpenAccountBankKindNo) VALUES ('YH8', 'YH8', '九公司一般户', 'C9', 1, 1, 0, 0, 0, '%1', 1)")
                   .arg(General));
        // An account at another bank is not the link's.
        direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, TotalAccountMark, "
                              "MinusBalanceMark, AccountStartBalance, Accounts, OpenAccountBankKindNo) VALUES ('YH7', 'YH7', '九公司建行户', 'C9', 1, 1, 0, 0, 0, "
                              "'6217000000000007', 0)"));
    }
    // The two accounts pay each other the same amount within one second.
    void payEachOther()
    {
        DataPacket p;
        // The values in each appendRow follow this order of fields.
        for (const char* f : {"PayBN", "PayAccNo", "PayAccNameCN", "RecAccNo", "RecAccNameCN", "PayAmt"}) p.addField(QString::fromLatin1(f));
        // One call carries both payments. Each is a debit for its payer and a credit for its
        // payee, so the two make four transactions, two per account. 12345 fen becomes 123.45 in
        // the records.
        p.appendRow({QStringLiteral("T1"), Basic, QStringLiteral("基本户"), General, QStringLiteral("一般户"), QStringLiteral("12345")});
        p.appendRow({QStringLiteral("T2"), General, QStringLiteral("一般户"), Basic, QStringLiteral("基本户"), QStringLiteral("12345")});
        QByteArray answer;
        // A failed ASSERT leaves only this helper; the calling test goes on and then fails on its
        // own counts.
        ASSERT_EQ(bank->ledger().pay(p.toBytes(), answer), QStringLiteral("0"));
    }
    QString records(const char* account)
    {
        // The sum narrows the count to payEachOther's transactions. The count comes back as text,
        // hence the quoted numbers in the expectations.
        return text(QStringLiteral("SELECT COUNT(*) FROM TCB013 WHERE AccountNo = '%1' AND BankSquareSum = 123.45").arg(QString::fromLatin1(account)));
    }
};

TEST_P(BankImportTest, EachTransactionIsAddedOnceAndADebitAndACreditInOneSecondAreBothKept)
{
    payEachOther();
    const QDate today = BusinessClock::currentDate();
    TBankTransactionImport import(dm->DBConn);
    // Import returns the number of records it added: two payments times two sides.
    EXPECT_EQ(import.Import({QStringLiteral("YH9"), QStringLiteral("YH8")}, today, today), 4);
    EXPECT_EQ(records("YH9"), QStringLiteral("2"));
    EXPECT_EQ(records("YH8"), QStringLiteral("2"));
    // Two records could also be the same direction twice; two distinct kinds prove that one debit
    // and one credit were kept. Matching duplicates by time and amount alone would have dropped
    // one of them.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(DISTINCT GathPayKindNo) FROM TCB013 WHERE AccountNo = 'YH9'")), QStringLiteral("2"));
    // The debit of YH9 is payment T1 to General. The record keeps the bank's number for the other
    // side and also the code YH8, which is found through that number in TAC009.
    EXPECT_EQ(text(QStringLiteral("SELECT ComNo || '/' || SquareManTempAccounts || '/' || SquareManAccountNo FROM TCB013 WHERE AccountNo = 'YH9' "
                                  "AND GathPayKindNo = '借'")),
              QStringLiteral("C9/") + General + QStringLiteral("/YH8"))
        << "the counterparty's number names our other account";

    // Again, from another client: nothing new.
    TBankTransactionImport again(secondClient().DBConn);
    // A separate connection and import object can know of the first run only through the database,
    // so the check for duplicates must not rest on anything the first object remembers.
    EXPECT_EQ(again.Import({QStringLiteral("YH9"), QStringLiteral("YH8")}, today, today), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB013 WHERE AccountNo IN ('YH8', 'YH9')")), QStringLiteral("4"));
    // A range without transactions adds nothing and goes on.
    EXPECT_EQ(import.Import({QStringLiteral("YH9")}, today.addDays(-10), today.addDays(-9)), 0);
}

// The payments are made first so that an import which wrongly went ahead would have something to
// store; the count of 0 near the end relies on that.
TEST_P(BankImportTest, MissingSettingsAndAnInvertedRangeStopBeforeTheBankIsAsked)
{
    payEachOther();
    const QDate today = BusinessClock::currentDate();
    TBankTransactionImport import(dm->DBConn);
    EXPECT_EQ(refusal([&] { import.Import({QStringLiteral("YH9")}, today, today.addDays(-1)); }), QStringLiteral("开始日期不能大于结束日期！"));
    EXPECT_EQ(refusal([&] { import.Import({}, today, today); }), QStringLiteral("没有勾选账户，不能导入！"));
    // The host is cleared only now, so the two refusals above cannot come from a missing address.
    direct(QStringLiteral("UPDATE TAS007 SET CfgText = '' WHERE CfgNo = 'TCB013_HOST'"));
    EXPECT_EQ(refusal([&] { import.Import({QStringLiteral("YH9")}, today, today); }), QStringLiteral("没有设置服务器IP地址！"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB013 WHERE AccountNo = 'YH9'")), QStringLiteral("0"));
    // The bank joins date and time with a hyphen and parts the time with dots. A month 13 must
    // give an invalid time, not roll over into the next year.
    EXPECT_EQ(TBankTransactionImport::ParseBankTime(QStringLiteral("2027-01-02-09.05.07")), QDateTime(QDate(2027, 1, 2), QTime(9, 5, 7)));
    EXPECT_FALSE(TBankTransactionImport::ParseBankTime(QStringLiteral("2027-13-02-09.05.07")).isValid());
}

TEST_P(BankImportTest, TheDialogsKeepTheServiceAddressAndImportTheTickedAccounts)
{
    payEachOther();
    auto dialog = make<TTCB013ImportBankForm>(700, 500);
    // YH7 has a number too, but its bank kind 0 keeps it out, which leaves YH8 and YH9.
    ASSERT_EQ(dialog->gridResult->count(), 2) << "the accounts at the link's bank with their numbers";

    // "设置": an empty host is refused and nothing stored; the address typed is kept.
    dialog->RunSettings = [this](TTCB013ImportSetForm& settings) {
        settings.Initialize();
        settings.show();
        EXPECT_EQ(settings.Host->text(), QStringLiteral("127.0.0.1"));
        settings.Host->clear();
        // Emptied before the click so that the message read afterwards can only come from it; the
        // ASSERT keeps last() from being called on an empty list.
        boxes.requests.clear();
        settings.btnOK->click();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("服务器IP地址不能为空！"));
        EXPECT_EQ(text(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'TCB013_HOST'")), QStringLiteral("127.0.0.1"));
        settings.Host->setText(QStringLiteral(" localhost "));
        settings.btnOK->click();
    };
    dialog->btnSet->click();
    EXPECT_EQ(text(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'TCB013_HOST'")), QStringLiteral("localhost"));

    boxes.requests.clear();
    dialog->btnImport->click();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("没有勾选账户，不能导入！"));
    // "全选" ticks both accounts and unticks them again.
    dialog->IfCheckAll->click();
    EXPECT_TRUE(dialog->IfCheckAll->isChecked());
    for (int i = 0; i < dialog->gridResult->count(); ++i) EXPECT_EQ(dialog->gridResult->item(i)->checkState(), Qt::Checked);
    dialog->IfCheckAll->click();
    for (int i = 0; i < dialog->gridResult->count(); ++i) EXPECT_EQ(dialog->gridResult->item(i)->checkState(), Qt::Unchecked);
    // Rows are found by the account code kept in UserRole, so the order of the list doesn't
    // matter.
    for (int i = 0; i < dialog->gridResult->count(); ++i)
        if (dialog->gridResult->item(i)->data(Qt::UserRole).toString() == u"YH9") dialog->gridResult->item(i)->setCheckState(Qt::Checked);
    dialog->btnImport->click();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("导入数据成功！"));
    // YH8 is the other side of both payments, yet only the ticked account gets records.
    EXPECT_EQ(records("YH9"), QStringLiteral("2"));
    EXPECT_EQ(records("YH8"), QStringLiteral("0")) << "not ticked";
}

} // namespace

ORVIA_BOTH_BACKENDS(BankImportTest);
