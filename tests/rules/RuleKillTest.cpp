// The data server as a program of its own, killed (kill -9) again and again
// while a client saves bills of one master and 20 lines through TRule on the
// remote path, and started anew. Every bill is then whole (its master, its 20
// lines, no marker left) or absent; every save reported done is there once.
// A modest number of kills (20) shows the property in CI time; ORVIA_RULE_KILLS
// sets another count for a longer run. The transport's own kill test runs
// longer streams of plain saves.

#include "tests/rules/RuleFixture.h"
#include "tests/support/ServerProcess.h"

#include "framework/data/ado/TLoginHandOver.h"
#include "framework/data/transport/DataServerClient.h"
#include "platform/net/BlockingSocket.h"
#include "protocol/PackSeal.h"
#include "protocol/TextCipher.h"
#include "protocol/TransportSettings.h"

#include <QFileInfo>
#include <atomic>
#include <map>
#include <random>
#include <thread>

using namespace orvia;
using namespace orvia::testing;

namespace {

constexpr int DefaultKills = 20;
constexpr int Lines = 20;

int killCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("ORVIA_RULE_KILLS", &ok);
    return ok && n > 0 ? n : DefaultKills;
}

class RuleKillTest : public RuleTest {
protected:
    void TearDown() override
    {
        SetProcessLoginHandOver({});
        RuleTest::TearDown();
    }
    QStringList serverArgs(int port) const
    {
        QStringList args{QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(port)};
        if (isPg())
            args << QStringLiteral("--pg-host") << settings().host << QStringLiteral("--pg-port")
                 << QString::number(settings().port) << QStringLiteral("--pg-user") << settings().user;
        else
            args << QStringLiteral("--data-folder") << QFileInfo(settings().file).absolutePath();
        return args;
    }
    QString accountSetName() const
    {
        return isPg() ? settings().database : QFileInfo(settings().file).completeBaseName();
    }
};

TEST_P(RuleKillTest, EveryBillIsWholeOrAbsentAfterKillsOfTheServer)
{
    TransportTiming t;
    t.connectTimeoutMs = 2000;
    t.quickConnectTimeoutMs = 200;
    t.retryWaitMs = 50;
    t.testRetryWaitMs = 20;
    t.answerTimeoutMs = 20000;
    t.writeTimeoutMs = 20000;
    setTransportTiming(t);
    const int port = freeLoopbackPort();
    ServerProcess server(QStringLiteral(ORVIA_DATASERVER_PROGRAM), serverArgs(port));
    server.start();
    ASSERT_TRUE(waitForDataServer(port, 2000));
    ASSERT_TRUE(ConnectDataServer(QStringLiteral("127.0.0.1:%1").arg(port)));
    TADOConnection conn(QStringLiteral("DBConn"));
    conn.SetConnectionString(
        QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=%1;Data Source=(LOCAL)").arg(accountSetName()));
    conn.Open();
    auto handOver = std::make_shared<TLoginVerifyHandOver>(1, GetMD5String(seededPassword(1)));
    ASSERT_TRUE(handOver->LoginAgain(conn));
    SetProcessLoginHandOver(handOver);

    const int kills = killCount();
    std::atomic<bool> done{false};
    std::atomic<int> savesDone{0};
    std::atomic<bool> restartFailed{false};
    std::thread killer([&] {
        std::mt19937 random(4711);
        std::uniform_int_distribution<int> pause(5, 60);
        for (int i = 0; i < kills; ++i) {
            const int before = savesDone;
            while (savesDone == before && !restartFailed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
            server.kill();
            server.start();
            if (!waitForDataServer(port, 2000)) {
                restartFailed = true;
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        done = true;
    });

    QStringList saved;
    int failed = 0;
    while (!done) {
        TestBillRule rule(conn, false);
        try {
            saved << appendBill(rule, QStringLiteral("kill"), Lines);
            ++savesDone;
        } catch (const Exception&) {
            ++failed;
        }
    }
    killer.join();
    ASSERT_FALSE(restartFailed);

    std::map<QString, int64_t> lines;
    auto c = db->query(QStringLiteral("SELECT BlNo, COUNT(*) FROM TestBillRow GROUP BY BlNo"));
    while (c->next()) lines[c->getString(0)] = c->getInt64(1);
    std::map<QString, int64_t> masters;
    auto m = db->query(QStringLiteral("SELECT BlNo, COUNT(*) FROM TestBill GROUP BY BlNo"));
    while (m->next()) masters[m->getString(0)] = m->getInt64(1);
    int torn = 0;
    for (const auto& [no, n] : masters)
        if (n != 1 || lines[no] != Lines) ++torn;
    for (const auto& [no, n] : lines)
        if (!masters.count(no)) ++torn;
    int missing = 0;
    for (const QString& no : saved)
        if (!masters.count(no)) ++missing;
    // The save's log entry commits with the bill: one for each stored bill, none for a lost one.
    std::map<QString, int64_t> logged;
    auto g = db->query(QStringLiteral("SELECT BlNo, COUNT(*) FROM TAS060 WHERE Note = '增删改数据存盘' GROUP BY BlNo"));
    while (g->next()) logged[g->getString(0)] = g->getInt64(1);
    int logMismatch = 0;
    for (const auto& [no, n] : masters)
        if (logged[no] != 1) ++logMismatch;
    for (const auto& [no, n] : logged)
        if (!masters.count(no)) ++logMismatch;
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(logMismatch, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF342")).toInt(), 0);
    EXPECT_GT(saved.size(), kills / 2);
    std::printf("rule kill: %d kills, %lld saves done, %d failed\n", kills, static_cast<long long>(saved.size()), failed);
}

ORVIA_BOTH_BACKENDS(RuleKillTest);

} // namespace
