#include "framework/data/servicelinks/DbLock.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Field.h"

#include <QHash>

namespace orvia {

namespace {

QString rowText(const QStringList& names, const QStringList& values)
{
    QString line;
    for (qsizetype i = 0; i < names.size(); ++i) line += QStringLiteral(" | ") + names[i] + u':' + values.value(i);
    return line;
}

// The rows of one of the monitor's procedures.
std::unique_ptr<TADOStoredProc> openList(TADOConnection& connection, const QString& procedure)
{
    auto list = std::make_unique<TADOStoredProc>();
    list->SetConnection(&connection);
    list->SetProcedureName(procedure);
    list->Open();
    return list;
}

QString text(TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString(); }
qint64 number(TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).Value().toInt64(); }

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
    auto list = openList(m_connection, QStringLiteral("DbBlockingProcesses;1"));
    m_supported = list->Parameters().ParamByName(QStringLiteral("@Supported")).Value.toIntOr(0) != 0;
    for (list->First(); !list->Eof(); list->Next())
        m_processes.push_back({number(*list, "SPID"), number(*list, "Blk"), text(*list, "LoginNm"), text(*list, "HostName"),
                               text(*list, "DBName"), text(*list, "Program_Name"), text(*list, "Cmd"), text(*list, "Status")});
}

void TDbLock::RefreshLocks()
{
    m_locks.clear();
    auto list = openList(m_connection, QStringLiteral("DbLockedObjects;1"));
    for (list->First(); !list->Eof(); list->Next())
        m_locks.push_back({number(*list, "SPID"), text(*list, "DBName"), text(*list, "ObjectNm")});
}

std::vector<DbLockRow> TDbLock::locksOf(qint64 spid) const
{
    std::vector<DbLockRow> rows;
    for (const DbLockRow& r : m_locks)
        if (r.SPID == spid) rows.push_back(r);
    return rows;
}

bool TDbLock::KillProcess(qint64 spid, const QString& login, const QString& password)
{
    TADOStoredProc kill;
    kill.SetConnection(&m_connection);
    kill.SetProcedureName(QStringLiteral("DbKillProcess;1"));
    kill.Parameters().ParamByName(QStringLiteral("@SPID")).SetValue(Variant(int(spid)));
    kill.Parameters().ParamByName(QStringLiteral("@Login")).SetValue(Variant(login));
    kill.Parameters().ParamByName(QStringLiteral("@Password")).SetValue(Variant(password));
    kill.ExecProc();
    return kill.Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(0) == 1;
}

void TDbLock::KillBlockers(const QString& login, const QString& password)
{
    const std::vector<DbProcessRow> snapshot = m_processes;
    for (const DbProcessRow& p : snapshot)
        if (p.Blk == 0) KillProcess(p.SPID, login, password);
}

QString TDbLock::BuildLog()
{
    m_log.clear();
    TADODataSet now;
    now.SetConnection(&m_connection);
    now.SetCommandText(QStringLiteral("select getdate() as DT"));
    now.Open();
    const QString serverTime = now.FieldByName(QStringLiteral("DT")).AsDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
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
