/*
 * Puts a real data server over a copy of an account-set template, points the client at it, and
 * offers a relay to stand between the two. SetUp picks the template by backend, server role and
 * seed, then starts the server and connects; TearDown undoes this from the client down. The relay
 * accepts on one thread and serves each connection on another, while tests set its atomic switches
 * and read its counters.
 */
#include "tests/support/ServerFixture.h"
#include "tests/support/AccountSetTemplate.h"
#include "tests/support/SeededAccountSet.h"
#include "database/schema/SchemaInstaller.h"
#include "../protocol/TempSettings.h"
#include "protocol/PackSeal.h"
#include "protocol/TransportSettings.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/Settings.h"
#include "platform/db/RecordsetFile.h"

#include <QDir>
#include <QTemporaryDir>

namespace orvia::testing {

void useQuickTiming()
{
    // Only connecting and retrying are hurried; answers and writes still get 20 seconds.
    TransportTiming t;
    t.connectTimeoutMs = 2000;
    t.quickConnectTimeoutMs = 500;
    t.retryWaitMs = 20;
    t.testRetryWaitMs = 20;
    t.answerTimeoutMs = 20000;
    t.writeTimeoutMs = 20000;
    setTransportTiming(t);
}

void ServerTest::SetUp()
{
    BackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    useQuickTiming();
    setDataServerClockOffset(0);
    // For a file backend the name is the file's without folder and last suffix: "a.b.db" gives
    // "a.b".
    m_accountSet = isPg() ? scratch().databaseName() : QFileInfo(settings().file).completeBaseName();
    // The account set is created as the service program creates one: the
    // server opens only databases that are account sets already.
    // On PostgreSQL the server connects as a role of its own, as in production: the
    // tables are handed to it and the verifiers locked away.
    const bool secured = isPg() && !serverRole().isEmpty();
    const QString role = serverRole();
    const bool seeded = seededAccountSet();
    if (!secured) {
        if (seeded) becomeCopyOf(seededAccountSetKey(), seededAccountSetInto);
        else becomeCopyOf(installedAccountSetKey(), installAccountSetInto);
    } else {
        // Role and seed both shape the template, so both belong in its key; otherwise differently
        // prepared sets would share one.
        const QString stage = QStringLiteral("secured for ") + role + (seeded ? u' ' + seededStage() : QString());
        becomeCopyOf(accountSetTemplateKey(stage), [role, seeded](const db::ConnectionSettings& s) {
            auto c = schema::openAccountSet(s);
            schema::securePostgresAccountSet(*c, role, qEnvironmentVariable("ORVIA_PG_VERIFIER_ROLE"));
            if (seeded) seedInto(*c);
        });
    }
    // A fatal assertion returns only from the function it is in, so this stops SetUp before a
    // server starts on an unprepared account set.
    if (HasFatalFailure()) return;
    startServer(serverConfig());
    ASSERT_TRUE(ConnectDataServer(serverText()));
}

void ServerTest::TearDown()
{
    // Clients let go before their server stops, and the server stops before the base class tears
    // down the backend. The server may be null when SetUp ended early.
    DisconnectDataClients();
    if (m_server) m_server->stop();
    m_server.reset();
    BackendTest::TearDown();
}

dataserver::DataServerConfig ServerTest::serverConfig() const
{
    dataserver::DataServerConfig c;
    // Port 0 lets the system choose a free port, so the address is known only once the server
    // listens.
    c.listen = serverOnLocalSocket() ? SocketAddress{m_socketFolder.filePath(QStringLiteral("dataserver.sock")), 0}
                                     : SocketAddress{QStringLiteral("127.0.0.1"), 0};
    c.requireLogin = serverRequiresLogin();
    // Each test's own, so that no server of a test visits the account sets of another.
    c.systemDatabase = m_accountSet + QStringLiteral("_sys");
    if (isPg()) {
        db::ConnectionSettings pg = settings();
        // The server gets the cluster without a database; the account set is named in each
        // connection string.
        pg.database.clear();
        if (!serverRole().isEmpty()) pg.user = serverRole();
        c.postgres = pg;
    } else {
        c.dataFolder = QFileInfo(settings().file).absolutePath();
    }
    // Comes last, so that a fixture can override any value set above.
    adjustServerConfig(c);
    return c;
}

void ServerTest::startServer(const dataserver::DataServerConfig& config)
{
    // The old server stops before its successor is built. Clients are not reconnected here, and
    // with port 0 the new address may differ.
    if (m_server) m_server->stop();
    m_server = std::make_unique<dataserver::DataServer>(config);
    m_server->start();
}

QString ServerTest::connectionString() const
{
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;User ID=sa;Initial Catalog=%1;Data Source=(LOCAL)")
        .arg(m_accountSet);
}

RemoteConnection ServerTest::remote(const QString& name) const
{
    return RemoteConnection{name, GetSessionKey(name, 1), connectionString()};
}

void ServerTest::exec(const QString& sql, const RemoteConnection& conn)
{
    TParameters none;
    RemoteCommandExecute(conn, sql, none);
}

int64_t ServerTest::count(const QString& table)
{
    auto c = db->query(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return c->next() ? c->getInt64(0) : -1;
}

Variant cell(const Recordset& rs, size_t row, const QString& column)
{
    const int c = rs.columnIndex(column);
    EXPECT_GE(c, 0) << column.toStdString();
    return c < 0 ? Variant() : rs.value(rs.order().at(row), c);
}

FaultyRelay::FaultyRelay(SocketAddress server) : m_server(std::move(server))
{
    m_listener.listen(SocketAddress{QStringLiteral("127.0.0.1"), 0});
    // The listener is already open, so serverText() has its port as soon as the constructor
    // returns.
    m_accept = std::thread([this] {
        while (!m_stop) {
            // The short wait lets the loop notice m_stop within about 50 ms.
            BlockingSocket s = m_listener.accept(50);
            if (!s.isOpen()) continue;
            ++connectionsSeen;
            std::lock_guard lock(m_lock);
            m_threads.emplace_back([this, sock = std::move(s)]() mutable {
                serve(std::move(sock));
                // serve() owned the socket, so the connection is finished by the time it is
                // counted here.
                ++connectionsEnded;
            });
        }
    });
}

FaultyRelay::~FaultyRelay()
{
    m_stop = true;
    // The accepting thread is joined first: after that nothing adds to m_threads, and the list can
    // be walked without the lock.
    m_accept.join();
    for (std::thread& t : m_threads) t.join();
}

void FaultyRelay::serve(BlockingSocket client)
{
    constexpr int wait = 200;
    try {
        BlockingSocket upstream = BlockingSocket::connectTo(m_server, 2000);
        while (!m_stop) {
            if (!client.waitReadable(wait)) continue;
            char header[PackHeaderSize];
            // The first byte is read alone, because zero bytes here mean that the client closed
            // between requests, which is a normal end.
            if (client.readSome(header, 1, wait) == 0) return;
            client.readExact(header + 1, PackHeaderSize - 1, 5000);
            const uint32_t total = CheckPackHeader(QByteArrayView(header, PackHeaderSize));
            QByteArray request(header, PackHeaderSize);
            // The total counts the header too, so only the remainder is still to be read.
            request.resize(qsizetype(total));
            client.readExact(request.data() + PackHeaderSize, request.size() - PackHeaderSize, 5000);
            if (total == 23) { // the server-time question: passed on untouched
                upstream.writeAll(request, 5000);
                char h[PackHeaderSize];
                upstream.readExact(h, PackHeaderSize, 5000);
                QByteArray answer(h, PackHeaderSize);
                answer.resize(qsizetype(CheckPackHeader(QByteArrayView(h, PackHeaderSize))));
                upstream.readExact(answer.data() + PackHeaderSize, answer.size() - PackHeaderSize, 5000);
                client.writeAll(answer, 5000);
                continue;
            }
            // Time questions never get here, so they are neither counted, spoiled nor cut.
            ++requestsSeen;
            // XOR with a nonzero value always changes the byte.
            if (spoilRequests) request[request.size() - 1] = char(request[request.size() - 1] ^ 0x5A);
            upstream.writeAll(request, 5000);
            char head[5];
            upstream.readExact(head, 5, 20000);
            QByteArray answer(head, 5);
            // One flag byte precedes a length that counts its own four bytes but not the flag: a
            // length of 104 makes an answer of 105 bytes, 100 of them still unread.
            answer.resize(qsizetype(readLe32(answer, 1)) + 1);
            upstream.readExact(answer.data() + 5, answer.size() - 5, 20000);
            if (cutAnswers > 0) {
                --cutAnswers;
                client.writeAll(answer.left(answer.size() / 2), 5000);
                return; // both connections close
            }
            if (answersInPieces) {
                // An answer of 10005 bytes goes out as 1, 4, 7000 and 3000 bytes; mid() shortens
                // the last piece.
                for (qsizetype at = 0, piece = 1; at < answer.size(); at += piece, piece = at == 1 ? 4 : 7000) {
                    client.writeAll(answer.mid(at, piece), 5000);
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                continue;
            }
            client.writeAll(answer, 5000);
        }
    } catch (const Exception&) {
    }
}

} // namespace orvia::testing
