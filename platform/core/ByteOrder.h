/*
 * Builds and splits integers by shifting single bytes, so the layout depends neither on the host's
 * byte order nor on alignment; the 64-bit functions are made of two 32-bit ones.
 */
#pragma once
// Little-endian integers in byte blocks, with reads that check their bounds:
// a read outside the block throws EReadError instead of touching memory.

#include "platform/core/Exceptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <cstring>

namespace orvia {

inline void putLe32(char* at, uint32_t v)
{
    const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::memcpy(at, b, 4);
}

inline void appendLe32(QByteArray& out, uint32_t v)
{
    char b[4];
    putLe32(b, v);
    out.append(b, 4);
}

inline void appendLe64(QByteArray& out, uint64_t v)
{
    appendLe32(out, uint32_t(v));
    // The high half goes last: 0x0102030405060708 is stored as 08 07 06 05 04 03 02 01.
    appendLe32(out, uint32_t(v >> 32));
}

inline uint32_t readLe32(QByteArrayView block, qsizetype offset)
{
    // The size is signed, so a block shorter than four bytes gives a negative limit and every
    // offset is refused; offset + 4 could overflow.
    if (offset < 0 || offset > block.size() - 4)
        throw EReadError(QStringLiteral("Stream read error"));
    const auto* p = reinterpret_cast<const unsigned char*>(block.data()) + offset;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline int32_t readLe32Signed(QByteArrayView block, qsizetype offset)
{
    return static_cast<int32_t>(readLe32(block, offset));
}

inline uint64_t readLe64(QByteArrayView block, qsizetype offset)
{
    if (offset < 0 || offset > block.size() - 8)
        throw EReadError(QStringLiteral("Stream read error"));
    return uint64_t(readLe32(block, offset)) | uint64_t(readLe32(block, offset + 4)) << 32;
}

} // namespace orvia
