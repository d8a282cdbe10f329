// Many clients at once: 50 threads, each 200 mixed requests over its own
// connections and session; bounded and on loopback only. Every request must
// succeed and every row be there exactly once.
#include "tests/support/ServerFixture.h"
#include "protocol/PackText.h"
#include "platform/db/RecordsetFile.h"

#include <chrono>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Puts the server under parallel load, then checks the outcome in the tables themselves. Each
// thread acts as one client and repeats a cycle of four requests: insert a row, read it back,
// raise its quantity, and log two rows in one batch. Rows carry the client's number, so no thread
// touches another's; what the threads write in common is the failure counter and the first error's
// text. The totals are read through db only after the threads have joined.
class LoadTest : public ServerTest {};

TEST_P(LoadTest, FiftyClientsMixedRequests)
{
    constexpr int clients = 50;
    constexpr int requests = 200;
    // The fifty clients stand for fifty machines, but all come from 127.0.0.1: the
    // one address may hold what fifty would, so that connections the server has not
    // yet seen close do not count against a single machine's share.
    dataserver::DataServerConfig config = serverConfig();
    config.limits.maxConnectionsPerPeer = config.limits.maxConnections;
    startServer(config);
    db->executeScript(QStringLiteral("CREATE TABLE TLoad (Client INTEGER NOT NULL, Seq INTEGER NOT NULL, Qty INTEGER NOT NULL, "
                        "PRIMARY KEY (Client, Seq))"));
    // No primary key here, unlike TLoad: a batch run twice leaves extra rows for the checks at the
    // end to find.
    db->executeScript(QStringLiteral("CREATE TABLE TLoadLog (Client INTEGER NOT NULL, Seq INTEGER NOT NULL, Part INTEGER NOT NULL)"));

    std::atomic<int> failures{0};
    std::mutex firstLock;
    QString firstError;
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < clients; ++t) {
        // t is captured by value because the loop changes it while earlier threads still run.
        threads.emplace_back([&, t] {
            const QString name = QStringLiteral("OTHER_127.0.0.1_%1").arg(serverPort());
            const RemoteConnection conn{name, GetSessionKey(name, 1000 + t), connectionString()};
            for (int i = 0; i < requests; ++i) {
                try {
                    // Four requests in a row share one Seq: i = 4 to 7 all give 1, so 200 requests
                    // use Seq 0 to 49.
                    const int seq = i / 4;
                    TParameters p;
                    p.CreateParameter(QStringLiteral("C"), ftInteger, pdInput, 0, Variant(t));
                    p.CreateParameter(QStringLiteral("S"), ftInteger, pdInput, 0, Variant(seq));
                    switch (i % 4) {
                    case 0:
                        RemoteCommandExecute(conn, QStringLiteral("INSERT INTO TLoad (Client, Seq, Qty) VALUES (?, ?, 1)"), p);
                        break;
                    case 1: {
                        const auto rs = loadRecordset(RemoteDataSetOpen(
                            conn, QStringLiteral("SELECT Qty FROM TLoad WHERE Client = ? AND Seq = ?"), p));
                        if (rs->rowCount() != 1) throw Exception(QStringLiteral("own row missing"));
                        break;
                    }
                    case 2:
                        RemoteCommandExecute(conn, QStringLiteral("UPDATE TLoad SET Qty = Qty + 1 WHERE Client = ? AND Seq = ?"), p);
                        break;
                    default: {
                        const QString text = ParamsToPackText(p);
                        RemoteBatchUpdate(conn, {
                            {'1', '0', QByteArray("INSERT INTO TLoadLog (Client, Seq, Part) VALUES (?, ?, 1)"), text},
                            {'1', '0', QByteArray("INSERT INTO TLoadLog (Client, Seq, Part) VALUES (?, ?, 2)"), text},
                        });
                    }
                    }
                } catch (const Exception& e) {
                    // The atomic increment lets just one thread see 0, so later errors never
                    // overwrite the first. The catch sits inside the loop, so a client goes on
                    // after a failure.
                    if (failures++ == 0) {
                        std::lock_guard lock(firstLock);
                        firstError = e.message();
                    }
                }
            }
        });
    }
    for (std::thread& th : threads) th.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("load: %d clients x %d requests on %s in %.2f s (%.0f requests/s)\n", clients, requests,
                backendName(backend()).toUtf8().constData(), seconds, clients * requests / seconds);

    EXPECT_EQ(failures, 0) << firstError.toStdString();
    EXPECT_EQ(count(QStringLiteral("TLoad")), clients * requests / 4);
    // Qty starts at 1 and is raised once. A 1 left here means a lost update, a 3 one that ran
    // twice.
    auto c = db->query(QStringLiteral("SELECT COUNT(*) FROM TLoad WHERE Qty <> 2"));
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->getInt64(0), 0);
    // Each of the 2,500 batches adds two rows, so 5,000 are expected.
    EXPECT_EQ(count(QStringLiteral("TLoadLog")), clients * requests / 2);
    // The total alone would miss one lost row offset by one doubled row; grouping by all three
    // columns shows the double.
    c = db->query(QStringLiteral("SELECT COUNT(*) FROM (SELECT Client, Seq, Part FROM TLoadLog GROUP BY Client, Seq, Part "
                                 "HAVING COUNT(*) > 1) d"));
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->getInt64(0), 0);
}

ORVIA_BOTH_BACKENDS(LoadTest);

} // namespace
