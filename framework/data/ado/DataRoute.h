#pragma once
// Where the requests of the ADO components go. Every operation builds the
// same request message on either path and decides at the moment of the call:
// to the data server over TCP when the remote flag is set and the connection
// is not local, otherwise to the in-process engine, which runs the very
// executor of the data server over a SQLite or PostgreSQL database. Both
// paths therefore share one meaning for every request.

#include "protocol/DataPack.h"
#include "protocol/LocalDataEngine.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace orvia {

class TADOConnection;

// Told of every request a component sends, with the path it takes.
using RequestObserver = std::function<void(const QString& command, bool remote)>;
void setRequestObserver(RequestObserver observer);

// True when the connection (or none) takes the data server's path now.
bool takesRemotePath(const TADOConnection* connection);

// An answer with its parts; the views live as long as the answer.
class DataAnswer {
public:
    explicit DataAnswer(TDataPack pack);
    size_t count() const { return m_parts.size(); }
    // An empty block or text for a part the answer does not have.
    QByteArray bytes(size_t i) const;
    QString text(size_t i) const;

private:
    TDataPack m_pack;
    std::vector<QByteArrayView> m_parts;
};

// Sends `command` for a connection: first its session key, then its
// connection string, then `parts`. Raises what the path raises (network
// errors, refusals, the executor's error text as EDataServerError).
DataAnswer sendComponentRequest(const TADOConnection& connection, const QString& command,
                                const std::vector<QByteArray>& parts);

// "数据集“<name>"未设置数据库连接。" and its two twins.
[[noreturn]] void raiseDataSetWithoutConnection(const QString& name);
[[noreturn]] void raiseCommandWithoutConnection(const QString& name);
[[noreturn]] void raiseStoredProcWithoutConnection(const QString& name);

} // namespace orvia
