#include "ServiceFixture.h"
#include "tests/support/LogIn.h"
#include "app/console/ConsoleInterface.h"
#include "app/console/TTCPClientConnect.h"
#include "framework/data/transport/DataServerClient.h"
#include "framework/data/transport/RemoteOps.h"

#include "platform/core/Gbk.h"
#include "platform/net/BlockingSocket.h"

#include <QDir>
#include <QFileInfo>

namespace orvia::testing {
namespace {

// The login's and the console's requests, relayed through the data server as
// the client sends them.
class RelayTest : public ConsoleRelayTest {
protected:
    // A session of another client process on the account set.
    void openOtherProcess(const QString& accountSet)
    {
        RemoteConnOpen(RemoteConnection{QStringLiteral("DBConn"), QStringLiteral("{0THER-PR0CESS}*DBConn*1"),
                                        connectionStringOf(accountSet)});
    }
};

TEST_P(RelayTest, BeforeTheLoginOnlyTheLoginsOwnCommandsPass)
{
    auto conn = connectTo(acc); // connected, not logged in
    TTCPClientConnect& client = GetServiceClient();
    EXPECT_EQ(client.GetServerName(), u"(LOCAL)");
    // No password reaches the client: only a marker, and NOPASS for a name that is no account set.
    EXPECT_EQ(client.GetDBPass(acc), QString::fromLatin1(service::DataServerCredentialsMarker));
    EXPECT_EQ(client.GetDBPass(QStringLiteral("nosuchset")), u"NOPASS");
    EXPECT_EQ(client.GetDBPass(QStringLiteral("../x")), u"NOPASS");
    QStringList suites;
    GetSuiteNameList(suites);
    EXPECT_TRUE(suites.contains(acc));
    QString version;
    GetVersionInfo(QStringLiteral("FileVersion"), version);
    EXPECT_EQ(version, QString::fromLatin1(service::ServiceVersion));
    // The empty probe.
    EXPECT_EQ(TransmitDataPack(QStringLiteral("(LOCAL)"), service->port(), std::nullopt, 0, false), QByteArray("1"));

    // Everything else waits for a login, and changes nothing meanwhile.
    EXPECT_THROW(client.GetServerTime(), EDataServerError);
    EXPECT_THROW(DeleteSuite(acc), EDataServerError);
    QString path;
    EXPECT_THROW(GetBackupFilePath(path), EDataServerError);
    EXPECT_THROW(ClientCreateSuite(QStringLiteral("Orvia"), QStringLiteral("other"), true), EDataServerError);
    EXPECT_TRUE(store->find(acc));
    // Bytes that are no service request are not passed on at all.
    EXPECT_THROW(TransmitDataPack(QStringLiteral("(LOCAL)"), service->port(), QByteArray("GETSERVERNAME"), 0, false),
                 EDataServerError);
}

TEST_P(RelayTest, ConsoleCommandsRunOnlyForTheSuperUser)
{
    {
        auto conn = loggedInTo(acc, 2);
        EXPECT_GT(GetServiceClient().GetServerTime().serial(), 40000.0); // a logged-in operator's question
        EXPECT_THROW(DeleteSuite(acc), EDataServerError);
        QString connStr;
        EXPECT_THROW(GetDBConnStr(QStringLiteral("master"), connStr), EDataServerError);
    }
    auto conn = loggedInTo(acc, 1);
    QString connStr;
    GetDBConnStr(QStringLiteral("master"), connStr);
    EXPECT_FALSE(connStr.contains(u"Password", Qt::CaseInsensitive)) << connStr.toStdString();
    EXPECT_TRUE(connStr.contains(u"VQSystem") || connStr.contains(store->config().systemDatabase)) << connStr.toStdString();
    QString server, login, password = QStringLiteral("untouched"), type;
    ReadLoginInfo(server, login, password, type);
    EXPECT_TRUE(password.isEmpty()) << "the service's password never travels";

    // A new account set inherits the asking super user's password.
    const QString fresh = uniqueName(QStringLiteral("fresh"));
    EXPECT_EQ(ClientCreateSuite(QStringLiteral("Orvia ERPⅡ"), fresh, true), u"创建账套成功!");
    ASSERT_TRUE(store->find(fresh));
    auto other = connectTo(fresh);
    EXPECT_EQ(logIn(*other, 1, SuperUserPassword), 0);
}

TEST_P(RelayTest, AnAccountSetInUseIsNeitherDeletedNorRestored)
{
    auto conn = loggedInTo(acc, 1);
    const QString victim = createAccountSet(QStringLiteral("victim"));
    QString file;
    GetBackupFileName(victim, 4, file);
    EXPECT_EQ(ClientBackupSuite(victim, file), u"备份账套成功！");
    EXPECT_FALSE(IfUsedSuit(victim));

    openOtherProcess(victim);
    EXPECT_TRUE(IfUsedSuit(victim));
    EXPECT_EQ(DeleteSuite(victim), u"有用户正在使用该账套，不能删除。");
    EXPECT_EQ(ClientRestoreSuite(victim, file), u"有用户正在使用该账套，不能恢复。");
    EXPECT_TRUE(store->find(victim));
    // The caller's own sessions do not count: he may restore the set he works in.
    EXPECT_FALSE(IfUsedSuit(acc));
    QString own;
    GetBackupFileName(acc, 2, own);
    EXPECT_EQ(ClientBackupSuite(acc, own), u"备份账套成功！");
    EXPECT_EQ(ClientRestoreSuite(acc, QFileInfo(own).fileName()).toUpper(), u"OK");
    // Paths outside the backup folder are refused with a clear text.
    EXPECT_TRUE(ClientRestoreSuite(acc, QStringLiteral("/etc/passwd")).contains(u"无效"));
}

TEST_P(RelayTest, DeletionStartsWithABackup)
{
    auto conn = loggedInTo(acc, 1);
    const QString victim = createAccountSet(QStringLiteral("gone"));
    EXPECT_EQ(DeleteSuite(victim), u"删除账套成功！");
    EXPECT_FALSE(store->find(victim));
    QString folder;
    GetBackupFilePath(folder);
    EXPECT_FALSE(QDir(folder).entryList({QStringLiteral("DEL_%1_*.bak").arg(victim)}).isEmpty());
}

// Loopback TCP is open to every program of every user on the machine: there
// the service answers the login's own questions and nothing that changes or
// hands out an account set.
TEST_P(RelayTest, OnLoopbackTcpTheServiceAnswersOnlyTheLoginsOwnQuestions)
{
    service::LocalServiceConfig config;
    config.listen = SocketAddress{QStringLiteral("127.0.0.1"), 0};
    config.store = storeConfig();
    service::LocalService tcp(config);
    tcp.start();
    const auto ask = [&](const QString& command, const QString& parameter) {
        service::ServiceRecord r;
        r.command = command;
        r.parameter1 = parameter;
        BlockingSocket s = BlockingSocket::connectTo(tcp.address(), 5000);
        s.writeAll(r.encode(), 5000);
        QByteArray answer(4096, '\0');
        qsizetype got = 0, n = 0;
        while ((n = s.readSome(answer.data() + got, answer.size() - got, 5000)) > 0) got += n;
        return fromGbk(answer.left(got)).trimmed();
    };
    EXPECT_TRUE(ask(QStringLiteral("GETSUITENMLIST"), QString()).contains(acc));
    EXPECT_EQ(ask(QStringLiteral("GETDBPASS"), acc), QString::fromLatin1(service::DataServerCredentialsMarker));
    for (const char* command : {"DELETESUITE", "CLIENTBACKUPSUITE", "CLIENTRESTORESUITE", "CLIENTCREATESUITE",
                                "GETDBCONNSTR", "READLOGININFO", "WRITELOGININFO", "CHECKDBCONN", "CLIENTUPDATE"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(ask(QString::fromLatin1(command), acc), QString::fromUtf8(service::RelayOnlyText));
    }
    EXPECT_TRUE(store->find(acc));
    tcp.stop();
}

ORVIA_BOTH_BACKENDS(RelayTest);

} // namespace
} // namespace orvia::testing
