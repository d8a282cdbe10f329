// The per-operator rights editor works on single rights rows: an object
// granted alone (a row without an operation), one operation more or less, the
// restriction of one right (TAQ004, keyed by the right's ID) and the copy of
// every right of one operator to another. Each write is checked as every
// other rights write is (the caller administers each object touched, the
// target is an operator and not the super user) and runs in the call's one
// transaction.
#include "database/procedures/RightsAdministration.h"

#include "database/procedures/ActingOperator.h"
#include "platform/core/Exceptions.h"

#include <QSet>

namespace orvia::procedures {

namespace {

// Ends a call that returns no result set: the caller sees only return value 0 and gets no cursor.
// Failures never reach this point, because the procedures here report them by throwing.
std::unique_ptr<db::Cursor> done(const ProcedureCall& call)
{
    call.setReturnValue(0);
    return nullptr;
}

// The operator the call writes for, checked.
int targetOperator(const ProcedureCall& call, ProcSql& sql)
{
    // These checks come before any rights row is read or written. The object is not known here, so
    // administration of it is not covered: each procedure that uses this must call
    // requireAdministrator itself for every object it touches.
    requireClientLogin(call);
    const int loginId = intParam(call, "@LoginID");
    refuseSuperUserTarget(loginId);
    requireOperator(sql, loginId);
    return loginId;
}

// Turns the comma-separated @ObjectList into numbers. Duplicates and order are kept, so the
// callers have to cope with an object named twice.
std::vector<int> objectList(const ProcedureCall& call)
{
    std::vector<int> out;
    for (const QString& o : commaList(textParam(call, "@ObjectList"))) out.push_back(integerOf(o, QStringLiteral("对象")));
    return out;
}

// Operations are bound as text in the statements on TAQ001. Going through a number first gives
// each code one spelling, so whatever integerOf reads as 7 is compared and stored as "7".
QStringList handleList(const ProcedureCall& call)
{
    QStringList out;
    for (const QString& h : commaList(textParam(call, "@HandleList"))) out << QString::number(integerOf(h, QStringLiteral("操作")));
    return out;
}

// Grants each listed object without an operation. Checks and inserts alternate per object, so a
// refusal at the third object comes after the first two were written; undoing those is left to the
// call's transaction.
std::unique_ptr<db::Cursor> addObjects(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const int loginId = targetOperator(call, sql);
    for (int objectNo : objectList(call)) {
        // Asked before the administrator check, so an unknown number is reported as a missing
        // object and not as a lacking right.
        if (!sql.scalar(QStringLiteral("SELECT ObjectNo FROM VAS030_01 WHERE ObjectNo = ?"), {objectNo}))
            throw EDatabaseError(QStringLiteral("对象%1不存在。").arg(objectNo));
        requireAdministrator(call, objectNo);
        // The query leaves HandleNo out on purpose: any row of the object counts, with or without
        // an operation. An operator who already holds operation 3 on object 12 gets no extra bare
        // row, and with the list "12,12" the second pass finds the row the first one inserted.
        if (!sql.scalar(QStringLiteral("SELECT ID FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ?"), {loginId, objectNo}))
            sql.execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo) VALUES (?, ?)"), {loginId, objectNo});
    }
    return done(call);
}

// Takes the listed objects away completely, the bare row and every operation row alike. An object
// the operator does not hold matches nothing and is no error.
std::unique_ptr<db::Cursor> deleteObjects(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const int loginId = targetOperator(call, sql);
    for (int objectNo : objectList(call)) {
        requireAdministrator(call, objectNo);
        // Must run before the delete on TAQ001: the subquery finds the restrictions through the
        // IDs of the rights rows. In the opposite order it would find no IDs and the TAQ004 rows
        // would stay behind without a right.
        sql.execute(QStringLiteral("DELETE FROM TAQ004 WHERE PopeNo IN (SELECT ID FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ?)"),
                    {loginId, objectNo});
        sql.execute(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ?"), {loginId, objectNo});
    }
    return done(call);
}

// Adds operations on a single object. Unlike addObjects, the whole list is checked before the
// first insert. A bare row of the object, if there is one, stays beside the new operation rows.
std::unique_ptr<db::Cursor> addHandles(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const int loginId = targetOperator(call, sql);
    const int objectNo = intParam(call, "@ObjectNo");
    requireAdministrator(call, objectNo);
    const QStringList handles = handleList(call);
    requireOffered(sql, objectNo, handles);
    // The lookup includes HandleNo, so an operation already held is skipped and keeps its ID, and
    // with it the restriction keyed by that ID. A code listed twice is inserted once.
    for (const QString& h : handles)
        if (!sql.scalar(QStringLiteral("SELECT ID FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ? AND HandleNo = ?"),
                        {loginId, objectNo, h}))
            sql.execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, ?, ?)"), {loginId, objectNo, h});
    return done(call);
}

// Removes single operations of one object. The list is not checked against the offered operations,
// so a right to an operation that is no longer offered can still be taken away. A bare row has no
// operation to match and remains.
std::unique_ptr<db::Cursor> deleteHandles(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const int loginId = targetOperator(call, sql);
    const int objectNo = intParam(call, "@ObjectNo");
    requireAdministrator(call, objectNo);
    for (const QString& h : handleList(call)) {
        // All matching IDs are collected, not just the first, so duplicate rows of the same
        // operation go together.
        std::vector<int64_t> ids;
        auto rows = sql.open(QStringLiteral("SELECT ID FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ? AND HandleNo = ?"),
                             {loginId, objectNo, h});
        while (rows->next()) ids.push_back(rows->getInt64(0));
        // The cursor is closed before dropRight runs its own statements on the same connection.
        rows.reset();
        for (int64_t id : ids) dropRight(sql, id);
    }
    return done(call);
}

// The right a restriction hangs on, checked: it holds an operation, and the
// caller administers its object for an operator other than the super user.
int64_t restrictedRight(const ProcedureCall& call, ProcSql& sql)
{
    requireClientLogin(call);
    const int popeNo = intParam(call, "@PopeNo");
    auto rows = sql.open(QStringLiteral("SELECT LoginID, ObjectNo, HandleNo FROM TAQ001 WHERE ID = ?"), {popeNo});
    // A missing row and a row without an operation, whether NULL or blank, get the same refusal: a
    // restriction can hang only on an operation. The NULL test stands before getString so that the
    // text is read only when there is one.
    if (!rows->next() || rows->isNull(2) || rows->getString(2).trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("权限%1不存在。").arg(popeNo));
    const int loginId = int(rows->getInt64(0));
    const int objectNo = int(rows->getInt64(1));
    // Operator and object have been copied out by now, so the cursor can close before the checks
    // below use the connection.
    rows.reset();
    refuseSuperUserTarget(loginId);
    requireAdministrator(call, objectNo);
    return popeNo;
}

// Reads a yes/no parameter sent as text. Blank, "0" and "false" in any case give 0, everything
// else gives 1: " False " becomes 0, "-1" becomes 1.
Variant flag(const ProcedureCall& call, const char* name)
{
    const QString text = textParam(call, name).trimmed();
    return text.isEmpty() || text == u"0" || text.compare(u"false", Qt::CaseInsensitive) == 0 ? 0 : 1;
}

// Replaces the restriction of one right as a whole; nothing of an earlier one is merged in, so the
// caller must send every value it wants kept. All parsing that can refuse the input is done before
// the first delete.
std::unique_ptr<db::Cursor> setRightLeash(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const int64_t popeNo = restrictedRight(call, sql);
    const Variant start = optionalDateParam(call, "@StartTime");
    const Variant end = optionalDateParam(call, "@EndTime");
    // Compared only when both ends are given, since either may stay open. Equal values pass, so a
    // range may start and end at the same moment.
    if (!start.isEmpty() && !end.isEmpty() && end.toDateTime().serial() < start.toDateTime().serial())
        throw EDatabaseError(QStringLiteral("终止时间不能小于起始时间。"));
    // Blank text stays NULL, which keeps "no amount" apart from an amount of 0. Commas are dropped
    // before parsing, so "1,234.50" is stored as 1234.5.
    Variant money = Variant::null();
    if (const QString text = textParam(call, "@Money").trimmed().remove(u','); !text.isEmpty()) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok) throw EDatabaseError(QStringLiteral("“%1”不是有效的金额。").arg(text));
        money = value;
    }
    // Delete and insert together keep at most one TAQ004 row per right, whether or not there was
    // one before.
    sql.execute(QStringLiteral("DELETE FROM TAQ004 WHERE PopeNo = ?"), {popeNo});
    sql.execute(QStringLiteral("INSERT INTO TAQ004 (PopeNo, Company, Dept, Employee, StartTime, EndTime, Money, Customer) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {popeNo, flag(call, "@Company"), flag(call, "@Dept"), flag(call, "@Employee"), start, end, money,
                 flag(call, "@Customer")});
    // IfLeash on the right mirrors whether a TAQ004 row exists; the two must change together, here
    // and in deleteRightLeash.
    sql.execute(QStringLiteral("UPDATE TAQ001 SET IfLeash = 1 WHERE ID = ?"), {popeNo});
    return done(call);
}

