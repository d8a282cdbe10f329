#include "platform/core/Gbk.h"
#include "platform/core/Exceptions.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <mutex>

namespace orvia {

namespace {

bool isAscii(const char16_t* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] >= 0x80) return false;
    return true;
}

bool isAscii(const char* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

// One conversion descriptor per thread and direction: iconv_t keeps state and
// must not be shared between threads, and opening one per call is slow.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw EConvertError(QStringLiteral("系统不支持GBK编码转换"));
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    iconv_t reset()
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return m_cd;
    }

private:
    iconv_t m_cd;
};

iconv_t encoder()
{
    thread_local Converter c("GBK", "UTF-16LE");
    return c.reset();
}

iconv_t decoder()
{
    thread_local Converter c("UTF-16LE", "GBK");
    return c.reset();
}

// The GBK bytes of each UTF-16 unit outside the surrogates, asked of iconv once per block of 256
// units the first time a text holds one of them: GBK has no shift states, so a text's bytes are
// its units' bytes one after the other. An entry is the byte count in its high half and the bytes
// in its low half; Unencodable marks a unit GBK cannot hold.
class GbkTable {
public:
    static constexpr uint32_t Unencodable = 0xFFFFFFFFu;

    uint32_t entry(char16_t unit)
    {
        const uint32_t* block = m_blocks[unit >> 8].load(std::memory_order_acquire);
        if (!block) block = build(unit >> 8);
        return block[unit & 0xFF];
    }

private:
    const uint32_t* build(int high)
    {
        std::lock_guard lock(m_building);
        if (const uint32_t* ready = m_blocks[size_t(high)].load(std::memory_order_acquire)) return ready;
        auto& block = m_storage[size_t(high)];
        block = std::make_unique<uint32_t[]>(256);
        for (int low = 0; low < 256; ++low) {
            char16_t unit = char16_t(high << 8 | low);
            char bytes[8];
            char* in = reinterpret_cast<char*>(&unit);
            size_t inLeft = 2;
            char* dst = bytes;
            size_t outLeft = sizeof bytes;
            const bool done = iconv(encoder(), &in, &inLeft, &dst, &outLeft) != size_t(-1) && inLeft == 0;
            const auto count = uint32_t(dst - bytes);
            block[size_t(low)] = !done || count == 0 || count > 2
                                     ? Unencodable
                                     : count << 16 | (count == 2 ? uint32_t(quint8(bytes[0])) << 8 | quint8(bytes[1]) : quint8(bytes[0]));
        }
        m_blocks[size_t(high)].store(block.get(), std::memory_order_release);
        return block.get();
    }

    std::array<std::atomic<const uint32_t*>, 256> m_blocks{};
    std::array<std::unique_ptr<uint32_t[]>, 256> m_storage;
    std::mutex m_building;
};

GbkTable& gbkTable()
{
    static GbkTable table;
    return table;
}

[[noreturn]] void unencodableAt(const QString& text, qsizetype at, qsizetype width)
{
    throw EConvertError(QStringLiteral("字符“%1”（位置%2）不能用GBK编码表示").arg(text.mid(at, width)).arg(at + 1));
}

// Through iconv as a whole: texts with surrogate pairs, which the table leaves out.
QByteArray iconvToGbk(const QString& text, GbkUnencodable unencodable);

} // namespace

GbkUnit gbkUnit(char16_t unit)
{
    if (unit < 0x80) return {1, char(unit), 0};
    const uint32_t e = gbkTable().entry(unit);
    if (e == GbkTable::Unencodable) return {};
    if (e >> 16 == 2) return {2, char(e >> 8 & 0xFF), char(e & 0xFF)};
    return {1, char(e & 0xFF), 0};
}

QByteArray toGbk(const QString& text, GbkUnencodable unencodable)
{
    const qsizetype n = text.size();
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    if (isAscii(units, n))
        return text.toLatin1();
    QByteArray out(n * 2, Qt::Uninitialized); // GBK never needs more than two bytes a UTF-16 unit
    char* dst = out.data();
    GbkTable& table = gbkTable();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            *dst++ = char(unit);
            continue;
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) return iconvToGbk(text, unencodable);
        const uint32_t e = table.entry(unit);
        if (e == GbkTable::Unencodable) {
            if (unencodable == GbkUnencodable::Throw) unencodableAt(text, i, 1);
            *dst++ = '?';
            continue;
        }
        if (e >> 16 == 2) *dst++ = char(e >> 8 & 0xFF);
        *dst++ = char(e & 0xFF);
    }
    out.truncate(dst - out.data());
    return out;
}

namespace {

QByteArray iconvToGbk(const QString& text, GbkUnencodable unencodable)
{
    const qsizetype n = text.size();
    iconv_t cd = encoder();
    QByteArray out(n * 2, Qt::Uninitialized); // GBK never needs more than two bytes a UTF-16 unit
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.utf16()));
    size_t inLeft = size_t(n) * 2;
    char* dst = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1)) continue;
        // EILSEQ for a character outside GBK; EINVAL for a lone high surrogate at the end.
        const qsizetype at = n - qsizetype(inLeft / 2);
        const qsizetype width = text.at(at).isHighSurrogate() && at + 1 < n && text.at(at + 1).isLowSurrogate() ? 2 : 1;
        if (unencodable == GbkUnencodable::Throw) unencodableAt(text, at, width);
        if (outLeft < 1) break; // cannot happen: the character just refused would have taken two bytes or more
        *dst++ = '?';
        --outLeft;
        in += 2 * width;
        inLeft -= size_t(2 * width);
        cd = encoder();
    }
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

} // namespace

QString fromGbk(QByteArrayView bytes, GbkInvalid invalid)
{
    const qsizetype n = bytes.size();
    if (isAscii(bytes.data(), n))
        return QString::fromLatin1(bytes.data(), n);

    iconv_t cd = decoder();
    QString out(n, Qt::Uninitialized); // at most one UTF-16 unit a byte
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(n);
    char* dst = reinterpret_cast<char*>(out.data());
    size_t outLeft = size_t(out.size()) * 2;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1)) continue;
        // EILSEQ: a byte that starts no GBK character; EINVAL: a lead byte cut off at the end.
        if (invalid == GbkInvalid::Throw)
            throw EConvertError(QStringLiteral("第%1个字节不是有效的GBK编码").arg(n - qsizetype(inLeft) + 1));
        if (outLeft < 2) break; // cannot happen: every byte so far gave at most one unit
        const char16_t replacement = 0xFFFD;
        std::memcpy(dst, &replacement, 2);
        dst += 2;
        outLeft -= 2;
        ++in;
        --inLeft;
        cd = decoder();
    }
    out.truncate(out.size() - qsizetype(outLeft / 2));
    return out;
}

} // namespace orvia
