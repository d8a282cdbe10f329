#pragma once
// A real data server on loopback over a fresh account-set database of each
// backend, and a client pointed at it. Also: a relay between the two that can
// cut answers or damage requests, for the failures a network produces.

#include "tests/drivers/BackendFixture.h"
#include "protocol/TParameters.h"
#include "platform/net/BlockingSocket.h"
#include "framework/data/transport/DataServerClient.h"
#include "framework/data/transport/RemoteOps.h"
#include "protocol/SessionKey.h"
#include "platform/db/Recordset.h"
#include "services/dataserver/DataServer.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace orvia::testing {

// Short waits, so that retries and refusals take milliseconds.
void useQuickTiming();

class ServerTest : public db::testing::BackendTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The server's settings for this fixture, both for the server on loopback
    // and for the in-process engine.
    dataserver::DataServerConfig serverConfig() const;
    // Whether the server runs only the login steps until a process has logged
    // in. Off here: most fixtures work on bare test databases without
    // operators; the fixtures of login-dependent behaviour turn it on.
    virtual bool serverRequiresLogin() const { return false; }
    // Whether the server listens on a Unix socket in a private folder, as the
    // program's embedded data server does, instead of on loopback TCP.
    virtual bool serverOnLocalSocket() const { return false; }
    // Whether the account set starts with the seed's operators and declared rows
    // (copied from a template seeded once per run) before the server opens it.
    virtual bool seededAccountSet() const { return false; }
    // A fixture's own server settings (a smaller pool, say) over the defaults.
    virtual void adjustServerConfig(dataserver::DataServerConfig&) const {}
    // Starts (again) the server with `config`.
    void startServer(const dataserver::DataServerConfig& config);
    QString connectionString() const;
    // The role the data server connects to PostgreSQL as (scripts/pg-cluster); empty: the test cluster's superuser.
    static QString serverRole() { return qEnvironmentVariable("ORVIA_PG_SERVER_USER"); }
    RemoteConnection remote(const QString& name = QStringLiteral("DBConn")) const;
    QString serverText() const { return m_server->serverText(); }
    int serverPort() const { return m_server->port(); }
    dataserver::DataServer& server() { return *m_server; }

    // Runs SQL on the server.
    void exec(const QString& sql, const RemoteConnection& conn);
    void exec(const QString& sql) { exec(sql, remote()); }
    int64_t count(const QString& table);

    std::unique_ptr<dataserver::DataServer> m_server;
    QString m_accountSet;
    QTemporaryDir m_socketFolder;
};

// Forwards requests from its port to the server one by one. It can cut the
// answer of the next `cutAnswers` requests in the middle and close, or spoil
// the last byte of each request (the cipher block holding the digest).
class FaultyRelay {
public:
    explicit FaultyRelay(SocketAddress server);
    ~FaultyRelay();

    QString serverText() const { return QStringLiteral("127.0.0.1:%1").arg(m_listener.port()); }
    std::atomic<int> cutAnswers{0};
    std::atomic<bool> spoilRequests{false};
    // Each answer goes on in pieces with pauses between: its flag, the rest of
    // its head, then the body in parts, so that the client reads it as it trickles in.
    std::atomic<bool> answersInPieces{false};
    std::atomic<int> requestsSeen{0};
    std::atomic<int> connectionsSeen{0};
    std::atomic<int> connectionsEnded{0};

private:
    void serve(BlockingSocket client);

    SocketAddress m_server;
    ListeningSocket m_listener;
    std::atomic<bool> m_stop{false};
    std::thread m_accept;
    std::mutex m_lock;
    std::list<std::thread> m_threads;
};

// A recordset's value by row position and column name.
Variant cell(const Recordset& rs, size_t row, const QString& column);

} // namespace orvia::testing
