/*
 * Turns remote database calls into single request messages and reads the replies by part position.
 * RequestParts collects byte blocks, build packs them under a command word, send passes the pack
 * to a named client and unpacks the reply, and Answer checks an index before handing a part out.
 * Part order is the agreement with the server: database requests start with session key and
 * connection string, so the arguments begin at part 2. The state kept between calls is the relay
 * caller, which a mutex guards.
 */
#include "framework/data/transport/RemoteOps.h"
#include "framework/data/transport/DataServerClient.h"
#include "protocol/PackText.h"
#include "platform/core/Gbk.h"

#include <QByteArrayView>
#include <cstring>
#include <mutex>

namespace orvia {

namespace {

// The parts of a request: texts are written as GBK, blocks as they are.
class RequestParts {
public:
    RequestParts& text(const QString& t)
    {
        m_owned.push_back(toGbk(t));
        return *this;
    }
    RequestParts& bytes(QByteArray b)
    {
        m_owned.push_back(std::move(b));
        return *this;
    }
    // The views borrow the bytes held in m_owned, so this object has to live until BuildDataPack
    // returns.
    TDataPack build(const QString& command) const
    {
        std::vector<QByteArrayView> views;
        views.reserve(m_owned.size());
        for (const QByteArray& b : m_owned) views.emplace_back(b);
        return BuildDataPack(command, views);
    }

private:
    std::vector<QByteArray> m_owned;
};

RequestParts sessionParts(const RemoteConnection& conn)
{
    RequestParts p;
    p.text(conn.sessionKey).text(conn.connectionString);
    return p;
}

// Keeps a reply together with views of its parts. The views point into the bytes of pack, so they
// are good only while pack holds those bytes; bytes and text return copies that outlive the
// answer.
struct Answer {
    TDataPack pack;
    std::vector<QByteArrayView> parts;

