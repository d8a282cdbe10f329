// The data server as a program of its own, killed (kill -9) again and again in
// the middle of a stream of saves and started anew, while a logged-in client
// goes on saving through its connection: it resends by GUID, logs in again by
// itself when the new server does not know it, and sends the refused request
// once more. Afterwards every save the client was told of is there once and
// whole, and every save it was told had failed is absent.
#include "../drivers/BackendFixture.h"
#include "../protocol/TempSettings.h"
#include "tests/support/ServerFixture.h"
#include "tests/support/ServerProcess.h"
#include "database/procedures/PasswordVerifier.h"
#include "database/schema/SchemaInstaller.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TLoginHandOver.h"
#include "protocol/TextCipher.h"
#include "platform/core/Settings.h"
#include "protocol/PackSeal.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <map>
#include <random>
#include <thread>

using namespace orvia;
using namespace orvia::testing;

namespace {

constexpr int Kills = 30;
constexpr int LinesPerSave = 3;
const QString Password = QStringLiteral("kill-test");

class KillTest : public db::testing::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Verifiers cheap to check: every restart costs a login.
        Settings::instance().setValue(u"\\Software\\Karvo\\DataServer\\", u"PasswordIterations", 1000);
        auto suite = schema::openAccountSet(settings());
        // The super user: the test's own tables have no owner an operation of an
        // ordinary operator could write them under.
        suite->executeScript(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm, StopUseState) VALUES ('1', '1', 1);"
                                            "INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (1, '1', 3)"));
        procedures::setOperatorPassword(*suite, 1, procedures::passwordDigest(Password));
        // No keys: a save run twice shows as two masters, not as a refused resend.
        suite->executeScript(QStringLiteral("CREATE TABLE TKillBill (Seq INTEGER NOT NULL, Lines INTEGER NOT NULL);"
                                            "CREATE TABLE TKillLine (Seq INTEGER NOT NULL, Line INTEGER NOT NULL)"));
        TransportTiming t;
        t.connectTimeoutMs = 2000;
        t.quickConnectTimeoutMs = 200;
        // Four reconnects of a send must outlast a restart of the server on a loaded
        // machine (a start of its program can take seconds there).
        t.retryWaitMs = 600;
        t.testRetryWaitMs = 20;
        t.answerTimeoutMs = 20000;
        t.writeTimeoutMs = 20000;
        setTransportTiming(t);
        setDataServerClockOffset(0);
    }

    void TearDown() override
    {
        SetProcessLoginHandOver({});
        DisconnectDataClients();
        BackendTest::TearDown();
    }

    QStringList serverArgs(int port) const
    {
        QStringList args{QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                         QString::number(port)};
        if (isPg()) {
            args << QStringLiteral("--pg-host") << settings().host << QStringLiteral("--pg-port")
                 << QString::number(settings().port) << QStringLiteral("--pg-user") << settings().user;
        } else {
            args << QStringLiteral("--data-folder") << QFileInfo(settings().file).absolutePath();
        }
        return args;
    }

    QString accountSet() const
    {
        return isPg() ? settings().database : QFileInfo(settings().file).completeBaseName();
    }

    std::map<int64_t, int64_t> countsBySeq(const QString& table)
    {
        std::map<int64_t, int64_t> counts;
        auto c = db->query(QStringLiteral("SELECT Seq, COUNT(*) FROM %1 GROUP BY Seq").arg(table));
        while (c->next()) counts[c->getInt64(0)] = c->getInt64(1);
        return counts;
    }
};

