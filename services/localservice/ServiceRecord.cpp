/*
 * Turns the six texts and the data length of a service request into a fixed 616-byte block and
 * back. Writing goes through fieldBytes and putText, reading through takeText, and both directions
 * use the same Offsets table, so the order of the member pointers in encode and decode must stay
 * identical. Texts travel as GBK with their length in front, and the data block is simply appended
 * after the record.
 */
#include "services/localservice/ServiceRecord.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

#include <cstring>

namespace orvia::service {

namespace {

constexpr int Offsets[6] = {0, 101, 202, 303, 404, 505};

// GBK bytes of the text, at most 100, cut before a character that would not fit whole.
QByteArray fieldBytes(const QString& text)
{
    QByteArray bytes = toGbk(text);
    if (bytes.size() <= ServiceRecord::TextBytes) return bytes;
    int cut = 0;
    while (cut < bytes.size()) {
        // A byte from 0x81 up with another byte behind it counts as a two-byte character. With 99
        // ASCII letters and then a Chinese character, cut stands at 99, 99 + 2 exceeds 100, and 99
        // bytes are kept.
        const int width = (uchar(bytes[cut]) >= 0x81 && cut + 1 < bytes.size()) ? 2 : 1;
        if (cut + width > ServiceRecord::TextBytes) break;
        cut += width;
    }
    return bytes.left(cut);
}

void putText(QByteArray& record, int offset, const QString& text)
{
    const QByteArray bytes = fieldBytes(text);
    record[offset] = char(bytes.size());
    std::memcpy(record.data() + offset + 1, bytes.constData(), size_t(bytes.size()));
}

QString takeText(QByteArrayView record, int offset)
{
    const int length = std::min<int>(uchar(record[offset]), ServiceRecord::TextBytes);
    return fromGbk(record.sliced(offset + 1, length), GbkInvalid::Replace);
}

} // namespace

QByteArray ServiceRecord::encode() const
{
    QByteArray record(Size, '\0');
    const QString* texts[6] = {&command, &parameter1, &clientAddress, &parameter2, &parameter3, &parameter4};
    for (int i = 0; i < 6; ++i) putText(record, Offsets[i], *texts[i]);
    const uint64_t length = uint64_t(dataLength);
    // Lowest byte first, whatever the machine's byte order: a length of 300 is written as 0x2c,
    // 0x01 and six zero bytes.
    for (int i = 0; i < 8; ++i) record[DataLengthOffset + i] = char((length >> (8 * i)) & 0xff);
    return record;
}

QByteArray ServiceRecord::encodeWith(const QByteArray& data) const
{
    ServiceRecord withLength = *this;
    withLength.dataLength = data.size();
    return withLength.encode() + data;
}

ServiceRecord ServiceRecord::decode(QByteArrayView bytes)
{
    if (bytes.size() < Size) throw EFormatError(QStringLiteral("服务请求不足%1字节。").arg(Size));
    ServiceRecord r;
    QString* texts[6] = {&r.command, &r.parameter1, &r.clientAddress, &r.parameter2, &r.parameter3, &r.parameter4};
    for (int i = 0; i < 6; ++i) *texts[i] = takeText(bytes, Offsets[i]);
    uint64_t length = 0;
    for (int i = 0; i < 8; ++i) length |= uint64_t(uchar(bytes[DataLengthOffset + i])) << (8 * i);
    r.dataLength = int64_t(length);
    return r;
}

QString serviceCommandOf(QByteArrayView bytes)
{
    if (bytes.size() < ServiceRecord::Size) return {};
    return takeText(bytes, 0);
}

} // namespace orvia::service
