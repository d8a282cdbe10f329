#include "framework/data/rights/RightsRoutines.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/core/Exceptions.h"

#include <QSet>
#include <functional>
#include <map>

namespace orvia {

namespace {

TADOConnection& connectionOr(TADOConnection* connection)
{
    if (connection) return *connection;
    if (TvqDM* dm = TvqDM::Instance()) return dm->DBConn;
    throw EDatabaseError(QStringLiteral("没有可用的数据库连接。"));
}

// The items of an object or operator list; anything but an integer raises.
QStringList integerList(const QString& text)
{
    QStringList out;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        const QString t = item.trimmed();
        if (t.isEmpty()) continue;
        bool ok = false;
        t.toInt(&ok);
        if (!ok) throw EDatabaseError(QStringLiteral("“%1”不是有效的编号。").arg(t));
        if (!out.contains(t)) out << t;
    }
    return out;
}

// Runs `work`; an error comes back as the routine's message, a line break and
// the database's message.
void withMessage(const QString& message, const std::function<void()>& work)
{
    try {
        work();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw EDatabaseError(message + QStringLiteral("\r\n") + e.message());
    }
}

struct Procedure {
    Procedure(TADOConnection& connection, const char* name)
    {
        proc.SetConnection(&connection);
        proc.SetProcedureName(QString::fromLatin1(name));
        proc.Parameters().Refresh();
    }
    Procedure& set(const char* name, const Variant& value)
    {
        proc.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value);
        return *this;
    }
    TADOStoredProc proc;
};

// The procedure's rows as the caller's editable copy, the name column shown
// with the installation's terms.
void openInto(Procedure& p, TDataSet& dataSet, const char* nameColumn)
{
    p.proc.Open();
    dataSet.Close();
    dataSet.Clone(p.proc, ltBatchOptimistic);
    AttachIndividuationNames(QStringLiteral("RightsRoutines"), dataSet, QString::fromLatin1(nameColumn));
    dataSet.First();
}

} // namespace

void GetPopeByOperator(int loginId, const QString& objects, TDataSet& dataSet, TADOConnection* connection)
{
    withMessage(QStringLiteral("获取权限出错！"), [&] {
        Procedure p(connectionOr(connection), "RAQ001_GetPopeByOperator;1");
        p.set("@LoginID", loginId).set("@ObjectNoList", integerList(objects).join(u','));
        openInto(p, dataSet, "ObjectName");
    });
}

void GetPopeByObject(int objectNo, const QString& loginIds, const QString& prdNo, TDataSet& dataSet,
                     TADOConnection* connection)
{
    withMessage(QStringLiteral("获取权限出错！"), [&] {
        Procedure p(connectionOr(connection), "RAQ001_GetPopeByObject;1");
        p.set("@ObjectNo", objectNo).set("@LoginIDList", integerList(loginIds).join(u',')).set("@Prdno", prdNo);
        openInto(p, dataSet, "HandleName");
    });
}

void SetPopeByOperator(int loginId, const QString& objects, const QString& handleList, TADOConnection* connection)
{
    withMessage(QStringLiteral("设置权限出错！"), [&] {
        Procedure p(connectionOr(connection), "RAQ001_SetPopeByOperator;1");
        p.set("@ObjectLoginID", loginId).set("@ObjectList", integerList(objects).join(u',')).set("@HandleList", handleList);
        p.proc.ExecProc();
    });
}

void SetPopeByObject(int objectNo, const QString& handleList, TADOConnection* connection)
{
    withMessage(QStringLiteral("设置权限出错！"), [&] {
        Procedure p(connectionOr(connection), "RAQ001_SetPopeByObject;1");
        p.set("@ObjectNo", objectNo).set("@HandleList", handleList);
        p.proc.ExecProc();
    });
}

void GetLeash(const QString& loginIds, const QString& objects, TDataSet& dataSet, TADOConnection* connection)
{
    withMessage(QStringLiteral("获取约束数据出错！"), [&] {
        Procedure p(connectionOr(connection), "RAQ010_GetLeash;1");
        p.set("@LoginID", integerList(loginIds).join(u',')).set("@ObjectNo", integerList(objects).join(u','));
        openInto(p, dataSet, "OBJECTNAME");
    });
}

