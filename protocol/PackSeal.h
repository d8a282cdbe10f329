#pragma once
// What a request message becomes on its way to the data server, and back.
//
// Sealed request S = the message, its first field set to the new total, then
// the client identifier (38 bytes), the stamp text (61 bytes) and the MD5 of
// the message as it was (32 lower-case hexadecimal digits).
// Compressed form C = byte 0 and S when S is shorter than 1,024 bytes; else
// byte 1, the 32-bit length of the zlib stream + 4, and the zlib stream of S
// (deflate level 1).
// Enciphered request E = "FF", the 32-bit total length of E xor the header
// mask, the count of 1 bits of that length, then C enciphered with AES-192-ECB.
// Answers come back as C of the answer message, not enciphered.
//
// Every reader here checks sizes before it reads and bounds what it inflates.

#include "protocol/DataPack.h"
#include "platform/core/Exceptions.h"

#include <QByteArray>
#include <functional>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace orvia {

constexpr int PackHeaderSize = 7;
constexpr int SealTrailerSize = 38 + 61 + 32;
// Sealed requests and answers of this size or more are compressed.
constexpr int CompressThreshold = 1024;

// The data-server clock offset in whole minutes (server ahead: positive).
// Sealing reads it; measuring the server's clock writes it. Atomic.
int64_t dataServerClockOffset();
void setDataServerClockOffset(int64_t minutes);

// E of a request message (the message itself is left unchanged).
QByteArray SealDataPack(const TDataPack& message);
// The same with the given braced GUID in the stamp instead of a new one: a
// request sent again after a lost connection keeps its GUID, so that the
// server can tell it has already run it. The time is always fresh.
QByteArray SealDataPack(const TDataPack& message, const QString& requestGuid);
// A new 61-character stamp: GUID and local time moved by the data-server clock offset.
QString NewPackStamp();
// MD5 of the first as many bytes as the message's first field says, in lower-case hexadecimal.
QByteArray GetPackDigest(QByteArrayView message);
// C of S; also the form in which the data server sends its answers.
QByteArray CompressPack(QByteArrayView sealed);
// E of C: header and ciphertext.
QByteArray EncryptPack(QByteArrayView compressed);
QByteArray MakePackHeader(uint32_t totalLength);
// The total length in a 7-byte header; 0 for anything but a sound header.
uint32_t CheckPackHeader(QByteArrayView header);
// The answer message in a received block (flag, length, body). Throws
// EFormatError for a block whose lengths do not fit or that does not inflate,
// or inflates beyond `maxSize`.
QByteArray DecompressPack(QByteArrayView received, int64_t maxSize = MaxMessageSize);

// Asked for the bytes a step of taking a request apart is about to allocate;
// false refuses the request before they are.
using PackReserve = std::function<bool(int64_t bytes)>;

// A request that fails one of the data server's checks; the code is the one
// the server answers with "TRANSERORR".
class ESealError : public EFormatError {
public:
    ESealError(int code, const QString& message) : EFormatError(message), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

// The reason text of a refusal code.
QString sealRefusalText(int code);

struct OpenedPack {
    TDataPack message;   // the message as the client built it
    QString requestGuid; // the stamp's GUID, for a replay check
    int64_t stampClock;  // the stamp's time (the client's clock plus its offset), as stampClockOf counts it
};

// The receiving end: checks the header, deciphers, inflates and checks the
// identifier, the stamp's shape and the digest of E. How far the stamp may be
// from the server's clock and whether its GUID was seen before are the
// caller's to check. Throws ESealError; code 2 also for a compressed request
// that would inflate beyond `maxInflated` bytes, and for one whose bytes
// `reserve` refuses (asked before each copy is made: the deciphered bytes,
// and the inflated ones piece by piece).
OpenedPack OpenSealedPack(QByteArrayView enciphered, int64_t maxInflated = MaxMessageSize, const PackReserve& reserve = {});

} // namespace orvia
