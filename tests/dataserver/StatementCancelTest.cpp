// A statement whose client has hung up is cancelled: nobody waits for its
// answer. One answer's rows are bounded in size and a larger one is refused
// with a message. On both backends.
#include "tests/support/ServerFixture.h"
#include "platform/core/Gbk.h"
#include "protocol/PackSeal.h"
#include "protocol/SessionKey.h"

#include <chrono>
#include <thread>

using namespace orvia;
using namespace orvia::testing;

namespace {

class StatementCancelTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // 3,000 rows: a triple cross join of them runs for hours.
        db->executeScript(QStringLiteral("CREATE TABLE TSpin (N INTEGER NOT NULL)"));
        db->beginTransaction();
        for (int i = 0; i < 3000; ++i) db->execute(isPg() ? QStringLiteral("INSERT INTO TSpin (N) VALUES ($1)")
                                                          : QStringLiteral("INSERT INTO TSpin (N) VALUES (?)"),
                                                   std::vector<Variant>{Variant(i)});
        db->commit();
    }

    // Sends "Query.Open" on a connection of its own and returns the connection without reading the answer.
    BlockingSocket sendQuery(const QString& sql)
    {
        BlockingSocket s = BlockingSocket::connectTo(SocketAddress{QStringLiteral("127.0.0.1"), serverPort()}, 2000);
        const RemoteConnection c = remote(QStringLiteral("SpinConn"));
        const QByteArray parts[] = {toGbk(c.sessionKey), toGbk(c.connectionString), toGbk(sql)};
        const std::vector<QByteArrayView> views(std::begin(parts), std::end(parts));
        s.writeAll(SealDataPack(BuildDataPack(QStringLiteral("Query.Open"), views)), 2000);
        return s;
    }

    bool waitFor(const std::function<bool()>& holds, int ms)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            if (holds()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return holds();
    }

    static QString errorOf(const std::function<void()>& run)
    {
        try {
            run();
        } catch (const Exception& e) {
            return e.message();
        }
        return {};
    }
};

TEST_P(StatementCancelTest, AClientThatHangsUpCancelsItsStatement)
{
    BlockingSocket s = sendQuery(QStringLiteral("SELECT COUNT(*) AS N FROM TSpin a, TSpin b, TSpin c"));
    ASSERT_TRUE(waitFor([&] { return server().runningStatements() == 1; }, 5000)) << "the statement never started";
    // Still running a while later: only the hang-up ends it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(server().runningStatements(), 1);
    s.close();
    EXPECT_TRUE(waitFor([&] { return server().runningStatements() == 0; }, 3000)) << "the statement ran on after the hang-up";
    // The server goes on serving, the session of the departed client included.
    EXPECT_NO_THROW(RemoteQueryOpen(remote(QStringLiteral("SpinConn")), QStringLiteral("SELECT COUNT(*) AS N FROM TSpin")));
}

TEST_P(StatementCancelTest, AnAnswerLargerThanTheLimitIsRefusedWithAMessage)
{
    dataserver::DataServerConfig config = serverConfig();
    config.limits.maxAnswerBytes = 1024 * 1024;
    startServer(config);
    ASSERT_TRUE(ConnectDataServer(serverText()));
    const RemoteConnection c = remote();
    // One value, many rows, and several results of one request that pass the limit together.
    const QString tooLarge[] = {
        QStringLiteral("SELECT REPLICATE('x', 2000000) AS X FROM TSpin WHERE N = 1"),
        QStringLiteral("SELECT a.N, b.N AS M FROM TSpin a, TSpin b WHERE a.N < 300"),
    };
    for (const QString& sql : tooLarge) {
        const QString error = errorOf([&] { RemoteQueryOpen(c, sql); });
        EXPECT_TRUE(error.contains(QStringLiteral("查询结果超过了1 MB的上限"))) << sql.toStdString() << ": " << error.toStdString();
    }
    const QString half = QStringLiteral("SELECT REPLICATE('y', 600000) AS Y FROM TSpin WHERE N = 1");
    EXPECT_NO_THROW(RemoteQueryOpen(c, half));
    const QString batchError = errorOf([&] { RemoteBatchOpen(c, {{'1', 0, half, {}}, {'1', 0, half, {}}}); });
    EXPECT_TRUE(batchError.contains(QStringLiteral("查询结果超过了1 MB的上限"))) << "[" << batchError.toStdString() << "]";
    // The session goes on.
    EXPECT_NO_THROW(RemoteQueryOpen(c, QStringLiteral("SELECT COUNT(*) AS N FROM TSpin")));
}

ORVIA_BOTH_BACKENDS(StatementCancelTest);

} // namespace
