#include "platform/core/Guid.h"

#include <QRandomGenerator>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <sys/random.h>

namespace orvia {

namespace {

// Random bytes from the kernel, fetched a few kilobytes at a time per thread:
// every request the client sends carries a new GUID, and asking the kernel (or
// the processor's generator, as QUuid does) once per GUID costs more than
// sealing a small request.
class RandomBytes {
public:
    void take(uint8_t* into, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            if (m_at == m_pool.size()) refill();
            into[i] = m_pool[m_at];
            m_pool[m_at++] = 0; // a byte handed out is not kept
        }
    }

private:
    void refill()
    {
        size_t got = 0;
        while (got < m_pool.size()) {
            const ssize_t n = ::getrandom(m_pool.data() + got, m_pool.size() - got, 0);
            if (n > 0) {
                got += size_t(n);
            } else if (n < 0 && errno != EINTR) {
                // No getrandom (very old kernels): Qt's system source.
                QRandomGenerator::system()->generate(m_pool.begin() + got, m_pool.end());
                got = m_pool.size();
            }
        }
        m_at = 0;
    }

    std::array<uint8_t, 4096> m_pool{};
    size_t m_at = 4096;
};

} // namespace

QString newGuidText()
{
    thread_local RandomBytes random;
    uint8_t b[16];
    random.take(b, sizeof b);
    b[6] = uint8_t((b[6] & 0x0F) | 0x40); // version 4
    b[8] = uint8_t((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char16_t hex[] = u"0123456789ABCDEF";
    QString text(GuidTextLength, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    *out++ = u'{';
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) *out++ = u'-';
        *out++ = hex[b[i] >> 4];
        *out++ = hex[b[i] & 0x0F];
    }
    *out = u'}';
    return text;
}

bool isGuidText(QStringView text)
{
    if (text.size() != GuidTextLength || text.front() != u'{' || text.back() != u'}') return false;
    for (qsizetype i = 1; i < GuidTextLength - 1; ++i) {
        const char16_t c = text[i].unicode();
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (c != u'-') return false;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) {
            return false;
        }
    }
    return true;
}

} // namespace orvia
