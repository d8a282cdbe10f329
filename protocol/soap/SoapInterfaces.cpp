#include "protocol/soap/SoapInterfaces.h"

#include "platform/net/HttpExchange.h"
#include "protocol/soap/SoapConverter.h"

#include <QMutex>
#include <QMutexLocker>
#include <QXmlStreamReader>
#include <map>

namespace orvia {

namespace {

struct Registry {
    QMutex mutex;
    std::map<QString, SoapInterfaceInfo> interfaces;
    std::map<QString, SoapEnumInfo> enums;
};

Registry& registry()
{
    static Registry r;
    return r;
}

SoapInterfaceInfo declared(const QString& name, const QStringList& operations)
{
    const QString ns = QStringLiteral("urn:%1Intf-%2").arg(name.mid(1), name);
    return {name, ns, ns + QStringLiteral("#%operationName%"), operations};
}

void addInterface(Registry& r, SoapInterfaceInfo info) { r.interfaces.emplace(info.name, std::move(info)); }

void fill(Registry& r)
{
    addInterface(r, declared(QStringLiteral("IPublicInterface"),
        {QStringLiteral("GetObjOperationDataSet"), QStringLiteral("GetObjOperation"), QStringLiteral("GetObjOperationLeash"),
         QStringLiteral("GetDataFromSQL"), QStringLiteral("GetComLeash"), QStringLiteral("GetDeptLeash"),
         QStringLiteral("GetEmpLeash"), QStringLiteral("GetDateLeash"), QStringLiteral("GetBaseTableData"),
         QStringLiteral("GetServer"), QStringLiteral("GetTranslateData"), QStringLiteral("IfAdmin"),
         QStringLiteral("SaveDataSet"), QStringLiteral("SetServerData"), QStringLiteral("GetRemoteServerDateTime"),
         QStringLiteral("EditPassword"), QStringLiteral("ExecSQL"), QStringLiteral("GetCfgInfo"),
         QStringLiteral("GetObjectState"), QStringLiteral("GetServerBillNumber"), QStringLiteral("RefreshProcParameters"),
         QStringLiteral("ExecProcedure"), QStringLiteral("WriteLog"), QStringLiteral("GetVisibleCustReport"),
         QStringLiteral("OpenViewBackDataset"), QStringLiteral("GetLoginObjectList"), QStringLiteral("SortObjectDataSet"),
         QStringLiteral("GetObjectHandleStopList"), QStringLiteral("GetLeashState"), QStringLiteral("GetApplyPopeState"),
         QStringLiteral("GetObjectButtonLayoutDataSet"), QStringLiteral("IfObjectStop"), QStringLiteral("GetTGetVQPrdNm"),
         QStringLiteral("GetFunctionState")}));
    addInterface(r, declared(QStringLiteral("IBankCom"),
        {QStringLiteral("QueryAdapter"), QStringLiteral("QueryBalance"), QStringLiteral("PayentAdapter"),
         QStringLiteral("QueryPayAdapter"), QStringLiteral("GetRemoteServerDateTime")}));
    addInterface(r, declared(QStringLiteral("ITDA016Server"),
        {QStringLiteral("GetInfoTypeData"), QStringLiteral("DeleteData"), QStringLiteral("SetStopUseState"),
         QStringLiteral("NewDataPost"), QStringLiteral("EditDataPost")}));
    addInterface(r, declared(QStringLiteral("ITCE016Server"),
        {QStringLiteral("GetTCE016Data"), QStringLiteral("NewPost"), QStringLiteral("EditPost"), QStringLiteral("Delete")}));
    addInterface(r, declared(QStringLiteral("ITCE015Server"),
        {QStringLiteral("GetTCE015Data"), QStringLiteral("NewPost"), QStringLiteral("EditPost"), QStringLiteral("Delete"),
         QStringLiteral("TCE016Delete"), QStringLiteral("TCE018Delete"), QStringLiteral("SetStopUseState"),
         QStringLiteral("IfConnWageSys")}));
    addInterface(r, declared(QStringLiteral("ITCE014Server"),
        {QStringLiteral("GetTCE014Data"), QStringLiteral("NewPost"), QStringLiteral("EditPost"), QStringLiteral("Delete"),
         QStringLiteral("SetStopUseState")}));
    addInterface(r, declared(QStringLiteral("ITCE016ClsServer"),
        {QStringLiteral("ClsNewPost"), QStringLiteral("EditPost"), QStringLiteral("Delete"), QStringLiteral("NewPost")}));
    addInterface(r, {QStringLiteral("ITCE016SetEmpPriceServer"), QString::fromUtf16(DefaultSoapNamespace),
                     QStringLiteral("urn:TCE016SetEmpPriceServerIntf-ITCE016SetEmpPriceServer#NewPost"),
                     {QStringLiteral("NewPost")}});

    r.enums.emplace(QStringLiteral("TNumberKind"),
                    SoapEnumInfo{QStringLiteral("TNumberKind"), QStringLiteral("urn:BillNumber"),
                                 {QStringLiteral("nkBill"), QStringLiteral("nkAutoInc"), QStringLiteral("nkCharInc"),
                                  QStringLiteral("nkGUID")}});
    r.enums.emplace(QStringLiteral("TDataSetInfoKind"),
                    SoapEnumInfo{QStringLiteral("TDataSetInfoKind"), QStringLiteral("urn:R7SeverFun"),
                                 {QStringLiteral("None"), QStringLiteral("dMaster"), QStringLiteral("dDetail1"),
                                  QStringLiteral("dQMaster"), QStringLiteral("dQDetail1"), QStringLiteral("dDetail2"),
                                  QStringLiteral("dDetail3"), QStringLiteral("dDetail4"), QStringLiteral("dDetail5"),
                                  QStringLiteral("dDetail6"), QStringLiteral("dDetail7"), QStringLiteral("dQDetail2"),
                                  QStringLiteral("dQDetail3"), QStringLiteral("dQDetail4"), QStringLiteral("dQDetail5"),
                                  QStringLiteral("dQDetail6"), QStringLiteral("dQDetail7")}});
}

// The soap:address location of Port inside Service of a WSDL document.
QString wsdlEndpoint(const QByteArray& document, const QString& service, const QString& port)
{
    QXmlStreamReader r(document);
    bool inService = false, inPort = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString name = r.attributes().value(QStringLiteral("name")).toString();
            if (r.name() == u"service") inService = name == service;
            else if (r.name() == u"port") inPort = inService && name == port;
            else if (r.name() == u"address" && inPort) return r.attributes().value(QStringLiteral("location")).toString();
        }
    }
    throw ESoapError(QStringLiteral("The WSDL document names no address for %1.%2").arg(service, port));
}

} // namespace

