#pragma once
// The server console's commands to the service program: each routine fills one
// service record (and its data), sends it through the service client and reads
// the answer. While the service program is not ready (ServiceProgramReady off)
// nothing is sent and the results stay empty.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvia {

QString SendConsoleRequest(const QString& command, const QString& argument, const QString& data);
QString SendConsoleCommand(const QString& command);
void GetSuiteNameList(QStringList& list);
void GetProductList(QStringList& list, bool option);
QString ClientCreateSuite(const QString& product, const QString& suiteName, bool demo);
// The same with the new set's super-user password as typed (at least 6 characters).
QString ClientCreateSuite(const QString& product, const QString& suiteName, bool demo, const QString& superUserPassword);
QString ClientBackupSuite(const QString& suiteName, const QString& backupFile);
QString DeleteSuite(const QString& suiteName);
QString ClientRestoreSuite(const QString& suiteName, const QString& backupFile);
void ClientUpdate(const QString& database, QByteArray& script, QString& message);
void ClientDatabaseState(QString& answer);
void WriteLoginInfo(const QString& serverName, const QString& loginName, const QString& password, const QString& loginType,
                    QString& answer);
void ReadLoginInfo(QString& serverName, QString& loginName, QString& password, QString& loginType);
void GetDBConnStr(const QString& database, QString& connectionString);
void GetVersionInfo(const QString& name, QString& answer);
void CheckDBConn(const QString& password, const QString& loginName, const QString& serverName, const QString& loginType,
                 const QString& wait, QString& answer);
bool IfUsedSuit(const QString& suiteName);
// reason: 1 before deletion, 2 before restore, 4 a user's backup.
void GetBackupFileName(const QString& suiteName, int reason, QString& fileName);
void GetBackupFilePath(QString& path);
// The service's paths, all inside its backup root (the one disk it offers).
void ClientGetDisk(QString& answer);
void ClientGetSubFolder(const QString& path, QString& answer);
void ClientGetFile(const QString& mask, QString& answer);
void ClientApplicationPath(QString& answer);
bool SaveBackupPath(const QString& path);
// The plan file or the log (block mode): `stream` holds the file's bytes.
void GetServerConfig(const QString& path, QByteArray& stream);
void SaveServerConfig(const QByteArray& stream, QString& answer);

// The backup files of a folder of the service ("" the backup folder in use).
struct BackupFileEntry {
    QString name;
    qint64 size = 0;
    QDateTime lastWrite;
};
struct BackupFolderListing {
    QString folder; // the browser's form, ending with ""
    qint64 freeBytes = 0;
    QList<BackupFileEntry> files;
};
BackupFolderListing ClientBackupFiles(const QString& folder);
// Deletes backup files of the service; the names deleted.
QStringList ClientDeleteBackups(const QStringList& files);
// The bytes of one backup file of the service; false, with the service's
// answer or why nothing came in `refusal`, when it sent no file.
bool ClientExportBackup(const QString& file, QByteArray& bytes, QString& refusal);

// The products of the system database (TAS081) with their classes (TAS121).
struct ProductClass {
    QString clsNo, clsName, exp;
};
struct ProductRow {
    QString menuSuiteNo, menuSuiteName, descr, prdClsNo, groupingNo, prdNo;
};
struct ProductCatalogue {
    QList<ProductClass> classes;
    QList<ProductRow> products;
};
ProductCatalogue ClientProducts();
// Switches an account set to a product: "OK", or the service's error text.
QString ClientChangeProduct(const QString& suiteName, const QString& groupingNo);
// The client editions of an account set: EditionNo, CfgText (menu name), EditionSn, MenuNo.
QList<QStringList> ClientSuiteInfo(const QString& suiteName);

// Pattern match in upper case: "*" any run, "?" one character.
bool MatchesWildcard(const QString& pattern, const QString& text);
// The user's message of a script run's answer; "OK" when it shows no error.
void TranslateUpdateAnswer(const QByteArray& answer, QString& message);

} // namespace orvia
