#pragma once
// What a data server is told at start: where it listens, where the account-set
// databases are, where it may relay, and the limits that keep one client from
// costing it more than one closed connection.

#include "platform/net/BlockingSocket.h"
#include "platform/db/drivers/Driver.h"
#include "platform/db/sql/SqlTranslator.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace orvia::dataserver {

// Every SQL text from a client is shown to the policy before it runs (after
// the translator has accepted it): the place of the table policy, by which
// protected tables are written only through procedures. The default allows
// every statement the translator accepts.
class StatementPolicy {
public:
    // Whether a name is a table or view of the account set the statement runs on.
    using TableLookup = std::function<bool(const QString& table)>;

    virtual ~StatementPolicy() = default;
    // Raises to refuse the statement; `translator` tells the tables it reads and writes.
    virtual void check(const QString& clientSql, const sql::SqlTranslator& translator, const TableLookup& isTable) const;
    // Raises to refuse writing the table a client's pending changes name.
    virtual void checkWrite(const QString& table, const TableLookup& isTable) const;
};

// The table policy every server applies unless it is told otherwise.
std::shared_ptr<const StatementPolicy> defaultStatementPolicy();

struct ServerLimits {
    int64_t maxRequestBytes = 64 * 1024 * 1024;
    // All requests being read at one time together hold at most this much.
    int64_t maxBufferedBytes = 512 * 1024 * 1024;
    // ...and those of one peer address (inflated bytes included) at most this much.
    int64_t maxBufferedBytesPerPeer = 160 * 1024 * 1024;
    int maxConnections = 1024;
    // Connections open at a time from one peer address (an office of fifty
    // seats behind one address opens a few each).
    int maxConnectionsPerPeer = 256;
    // Connections whose client process has not logged in (a new connection
    // counts until a request of a logged-in process arrives on it): in total
    // and from one peer address, so that a handful of addresses that never log
    // in leave most of the server to those who have. Such a connection closes
    // after a short time without a request, and once it has been open this
    // long without its process logging in, whatever it sends. When all are
    // taken a new one still comes in: the oldest idle one of the address that
    // holds the most gives way to it.
    int maxPreLoginConnections = 256;
    int maxPreLoginConnectionsPerPeer = 160;
    int preLoginIdleMs = 10000;
    int preLoginDeadlineMs = 60000;
    // A request refused or failed before its process has logged in is answered
    // this long after it was made: a flood or a guesser that comes again at once
    // costs the server a waiting connection, not the cores those logged in need.
    int preLoginFailureDelayMs = 250;
    int maxSessions = 4096;
    // Sessions one client process may hold at a time (it needs a few: one per
    // connection it opens), one connection may carry, and one peer address may hold.
    int maxSessionsPerProcess = 64;
    int maxSessionsPerConnection = 16;
    int maxSessionsPerPeer = 1024;
    // Sessions of processes not logged in: in total and from one peer address.
    int maxPreLoginSessions = 1024;
    int maxPreLoginSessionsPerPeer = 256;
    // Database connections per account set, shared by its sessions; a request
    // waits this long for one when all are busy. Idle ones close after a minute.
    int poolSize = 16;
    int poolWaitMs = 30000;
    int poolIdleMs = 60000;
    // Requests of processes not logged in hold at most this many database
    // connections of an account set at a time, beside the pool's (so that they
    // never leave those logged in fewer), wait at most this long for one, and
    // have their statement cancelled once they have held one this long.
    int preLoginPoolShare = 4;
    int preLoginPoolWaitMs = 5000;
    int preLoginBudgetMs = 2000;
    // Longest wait for the next bytes of a request once it has begun.
    int readTimeoutMs = 30000;
    // A request must have arrived whole within this time.
    int requestDeadlineMs = 120000;
    // A connection with no request for this long is closed.
    int idleTimeoutMs = 300000;
    int writeTimeoutMs = 60000;
    // A session unused for this long ends (also while its process keeps a
    // connection open).
    int sessionIdleMs = 30 * 60 * 1000;
    // A client process's login ends this long after its last connection has
    // closed (its clients drop idle connections after seconds and come back:
    // the main window asks the server something every minute).
    int loginAfterLastConnectionMs = 5 * 60 * 1000;
    // How far a request's stamp may be from the server's clock.
    int stampToleranceMinutes = 5;
    // How long a session remembers the requests it has run (for resent ones).
    int requestMemoryMs = 5 * 60 * 1000;
    int requestMemoryEntries = 4096;
    int64_t requestMemoryBytes = 16 * 1024 * 1024;
    // What the remembered answers of all sessions hold together.
    int64_t requestMemoryTotalBytes = 256 * 1024 * 1024;
    // Relayed replies are read up to this size.
    int64_t maxRelayReplyBytes = 16 * 1024 * 1024;
    int relayTimeoutMs = 30000;
    // The longest one statement of a client may run on the account set before
    // the database cancels it (pinned on every connection the server opens).
    int statementTimeoutMs = 60000;
    // SQLite: how long a statement waits for the account set's write lock, and
    // the longest one request's writes may hold it (well below that wait, so
    // that one long batch makes nobody else's save fail).
    int lockWaitSeconds = 15;
    int writeHoldMs = 5000;
    // The largest single value a statement may make or take (on PostgreSQL
    // also as a result brings it; a whole result there is held to maxAnswerBytes).
    int64_t maxValueBytes = 32 * 1024 * 1024;
    // Values a client's statement or procedure call may carry: how many, and
    // how large one may be (a unit's photo may take 5,120,000 bytes).
    int maxParameters = 2100;
    int64_t maxParameterBytes = 6 * 1024 * 1024;
    // The rows of one answer hold at most this much (about, as they travel);
    // a larger one is refused with a message instead of costing the memory.
    int64_t maxAnswerBytes = 128 * 1024 * 1024;
    // Large answers are compressed for peers on other machines; for a peer on
    // this one compressing costs more time than sending the bytes.
    bool compressLocalAnswers = false;
};

struct DataServerConfig {
    // TCP "host"/port, or a Unix socket path (host beginning with "/").
    SocketAddress listen{QStringLiteral("127.0.0.1"), 5847};
    // SQLite: one file <name>.db per account set in this folder.
    QString dataFolder;
    // PostgreSQL: the server's own credentials; the database is the account set's name.
    std::optional<db::ConnectionSettings> postgres;
    // The service program's system database: on PostgreSQL its TAS000 lists the
    // account sets (the server only reads it); in a data folder it is the one
    // file that is no account set.
    QString systemDatabase = QStringLiteral("VQSystem");
    // The host name answered to "GetDataServerName".
    QString databaseHostName = QStringLiteral("(LOCAL)");
    // The only targets "TransmitDataPack" relays to: kind 0, the service
    // program; kind 2, the suite server (none when its host is empty).
    SocketAddress serviceProgram{QStringLiteral("127.0.0.1"), 5848};
    SocketAddress suiteServer;
    ServerLimits limits;
    std::shared_ptr<const StatementPolicy> policy = defaultStatementPolicy();
    // Whether a client process must log in ("LoginVerify;1") before its
    // sessions run anything but the login steps (LoginGate.h). Off only for
    // test and benchmark databases that have no operators.
    bool requireLogin = true;
    // The SMS gateway the outbox hands short messages to ("host:port"; empty:
    // none, they wait), and how often it looks for due ones.
    QString smsGateway;
    int smsIntervalMs = 10000;
};

} // namespace orvia::dataserver
