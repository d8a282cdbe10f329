#include "database/procedures/SwitchProcedures.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/RightsAdministration.h"
#include "domain/switches/FieldControls.h"
#include "domain/switches/FunctionStates.h"
#include "domain/switches/ObjectRules.h"
#include "domain/switches/StartSwitches.h"
#include "platform/core/Exceptions.h"

#include <QSet>

namespace orvia::procedures {

namespace {

// The rows of a rule table (alias R, with FunctionNo, StopUseState and
// FunctionContlType) that match their function's state now: the rows that
// switch something off.
const QString& switchedOffJoin()
{
    static const QString text = QStringLiteral(" JOIN (" ORVIA_FUNCTION_STATE_SQL ") AS S ON S.FunctionNo = R.FunctionNo "
                                               "AND ISNULL(R.StopUseState, 0) = S.StopUseState "
                                               "AND ISNULL(R.FunctionContlType, 0) = S.StartType ");
    return text;
}

struct FunctionRow {
    QString name;
    QString type; // "-1" for a system switch
};

std::optional<FunctionRow> functionRow(ProcSql& sql, const QString& no)
{
    auto row = sql.open(QStringLiteral("SELECT FunctionName, ISNULL(FunctionType, '0') FROM TAS115 WHERE FunctionNo = ?"), {no});
    if (row->next()) return FunctionRow{row->getString(0), row->getString(1).trimmed()};
    row = sql.open(QStringLiteral("SELECT CfgName FROM TAS114 WHERE CfgNo = ?"), {no});
    if (row->next()) return FunctionRow{row->getString(0), QStringLiteral("-1")};
    return std::nullopt;
}

bool inUseNow(ProcSql& sql, const QString& no)
{
    const auto state = sql.scalar(
        QStringLiteral("SELECT MAX(StopUseState) FROM (" ORVIA_FUNCTION_STATE_SQL ") AS S WHERE FunctionNo = ?"), {no});
    return state && !state->isEmpty() && state->toInt() == 1;
}

QString controllerOf(ProcSql& sql, const QString& no)
{
    const auto c = sql.scalar(QStringLiteral("SELECT ContlSysFunctionNo FROM TAS115 WHERE FunctionNo = ?"), {no});
    return c && !c->isEmpty() ? c->toString().trimmed() : QString();
}

// The functions below each listed one in the controlling tree, depth first,
// each once whatever the links.
QStringList controlledFunctions(ProcSql& sql, const QStringList& roots)
{
    QSet<QString> seen(roots.begin(), roots.end());
    QStringList out;
    std::vector<QString> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        const QString at = stack.back();
        stack.pop_back();
        auto rows = sql.open(QStringLiteral("SELECT FunctionNo FROM TAS115 WHERE ContlSysFunctionNo = ? ORDER BY FunctionNo"), {at});
        QStringList children;
        while (rows->next()) children << rows->getString(0).trimmed();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (seen.contains(*it)) continue;
            seen.insert(*it);
            out << *it;
            stack.push_back(*it);
        }
    }
    return out;
}

void setUserStart(ProcSql& sql, const QStringList& functions, bool start)
{
    for (const QString& f : functions)
        sql.execute(QStringLiteral("UPDATE TAS115 SET UserIfStart = ? WHERE FunctionNo = ?"), {start ? 1 : 0, f});
}

void stopWithDependants(ProcSql& sql, const QStringList& functions)
{
    const QStringList dependants = controlledFunctions(sql, functions);
    setUserStart(sql, functions, false);
    setUserStart(sql, dependants, false);
    for (const QString& f : functions + dependants) rebuildFunctionExamineHandles(sql.connection(), f);
}

// Starts one function unless a controlling one is not in use; stops a comma
// list of functions with every function they control. @Message: why a start
// was refused, empty otherwise.
std::unique_ptr<db::Cursor> setFunctionUserStart(const ProcedureCall& call)
{
    requireSuperUserFor(call, QStringLiteral("只有超级用户才能启用或停用功能。"));
    ProcSql sql(call.connection());
    const QStringList functions = commaList(textParam(call, "@Functions"));
    const bool start = intParam(call, "@Start") != 0;
    call.param(QStringLiteral("@Message")).value = QString();
    call.setReturnValue(0);
    if (functions.isEmpty()) return nullptr;
    if (start) {
        if (functions.size() > 1) throw EDatabaseError(QStringLiteral("一次只能启用一个功能。"));
        if (const auto refusal = controllingFunctionRefusal(call.connection(), functions.front())) {
            call.param(QStringLiteral("@Message")).value = *refusal;
            return nullptr;
        }
        setUserStart(sql, functions, true);
        rebuildFunctionExamineHandles(call.connection(), functions.front());
        return nullptr;
    }
    stopWithDependants(sql, functions);
    return nullptr;
}

