#include "framework/data/servicelinks/DbLock.h"
#include "platform/core/BusinessClock.h"

#include <QDateTime>
#include <QHash>

namespace orvia {

namespace {

// Backends of this database that are blocked or block another, heads of chains
// first. Other databases on the same server belong to other account sets and are
// neither shown nor ended.
constexpr char ProcessSql[] =
    "SELECT a.pid AS SPID, COALESCE((pg_blocking_pids(a.pid))[1], 0) AS Blk, RTRIM(COALESCE(a.usename, '')) AS LoginNm,"
    " RTRIM(COALESCE(a.client_hostname, host(a.client_addr), '')) AS HostName, a.datname AS DBName,"
    " RTRIM(COALESCE(a.application_name, '')) AS Program_Name, RTRIM(COALESCE(LEFT(a.query, 200), '')) AS Cmd,"
    " RTRIM(COALESCE(a.state, '')) AS Status"
    " FROM pg_stat_activity a"
    " WHERE a.datname = current_database()"
    "   AND (cardinality(pg_blocking_pids(a.pid)) > 0"
    "        OR a.pid IN (SELECT unnest(pg_blocking_pids(b.pid)) FROM pg_stat_activity b"
    "                     WHERE b.datname = current_database()))"
    " ORDER BY 2, 1";

// The named relations each backend holds locks on (system catalogues left out).
constexpr char LockSql[] =
    "SELECT l.pid AS SPID, d.datname AS DBName, c.relname AS ObjectNm"
    " FROM pg_locks l JOIN pg_class c ON c.oid = l.relation LEFT JOIN pg_database d ON d.oid = l.database"
    " WHERE l.relation IS NOT NULL AND l.pid IS NOT NULL AND c.relnamespace <> 'pg_catalog'::regnamespace"
    "   AND d.datname = current_database()"
    " GROUP BY l.pid, d.datname, c.relname ORDER BY 1, 3";

QString rowText(const QStringList& names, const QStringList& values)
{
    QString line;
    for (qsizetype i = 0; i < names.size(); ++i) line += QStringLiteral(" | ") + names[i] + u':' + values.value(i);
    return line;
}

} // namespace

QString dbLockCaption(const QString& upperFieldName)
{
    static const QHash<QString, QString> captions{
        {QStringLiteral("SPID"), QStringLiteral("进程标识")},       {QStringLiteral("BLK"), QStringLiteral("阻塞进程")},
        {QStringLiteral("LOGINNM"), QStringLiteral("登录者")},       {QStringLiteral("HOSTNAME"), QStringLiteral("登录主机")},
        {QStringLiteral("DBNAME"), QStringLiteral("数据库名称")},    {QStringLiteral("PROGRAM_NAME"), QStringLiteral("程序名称")},
        {QStringLiteral("CMD"), QStringLiteral("操作名称")},         {QStringLiteral("STATUS"), QStringLiteral("状态")},
        {QStringLiteral("OBJECTNM"), QStringLiteral("数据库对象")}};
    return captions.value(upperFieldName);
}

QString TDbLock::unsupportedText() { return QStringLiteral("当前数据库没有可显示的阻塞进程。"); }

void TDbLock::Refresh()
{
    RefreshProcesses();
    RefreshLocks();
}

void TDbLock::RefreshProcesses()
{
    m_processes.clear();
    if (!supported()) return;
    auto c = m_db.query(QString::fromLatin1(ProcessSql));
    while (c->next())
        m_processes.push_back({c->getInt64(0), c->getInt64(1), c->getString(2), c->getString(3), c->getString(4), c->getString(5),
                               c->getString(6), c->getString(7)});
}

void TDbLock::RefreshLocks()
{
    m_locks.clear();
    if (!supported()) return;
    auto c = m_db.query(QString::fromLatin1(LockSql));
    while (c->next()) m_locks.push_back({c->getInt64(0), c->getString(1), c->getString(2)});
}

std::vector<DbLockRow> TDbLock::locksOf(qint64 spid) const
{
    std::vector<DbLockRow> rows;
    for (const DbLockRow& r : m_locks)
        if (r.SPID == spid) rows.push_back(r);
    return rows;
}

void TDbLock::KillProcess(qint64 spid, db::Connection* connection)
{
    const Variant params[] = {Variant(int64_t(spid))};
    auto c = (connection ? *connection : m_db).query(QStringLiteral("SELECT pg_terminate_backend($1::int)"), params);
    c->next();
}

void TDbLock::KillBlockers(const QString& login, const QString& password, const QString& database, const QString& server, int port)
{
    if (!supported()) return;
    const std::vector<DbProcessRow> snapshot = m_processes;
    db::ConnectionSettings s;
    s.backend = db::Backend::PostgreSQL;
    s.host = server;
    s.port = port;
    s.user = login;
    s.password = password;
    s.database = database;
    auto admin = db::Connection::open(s);
    for (const DbProcessRow& p : snapshot)
        if (p.Blk == 0) KillProcess(p.SPID, admin.get());
}

QString TDbLock::BuildLog()
{
    m_log.clear();
    QString serverTime = BusinessClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (supported()) {
        auto c = m_db.query(QStringLiteral("SELECT to_char(now(), 'YYYY-MM-DD HH24:MI:SS') AS DT"));
        if (c->next()) serverTime = c->getString(0);
    }
    m_log.append(QStringLiteral("数据库阻塞进程日志(%1)").arg(serverTime));
    m_log.append(QString());
    const QStringList processFields{QStringLiteral("SPID"), QStringLiteral("Blk"), QStringLiteral("LoginNm"), QStringLiteral("HostName"),
                                    QStringLiteral("DBName"), QStringLiteral("Program_Name"), QStringLiteral("Cmd"), QStringLiteral("Status")};
    const QStringList lockFields{QStringLiteral("SPID"), QStringLiteral("DBName"), QStringLiteral("ObjectNm")};
    for (const DbProcessRow& p : m_processes) {
        m_log.append(QStringLiteral("进程标识%1：%2").arg(p.Blk == 0 ? QStringLiteral("(阻塞者)") : QString()).arg(p.SPID));
        m_log.append(rowText(processFields, {QString::number(p.SPID), QString::number(p.Blk), p.LoginNm, p.HostName, p.DBName,
                                              p.Program_Name, p.Cmd, p.Status}));
        m_log.append(QStringLiteral("关联资源记录："));
        QStringList lockLines;
        for (const DbLockRow& l : locksOf(p.SPID)) lockLines.append(rowText(lockFields, {QString::number(l.SPID), l.DBName, l.ObjectNm}));
        m_log.append(lockLines.join(QStringLiteral("\r\n")));
        m_log.append(QString(70, u'-'));
        m_log.append(QString());
    }
    QString text;
    for (const QString& line : m_log) text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace orvia
