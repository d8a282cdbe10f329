#pragma once
// The bytes of a file being written, gathered in one buffer with plain
// appends in line and handed to the device in large pieces: a grid written as
// a file is millions of small pieces.

#include "platform/sheet/SheetError.h"

#include <QIODevice>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace orvia {

class ByteBuffer {
public:
    void append(const char* bytes, qsizetype n)
    {
        if (m_size + n > m_capacity) grow(n);
        std::memcpy(m_data.get() + m_size, bytes, size_t(n));
        m_size += n;
    }
    void append(std::string_view bytes) { append(bytes.data(), qsizetype(bytes.size())); }
    template <size_t N>
    ByteBuffer& operator+=(const char (&text)[N])
    {
        append(text, qsizetype(N - 1));
        return *this;
    }
    ByteBuffer& operator+=(std::string_view bytes)
    {
        append(bytes);
        return *this;
    }
    ByteBuffer& operator+=(char c)
    {
        if (m_size == m_capacity) grow(1);
        m_data[size_t(m_size++)] = c;
        return *this;
    }
    ByteBuffer& operator+=(const QByteArray& bytes)
    {
        append(bytes.constData(), bytes.size());
        return *this;
    }
    // Room for n more bytes at the end; commit(k) keeps k of them.
    char* room(qsizetype n)
    {
        if (m_size + n > m_capacity) grow(n);
        return m_data.get() + m_size;
    }
    void commit(qsizetype n) { m_size += n; }
    void reserve(qsizetype n)
    {
        if (n > m_capacity) grow(n - m_size);
    }
    qsizetype size() const { return m_size; }
    const char* data() const { return m_data.get(); }
    void clear() { m_size = 0; } // the room stays

private:
    void grow(qsizetype more)
    {
        const qsizetype capacity = std::max(m_capacity * 2, m_size + more + 64);
        auto data = std::make_unique<char[]>(size_t(capacity));
        if (m_size > 0) std::memcpy(data.get(), m_data.get(), size_t(m_size));
        m_data = std::move(data);
        m_capacity = capacity;
    }
    std::unique_ptr<char[]> m_data;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

// A ByteBuffer that goes to its device whenever it holds more than a piece.
class ByteStream : public ByteBuffer {
public:
    static constexpr qsizetype Piece = 1 << 16;

    explicit ByteStream(QIODevice& out) : m_out(out) { reserve(2 * Piece); }
    // Called after each small write: the bytes go out once a piece is full.
    void Flow()
    {
        if (size() > Piece) Flush();
    }
    // Throws ESheetError when the device takes less than all.
    void Flush()
    {
        if (m_out.write(data(), size()) != size())
            throw ESheetError(QStringLiteral("写入文件出错：%1").arg(m_out.errorString()));
        clear();
    }
    // Writes what it holds, then `bytes` straight from where they are.
    void Write(const ByteBuffer& bytes)
    {
        Flush();
        if (m_out.write(bytes.data(), bytes.size()) != bytes.size())
            throw ESheetError(QStringLiteral("写入文件出错：%1").arg(m_out.errorString()));
    }

private:
    QIODevice& m_out;
};

} // namespace orvia
