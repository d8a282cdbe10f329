#include "framework/reports/ReportContainer.h"

#include "platform/core/Exceptions.h"

#include <zlib.h>

#include <cstdint>

namespace orvia {

namespace {

Exception damaged() { return Exception(QStringLiteral("报表数据已损坏，无法读取")); }

uint32_t& maxDocumentBytes()
{
    // Far more than any report's document; the setting may lower it.
    static uint32_t bytes = 256u << 20;
    return bytes;
}

} // namespace

QByteArray WriteReportContainer(const QString& document)
{
    const QByteArray text = document.toUtf8();
    const auto length = uint32_t(text.size());
    QByteArray plain;
    plain.reserve(text.size() + 4);
    for (int i = 0; i < 4; ++i)
        plain.append(char((length >> (8 * i)) & 0xFF));
    plain.append(text);
    uLongf size = compressBound(uLong(plain.size()));
    QByteArray out(int(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.constData()), uLong(plain.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        throw Exception(QStringLiteral("报表数据压缩失败"));
    out.resize(int(size));
    return out;
}

QString ReadReportContainer(const QByteArray& container)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw damaged();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(container.constData()));
    z.avail_in = uInt(container.size());
    QByteArray plain;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof(chunk);
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        plain.append(chunk, int(sizeof(chunk) - z.avail_out));
        // Stop inflating at once past the cap: a small container may unpack to gigabytes.
        if (uint64_t(plain.size()) > uint64_t(maxDocumentBytes()) + 4) {
            inflateEnd(&z);
            throw Exception(QStringLiteral("报表数据超过允许的大小（%1 字节），无法读取").arg(maxDocumentBytes()));
        }
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END || plain.size() < 4)
        throw damaged();
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= uint32_t(uint8_t(plain[i])) << (8 * i);
    // The length is the document's own: it must be what was inflated, and within the cap.
    if (length > maxDocumentBytes() || length != uint32_t(plain.size() - 4))
        throw damaged();
    return QString::fromUtf8(plain.constData() + 4, int(length));
}

void SetMaxReportDocumentBytes(uint32_t bytes) { maxDocumentBytes() = bytes; }

uint32_t MaxReportDocumentBytes() { return maxDocumentBytes(); }

QString ReadReportDocument(const QByteArray& bytes)
{
    try {
        return ReadReportContainer(bytes);
    } catch (const Exception&) {
        // A file of plain XML (not packed) is taken as it is; other bytes are a damaged report.
        const QByteArray head = bytes.left(64).trimmed();
        const bool xml = head.startsWith("<?xml") || head.startsWith("<ReportData") || head.startsWith("\xEF\xBB\xBF<");
        if (!xml || uint64_t(bytes.size()) > maxDocumentBytes())
            throw;
        return QString::fromUtf8(bytes);
    }
}

} // namespace orvia
