/*
 * Collects the operating system name, host name and network address as text, with a fixed fallback
 * when there is nothing to report. OSVersionText works from its arguments alone; CurrentOSVersion
 * calls it with the platform Other and so yields "Unknown".
 */
#include "framework/data/datamodules/Workstation.h"

#include <QNetworkInterface>
#include <QSysInfo>

namespace orvia {

QString OSVersionText(TOSPlatform platform, int major, int minor, const QString& serviceText)
{
    QString name;
    if (platform == TOSPlatform::NT) {
        if (major == 3)
            name = QStringLiteral("Windows NT3 ");
        else if (major == 4)
            name = QStringLiteral("Windows NT4 ");
        else if (major == 5 && minor == 0)
            name = QStringLiteral("Windows 2000 ");
        else if (major == 5 && minor == 1)
            name = QStringLiteral("Windows Xp ");
        else if (major == 5 && minor == 2)
            name = QStringLiteral("Windows 2003 ");
    } else if (platform == TOSPlatform::Win9x && major == 4) {
        // Trimmed for the comparison only: with minor 10, " A" selects Windows 98SE, and the text
        // is still appended untrimmed.
        const QString service = serviceText.trimmed();
        if (minor == 0)
            name = service == u"B" ? QStringLiteral("Windows 97 ") : QStringLiteral("Windows 95 ");
        else if (minor == 10)
            name = service == u"A" ? QStringLiteral("Windows 98SE ") : QStringLiteral("Windows 98 ");
        else if (minor == 90)
            name = QStringLiteral("Windows ME ");
    }
    // NT 6.1 matches no branch above. "Unknown" has no trailing blank, so the service text "SP1"
    // gives "UnknownSP1".
    if (name.isEmpty()) name = QStringLiteral("Unknown");
    return name + serviceText;
}

QString CurrentOSVersion()
{
    // None of the named systems: this system has no service text to add.
    return OSVersionText(TOSPlatform::Other, 0, 0, QString());
}

QString CurrentComputerName()
{
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

QString CurrentLocalIP()
{
    // A non-loopback IPv4 address ends the search at once. These two hold the first candidates of
    // lower rank, which count only after the last interface: IPv6 that is not link-local, then
    // IPv4 loopback.
    QString loopback;
    QString ipv6;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        if (!nic.flags().testFlag(QNetworkInterface::IsUp)) continue;
        for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.isLoopback()) {
                if (loopback.isEmpty() && address.protocol() == QAbstractSocket::IPv4Protocol)
                    loopback = address.toString();
            } else if (address.protocol() == QAbstractSocket::IPv4Protocol) {
                return address.toString();
            } else if (ipv6.isEmpty() && !address.isLinkLocal()) {
                ipv6 = address.toString();
            }
        }
    }
    if (!ipv6.isEmpty()) return ipv6;
    return loopback.isEmpty() ? QStringLiteral("127.0.0.1") : loopback;
}

} // namespace orvia
