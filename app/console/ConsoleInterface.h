#pragma once
// The server console's commands to the service program: each routine fills one
// service record (and its data), sends it through the service client and reads
// the answer. While the service program is not ready (ServiceProgramReady off)
// nothing is sent and the results stay empty.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvia {

QString SendConsoleRequest(const QString& command, const QString& argument, const QString& data);
QString SendConsoleCommand(const QString& command);
void GetSuiteNameList(QStringList& list);
void GetProductList(QStringList& list, bool option);
QString ClientCreateSuite(const QString& product, const QString& suiteName, bool demo);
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

// Pattern match in upper case: "*" any run, "?" one character.
bool MatchesWildcard(const QString& pattern, const QString& text);
// The user's message of a script run's answer; "OK" when it shows no error.
void TranslateUpdateAnswer(const QByteArray& answer, QString& message);

} // namespace orvia
