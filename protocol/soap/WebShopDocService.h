#pragma once
// The client of an outside web site's document service: SOAP 1.1 in the
// document style (literal parameters under the operation's element, UTF-8)
// over HTTP. Three of its operations upload a document, its pictures and its
// attachments; the others are declared for the service and not called.

#include "protocol/soap/SoapInterfaces.h"

#include <memory>

namespace orvia {

// The namespace the service declares; its SOAP actions are this followed by the operation's action name.
inline constexpr char16_t WebShopDocServiceNamespace[] = u"http://tempuri.org/";
// The service's path on a host.
inline constexpr char16_t WebShopDocServicePath[] = u"/webshopdocservice/webshopdocservice.asmx";

// The interface as registered: its sixteen operations by their action names, in order.
const SoapInterfaceInfo& webShopDocServiceInterface();

class TWebShopDocServiceSoap {
public:
    explicit TWebShopDocServiceSoap(std::shared_ptr<THTTPRIO> rio) : m_rio(std::move(rio)) {}

    bool UpLoadDocument(const QString& docNo, const QString& docXml, const QString& userNo, const QString& passWord);
    bool UpLoadMedia(const QString& fileName, const QByteArray& content, const QString& userNo, const QString& passWord);
    bool UpLoadAccessory(const QString& fileName, const QByteArray& content, const QString& userNo, const QString& passWord);

    // One operation by its action name with its parameters in order: the text
    // of its result element. Raises ESoapError / ESoapFault.
    QString Call(const QString& action, const SoapValues& args);

    THTTPRIO& rio() const { return *m_rio; }

private:
    bool answerOf(const QString& action, const SoapValues& args);
    std::shared_ptr<THTTPRIO> m_rio;
};

// The client for that address: empty, the service on the placeholder host
// ("?WSDL" appended with useWsdl). With useWsdl the address is the WSDL
// location (service "WebShopDocService", port "WebShopDocServiceSoap").
std::unique_ptr<TWebShopDocServiceSoap> GetWebShopDocServiceSoap(bool useWsdl, const QString& address = QString(),
                                                                 std::shared_ptr<THTTPRIO> rio = nullptr);

// The document-style request of an action, and the result text of its answer
// (raises ESoapFault for a fault, ESoapError for anything else than an answer).
QByteArray writeDocumentStyleRequest(const QString& ns, const QString& action, const SoapValues& args);
QString readDocumentStyleResult(const QByteArray& answer, const QString& action);

} // namespace orvia
