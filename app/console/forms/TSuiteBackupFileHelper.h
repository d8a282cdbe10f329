#pragma once
// The list of the ".bak" files of the service's backup folder with what their
// names tell (kind, account set, scheduled time, order within the day), their
// last write and size, and the free space of the disk. The service lists,
// deletes and hands out the files (console commands): the console's machine
// is seldom the server.

#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"
#include "platform/db/Field.h"

#include <QDateTime>
#include <QString>

namespace orvia {

// What a backup file's name tells; `ok` false when the name leaves no account-set name.
struct BackupFileName {
    int backupType = 1; // 1 user, 2 planned, 3 before deletion, 4 before restore
    QString suiteName;
    QDateTime backupDate;
    int backupOrder = 1;
    bool ok = false;
};
BackupFileName ParseBackupFileName(const QString& fileName, const QDateTime& realDate);

QString FormatFileSize(qint64 bytes);
bool IsAllDigits(const QString& text);

class TSuiteBackupFileHelper {
public:
    TSuiteBackupFileHelper();

    // The folder last listed, in the service's form ("B:\…\").
    QString BackupFolder;
    TClientDataSet Files;

    // Lists the folder ("" the service's backup folder in use); a folder the
    // service does not have leaves the list as it was.
    void LoadFolder(const QString& folder);
    void Refresh() { LoadFolder(BackupFolder); }
    // Deletes the files of the marked rows, or the current row's when none is marked.
    void DeleteSelected();
    // Copies the files of the marked rows (or the current one) into a local
    // folder; a file the service refuses is not written, and the refusals
    // ("file: answer") are returned for the operator.
    QStringList ExportSelected(const QString& localFolder);
    qint64 FreeSpace() const { return BackupFolder.isEmpty() ? 0 : m_freeSpace; }
    void FreeSpaceText(QString& text) const;
    // The marked rows' file names, or the current row's when none is marked.
    QStringList ChosenNames();

private:
    void DefineFields();
    void setListing(bool on);
    qint64 m_freeSpace = 0;
    std::vector<Event<TField&, QString&, bool>::Connection> m_texts;
};

} // namespace orvia
