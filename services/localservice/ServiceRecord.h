#pragma once
// The fixed 616-byte request record of the service program: six texts, each a
// length byte followed by up to 100 bytes of GBK text, at offsets 0, 101, 202,
// 303, 404 and 505, two bytes of padding, and at offset 608 the 64-bit
// little-endian length of the data block that follows the record. The client,
// the data server's relay and the service program all read and write it here.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace orvia::service {

struct ServiceRecord {
    static constexpr int Size = 616;
    static constexpr int TextBytes = 100;
    static constexpr int DataLengthOffset = 608;

    QString command;       // offset 0
    QString parameter1;    // offset 101
    QString clientAddress; // offset 202 (CHECKDBCONN: the wait value)
    QString parameter2;    // offset 303
    QString parameter3;    // offset 404
    QString parameter4;    // offset 505
    int64_t dataLength = 0;

    // The 616 bytes; a text longer than 100 bytes in GBK is cut to its first
    // 100 (never in the middle of a character).
    QByteArray encode() const;
    // The record and its data block, as one request.
    QByteArray encodeWith(const QByteArray& data) const;
    // Reads the first 616 bytes; raises EFormatError when there are fewer.
    // A length byte above 100 reads 100 bytes.
    static ServiceRecord decode(QByteArrayView bytes);
};

// The command word of a request, without decoding the rest; empty when the
// bytes are too short to be a record.
QString serviceCommandOf(QByteArrayView bytes);

} // namespace orvia::service
