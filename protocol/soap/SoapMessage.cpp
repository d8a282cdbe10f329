#include "protocol/soap/SoapMessage.h"

#include <QDateTime>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvia {

namespace {

const QString kEnv = QString::fromUtf16(SoapEnvelopeNs);
const QString kEnc = QString::fromUtf16(SoapEncodingNs);
const QString kXsd = QString::fromUtf16(XsdNs);
const QString kXsi = QString::fromUtf16(XsiNs);

QString xsdTypeName(SoapType type)
{
    switch (type) {
    case SoapType::String: return QStringLiteral("xsd:string");
    case SoapType::Int: return QStringLiteral("xsd:int");
    case SoapType::Boolean: return QStringLiteral("xsd:boolean");
    case SoapType::DateTime: return QStringLiteral("xsd:dateTime");
    case SoapType::Bytes: return QStringLiteral("xsd:base64Binary");
    case SoapType::Enum: break;
    }
    return {};
}

SoapType typeOfXsdName(QStringView localName)
{
    if (localName == u"int" || localName == u"integer" || localName == u"long" || localName == u"short")
        return SoapType::Int;
    if (localName == u"boolean") return SoapType::Boolean;
    if (localName == u"dateTime") return SoapType::DateTime;
    if (localName == u"base64Binary") return SoapType::Bytes;
    return SoapType::String;
}

// Starts the document: declaration, Envelope with the four namespaces in their
// fixed order, and the Body with its encoding style.
void startEnvelope(QString& out, QXmlStreamWriter& w)
{
    out += QStringLiteral("<?xml version=\"1.0\"?>\r\n");
    w.setAutoFormatting(false);
    w.writeNamespace(kEnv, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(kXsd, QStringLiteral("xsd"));
    w.writeNamespace(kXsi, QStringLiteral("xsi"));
    w.writeNamespace(kEnc, QStringLiteral("SOAP-ENC"));
    w.writeStartElement(kEnv, QStringLiteral("Envelope"));
    w.writeStartElement(kEnv, QStringLiteral("Body"));
    w.writeAttribute(kEnv, QStringLiteral("encodingStyle"), kEnc);
}

void writeValue(QXmlStreamWriter& w, const SoapValue& v, const QString& elementName)
{
    w.writeStartElement(elementName);
    if (v.type == SoapType::Enum) {
        w.writeNamespace(v.enumNs, QStringLiteral("NS2"));
        w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("NS2:") + v.enumType);
    } else {
        w.writeAttribute(kXsi, QStringLiteral("type"), xsdTypeName(v.type));
    }
    w.writeCharacters(v.text);
    w.writeEndElement();
}

QString writeCall(const SoapCall& call, const QString& elementName, const std::optional<SoapValue>& result)
{
    QString out;
    QXmlStreamWriter w(&out);
    startEnvelope(out, w);
    w.writeStartElement(QStringLiteral("NS1:") + elementName);
    w.writeNamespace(call.ns, QStringLiteral("NS1"));
    if (result) writeValue(w, *result, QStringLiteral("return"));
    for (const SoapValue& v : call.values) writeValue(w, v, v.name);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    return out;
}

// Moves the reader into the Envelope's Body; raises for any other document.
void enterBody(QXmlStreamReader& r)
{
    if (!r.readNextStartElement() || r.name() != u"Envelope" || r.namespaceUri() != kEnv)
        throw ESoapConvertError(QStringLiteral("Invalid SOAP request: no SOAP 1.1 envelope"));
    while (r.readNextStartElement()) {
        if (r.name() == u"Body") return;
        r.skipCurrentElement();
    }
    throw ESoapConvertError(QStringLiteral("Invalid SOAP request: the envelope has no Body"));
}

void checkReader(const QXmlStreamReader& r)
{
    if (r.hasError())
        throw ESoapConvertError(QStringLiteral("Invalid SOAP document: ") + r.errorString());
}

} // namespace

SoapValue SoapValue::string(QString name, QString value) { return {std::move(name), SoapType::String, std::move(value), {}, {}}; }
SoapValue SoapValue::integer(QString name, int value) { return {std::move(name), SoapType::Int, QString::number(value), {}, {}}; }
SoapValue SoapValue::boolean(QString name, bool value)
{
    return {std::move(name), SoapType::Boolean, value ? QStringLiteral("true") : QStringLiteral("false"), {}, {}};
}
SoapValue SoapValue::dateTime(QString name, const DateTime& value)
{
    QDateTime local = value.toQDateTime();
    local.setTimeZone(QTimeZone::systemTimeZone());
    return {std::move(name), SoapType::DateTime, local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs), {}, {}};
}
SoapValue SoapValue::bytes(QString name, const QByteArray& value)
{
    return {std::move(name), SoapType::Bytes, QString::fromLatin1(value.toBase64()), {}, {}};
}

int SoapValue::toInt() const
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) throw ESoapError(QStringLiteral("'%1' is not a valid integer value for %2").arg(text, name));
    return v;
}