// Lifts the restriction but keeps the right itself. Calling it for an unrestricted right changes
// nothing: the delete matches no row and the flag is set to 0 again.
std::unique_ptr<db::Cursor> deleteRightLeash(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const int64_t popeNo = restrictedRight(call, sql);
    sql.execute(QStringLiteral("DELETE FROM TAQ004 WHERE PopeNo = ?"), {popeNo});
    sql.execute(QStringLiteral("UPDATE TAQ001 SET IfLeash = 0 WHERE ID = ?"), {popeNo});
    return done(call);
}

// Every right of the target goes and he gets the source's, restrictions and
// all. The caller must administer every object either of them holds rights
// or restrictions on.
std::unique_ptr<db::Cursor> copyOperatorRights(const ProcedureCall& call)
{
    requireClientLogin(call);
    const int source = intParam(call, "@SrcLoginID");
    const int target = intParam(call, "@DstLoginID");
    // The target's rights are cleared in the copy, so copying an operator to himself would clear
    // the very rows to be copied.
    if (source == target) throw EDatabaseError(QStringLiteral("操作者相同了！"));
    refuseSuperUserTarget(target);
    ProcSql sql(call.connection());
    requireOperator(sql, source);
    requireOperator(sql, target);
    // Objects of both operators count, since the target loses his as surely as he gains the
    // source's. With the source on 3 and 7 and the target on 7 and 9, the caller must administer
    // 3, 7 and 9.
    QSet<int> objects;
    for (const char* table : {"TAQ001", "TAQ010", "TAQ011"}) {
        auto rows = sql.open(QStringLiteral("SELECT DISTINCT ObjectNo FROM %1 WHERE LoginID IN (?, ?) AND ObjectNo IS NOT NULL")
                                 .arg(QLatin1String(table)),
                             {source, target});
        while (rows->next()) objects.insert(int(rows->getInt64(0)));
    }
    // A QSet has no fixed order. Sorting makes the lowest object the caller does not administer
    // the one he is refused for, the same on each attempt.
    QList<int> ordered(objects.begin(), objects.end());
    std::sort(ordered.begin(), ordered.end());
    for (int objectNo : ordered) requireAdministrator(call, objectNo);
    copyRights(sql, source, target, std::nullopt);
    return done(call);
}

} // namespace

