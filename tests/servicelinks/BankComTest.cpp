// The bank-communication client against the stand-in service on loopback.
#include "framework/data/servicelinks/BankCom.h"
#include "framework/data/servicelinks/PublicInterface.h"
#include "protocol/DataPacket.h"
#include "platform/net/HttpExchange.h"
#include "platform/net/ServiceThread.h"
#include "protocol/soap/SoapConverter.h"
#include "protocol/TextCipher.h"
#include "services/bankcom/BankComService.h"
#include "platform/core/BusinessClock.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

// The tests never add these two accounts, so a newly made BankComService has to know both, with
// enough money on the payer's for the payment of 12345.
const QString kPayer = QStringLiteral("6222020200001234567");
const QString kPayee = QStringLiteral("6222020200007654321");

// GoogleTest makes a new fixture object for each test, so each one talks to its own service on its
// own port.
class BankComTest : public ::testing::Test {
protected:
    ServiceThread service{[] { return std::make_unique<BankComService>(); }};
    QString address() const { return bankComAddress(QStringLiteral("127.0.0.1"), QString::number(service.port())); }

    // Asks for a comma-separated list of accounts and returns the balances by account number. The
    // call returns "0" on success and hands the data back as a packet in out.
    std::map<QString, qint64> balances(const QString& list)
    {
        QByteArray out;
        EXPECT_EQ(GetIBankCom(false, address())->QueryBalance(1, list, out), QStringLiteral("0"));
        const DataPacket p = DataPacket::fromBytes(out);
        std::map<QString, qint64> result;
        for (int r = 0; r < int(p.rows.size()); ++r)
            result[p.value(r, QStringLiteral("AccNo"))] = p.value(r, QStringLiteral("Balance")).toLongLong();
        return result;
    }
};

// Cells are matched to fields by position, so each row must follow the order of the names below:
// payment number, payer account and name, payee account and name, amount.
DataPacket payments(const std::vector<QStringList>& rows)
{
    DataPacket p;
    for (const char* f : {"PayBN", "PayAccNo", "PayAccNameCN", "RecAccNo", "RecAccNameCN", "PayAmt"}) p.addField(QString::fromLatin1(f));
    for (const QStringList& row : rows) p.appendRow(row);
    return p;
}

} // namespace

TEST_F(BankComTest, PaymentChangesTheBalancesItReports)
{
    const auto before = balances(kPayer + u',' + kPayee);
    // Stops here if an account is missing, since at() would throw further down.
    ASSERT_EQ(before.size(), 2u);

    QByteArray answer;
    const DataPacket request = payments({
        {QStringLiteral("P001"), kPayer, QStringLiteral("基本户"), kPayee, QStringLiteral("一般户"), QStringLiteral("12345")},
        {QStringLiteral("P002"), kPayer, QStringLiteral("基本户"), QStringLiteral("6228"), QStringLiteral("外单位"), QStringLiteral("999999999999")},
        {QStringLiteral("P001"), kPayer, QStringLiteral("基本户"), kPayee, QStringLiteral("一般户"), QStringLiteral("1")},
    });
    // "0" speaks for the call as a whole, not for its payments: two of the three rows are refused
    // and it still succeeds. Each row's own outcome is in PayState, in the order of the request.
    ASSERT_EQ(GetIBankCom(false, address())->PayentAdapter(1, request.toBytes(), answer), QStringLiteral("0"));
    const DataPacket result = DataPacket::fromBytes(answer);
    ASSERT_EQ(result.rows.size(), 3u);
    EXPECT_EQ(result.value(0, QStringLiteral("PayState")), QStringLiteral("1"));
    EXPECT_FALSE(result.value(0, QStringLiteral("InfoEx")).isEmpty());
    EXPECT_EQ(result.value(1, QStringLiteral("PayState")), QStringLiteral("9")) << "not covered by the balance";
    EXPECT_EQ(result.value(2, QStringLiteral("PayState")), QStringLiteral("9")) << "a PayBN is paid once";

    const auto after = balances(kPayer + u',' + kPayee);
    // The exact difference also shows that the refused rows moved nothing. Had the repeated P001
    // been paid, its amount of 1 would have made this 12346.
    EXPECT_EQ(after.at(kPayer), before.at(kPayer) - 12345);
    EXPECT_EQ(after.at(kPayee), before.at(kPayee) + 12345);

    // The payment shows as a debit of today's transactions and its state becomes final.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // The first and last day are both today, so the range includes its ends. The refused payments
    // leave no transaction, hence the single row.
    const DataPacket tx = DataPacket::fromBytes(GetIBankCom(false, address())->QueryAdapter(1, kPayer, today, today));
    ASSERT_EQ(tx.rows.size(), 1u);
    EXPECT_EQ(tx.value(0, QStringLiteral("Drcrf")), QStringLiteral("1"));
    EXPECT_EQ(tx.value(0, QStringLiteral("Amount")), QStringLiteral("12345"));
    EXPECT_EQ(tx.value(0, QStringLiteral("Balance")).toLongLong(), after.at(kPayer));

    DataPacket query;
    query.addField(QStringLiteral("PayBN"));
    query.addField(QStringLiteral("InfoEx"));
    // The query hands back the InfoEx received with the payment's answer. The second row asks for
    // a number that was never paid.
    query.appendRow({QStringLiteral("P001"), result.value(0, QStringLiteral("InfoEx"))});
    query.appendRow({QStringLiteral("NOPE"), QString()});
    QByteArray states;
    ASSERT_EQ(GetIBankCom(false, address())->QueryPayAdapter(1, query.toBytes(), states), QStringLiteral("0"));
    const DataPacket s = DataPacket::fromBytes(states);
    // P001 was answered with 1 when it was paid and now stands at 7. The unknown number gets 8 in
    // its own row, without failing the call.
    EXPECT_EQ(s.value(0, QStringLiteral("PayState")), QStringLiteral("7"));
    EXPECT_EQ(s.value(1, QStringLiteral("PayState")), QStringLiteral("8"));
}

