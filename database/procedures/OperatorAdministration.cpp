/*
 * Lets the super user change what is stored about another operator: the systems he has started,
 * his permitted login addresses and the systems he administers. Each procedure body first checks
 * the caller, then the operator to change, parses its list parameters strictly and writes the
 * result to TAQ005. The lists are comma texts read and rewritten whole, except the addresses,
 * which are stored in braces. The administered systems are in PopeSysAggre, where NULL means no
 * administrator and an empty text means an administrator with nothing assigned yet. Refusals leave
 * as exceptions, so a body that reaches its end has succeeded.
 */
#include "database/procedures/OperatorAdministration.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/RightsAdministration.h"
#include "database/procedures/SessionProcedures.h"
#include "platform/core/Exceptions.h"

#include <QRegularExpression>

namespace orvia::procedures {

namespace {

constexpr int SuperUser = 1;
constexpr const char* AdministratorHandle = "103";

// The check rests on the caller's login, not on a "@LoginID" parameter, which here names the
// operator being changed. When requireClientLogin returns no login without throwing, the call
// passes.
void requireSuperUser(const ProcedureCall& call)
{
    const auto login = requireClientLogin(call);
    if (login && !login->isSuperUser()) throw EDatabaseError(QStringLiteral("只有超级用户才能设置操作员的系统、IP地址和管理范围。"));
}

// The operator to change: he exists and is not the super user.
int targetOperator(ProcSql& sql, int loginId)
{
    // Refused before the lookup, so the super user's row cannot be changed through this path even
    // though it may exist.
    if (loginId == SuperUser) throw EDatabaseError(QStringLiteral("超级用户的操作员信息不能修改。"));
    if (!sql.scalar(QStringLiteral("SELECT LoginID FROM TAQ005 WHERE LoginID = ?"), {loginId}))
        throw EDatabaseError(QStringLiteral("操作员%1不存在。").arg(loginId));
    return loginId;
}

// A missing row, a NULL and an empty text all come back as an empty list, so the result cannot
// tell an operator who is no administrator from one with an empty scope. The column name is put
// into the statement text and must be a literal from this code; only the login is bound.
QStringList listOf(ProcSql& sql, const char* column, int loginId)
{
    const auto v = sql.scalar(QStringLiteral("SELECT %1 FROM TAQ005 WHERE LoginID = ?").arg(QLatin1String(column)), {loginId});
    return v && !v->isNull() ? commaList(v->toString()) : QStringList();
}

// Replaces the whole column, so a caller that wants to keep entries must read them with listOf
// first. As there, the column name becomes part of the SQL text and must never come from a
// parameter.
void writeList(ProcSql& sql, const char* column, int loginId, const QStringList& list)
{
    sql.execute(QStringLiteral("UPDATE TAQ005 SET %1 = ? WHERE LoginID = ?").arg(QLatin1String(column)),
                {list.join(u','), loginId});
}

// System numbers go into comma lists matched by whole items: no separators or quotes.
QStringList systemList(const ProcedureCall& call, const char* name)
{
    static const QRegularExpression plain(QStringLiteral("^[^,'\"{}/%\\s]+$"));
    QStringList out;
    for (const QString& s : commaList(textParam(call, name))) {
        if (!plain.match(s).hasMatch()) throw EDatabaseError(QStringLiteral("系统编号“%1”无效。").arg(s));
        out << s;
    }
    return out;
}

std::unique_ptr<db::Cursor> done(const ProcedureCall& call)
{
    call.setReturnValue(0);
    return nullptr;
}

// The enabled systems, written whole.
std::unique_ptr<db::Cursor> setStartSystems(const ProcedureCall& call)
{
    requireSuperUser(call);
    ProcSql sql(call.connection());
    const int loginId = targetOperator(sql, intParam(call, "@LoginID"));
    // The list is parsed in full before the update runs, so one invalid system number leaves the
    // stored list untouched.
    writeList(sql, "HandleStart1SysAggre", loginId, systemList(call, "@SysList"));
    return done(call);
}

// The login addresses as "{a}{b}": each entry an address of dotted numbers.
std::unique_ptr<db::Cursor> setLoginAddresses(const ProcedureCall& call)
{
    requireSuperUser(call);
    ProcSql sql(call.connection());
    const int loginId = targetOperator(sql, intParam(call, "@LoginID"));
    static const QRegularExpression entry(QStringLiteral("\\{([^{}]*)\\}"));
    static const QRegularExpression address(QStringLiteral("^\\s*\\d{1,3}(\\.\\d{1,3}){3}\\s*$"));
    const QString text = textParam(call, "@AddressList").trimmed();
    QString list;
    qsizetype consumed = 0;
    for (auto it = entry.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // Entries must follow one another without a gap. With a blank between two entries, the
        // second match starts one past consumed, the loop stops, and the size comparison below
        // rejects the whole text. An empty text has no entries, passes and clears the list.
        if (m.capturedStart() != consumed) break;
        consumed = m.capturedEnd();
        const QString a = m.captured(1).trimmed();
        bool valid = address.match(a).hasMatch();
        // The pattern only limits each part to three digits, so 256 to 999 would still get
        // through; this loop refuses them. What is stored is the trimmed entry as given, not its
        // normalized form.
        if (valid)
            for (const QString& part : NormalizeIPAddress(a).split(u'.'))
                valid = valid && part.toInt() <= 255;
        if (!valid) throw EDatabaseError(QStringLiteral("“%1”不是有效的IP地址。").arg(a));
        list += u'{' + a + u'}';
    }
    if (consumed != text.size()) throw EDatabaseError(QStringLiteral("IP地址列表“%1”无效。").arg(text));
    sql.execute(QStringLiteral("UPDATE TAQ005 SET ipaddress = ? WHERE LoginID = ?"), {list, loginId});
    return done(call);
}

// The top-level systems of the product (of every product when none is named).
QStringList topSystems(ProcSql& sql, const QString& productNo)
{
    QStringList out;
    const QString top = QStringLiteral("SELECT SysNo FROM TAF201 WHERE (ParentSysNo = '' OR ParentSysNo IS NULL)");
    const QString order = QStringLiteral(" ORDER BY ListSn, SysNo");
    auto rows = productNo.isEmpty() ? sql.open(top + order) : sql.open(top + QStringLiteral(" AND PrdNo = ?") + order, {productNo});
    while (rows->next()) out << rows->getString(0).trimmed();
    return out;
}

// Keeps the order given and drops repeats, so an operator listed twice is handled once.
QList<int> loginList(const ProcedureCall& call, const char* name)
{
    QList<int> out;
    for (const QString& l : commaList(textParam(call, name))) {
        const int id = integerOf(l, QStringLiteral("操作员"));
        if (id > 0 && !out.contains(id)) out << id; // "-1" stands for nobody
    }
    return out;
}

// The administrators of one system ("0": of every top-level system of the
// product): those leaving lose it, those joining gain it (and, for a single
// system, no longer list the systems below it, which it covers); those in
// both lists stay as they are.
std::unique_ptr<db::Cursor> setSystemAdministrators(const ProcedureCall& call)
{
    requireSuperUser(call);
    ProcSql sql(call.connection());
    const QString system = textParam(call, "@SysNo").trimmed();
    const QStringList handled = system == u"0" ? topSystems(sql, textParam(call, "@PrdNo").trimmed())
                                               : systemList(call, "@SysNo");
    const QList<int> joining = loginList(call, "@NewList");
    const QList<int> leaving = loginList(call, "@OldList");
    for (int loginId : leaving) {
        // With old list "5,7" and new list "7,9", operator 5 loses the systems, 9 gains them and 7
        // is skipped in both loops.
        if (joining.contains(loginId)) continue;
        targetOperator(sql, loginId);
        QStringList list = listOf(sql, "PopeSysAggre", loginId);
        for (const QString& s : handled) list.removeAll(s);
        writeList(sql, "PopeSysAggre", loginId, list);
    }
    for (int loginId : joining) {
        if (leaving.contains(loginId)) continue;
        targetOperator(sql, loginId);
        QStringList list = listOf(sql, "PopeSysAggre", loginId);
        for (const QString& s : handled)
            if (!list.contains(s)) list << s;
        // The size test also guards first(): "@SysNo" is parsed as a comma list and may yield no
        // system or several.
        if (system != u"0" && handled.size() == 1) list = withoutDescendantSystems(call.connection(), list, handled.first());
        writeList(sql, "PopeSysAggre", loginId, list);
    }
    return done(call);
}

// Looks for the row first, so repeated calls add no second one and a right already held keeps its
// HandleNo.
void giveAdministratorRight(ProcSql& sql, int loginId)
{
    if (sql.scalar(QStringLiteral("SELECT LoginID FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ?"), {loginId, RightsSettingObject}))
        return;
    sql.execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, ?, ?)"),
                {loginId, RightsSettingObject, QString::fromLatin1(AdministratorHandle)});
}

