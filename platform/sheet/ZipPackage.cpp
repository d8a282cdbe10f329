/*
 * Reads the zip container of a workbook through libzip and writes new ones. The constructor
 * indexes the archive's entries, Find looks a name up in that index, and Open turns the entry into
 * a ZipPartDevice that unpacks as it is read. Failures to open or write are thrown as ESheetError,
 * while a failure during reading ends the device with -1 and leaves its reason in failed(). A
 * device reads through the package's archive handle, so it must be gone before the package is
 * destroyed.
 */
#include "platform/sheet/ZipPackage.h"

#include "platform/sheet/SheetError.h"

#include <QFile>
#include <zip.h>

namespace orvia {

namespace {

// What went wrong, in the words the workbook messages use.
QString reason(int code)
{
    switch (code) {
    case ZIP_ER_NOZIP: return QStringLiteral("没有目录");
    case ZIP_ER_INCONS: return QStringLiteral("目录项无效");
    case ZIP_ER_CRC: return QStringLiteral("校验失败");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("不支持的压缩方式");
    case ZIP_ER_ZLIB: return QStringLiteral("压缩数据无效");
    case ZIP_ER_EOF:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK: return QStringLiteral("内容不完整");
    default: return QStringLiteral("无法读取（%1）").arg(code);
    }
}

} // namespace

ZipPackage::ZipPackage(const QString& fileName) : m_fileName(fileName)
{
    // Opened only to get the system's own message for a missing or forbidden file, since zip_open
    // gives just a code.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ESheetError(QStringLiteral("无法打开文件 %1：%2").arg(fileName, file.errorString()));
    file.close();
    int error = 0;
    m_archive = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error);
    if (!m_archive)
        throw ESheetError(QStringLiteral("工作簿 %1 已损坏或不完整，无法打开（%2）").arg(fileName, reason(error)));
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_archive, zip_uint64_t(i), 0, &st) != 0 || !st.name)
            throw ESheetError(QStringLiteral("工作簿 %1 已损坏或不完整，无法打开（目录项无效）").arg(fileName));
        Entry entry;
        entry.name = QString::fromUtf8(st.name);
        entry.method = uint16_t(st.comp_method);
        entry.crc = st.crc;
        entry.packedSize = int64_t(st.comp_size);
        entry.size = int64_t(st.size);
        entry.index = zip_uint64_t(i);
        // Names that differ only in case share a key, and the one later in the directory replaces
        // the earlier. The entry keeps its original spelling for messages.
        m_entries.insert(entry.name.toLower(), entry);
    }
}

void ZipPackage::Write(const QString& fileName, const QList<QPair<QString, QByteArray>>& parts)
{
    int error = 0;
    zip* archive = zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw ESheetError(QStringLiteral("无法写入文件 %1（%2）").arg(fileName).arg(error));
    for (const auto& [name, bytes] : parts) {
        // The archive copies the bytes as it writes at its close; the list outlives that.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        // zip_file_add takes the source over only when it succeeds, so after a failure it must be
        // freed here. A name that occurs twice in the list ends with its last bytes.
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (source) zip_source_free(source);
            zip_discard(archive);
            throw ESheetError(QStringLiteral("无法写入文件 %1 的 %2").arg(fileName, name));
        }
    }
    // A failed close leaves the handle alive, and its error text has to be copied before the
    // discard frees it.
    if (zip_close(archive) != 0) {
        const QString why = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        throw ESheetError(QStringLiteral("无法写入文件 %1：%2").arg(fileName, why));
    }
}

ZipPackage::~ZipPackage()
{
    if (m_archive)
        zip_discard(m_archive);
}

// The pointer stays valid as long as the package, because m_entries is filled only in the
// constructor.
const ZipPackage::Entry* ZipPackage::Find(const QString& name) const
{
    auto it = m_entries.constFind(name.toLower());
    return it == m_entries.constEnd() ? nullptr : &*it;
}

std::unique_ptr<QIODevice> ZipPackage::Open(const Entry& entry, int64_t limit)
{
    if (entry.method != ZIP_CM_STORE && entry.method != ZIP_CM_DEFLATE)
        throw ESheetError(QStringLiteral("工作簿 %1 的 %2 用了不支持的压缩方式 %3").arg(m_fileName, entry.name).arg(entry.method));
    zip_file_t* file = zip_fopen_index(m_archive, entry.index, 0);
    if (!file)
        throw ESheetError(QStringLiteral("工作簿 %1 已损坏：%2 %3")
                              .arg(m_fileName, entry.name, reason(zip_error_code_zip(zip_get_error(m_archive)))));
    return std::make_unique<ZipPartDevice>(file, limit);
}

ZipPartDevice::ZipPartDevice(zip_file* file, int64_t limit) : m_file(file), m_limit(limit)
{
    open(QIODevice::ReadOnly);
}

ZipPartDevice::~ZipPartDevice() { zip_fclose(m_file); }

// Makes the failure final: with m_end set, later reads return -1 without calling libzip again.
qint64 ZipPartDevice::fail(const QString& why)
{
    m_failed = why;
    m_end = true;
    return -1;
}

qint64 ZipPartDevice::readData(char* data, qint64 maxSize)
{
    // A request for zero bytes gives 0 while the part is still open, and -1 after its end or a
    // failure.
    if (m_end || maxSize <= 0)
        return m_failed.isEmpty() ? (m_end ? -1 : 0) : -1;
    const zip_int64_t produced = zip_fread(m_file, data, zip_uint64_t(maxSize));
    if (produced < 0)
        return fail(reason(zip_error_code_zip(zip_file_get_error(m_file))));
    if (produced == 0) {
        m_end = true;
        return -1;
    }
    m_out += produced;
    // A total equal to the limit still passes. With a limit of 100, two reads of 60 bytes make
    // 120, so the second returns -1 and its bytes, though already in data, are not reported.
    if (m_out > m_limit) {
        m_overflow = true;
        return fail(QStringLiteral("解压后超过 %1 字节").arg(m_limit));
    }
    return produced;
}

} // namespace orvia
