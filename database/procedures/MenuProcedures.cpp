#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/reports/CustomReportKinds.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/RightsAdministration.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

#include <QSet>

namespace orvia::procedures {

namespace {

constexpr int SuperUser = 1;

// The systems an operator has started, as his comma list says; none when the
// list is empty (an operator nobody has set up uses nothing).
QStringList startedSystems(ProcSql& sql, int loginId)
{
    const auto list = sql.scalar(QStringLiteral("SELECT HandleStart1SysAggre FROM TAQ005 WHERE LoginID = ?"), {loginId});
    QStringList out;
    if (!list) return out;
    for (const QString& s : list->toString().split(u',', Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty()) out << s.trimmed();
    return out;
}

// Whether a system path ("/1/12/") passes through one of the systems: whole
// keys only, so system 1 does not take in system 12.
bool onStartedPath(const QString& noPath, const QStringList& systems)
{
    for (const QString& s : systems)
        if (noPath.contains(u'/' + s + u'/')) return true;
    return false;
}

// The objects of the systems the operator has started (with their sub-systems).
QSet<int> startedObjects(ProcSql& sql, int loginId)
{
    QSet<int> out;
    const QStringList systems = startedSystems(sql, loginId);
    if (systems.isEmpty()) return out;
    auto rows = sql.open(QStringLiteral("SELECT ObjectNo, NoPath FROM VAS030_01 WHERE ObjectNo IS NOT NULL"));
    while (rows->next())
        if (onStartedPath(rows->getString(1), systems)) out.insert(int(rows->getInt64(0)));
    return out;
}

std::unique_ptr<db::Cursor> startedObjectList(const ProcedureCall& call)
{
    const int loginId = intParam(call, "@LoginID");
    ProcSql sql(call.connection());
    call.setReturnValue(0);
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{{QStringLiteral("ObjectNo"), ftInteger}});
    QList<int> objects;
    if (loginId == SuperUser) {
        auto rows = sql.open(QStringLiteral("SELECT DISTINCT ObjectNo FROM VAS030_01 WHERE ObjectNo IS NOT NULL"));
        while (rows->next()) objects << int(rows->getInt64(0));
    } else {
        objects = startedObjects(sql, loginId).values();
    }
    std::sort(objects.begin(), objects.end());
    for (int o : objects) out->addRow({Variant(o)});
    return out;
}

// The check behind every opening of an object: the operator holds a right on
// it and it lies in a system he has started. A refusal is written to the
// operation log here, where the client cannot leave it out.
std::unique_ptr<db::Cursor> openObjectCheck(const ProcedureCall& call)
{
    const int loginId = intParam(call, "@LoginID");
    const int objectNo = intParam(call, "@ObjectNo");
    ProcSql sql(call.connection());
    bool allowed = loginId == SuperUser;
    if (!allowed) {
        const bool held = bool(sql.scalar(QStringLiteral("SELECT ObjectNo FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ?"),
                                          {loginId, objectNo}));
        allowed = held && startedObjects(sql, loginId).contains(objectNo);
    }
    if (!allowed) {
        const QString code = textParam(call, "@ObjectCode");
        sql.execute(QStringLiteral("INSERT INTO TAS060 (LoginID, BlKindNo, Operation, OperTime, Note) VALUES (?, ?, ?, ?, ?)"),
                    {loginId, code.left(30), QStringLiteral("打开对象被拒绝"), BusinessClock::now(),
                     QStringLiteral("对象%1没有权限").arg(objectNo)});
    }
    call.param(QStringLiteral("@Success")).value = Variant(allowed);
    call.setReturnValue(allowed ? 0 : 1);
    return nullptr;
}

// After a menu suite replaced the systems, every operator starts with all
// top-level systems. Only the super user switches suites.
std::unique_ptr<db::Cursor> resetStartSystems(const ProcedureCall& call)
{
    const auto login = requireClientLogin(call);
    if (login && !login->isSuperUser())
        throw EDatabaseError(QStringLiteral("只有超级用户才能重设操作员的启用系统。"));
    ProcSql sql(call.connection());
    sql.execute(QStringLiteral("UPDATE TAQ005 SET HandleStart1SysAggre = ?"), {topLevelSystems(call.connection()).join(u',')});
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// The demo's custom report "对象清单": the objects of the account set with the
// systems they are filed in, one row each, those with a part of the name
// asked for, and only those in use unless all are asked for.
std::unique_ptr<db::Cursor> objectList(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString name = textParam(call, "@ObjectName").trimmed();
    const bool all = textParam(call, "@WithStopped").trimmed() == u"1";
    auto found = sql.open(QStringLiteral("SELECT V.ObjectNo, V.ObjectName, V.BlKindNo, S.SysNo, S.SysName, V.StopUseState "
                                         "FROM VAS030_01 V INNER JOIN TAS067 M ON M.ObjectNo = V.ObjectNo "
                                         "INNER JOIN TAF201 S ON S.SysNo = M.SysNo WHERE V.ObjectName LIKE ? "
                                         "ORDER BY S.SysNo, V.ObjectNo"),
                          {Variant(u'%' + name + u'%')});
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("ID", ftInteger), column("TotalSum", ftString, 20), column("RcdFlg", ftInteger), column("ObjectNo", ftInteger),
        column("ObjectName", ftString, 100), column("BlKindNo", ftString, 30), column("SysNo", ftString, 20),
        column("SysName", ftString, 100), column("StopUseName", ftString, 10), column("Cnt", ftInteger)});
    int id = 0;
    while (found->next()) {
        const bool inUse = !found->isNull(5) && found->getInt64(5) == 1;
        if (!inUse && !all) continue;
        rows->addRow({++id, QString(), 100, found->getInt64(0), found->getString(1), found->getString(2), found->getString(3),
                      found->getString(4), inUse ? QStringLiteral("使用") : QStringLiteral("停用"), 1});
    }
    return rows;
}

std::vector<ProcedureDefinition> menuProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("GetStartedObjectList;1"), {returnValue(), input("@LoginID", ftInteger)}, startedObjectList});
    out.push_back({QStringLiteral("OpenObjectCheck;1"),
                   {returnValue(), input("@LoginID", ftInteger), input("@ObjectNo", ftInteger),
                    input("@ObjectCode", ftString, 30), output("@Success", ftBoolean)},
                   openObjectCheck});
    for (ProcedureDefinition& def : out) def.body = forLoggedInOperator(OperatorParam::LoginId, "@LoginID", std::move(def.body));
    out.push_back({QStringLiteral("ResetHandlerStartSysAggre;1"), {returnValue()}, resetStartSystems});
    out.push_back({QStringLiteral("RAS105_Objects"),
                   {returnValue(), input("@ObjectName", ftString, 100), input("@WithStopped", ftString, 1)},
                   forKindViewers(QStringLiteral("DEMO01"), objectList)});
    return out;
}

} // namespace orvia::procedures