TEST_P(KillTest, SavesSurviveKillsOfTheServer)
{
    const int port = freeLoopbackPort();
    ServerProcess server(QStringLiteral(ORVIA_DATASERVER_PROGRAM), serverArgs(port));
    server.start();
    ASSERT_TRUE(waitForDataServer(port, 10000));
    ASSERT_TRUE(ConnectDataServer(QStringLiteral("127.0.0.1:%1").arg(port)));

    TADOConnection conn(QStringLiteral("DBConn"));
    conn.SetConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=%1;Data Source=(LOCAL)").arg(accountSet()));
    conn.Open();
    auto handOver = std::make_shared<TLoginVerifyHandOver>(1, GetMD5String(Password));
    ASSERT_TRUE(handOver->LoginAgain(conn));
    SetProcessLoginHandOver(handOver);

    std::atomic<bool> done{false};
    std::atomic<int> kills{0};
    std::atomic<int> savesDone{0};
    std::atomic<bool> restartFailed{false};
    std::atomic<bool> clientGaveUp{false};
    std::thread killer([&] {
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> pause(15, 90);
        for (int i = 0; i < Kills; ++i) {
            // Each server serves a save before it dies: a client that gives up
            // after five dead servers in a row cannot know what became of its save.
            const int before = savesDone;
            while (savesDone == before && !clientGaveUp) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (clientGaveUp) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
            server.kill();
            ++kills;
            server.start();
            if (!waitForDataServer(port, 10000)) {
                restartFailed = true;
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        done = true;
    });

    std::vector<int> saved, failed;
    QString firstFailure;
    for (int seq = 1; !done; ++seq) {
        try {
            conn.BeginTrans();
            std::vector<std::unique_ptr<TADOCommand>> commands;
            auto add = [&](const QString& sql) {
                auto& c = commands.emplace_back(std::make_unique<TADOCommand>());
                c->SetConnection(&conn);
                c->SetCommandText(sql);
                c->Execute();
            };
            add(QStringLiteral("INSERT INTO TKillBill (Seq, Lines) VALUES (%1, %2)").arg(seq).arg(LinesPerSave));
            for (int line = 1; line <= LinesPerSave; ++line)
                add(QStringLiteral("INSERT INTO TKillLine (Seq, Line) VALUES (%1, %2)").arg(seq).arg(line));
            conn.CommitTrans();
            saved.push_back(seq);
            ++savesDone;
        } catch (const Exception& e) {
            if (conn.InTransaction()) conn.RollbackTrans();
            if (firstFailure.isEmpty()) firstFailure = e.message();
            failed.push_back(seq);
            // Refused again and again: the server is not what is tested here.
            if (failed.size() > size_t(Kills)) {
                clientGaveUp = true;
                break;
            }
        }
    }
    killer.join();
    ASSERT_FALSE(restartFailed) << "the server did not come back";
    EXPECT_EQ(kills, Kills);
    std::printf("kill: %d kills, %zu saves reported done, %zu reported failed on %s\n", kills.load(), saved.size(),
                failed.size(), db::backendName(backend()).toUtf8().constData());

    const std::map<int64_t, int64_t> bills = countsBySeq(QStringLiteral("TKillBill"));
    const std::map<int64_t, int64_t> lines = countsBySeq(QStringLiteral("TKillLine"));
    auto of = [](const std::map<int64_t, int64_t>& m, int64_t seq) {
        const auto it = m.find(seq);
        return it == m.end() ? int64_t(0) : it->second;
    };
    int lost = 0, torn = 0, duplicated = 0, savedButFailed = 0;
    for (int seq : saved) {
        const int64_t b = of(bills, seq), l = of(lines, seq);
        if (b == 0 && l == 0) ++lost;
        else if (b > 1 || l > LinesPerSave) ++duplicated;
        else if (b != 1 || l != LinesPerSave) ++torn;
    }
    for (int seq : failed)
        if (of(bills, seq) > 0 || of(lines, seq) > 0) ++savedButFailed;
    // Nothing half there, also among saves the client knows nothing of.
    int tornAnywhere = 0;
    for (const auto& [seq, n] : lines)
        if (n != LinesPerSave * of(bills, seq)) ++tornAnywhere;
    for (const auto& [seq, n] : bills)
        if (!lines.count(seq)) ++tornAnywhere;
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(tornAnywhere, 0);
    EXPECT_EQ(duplicated, 0);
    EXPECT_EQ(savedButFailed, 0) << firstFailure.toStdString();
    // Most saves went through the kills: the test saw the resends, not just refusals.
    EXPECT_GT(saved.size(), size_t(Kills)) << firstFailure.toStdString();
    EXPECT_LE(failed.size(), size_t(Kills) / 10) << firstFailure.toStdString();
}

// SIGTERM while a client's statement runs for hours: the server cancels it
// and ends within five seconds.
TEST_P(KillTest, SigtermEndsARunningStatementAndTheServerWithinFiveSeconds)
{
    db->executeScript(QStringLiteral("CREATE TABLE TSpin (N INTEGER NOT NULL)"));
    db->beginTransaction();
    for (int i = 0; i < 3000; ++i)
        db->execute(isPg() ? QStringLiteral("INSERT INTO TSpin (N) VALUES ($1)") : QStringLiteral("INSERT INTO TSpin (N) VALUES (?)"),
                    std::vector<Variant>{Variant(i)});
    db->commit();
    const int port = freeLoopbackPort();
    ServerProcess server(QStringLiteral(ORVIA_DATASERVER_PROGRAM), serverArgs(port));
    server.start();
    ASSERT_TRUE(waitForDataServer(port, 10000));
    ASSERT_TRUE(ConnectDataServer(QStringLiteral("127.0.0.1:%1").arg(port)));
    TADOConnection conn(QStringLiteral("DBConn"));
    conn.SetConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=%1;Data Source=(LOCAL)").arg(accountSet()));
    conn.Open();
    ASSERT_TRUE(TLoginVerifyHandOver(1, GetMD5String(Password)).LoginAgain(conn));

    std::atomic<bool> answered{false};
    std::thread client([&] {
        try {
            TADOCommand spin;
            spin.SetConnection(&conn);
            spin.SetCommandText(QStringLiteral("SELECT COUNT(*) AS N FROM TSpin a, TSpin b, TSpin c"));
            spin.Execute();
        } catch (const Exception&) {
        }
        answered = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    EXPECT_FALSE(answered) << "the statement ended before the signal";
    EXPECT_TRUE(server.terminate(5000)) << "still running five seconds after SIGTERM";
    client.join();
}

ORVIA_BOTH_BACKENDS(KillTest);

} // namespace