TEST_F(BankComTest, UnknownAccountIsAnErrorText)
{
    QByteArray out;
    // The failure comes back as the returned text, not as an exception, so callers have to compare
    // the result with "0".
    EXPECT_NE(GetIBankCom(false, address())->QueryBalance(1, QStringLiteral("000"), out), QStringLiteral("0"));
}

TEST_F(BankComTest, ReplayedEnvelopeIsRefusedAsAFault)
{
    const SoapCall call{soapInterface(QStringLiteral("IBankCom")).ns, QStringLiteral("GetRemoteServerDateTime"), {}};
    // Built once and posted twice, so both requests carry the same bytes. Repeating a call through
    // the client is fine, as the two balance queries of the payment test show; it is the reused
    // envelope that is refused.
    const QByteArray request = TOPToSoapDomConvert::BuildRequest(call);
    const QUrl url(address());
    // The inner quotes are part of the header value, as SOAP 1.1 has it.
    const QList<QPair<QByteArray, QByteArray>> headers{{"SOAPAction", "\"urn:BankComIntf-IBankCom#GetRemoteServerDateTime\""}};
    const HttpAnswer first = httpExchange(url, "POST", headers, request, 5000);
    EXPECT_EQ(first.status, 200);
    EXPECT_NO_THROW(TOPToSoapDomConvert::ParseResponse(first.body));
    const HttpAnswer second = httpExchange(url, "POST", headers, request, 5000);
    // A fault travels with status 500 and still has a SOAP body, so the answer is parsed to get at
    // its text.
    EXPECT_EQ(second.status, 500);
    try {
        TOPToSoapDomConvert::ParseResponse(second.body);
        // Reached only if the parser did not throw. Just ESoapFault is caught, so an exception of
        // another type fails the test too.
        ADD_FAILURE() << "the replay was answered";
    } catch (const ESoapFault& e) {
        EXPECT_EQ(e.message(), QStringLiteral("非法数据！"));
    }
}

TEST_F(BankComTest, ClockSyncAndWsdlBinding)
{
    // The offset is process-wide and may be left over from another test. Setting it to 0 also
    // makes the next sync ask the service again.
    setSoapClockOffset(0);
    SyncBankServerOffset(address());
    EXPECT_EQ(SoapClockOffset(), 0) << "same clock on both ends";

    // A WSDL binding reads the endpoint from the service's document.
    const QString wsdl = QStringLiteral("http://127.0.0.1:%1/bankcom/BankComAdapter.dll/wsdl/IBankCom").arg(service.port());
    auto bound = GetIBankCom(true, wsdl);
    // With a WSDL binding the URL stays empty, and the service and port names select the endpoint
    // within the document.
    EXPECT_TRUE(bound->rio().URL.isEmpty());
    EXPECT_EQ(bound->rio().Service, QStringLiteral("IBankComservice"));
    EXPECT_EQ(bound->rio().Port, QStringLiteral("IBankComPort"));
    // Serials count days, so 1.0 / 24 / 60 allows a difference of one minute.
    EXPECT_NEAR(bound->GetRemoteServerDateTime().serial(), BusinessClock::now().serial(), 1.0 / 24 / 60);

    auto byDefault = GetIBankCom(true);
    EXPECT_TRUE(byDefault->rio().URL.isEmpty());
    // Only the end is compared, leaving the host open. The comparison is case-sensitive, and the
    // default path has bankcomAdapter.dll with a small b, unlike the location used above.
    EXPECT_TRUE(byDefault->rio().WSDLLocation.endsWith(u"/bankcom/bankcomAdapter.dll/wsdl/IBankCom"));
}

