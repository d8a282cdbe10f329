#include "protocol/soap/SoapConverter.h"

#include "protocol/TextCipher.h"

namespace orvia {

namespace {

QString trimControl(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32) ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32) --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString TOPToSoapDomConvert::PlainRequestText(const SoapCall& call) { return trimControl(writeSoapRequest(call)); }

QByteArray TOPToSoapDomConvert::BuildRequest(const SoapCall& call)
{
    return writeSoapSealedEnvelope(SealText(PlainRequestText(call))).toUtf8();
}

SoapCall TOPToSoapDomConvert::ParseRequest(QByteArrayView request, TTimeList& list)
{
    QString envelope;
    try {
        const QString body = readSoapBodyText(QString::fromUtf8(request));
        envelope = CheckSoapResponse(trimControl(DecryptSoapText(body.trimmed())), list);
    } catch (const ESoapConvertError&) {
        throw;
    } catch (const Exception& e) {
        throw ESoapConvertError(e.message());
    }
    try {
        return readSoapCall(envelope);
    } catch (const ESoapFault& e) {
        throw ESoapConvertError(e.message());
    }
}

SoapCall TOPToSoapDomConvert::ParseResponse(QByteArrayView response) { return readSoapCall(QString::fromUtf8(response)); }

} // namespace orvia
