#include "platform/sheet/ZipPackage.h"

#include "platform/sheet/SheetError.h"

#include <cstring>
#include <zlib.h>

namespace orvia {

namespace {

uint16_t u16(const char* p) { return uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8); }
uint32_t u32(const char* p) { return uint32_t(u16(p)) | uint32_t(u16(p + 2)) << 16; }

} // namespace

ZipPackage::ZipPackage(const QString& fileName) : m_fileName(fileName), m_file(fileName)
{
    auto damaged = [&](const char* what) {
        throw ESheetError(QStringLiteral("工作簿 %1 已损坏或不完整，无法打开（%2）").arg(fileName, QString::fromUtf8(what)));
    };
    if (!m_file.open(QIODevice::ReadOnly))
        throw ESheetError(QStringLiteral("无法打开文件 %1：%2").arg(fileName, m_file.errorString()));
    // The end record is in the last 22 bytes plus at most a 64 KB comment.
    const int64_t size = m_file.size();
    const int64_t tail = std::min<int64_t>(size, 22 + 65535);
    m_file.seek(size - tail);
    const QByteArray end = m_file.read(tail);
    int at = -1;
    for (int i = int(end.size()) - 22; i >= 0; --i)
        if (u32(end.constData() + i) == 0x06054b50) {
            at = i;
            break;
        }
    if (at < 0)
        damaged("没有目录");
    const char* e = end.constData() + at;
    const uint16_t count = u16(e + 10);
    const uint32_t dirSize = u32(e + 12);
    const uint32_t dirOffset = u32(e + 16);
    if (dirOffset == 0xFFFFFFFFu || count == 0xFFFF)
        throw ESheetError(QStringLiteral("工作簿 %1 太大（ZIP64 格式），无法读取").arg(fileName));
    if (int64_t(dirOffset) + dirSize > size - tail + at)
        damaged("目录超出文件");
    m_file.seek(dirOffset);
    const QByteArray dir = m_file.read(dirSize);
    if (dir.size() != qsizetype(dirSize))
        damaged("目录不完整");
    const char* p = dir.constData();
    const char* stop = p + dir.size();
    for (int i = 0; i < count; ++i) {
        if (stop - p < 46 || u32(p) != 0x02014b50)
            damaged("目录项无效");
        Entry entry;
        entry.method = u16(p + 10);
        entry.crc = u32(p + 16);
        entry.packedSize = u32(p + 20);
        entry.size = u32(p + 24);
        const uint16_t nameLen = u16(p + 28), extraLen = u16(p + 30), commentLen = u16(p + 32);
        entry.localOffset = u32(p + 42);
        if (stop - p < 46 + nameLen + extraLen + commentLen)
            damaged("目录项无效");
        entry.name = QString::fromUtf8(p + 46, nameLen);
        if (entry.packedSize == 0xFFFFFFFFu || entry.size == 0xFFFFFFFFu || entry.localOffset == 0xFFFFFFFFu)
            throw ESheetError(QStringLiteral("工作簿 %1 的 %2 太大（ZIP64 格式），无法读取").arg(fileName, entry.name));
        if (entry.localOffset + entry.packedSize > size)
            damaged("内容超出文件");
        m_entries.insert(entry.name.toLower(), entry);
        p += 46 + nameLen + extraLen + commentLen;
    }
}

ZipPackage::~ZipPackage() = default;

const ZipPackage::Entry* ZipPackage::Find(const QString& name) const
{
    auto it = m_entries.constFind(name.toLower());
    return it == m_entries.constEnd() ? nullptr : &*it;
}

std::unique_ptr<QIODevice> ZipPackage::Open(const Entry& entry, int64_t limit)
{
    if (entry.method != 0 && entry.method != 8)
        throw ESheetError(QStringLiteral("工作簿 %1 的 %2 用了不支持的压缩方式 %3").arg(m_fileName, entry.name).arg(entry.method));
    m_file.seek(entry.localOffset);
    const QByteArray local = m_file.read(30);
    if (local.size() != 30 || u32(local.constData()) != 0x04034b50)
        throw ESheetError(QStringLiteral("工作簿 %1 已损坏：%2 的位置无效").arg(m_fileName, entry.name));
    const int64_t data = entry.localOffset + 30 + u16(local.constData() + 26) + u16(local.constData() + 28);
    return std::make_unique<ZipPartDevice>(m_file, entry, data, limit);
}

struct ZipPartDevice::Inflater {
    z_stream z{};
    Inflater() { inflateInit2(&z, -MAX_WBITS); }
    ~Inflater() { inflateEnd(&z); }
};

ZipPartDevice::ZipPartDevice(QFile& file, const ZipPackage::Entry& entry, int64_t dataOffset, int64_t limit)
    : m_file(file), m_entry(entry), m_next(dataOffset), m_packedLeft(entry.packedSize), m_limit(limit),
      m_crc(uint32_t(crc32(0, nullptr, 0)))
{
    if (entry.method == 8)
        m_z = std::make_unique<Inflater>();
    open(QIODevice::ReadOnly);
}

ZipPartDevice::~ZipPartDevice() = default;

qint64 ZipPartDevice::fail(const QString& why)
{
    m_failed = why;
    m_end = true;
    return -1;
}

qint64 ZipPartDevice::readData(char* data, qint64 maxSize)
{
    if (m_end || maxSize <= 0)
        return m_failed.isEmpty() ? (m_end ? -1 : 0) : -1;
    qint64 produced = 0;
    while (produced == 0) {
        if (m_inAt == m_in.size() && m_packedLeft > 0) {
            m_file.seek(m_next);
            m_in = m_file.read(std::min<int64_t>(m_packedLeft, 1 << 16));
            m_inAt = 0;
            if (m_in.isEmpty())
                return fail(QStringLiteral("内容不完整"));
            m_next += m_in.size();
            m_packedLeft -= m_in.size();
        }
        const qsizetype left = m_in.size() - m_inAt;
        if (!m_z) {
            if (left == 0)
                break;
            produced = std::min<qint64>(maxSize, left);
            std::memcpy(data, m_in.constData() + m_inAt, size_t(produced));
            m_inAt += produced;
        } else {
            z_stream& z = m_z->z;
            z.next_in = reinterpret_cast<Bytef*>(m_in.data() + m_inAt);
            z.avail_in = uInt(left);
            z.next_out = reinterpret_cast<Bytef*>(data);
            z.avail_out = uInt(std::min<qint64>(maxSize, 1 << 30));
            const int rc = inflate(&z, Z_NO_FLUSH);
            produced = qint64(reinterpret_cast<char*>(z.next_out) - data);
            m_inAt = m_in.size() - qsizetype(z.avail_in);
            if (rc == Z_STREAM_END) {
                m_packedLeft = 0;
                m_inAt = m_in.size();
                if (produced == 0)
                    break;
            } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
                return fail(QStringLiteral("压缩数据无效"));
            } else if (produced == 0 && m_inAt == m_in.size() && m_packedLeft == 0) {
                return fail(QStringLiteral("内容不完整"));
            }
        }
    }
    if (produced == 0) {
        m_end = true;
        if (m_crc != m_entry.crc)
            return fail(QStringLiteral("校验失败"));
        return -1;
    }
    m_out += produced;
    if (m_out > m_limit) {
        m_overflow = true;
        return fail(QStringLiteral("解压后超过 %1 字节").arg(m_limit));
    }
    m_crc = uint32_t(crc32(m_crc, reinterpret_cast<const Bytef*>(data), uInt(produced)));
    return produced;
}

} // namespace orvia