bool SoapValue::toBool() const
{
    const QString t = text.trimmed();
    if (t == u"true" || t == u"1") return true;
    if (t == u"false" || t == u"0") return false;
    throw ESoapError(QStringLiteral("'%1' is not a valid Boolean value for %2").arg(text, name));
}

DateTime SoapValue::toDateTime() const
{
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        throw ESoapError(QStringLiteral("'%1' is not a valid date and time for %2").arg(text, name));
    return DateTime::fromQDateTime(parsed.toLocalTime());
}

QByteArray SoapValue::toBytes() const
{
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw ESoapError(QStringLiteral("%1 is not valid base64 data").arg(name));
    return *decoded;
}

std::optional<SoapValue> findSoapValue(const SoapValues& values, const QString& name)
{
    for (const SoapValue& v : values)
        if (v.name == name) return v;
    return std::nullopt;
}

const SoapValue& requireSoapValue(const SoapValues& values, const QString& name)
{
    for (const SoapValue& v : values)
        if (v.name == name) return v;
    throw ESoapError(QStringLiteral("The message has no value %1").arg(name));
}

QString SoapEnumInfo::nameOf(int ordinal) const
{
    if (ordinal < 0 || ordinal >= values.size())
        throw ESoapError(QStringLiteral("%1 has no value %2").arg(typeName).arg(ordinal));
    return values.at(ordinal);
}

int SoapEnumInfo::ordinalOf(const QString& name) const
{
    const int i = int(values.indexOf(name));
    if (i < 0) throw ESoapError(QStringLiteral("'%1' is not a value of %2").arg(name, typeName));
    return i;
}

SoapValue SoapEnumInfo::value(QString paramName, int ordinal) const
{
    return {std::move(paramName), SoapType::Enum, nameOf(ordinal), typeName, ns};
}

QString SoapInterfaceInfo::action(const QString& operation) const
{
    QString a = soapAction;
    return a.replace(QStringLiteral("%operationName%"), operation);
}

QString writeSoapRequest(const SoapCall& call) { return writeCall(call, call.operation, std::nullopt); }

QString writeSoapResponse(const SoapCall& answer, const std::optional<SoapValue>& result)
{
    return writeCall(answer, answer.operation + QStringLiteral("Response"), result);
}

QString writeSoapSealedEnvelope(const QString& bodyText)
{
    QString out;
    QXmlStreamWriter w(&out);
    startEnvelope(out, w);
    w.writeCharacters(bodyText);
    w.writeEndElement();
    w.writeEndElement();
    return out;
}

QString writeSoapFault(const QString& code, const QString& message)
{
    QString out;
    QXmlStreamWriter w(&out);
    startEnvelope(out, w);
    w.writeStartElement(kEnv, QStringLiteral("Fault"));
    w.writeTextElement(QStringLiteral("faultcode"), code);
    w.writeTextElement(QStringLiteral("faultstring"), message);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    return out;
}

QString readSoapBodyText(const QString& document)
{
    QXmlStreamReader r(document);
    enterBody(r);
    QString text;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isCharacters()) text += r.text();
        else if (r.isEndElement()) break;
        else if (r.isStartElement())
            throw ESoapConvertError(QStringLiteral("Invalid SOAP request: the Body holds an element"));
    }
    checkReader(r);
    return text;
}

SoapCall readSoapCall(const QString& document)
{
    QXmlStreamReader r(document);
    enterBody(r);
    if (!r.readNextStartElement()) {
        checkReader(r);
        throw ESoapConvertError(QStringLiteral("Invalid SOAP message: the Body is empty"));
    }
    if (r.name() == u"Fault" && r.namespaceUri() == kEnv) {
        QString code, message;
        while (r.readNextStartElement()) {
            if (r.name() == u"faultcode") code = r.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (r.name() == u"faultstring") message = r.readElementText(QXmlStreamReader::IncludeChildElements);
            else r.skipCurrentElement();
        }
        checkReader(r);
        throw ESoapFault(code, message);
    }
    SoapCall call;
    call.ns = r.namespaceUri().toString();
    call.operation = r.name().toString();
    while (r.readNextStartElement()) {
        SoapValue v;
        v.name = r.name().toString();
        const QString xsiType = r.attributes().value(kXsi, QStringLiteral("type")).toString();
        const qsizetype colon = xsiType.indexOf(u':');
        const QString prefix = colon < 0 ? QString() : xsiType.left(colon);
        const QString local = xsiType.mid(colon + 1);
        const QString typeNs = r.namespaceDeclarations().isEmpty() && prefix.isEmpty()
                                   ? QString()
                                   : [&] {
                                         for (const auto& d : r.namespaceDeclarations())
                                             if (d.prefix() == prefix) return d.namespaceUri().toString();
                                         return QString();
                                     }();
        if (!typeNs.isEmpty() && typeNs != kXsd) {
            v.type = SoapType::Enum;
            v.enumType = local;
            v.enumNs = typeNs;
        } else {
            v.type = typeOfXsdName(local);
        }
        v.text = r.readElementText(QXmlStreamReader::IncludeChildElements);
        call.values.push_back(std::move(v));
    }
    checkReader(r);
    return call;
}

} // namespace orvia
