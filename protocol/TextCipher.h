#pragma once
// Enciphered and sealed texts, and MD5 digests of texts and files.
//
// An enciphered text is the hexadecimal form (two upper-case digits a byte) of
// the plain text's byte length as 64-bit little-endian, followed by the AES-ECB
// ciphertext of its bytes (the last block filled up with zeros). Texts are
// taken as GBK bytes. Key type 0 makes a 16-byte key (AES-128), 1 a 24-byte key
// (AES-192), 2 a 32-byte key (AES-256), from the first bytes of the key text.
//
// A sealed text is the text, a stamp (new GUID and local time moved by the SOAP
// clock offset) and the MD5 of both, enciphered with the SOAP key and key type 0.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace orvia {

QString EncryptString(const QString& plain, const QString& keyText, int keyType);
// The plain text with every leading and trailing character 0 to 32 removed.
// A wrong key gives meaningless text, not an error; bytes that are not GBK
// come back as U+FFFD. Throws EConvertError for text that is not hexadecimal,
// EReadError "Stream read error" for fewer than 8 bytes and EAESError when the
// rest is not a whole number of blocks.
QString DecryptString(const QString& hex, const QString& keyText, int keyType);

QString EncryptSoapText(const QString& plain);
QString DecryptSoapText(const QString& hex);

// Whole minutes by which the SOAP server's clock is ahead of the local one. Atomic.
int64_t SoapClockOffset();
void setSoapClockOffset(int64_t minutes);

QString NewSealStamp();
QString SealText(const QString& text);

// MD5 of the text's GBK bytes in lower-case hexadecimal; the empty text gives the empty text.
QString GetMD5String(const QString& text);
// MD5 of the file's bytes; a file that cannot be read gives the MD5 of no bytes.
QString GetFileMD5(const QString& fileName);

QString StrToHex(QByteArrayView bytes);
// Throws EConvertError when a pair of characters is not a hexadecimal byte.
QByteArray HexToStr(QStringView hex);

} // namespace orvia