// A system switch set on or off; stopping it stops every function it
// controls. The per-kind marks the switch governs are left as they are: the
// switch gates them where they are read.
void clearBillKindMarks(ProcSql& sql, const QString& cfgNo);

std::unique_ptr<db::Cursor> setSysSwitchState(const ProcedureCall& call)
{
    requireSuperUserFor(call, QStringLiteral("只有超级用户才能启用或停用系统开关。"));
    ProcSql sql(call.connection());
    const QString cfgNo = textParam(call, "@CfgNo").trimmed();
    const bool start = intParam(call, "@Start") != 0;
    if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAS114 WHERE CfgNo = ?"), {cfgNo}))
        throw EDatabaseError(QStringLiteral("系统开关“%1”不存在。").arg(cfgNo));
    // Off: the function of the same number (and what depends on it) goes off first.
    if (!start) stopWithDependants(sql, {cfgNo});
    sql.execute(QStringLiteral("UPDATE TAS114 SET StopUseState = ? WHERE CfgNo = ?"), {start ? 1 : 0, cfgNo});
    // Off, the switch takes the bill kinds' marks it governs with it, in the same transaction.
    if (!start) clearBillKindMarks(sql, cfgNo);
    call.setReturnValue(0);
    return nullptr;
}

// The marks of every bill kind a system switch governs, cleared when it is
// switched off: attachments, closing, the check and audit levels, the
// approval flow. Other switches clear nothing.
void clearBillKindMarks(ProcSql& sql, const QString& cfgNo)
{
    const struct {
        const char* cfgNo;
        const char* statement;
    } clears[] = {{"IFSTARTATTACH", "UPDATE TAS030 SET AttachIfStart = 0"},
                  {"IFSTARTCLOSE", "UPDATE TAS033 SET IfNeedClose = 0"},
                  {"IFSTARTAUDIT", "UPDATE TAS033 SET IFNeedCheck = 0, IFNeedAudit = 0, IFNeedAudit2 = 0, IfNeedAudit3 = 0"},
                  {"IFSTARTEXAMINE", "UPDATE TAS030 SET ExamineFlowIfStart = 0"}};
    for (const auto& c : clears)
        if (cfgNo.trimmed().toUpper() == QString::fromLatin1(c.cfgNo)) sql.execute(QString::fromLatin1(c.statement), {});
}

std::unique_ptr<db::Cursor> clearBillKindSwitches(const ProcedureCall& call)
{
    requireSuperUserFor(call, QStringLiteral("只有超级用户才能启用或停用系统开关。"));
    ProcSql sql(call.connection());
    clearBillKindMarks(sql, textParam(call, "@CfgNo"));
    call.setReturnValue(0);
    return nullptr;
}

// Stores a switch's value (a key without a row gets one); the explanation too
// when "@Updated" is 2.
std::unique_ptr<db::Cursor> saveSysSwitchValue(const ProcedureCall& call)
{
    requireSuperUserFor(call, QStringLiteral("只有超级用户才能修改系统开关。"));
    ProcSql sql(call.connection());
    const Variant key(textParam(call, "@CfgNo"));
    const Variant value = call.param(QStringLiteral("@CfgValue")).value;
    const Variant exp(textParam(call, "@Exp"));
    const bool withExp = call.param(QStringLiteral("@Updated")).value.toIntOr(0) == 2;
    storeKeyedValue(sql, "TAS114", "CfgValue", key, value, exp, withExp);
    call.setReturnValue(0);
    return nullptr;
}

// The systems on a NoPath ("/1/12/125/" -> 1, 12, 125).
QStringList pathSystems(const QString& noPath) { return noPath.split(u'/', Qt::SkipEmptyParts); }

QString enclosed(const QString& sysNo) { return u'/' + sysNo + u'/'; }

