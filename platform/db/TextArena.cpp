#include "platform/db/TextArena.h"

#include <algorithm>
#include <cstring>

namespace orvia {

TextArena::TextArena(const TextArena& other)
    : m_blocks(other.m_blocks), m_long(other.m_long), m_blockChars(other.m_blockChars),
      // The other arena goes on writing into its current block: this one starts a block of its own.
      m_used(other.m_blockChars)
{
}

TextArena& TextArena::operator=(const TextArena& other)
{
    if (this != &other) {
        m_blocks = other.m_blocks;
        m_long = other.m_long;
        m_blockChars = other.m_blockChars;
        m_used = other.m_blockChars;
        m_decoder.resetState();
    }
    return *this;
}

char16_t* TextArena::room(qsizetype chars)
{
    if (m_blocks.empty() || m_used + chars > m_blockChars) {
        if (m_blocks.size() >= MaxBlocks) return nullptr;
        m_blockChars = std::max(chars, m_blockChars == 0 ? FirstBlockChars : std::min(BlockChars, 2 * m_blockChars));
        QString block(m_blockChars, Qt::Uninitialized);
        m_blocks.push_back(block.data_ptr());
        m_used = 0;
    }
    return m_blocks.back().data() + m_used;
}

TextArena::Place TextArena::placed(char16_t* begin, qsizetype length)
{
    // Bytes that decode to nothing (a byte-order mark alone) give the empty text.
    if (length == 0) return Place{EmptyAt, 0};
    begin[length] = u'\0';
    const Place p{uint32_t((m_blocks.size() - 1) << OffsetBits) | uint32_t(m_used), uint32_t(length)};
    m_used += length + 1;
    return p;
}

TextArena::Place TextArena::keep(QString text)
{
    m_long.push_back(std::move(text));
    return Place{uint32_t(m_long.size() - 1), Long};
}

TextArena::Place TextArena::placeUtf8(QByteArrayView utf8)
{
    const qsizetype n = utf8.size();
    if (n == 0) return utf8.isNull() ? Place{} : Place{EmptyAt, 0};
    // A UTF-8 text never has more UTF-16 units than bytes.
    char16_t* const begin = n > MaxBytes ? nullptr : room(n + 1);
    if (!begin) return keep(QString::fromUtf8(utf8));
    char16_t* out = begin;
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    qsizetype i = 0;
    // QString::fromUtf8 drops a byte-order mark at the start (and keeps any later one).
    if (n >= 3 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF) i = 3;
    for (; i < n && in[i] < 0x80; ++i) *out++ = char16_t(in[i]);
    if (i < n) out = reinterpret_cast<char16_t*>(m_decoder.appendToBuffer(reinterpret_cast<QChar*>(out), utf8.sliced(i)));
    return placed(begin, out - begin);
}

TextArena::Place TextArena::place(QString text)
{
    const qsizetype n = text.size();
    if (n == 0) return text.isNull() ? Place{} : Place{EmptyAt, 0};
    char16_t* const begin = n > MaxBytes ? nullptr : room(n + 1);
    if (!begin) return keep(std::move(text));
    std::memcpy(begin, text.constData(), size_t(n) * sizeof(char16_t));
    return placed(begin, n);
}

QString TextArena::text(Place p) const
{
    if (p.size & Long) return m_long[p.at];
    if (p.size == 0) return p.at == EmptyAt ? QStringLiteral("") : QString();
    QString::DataPointer d = m_blocks[p.at >> OffsetBits]; // one more reference to the block
    d.ptr += p.at & (BlockChars - 1);
    d.size = p.size;
    return QString(std::move(d));
}

QStringView TextArena::view(Place p) const
{
    if (p.size & Long) return m_long[p.at];
    if (p.size == 0) return p.at == EmptyAt ? QStringView(u"") : QStringView();
    return QStringView(m_blocks[p.at >> OffsetBits].data() + (p.at & (BlockChars - 1)), qsizetype(p.size));
}

} // namespace orvia
