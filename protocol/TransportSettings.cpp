#include "protocol/TransportSettings.h"
#include "platform/core/Guarded.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"
#include "platform/core/Guid.h"
#include "platform/core/Settings.h"

#include <optional>

namespace orvia {

namespace {

constexpr char16_t DefaultDataServerKey[] = u"KRTUVZQ-PLMHYAJ-CDGNXUB";
constexpr char16_t DefaultClientIdentifier[] = u"{7E3A9C41-2B8D-4F60-A51E-C9D27B06F384}";
constexpr uint32_t DefaultHeaderMask = 0x5A3C96E1;
constexpr char16_t DefaultSoapKey[] = u"{5C2E90A4-B1F3-4D68-9E07-A3F5B28C61D9}#@!~+=$$";

Guarded<std::optional<TransportKeys>> g_keys;

[[noreturn]] void badSetting(const char16_t* name)
{
    throw EConvertError(QStringLiteral("设置“%1”的值无效").arg(QString::fromUtf16(name)));
}

TransportKeys readKeys()
{
    const Settings& s = Settings::instance();
    const QStringView key(TransportSettingsKey);
    TransportKeys k;
    k.dataServerKey = toGbk(s.stringValue(key, u"DataServerKey", QString::fromUtf16(DefaultDataServerKey)));
    const QString id = s.stringValue(key, u"ClientIdentifier", QString::fromUtf16(DefaultClientIdentifier));
    if (!isGuidText(id)) badSetting(u"ClientIdentifier");
    k.clientIdentifier = id.toLatin1();
    if (s.contains(key, u"HeaderMask")) {
        bool ok = false;
        k.headerMask = s.stringValue(key, u"HeaderMask").trimmed().toUInt(&ok, 0);
        if (!ok) badSetting(u"HeaderMask");
    } else {
        k.headerMask = DefaultHeaderMask;
    }
    k.soapKey = toGbk(s.stringValue(key, u"SoapKey", QString::fromUtf16(DefaultSoapKey)));
    if (k.dataServerKey.isEmpty()) badSetting(u"DataServerKey");
    if (k.soapKey.isEmpty()) badSetting(u"SoapKey");
    return k;
}

} // namespace

TransportKeys defaultTransportKeys()
{
    TransportKeys k;
    k.dataServerKey = QString::fromUtf16(DefaultDataServerKey).toLatin1();
    k.clientIdentifier = QString::fromUtf16(DefaultClientIdentifier).toLatin1();
    k.headerMask = DefaultHeaderMask;
    k.soapKey = QString::fromUtf16(DefaultSoapKey).toLatin1();
    return k;
}

TransportKeys transportKeys()
{
    return g_keys.with([](std::optional<TransportKeys>& keys) {
        if (!keys) keys = readKeys();
        return *keys;
    });
}

void reloadTransportKeys()
{
    g_keys.set(std::nullopt);
}

} // namespace orvia
