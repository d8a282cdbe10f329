#pragma once
// AES (FIPS-197) in ECB mode with zero filling, as the data-server messages and
// enciphered texts use it: every 16-byte block is enciphered by itself and the
// last block is filled up with zero bytes. Keys of 16, 24 or 32 bytes select
// AES-128, AES-192 or AES-256. The block cipher is OpenSSL's.

#include "platform/core/Exceptions.h"

#include <QByteArray>
#include <QByteArrayView>

namespace orvia {

ORVIA_EXCEPTION(EAESError, Exception)

// Ciphertext of `plain`, always a whole number of blocks (nothing for nothing).
QByteArray EncryptAesEcb(QByteArrayView plain, QByteArrayView key);
// Enciphers `plain` into `out`, which must hold aesEcbSize(plain.size()) bytes.
void EncryptAesEcbInto(QByteArrayView plain, QByteArrayView key, char* out);
// Plain bytes of `cipher`, the filling zero bytes included. Throws EAESError
// "Invalid buffer size for decryption" when the size is not a multiple of 16.
QByteArray DecryptAesEcb(QByteArrayView cipher, QByteArrayView key);

// A key of `size` bytes made of a key text's first bytes, filled up with zero bytes.
QByteArray aesKeyFromText(QByteArrayView keyText, qsizetype size);

constexpr qsizetype aesEcbSize(qsizetype plainSize) { return (plainSize + 15) / 16 * 16; }

} // namespace orvia