// Ties each procedure name to its parameters and its body. The names declared here must match the
// ones the bodies read. Lists are memos because their length has no set limit.
std::vector<ProcedureDefinition> operatorRightRowsProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RAQ001_AddObjects;1"),
                   {returnValue(), input("@LoginID", ftInteger), input("@ObjectList", ftMemo)},
                   addObjects});
    out.push_back({QStringLiteral("RAQ001_DeleteObjects;1"),
                   {returnValue(), input("@LoginID", ftInteger), input("@ObjectList", ftMemo)},
                   deleteObjects});
    out.push_back({QStringLiteral("RAQ001_AddHandles;1"),
                   {returnValue(), input("@LoginID", ftInteger), input("@ObjectNo", ftInteger), input("@HandleList", ftMemo)},
                   addHandles});
    out.push_back({QStringLiteral("RAQ001_DeleteHandles;1"),
                   {returnValue(), input("@LoginID", ftInteger), input("@ObjectNo", ftInteger), input("@HandleList", ftMemo)},
                   deleteHandles});
    // Dates, amount and flags are declared as strings so that blank text can stand for an open
    // end, no amount or an unset flag; setRightLeash does the parsing.
    out.push_back({QStringLiteral("RAQ004_SetLeash;1"),
                   {returnValue(), input("@PopeNo", ftInteger), input("@Company", ftString, 5), input("@Dept", ftString, 5),
                    input("@Employee", ftString, 5), input("@StartTime", ftString, 30), input("@EndTime", ftString, 30),
                    input("@Money", ftString, 30), input("@Customer", ftString, 5)},
                   setRightLeash});
    out.push_back({QStringLiteral("RAQ004_DeleteLeash;1"), {returnValue(), input("@PopeNo", ftInteger)}, deleteRightLeash});
    out.push_back({QStringLiteral("RAQ001_CopyOperatorRights;1"),
                   {returnValue(), input("@SrcLoginID", ftInteger), input("@DstLoginID", ftInteger)},
                   copyOperatorRights});
    return out;
}

} // namespace orvia::procedures
