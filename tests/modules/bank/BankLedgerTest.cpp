// The online bank ledger: subtotals per bank kind and per company over the
// latest balances, and "查询余额" against the bank stand-in on loopback
// storing one row per account and day, a second fetch that day replacing it.
#include "tests/modules/bank/PayBatchesFixture.h"

#include "modules/bank/ledger/TBankBalanceLedger.h"
#include "protocol/DataPacket.h"

using namespace orvia;
using namespace orvia::modules::bank;
using namespace orvia::testing;

namespace {

// Flattens each row to "company|bank kind|account|balance", so one comparison covers content and
// order. A dash marks a balance that is not known, which is different from zero.
QStringList shown(const std::vector<LedgerAccount>& rows)
{
    QStringList out;
    for (const LedgerAccount& r : rows)
        out << QStringList{r.comNm, r.bankKindName, r.accountName, r.balance ? r.balance->toString() : QStringLiteral("-")}.join(u'|');
    return out;
}

} // namespace

// Needs neither database nor bank, hence a plain TEST outside the fixture.
TEST(BankLedgerRowsTest, SubtotalsPerBankKindAndPerCompany)
{
    // The accounts come already grouped by company and bank kind. A2 has no balance, and A3's 0.25
    // shows that fractions survive the sums.
    const std::vector<LedgerAccount> accounts = {
        {"C1", "一公司", 1, "工商银行", "基本户", "A1", Currency::fromInt(100)},
        {"C1", "一公司", 1, "工商银行", "一般户", "A2", std::nullopt},
        {"C1", "一公司", 0, "其它银行", "招行户", "A3", *Currency::parse(QStringLiteral("0.25"))},
        {"C1", "一公司", 0, "其它银行", "建行户", "A4", Currency::fromInt(50)},
        {"C2", "二公司", 1, "工商银行", "基本户", "B1", Currency::fromInt(7)},
    };
    // An unknown balance keeps its row but adds nothing: the first bank's subtotal is 100. The
    // other bank gives 0.25 + 50 = 50.25, and the company 100 + 50.25 = 150.25. A bank's total has
    // its label in the account column, a company's in the bank column.
    EXPECT_EQ(shown(LedgerRows(accounts, true, true)), (QStringList{
                                                           "一公司|工商银行|基本户|100", "一公司|工商银行|一般户|-", "一公司|工商银行|合计|100",
                                                           "一公司|其它银行|招行户|0.25", "一公司|其它银行|建行户|50", "一公司|其它银行|合计|50.25",
                                                           "一公司|合计||150.25", "二公司|工商银行|基本户|7", "二公司|工商银行|合计|7", "二公司|合计||7",
                                                       }));
    // With both flags off only the company totals are left, unchanged in amount, and their label
    // moves to the account column.
    EXPECT_EQ(shown(LedgerRows(accounts, false, false)), (QStringList{"一公司||合计|150.25", "二公司||合计|7"}));
    EXPECT_TRUE(LedgerRows({}, true, true).empty());
}

namespace {

const QString First = QStringLiteral("6222000100000000009");
const QString Second = QStringLiteral("9558800200000000008");

class BankLedgerTest : public BankLinkTest {
protected:
    void SetUp() override
    {
        BankLinkTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // In fen: 1,500.00 and 25.00. RefreshBalances is given the bank's numbers directly, so no
        // TAC009 rows are added here.
        bank->ledger().addAccounts(QStringLiteral("%1,基本户,150000\n%2,一般户,2500\n").arg(First, Second));
    }
    // Row count and sum in one text, the sum turned back into fen: two rows of 1,500.00 and 25.00
    // read "2/152500".
    QString stored()
    {
        return text(QStringLiteral("SELECT COUNT(*) || '/' || CAST(SUM(Balance) * 100 AS INTEGER) FROM TCB033"));
    }
};

TEST_P(BankLedgerTest, AFetchStoresOneRowPerAccountAndDayAndASecondFetchThatDayReplacesIt)
{
    TBankBalanceLedger ledger(dm->DBConn);
    // The empty entry stands for an account without a number; it is passed over and does not spoil
    // the fetch for the others.
    ledger.RefreshBalances({First, Second, QString()});
    EXPECT_EQ(stored(), QStringLiteral("2/152500"));

    DataPacket p;
    for (const char* f : {"PayBN", "PayAccNo", "PayAccNameCN", "RecAccNo", "RecAccNameCN", "PayAmt"}) p.addField(QString::fromLatin1(f));
    // Changes a balance between the fetches, since otherwise replaced rows would look like kept
    // ones. First falls by 500 fen to 149500, and with Second's 2500 the sum is 152000.
    p.appendRow({QStringLiteral("L1"), First, QStringLiteral("基本户"), QStringLiteral("6228"), QStringLiteral("外单位"), QStringLiteral("500")});
    QByteArray answer;
    ASSERT_EQ(bank->ledger().pay(p.toBytes(), answer), QStringLiteral("0"));
    ledger.RefreshBalances({First, Second});
    EXPECT_EQ(stored(), QStringLiteral("2/152000")) << "the day's rows replaced";
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(Balance * 100 AS INTEGER) FROM TCB033 WHERE AccountNo = '%1'").arg(First)), QStringLiteral("149500"));

    // Here no number is left once the empty one is passed over, so the call is refused instead of
    // doing nothing.
    EXPECT_EQ(refusal([&] { ledger.RefreshBalances({QString()}); }), QStringLiteral("界面没有可查询余额的账户！"));
    // One number unknown to the bank fails the whole fetch, even with a good one beside it. Only
    // the start of the message is fixed here.
    EXPECT_TRUE(refusal([&] { ledger.RefreshBalances({First, QStringLiteral("6222999")}); }).startsWith(u"查询账户余额失败，"));
    EXPECT_EQ(stored(), QStringLiteral("2/152000")) << "a refused fetch stores nothing";
    // Comes last because no fetch can reach the bank without the port.
    direct(QStringLiteral("UPDATE TAS007 SET CfgText = '' WHERE CfgNo = 'TCB013_PORT'"));
    EXPECT_EQ(refusal([&] { ledger.RefreshBalances({First}); }), QStringLiteral("没有设置服务器端口号！"));
}

} // namespace

ORVIA_BOTH_BACKENDS(BankLedgerTest);
