#pragma once
// The requests of the remote mode, one routine per database operation: each
// builds its message with the connection's session key and connection string,
// sends it with SendDataPack over the client of the connection's name, and
// hands back what the answer carries. Recordsets travel as the bytes of a
// saved recordset; the dataset components load them from memory.

#include "protocol/TParameters.h"
#include "protocol/DataPack.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace orvia {

// What every database request names: the connection (which chooses the TCP
// client), its session key and its connection string.
struct RemoteConnection {
    QString name;
    QString sessionKey;
    QString connectionString;
};

void RemoteConnOpen(const RemoteConnection& conn);
// The recordset of a dataset's command text run with its parameters.
QByteArray RemoteDataSetOpen(const RemoteConnection& conn, const QString& commandText, const TParameters& params);
// Rebuilds `params` from the server's description of the command text.
void RemoteDataSetGetParams(const RemoteConnection& conn, const QString& commandText, TParameters& params);
// Sends a recordset with pending changes; returns the recordset after the update.
QByteArray RemoteUpdateBatch(const RemoteConnection& conn, const QByteArray& recordsetWithChanges);
void RemoteCommandGetParams(const RemoteConnection& conn, const QString& commandText, TParameters& params);
void RemoteCommandExecute(const RemoteConnection& conn, const QString& commandText, const TParameters& params);
// A query's SQL lines, each followed by CR LF; its parameters do not travel.
QString queryText(const QStringList& sqlLines);
QByteArray RemoteQueryOpen(const RemoteConnection& conn, const QString& sql);
void RemoteQueryExecute(const RemoteConnection& conn, const QString& sql);
void RemoteStoredProcSetName(const RemoteConnection& conn, const QString& procedureName, TParameters& params);
// Runs the procedure; `params` is rebuilt with the output values. Returns its
// recordset when one is wanted, an empty block otherwise.
QByteArray RemoteStoredProcExecute(const RemoteConnection& conn, const QString& procedureName, TParameters& params,
                                   bool resultSetWanted);

// The database server's host name as the data server knows it ("(LOCAL)" possible).
QString GetDataServerName();
// Relays a block through the data server to the service program (kind 0) or the
// suite server (kind 2) and returns the reply. Without a block it only asks
// whether the target answers ("1" or "0"). `ownClient` sends it on a
// throw-away client (from threads other than the main thread).
// Every relay request also names the caller's process by the session key and
// connection string of its main connection, so that the data server relays
// the service program's console commands only for a logged-in super user.
QByteArray TransmitDataPack(const QString& host, int port, const std::optional<QByteArray>& block, int relayKind,
                            bool ownClient);
// The connection whose process relay requests speak for (the login's DBConn); none clears it.
void SetRelayCaller(const RemoteConnection& caller);

// One dataset of a batched open: kind '0' dataset, '1' query, '2' client
// dataset, '3' stored procedure; mode 0 opens for rows, else only executes.
struct BatchOpenEntry {
    char kind = '0';
    int openMode = 0;
    QString commandText;
    QString paramsText;
};

// One queued update: kind '0' a recordset with pending changes, '1' a command
// (text), '2' a stored procedure (name); applyFlag '1' wants the answer.
struct BatchUpdateEntry {
    char kind = '0';
    char applyFlag = '1';
    QByteArray content;
    QString paramsText;
};

// The two answer parts of each entry: a recordset and a parameter list text.
struct BatchAnswer {
    QByteArray recordset;
    QString paramsText;
};

std::vector<BatchAnswer> RemoteBatchOpen(const RemoteConnection& conn, const std::vector<BatchOpenEntry>& entries);
// All entries run on the server in one database transaction: together or not at all.
std::vector<BatchAnswer> RemoteBatchUpdate(const RemoteConnection& conn, const std::vector<BatchUpdateEntry>& entries);

} // namespace orvia
