#pragma once
// The connection every command and dataset of a module works through. It
// counts its own transactions: inside one, command executions, update batches,
// posts of post-at-once datasets and stored-procedure calls wait in its
// update queue, and the outermost commit sends them all in one
// "BatchDataSet.UpData" request, which the executor runs in one database
// transaction; the outermost rollback drops them unsent.

#include "framework/data/ado/TBatchUpDataObject.h"
#include "framework/data/ado/TLoginHandOver.h"
#include "platform/db/Event.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace orvia {

class TADOCommand;
class TADOStoredProc;
class TCustomADODataSet;
class Recordset;

// What OpenSchema describes: the account set's tables and views, or their columns.
enum TSchemaInfo : uint8_t { siTables, siColumns };

// A component that uses a connection and must forget it when the connection goes.
class ConnectionClient {
public:
    virtual ~ConnectionClient() = default;
    virtual void connectionDestroyed() = 0;
    // True while the client needs the connection open (an active dataset).
    virtual bool needsConnection() const { return false; }
};

class TADOConnection {
public:
    TADOConnection();
    explicit TADOConnection(const QString& name) : TADOConnection() { m_name = name; }
    ~TADOConnection();
    TADOConnection(const TADOConnection&) = delete;
    TADOConnection& operator=(const TADOConnection&) = delete;

    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    const QString& ConnectionString() const { return m_connectionString; }
    void SetConnectionString(const QString& text) { m_connectionString = text; }
    // Always the local path; set by the routine that creates the connection.
    bool ForceLocal = false;
    bool KeepConnection = true;
    // Kept for the provider of a local connection; no request carries them.
    int CommandTimeout = 30;
    int ConnectionTimeout = 15;

    // The session key every request of this connection carries.
    QString SessionKey() const;

    // Logs the process in again when the data server has forgotten its login
    // (TLoginHandOver.h); without one of its own, the process's hand-over.
    void SetLoginHandOver(std::shared_ptr<TLoginHandOver> handOver) { m_loginHandOver = std::move(handOver); }
    std::shared_ptr<TLoginHandOver> LoginHandOver() const
    {
        return m_loginHandOver ? m_loginHandOver : ProcessLoginHandOver();
    }

    // Connect sends "Conn.Open"; a failure leaves the connection closed and
    // AfterConnect unfired. Disconnect sends nothing and keeps the
    // transaction level and the queue.
    bool Connected() const { return m_connected; }
    void SetConnected(bool on);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }

    int BeginTrans();
    // The outermost commit sends the queue (emptied whether that succeeds or not).
    void CommitTrans();
    // The outermost rollback empties the queue; nothing is sent.
    void RollbackTrans();
    bool InTransaction() const { return m_transLevel > 0; }
    // Closes the connection when it is open, KeepConnection is off, no
    // transaction is open and none of its datasets is active. A local
    // connection checks after each commit and rollback.
    void CheckDisconnect();
    int TransLevel() const { return m_transLevel; }
    // After a failed part of a transaction (an inner level rolled back) the
    // outermost commit may not send the rest: it drops the queue and raises.
    void MarkRollbackOnly() { if (m_transLevel > 0) m_rollbackOnly = true; }
    bool RollbackOnly() const { return m_rollbackOnly; }

    // Opens the connection when it is closed.
    void CheckActive();
    // A statement that starts with SELECT gives its rows; any other runs as a
    // command does (inside a transaction it waits in the queue) and gives none.
    // The text is sent as it is: no ":name" parameters.
    std::shared_ptr<Recordset> Execute(const QString& commandText);
    // The data server answers from the account set's own schema: siTables
    // gives TABLE_NAME and TABLE_TYPE ("TABLE" or "VIEW"), siColumns
    // TABLE_NAME, COLUMN_NAME and ORDINAL_POSITION, both restricted to
    // `tableName` when it is not empty. The rows become the dataset's.
    // A table name must be a plain identifier.
    void OpenSchema(TSchemaInfo schema, const QString& tableName, TCustomADODataSet& dataSet);
    // The names of the tables and views; the account set has no system tables
    // a client may see, so `systemTables` adds none.
    void GetTableNames(QStringList& list, bool systemTables = false);
    // The column names of a table, in order; none for a table the schema does not have.
    void GetFieldNames(const QString& tableName, QStringList& list);

    // Queue operations used by the commands, datasets and stored procedures.
    void AddToUpdateQueue(TADOCommand& command) { m_queue->Add(command); }
    void AddToUpdateQueue(TCustomADODataSet& dataSet) { m_queue->Add(dataSet); }
    void DetachFromUpdateQueue(TCustomADODataSet& dataSet) { m_queue->Detach(dataSet); }
    void DropQueuedSnapshots(TCustomADODataSet& dataSet);
    void MarkQueuedClosed(TCustomADODataSet& dataSet) { m_queue->MarkClosed(dataSet); }
    const TBatchUpDataObject& UpdateQueue() const { return *m_queue; }

    void RegisterClient(ConnectionClient* client);
    void UnRegisterClient(ConnectionClient* client);

    Event<TADOConnection&> BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;

private:
    QString m_name;
    QString m_connectionString;
    int64_t m_number;
    bool m_connected = false;
    int m_transLevel = 0;
    bool m_rollbackOnly = false;
    std::unique_ptr<TBatchUpDataObject> m_queue;
    std::vector<ConnectionClient*> m_clients;
    std::shared_ptr<TLoginHandOver> m_loginHandOver;
};

// False for no connection; true with ForceLocal, or when the connection string
// holds "Extended Properties=Excel" (letters a to z compared in capitals).
bool IsLocal(const TADOConnection* connection);

} // namespace orvia
