#pragma once
// The keys and identifiers that the client and the data server share. They are
// settings (platform/core/Settings.h) under "\Software\Karvo\Transport\" so
// that an installation can change them together with its server; the defaults
// are the values every client has used. None of them is ever logged or shown.
//
//   DataServerKey     AES-192 key text of requests      "KRTUVZQ-PLMHYAJ-CDGNXUB"
//   ClientIdentifier  braced GUID every request carries "{7E3A9C41-2B8D-4F60-A51E-C9D27B06F384}"
//                     (chosen for this system; the data server must hold the same)
//   HeaderMask        32-bit mask of the request header 0x5A3C96E1 (chosen likewise;
//                     written in decimal or as 0x-prefixed hexadecimal)
//   SoapKey           AES-128 key text of SOAP bodies   "{5C2E90A4-B1F3-4D68-9E07-A3F5B28C61D9}#@!~+=$$"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace orvia {

inline constexpr char16_t TransportSettingsKey[] = u"\\Software\\Karvo\\Transport\\";

struct TransportKeys {
    QByteArray dataServerKey;    // the key text's GBK bytes
    QByteArray clientIdentifier; // 38 ASCII bytes
    uint32_t headerMask = 0;
    QByteArray soapKey;          // the key text's GBK bytes
};

TransportKeys defaultTransportKeys();
// The keys in force: read from the settings store on first use and kept.
// Throws EConvertError when a stored value is malformed.
TransportKeys transportKeys();
// Reads the settings again on the next transportKeys() (after the store changed).
void reloadTransportKeys();

} // namespace orvia
