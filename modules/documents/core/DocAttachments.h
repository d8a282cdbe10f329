#pragma once
// A document's attachment list as the windows change it before the save —
// files added, a file replaced by a newer edition (counted once however often
// it is replaced before the save), rows removed, positions 1..n in the list's
// order — and the copies of stored attachments opened or downloaded.

#include "modules/documents/core/TDocumentRule.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace orvia::modules::documents {

// A size as the windows show it: "512 字节", "1.00 KB", "1,024.00 KB", "1.00 MB", "1.00 GB".
QString AttachmentSizeText(qint64 bytes);

void AddAttachmentFile(std::vector<DocAttachment>& list, const QString& path);
void ReplaceAttachmentFile(std::vector<DocAttachment>& list, size_t row, const QString& path);
void RemoveAttachment(std::vector<DocAttachment>& list, size_t row);
// The rows in the order of `rows` (indexes into the list), numbered 1..n.
void ReorderAttachments(std::vector<DocAttachment>& list, const std::vector<size_t>& rows);
void NumberAttachments(std::vector<DocAttachment>& list);

// Stored attachments written out to be opened, in a folder of this run that
// only the user reads and that goes with it.
class AttachmentCopies {
public:
    // The path of the copy of attachment `id` named `name`.
    QString Write(TDocumentRule& rule, qint64 id, const QString& name);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The stored attachment's contents written to `path`; raises naming the file when it cannot.
void SaveAttachmentCopy(TDocumentRule& rule, qint64 id, const QString& path);

struct DocDownload {
    qint64 id = 0;
    QString name; // the stored name: only its last part names the file written
};
enum class Overwrite { Yes, No, Cancel };
// Each chosen attachment written into the folder under its name; for a file
// there already `ask` says whether to write over it, skip it or stop. The
// number written.
int DownloadAttachments(TDocumentRule& rule, const std::vector<DocDownload>& files, const QString& folder,
                        const std::function<Overwrite(const QString& name)>& ask);
// The folder attachments were last downloaded into (the user's setting
// "AdjunctFileBatch"; empty when none or gone); a new one is kept by
// WriteAttachmentBatchOption.
QString ReadAttachFolderOption();

} // namespace orvia::modules::documents
