#include "services/dataserver/ServerSettings.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "protocol/TransportSettings.h"

#include <QFile>
#include <QFileInfo>

namespace orvia::dataserver {

namespace {

constexpr char16_t ServerSettingsKey[] = u"\\Software\\Karvo\\DataServer\\";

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
};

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
        const QByteArray last = text.mid(text.lastIndexOf('\n') + 1);
        const QString name = QString::fromUtf8(last.left(last.indexOf('='))).trimmed();
        throw ESettingsError(QStringLiteral("设置文件“%1”不完整：最后一行（%2）没有结束，可能被截断。").arg(fileName, name));
    }
    const Settings& s = Settings::instance();
    QStringList missing;
    for (const Known& k : KnownSettings)
        if (k.required && !s.contains(k.key, k.name)) missing << displayName(k);
    if (!missing.isEmpty())
        throw ESettingsError(QStringLiteral("设置文件“%1”不完整：缺少设置 %2。").arg(fileName, missing.join(QStringLiteral("、"))));
}

QStringList ServerSettings::inForce()
{
    const Settings& s = Settings::instance();
    QStringList lines;
    for (const Known& k : KnownSettings)
        lines << displayName(k) + (s.contains(k.key, k.name) ? QStringLiteral("：来自设置文件") : QStringLiteral("：默认值"));
    return lines;
}

} // namespace orvia::dataserver
