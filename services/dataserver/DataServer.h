#pragma once
// The data server: accepts connections on TCP or a Unix socket, reads each
// request with bounded reads and time limits, checks its seal, runs it on the
// session of its key and answers. One thread per connection (at most
// ServerLimits::maxConnections), so a slow client holds only its own thread.

#include "services/dataserver/DataServerConfig.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace orvia::dataserver {

class DataServer {
public:
    explicit DataServer(DataServerConfig config);
    ~DataServer();
    DataServer(const DataServer&) = delete;
    DataServer& operator=(const DataServer&) = delete;

    // Starts listening; raises ESocketError when the address cannot be bound.
    void start();
    // Stops accepting, ends every connection and waits for them. Idempotent.
    void stop();
    bool running() const;

    const DataServerConfig& config() const;
    // The port bound (the one chosen for port 0), or 0 on a Unix socket.
    int port() const;
    // What a client connects to: "host:port" or the socket path.
    QString serverText() const;

    // The answer message to one enciphered request, as a connection would send
    // it (before compression); the server need not be listening. For fuzzing.
    QByteArray answerRequest(const QByteArray& enciphered);

    // Hands the due short messages of every account set connected to to the
    // gateway now, as the outbox does every interval (none without a gateway).
    void deliverShortMessagesNow();

    // Requests run (not answered from memory), for tests and logs.
    int64_t requestsRun() const;
    // Sessions held, and database connections open on an account set (by name), now.
    int sessionCount() const;
    // Requests on a database connection now (a statement may be running).
    int runningStatements() const;
    // Translations of client texts the server keeps (both dialects).
    int cachedTranslations() const;
    int databaseConnections(const QString& accountSet) const;
    // Whether a client process (other than that of the session key) has a live session on the account set.
    bool accountSetInUse(const QString& accountSet, const QString& exceptSessionKey = {}) const;

private:
    class Impl;
    std::unique_ptr<Impl> d;
};

// Writes one line to standard error with the time in front.
void serverLog(const QString& line);

} // namespace orvia::dataserver
