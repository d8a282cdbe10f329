#pragma once
// The client binding of the application server's public interface. Only the
// base-table fetch is called by the program; every other declared operation can
// be reached through call(). Attachments (data sets) arrive as base64 bytes.

#include "protocol/soap/SoapInterfaces.h"

#include <memory>

namespace orvia {

class IPublicInterface : public SoapInterfaceBinding {
public:
    using SoapInterfaceBinding::SoapInterfaceBinding;
    QByteArray GetBaseTableData(const QString& aValiCode, const QString& aSeverNo, const QString& aIDs) const;
    DateTime GetRemoteServerDateTime() const;
};

std::shared_ptr<IPublicInterface> GetIPublicInterface(bool UseWSDL = false, const QString& Addr = {},
                                                      std::shared_ptr<THTTPRIO> HTTPRIO = {});
// Binds to the application server at the link's host (empty unless set).
std::shared_ptr<IPublicInterface> GetAppServerInterface();

// The link settings: the application-server host (may carry ":port") and the
// validation code sent as aValiCode. Nothing in the program assigns them.
QString appServerHost();
void setAppServerHost(const QString& host);
QString appServerValiCode();
void setAppServerValiCode(const QString& code);

} // namespace orvia
