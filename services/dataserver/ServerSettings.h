#pragma once
// The settings file a data server starts with, checked before it listens. The
// keys it shares with the clients must all be there: a file cut short (its last
// line unfinished, or keys missing) is refused with the name of the key, so
// that the server never starts on half a key, nor on a built-in default in
// place of the installation's own. What is in force is logged by name and
// origin only, never by value.

#include "platform/core/Exceptions.h"
#include "services/dataserver/DataServerConfig.h"

#include <QString>
#include <QStringList>

namespace orvia::dataserver {

ORVIA_EXCEPTION(ESettingsError, Exception)

class ServerSettings {
public:
    // Raises ESettingsError for a file that is missing, cut short or lacks a key.
    static void check(const QString& fileName);
    // One line per setting the server reads: its name and whether the file or
    // the built-in default gives it.
    static QStringList inForce();
    // The limits an installation sets for its own network (the connections and
    // sessions of one address, before and after the login, and the server-wide
    // share of those not logged in); a limit the file leaves out keeps its
    // default. Raises ESettingsError for a value that is not a positive number.
    static void applyLimits(ServerLimits& limits);
    // The SMS gateway ("SmsGateway", host:port) and the outbox's interval
    // ("SmsIntervalSeconds"); without a gateway short messages wait.
    static void applySms(DataServerConfig& config);
};

} // namespace orvia::dataserver
