/*
 * Checks files before they are stored as attachments and manages the temporary copies that are
 * opened from disk. StorableFileSize gives a size or -1, telling the user the reason unless the
 * file is missing. For opening, AttachmentTempFolder gives the folder of this run,
 * FreeTempCopyPath a free name in it and WriteAttachmentCopy fills the file.
 */
#include "framework/forms/AttachmentFiles.h"

#include "framework/forms/TvqRootForm.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace orvia {

QString FreeTempCopyPath(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    // Drops any folder part: "../x/plan.pdf" becomes "plan.pdf", and the first path tried ends in
    // "~temp1plan.pdf".
    const QString name = QFileInfo(fileName).fileName();
    for (int n = 1;; ++n) {
        const QString path = dir.filePath(QStringLiteral("~temp%1%2").arg(n).arg(name));
        if (!QFileInfo::exists(path))
            return path;
    }
}

void WriteAttachmentCopy(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // write() may only fill a buffer, so flush() is needed for a full disk to raise here.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw Exception(QStringLiteral("无法写入文件“%1”。").arg(path));
}

QString AttachmentTempFolder()
{
    // QTemporaryDir makes it 0700 and removes it as the program ends.
    static QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("VQAttachTemp-XXXXXX")));
    if (!folder.isValid()) throw Exception(QStringLiteral("无法建立临时目录：%1").arg(folder.errorString()));
    return folder.path();
}

void ClearAttachmentTempFolder()
{
    // Makes the folder if nothing has asked for it yet.
    QDir folder(AttachmentTempFolder());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // isDir() is also true for a link to a folder. Such a link is removed as a file, so that
        // the contents of its target stay untouched.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

qint64 AttachmentMaxSizeKB() { return Settings::instance().value(u"Attachments", u"MaxSizeKB", 10240).toLongLong(); }

qint64 StorableFileSize(QWidget* owner, const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return -1;
    auto* form = qobject_cast<TvqRootForm*>(owner);
    const QString caption = form ? form->PhraseOr(1009, captionHint()) : captionHint();
    // A file another program holds, or one the user may not read, cannot be stored.
    if (QFile file(path); !file.open(QIODevice::ReadOnly)) {
        messageBox(owner, QStringLiteral("文件 ") + path + QStringLiteral(" 正在被使用，无法上传！"), caption, MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    if (info.size() == 0) {
        QString text = form ? form->GetPhrase(11062) : QString::number(11062);
        messageBox(owner, text.replace(QStringLiteral("%s"), path), caption, MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    // Kept in the account set, a file may not grow it without limit.
    if (info.size() > AttachmentMaxSizeKB() * 1024) {
        messageBox(owner, QStringLiteral("附件“%1”超过%2KB，不能保存。").arg(info.fileName()).arg(AttachmentMaxSizeKB()), caption,
                   MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    return info.size();
}

} // namespace orvia