    QByteArray bytes(size_t i) const
    {
        // A reply with too few parts raises here instead of reading past the end of parts.
        if (i >= parts.size()) throw EFormatError(QStringLiteral("数据服务器的应答缺少第%1部分").arg(i));
        return parts[i].toByteArray();
    }
    QString text(size_t i) const { return fromGbk(bytes(i)); }
    // Part i of an answer that is mostly that part (the rows of an open), moved
    // to the front of the answer's own bytes instead of copied out of them.
    QByteArray take(size_t i) &&
    {
        if (i >= parts.size()) throw EFormatError(QStringLiteral("数据服务器的应答缺少第%1部分").arg(i));
        QByteArray data = pack.Data();
        // The offset is worked out through constData, which does not detach, and before data()
        // below, which may move the bytes to a new address.
        const qsizetype at = parts[i].data() - data.constData(), size = parts[i].size();
        parts.clear();
        pack = TDataPack(); // `data` holds the bytes alone now: writing to them copies nothing
        // A part of 5 bytes at offset 12 goes from places 12 to 16 down to 0 to 4, and the array
        // is then cut to 5. Source and target may overlap, hence memmove.
        char* bytes = data.data();
        std::memmove(bytes, bytes + at, size_t(size));
        data.truncate(size);
        return data;
    }
};

Answer send(const QString& connectionName, const TDataPack& request)
{
    Answer a{SendDataPack(connectionName, request), {}};
    // Unpacked once the pack sits in the answer, so that the views refer to the bytes kept beside
    // them.
    a.pack.Unpack(&a.parts);
    return a;
}

} // namespace

void RemoteConnOpen(const RemoteConnection& conn)
{
    // No part of the reply is read.
    send(conn.name, sessionParts(conn).build(QStringLiteral("Conn.Open")));
}

QByteArray RemoteDataSetOpen(const RemoteConnection& conn, const QString& commandText, const TParameters& params)
{
    const TDataPack request =
        sessionParts(conn).text(commandText).text(ParamsToPackText(params)).build(QStringLiteral("DataSet.Open"));
    return send(conn.name, request).take(0);
}

void RemoteDataSetGetParams(const RemoteConnection& conn, const QString& commandText, TParameters& params)
{
    const Answer a = send(conn.name, sessionParts(conn).text(commandText).build(QStringLiteral("DataSet.GetParams")));
    ParamsFromPackText(a.text(0), params);
}

QByteArray RemoteUpdateBatch(const RemoteConnection& conn, const QByteArray& recordsetWithChanges)
{
    const TDataPack request = sessionParts(conn).bytes(recordsetWithChanges).build(QStringLiteral("DataSet.UpDataPatch"));
    return send(conn.name, request).bytes(0);
}

void RemoteCommandGetParams(const RemoteConnection& conn, const QString& commandText, TParameters& params)
{
    const Answer a = send(conn.name, sessionParts(conn).text(commandText).build(QStringLiteral("Command.GetParams")));
    ParamsFromPackText(a.text(0), params);
}

void RemoteCommandExecute(const RemoteConnection& conn, const QString& commandText, const TParameters& params)
{
    send(conn.name,
         sessionParts(conn).text(commandText).text(ParamsToPackText(params)).build(QStringLiteral("Command.Excute")));
}

// The lines a and b give a, CR LF, b, CR LF; an empty list gives an empty text.
QString queryText(const QStringList& sqlLines)
{
    QString text;
    for (const QString& line : sqlLines) text += line + QStringLiteral("\r\n");
    return text;
}

QByteArray RemoteQueryOpen(const RemoteConnection& conn, const QString& sql)
{
    return send(conn.name, sessionParts(conn).text(sql).build(QStringLiteral("Query.Open"))).take(0);
}

void RemoteQueryExecute(const RemoteConnection& conn, const QString& sql)
{
    send(conn.name, sessionParts(conn).text(sql).build(QStringLiteral("Query.Excute")));
}

void RemoteStoredProcSetName(const RemoteConnection& conn, const QString& procedureName, TParameters& params)
{
    const Answer a = send(conn.name, sessionParts(conn).text(procedureName).build(QStringLiteral("Store.SetName")));
    ParamsFromPackText(a.text(0), params);
}

QByteArray RemoteStoredProcExecute(const RemoteConnection& conn, const QString& procedureName, TParameters& params,
                                   bool resultSetWanted)
{
    const TDataPack request = sessionParts(conn)
                                  .text(procedureName)
                                  .text(ParamsToPackText(params))
                                  .text(resultSetWanted ? QStringLiteral("T") : QStringLiteral("F"))
                                  .build(QStringLiteral("Store.Excute"));
    // Part 0 of the reply is the parameter text and part 1 the rows. Part 1 is read only when a
    // result set was asked for, and before params is touched, so a missing part raises with the
    // caller's parameters unchanged.
    const Answer a = send(conn.name, request);
    QByteArray rows = resultSetWanted ? a.bytes(1) : QByteArray();
    ParamsFromPackText(a.text(0), params);
    return rows;
}

QString GetDataServerName()
{
    // Belongs to no database connection: it goes over a client of fixed name and carries no
    // session parts.
    return send(QStringLiteral("VQDBConnGetData"), RequestParts().build(QStringLiteral("GetDataServerName"))).text(0);
}

namespace {

// Guards relayCaller, which may be set on one thread while a relay on another reads it.
std::mutex relayCallerLock;
RemoteConnection relayCaller;

} // namespace

void SetRelayCaller(const RemoteConnection& caller)
{
    std::lock_guard lock(relayCallerLock);
    relayCaller = caller;
}

QByteArray TransmitDataPack(const QString& host, int port, const std::optional<QByteArray>& block, int relayKind,
                            bool ownClient)
{
    // Copied under the lock and used after it is released, so a slow send does not block
    // SetRelayCaller.
    RemoteConnection caller;
    {
        std::lock_guard lock(relayCallerLock);
        caller = relayCaller;
    }
    RequestParts p;
    // A missing block still travels as an empty part; otherwise the session key and connection
    // string after it would shift forward by one place.
    p.text(host).text(QString::number(port)).text(QString::number(relayKind)).bytes(block.value_or(QByteArray()));
    p.text(caller.sessionKey).text(caller.connectionString);
    return send(ownClient ? QString() : QStringLiteral("DBConn"), p.build(QStringLiteral("TransmitDataPack"))).bytes(1);
}

std::vector<BatchAnswer> RemoteBatchOpen(const RemoteConnection& conn, const std::vector<BatchOpenEntry>& entries)
{
    RequestParts p = sessionParts(conn);
    // Each entry adds four parts after the two session parts, so entry 0 starts at part 2 and
    // entry 1 at part 6.
    for (const BatchOpenEntry& e : entries)
        p.bytes(QByteArray(1, e.kind)).text(QString::number(e.openMode)).text(e.commandText).text(e.paramsText);
    const Answer a = send(conn.name, p.build(QStringLiteral("BatchDataSet.Open")));
    std::vector<BatchAnswer> out;
    // The reply holds two parts per entry in the order sent: entry 2 reads parts 4 and 5. A reply
    // that ends early raises.
    for (size_t i = 0; i < entries.size(); ++i) out.push_back({a.bytes(2 * i), a.text(2 * i + 1)});
    return out;
}

std::vector<BatchAnswer> RemoteBatchUpdate(const RemoteConnection& conn, const std::vector<BatchUpdateEntry>& entries)
{
    RequestParts p = sessionParts(conn);
    for (const BatchUpdateEntry& e : entries)
        p.bytes(QByteArray(1, e.kind)).bytes(QByteArray(1, e.applyFlag)).bytes(e.content).text(e.paramsText);
    const Answer a = send(conn.name, p.build(QStringLiteral("BatchDataSet.UpData")));
    std::vector<BatchAnswer> out;
    // Both parts are read for each entry whatever its applyFlag, so the server has to send them,
    // even if empty, to keep later entries in place.
    for (size_t i = 0; i < entries.size(); ++i) out.push_back({a.bytes(2 * i), a.text(2 * i + 1)});
    return out;
}

} // namespace orvia
