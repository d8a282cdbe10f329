/*
 * Checks the start of the client from its command line to a working login. The first two tests
 * need no database: they parse start lines, derive the login type, and send a restart line through
 * the builder and back through the parser. The third is one long chain in which each step uses
 * what the one before it left: the embedded default makes its account sets, SQL reads the demo
 * rows, the demo bank is queried at the address those rows give, and the login dialog then enters
 * the same set through the embedded server. The password given to createDemo is the one typed at
 * the login.
 */
#include "../localservice/ServiceFixture.h"
#include "app/console/TTCPClientConnect.h"
#include "app/login/LoginGlobals.h"
#include "app/login/TLoginForm.h"
#include "app/startup/CommandLine.h"
#include "app/startup/EmbeddedDefault.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/schema/declarations/BankDeclaration.h"
#include "database/procedures/ProcedureSupport.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/servicelinks/BankCom.h"
#include "framework/data/transport/DataServerClient.h"
#include "protocol/DataPacket.h"
#include "platform/ui/MessageBox.h"

#include <QFileInfo>
#include <QDateTime>
#include <QPushButton>
#include <QTemporaryDir>
#include <array>
#include <string_view>
#include <sys/stat.h>

namespace orvia::testing {
namespace {

TEST(CommandLine, KeysInAnyCaseValuesUpperCasedTheLaterItemWins)
{
    // Items end at a space or a comma, but quotes hold an item together, so "aHostName=host a,b"
    // keeps both characters in its value.
    const TCommandLine a = ParseCommandLine(
        QStringLiteral("/opt/orvia aservername=srv1,aSuiteName=acc aUserName=Li \"aHostName=host a,b\" aServerName=srv2 "
                       "aParentHandle=abc aPassword=secret"));
    EXPECT_EQ(a.ServerName, u"SRV2");
    EXPECT_EQ(a.SuiteName, u"ACC");
    EXPECT_EQ(a.UserName, u"LI");
    EXPECT_EQ(a.HostName, u"HOST A,B");
    EXPECT_EQ(a.ParentHandle, 0) << "letters leave the handle at 0";
    EXPECT_EQ(a.Password, u"SECRET") << "read, so that the start-up can warn and ignore it";

    // Server and suite together give type 2; a server alone, or nothing, gives 1. An explicit
    // aLoginType wins over that: the third line names both server and suite and still yields 1.
    const struct {
        const char* line;
        const char* type;
    } types[] = {{"p aServerName=s aSuiteName=a", "2"}, {"p aServerName=s", "1"}, {"p aServerName=s aSuiteName=a aLoginType=1", "1"},
                 {"p", "1"}, {"p aLoginType=3 aExteriorID=77", "3"}};
    for (const auto& t : types)
        EXPECT_EQ(DecideLoginType(ParseCommandLine(QString::fromLatin1(t.line))), QString::fromLatin1(t.type)) << t.line;
}

TEST(CommandLine, ARestartLineReadsBackToTheSameValuesWithoutThePassword)
{
    TCommandLine v;
    // The quotes in this name and the space in the program's path below are the hard cases:
    // without escaping, the parser would split the line in the wrong places.
    v.ServerName = QStringLiteral("srv \"main\"");
    v.HostName = QStringLiteral("host");
    v.SuiteName = QStringLiteral("Acc_1");
    v.UserName = QStringLiteral("admin");
    v.Password = QStringLiteral("secret");
    v.FromSAAS = QStringLiteral("1");
    v.LoginType = QStringLiteral("2");
    v.ExteriorID = QStringLiteral("x9");
    v.ParentHandle = 4242;
    const QString line = BuildRestartCommandLine(QStringLiteral("/opt/orvia dir/orvia"), v);
    // Compared without regard to case, so a password written as SECRET would fail here too.
    EXPECT_FALSE(line.contains(u"secret", Qt::CaseInsensitive));
    const TCommandLine back = ParseCommandLine(line);
    EXPECT_EQ(back.ServerName, v.ServerName.toUpper());
    EXPECT_EQ(back.HostName, u"HOST");
    EXPECT_EQ(back.SuiteName, u"ACC_1");
    EXPECT_EQ(back.UserName, u"ADMIN");
    EXPECT_TRUE(back.Password.isEmpty());
    EXPECT_EQ(back.FromSAAS, u"1");
    EXPECT_EQ(back.LoginType, u"2");
    EXPECT_EQ(back.ExteriorID, u"X9");
    EXPECT_EQ(back.ParentHandle, 4242);

    // The password travels in an environment variable instead of the line. The order of the two
    // calls matters: the first takes the value away, which is why the second finds nothing.
    qputenv(RestartPasswordVariable, "handed-over");
    EXPECT_EQ(TakeRestartPassword(), u"handed-over");
    EXPECT_TRUE(TakeRestartPassword().isEmpty()) << "read once";
}

// The embedded default over a new data folder: its first run makes DEMO, and
// the login reaches it as "(local)" through its private sockets.
TEST(EmbeddedDefault, TheFirstRunMakesTheDemoAccountSetThatTheLoginReachesAsLocal)
{
    procedures::registerAccountSetProcedures();
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed before the temporary folder is removed. It also has
    // to live to the end of the test, because the login below talks to its server.
    EmbeddedDefault embedded(dir.filePath(QStringLiteral("orvia")));
    embedded.start();
    ASSERT_TRUE(embedded.firstRun());
    // start() alone leaves firstRun() true; it turns false once the demo is made.
    embedded.createDemo(QStringLiteral("chosen1"));
    EXPECT_FALSE(embedded.firstRun());
    EXPECT_EQ(embedded.store().list(), (QStringList{QStringLiteral("DEMO"), QStringLiteral("DEMO_SOURCE")})) << "and the set it imports from";
    {
        // A demo set: the modules' demo rows are there to try (the organisation's companies among them).
        auto demo = db::Connection::open(embedded.store().settingsOf(QStringLiteral("DEMO")));
        procedures::ProcSql sql(*demo);
        EXPECT_EQ(sql.scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'DemoAccountSet'")).value_or(Variant()).toString(),
                  QStringLiteral("1"));
        EXPECT_EQ(sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TAF022")).value_or(Variant(0)).toInt(), 3);
        // Its bank link names the bank stand-in running beside it, which holds the demo's bank accounts.
        const QString address = bankComAddressFromConfig([&](const QString& key) {
            // The address is built from the set's own TAS007 rows, so it follows the port the bank
            // really got.
            return sql.scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = ?"), {Variant(key)}).value_or(Variant()).toString();
        });
        ASSERT_TRUE(embedded.demoBankRunning()) << "the demo's bank runs on its port or, that taken, on a free one it names";
        QByteArray balances;
        // Only the returned status is compared; the content of balances is not checked.
        for (const auto& account : schema::declarations::DemoBankAccounts)
            EXPECT_EQ(GetIBankCom(false, address)->QueryBalance(1, QString::fromLatin1(account.accounts), balances), QStringLiteral("0"));
        // It holds the transactions the demo's records hold as imported, under the same vouchers at the same moments.
        namespace decl = schema::declarations;
        // Each entry is the voucher, a space, then the moment, as in "V1 2026-12-10 09:30:00". The
        // bank's answer is brought to the same form below so that the two lists can be compared
        // directly.
        QStringList held;
        auto records = demo->query(QStringLiteral("SELECT BankSquareNo, BankSquareDt FROM TCB013 WHERE AccountNo = ? ORDER BY BankSquareDt"),
                                   std::span<const Variant>(std::array{Variant(QString::fromLatin1(decl::DemoBankTransactionAccount))}));
        while (records->next()) held << records->getString(0).trimmed() + u' ' + records->getDateTime(1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ASSERT_EQ(held.size(), int(std::size(decl::DemoBankTransactions)));
        QString accounts;
        // Records know the account by accountNo while the bank is asked by accounts, hence the
        // lookup. The string_view makes == compare the text and not the pointers.
        for (const auto& account : decl::DemoBankAccounts)
            if (std::string_view(account.accountNo) == decl::DemoBankTransactionAccount) accounts = QString::fromLatin1(account.accounts);
        // Section 1 between spaces is the date. The rows are sorted by moment, so the first and
        // last entries bound the period to ask for.
        const QDate first = QDate::fromString(held.first().section(u' ', 1, 1), Qt::ISODate), last = QDate::fromString(held.last().section(u' ', 1, 1), Qt::ISODate);
        const DataPacket answer = DataPacket::fromBytes(GetIBankCom(false, address)->QueryAdapter(
            1, accounts, first.toString(QStringLiteral("yyyyMMdd")), last.toString(QStringLiteral("yyyyMMdd"))));
        QStringList booked;
        for (int r = 0; r < int(answer.rows.size()); ++r) {
            // The bank's time has its date in the first ten characters and its clock from position
            // 11 with dots: "2026-12-10-09.30.00" becomes "2026-12-10 09:30:00".
            const QString time = answer.value(r, QStringLiteral("Time"));
            booked << answer.value(r, QStringLiteral("VouhNo")) + u' ' + time.left(10) + u' ' + time.mid(11, 8).replace(u'.', u':');
        }
        // List equality includes the order, so the bank must also answer from oldest to newest.
        EXPECT_EQ(booked, held);
    }
    struct stat st{};
    // serverText() is a path in the file system, which is why stat() can read its mode; the login
    // is given the same text below.
    ASSERT_EQ(::stat(QFile::encodeName(embedded.serverText()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "only this user reaches the data server";
    ASSERT_EQ(::stat(QFile::encodeName(embedded.dataFolder()).constData(), &st), 0);
    // The mask 0077 looks at group and others only; the owner's bits are left open, unlike the
    // exact 0600 above.
    EXPECT_EQ(st.st_mode & 0077, 0u);

    // The globals are shared by the whole process, so they are reset first and given the embedded
    // server before the dialog is initialized.
    loginGlobals() = LoginGlobals{};
    loginGlobals().EmbeddedServerText = embedded.serverText();
    SetRemoteMode();
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter presenting(&boxes);
    {
        // Declared before the dialog, which is handed its address, so it is destroyed after it.
        TDM dm;
        TLoginForm dialog;
        dialog.SetDataModule(&dm);
        dialog.Initialize();
        // Full-width brackets and capitals on purpose: this spelling has to reach the embedded
        // server as well.
        dialog.cbxServerName->setEditText(QStringLiteral("（LOCAL）"));
        dialog.cbxSuiteName->setEditText(QStringLiteral("DEMO"));
        dialog.cbxUserName->setEditText(QStringLiteral("ADMIN"));
        dialog.cbxPassword->setText(QStringLiteral("chosen1"));
        dialog.show();
        // The dialog is shown without a modal loop, so the result must be set by the time click()
        // returns.
        dialog.btnOK->click();
        EXPECT_EQ(dialog.ModalResult(), mrOk) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
        // The demo's origin answers through the data server: its receipts can be imported at once.
        auto origins = bills::openRows(dm.DBConn, QStringLiteral("SELECT DataOriginNo FROM TAF340"));
        ASSERT_EQ(origins->RecordCount(), 1);
        const QString origin = origins->Fields(0).AsString().trimmed();
        // Points the demo's single origin at DEMO_SOURCE, the second set that createDemo made.
        bills::callProcedure(dm.DBConn, QStringLiteral("TestOutsideOrigin"),
                             {{QStringLiteral("@DataOriginNo"), Variant(origin)}, {QStringLiteral("@OriginDataName"), Variant(QStringLiteral("示例来源账套"))},
                              {QStringLiteral("@DataOriginServiceName"), Variant(QStringLiteral("(LOCAL)"))},
                              {QStringLiteral("@DataOriginSuiteNmName"), Variant(QStringLiteral("DEMO_SOURCE"))},
                              {QStringLiteral("@DBType"), Variant(QStringLiteral("3"))}, {QStringLiteral("@LoginType"), Variant(QStringLiteral("2"))}});
        TADOStoredProc receipts;
        receipts.SetConnection(&dm.DBConn);
        receipts.SetProcedureName(QStringLiteral("OpenOutsideRows"));
        // Only the origin's number is passed here, not its server or set, so the rows depend on
        // what is stored for that origin.
        receipts.Parameters().ParamByName(QStringLiteral("@DataOriginNo")).SetValue(origin);
        receipts.Parameters().ParamByName(QStringLiteral("@BlKindNo")).SetValue(QStringLiteral("TBC001"));
        receipts.Parameters().ParamByName(QStringLiteral("@ViewName")).SetValue(QStringLiteral("VBC001_Import"));
        receipts.Open();
        EXPECT_GT(receipts.RecordCount(), 3);
    }
    // These settings and connections outlive the test's objects. They are put back after the block
    // above has destroyed the data module and dialog, and while the embedded server still exists.
    GetServiceClient().RelayThroughDataServer = false;
    ServiceProgramReady = false;
    DisconnectDataClients();
}

} // namespace
} // namespace orvia::testing
