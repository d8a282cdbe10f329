#pragma once
// The client of the service program: every request is one 616-byte record,
// optionally followed by data; the answer is a line of text or a counted block.
// Requests go directly (one TCP connection per request) or, once the login has
// switched the client over, relayed through the data server ("TransmitDataPack").

#include "platform/net/BlockingSocket.h"
#include "platform/core/DateTime.h"
#include "services/localservice/ServiceRecord.h"

#include <QByteArray>
#include <QString>
#include <atomic>

namespace orvia {

inline constexpr int ServicePort = 5848;
// Set by a completed connect and by the login's version check; the console's
// commands send nothing while it is off.
extern std::atomic<bool> ServiceProgramReady;

class TClientConnect {
public:
    virtual ~TClientConnect() = default;
    virtual bool Reconnect() { return true; }
    virtual bool Connect(const QString& host, int port, int timeoutMs) { return true; }
    virtual void Disconnect() {}
    virtual QString GetServerName() { return {}; }
    virtual QString GetDBPass(const QString& suiteName) { return {}; }
    virtual QString GetSysList(const QString& suiteName) { return {}; }
    virtual QString SendCommand(const service::ServiceRecord& record) { return {}; }
    // BinaryAnswer false: the answer text in `result`; true: `stream` holds the
    // answer bytes and `result` their count.
    virtual void SendStream(QByteArray& stream, bool binaryAnswer, QString& result) {}
    virtual DateTime GetServerTime() { return DateTime(); }
};

class TTCPClientConnect : public TClientConnect {
public:
    bool Reconnect() override;
    // Swallows every error: false when the service program cannot be reached.
    bool Connect(const QString& host, int port, int timeoutMs) override;
    void Disconnect() override;
    bool IsConnected() const { return m_socket.isOpen(); }

    QString GetServerName() override;
    QString GetDBPass(const QString& suiteName) override;
    QString GetSysList(const QString& suiteName) override;
    QString SendCommand(const service::ServiceRecord& record) override;
    void SendStream(QByteArray& stream, bool binaryAnswer, QString& result) override;
    DateTime GetServerTime() override;

    QString Host() const { return m_host; }
    int Port() const { return m_port; }
    void SetHost(const QString& host) { m_host = host; }
    void SetPort(int port) { m_port = port; }
    // A Unix socket path in place of host and port (the embedded default, direct mode only).
    void SetSocketPath(const QString& path) { m_socketPath = path; }
    bool RelayThroughDataServer = false;

private:
    service::ServiceRecord loginRecord(const QString& command, const QString& suiteName = {}) const;
    SocketAddress address() const;
    QByteArray readLine(int timeoutMs);

    QString m_host;
    int m_port = 0;
    QString m_socketPath;
    BlockingSocket m_socket;
};

// The client of the run.
TTCPClientConnect& GetServiceClient();
// Clears the record (all texts empty, no data).
void ClearServiceRecord(service::ServiceRecord& record);

} // namespace orvia
