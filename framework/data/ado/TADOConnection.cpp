#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/DataRoute.h"
#include "platform/core/Exceptions.h"
#include "protocol/SessionKey.h"

#include <algorithm>

namespace orvia {

namespace {

QString upperAscii(QString s)
{
    for (QChar& c : s)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return s;
}

} // namespace

bool IsLocal(const TADOConnection* connection)
{
    if (!connection) return false;
    if (connection->ForceLocal) return true;
    return upperAscii(connection->ConnectionString()).contains(QStringLiteral("EXTENDED PROPERTIES=EXCEL"));
}

TADOConnection::TADOConnection() : m_number(newConnectionNumber()), m_queue(std::make_unique<TBatchUpDataObject>()) {}

TADOConnection::~TADOConnection()
{
    // Queued work of an unfinished transaction is dropped, never sent.
    m_queue->Clear();
    m_connected = false;
    std::vector<ConnectionClient*> clients;
    clients.swap(m_clients);
    for (ConnectionClient* c : clients) c->connectionDestroyed();
}

QString TADOConnection::SessionKey() const { return GetSessionKey(m_name, m_number); }

void TADOConnection::SetConnected(bool on)
{
    if (on == m_connected) return;
    if (on) {
        BeforeConnect(*this);
        m_connected = false;
        sendComponentRequest(*this, QStringLiteral("Conn.Open"), {});
        m_connected = true;
        AfterConnect(*this);
    } else {
        BeforeDisconnect(*this);
        m_connected = false;
        AfterDisconnect(*this);
    }
}

int TADOConnection::BeginTrans()
{
    if (m_transLevel <= 0) {
        m_queue->Clear();
        m_rollbackOnly = false;
    }
    return ++m_transLevel;
}

void TADOConnection::CommitTrans()
{
    if (m_transLevel > 0) --m_transLevel;
    if (m_transLevel > 0) return;
    if (m_rollbackOnly) {
        m_rollbackOnly = false;
        m_queue->Clear();
        throw EDatabaseError(QStringLiteral("事务中的一部分已失败并回滚，其余操作未提交。"));
    }
    m_queue->Send(*this);
    if (!takesRemotePath(this)) CheckDisconnect();
}

void TADOConnection::RollbackTrans()
{
    if (m_transLevel > 0) --m_transLevel;
    if (m_transLevel == 0) {
        m_queue->Clear();
        m_rollbackOnly = false;
    }
    if (!takesRemotePath(this)) CheckDisconnect();
}

void TADOConnection::CheckDisconnect()
{
    if (!m_connected || KeepConnection || InTransaction()) return;
    if (std::any_of(m_clients.begin(), m_clients.end(), [](const ConnectionClient* c) { return c->needsConnection(); }))
        return;
    Close();
}

void TADOConnection::DropQueuedSnapshots(TCustomADODataSet& dataSet)
{
    if (InTransaction()) m_queue->DropSnapshots(dataSet);
}

void TADOConnection::RegisterClient(ConnectionClient* client)
{
    if (std::find(m_clients.begin(), m_clients.end(), client) == m_clients.end()) m_clients.push_back(client);
}

void TADOConnection::UnRegisterClient(ConnectionClient* client)
{
    m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), client), m_clients.end());
}

} // namespace orvia