void SetLeash(const QString& objects, const QString& loginIds, const LeashValues& values, TADOConnection* connection)
{
    withMessage(QStringLiteral("设置约束出错！"), [&] {
        TADOConnection& conn = connectionOr(connection);
        const QStringList objectList = integerList(objects);
        const QString logins = integerList(loginIds).join(u',');
        auto run = [&](const QString& objectText, const LeashValues& v) {
            Procedure p(conn, "RAQ010_SetLeash;1");
            p.set("@ObjectList", objectText).set("@LoginIDList", logins).set("@StartDt", v.startDt).set("@EndDt", v.endDt);
            p.set("@LeashMonth", v.leashMonth).set("@ComNoList", v.comNoList).set("@DeptNoList", v.deptNoList);
            p.set("@EmpNoList", v.empNoList).set("@OperationType", v.operationType).set("@SumVisible", v.sumVisible);
            p.set("@NumVisible", v.numVisible).set("@CostVisible", v.costVisible);
            p.proc.ExecProc();
        };
        TADODataSet excluded;
        OpenObjectLeashTypes(objectList.join(u','), conn, excluded);
        std::map<QString, QSet<int>> kinds;
        for (excluded.First(); !excluded.Eof(); excluded.Next())
            kinds[excluded.FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed()].insert(
                excluded.FieldByName(QStringLiteral("LeashTypeNo")).AsInteger());
        if (kinds.empty()) {
            run(objectList.join(u','), values);
            return;
        }
        for (const QString& objectNo : objectList) {
            LeashValues v = values;
            const QSet<int> off = kinds.count(objectNo) ? kinds.at(objectNo) : QSet<int>();
            if (off.contains(1)) {
                v.startDt.clear();
                v.endDt.clear();
                v.leashMonth = QStringLiteral("NULL");
            }
            if (off.contains(2)) v.comNoList = QStringLiteral("-1");
            if (off.contains(3)) v.deptNoList = QStringLiteral("-1");
            if (off.contains(4)) v.empNoList = QStringLiteral("-1");
            run(objectNo, v);
        }
    });
}

void GetUnLeash(const QString& loginIds, const QString& objects, QString& outLoginIds, QString& outObjects,
                TADOConnection* connection)
{
    withMessage(QStringLiteral("取存在未设置约束的操作者及对象列表出错！"), [&] {
        Procedure p(connectionOr(connection), "RAQ010_GetUnLeash;1");
        p.set("@LoginIDList", integerList(loginIds).join(u',')).set("@ObjectList", integerList(objects).join(u','));
        p.set("@OutLoginIDList", QString()).set("@OutObjectList", QString());
        p.proc.ExecProc();
        outLoginIds = p.proc.Parameters().ParamByName(QStringLiteral("@OutLoginIDList")).Value.toString();
        outObjects = objects;
    });
}

void OpenObjectLeashTypes(const QString& objects, TADOConnection& connection, TDataSet& dataSet)
{
    TSqlCondition q(QStringLiteral("LeashObj"));
    q.sql(QStringLiteral("SELECT TAQ019.ObjectNo, TAQ019.LeashTypeNo, TAQ018.LeashTypeName FROM TAQ019 LEFT OUTER JOIN "
                         "TAQ018 ON TAQ019.LeashTypeNo = TAQ018.LeashTypeNo WHERE TAQ019.ObjectNo IN "))
        .valueList(integerList(objects).isEmpty() ? QStringList{QStringLiteral("-1")} : integerList(objects));
    TADODataSet rows;
    rows.SetConnection(&connection);
    rows.SetCommandText(q.Text());
    q.Bind(rows.Parameters());
    rows.Open();
    dataSet.Close();
    dataSet.Clone(rows, ltBatchOptimistic);
    AttachIndividuationNames(QStringLiteral("RightsRoutines"), dataSet, QStringLiteral("LeashTypeName"));
    dataSet.First();
}

} // namespace orvia
