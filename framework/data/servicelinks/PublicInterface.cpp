#include "framework/data/servicelinks/PublicInterface.h"
#include "platform/core/Guarded.h"


namespace orvia {

namespace {

Guarded<QString> g_host;
Guarded<QString> g_valiCode;

} // namespace

QByteArray IPublicInterface::GetBaseTableData(const QString& aValiCode, const QString& aSeverNo, const QString& aIDs) const
{
    const SoapCall answer = call(QStringLiteral("GetBaseTableData"),
                                 {SoapValue::string(QStringLiteral("aValiCode"), aValiCode),
                                  SoapValue::string(QStringLiteral("aSeverNo"), aSeverNo),
                                  SoapValue::string(QStringLiteral("aIDs"), aIDs)});
    return requireSoapValue(answer.values, QStringLiteral("return")).toBytes();
}

DateTime IPublicInterface::GetRemoteServerDateTime() const
{
    return requireSoapValue(call(QStringLiteral("GetRemoteServerDateTime"), {}).values, QStringLiteral("return")).toDateTime();
}

std::shared_ptr<IPublicInterface> GetIPublicInterface(bool UseWSDL, const QString& Addr, std::shared_ptr<THTTPRIO> HTTPRIO)
{
    auto rio = bindSoapClient(UseWSDL, Addr, std::move(HTTPRIO), QStringLiteral("/tarno/Tarnoserver.dll/wsdl/IPublicInterface"),
                              QStringLiteral("/tarno/Tarnoserver.dll/soap/IPublicInterface"),
                              QStringLiteral("IPublicInterfaceservice"), QStringLiteral("IPublicInterfacePort"));
    return std::make_shared<IPublicInterface>(soapInterface(QStringLiteral("IPublicInterface")), std::move(rio));
}

std::shared_ptr<IPublicInterface> GetAppServerInterface()
{
    return GetIPublicInterface(false, QStringLiteral("http://%1/Tarno/TarnoServer.dll/soap/IPublicInterface").arg(appServerHost()));
}

QString appServerHost()
{
    return g_host.get();
}
void setAppServerHost(const QString& host)
{
    g_host.set(host);
}
QString appServerValiCode()
{
    return g_valiCode.get();
}
void setAppServerValiCode(const QString& code)
{
    g_valiCode.set(code);
}

} // namespace orvia
