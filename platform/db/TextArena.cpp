#include "platform/db/TextArena.h"

#include <algorithm>

namespace orvia {

QString TextArena::fromUtf8(QByteArrayView utf8)
{
    const qsizetype n = utf8.size();
    if (n == 0 || n > MaxBytes) return QString::fromUtf8(utf8);
    // A UTF-8 text never has more UTF-16 units than bytes; one more for the
    // terminating zero that QString keeps after its characters.
    if (m_used + n + 1 > m_blockChars) {
        m_blockChars = m_blockChars == 0 ? FirstBlockChars : std::min(BlockChars, 2 * m_blockChars);
        QString block(m_blockChars, Qt::Uninitialized);
        m_block = block.data_ptr();
        m_used = 0;
    }
    char16_t* const begin = m_block.ptr + m_used;
    char16_t* out = begin;
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    qsizetype i = 0;
    // QString::fromUtf8 drops a byte-order mark at the start (and keeps any later one).
    if (n >= 3 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF) i = 3;
    for (; i < n && in[i] < 0x80; ++i) *out++ = char16_t(in[i]);
    if (i < n) {
        out = reinterpret_cast<char16_t*>(m_decoder.appendToBuffer(reinterpret_cast<QChar*>(out), utf8.sliced(i)));
    }
    const qsizetype length = out - begin;
    *out = u'\0';
    m_used += length + 1;
    QString::DataPointer text = m_block; // one more reference to the block
    text.ptr = begin;
    text.size = length;
    return QString(std::move(text));
}

} // namespace orvia
