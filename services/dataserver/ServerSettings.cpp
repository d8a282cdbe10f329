/*
 * Checks a settings file before the server relies on it, then copies the limits and SMS values it
 * gives into the server's configuration. One table of known settings drives both the search for
 * missing required keys and the report of where each value comes from. Only the check for a
 * cut-off last line reads the file itself; everything else asks the shared Settings instance,
 * which must therefore already hold that file's contents.
 */
#include "services/dataserver/ServerSettings.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "protocol/TransportSettings.h"

#include <QFile>
#include <QFileInfo>
#include <limits>
#include <type_traits>

namespace orvia::dataserver {

namespace {

constexpr char16_t ServerSettingsKey[] = u"\\Software\\Karvo\\DataServer\\";

// The apply functions name their settings themselves and don't consult this table, so a new
// setting needs a row here to be reported as well as a call that reads it.
struct Known {
    const char16_t* key;
    const char16_t* name;
    bool required; // in every settings file a server is given
};

// The keys the clients must hold alike are required; the rest have defaults of their own.
constexpr Known KnownSettings[] = {
    {TransportSettingsKey, u"DataServerKey", true},
    {TransportSettingsKey, u"ClientIdentifier", true},
    {TransportSettingsKey, u"HeaderMask", true},
    {TransportSettingsKey, u"SoapKey", false},
    {ServerSettingsKey, u"PasswordIterations", false},
    {ServerSettingsKey, u"MaxConnectionsPerAddress", false},
    {ServerSettingsKey, u"MaxPreLoginConnectionsPerAddress", false},
    {ServerSettingsKey, u"MaxSessionsPerAddress", false},
    {ServerSettingsKey, u"MaxPreLoginSessionsPerAddress", false},
    {ServerSettingsKey, u"MaxBufferedMegabytesPerAddress", false},
    {ServerSettingsKey, u"MaxPreLoginConnections", false},
    {ServerSettingsKey, u"PreLoginDeadlineSeconds", false},
    {ServerSettingsKey, u"SmsGateway", false},
    {ServerSettingsKey, u"SmsIntervalSeconds", false},
};

// A limit of the settings file, in the unit it is given in.
void readLimit(const char16_t* name, auto& limit, int64_t unit = 1)
{
    const Settings& s = Settings::instance();
    // An absent setting leaves the caller's value untouched, which is how defaults survive.
    if (!s.contains(ServerSettingsKey, name)) return;
    bool ok = false;
    const qlonglong v = s.value(ServerSettingsKey, name).toString().trimmed().toLongLong(&ok);
    using Limit = std::remove_reference_t<decltype(limit)>;
    // Dividing the maximum by the unit tests the range before multiplying, so the product below
    // cannot overflow. For a 32-bit int and a unit of 1000, 2147483 passes and 2147484 is refused.
    if (!ok || v <= 0 || v > std::numeric_limits<Limit>::max() / unit)
        throw ESettingsError(QStringLiteral("设置 %1 的值无效：应为正整数。").arg(Settings::pathOf(ServerSettingsKey, name)));
    limit = Limit(v * unit);
}

QString displayName(const Known& k) { return Settings::pathOf(k.key, k.name); }

} // namespace

void ServerSettings::check(const QString& fileName)
{
    QFile file(fileName);
    if (!QFileInfo::exists(fileName)) throw ESettingsError(QStringLiteral("设置文件“%1”不存在。").arg(fileName));
    if (!file.open(QIODevice::ReadOnly)) throw ESettingsError(QStringLiteral("设置文件“%1”无法读取。").arg(fileName));
    const QByteArray text = file.readAll();
    // A file written whole ends its last line; one cut short may end inside a value.
    if (!text.isEmpty() && !text.endsWith('\n')) {
        // With no newline at all, lastIndexOf gives -1 and the whole text counts as the last line.
        const QByteArray last = text.mid(text.lastIndexOf('\n') + 1);
        // Only the part before the first "=" goes into the message, so a half-written value is not
        // shown.
        const QString name = QString::fromUtf8(last.left(last.indexOf('='))).trimmed();
        throw ESettingsError(QStringLiteral("设置文件“%1”不完整：最后一行（%2）没有结束，可能被截断。").arg(fileName, name));
    }
    const Settings& s = Settings::instance();
    // Gathered first, so that one error names every missing key.
    QStringList missing;
    for (const Known& k : KnownSettings)
        if (k.required && !s.contains(k.key, k.name)) missing << displayName(k);
    if (!missing.isEmpty())
        throw ESettingsError(QStringLiteral("设置文件“%1”不完整：缺少设置 %2。").arg(fileName, missing.join(QStringLiteral("、"))));
}

void ServerSettings::applyLimits(ServerLimits& limits)
{
    // Limits are written one by one: when a later one throws, those before it have already
    // changed.
    readLimit(u"MaxConnectionsPerAddress", limits.maxConnectionsPerPeer);
    readLimit(u"MaxPreLoginConnectionsPerAddress", limits.maxPreLoginConnectionsPerPeer);
    readLimit(u"MaxSessionsPerAddress", limits.maxSessionsPerPeer);
    readLimit(u"MaxPreLoginSessionsPerAddress", limits.maxPreLoginSessionsPerPeer);
    // Given in megabytes, kept in bytes: 64 becomes 67108864.
    readLimit(u"MaxBufferedMegabytesPerAddress", limits.maxBufferedBytesPerPeer, 1024 * 1024);
    readLimit(u"MaxPreLoginConnections", limits.maxPreLoginConnections);
    readLimit(u"PreLoginDeadlineSeconds", limits.preLoginDeadlineMs, 1000);
}

void ServerSettings::applySms(DataServerConfig& config)
{
    const Settings& s = Settings::instance();
    // A key that is present but blank still replaces the gateway, with an empty string.
    if (s.contains(ServerSettingsKey, u"SmsGateway")) config.smsGateway = s.value(ServerSettingsKey, u"SmsGateway").toString().trimmed();
    readLimit(u"SmsIntervalSeconds", config.smsIntervalMs, 1000);
}

QStringList ServerSettings::inForce()
{
    const Settings& s = Settings::instance();
    QStringList lines;
    // Origin means presence: a value equal to the default still counts as coming from the file.
    for (const Known& k : KnownSettings)
        lines << displayName(k) + (s.contains(k.key, k.name) ? QStringLiteral("：来自设置文件") : QStringLiteral("：默认值"));
    return lines;
}

} // namespace orvia::dataserver
