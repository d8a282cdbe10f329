#pragma once
// The service interfaces and remotable enumerations the SOAP layer knows, with
// their namespaces and SOAP actions, and the SOAP client that calls them.

#include "protocol/soap/SoapMessage.h"

#include <memory>

namespace orvia {

// Registers every interface and enumeration; called once at start, before any
// binding. Idempotent.
void registerSoapInterfaces();
// The registered interface of that name; raises ESoapError when unknown.
const SoapInterfaceInfo& soapInterface(const QString& name);
// The registered enumeration of that XML type name; raises ESoapError when unknown.
const SoapEnumInfo& soapEnum(const QString& typeName);

// The namespace given to an interface whose declaration names none.
inline constexpr char16_t DefaultSoapNamespace[] = u"urn:OrviaSoapDefault";

// The SOAP client of a binding: posts sealed requests to URL, or to the
// endpoint the WSDL document at WSDLLocation names for Service and Port.
class THTTPRIO {
public:
    QString URL;
    QString WSDLLocation;
    QString Service;
    QString Port;
    int timeoutMs = 30000;

    // Calls one operation and returns the answer's values ("return" first when
    // there is a result). Raises ESoapError / ESoapFault.
    SoapCall Invoke(const SoapInterfaceInfo& intf, const QString& operation, const SoapValues& args);

    // The endpoint calls go to (reads the WSDL document once when bound to one).
    QString endpoint();

private:
    QString m_wsdlEndpoint;
};

// The base of a bound interface: holds its SOAP client alive.
class SoapInterfaceBinding {
public:
    SoapInterfaceBinding(const SoapInterfaceInfo& intf, std::shared_ptr<THTTPRIO> rio)
        : m_intf(intf), m_rio(std::move(rio)) {}
    THTTPRIO& rio() const { return *m_rio; }
    const SoapInterfaceInfo& info() const { return m_intf; }
    SoapCall call(const QString& operation, const SoapValues& args) const { return m_rio->Invoke(m_intf, operation, args); }

private:
    const SoapInterfaceInfo& m_intf;
    std::shared_ptr<THTTPRIO> m_rio;
};

// Binds a client the way every binding function does: an empty address takes
// the default (WSDL or SOAP path on the placeholder host), a missing client is
// made here; with WSDL the location, service and port are set, else the URL.
std::shared_ptr<THTTPRIO> bindSoapClient(bool useWsdl, QString addr, std::shared_ptr<THTTPRIO> rio,
                                         const QString& defaultWsdlPath, const QString& defaultSoapPath,
                                         const QString& service, const QString& port);

// The host of the two built-in default addresses.
inline constexpr char16_t PlaceholderSoapHost[] = u"localhost";

} // namespace orvia
