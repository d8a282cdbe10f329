/*
 * Edits a document's attachment list in memory and writes stored attachments out as files. Adding,
 * removing and reordering all end in NumberAttachments, so listSn follows the vector's order;
 * replacing a file leaves the positions alone. Copies to be opened and downloads share
 * SaveAttachmentCopy, which fetches the contents through TDocumentRule and raises an Exception
 * when the file cannot be written.
 */
#include "modules/documents/core/DocAttachments.h"

#include "platform/core/Exceptions.h"
#include "framework/common/AttachmentBatchOption.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace orvia::modules::documents {

QString AttachmentSizeText(qint64 bytes)
{
    if (bytes < 1024) return QStringLiteral("%1 字节").arg(bytes);
    const char* units[] = {"KB", "MB", "GB"};
    double v = double(bytes);
    // Starts below the first unit because the first division already gives KB: 1536 bytes become
    // 1.5 with u at 0, shown as "1.50 KB". The limit on u keeps larger sizes in GB.
    int u = -1;
    while (v >= 1024 && u < 2) {
        v /= 1024;
        ++u;
    }
    return QStringLiteral("%1 %2").arg(QLocale(QLocale::English).toString(v, 'f', 2), QLatin1String(units[u]));
}

void AddAttachmentFile(std::vector<DocAttachment>& list, const QString& path)
{
    const QFileInfo info(path);
    DocAttachment a;
    a.name = info.fileName();
    a.folder = info.absolutePath() + u'/';
    a.fileSize = info.size();
    a.newEdition = true;
    list.push_back(a);
    NumberAttachments(list);
}

void ReplaceAttachmentFile(std::vector<DocAttachment>& list, size_t row, const QString& path)
{
    if (row >= list.size()) return;
    DocAttachment& a = list[row];
    const QFileInfo info(path);
    a.name = info.fileName();
    a.folder = info.absolutePath() + u'/';
    a.fileSize = info.size();
    // Has to come before newEdition is set: a stored row at edition 2 goes to 3 at its first
    // replacement, and the flag then holds it at 3.
    if (!a.newEdition && a.id != 0) ++a.editionNo;
    a.newEdition = true;
}

void RemoveAttachment(std::vector<DocAttachment>& list, size_t row)
{
    if (row >= list.size()) return;
    list.erase(list.begin() + qsizetype(row));
    NumberAttachments(list);
}

void ReorderAttachments(std::vector<DocAttachment>& list, const std::vector<size_t>& rows)
{
    std::vector<DocAttachment> ordered;
    std::vector<bool> taken(list.size(), false);
    // Indexes out of range or repeated are skipped, so no row is lost or doubled: rows 2, 0, 2, 9
    // over A, B, C give C, A, B.
    for (size_t r : rows)
        if (r < list.size() && !taken[r]) {
            ordered.push_back(list[r]);
            taken[r] = true;
        }
    // Rows the order leaves out keep their places after it.
    for (size_t r = 0; r < list.size(); ++r)
        if (!taken[r]) ordered.push_back(list[r]);
    list = std::move(ordered);
    NumberAttachments(list);
}

void NumberAttachments(std::vector<DocAttachment>& list)
{
    for (size_t i = 0; i < list.size(); ++i) list[i].listSn = int(i) + 1;
}

QString AttachmentCopies::Write(TDocumentRule& rule, qint64 id, const QString& name)
{
    if (!m_dir) {
        m_dir = std::make_unique<QTemporaryDir>();
        QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The id keeps attachments of the same name apart, and fileName() drops a folder part from the
    // name.
    const QString path = QDir(m_dir->path()).filePath(QString::number(id) + u'_' + QFileInfo(name).fileName());
    SaveAttachmentCopy(rule, id, path);
    return path;
}

void SaveAttachmentCopy(TDocumentRule& rule, qint64 id, const QString& path)
{
    // Fetched before the file is opened, because opening it for writing empties a file already
    // there.
    const QByteArray bytes = rule.AttachmentContents(id);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) throw Exception(QStringLiteral("文件“%1”无法写入。").arg(path));
}

int DownloadAttachments(TDocumentRule& rule, const std::vector<DocDownload>& files, const QString& folder,
                        const std::function<Overwrite(const QString& name)>& ask)
{
    int written = 0;
    for (const DocDownload& f : files) {
        // A stored name never leads out of the folder.
        QString name = QFileInfo(QString(f.name).replace(u'\\', u'/')).fileName().trimmed();
        if (name.isEmpty() || name == u"." || name == u"..") name = QStringLiteral("附件");
        const QString target = QDir(folder).filePath(name);
        if (QFileInfo::exists(target)) {
            const Overwrite answer = ask(name);
            // Stopping keeps the files already written, and they stay in the count returned.
            if (answer == Overwrite::Cancel) break;
            if (answer == Overwrite::No) continue;
        }
        SaveAttachmentCopy(rule, f.id, target);
        ++written;
    }
    return written;
}

QString ReadAttachFolderOption()
{
    const QString folder = ReadAttachmentBatchOption();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace orvia::modules::documents
