// What a SOAP receiver and client read from the network: HTTP heads, sealed
// request envelopes, deciphered bodies and plain answers. The first byte picks
// the reader; every failure must be an orvia::Exception, never a crash.
#include "platform/net/HttpExchange.h"
#include "protocol/soap/SoapConverter.h"
#include "platform/core/Exceptions.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    static orvia::TTimeList list;
    try {
        switch (data[0] % 4) {
        case 0: orvia::TOPToSoapDomConvert::ParseRequest(rest, list); break;
        case 1: {
            orvia::HttpMessage message;
            orvia::parseHttpMessage(rest, message, data[0] & 0x10);
            break;
        }
        case 2: orvia::TOPToSoapDomConvert::ParseResponse(rest); break;
        default: orvia::CheckSoapResponse(QString::fromLatin1(rest), list); break;
        }
    } catch (const orvia::Exception&) {
    }
    return 0;
}
