#pragma once
// The message every request to the data server and every answer is: a command
// name and an ordered list of parts, each a block of bytes.
//
// Layout (32-bit signed little-endian integers, no gaps or terminators):
//   0        total length of the message, this field included
//   4        entry count e = parts + 1
//   8        length of the command name
//   12+4i    length of part i
//   8+4e     command name (GBK text), then the parts back to back
//
// A received message is never trusted: CreateDataPack() and Unpack() check
// every count and length against the bytes before reading.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace orvia {

// No message of the data server, sealed or not, may be larger than this.
constexpr int64_t MaxMessageSize = 256 * 1024 * 1024;

class TDataPack {
public:
    TDataPack() = default;

    int32_t Size() const { return int32_t(m_data.size()); }
    const QByteArray& Data() const { return m_data; }

    // The command name; appends to `parts` a view of each part inside Data()
    // (valid while this message lives) and to `lengths` each part's length in
    // decimal. Either list may be null. Throws EFormatError for a damaged message.
    QString Unpack(std::vector<QByteArrayView>* parts = nullptr, QStringList* lengths = nullptr) const;

private:
    friend TDataPack BuildDataPack(const QString&, const std::vector<QByteArrayView>&);
    friend TDataPack CreateDataPack(QByteArray);
    explicit TDataPack(QByteArray data) : m_data(std::move(data)) {}

    QByteArray m_data;
};

// A new message of `command` (written as GBK) and `parts` in order; a part may be empty.
// Throws EConvertError for a command name GBK cannot hold and EFormatError
// when the message would exceed MaxMessageSize.
TDataPack BuildDataPack(const QString& command, const std::vector<QByteArrayView>& parts);
// Takes a received block as a message after checking its layout; throws EFormatError.
TDataPack CreateDataPack(QByteArray block);

} // namespace orvia