// A system with its whole subtree (of no product where none is given, as in
// an account set without products); starting also starts its ancestors and
// then, until nothing changes, every system that starts with its parent
// (IfUnStopUse) whose parent is started, within the subtree of the level-2
// ancestor.
std::unique_ptr<db::Cursor> setSysStartStop(const ProcedureCall& call)
{
    requireSuperUserFor(call, QStringLiteral("只有超级用户才能启用或停用系统。"));
    ProcSql sql(call.connection());
    const QString sysNo = textParam(call, "@SysNo").trimmed();
    const QString product = textParam(call, "@PrdNo").trimmed();
    const bool start = intParam(call, "@Start") != 0;
    const auto path = sql.scalar(QStringLiteral("SELECT NoPath FROM TAF201 WHERE SysNo = ? AND ISNULL(PrdNo, '') = ?"), {sysNo, product});
    if (!path || path->isEmpty()) throw EDatabaseError(QStringLiteral("产品中没有系统“%1”。").arg(sysNo));
    sql.execute(QStringLiteral("UPDATE TAF201 SET StopUseState = ? WHERE CHARINDEX(?, NoPath) > 0 AND ISNULL(PrdNo, '') = ?"),
                {start ? 1 : 0, enclosed(sysNo), product});
    if (start) {
        const QStringList ancestors = pathSystems(path->toString());
        for (const QString& a : ancestors)
            sql.execute(QStringLiteral("UPDATE TAF201 SET StopUseState = 1 WHERE SysNo = ? AND ISNULL(PrdNo, '') = ?"), {a, product});
        const QString root = ancestors.size() >= 2 ? ancestors.at(1) : (ancestors.isEmpty() ? sysNo : ancestors.front());
        // Each pass starts at least one system, so the passes end.
        while (sql.execute(QStringLiteral("UPDATE TAF201 SET StopUseState = 1 WHERE ISNULL(PrdNo, '') = ? AND IfUnStopUse = 1 "
                                          "AND ISNULL(StopUseState, 0) = 0 AND CHARINDEX(?, NoPath) > 0 AND ParentSysNo IN "
                                          "(SELECT P.SysNo FROM TAF201 P WHERE ISNULL(P.PrdNo, '') = ? AND P.StopUseState = 1)"),
                           {product, enclosed(root), product}) > 0) {
        }
    }
    call.setReturnValue(0);
    return nullptr;
}

// Single-system mode: the chosen top-level system of the product with its
// whole subtree in use, every other system of the product stopped, together.
std::unique_ptr<db::Cursor> setSingleSystem(const ProcedureCall& call)
{
    requireSuperUserFor(call, QStringLiteral("只有超级用户才能选择系统。"));
    ProcSql sql(call.connection());
    const QString sysNo = textParam(call, "@SysNo").trimmed();
    const QString product = textParam(call, "@PrdNo").trimmed();
    if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAF201 WHERE SysNo = ? AND PrdNo = ? AND ISNULL(ParentSysNo, '') = ''"),
                    {sysNo, product}))
        throw EDatabaseError(QStringLiteral("产品中没有管理模块“%1”。").arg(sysNo));
    sql.execute(QStringLiteral("UPDATE TAF201 SET StopUseState = 0 WHERE PrdNo = ? AND CHARINDEX(?, NoPath) = 0"),
                {product, enclosed(sysNo)});
    sql.execute(QStringLiteral("UPDATE TAF201 SET StopUseState = 1 WHERE PrdNo = ? AND CHARINDEX(?, NoPath) > 0"),
                {product, enclosed(sysNo)});
    call.setReturnValue(0);
    return nullptr;
}

// The objects of a product in use or stopped: every bill, report and
// base-data kind placed in a system of the product is put in use, then the
// listed objects (a comma list of object numbers) are stopped, each in the
// first of the kind tables that holds it.
std::unique_ptr<db::Cursor> setObjectsStopUse(const ProcedureCall& call)
{
    requireSuperUserFor(call, QStringLiteral("只有超级用户才能启用或停用对象。"));
    ProcSql sql(call.connection());
    const QString product = textParam(call, "@PrdNo").trimmed();
    std::vector<int> stopped;
    for (const QString& item : textParam(call, "@ObjectNos").split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int objectNo = item.trimmed().remove(u'\'').toInt(&ok);
        if (!ok) throw EDatabaseError(QStringLiteral("对象编号“%1”无效。").arg(item.trimmed()));
        stopped.push_back(objectNo);
    }
    const char* const tables[] = {"TAS030", "TAS050", "TAS051"};
    for (const char* table : tables)
        sql.execute(QStringLiteral("UPDATE %1 SET StopUseState = 1 WHERE ObjectNo IN (SELECT TAS067.ObjectNo FROM TAS067 "
                                   "JOIN TAF201 ON TAF201.SysNo = TAS067.SysNo WHERE TAF201.PrdNo = ?)")
                        .arg(QString::fromLatin1(table)),
                    {product});
    for (int objectNo : stopped)
        for (const char* table : tables)
            if (sql.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE ObjectNo = ?").arg(QString::fromLatin1(table)), {objectNo})) {
                sql.execute(QStringLiteral("UPDATE %1 SET StopUseState = 0 WHERE ObjectNo = ?").arg(QString::fromLatin1(table)),
                            {objectNo});
                break;
            }
    call.setReturnValue(0);
    return nullptr;
}

