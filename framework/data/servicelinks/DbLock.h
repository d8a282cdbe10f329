#pragma once
// The database blocking monitor: which server processes block others, which
// named objects they hold locks on, ending the processes at the head of each
// chain with an administrator's login, and a text log of the situation.
// Everything goes through the data server like any other query: the lists
// come from its procedures, which read the backend's own catalogue for the
// caller's database only, and a process is ended by one of them through the
// administrator's login. SQLite has no server processes, so there is nothing
// to show.

#include "framework/data/ado/TADOConnection.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {

struct DbProcessRow {
    qint64 SPID = 0;
    qint64 Blk = 0; // 0: the head of a chain
    QString LoginNm, HostName, DBName, Program_Name, Cmd, Status;
};

struct DbLockRow {
    qint64 SPID = 0;
    QString DBName, ObjectNm;
};

// The caption of a list column by its upper-cased field name ("SPID" → "进程标识").
QString dbLockCaption(const QString& upperFieldName);

class TDbLock {
public:
    explicit TDbLock(TADOConnection& connection) : m_connection(connection) {}

    // False once a refresh found that the database has no server processes;
    // the lists then stay empty.
    bool supported() const { return m_supported; }
    // Shown instead of the lists when the backend has none.
    static QString unsupportedText();

    void Refresh();
    void RefreshProcesses();
    void RefreshLocks();
    const std::vector<DbProcessRow>& processes() const { return m_processes; }
    const std::vector<DbLockRow>& locks() const { return m_locks; }
    // The lock rows of one process.
    std::vector<DbLockRow> locksOf(qint64 spid) const;

    // Ends one process of the database with the administrator's login; false
    // when it is no process of the database (any more).
    bool KillProcess(qint64 spid, const QString& login, const QString& password);
    // Ends every listed process at the head of a chain, in order. The password
    // travels in that request only and is kept nowhere.
    void KillBlockers(const QString& login, const QString& password);

    QString BuildLog();
    const QStringList& Log() const { return m_log; }

private:
    TADOConnection& m_connection;
    bool m_supported = true;
    std::vector<DbProcessRow> m_processes;
    std::vector<DbLockRow> m_locks;
    QStringList m_log;
};

} // namespace orvia
