// The server under the load of clients that never log in, as the functional
// properties of it (the figures of memory and time are in bench/dataserver):
// a hundred connections guessing passwords do not make a logged-in
// administrator's saves fail, and thousands of Conn.Open with ever new keys
// leave the sessions, database connections and descriptors bounded while
// other clients are served. On both backends.
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "framework/data/ado/TADOCommand.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/Gbk.h"
#include "platform/core/Settings.h"
#include "protocol/PackSeal.h"
#include "protocol/TParameters.h"
#include "protocol/PackText.h"
#include "protocol/OperatorListTexts.h"

#include <QDir>
#include <QUuid>
#include <atomic>
#include <thread>

using namespace orvia;
using namespace orvia::testing;

namespace {

class BeforeLoginLoadTest : public ClientTest {
protected:
    void TearDown() override
    {
        for (const char* name : {"LoginDelayMs", "LoginFailuresBeforeLock", "LoginPeerDelayMs", "LoginPeerFailuresBeforeLock"})
            Settings::instance().remove(u"\\Software\\Karvo\\DataServer\\", QString::fromLatin1(name));
        ClientTest::TearDown();
    }

    BlockingSocket raw() { return BlockingSocket::connectTo(SocketAddress{QStringLiteral("127.0.0.1"), serverPort()}, 5000); }

    // A key of a client process of its own.
    static QString newProcessKey() { return QUuid::createUuid().toString() + QStringLiteral("*DBConn*1"); }

    // Sends one request and reads its answer's command.
    static QString ask(BlockingSocket& s, const QString& command, const std::vector<QByteArray>& parts)
    {
        const std::vector<QByteArrayView> views(parts.begin(), parts.end());
        s.writeAll(SealDataPack(BuildDataPack(command, views)), 10000);
        char head[5];
        s.readExact(head, 5, 30000);
        QByteArray answer(head, 5);
        answer.resize(qsizetype(readLe32(answer, 1)) + 1);
        s.readExact(answer.data() + 5, answer.size() - 5, 30000);
        return CreateDataPack(DecompressPack(answer)).Unpack(nullptr);
    }

    static int openDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size()); }
};

TEST_P(BeforeLoginLoadTest, AHundredGuessingConnectionsDoNotMakeAnAdministratorsSavesFail)
{
    // No lock-out nor waits: every guess runs the whole password check and
    // writes its failure, as fast as the guessers can send them.
    for (const char* name : {"LoginDelayMs", "LoginPeerDelayMs"})
        Settings::instance().setValue(u"\\Software\\Karvo\\DataServer\\", QString::fromLatin1(name), 0);
    for (const char* name : {"LoginFailuresBeforeLock", "LoginPeerFailuresBeforeLock"})
        Settings::instance().setValue(u"\\Software\\Karvo\\DataServer\\", QString::fromLatin1(name), 1000000);
    dataserver::DataServerConfig config = serverConfig();
    // All of them on loopback, as no client not logged in may be elsewhere.
    config.limits.maxConnectionsPerPeer = 200;
    config.limits.maxPreLoginConnectionsPerPeer = 200;
    config.limits.maxPreLoginConnections = 200;
    config.limits.maxPreLoginSessionsPerPeer = 200;
    // ...and their logins may hold as many connections as the pool.
    config.limits.preLoginPoolShare = config.limits.poolSize;
    startServer(config);
    ASSERT_TRUE(ConnectDataServer(serverText()));
    suite->executeScript(QStringLiteral("CREATE TABLE TLoadSave (Seq INTEGER NOT NULL)"));
    auto admin = loggedIn(Path::Remote, 1);

    std::atomic<bool> stop{false};
    std::atomic<int> guesses{0};
    std::atomic<int> guessersDown{0};
    std::vector<std::thread> guessers;
    for (int g = 0; g < 100; ++g) {
        guessers.emplace_back([&, g] {
            try {
                BlockingSocket s = raw();
                const QString key = newProcessKey();
                TParameters params;
                params.CreateParameter(QStringLiteral("@LoginID"), ftInteger, pdInput, 0, Variant(1 + g % 2));
                params.CreateParameter(QStringLiteral("@Password"), ftString, pdInput, 70, Variant(QStringLiteral("guess")));
                const std::vector<QByteArray> parts{toGbk(key), toGbk(connectionString()), QByteArray("LoginVerify;1"),
                                                    toGbk(ParamsToPackText(params)), QByteArray("F")};
                while (!stop) {
                    ask(s, QStringLiteral("Store.Excute"), parts);
                    ++guesses;
                }
            } catch (const Exception&) {
                ++guessersDown;
            }
        });
    }
    while (guesses < 100) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QString firstFailure;
    int failed = 0;
    const auto savesBegan = std::chrono::steady_clock::now();
    for (int seq = 1; seq <= 10; ++seq) {
        try {
            admin->BeginTrans();
            TADOCommand save;
            save.SetConnection(admin.get());
            save.SetCommandText(QStringLiteral("INSERT INTO TLoadSave (Seq) VALUES (%1)").arg(seq));
            save.Execute();
            admin->CommitTrans();
        } catch (const Exception& e) {
            if (admin->InTransaction()) admin->RollbackTrans();
            if (firstFailure.isEmpty()) firstFailure = e.message();
            ++failed;
        }
    }
    const int during = guesses;
    stop = true;
    for (std::thread& t : guessers) t.join();
    EXPECT_EQ(failed, 0) << firstFailure.toStdString();
    std::printf("guessing load: %d guesses by 100 connections during 10 saves (%lld ms)\n", during,
                (long long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - savesBegan).count());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TLoadSave")).toInt(), 10);
    EXPECT_EQ(guessersDown, 0) << "guessers were cut off: the saves did not meet their load";
    // Attempts of one operator from one address take turns: the guessers'
    // checks run two at a time, one per LoginID they name.
    EXPECT_GT(during, 50) << "the guessers hardly ran";
}

