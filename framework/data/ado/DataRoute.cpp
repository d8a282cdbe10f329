#include "framework/data/ado/DataRoute.h"
#include "platform/core/Guarded.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/transport/DataServerClient.h"
#include "platform/core/Gbk.h"
#include "platform/core/Guid.h"


namespace orvia {

namespace {

Guarded<RequestObserver> g_observer;

// The data server holds no login for the process: it was started again since.
bool notLoggedIn(const EDataServerError& e) { return e.message().startsWith(u"尚未登录"); }

// Set while a hand-over logs in, so that its own requests are never handed over again.
thread_local bool t_loggingInAgain = false;

// Sends a request on the data server's path; when the server no longer knows
// the process's login, the hand-over logs it in again and the request goes once
// more under the same GUID.
TDataPack sendRemote(const TADOConnection& connection, const TDataPack& request)
{
    const QString guid = newGuidText();
    try {
        return SendDataPackAs(connection.Name(), request, guid);
    } catch (const EDataServerError& e) {
        const std::shared_ptr<TLoginHandOver> handOver = t_loggingInAgain ? nullptr : connection.LoginHandOver();
        if (!handOver || !notLoggedIn(e)) throw;
        bool accepted = false;
        {
            t_loggingInAgain = true;
            struct Reset {
                ~Reset() { t_loggingInAgain = false; }
            } reset;
            accepted = handOver->LoginAgain(connection);
        }
        if (!accepted) throw;
    }
    return SendDataPackAs(connection.Name(), request, guid);
}

[[noreturn]] void raiseWithoutConnection(const QString& prefix, const QString& name)
{
    throw EDatabaseError(prefix + name + QStringLiteral("\"未设置数据库连接。"));
}

} // namespace

void setRequestObserver(RequestObserver observer)
{
    g_observer.set(std::move(observer));
}

bool takesRemotePath(const TADOConnection* connection) { return IsRemoteMode() && !IsLocal(connection); }

DataAnswer::DataAnswer(TDataPack pack) : m_pack(std::move(pack)) { m_pack.Unpack(&m_parts); }

QByteArray DataAnswer::bytes(size_t i) const
{
    return i < m_parts.size() ? QByteArray(m_parts[i].data(), m_parts[i].size()) : QByteArray();
}

QString DataAnswer::text(size_t i) const { return i < m_parts.size() ? fromGbk(m_parts[i]) : QString(); }

DataAnswer sendComponentRequest(const TADOConnection& connection, const QString& command,
                                const std::vector<QByteArray>& parts)
{
    const QByteArray key = toGbk(connection.SessionKey());
    const QByteArray cs = toGbk(connection.ConnectionString());
    std::vector<QByteArrayView> views{key, cs};
    for (const QByteArray& p : parts) views.emplace_back(p);
    const TDataPack request = BuildDataPack(command, views);

    const bool remote = takesRemotePath(&connection);
    const RequestObserver observer = g_observer.get();
    if (observer) observer(command, remote);
    if (remote) return DataAnswer(sendRemote(connection, request));

    std::shared_ptr<LocalDataEngine> engine = localDataEngine();
    if (!engine) throw EDatabaseError(QStringLiteral("本地数据连接没有可用的数据引擎。"));
    TDataPack answer = engine->run(connection.Name(), request);
    if (answer.Unpack() != u"RETURN") raiseAnswerError(answer);
    return DataAnswer(std::move(answer));
}

void raiseDataSetWithoutConnection(const QString& name) { raiseWithoutConnection(QStringLiteral("数据集“"), name); }
void raiseCommandWithoutConnection(const QString& name)
{
    raiseWithoutConnection(QStringLiteral("SQL命令执行对象“"), name);
}
void raiseStoredProcWithoutConnection(const QString& name)
{
    raiseWithoutConnection(QStringLiteral("存储过程对象“"), name);
}

} // namespace orvia
