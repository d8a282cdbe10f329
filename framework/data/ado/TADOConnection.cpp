/*
 * Manages the connected state, the transaction level and the clients of one connection, and sends
 * its own requests through sendComponentRequest. While a transaction is open, commands collect in
 * m_queue and leave together at the outermost commit. Opening happens on demand through
 * CheckActive, and CheckDisconnect closes again once no transaction, setting or client needs the
 * connection.
 */
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/DataRoute.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Gbk.h"
#include "platform/db/RecordsetFile.h"
#include "platform/core/Exceptions.h"
#include "protocol/SessionKey.h"

#include <algorithm>

namespace orvia {

namespace {

// Changes only a to z, by 32 code points ('a' 97 to 'A' 65), so other letters in a connection
// string stay as they are.
QString upperAscii(QString s)
{
    for (QChar& c : s)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return s;
}

// Decides by the first word alone: "select * from T" and "SELECT*" count, "selection" does not
// because a letter follows. A text that begins with a comment or another keyword is treated as
// returning no rows.
bool returnsRows(const QString& commandText)
{
    const QString text = commandText.trimmed();
    return text.size() >= 6 && text.first(6).compare(u"SELECT", Qt::CaseInsensitive) == 0 &&
           (text.size() == 6 || !text[6].isLetterOrNumber());
}

// The recordset of the schema rows the data server answers.
QByteArray schemaRows(TADOConnection& connection, TSchemaInfo schema, const QString& tableName)
{
    connection.CheckActive();
    // Every schema kind other than siTables is asked for as COLUMNS.
    const QByteArray kind = schema == siTables ? QByteArray("TABLES") : QByteArray("COLUMNS");
    return sendComponentRequest(connection, QStringLiteral("Conn.OpenSchema"), {kind, toGbk(tableName.trimmed())})
        .bytes(0);
}

QStringList columnValues(const QByteArray& rows, const QString& column)
{
    const std::shared_ptr<Recordset> rs = loadRecordset(rows);
    const int c = rs->columnIndex(column);
    QStringList out;
    // Values come in the recordset's own row order; a column the answer lacks gives an empty list.
    if (c >= 0)
        for (uint32_t row : rs->order()) out << rs->value(row, c).toString();
    return out;
}

} // namespace

bool IsLocal(const TADOConnection* connection)
{
    // No connection counts as not local, so takesRemotePath answers true for null in remote mode.
    if (!connection) return false;
    if (connection->ForceLocal) return true;
    // Compared in upper case, so "Extended Properties=Excel 8.0" makes a connection local as well.
    return upperAscii(connection->ConnectionString()).contains(QStringLiteral("EXTENDED PROPERTIES=EXCEL"));
}

TADOConnection::TADOConnection() : m_number(newConnectionNumber()), m_queue(std::make_unique<TBatchUpDataObject>()) {}

TADOConnection::~TADOConnection()
{
    // Queued work of an unfinished transaction is dropped, never sent.
    m_queue->Clear();
    m_connected = false;
    std::vector<ConnectionClient*> clients;
    // The list is emptied before the clients are told, so a client that unregisters itself during
    // the call cannot disturb the loop.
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
        // Set only after the request has succeeded; if Conn.Open raises, the connection stays
        // disconnected and AfterConnect does not fire.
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
    // Only the outermost call starts with an empty queue; a nested one just raises the level and
    // keeps what is already waiting.
    if (m_transLevel <= 0) {
        m_queue->Clear();
        m_rollbackOnly = false;
    }
    return ++m_transLevel;
}

void TADOConnection::CommitTrans()
{
    if (m_transLevel > 0) --m_transLevel;
    // With two levels open, the first commit goes from 2 to 1 and sends nothing; the second
    // reaches 0 and sends the whole queue.
    if (m_transLevel > 0) return;
    if (m_rollbackOnly) {
        m_rollbackOnly = false;
        m_queue->Clear();
        throw EDatabaseError(QStringLiteral("事务中的一部分已失败并回滚，其余操作未提交。"));
    }
    m_queue->Send(*this);
    // Only the in-process path gives the connection up here; on the data server's path it stays
    // connected.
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
    // One client that still needs the connection is enough to keep it open.
    if (std::any_of(m_clients.begin(), m_clients.end(), [](const ConnectionClient* c) { return c->needsConnection(); }))
        return;
    Close();
}

void TADOConnection::CheckActive()
{
    if (!m_connected) Open();
}

std::shared_ptr<Recordset> TADOConnection::Execute(const QString& commandText)
{
    CheckActive();
    // A select is sent at once, even inside a transaction, so it does not see statements still
    // waiting in the queue.
    if (returnsRows(commandText)) {
        const DataAnswer answer =
            sendComponentRequest(*this, QStringLiteral("DataSet.Open"), {toGbk(commandText), QByteArray()});
        return loadRecordset(answer.bytes(0));
    }
    TADOCommand command;
    // Has to precede SetCommandText, which reads it; the text then travels exactly as given, with
    // any ":name" left in place.
    command.ParamCheck = false;
    command.SetConnection(this);
    command.SetCommandText(commandText);
    // Inside a transaction this only queues the statement, so the null result does not mean that
    // it has run.
    command.Execute();
    return nullptr;
}

void TADOConnection::OpenSchema(TSchemaInfo schema, const QString& tableName, TCustomADODataSet& dataSet)
{
    // The rows are fetched before the dataset is closed, so a failed request leaves its present
    // rows alone.
    const QByteArray rows = schemaRows(*this, schema, tableName);
    dataSet.Close();
    dataSet.LoadAnswer(rows);
}

void TADOConnection::GetTableNames(QStringList& list, bool)
{
    list = columnValues(schemaRows(*this, siTables, QString()), QStringLiteral("TABLE_NAME"));
}

void TADOConnection::GetFieldNames(const QString& tableName, QStringList& list)
{
    list = columnValues(schemaRows(*this, siColumns, tableName), QStringLiteral("COLUMN_NAME"));
}

void TADOConnection::DropQueuedSnapshots(TCustomADODataSet& dataSet)
{
    if (InTransaction()) m_queue->DropSnapshots(dataSet);
}

void TADOConnection::RegisterClient(ConnectionClient* client)
{
    // A client is listed once however often it registers, so a single UnRegisterClient removes it
    // fully.
    if (std::find(m_clients.begin(), m_clients.end(), client) == m_clients.end()) m_clients.push_back(client);
}

void TADOConnection::UnRegisterClient(ConnectionClient* client)
{
    m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), client), m_clients.end());
}

} // namespace orvia
