#pragma once
// The envelope converter of every SOAP call. Requests travel sealed: the plain
// RPC/encoded envelope, trimmed, gets a stamp trailer and its MD5 digest and is
// enciphered with the SOAP body key (SealText); the outer envelope posted holds
// only that ciphertext in its Body. Answers are plain SOAP.

#include "protocol/soap/SoapMessage.h"
#include "protocol/soap/SoapRequestCheck.h"

#include <QByteArray>
#include <QByteArrayView>

namespace orvia {

class TOPToSoapDomConvert {
public:
    // Client half: the outer envelope of a sealed request, as UTF-8 bytes.
    static QByteArray BuildRequest(const SoapCall& call);
    // The plain envelope text that BuildRequest seals (trimmed).
    static QString PlainRequestText(const SoapCall& call);

    // Receiving half: deciphers and checks the Body, then reads the call from the
    // deciphered envelope. Every failure is raised as ESoapConvertError with the
    // check's message.
    static SoapCall ParseRequest(QByteArrayView request, TTimeList& list = TTimeList::instance());

    // An answer: the result ("return") and the in/out values; raises ESoapFault
    // for a fault and ESoapConvertError for a document that is no envelope.
    static SoapCall ParseResponse(QByteArrayView response);
};

} // namespace orvia
