#include "platform/core/Gbk.h"
#include "platform/core/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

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

} // namespace

QByteArray toGbk(const QString& text, GbkUnencodable unencodable)
{
    const qsizetype n = text.size();
    if (isAscii(reinterpret_cast<const char16_t*>(text.utf16()), n))
        return text.toLatin1();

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
        if (unencodable == GbkUnencodable::Throw)
            throw EConvertError(QStringLiteral("字符“%1”（位置%2）不能用GBK编码表示").arg(text.mid(at, width)).arg(at + 1));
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
