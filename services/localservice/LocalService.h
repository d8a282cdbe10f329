#pragma once
// The service program: answers the 616-byte service requests of the login and
// of the server console, one request per connection, on loopback TCP (port
// 5848 by default) or on a Unix socket of mode 0600; it is reached through the
// data server's relay, which checks who is asking (see the data server's
// relay rules), or directly by programs on the same machine, which get only
// the login's own questions answered on TCP (`isDirectCommand`).
//
// Every answer is one line of text ended by LF, except for the block commands
// (CLIENTUPDATE), which answer a line with a byte count and then the bytes.

#include "platform/net/BlockingSocket.h"
#include "services/localservice/AccountSetStore.h"
#include "services/localservice/BackupScheduler.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace orvia::service {

// The version the service answers for "FileVersion", and the one the client expects.
inline constexpr const char* ServiceVersion = "0.0.0.10";
// The product line answered to GETPRDLIST.
inline constexpr const char* ServiceProductLine = "Orvia ERPⅡ";
// What GETDBPASS answers in place of a password: the data server connects
// with its own credentials, so no password ever travels to a client.
inline constexpr const char* DataServerCredentialsMarker = "DATASERVER";

// What the service answers on loopback TCP to a command that only the data
// server's relay may bring (over the service's Unix socket).
inline constexpr const char* RelayOnlyText = "此命令只能通过数据服务器执行。";

// The commands any local program may send on loopback TCP: the login's own
// questions, which reveal nothing and change nothing.
bool isDirectCommand(const QString& command);

struct LocalServiceConfig {
    // Loopback TCP, or a Unix socket path (a host beginning with "/"); other
    // addresses are refused at start.
    SocketAddress listen{QStringLiteral("127.0.0.1"), 5848};
    AccountSetStoreConfig store;
    // The database server's name answered to GETSERVERNAME.
    QString serverName = QStringLiteral("(LOCAL)");
    // Whether clients are working in an account set (sessions of the data
    // server); none known when unset.
    std::function<bool(const QString&)> accountSetInUse;
    int64_t maxDataBytes = 64 * 1024 * 1024;
    int ioTimeoutMs = 30000;
    // The folder of the plan file PlanData and the backup log LogData
    // (CLIENTAPPLICAPATH); the data folder, else the backup folder, when empty.
    QString applicationFolder;
    // How often the backup plans are looked at; 0: only when asked (runDuePlans).
    int planTickMs = 30000;
};

class LocalService {
public:
    explicit LocalService(LocalServiceConfig config);
    ~LocalService();
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    // Raises ESocketError when the address cannot be bound or is not local.
    void start();
    void stop();
    int port() const;
    SocketAddress address() const;
    AccountSetStore& store() { return m_store; }
    BackupScheduler& scheduler() { return m_scheduler; }
    // What the scheduler's tick does: runs the plans due at `now`.
    int runDuePlans(const QDateTime& now) { return m_scheduler.runDue(now); }

    // The answer bytes of one whole request (record and data), as they are sent.
    QByteArray answer(const QByteArray& request);

private:
    class Impl;
    LocalServiceConfig m_config;
    AccountSetStore m_store;
    BackupScheduler m_scheduler;
    std::unique_ptr<Impl> d;
};

} // namespace orvia::service
