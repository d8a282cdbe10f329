#pragma once
// Runs one checked request and makes its answer message: "RETURN" with the
// parts the client reads, or "ERROR" with the message shown to the user.

#include "services/dataserver/DataServerConfig.h"
#include "services/dataserver/RequestFrame.h"
#include "services/dataserver/Sessions.h"

#include <QByteArray>
#include <functional>
#include <optional>

namespace orvia::dataserver {

// The answer message (not yet compressed) for a request that carries a session.
// `fromRecord` is told whether a write was answered from the account set's
// record of done requests instead of running.
QByteArray runSessionCommand(const DataServerConfig& config, AccountSets& accountSets, Session& session,
                             const ParsedRequest& request, bool* fromRecord = nullptr);
// What the relay to the service program asks of the server's sessions.
struct RelayContext {
    // The login of the process a session key and connection string belong to.
    std::function<std::optional<procedures::OperatorLogin>(const QString& sessionKey, const QString& connectionString)> loginOf;
    // Whether a process other than the one of `exceptSessionKey` has a session on the account set.
    std::function<bool(const QString& accountSet, const QString& exceptSessionKey)> inUse;
};

// "GetDataServerName" and "TransmitDataPack".
QByteArray runServerCommand(const DataServerConfig& config, const RelayContext& relay, const ParsedRequest& request);

QByteArray returnAnswer(const std::vector<QByteArray>& parts);
QByteArray errorAnswer(const QString& message);
// The error answer of a failure: its message, and for a database error the
// kind's name and the table of the broken constraint as two more parts.
QByteArray errorAnswerOf(const Exception& e);
QByteArray refusalAnswer(int code);
// Whether an answer says the request was refused or failed (errorAnswer, refusalAnswer).
bool isFailureAnswer(const QByteArray& answer);
// The answer a request that has run is given again: its own, or, when it was
// too large to keep, a message that it ran.
QByteArray answerFromRecord(const RequestLog::Seen& seen);

} // namespace orvia::dataserver