// The control mode of a function: a position in its "|" list of modes.
std::unique_ptr<db::Cursor> setFunctionStartType(const ProcedureCall& call)
{
    requireSuperUserFor(call, QStringLiteral("只有超级用户才能设置功能的控制方式。"));
    ProcSql sql(call.connection());
    const QString function = textParam(call, "@FunctionNo").trimmed();
    const int startType = intParam(call, "@StartType");
    const auto modes = sql.scalar(QStringLiteral("SELECT ContlTypeProjList FROM TAS115 WHERE FunctionNo = ?"), {function});
    if (!modes) throw EDatabaseError(QStringLiteral("功能“%1”不存在。").arg(function));
    const qsizetype count = modes->isEmpty() || modes->toString().trimmed().isEmpty() ? 0 : modes->toString().split(u'|').size();
    if (startType < 0 || startType >= count)
        throw EDatabaseError(QStringLiteral("功能“%1”没有第%2种控制方式。").arg(function).arg(startType + 1));
    sql.execute(QStringLiteral("UPDATE TAS115 SET StartType = ? WHERE FunctionNo = ?"), {startType, function});
    rebuildFunctionExamineHandles(call.connection(), function);
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> rebuildSwitchTables(const ProcedureCall& call)
{
    // Any operator may bring the tables up to date (the login does when a
    // change left the marker set): they only follow the configuration.
    requireClientLogin(call);
    const QString product = textParam(call, "@PrdNo").trimmed();
    if (product.isEmpty()) throw EDatabaseError(QStringLiteral("重建功能开关表时没有给出产品。"));
    rebuildProductSwitchTables(call.connection(), product);
    call.setReturnValue(0);
    return nullptr;
}

void rebuildHandleSwitches(ProcSql& sql, const QString& product)
{
    // Operations of functions that are not offered at all.
    sql.execute(QStringLiteral("INSERT INTO TAS179 (PrdNo, ObjectNo, HandleNo, StopUseType) SELECT DISTINCT ?, R.ObjectNo, "
                               "R.HandleNo, 1 FROM TAS119 R WHERE R.FunctionNo IN (SELECT FunctionNo FROM TAS115 WHERE "
                               "ISNULL(OutStartState, 0) = 0 UNION SELECT CfgNo FROM TAS114 WHERE ISNULL(OutStartState, 0) = 0)"),
                {product});
    // Operations that a function the user stopped switches off.
    sql.execute(QStringLiteral("INSERT INTO TAS179 (PrdNo, ObjectNo, HandleNo, StopUseType) SELECT DISTINCT ?, R.ObjectNo, "
                               "R.HandleNo, 2 FROM TAS119 R") +
                    switchedOffJoin() +
                    QStringLiteral("WHERE R.FunctionNo IN (SELECT FunctionNo FROM TAS115 WHERE OutStartState = 1 AND "
                                   "UserIfStart = 0 UNION SELECT CfgNo FROM TAS114 WHERE OutStartState = 1 AND StopUseState = 0)"),
                {product});
    // The approval of the kinds that can have an approval flow.
    auto examine = sql.open(QStringLiteral("SELECT ISNULL(OutStartState, 0), ISNULL(StopUseState, 0) FROM TAS114 WHERE CfgNo = 'IFSTARTExamine'"));
    if (examine->next()) {
        const bool offered = examine->getInt64(0) == 1;
        const bool started = examine->getInt64(1) == 1;
        // The stop type is a number of the statement's own: a parameter in the
        // select list would reach an integer column as text (PostgreSQL refuses it).
        const auto kinds = [](int stopType) {
            return QStringLiteral("INSERT INTO TAS179 (PrdNo, ObjectNo, HandleNo, StopUseType) SELECT DISTINCT ?, "
                                  "K.ObjectNo, '-1', %1 FROM TAS089 A JOIN TAS030 K ON K.BlKindNo = A.BlKindNo "
                                  "WHERE A.ApplicationType = 3 AND K.ObjectNo IS NOT NULL")
                .arg(stopType);
        };
        if (!offered)
            sql.execute(kinds(1), {product});
        else if (!started)
            sql.execute(kinds(2), {product});
        else
            sql.execute(kinds(2) + QStringLiteral(" AND ISNULL(K.ExamineFlowIfStart, 0) = 0"), {product});
    }
    // The check and audit steps a kind with its own processing does not take
    // (all of them while the audit switch is off).
    const struct {
        const char* column;
        const char* handles[2];
    } steps[] = {{"IFNeedCheck", {"236", "237"}},
                 {"IfNeedAudit", {"223", "224"}},
                 {"IfNeedAudit2", {"2324", "2325"}},
                 {"IfNeedAudit3", {"2326", "2327"}}};
    for (const auto& step : steps)
        for (const char* handle : step.handles)
            sql.execute(QStringLiteral("INSERT INTO TAS179 (PrdNo, ObjectNo, HandleNo, StopUseType) SELECT ?, K.ObjectNo, ?, 2 "
                                       "FROM TAS030 K LEFT OUTER JOIN TAS033 T ON T.BlKindNo = K.BlKindNo "
                                       "WHERE K.IfNeedCustomProc = 1 AND K.ObjectNo IS NOT NULL AND (ISNULL(T.%1, 0) = 0 "
                                       "OR NOT " ORVIA_START_SWITCH_ON_SQL("IFSTARTAudit") ")")
                            .arg(QString::fromLatin1(step.column)),
                        {product, QString::fromLatin1(handle)});
}

// The product's objects split by their state: in use (the object itself and
// one of its systems in use) and the account set's other objects.
struct ObjectStates {
    switches::ObjectsInUse inUse;
    QStringList inUseList;
    QStringList others;
};

ObjectStates productObjectStates(ProcSql& sql, const QString& product)
{
    ObjectStates out;
    auto rows = sql.open(QStringLiteral("SELECT ObjectNo, MAX(CASE WHEN PrdNo = ? AND ISNULL(StopUseState, 0) = 1 THEN 1 ELSE 0 END), "
                                        "SUM(CASE WHEN PrdNo = ? AND ISNULL(StopUseState, 0) = 1 THEN ISNULL(TAF201StopUseState, 0) "
                                        "ELSE 0 END) FROM VAS030_03 WHERE ObjectNo IS NOT NULL GROUP BY ObjectNo ORDER BY ObjectNo"),
                         {product, product});
    while (rows->next()) {
        const QString object = rows->getString(0).trimmed();
        if (rows->getInt64(1) == 1 && rows->getInt64(2) > 0) {
            out.inUse.Add(object);
            out.inUseList << object;
        } else {
            out.others << object;
        }
    }
    return out;
}

// The objects with at least one failing object rule. The rules of the combined
// object count only together: each of its rows has the verdict of all of them.
QSet<QString> objectsFailingRules(ProcSql& sql, const switches::ObjectsInUse& inUse)
{
    std::vector<switches::ObjectRule> combined;
    auto rows = sql.open(QStringLiteral("SELECT MutexDependConnects, DependObjectNo FROM TAS086 WHERE ObjectNo = ? "
                                        "ORDER BY ID, MutexDependConnects"),
                         {switches::CombinedRuleObjectNo});
    while (rows->next()) combined.push_back({int(rows->getInt64(0)), rows->getString(1)});
    const bool combinedHolds = switches::CombinedObjectRuleHolds(combined, inUse);
    QSet<QString> failing;
    rows = sql.open(QStringLiteral("SELECT ObjectNo, MutexDependConnects, DependObjectNo FROM TAS086 WHERE ObjectNo IS NOT NULL "
                                   "ORDER BY ObjectNo"));
    while (rows->next()) {
        const QString object = rows->getString(0).trimmed();
        const bool holds = object == QString::number(switches::CombinedRuleObjectNo)
                               ? combinedHolds
                               : switches::ObjectRuleHolds(int(rows->getInt64(1)), rows->getString(2), inUse);
        if (!holds) failing.insert(object);
    }
    return failing;
}

QStringList productStoppedObjects(ProcSql& sql, const QString& product)
{
    QStringList out;
    auto rows = sql.open(QStringLiteral("SELECT ObjectNo FROM TAS178 WHERE PrdNo = ? ORDER BY ObjectNo"), {product});
    while (rows->next()) out << rows->getString(0).trimmed();
    return out;
}

// The operation of the object whose button marks hold the action name (the
// object's own operations and the general ones, in operation order); the
// name itself when none does.
class ObjectOperations {
public:
    explicit ObjectOperations(ProcSql& sql)
    {
        auto rows = sql.open(QStringLiteral(
            "SELECT H.ObjectNo, H.HandleNo, N.ButtonMark FROM TAS053 H JOIN (SELECT NULL AS ObjectNo, HandleNo, ButtonMark "
            "FROM TAQ003 UNION SELECT ObjectNo, HandleNo, ButtonMark FROM TAS112) AS N ON N.HandleNo = H.HandleNo "
            "AND (N.ObjectNo IS NULL OR N.ObjectNo = H.ObjectNo) ORDER BY H.ObjectNo, H.HandleNo"));
        while (rows->next())
            m_rows.push_back({rows->getString(0).trimmed(), rows->getString(1).trimmed(), rows->getString(2)});
    }

    QString HandleOf(const QString& objectNo, const QString& actionName) const
    {
        const QString wanted = actionName.trimmed();
        for (const Row& r : m_rows) {
            if (r.objectNo != objectNo) continue;
            for (const QString& mark : r.buttonMark.split(u',', Qt::SkipEmptyParts))
                if (mark.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return r.handleNo;
        }
        return wanted;
    }

private:
    struct Row {
        QString objectNo, handleNo, buttonMark;
    };
    std::vector<Row> m_rows;
};

// Writes the operations whose rules fail on the listed objects; a row already
// there keeps the smaller (stronger) type.
void writeFailingHandleRules(ProcSql& sql, const QString& product, const QStringList& objects, int stopUseType,
                             const switches::ObjectsInUse& inUse, const ObjectOperations& operations)
{
    const QSet<QString> listed(objects.begin(), objects.end());
    auto rules = sql.open(QStringLiteral("SELECT ObjectNo, HandleName, MutexDependConnects, DependObjectNo FROM TAS087 "
                                         "WHERE ObjectNo IS NOT NULL ORDER BY ObjectNo, HandleName"));
    while (rules->next()) {
        const QString object = rules->getString(0).trimmed();
        if (!listed.contains(object) ||
            switches::ObjectRuleHolds(int(rules->getInt64(2)), rules->getString(3), inUse))
            continue;
        const QString handle = operations.HandleOf(object, rules->getString(1));
        const auto type = sql.scalar(QStringLiteral("SELECT StopUseType FROM TAS179 WHERE PrdNo = ? AND ObjectNo = ? AND HandleNo = ?"),
                                     {product, object.toInt(), handle});
        if (!type)
            sql.execute(QStringLiteral("INSERT INTO TAS179 (PrdNo, ObjectNo, HandleNo, StopUseType) VALUES (?, ?, ?, ?)"),
                        {product, object.toInt(), handle, stopUseType});
        else if (type->toInt() > stopUseType)
            sql.execute(QStringLiteral("UPDATE TAS179 SET StopUseType = ? WHERE PrdNo = ? AND ObjectNo = ? AND HandleNo = ?"),
                        {stopUseType, product, object.toInt(), handle});
    }
}

// Copies the rows of an object table (its ObjectNo and the key columns) of the
// listed objects into the product's switch table, each key once.
void writeObjectRows(ProcSql& sql, const QString& product, const QSet<QString>& objects, const QString& source,
                     const QString& target, const QStringList& sourceColumns, const QStringList& targetColumns)
{
    QSet<QString> written;
    auto existing = sql.open(QStringLiteral("SELECT %1 FROM %2 WHERE PrdNo = ?").arg(targetColumns.join(u','), target), {product});
    const auto keyOf = [](const db::Cursor& row, int from, int count) {
        QStringList parts;
        for (int i = from; i < from + count; ++i) parts << row.getString(i).trimmed().toUpper();
        return parts.join(QChar(0x1f));
    };
    while (existing->next()) written.insert(keyOf(*existing, 0, int(targetColumns.size())));
    QString marks = QStringLiteral("?");
    for (qsizetype i = 0; i < targetColumns.size(); ++i) marks += QStringLiteral(", ?");
    const QString insert = QStringLiteral("INSERT INTO %1 (PrdNo, %2) VALUES (%3)").arg(target, targetColumns.join(u','), marks);
    auto rows = sql.open(QStringLiteral("SELECT ObjectNo, %1 FROM %2 WHERE ObjectNo IS NOT NULL ORDER BY ID")
                             .arg(sourceColumns.join(u','), source));
    while (rows->next()) {
        if (!objects.contains(rows->getString(0).trimmed())) continue;
        const QString key = keyOf(*rows, 1, int(sourceColumns.size()));
        if (written.contains(key)) continue;
        written.insert(key);
        std::vector<Variant> values{Variant(product)};
        for (int i = 1; i <= int(sourceColumns.size()); ++i) values.emplace_back(rows->getString(i).trimmed());
        sql.execute(insert, std::span<const Variant>(values));
    }
}

} // namespace

bool functionInUse(db::Connection& connection, const QString& functionNo)
{
    ProcSql sql(connection);
    return inUseNow(sql, functionNo);
}

void requireSuperUserFor(const ProcedureCall& call, const QString& message)
{
    const auto login = requireClientLogin(call);
    if (login && !login->isSuperUser()) throw EDatabaseError(message);
}

std::optional<QString> controllingFunctionRefusal(db::Connection& connection, const QString& functionNo)
{
    ProcSql sql(connection);
    if (!functionRow(sql, functionNo)) return QStringLiteral("功能“%1”不存在，不能启用。").arg(functionNo);
    QSet<QString> seen{functionNo.trimmed()};
    QString at = functionNo.trimmed();
    for (;;) {
        const QString controller = controllerOf(sql, at);
        if (controller.isEmpty() || seen.contains(controller)) return std::nullopt;
        seen.insert(controller);
        const auto row = functionRow(sql, controller);
        const QString type = row ? row->type : QString();
        if (!row || !inUseNow(sql, controller)) {
            const QString prefix = type == u"-1"  ? QStringLiteral("受控的全局功能")
                                   : type == u"0" ? QStringLiteral("受控的系统功能")
                                                  : QStringLiteral("受控的单据功能");
            return prefix + u'"' + (row ? row->name : QString()) + u'"' + QStringLiteral("的状态为停用，不能启用当前功能！");
        }
        at = controller;
    }
}

void rebuildFunctionExamineHandles(db::Connection& connection, const QString& functionNo)
{
    ProcSql sql(connection);
    sql.execute(QStringLiteral("DELETE FROM TAS088 WHERE EXISTS (SELECT 1 FROM TAS119 R WHERE R.FunctionNo = ? "
                               "AND R.ObjectNo = TAS088.ObjectNo AND R.HandleNo = TAS088.HandleNo)"),
                {functionNo});
    sql.execute(QStringLiteral("INSERT INTO TAS088 (ObjectNo, HandleNo, PrdNo) SELECT DISTINCT R.ObjectNo, R.HandleNo, "
                               "'A.B.C.E' FROM TAS119 R") +
                    switchedOffJoin() +
                    QStringLiteral("JOIN TAS053 H ON H.ObjectNo = R.ObjectNo AND H.HandleNo = R.HandleNo "
                                   "WHERE R.FunctionNo = ? AND H.IfExamineHandle = 1"),
                {functionNo});
}

void rebuildProductSwitchTables(db::Connection& connection, const QString& productNo)
{
    ProcSql sql(connection);
    // The counter row of the product is the rebuild's lock: a second rebuild
    // of the product waits here until the first one's transaction ends.
    drawCounter(connection, QStringLiteral("switch-rebuild|") + productNo.toLower());
    for (const char* table : {"TAS178", "TAS179", "TAS180", "TAS181", "TAS182"})
        sql.execute(QStringLiteral("DELETE FROM %1 WHERE PrdNo = ?").arg(QString::fromLatin1(table)), {productNo});

    // Objects of the product that are not in use, and objects in use that
    // functions switch off (every condition of the object holds).
    sql.execute(QStringLiteral(
                    "INSERT INTO TAS178 (PrdNo, ObjectNo) SELECT ?, O.ObjectNo FROM (SELECT ObjectNo, "
                    "MAX(ISNULL(StopUseState, 0)) AS OwnState, SUM(ISNULL(TAF201StopUseState, 0)) AS SysState "
                    "FROM VAS030_03 WHERE PrdNo = ? AND ObjectNo IS NOT NULL GROUP BY ObjectNo) AS O "
                    "WHERE NOT (O.OwnState = 1 AND O.SysState > 0) OR O.ObjectNo IN (SELECT C.ContlObjectNo FROM TAS120 C "
                    "LEFT OUTER JOIN (" ORVIA_FUNCTION_STATE_SQL ") AS S ON S.FunctionNo = C.FunctionNo "
                    "GROUP BY C.ContlObjectNo HAVING COUNT(*) = SUM(CASE WHEN S.FunctionNo IS NOT NULL "
                    "AND ISNULL(C.StopUseState, 0) = S.StopUseState AND ISNULL(C.FunctionContlType, 0) = S.StartType "
                    "THEN 1 ELSE 0 END))"),
                {productNo, productNo});
    // Objects in use that break one of their object rules.
    const ObjectStates states = productObjectStates(sql, productNo);
    const QSet<QString> failing = objectsFailingRules(sql, states.inUse);
    const QStringList alreadyStopped = productStoppedObjects(sql, productNo);
    for (const QString& object : states.inUseList)
        if (failing.contains(object) && !alreadyStopped.contains(object))
            sql.execute(QStringLiteral("INSERT INTO TAS178 (PrdNo, ObjectNo) VALUES (?, ?)"), {productNo, object.toInt()});
    const QStringList stopped = productStoppedObjects(sql, productNo);

    rebuildHandleSwitches(sql, productNo);
    // The operations whose rules fail on objects the product does not use
    // (as not offered) and on the objects it stopped (as switched off).
    if (!states.others.isEmpty() || !stopped.isEmpty()) {
        const ObjectOperations operations(sql);
        writeFailingHandleRules(sql, productNo, states.others, 1, states.inUse, operations);
        if (!stopped.isEmpty()) writeFailingHandleRules(sql, productNo, stopped, 2, states.inUse, operations);
    }
    sql.execute(QStringLiteral("INSERT INTO TAS180 (PrdNo, FormsNo, PagesNo) SELECT DISTINCT ?, R.FormsNo, R.SepPagesNo "
                               "FROM TAS116 R") +
                    switchedOffJoin(),
                {productNo});
    sql.execute(QStringLiteral("INSERT INTO TAS181 (PrdNo, FormsNo, TableNo, FieldNo) SELECT DISTINCT ?, R.FormsNo, "
                               "R.GridNo, R.FieldNo FROM TAS118 R") +
                    switchedOffJoin(),
                {productNo});
    sql.execute(QStringLiteral("INSERT INTO TAS182 (PrdNo, FormsNo, ComponentNo, ContlType) SELECT DISTINCT ?, R.FormsNo, "
                               "R.ComponentNo, R.ContlType FROM TAS117 R") +
                    switchedOffJoin(),
                {productNo});
    // The grid fields and components tied to the field controls switched off:
    // grid fields only of controls with a unified field, components hidden.
    const QString hiddenControls = QStringLiteral("SELECT H.FieldContlNo FROM (") +
                                   switches::HiddenFieldControlsSql(switches::FieldControlReading::Rebuild) +
                                   QStringLiteral(") H");
    sql.execute(QStringLiteral("INSERT INTO TAS181 (PrdNo, FormsNo, TableNo, FieldNo) SELECT DISTINCT ?, T.FormsNo, T.GridNo, "
                               "T.FieldNo FROM TAS161 T WHERE T.FieldContlNo IN (") +
                    hiddenControls +
                    QStringLiteral(") AND EXISTS (SELECT 1 FROM TAS157 L WHERE L.FieldContlNo = T.FieldContlNo)"),
                {productNo});
    sql.execute(QStringLiteral("INSERT INTO TAS182 (PrdNo, FormsNo, ComponentNo, ContlType) SELECT DISTINCT ?, T.FormsNo, "
                               "T.ComponentNo, '1' FROM TAS160 T WHERE T.FieldContlNo IN (") +
                    hiddenControls + u')',
                {productNo});
    // The pages, grid fields and controls that belong to objects the product
    // does not use or stopped.
    QSet<QString> absent(states.others.begin(), states.others.end());
    for (const QString& object : stopped) absent.insert(object);
    if (!absent.isEmpty()) {
        writeObjectRows(sql, productNo, absent, QStringLiteral("TAS138"), QStringLiteral("TAS180"),
                        {QStringLiteral("FormsNo"), QStringLiteral("PagesNo")}, {QStringLiteral("FormsNo"), QStringLiteral("PagesNo")});
        writeObjectRows(sql, productNo, absent, QStringLiteral("TAS140"), QStringLiteral("TAS181"),
                        {QStringLiteral("FormsNo"), QStringLiteral("GridNo"), QStringLiteral("FieldNo")},
                        {QStringLiteral("FormsNo"), QStringLiteral("TableNo"), QStringLiteral("FieldNo")});
        writeObjectRows(sql, productNo, absent, QStringLiteral("TAS139"), QStringLiteral("TAS182"),
                        {QStringLiteral("FormsNo"), QStringLiteral("ComponentNo"), QStringLiteral("ContlType")},
                        {QStringLiteral("FormsNo"), QStringLiteral("ComponentNo"), QStringLiteral("ContlType")});
    }

    // The tables are up to date: the next login need not rebuild them.
    const Variant key(QStringLiteral("CONTLDATA_") + productNo);
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAS007 WHERE CfgNo = ?"), {key}))
        sql.execute(QStringLiteral("UPDATE TAS007 SET CfgText = '0' WHERE CfgNo = ?"), {key});
}

std::vector<ProcedureDefinition> switchProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SetFunctionUserStart"),
                   {returnValue(), input("@Functions", ftString, 4000), input("@Start", ftInteger),
                    output("@Message", ftString, 400)},
                   setFunctionUserStart});
    out.push_back({QStringLiteral("SetSysSwitchState"),
                   {returnValue(), input("@CfgNo", ftString, 50), input("@Start", ftInteger)},
                   setSysSwitchState});
    out.push_back({QStringLiteral("ClearBillKindSwitches"), {returnValue(), input("@CfgNo", ftString, 50)},
                   clearBillKindSwitches});
    out.push_back({QStringLiteral("RAS114_1"),
                   {returnValue(), input("@CfgNo", ftString, 50), input("@CfgValue", ftString, 200),
                    input("@Exp", ftString, 200), input("@Updated", ftInteger)},
                   saveSysSwitchValue});
    out.push_back({QStringLiteral("SetSysStartStop"),
                   {returnValue(), input("@SysNo", ftString, 20), input("@Start", ftInteger), input("@PrdNo", ftString, 20)},
                   setSysStartStop});
    out.push_back({QStringLiteral("SetSingleSystem"),
                   {returnValue(), input("@SysNo", ftString, 20), input("@PrdNo", ftString, 20)}, setSingleSystem});
    out.push_back({QStringLiteral("SetObjectsStopUse"),
                   {returnValue(), input("@PrdNo", ftString, 20), input("@ObjectNos", ftString, 8000)}, setObjectsStopUse});
    out.push_back({QStringLiteral("SetFunctionStartType"),
                   {returnValue(), input("@FunctionNo", ftString, 20), input("@StartType", ftInteger)},
                   setFunctionStartType});
    out.push_back({QStringLiteral("RebuildProductSwitchTables"), {returnValue(), input("@PrdNo", ftString, 20)},
                   rebuildSwitchTables});
    return out;
}

} // namespace orvia::procedures