TEST(BankComClock, TheOffsetIsTheWholeMinutesTheServiceIsAheadAndIsLearntOnce)
{
    struct Case {
        qint64 aheadSeconds;
        int64_t minutes;
    };
    // 3 * 3600 + 170 is 10970 seconds, or 182.8 minutes, giving 182. The other case is -2750
    // seconds, or -45.8 minutes, giving -45: the fraction is cut towards zero, not rounded down to
    // -46. Both lie well off a whole minute, so a short delay in the call does not change the
    // result.
    for (const Case& c : {Case{3 * 3600 + 170, 182}, Case{-(45 * 60 + 50), -45}}) {
        ServiceThread skewed{[c] {
            auto service = std::make_unique<BankComService>();
            service->setClockAheadSeconds(c.aheadSeconds);
            return service;
        }};
        const QString address = bankComAddress(QStringLiteral("127.0.0.1"), QString::number(skewed.port()));
        // Without this the second case would keep the 182 learnt in the first.
        setSoapClockOffset(0);
        SyncBankServerOffset(address);
        EXPECT_EQ(SoapClockOffset(), c.minutes) << c.aheadSeconds;
        // Learnt once: a later call asks nothing (a service that is gone does not matter).
        EXPECT_NO_THROW(SyncBankServerOffset(QStringLiteral("http://127.0.0.1:1/bankcom")));
        EXPECT_EQ(SoapClockOffset(), c.minutes);
    }
    // A service that does not answer leaves the offset 0 and says so.
    setSoapClockOffset(0);
    EXPECT_THROW(SyncBankServerOffset(QStringLiteral("http://127.0.0.1:1/bankcom")), std::exception);
    EXPECT_EQ(SoapClockOffset(), 0);
}

TEST(BankComConfig, AddressNeedsHostAndPort)
{
    struct Case {
        QString host, port, expected;
    } cases[] = {
        {QStringLiteral("10.0.0.5"), QStringLiteral("8080"), QStringLiteral("http://10.0.0.5:8080/bankcom/BankComAdapter.dll/soap/IBankCom")},
        {QString(), QStringLiteral("8080"), QStringLiteral("没有设置服务器IP地址！")},
        {QStringLiteral("10.0.0.5"), QString(), QStringLiteral("没有设置服务器端口号！")},
    };
    for (const Case& c : cases) {
        QString got;
        try {
            // The reader is asked by key: TCB013_HOST gives the host, any other key the port. A
            // missing value surfaces as an exception, so got holds either the address or the
            // message, and one comparison serves both.
            got = bankComAddressFromConfig([&](const QString& key) { return key == u"TCB013_HOST" ? c.host : c.port; });
        } catch (const Exception& e) {
            got = e.message();
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(AppServerLink, EmptyHostFailsInTheTransport)
{
    auto link = GetAppServerInterface();
    // Without a host the link is still created, with nothing between the slashes. The error only
    // comes with the first call.
    EXPECT_EQ(link->rio().URL, QStringLiteral("http:///Tarno/TarnoServer.dll/soap/IPublicInterface"));
    EXPECT_THROW(link->GetBaseTableData(QString(), QStringLiteral("TAF001"), QString()), ESoapError);
}

TEST(BankComLedgerTest, AccountsFromAListAndAMalformedLineNamed)
{
    BankComLedger ledger;
    // Each line holds number, name and balance. The comment line and the blank line are skipped,
    // and the spaces around the second name do not disturb the parsing.
    ledger.addAccounts(QStringLiteral("# demo accounts\n6222000100000000001,演示一户,150000\n\n9558800200000000002, 演示二户 ,0\n"));
    EXPECT_EQ(ledger.balance(QStringLiteral("6222000100000000001")), 150000);
    EXPECT_EQ(ledger.balance(QStringLiteral("9558800200000000002")), 0);
    try {
        ledger.addAccounts(QStringLiteral("6222000300000000003,三户,100\n6222000400000000004,四户,很多\n"));
        ADD_FAILURE() << "a balance that is no number was taken";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(u"第2行")) << e.message().toStdString();
    }
    // balance gives 0 for an unknown account as well, so a 0 alone does not prove that an account
    // exists. Here it shows that the 100 of the valid first line was not taken over.
    EXPECT_EQ(ledger.balance(QStringLiteral("6222000300000000003")), 0) << "a malformed list adds nothing";
}
