#include "app/console/forms/TSuiteBackupFileHelper.h"

#include "app/console/ConsoleInterface.h"
#include "app/console/forms/ConsoleList.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace orvia {

bool IsAllDigits(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

QString FormatFileSize(qint64 bytes)
{
    if (bytes > 1073741824) return QString::asprintf("%.2f GB", double(bytes) / 1073741824.0);
    if (bytes > 1048576) return QString::asprintf("%.2f MB", double(bytes) / 1048576.0);
    if (bytes > 1024) return QString::asprintf("%.2f KB", double(bytes) / 1024.0);
    return QStringLiteral("1 KB");
}

BackupFileName ParseBackupFileName(const QString& fileName, const QDateTime& realDate)
{
    BackupFileName out;
    out.backupDate = QDateTime(realDate.date(), QTime(0, 0));
    QStringList parts = fileName.split(QRegularExpression(QStringLiteral("[_.]")));
    parts.removeLast(); // the extension
    if (parts.isEmpty()) return out;
    const QString kind = parts.first().toUpper();
    out.backupType = kind == u"DEL" ? 3 : kind == u"RST" ? 4 : kind == u"PLN" ? 2 : 1;
    if (out.backupType != 1) parts.removeFirst();
    if (!parts.isEmpty() && !parts.last().isEmpty() && IsAllDigits(parts.last()) && parts.last().size() < 6) {
        out.backupOrder = parts.last().toInt();
        parts.removeLast();
    }
    if (!parts.isEmpty() && IsAllDigits(parts.last())) {
        const QString d = parts.last();
        QDateTime when;
        if (d.size() == 6) when = QDateTime(QDate::fromString(u"20" + d, QStringLiteral("yyyyMMdd")), QTime(0, 0));
        else if (d.size() == 8) when = QDateTime(QDate::fromString(d, QStringLiteral("yyyyMMdd")), QTime(0, 0));
        else if (d.size() == 10) when = QDateTime::fromString(u"20" + d, QStringLiteral("yyyyMMddhhmm"));
        else if (d.size() == 12) when = QDateTime::fromString(d, QStringLiteral("yyyyMMddhhmm"));
        // Digits that form no date and time stay part of the name.
        if (when.isValid()) {
            out.backupDate = when;
            parts.removeLast();
        }
    }
    out.suiteName = parts.join(u'_');
    out.ok = !out.suiteName.isEmpty();
    return out;
}

TSuiteBackupFileHelper::TSuiteBackupFileHelper() { DefineFields(); }

void TSuiteBackupFileHelper::DefineFields()
{
    DefineConsoleList(Files, {{"Selected", ftBoolean, 0, " ", 3},
                              {"BackupType", ftInteger, 0, "备份类型", 10},
                              {"SuiteName", ftString, 50, "账套名", 20},
                              {"RealDate", ftDateTime, 0, "备份时间", 18},
                              {"BackupDate", ftDateTime, 0, "应备份时间", 18, false},
                              {"BackupOrder", ftInteger, 0, "日序号", 12, false},
                              {"FileSize", ftLargeint, 0, "文件尺寸", 12},
                              {"FileName", ftString, 300, "账套备份文件名", 40}});
    Files.AddIndex(QStringLiteral("Default"), QStringLiteral("BackupType;SuiteName;BackupDate;BackupOrder"));
    Files.SetIndexName(QStringLiteral("Default"));
    setListing(false);
    const auto text = [this](const char* field, std::function<QString(const TField&)> shown) {
        m_texts.push_back(Files.FieldByName(QString::fromLatin1(field)).OnGetText.connect([this, shown](TField& f, QString& out, bool) {
            out = Files.IsEmpty() ? QString() : shown(f);
        }));
    };
    text("BackupType", [](const TField& f) {
        switch (f.AsInteger()) {
        case 2: return QStringLiteral("备份计划");
        case 3: return QStringLiteral("删除备份");
        case 4: return QStringLiteral("恢复备份");
        default: return QStringLiteral("用户备份");
        }
    });
    text("FileSize", [](const TField& f) { return FormatFileSize(f.AsLargeInt()); });
    for (const char* d : {"BackupDate", "RealDate"})
        text(d, [](const TField& f) { return f.IsNull() ? QString() : f.AsDateTime().toQDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")); });
}

void TSuiteBackupFileHelper::LoadFolder(const QString& folder)
{
    const BackupFolderListing listing = ClientBackupFiles(folder);
    if (listing.folder.isEmpty()) return; // no such folder on the service
    BackupFolder = listing.folder;
    m_freeSpace = listing.freeBytes;
    Files.DisableControls();
    setListing(true);
    Files.EmptyDataSet();
    for (const BackupFileEntry& e : listing.files) {
        const BackupFileName n = ParseBackupFileName(e.name, e.lastWrite);
        Files.AppendRecord({Variant(false), Variant(n.backupType), Variant(n.ok ? n.suiteName : QString()),
                            Variant(DateTime::fromQDateTime(e.lastWrite)), Variant(DateTime::fromQDateTime(n.backupDate)),
                            Variant(n.backupOrder), Variant(int64_t(e.size)), Variant(e.name)});
    }
    setListing(false);
    Files.EnableControls();
    Files.First();
}

void TSuiteBackupFileHelper::setListing(bool on)
{
    // Only the user's check mark may change, except while a folder is listed.
    for (int i = 0; i < Files.FieldCount(); ++i)
        if (Files.Fields(i).FieldName() != u"Selected") Files.Fields(i).SetReadOnly(!on);
}

QStringList TSuiteBackupFileHelper::ChosenNames()
{
    QStringList names;
    if (Files.IsEmpty()) return names;
    const QString current = Files.FieldByName(QStringLiteral("FileName")).AsString();
    Files.DisableControls();
    for (Files.First(); !Files.Eof(); Files.Next())
        if (Files.FieldByName(QStringLiteral("Selected")).AsBoolean()) names << Files.FieldByName(QStringLiteral("FileName")).AsString();
    Files.Locate(QStringLiteral("FileName"), Variant(current));
    Files.EnableControls();
    if (names.isEmpty()) names << current;
    return names;
}

void TSuiteBackupFileHelper::DeleteSelected()
{
    const QStringList chosen = ChosenNames();
    if (chosen.isEmpty()) return;
    QStringList paths;
    for (const QString& name : chosen) paths << BackupFolder + name;
    // Each file the service deleted loses its row; the others stay.
    const QStringList deleted = ClientDeleteBackups(paths);
    Files.DisableControls();
    for (const QString& path : deleted)
        if (Files.Locate(QStringLiteral("FileName"), Variant(path.mid(BackupFolder.size())))) Files.Delete();
    Files.EnableControls();
    m_freeSpace = ClientBackupFiles(BackupFolder).freeBytes;
}

QStringList TSuiteBackupFileHelper::ExportSelected(const QString& localFolder)
{
    QStringList refused;
    if (Files.IsEmpty() || localFolder.isEmpty()) return refused;
    const QString target = QDir(localFolder).absolutePath() + u'/';
    for (const QString& name : ChosenNames()) {
        QByteArray bytes;
        QString refusal;
        if (!ClientExportBackup(BackupFolder + name, bytes, refusal)) {
            refused << name + QStringLiteral("：") + refusal;
            continue;
        }
        QFile out(target + name);
        if (out.open(QIODevice::WriteOnly)) out.write(bytes);
    }
    return refused;
}

void TSuiteBackupFileHelper::FreeSpaceText(QString& text) const
{
    text = QStringLiteral("备份盘剩余空间：") + FormatFileSize(FreeSpace());
}

} // namespace orvia
