#pragma once
// The session key names one client connection to the data server in every
// database request: "<process GUID>*<connection name>*<connection number>".
// The process GUID is made once per process (braced, upper case); the number
// tells apart live connection objects of one process.

#include <QString>
#include <cstdint>

namespace orvia {

QString processGuid();
QString GetSessionKey(const QString& connectionName, int64_t connectionNumber);
// A number no other connection object of this process has been given.
int64_t newConnectionNumber();

} // namespace orvia
