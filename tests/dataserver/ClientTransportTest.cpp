// The client's transport against the real server: server texts, the client a
// connection name chooses, the idle disconnect and the stamp refusal.
#include "tests/support/ServerFixture.h"
#include "framework/data/transport/HelpHost.h"
#include "platform/core/Settings.h"
#include "platform/db/RecordsetFile.h"
#include "tests/support/ServerProcess.h"

#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <thread>

using namespace orvia;
using namespace orvia::testing;

namespace {

TEST(SplitHostPort, ReadsHostPortAndTheLocalName)
{
    struct Case {
        const char16_t* text;
        const char16_t* host;
        int port;
    } cases[] = {
        {u"(local)", u"127.0.0.1", 5847},
        {u"（LOCAL）:6000", u"127.0.0.1", 6000},
        {u"(Local）", u"127.0.0.1", 5847},
        {u"dbhost:6000", u"dbhost", 6000},
        {u"dbhost:abc", u"dbhost", 0},
        {u"dbhost:12x", u"dbhost", 12},
        {u"dbhost", u"dbhost", 5847},
        {u"/run/user/1000/orvia-x/dataserver.sock", u"/run/user/1000/orvia-x/dataserver.sock", 5847},
    };
    for (const Case& c : cases) {
        const SocketAddress a = SplitHostPort(QString::fromUtf16(c.text));
        EXPECT_EQ(a.host, QString::fromUtf16(c.host)) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(a.port, c.port) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(HelpHost, TheHelpServiceIsOnlineWhenItsHostTakesAConnection)
{
    QTemporaryDir dir;
    Settings::useFile(dir.filePath(QStringLiteral("Orvia.ini")));
    ListeningSocket open;
    open.listen(SocketAddress{QStringLiteral("127.0.0.1"), 0});
    const int deadPort = freeLoopbackPort();
    // (the host setting, the state after the probe)
    const struct {
        QString host;
        HelpHostState state;
    } cases[] = {{QStringLiteral("127.0.0.1:%1").arg(open.port()), HelpHostState::Online},
                 {QStringLiteral("(LOCAL):%1").arg(open.port()), HelpHostState::Online},
                 {QStringLiteral("127.0.0.1:%1").arg(deadPort), HelpHostState::Offline},
                 {QString(), HelpHostState::Offline}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host.toStdString());
        Settings::instance().setValue(u"\\Software\\Karvo\\Help\\", u"HelpHost", c.host);
        SetHelpHostOnlineState(HelpHostState::Unknown);
        TestHelpHostOnline();
        EXPECT_EQ(HelpHostOnlineState(), c.state);
    }
    Settings::useFile(Settings::defaultFileName());
}

class ClientTransportTest : public ServerTest {};

TEST_P(ClientTransportTest, ConnectionNamesChooseTheClient)
{
    FaultyRelay relay(SocketAddress{QStringLiteral("127.0.0.1"), serverPort()});
    ASSERT_TRUE(ConnectDataServer(relay.serverText()));
    const int afterConnect = relay.connectionsSeen;
    // The role clients stay connected between requests, whatever the letter case.
    RemoteConnOpen(remote(QStringLiteral("dbconn")));
    RemoteConnOpen(remote(QStringLiteral("DBConn")));
    EXPECT_EQ(relay.connectionsSeen, afterConnect);
    // Any other name: a throw-away client to the main client's server, one per request.
    RemoteConnOpen(remote(QStringLiteral("SomeConnection")));
    RemoteConnOpen(remote(QStringLiteral("OTHER_x")));
    EXPECT_EQ(relay.connectionsSeen, afterConnect + 2);
    // "OTHER_<host>_<port>": a throw-away client to that server, here past the relay.
    RemoteConnOpen(remote(QStringLiteral("OTHER_127.0.0.1_%1").arg(serverPort())));
    EXPECT_EQ(relay.connectionsSeen, afterConnect + 2);
    EXPECT_EQ(relay.requestsSeen, 4);
    // A role client dropped at the end of its thread's work connects again for the next request.
    DisconnectDataClient(QStringLiteral("vqreportgetdatacon"));
    RemoteConnOpen(remote(QStringLiteral("VQReportGetDataCon")));
    DisconnectDataClient(QStringLiteral("VQReportGetDataCon"));
    DisconnectDataClient(QStringLiteral("SomeConnection")); // no lasting client: nothing happens
    RemoteConnOpen(remote(QStringLiteral("VQReportGetDataCon")));
    EXPECT_EQ(relay.connectionsSeen, afterConnect + 4);
}

TEST_P(ClientTransportTest, AnswersThatArriveInPiecesAreReadWhole)
{
    FaultyRelay relay(SocketAddress{QStringLiteral("127.0.0.1"), serverPort()});
    relay.answersInPieces = true;
    ASSERT_TRUE(ConnectDataServer(relay.serverText()));
    // Answers below the compression threshold, above it, and beyond what the first read takes.
    for (const int size : {1, 3000, 100000}) {
        SCOPED_TRACE(size);
        QString text(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i) text[i] = QChar(u'a' + (i * 7919) % 26);
        const auto rs = loadRecordset(RemoteDataSetOpen(remote(), QStringLiteral("SELECT '%1' AS T").arg(text), TParameters()));
        ASSERT_EQ(rs->rowCount(), 1u);
        EXPECT_EQ(cell(*rs, 0, QStringLiteral("T")).toString(), text);
    }
    EXPECT_EQ(relay.connectionsSeen, 1) << "an answer in pieces failed its exchange";
}

TEST_P(ClientTransportTest, IdleClientIsDroppedAndReconnectsQuietly)
{
    TransportTiming t = transportTiming();
    t.idleLimitMs = 100;
    setTransportTiming(t);
    FaultyRelay relay(SocketAddress{QStringLiteral("127.0.0.1"), serverPort()});
    ASSERT_TRUE(ConnectDataServer(relay.serverText()));
    RemoteConnOpen(remote());
    const int before = relay.connectionsSeen;
    // The idle check runs every second; once it has dropped the connection
    // (however late a busy machine runs it), the next request connects anew.
    for (int i = 0; i < 600 && relay.connectionsEnded < before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(relay.connectionsEnded, before) << "the idle client was not dropped";
    EXPECT_NO_THROW(RemoteConnOpen(remote()));
    EXPECT_EQ(relay.connectionsSeen, before + 1);
}

TEST_P(ClientTransportTest, SecondStampRefusalIsRaised)
{
    // A server that accepts no stamp at all refuses the resend as well.
    dataserver::DataServerConfig config = serverConfig();
    config.limits.stampToleranceMinutes = 0;
    startServer(config);
    FaultyRelay relay(SocketAddress{QStringLiteral("127.0.0.1"), serverPort()});
    ASSERT_TRUE(ConnectDataServer(relay.serverText()));
    try {
        RemoteConnOpen(remote());
        FAIL() << "a refused stamp passed";
    } catch (const EDataServerError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("数据未通过服务端合法性检测,具体原因如下：5\r\n  时间戳检查出错。"));
    }
    EXPECT_EQ(relay.requestsSeen, 2);
}

TEST_P(ClientTransportTest, ConnectTestAndProbeOfAServerThatIsNotThere)
{
    // A port nobody listens on: bound and closed again.
    const int deadPort = freeLoopbackPort();
    const QString dead = QStringLiteral("127.0.0.1:%1").arg(deadPort);
    EXPECT_TRUE(ProbeDataServer(QStringLiteral("(LOCAL)"), serverPort()));
    EXPECT_FALSE(ProbeDataServer(QStringLiteral("127.0.0.1"), deadPort));
    EXPECT_TRUE(TestDataServer(serverText()));
    EXPECT_THROW(TestDataServer(dead, 4), ENetError);
    EXPECT_THROW(ConnectDataServer(dead), ENetError);
    // Pointed back at the server, everything works again.
    ASSERT_TRUE(ConnectDataServer(serverText()));
    EXPECT_NO_THROW(RemoteConnOpen(remote()));
}

INSTANTIATE_TEST_SUITE_P(SQLite, ClientTransportTest, ::testing::Values(db::Backend::SQLite), db::testing::backendParamName);

TEST(DataServerProgram, ServesUntilSigtermAndStopsCleanly)
{
    useQuickTiming();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString socket = dir.filePath(QStringLiteral("ds.sock"));
    QProcess program;
    program.start(QStringLiteral(ORVIA_DATASERVER_PROGRAM),
                  {QStringLiteral("--data-folder"), dir.path(), QStringLiteral("--unix-socket"), socket});
    ASSERT_TRUE(program.waitForStarted(30000));
    for (int i = 0; i < 600 && !QFileInfo::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(QFileInfo::exists(socket));
    ASSERT_TRUE(ConnectDataServer(socket));
    EXPECT_EQ(GetDataServerName(), QStringLiteral("(LOCAL)"));

    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(socket));
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError()).contains(QStringLiteral("数据服务器已停止")));
    DisconnectDataClients();

    QProcess help;
    help.start(QStringLiteral(ORVIA_DATASERVER_PROGRAM), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(30000));
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_TRUE(help.readAllStandardOutput().contains("--data-folder"));
}

} // namespace
