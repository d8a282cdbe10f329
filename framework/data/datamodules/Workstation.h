#pragma once
// Facts of the workstation that the login registers with the server.

#include <QString>

namespace orvia {

// The platform families an operating-system version is named by.
enum class TOSPlatform { NT, Win9x, Other };

// The operating-system text: the name of the platform and version followed
// by the service text exactly as given, or "Unknown" followed by it for
// anything not named (later NT versions and every other system).
QString OSVersionText(TOSPlatform platform, int major, int minor, const QString& serviceText);
// The text of this workstation's system.
QString CurrentOSVersion();
// The host name; "Unknown" when the system gives none.
QString CurrentComputerName();
// The first address of the workstation's network interfaces that is up,
// preferring IPv4 and addresses other than loopback; "127.0.0.1" when none.
QString CurrentLocalIP();

} // namespace orvia
