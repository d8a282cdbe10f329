#pragma once
// The client's side of the data server: one TCP client per thread role, chosen
// by the name of the connection a request belongs to, throw-away clients for
// other names, the server-time question and the clock offset, and
// SendDataPack, through which every request travels.
//
//   "DBConn"              the main client (main thread; also relay requests)
//   "VQReportGetDataCon"  the report client (the report thread)
//   "VQDBConnGetData"     the background client (the background loader)
//   any other name        a throw-away client made for the one request
//
// A request keeps the GUID of its seal when it is sent again after a lost
// connection, so the server answers a resent write from memory instead of
// running it twice. Every read and write has a time limit.

#include "platform/net/BlockingSocket.h"
#include "protocol/DataPack.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/DbError.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

namespace orvia {

// "网络不通或无法连接服务器。"
ORVIA_EXCEPTION(ENetError, Exception)
// A refusal or an error answer of the data server; the message is the one shown.
ORVIA_EXCEPTION(EDataServerError, Exception)
// An error answer for a database error, with the kind the database reported
// and the table of the broken constraint where the database named it.
class EDataServerDbError : public EDataServerError {
public:
    EDataServerDbError(QString message, db::DbErrorKind kind, QString table)
        : EDataServerError(std::move(message)), m_kind(kind), m_table(std::move(table)) {}
    db::DbErrorKind kind() const noexcept { return m_kind; }
    const QString& table() const noexcept { return m_table; }

private:
    db::DbErrorKind m_kind;
    QString m_table;
};

// Time limits and waits of the transport, in milliseconds. Tests shorten them.
struct TransportTiming {
    int connectTimeoutMs = 180000;
    int quickConnectTimeoutMs = 1000;
    int idleLimitMs = 5000;
    int retryWaitMs = 1000;
    int testRetryWaitMs = 800;
    // Longest wait for the next bytes of an answer (the server runs long reports).
    int answerTimeoutMs = 600000;
    int writeTimeoutMs = 60000;
};
TransportTiming transportTiming();
void setTransportTiming(const TransportTiming& timing);

class TVQIdTCPClient {
public:
    TVQIdTCPClient() = default;
    TVQIdTCPClient(const TVQIdTCPClient&) = delete;
    TVQIdTCPClient& operator=(const TVQIdTCPClient&) = delete;

    void SetAddress(const SocketAddress& address);
    SocketAddress Address() const;
    bool Connected() const;
    // Disconnects first; raises ESocketError when the connect fails.
    void Connect(int timeoutMs);
    // Disconnects and marks the client not busy.
    void Disconnect();

    bool Busy() const;
    std::chrono::steady_clock::time_point LastUse() const;
    void SetBusy(bool busy);
    // The idle check: disconnects a connected client that is not busy and has
    // not been used for the idle limit. Run every second for the role clients.
    void IdleTimer();

    // One request at a time on a client: a second thread waits for the first.
    std::mutex& RequestLock() { return m_requestLock; }
    // The socket of a busy client (only the thread holding RequestLock uses it).
    BlockingSocket& Socket() { return m_socket; }

private:
    mutable std::mutex m_lock; // Busy, LastUse, the address, and the socket against the idle check
    std::mutex m_requestLock;
    SocketAddress m_address;
    BlockingSocket m_socket;
    bool m_busy = false;
    std::chrono::steady_clock::time_point m_lastUse = std::chrono::steady_clock::now();
};

inline constexpr int DefaultDataServerPort = 5847;

bool IsRemoteMode();
void SetRemoteMode();
// The port of a server text that names none; other parts may change and restore it.
int DataServerPort();
void SetDataServerPort(int port);

// "host" or "host:port" (a host beginning with "/" is a Unix socket path);
// "(LOCAL)" in any case and with ASCII or full-width parentheses is 127.0.0.1.
SocketAddress SplitHostPort(const QString& serverText);
QString mapLocalHost(const QString& host);

bool ConnectDataServer(const QString& serverText, int attempt = 0);
bool TestDataServer(const QString& serverText, int attempt = 0);
bool ProbeDataServer(const QString& host, int port);

TVQIdTCPClient& GetMainDataClient(int attempt = 0);
TVQIdTCPClient& GetReportDataClient(int attempt = 0);
TVQIdTCPClient& GetBackgroundDataClient(int attempt = 0);
std::unique_ptr<TVQIdTCPClient> CreateOtherDataClient(const QString& connectionName);

// The unsealed question "GetDataServerTim"; raises "无法获取服务器时间!".
DateTime GetDataServerTime(TVQIdTCPClient& client);
void SyncDataServerTime(TVQIdTCPClient& client);

[[noreturn]] void RaiseNetError();

// Sends a request and returns the answer message ("RETURN"). Raises
// EDataServerError for a refusal or an error answer, ENetError when the
// exchange fails five times.
TDataPack SendDataPack(const QString& connectionName, const TDataPack& request, int depth = 0);
// The same with the GUID its seal carries given: a request sent once more on
// purpose (after logging in again) keeps its identity, so the server answers a
// write it has already done instead of running it twice.
TDataPack SendDataPackAs(const QString& connectionName, const TDataPack& request, const QString& guid);

// The message a refusal ("TRANSERORR") or an error answer is shown with; empty for "RETURN".
QString answerErrorText(const TDataPack& answer);
// Raises the error of an answer that is not "RETURN": EDataServerDbError when
// it carries a database error's kind, else EDataServerError.
[[noreturn]] void raiseAnswerError(const TDataPack& answer);

// Disconnects the role client of a connection name without connecting it
// first (the report thread and the background loader at their end); other
// names have no lasting client and nothing happens.
void DisconnectDataClient(const QString& connectionName);
// Disconnects the three role clients (end of the program).
void DisconnectDataClients();

} // namespace orvia
