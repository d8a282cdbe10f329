#include "app/console/TTCPClientConnect.h"

#include "framework/data/datamodules/Workstation.h"
#include "framework/data/transport/RemoteOps.h"
#include "platform/core/Gbk.h"

#include <QDateTime>

namespace orvia {

std::atomic<bool> ServiceProgramReady{false};

namespace {

QString answerText(const QByteArray& bytes)
{
    QByteArray b = bytes;
    if (b.endsWith('\n')) b.chop(1);
    if (b.endsWith('\r')) b.chop(1);
    return fromGbk(b, GbkInvalid::Replace);
}

} // namespace

TTCPClientConnect& GetServiceClient()
{
    static TTCPClientConnect client;
    return client;
}

void ClearServiceRecord(service::ServiceRecord& record) { record = service::ServiceRecord{}; }

SocketAddress TTCPClientConnect::address() const
{
    if (!m_socketPath.isEmpty()) return SocketAddress{m_socketPath, 0};
    return SocketAddress{m_host, m_port};
}

bool TTCPClientConnect::Reconnect()
{
    Disconnect();
    try {
        m_socket = BlockingSocket::connectTo(address(), 1000);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool TTCPClientConnect::Connect(const QString& host, int port, int timeoutMs)
{
    Disconnect();
    m_host = host;
    m_port = port;
    try {
        m_socket = BlockingSocket::connectTo(address(), timeoutMs);
    } catch (const Exception&) {
        return false;
    }
    ServiceProgramReady = IsConnected();
    return IsConnected();
}

void TTCPClientConnect::Disconnect() { m_socket.close(); }

service::ServiceRecord TTCPClientConnect::loginRecord(const QString& command, const QString& suiteName) const
{
    service::ServiceRecord r;
    r.command = command;
    r.parameter1 = suiteName;
    r.clientAddress = CurrentLocalIP();
    return r;
}

QString TTCPClientConnect::GetServerName() { return SendCommand(loginRecord(QStringLiteral("GETSERVERNAME"))); }
QString TTCPClientConnect::GetDBPass(const QString& suiteName)
{
    return SendCommand(loginRecord(QStringLiteral("GETDBPASS"), suiteName));
}
QString TTCPClientConnect::GetSysList(const QString& suiteName)
{
    return SendCommand(loginRecord(QStringLiteral("GETSYSLIST"), suiteName));
}

DateTime TTCPClientConnect::GetServerTime()
{
    const QString text = SendCommand(loginRecord(QStringLiteral("GETSERVERTIME")));
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return t.isValid() ? DateTime::fromQDateTime(t) : DateTime();
}

QByteArray TTCPClientConnect::readLine(int timeoutMs)
{
    QByteArray out;
    char c = 0;
    for (;;) {
        m_socket.readExact(&c, 1, timeoutMs);
        if (c == '\n') return out;
        out.append(c);
        if (out.size() > 16 * 1024 * 1024) throw ESocketError(QStringLiteral("服务端的应答过长。"));
    }
}

QString TTCPClientConnect::SendCommand(const service::ServiceRecord& record)
{
    if (RelayThroughDataServer)
        return answerText(TransmitDataPack(m_host, m_port, record.encode(), 0, false));
    if (!Reconnect()) return {};
    struct Closer {
        TTCPClientConnect& c;
        ~Closer() { c.Disconnect(); }
    } closer{*this};
    m_socket.writeAll(record.encode(), 60000);
    return answerText(readLine(600000));
}

void TTCPClientConnect::SendStream(QByteArray& stream, bool binaryAnswer, QString& result)
{
    if (RelayThroughDataServer) {
        const QByteArray reply = TransmitDataPack(m_host, m_port, stream, 0, false);
        if (!binaryAnswer) {
            result = answerText(reply);
            return;
        }
        // The relay hands back the whole reply: the count line, then the bytes.
        const qsizetype eol = reply.indexOf('\n');
        const QByteArray count = eol < 0 ? reply : reply.left(eol);
        bool ok = false;
        const qint64 n = count.trimmed().toLongLong(&ok);
        stream = (ok && n >= 0 && eol >= 0) ? reply.sliced(eol + 1, std::min<qint64>(n, reply.size() - eol - 1)) : QByteArray();
        // A line that is no count is the service's refusal: handed on as it stands.
        result = ok ? QString::number(n) : answerText(count);
        return;
    }
    if (!Reconnect()) {
        result.clear();
        return;
    }
    struct Closer {
        TTCPClientConnect& c;
        ~Closer() { c.Disconnect(); }
    } closer{*this};
    m_socket.writeAll(stream, 60000);
    stream.clear();
    if (!binaryAnswer) {
        result = answerText(readLine(600000));
        return;
    }
    const QByteArray count = readLine(600000);
    bool ok = false;
    const qint64 n = count.trimmed().toLongLong(&ok);
    if (!ok) {
        result = answerText(count);
        return;
    }
    if (n >= 0) {
        stream.resize(qsizetype(n));
        if (n > 0) m_socket.readExact(stream.data(), qsizetype(n), 600000);
    }
    result = QString::number(n);
}

} // namespace orvia
