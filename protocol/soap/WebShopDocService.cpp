#include "protocol/soap/WebShopDocService.h"

#include "platform/net/HttpExchange.h"

#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvia {

const SoapInterfaceInfo& webShopDocServiceInterface()
{
    static const SoapInterfaceInfo info = [] {
        const QString ns = QString::fromUtf16(WebShopDocServiceNamespace);
        return SoapInterfaceInfo{QStringLiteral("WebShopDocServiceSoap"),
                                 ns,
                                 ns + QStringLiteral("%operationName%"),
                                 {QStringLiteral("GetDocOperationStruct"), QStringLiteral("GetDocContentByNo"), QStringLiteral("GetDocContentByTitle"),
                                  QStringLiteral("GetDocContentByDOC"), QStringLiteral("GetDocTitleSetByNo"), QStringLiteral("GetDocTitleSetByDOC"),
                                  QStringLiteral("UpLoadDocument"), QStringLiteral("UpLoadAccessory"), QStringLiteral("UpLoadMedia"),
                                  QStringLiteral("GetDocClassList"), QStringLiteral("GetDocClassSet"), QStringLiteral("GetDocClassNameByNo"),
                                  QStringLiteral("GetDocClassNameByDOC"), QStringLiteral("AddDocClass"), QStringLiteral("DeleteDocClass"),
                                  QStringLiteral("EditDocClass")}};
    }();
    return info;
}

QByteArray writeDocumentStyleRequest(const QString& ns, const QString& action, const SoapValues& args)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(QString::fromUtf16(SoapEnvelopeNs), QStringLiteral("soap"));
    w.writeStartElement(QString::fromUtf16(SoapEnvelopeNs), QStringLiteral("Envelope"));
    w.writeStartElement(QString::fromUtf16(SoapEnvelopeNs), QStringLiteral("Body"));
    w.writeDefaultNamespace(ns);
    w.writeStartElement(ns, action);
    for (const SoapValue& v : args) w.writeTextElement(ns, v.name, v.text);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QString readDocumentStyleResult(const QByteArray& answer, const QString& action)
{
    QXmlStreamReader r(answer);
    bool inBody = false, inFault = false;
    QString faultCode, faultString;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        if (r.name() == u"Body" && r.namespaceUri() == QString::fromUtf16(SoapEnvelopeNs)) inBody = true;
        else if (inBody && r.name() == u"Fault") inFault = true;
        else if (inFault && r.name() == u"faultcode") faultCode = r.readElementText();
        else if (inFault && r.name() == u"faultstring") faultString = r.readElementText();
        else if (inBody && r.name() == QString(action + QStringLiteral("Result"))) return r.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    if (r.hasError()) throw ESoapError(QStringLiteral("The answer to %1 is not XML: %2").arg(action, r.errorString()));
    if (inFault) throw ESoapFault(faultCode, faultString);
    if (!inBody) throw ESoapError(QStringLiteral("The answer to %1 is not a SOAP envelope").arg(action));
    throw ESoapError(QStringLiteral("The answer to %1 holds no result").arg(action));
}

QString TWebShopDocServiceSoap::Call(const QString& action, const SoapValues& args)
{
    const SoapInterfaceInfo& intf = webShopDocServiceInterface();
    if (!intf.operations.contains(action)) throw ESoapError(QStringLiteral("The document service has no operation %1").arg(action));
    HttpAnswer answer;
    try {
        answer = httpExchange(QUrl(m_rio->endpoint()), "POST",
                              {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", '"' + intf.action(action).toUtf8() + '"'}},
                              writeDocumentStyleRequest(intf.ns, action, args), m_rio->timeoutMs);
    } catch (const EHttpError& e) {
        throw ESoapError(e.message());
    }
    if (answer.body.isEmpty()) throw ESoapError(QStringLiteral("The server answered HTTP status %1 without a message").arg(answer.status));
    QString result = readDocumentStyleResult(answer.body, action);
    if (answer.status != 200) throw ESoapError(QStringLiteral("The server answered HTTP status %1").arg(answer.status));
    return result;
}

bool TWebShopDocServiceSoap::answerOf(const QString& action, const SoapValues& args)
{
    const QString text = Call(action, args).trimmed();
    return text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || text == u"1";
}

bool TWebShopDocServiceSoap::UpLoadDocument(const QString& docNo, const QString& docXml, const QString& userNo, const QString& passWord)
{
    return answerOf(QStringLiteral("UpLoadDocument"), {SoapValue::string(QStringLiteral("docNo"), docNo), SoapValue::string(QStringLiteral("docXml"), docXml),
                                                       SoapValue::string(QStringLiteral("userNo"), userNo),
                                                       SoapValue::string(QStringLiteral("passWord"), passWord)});
}

bool TWebShopDocServiceSoap::UpLoadMedia(const QString& fileName, const QByteArray& content, const QString& userNo, const QString& passWord)
{
    return answerOf(QStringLiteral("UpLoadMedia"), {SoapValue::string(QStringLiteral("fileName"), fileName), SoapValue::bytes(QStringLiteral("content"), content),
                                                    SoapValue::string(QStringLiteral("userNo"), userNo),
                                                    SoapValue::string(QStringLiteral("passWord"), passWord)});
}

bool TWebShopDocServiceSoap::UpLoadAccessory(const QString& fileName, const QByteArray& content, const QString& userNo, const QString& passWord)
{
    return answerOf(QStringLiteral("UpLoadAccessory"), {SoapValue::string(QStringLiteral("fileName"), fileName), SoapValue::bytes(QStringLiteral("content"), content),
                                                        SoapValue::string(QStringLiteral("userNo"), userNo),
                                                        SoapValue::string(QStringLiteral("passWord"), passWord)});
}

std::unique_ptr<TWebShopDocServiceSoap> GetWebShopDocServiceSoap(bool useWsdl, const QString& address, std::shared_ptr<THTTPRIO> rio)
{
    const QString path = QString::fromUtf16(WebShopDocServicePath);
    return std::make_unique<TWebShopDocServiceSoap>(bindSoapClient(useWsdl, address, std::move(rio), path + QStringLiteral("?WSDL"), path,
                                                                   QStringLiteral("WebShopDocService"), QStringLiteral("WebShopDocServiceSoap")));
}

} // namespace orvia
