/*
 * Loads a message's stored attachments as rows and brings single files to the operator, either
 * opened or written to a chosen target. Stored names are cut to bare file names before they become
 * part of a local path. Fetching goes through m_module; both fetching paths turn a missing
 * attachment into an exception, which the caller has to catch and show. Opening ends in the one
 * replaceable function behind Opener.
 */
#include "modules/messages/core/TInfoOwner.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/messages/core/MessageRoutines.h"
#include "modules/messages/core/MessageTempFolder.h"
#include "platform/db/Field.h"
#include "platform/ui/WaitCursor.h"
#include "platform/core/Exceptions.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace orvia::modules::messages {

namespace {

QString twoDecimals(double v)
{
    // The C locale keeps the decimal point whatever the regional settings of the machine are.
    QLocale c(QLocale::C);
    return c.toString(v, 'f', 2);
}
} // namespace

QString FileSizeText(qint64 bytes)
{
    // For example 1536 bytes give "1.50 KB", and 1048576, the first value past the KB limit, gives
    // "1.00 MB".
    if (bytes < 1024) return QString::number(bytes) + QStringLiteral(" 字节");
    if (bytes <= 1048575) return twoDecimals(double(bytes) / 1024) + QStringLiteral(" KB");
    if (bytes < 1073741824) return twoDecimals(double(bytes) / 1048576) + QStringLiteral(" MB");
    return twoDecimals(double(bytes) / 1073741824) + QStringLiteral(" GB");
}

QString DownloadTarget(const QString& chosen, const QString& attachName)
{
    // With "a.pdf" as the attachment, "plan" becomes "plan.pdf" and "plan.txt" becomes
    // "plan.txt.pdf", while "plan.PDF" stays as chosen.
    const QString wanted = QFileInfo(attachName).suffix();
    if (wanted.isEmpty() || QFileInfo(chosen).suffix().compare(wanted, Qt::CaseInsensitive) == 0) return chosen;
    return chosen + u'.' + wanted;
}

QString AttachmentRow::LocalPath() const { return QDir(QDir::fromNativeSeparators(UpLoadPath)).filePath(AttachName); }

QString AttachmentFileName(const QString& storedName)
{
    // Backslashes are turned first so that the cut at the last separator also works for Windows
    // paths: "x\y\c.txt" leaves "c.txt". A name ending in a separator leaves nothing, and "." or
    // ".." would mean a folder, so these get the fallback name.
    QString name = QFileInfo(QString(storedName).replace(u'\\', u'/')).fileName().trimmed();
    if (name.isEmpty() || name == u"." || name == u"..") name = QStringLiteral("附件");
    return name;
}

std::vector<AttachmentRow> StoredAttachments(TADOConnection& connection, const QString& infoNo)
{
    std::vector<AttachmentRow> out;
    if (infoNo.trimmed().isEmpty()) return out;
    // Only the message's people are given them, by the server.
    auto rows = OpenMessageRows(connection, QStringLiteral("RDA010_AttachList"), {{QStringLiteral("@InfoNo"), Variant(infoNo.trimmed())}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        AttachmentRow r;
        r.InfoNo = rows->FieldByName(QStringLiteral("InfoNo")).AsString().trimmed();
        r.AttachNo = rows->FieldByName(QStringLiteral("AttachNo")).AsInteger();
        r.AttachName = AttachmentFileName(rows->FieldByName(QStringLiteral("AttachName")).AsString());
        r.UpLoadPath = rows->FieldByName(QStringLiteral("UpLoadPath")).AsString().trimmed();
        r.FileSize = rows->FieldByName(QStringLiteral("FileSize")).AsLargeInt();
        out.push_back(r);
    }
    return out;
}

std::function<void(const QString&)>& TInfoOwner::Opener()
{
    // The static is handed out by reference, so assigning to it changes how files open for the
    // whole process.
    static std::function<void(const QString&)> opener = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return opener;
}

void TInfoOwner::OpenLocalFile(const QString& path)
{
    WaitCursor wait;
    Opener()(path);
}

void TInfoOwner::OpenAttachment(const AttachmentRow& row)
{
    if (row.IsNew && QFileInfo::exists(row.LocalPath())) OpenLocalFile(row.LocalPath());
    else OpenStoredAttachment(MessageTempFolder(), row.InfoNo, row.AttachNo, row.AttachName);
}

QString TInfoOwner::OpenStoredAttachment(const QString& folder, const QString& infoNo, int attachNo, const QString& name)
{
    const QString fileName = AttachmentFileName(name);
    // With "~temp1a.pdf" and "~temp2a.pdf" in the folder the count stops at 3, so a copy that may
    // still be open is left alone.
    int copy = 1;
    while (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("~temp") + QString::number(copy) + fileName))) ++copy;
    int found = 0;
    QString saved;
    WaitCursor wait;
    if (!m_module.OpenAttachmentCopy(infoNo, attachNo, copy, fileName, folder, found, &saved))
        throw Exception(GetPhraseText(11091).replace(QStringLiteral("%s"), name));
    Opener()(saved);
    return saved;
}

void TInfoOwner::DownloadAttachment(const QString& target, const QString& infoNo, int attachNo, const QString& name)
{
    // A target another program holds open cannot be replaced.
    if (QFileInfo::exists(target)) {
        // ReadWrite does not truncate, so probing leaves the old content intact. The probe closes
        // at the end of this block, before the module writes.
        QFile probe(target);
        if (!probe.open(QIODevice::ReadWrite)) throw Exception(QStringLiteral("“%1” 已被打开，请关闭该文件后再下载！").arg(name));
    }
    int found = 0;
    WaitCursor wait;
    m_module.DownloadAttachment(infoNo, attachNo, found, target);
    if (!found) throw Exception(GetPhraseText(11091).replace(QStringLiteral("%s"), name));
}

} // namespace orvia::modules::messages