void registerSoapInterfaces()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    if (r.interfaces.empty()) fill(r);
}

const SoapInterfaceInfo& soapInterface(const QString& name)
{
    registerSoapInterfaces();
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = r.interfaces.find(name);
    if (it == r.interfaces.end()) throw ESoapError(QStringLiteral("Interface %1 is not registered").arg(name));
    return it->second;
}

const SoapEnumInfo& soapEnum(const QString& typeName)
{
    registerSoapInterfaces();
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = r.enums.find(typeName);
    if (it == r.enums.end()) throw ESoapError(QStringLiteral("Enumeration %1 is not registered").arg(typeName));
    return it->second;
}

namespace {

// The SOAP callers see every failure of the exchange as ESoapError.
HttpAnswer soapExchange(const QUrl& url, const QByteArray& method, const QList<QPair<QByteArray, QByteArray>>& headers,
                        const QByteArray& body, int timeoutMs)
{
    try {
        return httpExchange(url, method, headers, body, timeoutMs);
    } catch (const EHttpError& e) {
        throw ESoapError(e.message());
    }
}

} // namespace

QString THTTPRIO::endpoint()
{
    if (!URL.isEmpty()) return URL;
    if (WSDLLocation.isEmpty()) throw ESoapError(QStringLiteral("No URL or WSDL location set"));
    if (m_wsdlEndpoint.isEmpty()) {
        const HttpAnswer answer = soapExchange(QUrl(WSDLLocation), "GET", {}, {}, timeoutMs);
        if (answer.status != 200)
            throw ESoapError(QStringLiteral("Reading the WSDL document failed with HTTP status %1").arg(answer.status));
        m_wsdlEndpoint = wsdlEndpoint(answer.body, Service, Port);
    }
    return m_wsdlEndpoint;
}

SoapCall THTTPRIO::Invoke(const SoapInterfaceInfo& intf, const QString& operation, const SoapValues& args)
{
    const QByteArray request = TOPToSoapDomConvert::BuildRequest(SoapCall{intf.ns, operation, args});
    const HttpAnswer answer =
        soapExchange(QUrl(endpoint()), "POST",
                     {{"Content-Type", "text/xml"}, {"SOAPAction", '"' + intf.action(operation).toUtf8() + '"'}},
                     request, timeoutMs);
    if (answer.body.isEmpty())
        throw ESoapError(QStringLiteral("The server answered HTTP status %1 without a message").arg(answer.status));
    SoapCall result = TOPToSoapDomConvert::ParseResponse(answer.body);
    if (answer.status != 200)
        throw ESoapError(QStringLiteral("The server answered HTTP status %1").arg(answer.status));
    return result;
}

std::shared_ptr<THTTPRIO> bindSoapClient(bool useWsdl, QString addr, std::shared_ptr<THTTPRIO> rio,
                                         const QString& defaultWsdlPath, const QString& defaultSoapPath,
                                         const QString& service, const QString& port)
{
    if (addr.isEmpty())
        addr = QStringLiteral("http://") + QString::fromUtf16(PlaceholderSoapHost) + (useWsdl ? defaultWsdlPath : defaultSoapPath);
    if (!rio) rio = std::make_shared<THTTPRIO>();
    if (useWsdl) {
        rio->WSDLLocation = addr;
        rio->Service = service;
        rio->Port = port;
    } else {
        rio->URL = addr;
    }
    return rio;
}

} // namespace orvia
