#pragma once
// The database blocking monitor: which server processes block others, which
// named objects they hold locks on, ending the processes at the head of each
// chain with an administrator's login, and a text log of the situation.
// Only the processes of the connection's own database are listed and ended.
// PostgreSQL reports blocking through pg_stat_activity and pg_blocking_pids and
// ends a backend with pg_terminate_backend; SQLite has no server processes, so
// there is nothing to show.

#include "platform/db/drivers/Driver.h"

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
    explicit TDbLock(db::Connection& connection) : m_db(connection) {}

    // False on a backend without server processes; the lists then stay empty.
    bool supported() const { return m_db.backend() == db::Backend::PostgreSQL; }
    // Shown instead of the lists when the backend has none.
    static QString unsupportedText();

    void Refresh();
    void RefreshProcesses();
    void RefreshLocks();
    const std::vector<DbProcessRow>& processes() const { return m_processes; }
    const std::vector<DbLockRow>& locks() const { return m_locks; }
    // The lock rows of one process.
    std::vector<DbLockRow> locksOf(qint64 spid) const;

    // Ends one process through `connection` (the monitor's own when none).
    void KillProcess(qint64 spid, db::Connection* connection = nullptr);
    // Ends every listed process at the head of a chain, through a connection of
    // its own opened with the login; the password is used for that connection only.
    void KillBlockers(const QString& login, const QString& password, const QString& database, const QString& server, int port = 5432);

    QString BuildLog();
    const QStringList& Log() const { return m_log; }

private:
    db::Connection& m_db;
    std::vector<DbProcessRow> m_processes;
    std::vector<DbLockRow> m_locks;
    QStringList m_log;
};

} // namespace orvia
