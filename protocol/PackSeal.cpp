#include "protocol/PackSeal.h"
#include "protocol/Aes.h"
#include "protocol/Md5.h"
#include "protocol/SealStamp.h"
#include "protocol/TransportSettings.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/Guid.h"

#include <libdeflate.h>
#include <zlib.h>

#include <atomic>
#include <bit>
#include <cstring>

namespace orvia {

namespace {

std::atomic<int64_t> g_clockOffset{0};

// The AES-192 key: the key text's bytes, cut or filled up with zeros to 24.
QByteArray packKey(const TransportKeys& keys) { return aesKeyFromText(keys.dataServerKey, 24); }

[[noreturn]] void badAnswer(const QString& why)
{
    throw EFormatError(QStringLiteral("解压数据出错：%1").arg(why));
}

// zlib's inflate state is kept per thread and reset for each message:
// allocating it afresh costs more than inflating a small one.
class Inflater {
public:
    Inflater()
    {
        if (inflateInit(&m_s) != Z_OK) throw EFormatError(QStringLiteral("无法初始化数据解压"));
    }
    ~Inflater() { inflateEnd(&m_s); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    z_stream& reset()
    {
        inflateReset(&m_s);
        return m_s;
    }

private:
    z_stream m_s{};
};

// libdeflate at level 1 writes the same zlib format as zlib's deflate (any
// inflate reads it) in less time; its compressor is kept per thread too.
class Deflater {
public:
    Deflater() : m_c(libdeflate_alloc_compressor(1))
    {
        if (!m_c) throw EFormatError(QStringLiteral("无法初始化数据压缩"));
    }
    ~Deflater() { libdeflate_free_compressor(m_c); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    libdeflate_compressor* get() const { return m_c; }

private:
    libdeflate_compressor* m_c;
};

libdeflate_compressor* deflater()
{
    thread_local Deflater d;
    return d.get();
}

z_stream& inflater()
{
    thread_local Inflater z;
    return z.reset();
}

// Inflates a zlib stream, reading the output in pieces, into at most `limit` bytes.
QByteArray inflateBounded(QByteArrayView z, int64_t limit, const PackReserve& reserve = {})
{
    z_stream& s = inflater();
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data()));
    s.avail_in = uInt(z.size()); // callers bound z by MaxMessageSize, far below 4 GiB
    constexpr qsizetype piece = 102400;
    QByteArray out;
    for (;;) {
        const qsizetype used = out.size();
        if (reserve && !reserve(piece)) badAnswer(QStringLiteral("解压所需的内存超过了限额"));
        out.resize(used + piece);
        s.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        s.avail_out = uInt(piece);
        const int rc = inflate(&s, Z_NO_FLUSH);
        out.resize(used + piece - qsizetype(s.avail_out));
        if (out.size() > limit) badAnswer(QStringLiteral("解压后超过%1字节").arg(limit));
        if (rc == Z_STREAM_END) return out;
        // Each round offers fresh output room, so no progress means the input ran out.
        if (rc == Z_BUF_ERROR || (rc == Z_OK && s.avail_in == 0 && s.avail_out != 0))
            badAnswer(QStringLiteral("压缩数据不完整"));
        if (rc != Z_OK) badAnswer(QStringLiteral("压缩数据已损坏"));
    }
}

[[noreturn]] void refuse(int code)
{
    throw ESealError(code, sealRefusalText(code));
}

} // namespace

int64_t dataServerClockOffset() { return g_clockOffset.load(std::memory_order_relaxed); }
void setDataServerClockOffset(int64_t minutes) { g_clockOffset.store(minutes, std::memory_order_relaxed); }

QString NewPackStamp() { return newStampText(dataServerClockOffset()); }

QByteArray GetPackDigest(QByteArrayView message)
{
    const int64_t size = readLe32Signed(message, 0);
    if (size < 4 || size > message.size()) throw EReadError(QStringLiteral("Stream read error"));
    return md5Hex(message.first(qsizetype(size)));
}

QByteArray MakePackHeader(uint32_t totalLength)
{
    QByteArray h("FF", 2);
    appendLe32(h, totalLength ^ transportKeys().headerMask);
    h.append(char(std::popcount(totalLength)));
    return h;
}

uint32_t CheckPackHeader(QByteArrayView header)
{
    if (header.size() < PackHeaderSize || header[0] != 'F' || header[1] != 'F') return 0;
    const uint32_t total = readLe32(header, 2) ^ transportKeys().headerMask;
    return std::popcount(total) == static_cast<unsigned char>(header[6]) ? total : 0;
}

QByteArray CompressPack(QByteArrayView sealed)
{
    if (sealed.size() < CompressThreshold) {
        QByteArray out(sealed.size() + 1, Qt::Uninitialized);
        out[0] = 0;
        std::memcpy(out.data() + 1, sealed.data(), size_t(sealed.size()));
        return out;
    }
    if (sealed.size() > MaxMessageSize) throw EFormatError(QStringLiteral("数据包超过最大长度"));
    libdeflate_compressor* z = deflater();
    const size_t bound = libdeflate_zlib_compress_bound(z, size_t(sealed.size()));
    QByteArray out(qsizetype(5 + bound), Qt::Uninitialized);
    const size_t zSize = libdeflate_zlib_compress(z, sealed.data(), size_t(sealed.size()), out.data() + 5, bound);
    if (zSize == 0) throw EFormatError(QStringLiteral("压缩数据出错"));
    out.truncate(qsizetype(5 + zSize));
    out[0] = 1;
    putLe32(out.data() + 1, uint32_t(zSize + 4));
    return out;
}

QByteArray EncryptPack(QByteArrayView compressed)
{
    const TransportKeys keys = transportKeys();
    const qsizetype cipherSize = aesEcbSize(compressed.size());
    const int64_t total = PackHeaderSize + int64_t(cipherSize);
    if (total > MaxMessageSize) throw EFormatError(QStringLiteral("数据包超过最大长度"));
    QByteArray out(qsizetype(total), Qt::Uninitialized);
    out[0] = 'F';
    out[1] = 'F';
    putLe32(out.data() + 2, uint32_t(total) ^ keys.headerMask);
    out[6] = char(std::popcount(uint32_t(total)));
    EncryptAesEcbInto(compressed, packKey(keys), out.data() + PackHeaderSize);
    return out;
}

QByteArray SealDataPack(const TDataPack& message) { return SealDataPack(message, QString()); }

QByteArray SealDataPack(const TDataPack& message, const QString& requestGuid)
{
    const TransportKeys keys = transportKeys();
    const QByteArray& p = message.Data();
    const QByteArray digest = GetPackDigest(p);
    QString stampText = NewPackStamp();
    if (!requestGuid.isEmpty()) {
        if (!isGuidText(requestGuid)) throw EFormatError(QStringLiteral("请求标识不是GUID文本"));
        stampText.replace(0, 38, requestGuid);
    }
    const QByteArray stamp = stampText.toLatin1();
    QByteArray sealed;
    sealed.reserve(p.size() + SealTrailerSize);
    sealed.append(p).append(keys.clientIdentifier).append(stamp).append(digest);
    putLe32(sealed.data(), uint32_t(sealed.size()));
    return EncryptPack(CompressPack(sealed));
}

QByteArray DecompressPack(QByteArrayView received, int64_t maxSize)
{
    if (received.size() < 5) badAnswer(QStringLiteral("只收到%1字节").arg(received.size()));
    const int64_t length = readLe32Signed(received, 1);
    if (length < 4 || length > MaxMessageSize || length > received.size() - 1)
        badAnswer(QStringLiteral("声明长度%1与收到的%2字节不符").arg(length).arg(received.size()));
    if (received[0] != 1)
        return received.sliced(1, qsizetype(length)).toByteArray();
    return inflateBounded(received.sliced(5, qsizetype(length - 4)), std::min(maxSize, MaxMessageSize));
}

QString sealRefusalText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("未知错误。");
    case 1: return QStringLiteral("解密客户端传输的数据包出错。");
    case 2: return QStringLiteral("解压数据出错。");
    case 3: return QStringLiteral("用户标识检查出错。");
    case 4: return QStringLiteral("用户标识内存操作出错。");
    case 5: return QStringLiteral("时间戳检查出错。");
    case 6: return QStringLiteral("时间戳内存操作出错。");
    case 7: return QStringLiteral("摘要信息检查出错。");
    case 8: return QStringLiteral("摘要信息内存操作出错。");
    case 9: return QStringLiteral("安全检测通过后，数据进行内存操作出错。");
    default: return QStringLiteral("数据返回过程出错。");
    }
}

