#pragma once
// The bytes of a file being written, gathered in one buffer with plain
// appends in line and handed to the device in large pieces: a grid written as
// a file is millions of small pieces.

#include "platform/sheet/SheetError.h"

#include <QFileDevice>
#include <QIODevice>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#ifdef __linux__
#include <fcntl.h>
#endif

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
// A file's bytes are handed to the disk as they come, so that the sync that
// makes the file durable at its commit has little left to wait for.
class ByteStream : public ByteBuffer {
public:
    static constexpr qsizetype Piece = 1 << 16;
    static constexpr qint64 WritebackStep = 2 << 20;

    explicit ByteStream(QIODevice& out) : m_out(out)
    {
        reserve(2 * Piece);
        if (auto* file = qobject_cast<QFileDevice*>(&out)) {
            m_file = file;
            m_written = m_handedToDisk = file->pos();
        }
    }
    // Called after each small write: the bytes go out once a piece is full.
    void Flow()
    {
        if (size() > Piece) Flush();
    }
    // Throws ESheetError when the device takes less than all.
    void Flush()
    {
        put(data(), size());
        clear();
    }
    // Writes what it holds, then `bytes` straight from where they are.
    void Write(const ByteBuffer& bytes)
    {
        Flush();
        put(bytes.data(), bytes.size());
    }

private:
    void put(const char* bytes, qsizetype n)
    {
        if (m_out.write(bytes, n) != n)
            throw ESheetError(QStringLiteral("写入文件出错：%1").arg(m_out.errorString()));
        m_written += n;
        if (m_file && m_written - m_handedToDisk >= WritebackStep)
            handToDisk();
    }
    // Starts the disk writing what the file holds so far, without waiting for it.
    void handToDisk()
    {
#ifdef __linux__
        if (m_file->flush() && m_file->handle() >= 0)
            ::sync_file_range(m_file->handle(), m_handedToDisk, m_written - m_handedToDisk, SYNC_FILE_RANGE_WRITE);
#endif
        m_handedToDisk = m_written;
    }

    QIODevice& m_out;
    QFileDevice* m_file = nullptr;
    qint64 m_written = 0;
    qint64 m_handedToDisk = 0;
};

} // namespace orvia
