#pragma once
// SOAP 1.1 RPC/encoded messages: the values they carry, the interfaces they are
// addressed to, and the plain request, answer and fault envelopes. Writing uses
// QXmlStreamWriter, reading QXmlStreamReader. Sealing of request bodies lives in
// SoapConverter.h; this file knows nothing of it.

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvia {

// Transport errors, faults and malformed envelopes all reach callers as this.
ORVIA_EXCEPTION(ESoapError, Exception)
// A SOAP fault answered by the peer; the message is its fault string.
class ESoapFault : public ESoapError {
public:
    ESoapFault(QString code, QString message) : ESoapError(std::move(message)), m_code(std::move(code)) {}
    const QString& faultCode() const { return m_code; }

private:
    QString m_code;
};
// A request that the receiving end cannot turn into a call (bad envelope, failed check).
ORVIA_EXCEPTION(ESoapConvertError, ESoapError)

inline constexpr char16_t SoapEnvelopeNs[] = u"http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char16_t SoapEncodingNs[] = u"http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr char16_t XsdNs[] = u"http://www.w3.org/2001/XMLSchema";
inline constexpr char16_t XsiNs[] = u"http://www.w3.org/2001/XMLSchema-instance";

enum class SoapType {
    String,     // xsd:string
    Int,        // xsd:int, 32-bit signed
    Boolean,    // xsd:boolean
    DateTime,   // xsd:dateTime, local time with its zone offset
    Bytes,      // xsd:base64Binary: a variant holding a byte array (data packets)
    Enum,       // the value's name, typed in the enumeration's own namespace
};

// One named value of a call or an answer. Text holds the wire form; the
// accessors convert and raise ESoapError for a value of another form.
struct SoapValue {
    QString name;
    SoapType type = SoapType::String;
    QString text;
    QString enumType; // for Enum: the XML type name
    QString enumNs;   // and its namespace

    static SoapValue string(QString name, QString value);
    static SoapValue integer(QString name, int value);
    static SoapValue boolean(QString name, bool value);
    static SoapValue dateTime(QString name, const DateTime& value);
    static SoapValue bytes(QString name, const QByteArray& value);

    QString toString() const { return text; }
    int toInt() const;
    bool toBool() const;
    DateTime toDateTime() const;
    QByteArray toBytes() const;
};

using SoapValues = std::vector<SoapValue>;

// The value of that name; nullopt when there is none.
std::optional<SoapValue> findSoapValue(const SoapValues& values, const QString& name);
// The value of that name; raises ESoapError naming it when there is none.
const SoapValue& requireSoapValue(const SoapValues& values, const QString& name);

// One remotable enumeration: its values travel as their names.
struct SoapEnumInfo {
    QString typeName;
    QString ns;
    QStringList values;
    QString nameOf(int ordinal) const;
    // The ordinal of a name; raises ESoapError for an unknown name.
    int ordinalOf(const QString& name) const;
    SoapValue value(QString paramName, int ordinal) const;
};

// An interface as the SOAP layer knows it.
struct SoapInterfaceInfo {
    QString name;
    QString ns;
    QString soapAction;            // "%operationName%" is replaced per call
    QStringList operations;        // in declaration order
    QString action(const QString& operation) const;
};

// What a call or an answer is: the operation element's namespace and local
// name and its children in order.
struct SoapCall {
    QString ns;
    QString operation;
    SoapValues values;
};

// The plain request envelope exactly as RPC/encoded processing writes it: an XML
// declaration without encoding, CR LF, the envelope, an encoded Body holding the
// operation element with prefix NS1 and one child per value.
QString writeSoapRequest(const SoapCall& call);
// The outer envelope of a sealed request: the same envelope whose encoded Body
// holds only `bodyText`.
QString writeSoapSealedEnvelope(const QString& bodyText);
// A plain answer: the element operation + "Response" holding "return" (when
// given) and the in/out values.
QString writeSoapResponse(const SoapCall& answer, const std::optional<SoapValue>& result);
QString writeSoapFault(const QString& code, const QString& message);

// The Envelope's Body text content (a sealed request). Raises ESoapConvertError
// when the document is not a SOAP 1.1 envelope with a Body.
QString readSoapBodyText(const QString& document);
// The operation element of a plain envelope's Body. Raises ESoapConvertError for
// a document that is not a SOAP 1.1 envelope, ESoapFault for a fault.
SoapCall readSoapCall(const QString& document);

} // namespace orvia