// One administrator's scope: the systems of the old list not in the new one
// leave it, those of the new one join it.
std::unique_ptr<db::Cursor> setOperatorSystems(const ProcedureCall& call)
{
    requireSuperUser(call);
    ProcSql sql(call.connection());
    const int loginId = targetOperator(sql, intParam(call, "@LoginID"));
    const QStringList next = systemList(call, "@NewList");
    const QStringList old = systemList(call, "@OldList");
    // An empty new list clears the scope whatever the old list says. Otherwise the stored list is
    // the base, and systems in neither parameter survive: stored "1,2,3", old "1,2" and new "2,4"
    // give "2,3,4".
    QStringList list = next.isEmpty() ? QStringList() : listOf(sql, "PopeSysAggre", loginId);
    for (const QString& s : old)
        if (!next.contains(s)) list.removeAll(s);
    for (const QString& s : next)
        if (!list.contains(s)) list << s;
    writeList(sql, "PopeSysAggre", loginId, list);
    // True only when the new list was empty, since every item of a non-empty one is in the list by
    // now.
    if (list.isEmpty()) giveAdministratorRight(sql, loginId);
    return done(call);
}

// A new administrator administers nothing until his scope is set.
std::unique_ptr<db::Cursor> addAdministrator(const ProcedureCall& call)
{
    requireSuperUser(call);
    ProcSql sql(call.connection());
    const int loginId = targetOperator(sql, intParam(call, "@LoginID"));
    // Only NULL is replaced, so adding someone who is already an administrator keeps his scope.
    sql.execute(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = '' WHERE LoginID = ? AND PopeSysAggre IS NULL"), {loginId});
    giveAdministratorRight(sql, loginId);
    return done(call);
}

// He is no administrator any more; his rights stay.
std::unique_ptr<db::Cursor> removeAdministrator(const ProcedureCall& call)
{
    requireSuperUser(call);
    ProcSql sql(call.connection());
    const int loginId = targetOperator(sql, intParam(call, "@LoginID"));
    sql.execute(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = NULL WHERE LoginID = ?"), {loginId});
    return done(call);
}

} // namespace

// Keeps the order of the list and the system itself. If the system has no stored path, the list
// comes back unchanged.
QStringList withoutDescendantSystems(db::Connection& connection, const QStringList& list, const QString& system)
{
    ProcSql sql(connection);
    const auto path = sql.scalar(QStringLiteral("SELECT NoPath FROM TAF201 WHERE SysNo = ?"), {system});
    if (!path || path->isNull()) return list;
    const QString own = path->toString().trimmed();
    // The closing slash makes the prefix match whole keys: below "/1/" lies "/1/12/", but not
    // "/12/".
    const QString below = (own.endsWith(u'/') ? own : own + u'/');
    QStringList out;
    for (const QString& s : list) {
        if (s != system) {
            const auto p = sql.scalar(QStringLiteral("SELECT NoPath FROM TAF201 WHERE SysNo = ?"), {s});
            const QString other = p && !p->isNull() ? p->toString().trimmed() : QString();
            // An entry without a path compares as empty text and stays in the list.
            if (other.startsWith(below) && other != own) continue;
        }
        out << s;
    }
    return out;
}

// No definition is wrapped in a rights check here, so every body has to call requireSuperUser
// itself before it reads or writes anything; a procedure added to this list must do the same.
std::vector<ProcedureDefinition> operatorAdministrationProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RAQ005_SetStartSystems;1"),
                   {returnValue(), input("@LoginID", ftInteger), input("@SysList", ftMemo)},
                   setStartSystems});
    out.push_back({QStringLiteral("RAQ005_SetLoginAddresses;1"),
                   {returnValue(), input("@LoginID", ftInteger), input("@AddressList", ftMemo)},
                   setLoginAddresses});
    out.push_back({QStringLiteral("RAQ005_SetSystemAdministrators;1"),
                   {returnValue(), input("@SysNo", ftString, 20), input("@PrdNo", ftString, 20), input("@NewList", ftMemo),
                    input("@OldList", ftMemo)},
                   setSystemAdministrators});
    out.push_back({QStringLiteral("RAQ005_SetOperatorSystems;1"),
                   {returnValue(), input("@LoginID", ftInteger), input("@NewList", ftMemo), input("@OldList", ftMemo)},
                   setOperatorSystems});
    out.push_back({QStringLiteral("RAQ005_AddAdministrator;1"), {returnValue(), input("@LoginID", ftInteger)},
                   addAdministrator});
    out.push_back({QStringLiteral("RAQ005_RemoveAdministrator;1"), {returnValue(), input("@LoginID", ftInteger)},
                   removeAdministrator});
    return out;
}

} // namespace orvia::procedures
