#pragma once
// Runs one checked request and makes its answer message: "RETURN" with the
// parts the client reads, or "ERROR" with the message shown to the user.

#include "services/dataserver/DataServerConfig.h"
#include "services/dataserver/RequestFrame.h"
#include "services/dataserver/Sessions.h"

#include <QByteArray>

namespace orvia::dataserver {

// The answer message (not yet compressed) for a request that carries a session.
// `fromRecord` is told whether a write was answered from the account set's
// record of done requests instead of running.
QByteArray runSessionCommand(const DataServerConfig& config, AccountSets& accountSets, Session& session,
                             const ParsedRequest& request, bool* fromRecord = nullptr);
// "GetDataServerName" and "TransmitDataPack".
QByteArray runServerCommand(const DataServerConfig& config, const ParsedRequest& request);

QByteArray returnAnswer(const std::vector<QByteArray>& parts);
QByteArray errorAnswer(const QString& message);
QByteArray refusalAnswer(int code);
// The answer a request that has run is given again: its own, or, when it was
// too large to keep, a message that it ran.
QByteArray answerFromRecord(const RequestLog::Seen& seen);

} // namespace orvia::dataserver
