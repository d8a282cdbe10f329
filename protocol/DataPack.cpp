#include "protocol/DataPack.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

#include <cstring>

namespace orvia {

namespace {

[[noreturn]] void damaged(const QString& why)
{
    throw EFormatError(QStringLiteral("数据包格式错误：%1").arg(why));
}

// Checks the whole layout of `block`; fills the command bytes and the parts.
void parseLayout(QByteArrayView block, QByteArrayView* command, std::vector<QByteArrayView>* parts)
{
    const int64_t size = block.size();
    if (size < 12) damaged(QStringLiteral("长度%1不足12字节").arg(size));
    if (size > MaxMessageSize) damaged(QStringLiteral("长度%1超过上限").arg(size));
    const int64_t total = readLe32Signed(block, 0);
    if (total != size) damaged(QStringLiteral("声明长度%1与实际长度%2不符").arg(total).arg(size));
    const int64_t entries = readLe32Signed(block, 4);
    if (entries < 1 || entries > (size - 8) / 4)
        damaged(QStringLiteral("条目数%1无效").arg(entries));
    int64_t offset = 8 + 4 * entries;
    const int64_t first = offset;
    for (int64_t i = 0; i < entries; ++i) {
        const int64_t len = readLe32Signed(block, 8 + 4 * i);
        if (len < 0 || len > size - offset)
            damaged(QStringLiteral("第%1项长度%2超出数据包").arg(i).arg(len));
        offset += len;
    }
    if (offset != size) damaged(QStringLiteral("数据包末尾有%1个多余字节").arg(size - offset));

    offset = first;
    for (int64_t i = 0; i < entries; ++i) {
        const int64_t len = readLe32Signed(block, 8 + 4 * i);
        const QByteArrayView bytes = block.sliced(qsizetype(offset), qsizetype(len));
        if (i == 0) {
            if (command) *command = bytes;
        } else if (parts) {
            parts->push_back(bytes);
        }
        offset += len;
    }
}

} // namespace

TDataPack BuildDataPack(const QString& command, const std::vector<QByteArrayView>& parts)
{
    const QByteArray name = toGbk(command);
    int64_t total = 12 + int64_t(name.size()) + 4 * int64_t(parts.size());
    for (QByteArrayView p : parts) total += p.size();
    if (total > MaxMessageSize) damaged(QStringLiteral("长度%1超过上限").arg(total));

    QByteArray data(qsizetype(total), Qt::Uninitialized);
    char* out = data.data();
    putLe32(out, uint32_t(total));
    putLe32(out + 4, uint32_t(parts.size() + 1));
    putLe32(out + 8, uint32_t(name.size()));
    out += 12;
    for (QByteArrayView p : parts) {
        putLe32(out, uint32_t(p.size()));
        out += 4;
    }
    std::memcpy(out, name.constData(), size_t(name.size()));
    out += name.size();
    for (QByteArrayView p : parts) {
        if (!p.isEmpty()) std::memcpy(out, p.data(), size_t(p.size()));
        out += p.size();
    }
    return TDataPack(std::move(data));
}

TDataPack CreateDataPack(QByteArray block)
{
    parseLayout(block, nullptr, nullptr);
    return TDataPack(std::move(block));
}

QString TDataPack::Unpack(std::vector<QByteArrayView>* parts, QStringList* lengths) const
{
    QByteArrayView command;
    std::vector<QByteArrayView> found;
    parseLayout(m_data, &command, &found);
    QString name;
    try {
        name = fromGbk(command);
    } catch (const EConvertError&) {
        damaged(QStringLiteral("命令名不是有效的GBK文本"));
    }
    for (QByteArrayView p : found) {
        if (parts) parts->push_back(p);
        if (lengths) lengths->append(QString::number(p.size()));
    }
    return name;
}

} // namespace orvia