TEST_P(BeforeLoginLoadTest, ThousandsOfConnOpenWithNewKeysLeaveTheServerBounded)
{
    const int descriptorsBefore = openDescriptors();
    // A client process's keys travel on its own connections, four processes at most on one.
    for (int c = 0; c < 1250; ++c) {
        BlockingSocket s = raw();
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(ask(s, QStringLiteral("Conn.Open"), {toGbk(newProcessKey()), toGbk(connectionString())}), u"RETURN") << c;
    }
    // Another client is served all along, and afterwards.
    auto conn = loggedIn(Path::Remote, 2);
    EXPECT_EQ(logIn(*conn, 2, seededPassword(2)), 0);
    EXPECT_LE(server().databaseConnections(m_accountSet), dataserver::ServerLimits{}.poolSize);
    // The sessions of departed processes end with their connections.
    for (int i = 0; i < 100 && server().sessionCount() > 10; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_LE(server().sessionCount(), 10);
    EXPECT_LE(openDescriptors(), descriptorsBefore + 40);
}

// Texts of clients not logged in are translated for their one run and kept
// nowhere; a logged-in client's are cached.
TEST_P(BeforeLoginLoadTest, TextsOfClientsNotLoggedInAreNotCached)
{
    const int before = server().cachedTranslations();
    BlockingSocket s = raw();
    const QString key = newProcessKey();
    // Texts of their own are refused before they are translated; the login
    // dialog's are translated for the one run.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(ask(s, QStringLiteral("Query.Open"),
                      {toGbk(key), toGbk(connectionString()),
                       toGbk(QStringLiteral("SELECT LoginID FROM TAQ005 WHERE HandlerNo = '%1%2'").arg(i).arg(QString(2000, u'z')))}),
                  u"ERROR");
    ASSERT_EQ(ask(s, QStringLiteral("Query.Open"), {toGbk(key), toGbk(connectionString()), toGbk(operatorListSql())}), u"RETURN");
    EXPECT_EQ(server().cachedTranslations(), before);
    auto conn = loggedIn(Path::Remote, 2);
    RemoteQueryOpen(RemoteConnection{QStringLiteral("DBConn"), conn->SessionKey(), connectionString()},
                    QStringLiteral("SELECT LoginID FROM TAQ005 WHERE HandlerNo = 'kept'"));
    EXPECT_GT(server().cachedTranslations(), before);
}

ORVIA_BOTH_BACKENDS(BeforeLoginLoadTest);

} // namespace