OpenedPack OpenSealedPack(QByteArrayView enciphered, int64_t maxInflated, const PackReserve& reserve)
{
    const TransportKeys keys = transportKeys();
    // Header and ciphertext.
    if (enciphered.size() < PackHeaderSize + 16 || enciphered.size() > MaxMessageSize) refuse(1);
    if (CheckPackHeader(enciphered.first(PackHeaderSize)) != uint64_t(enciphered.size())) refuse(1);
    const QByteArrayView cipher = enciphered.sliced(PackHeaderSize);
    if (cipher.size() % 16 != 0) refuse(1);
    if (reserve && !reserve(cipher.size())) refuse(1);
    const QByteArray c = DecryptAesEcb(cipher, packKey(keys));

    // Compressed form: only filling zeros may follow an uncompressed S.
    QByteArray s;
    try {
        if (c[0] == 0) {
            const int64_t size = readLe32Signed(c, 1);
            if (size < 1 || size > c.size() - 1 || c.size() - 1 - size >= 16) refuse(2);
            if (reserve && !reserve(size)) refuse(2);
            s = c.sliced(1, qsizetype(size));
        } else if (c[0] == 1) {
            const int64_t length = c.size() < 5 ? 0 : readLe32Signed(c, 1);
            if (length < 4 || length > c.size() - 1) refuse(2);
            s = inflateBounded(QByteArrayView(c).sliced(5, qsizetype(length - 4)), std::min(maxInflated, MaxMessageSize), reserve);
        } else {
            refuse(2);
        }
    } catch (const ESealError&) {
        throw;
    } catch (const Exception&) {
        refuse(2);
    }
    const int64_t sealedSize = s.size();
    if (sealedSize < 12 + SealTrailerSize || readLe32Signed(s, 0) != sealedSize) refuse(2);

    // Seal: identifier, stamp, digest.
    const qsizetype p = qsizetype(sealedSize - SealTrailerSize);
    if (s.sliced(p, 38) != keys.clientIdentifier) refuse(3);
    const QString guid = QString::fromLatin1(s.constData() + p + 38, 38);
    const auto time = parseStampClock(QString::fromLatin1(s.constData() + p + 76, StampTimeLength));
    if (!isGuidText(guid) || !time) refuse(5);
    QByteArray message = std::move(s);
    const QByteArray trailer = message.sliced(p);
    message.truncate(p);
    putLe32(message.data(), uint32_t(p));
    if (md5Hex(message) != trailer.sliced(99, 32)) refuse(7);

    try {
        return OpenedPack{CreateDataPack(std::move(message)), guid, *time};
    } catch (const Exception&) {
        refuse(9);
    }
}

} // namespace orvia
