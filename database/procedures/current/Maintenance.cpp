/*
 * Changes attributes of current-account entries that a client has ticked in a list. For a named
 * list, entryNumbers cuts the text into distinct keys, entryScope turns them into an SQL condition
 * with matching values, and the rows reached are counted against the keys; a difference ends in
 * refuseChanged. The duty and hang writers do this with one UPDATE, while setClass counts
 * beforehand because it writes to a different table. A refusal may come after the UPDATE has run,
 * so it depends on the transaction being rolled back.
 */
#include "database/procedures/current/Maintenance.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/current/EntryRule.h"
#include "database/procedures/current/QueryProcedures.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// Cuts the list at commas, takes one pair of single quotes off an item and drops blanks and
// repeats: "'12', 13,,12" gives 12 and 13. The repeats have to go because callers compare the size
// of this list with a number of rows, and a key named twice still matches one row. A list with
// nothing left in it is refused.
QStringList entryNumbers(const ProcedureCall& call)
{
    QStringList out;
    for (const QString& item : textParam(call, "@CANos").split(u',', Qt::SkipEmptyParts)) {
        QString v = item.trimmed();
        if (v.size() >= 2 && v.startsWith(u'\'') && v.endsWith(u'\'')) v = v.mid(1, v.size() - 2).trimmed();
        if (!v.isEmpty() && !out.contains(v)) out << v;
    }
    if (out.isEmpty()) throw EDatabaseError(QStringLiteral("请先勾选往来记录！"));
    return out;
}

// The entries named, limited to the operator's companies: a condition on TCC010 with its values.
struct EntryScope {
    // `values` holds the keys first and the companies after them, in the order of the marks in
    // `where`.
    QStringList numbers;
    QString where;
    std::vector<Variant> values;
};

// Needs a client login before anything else. The result can stand in any statement on TCC010 that
// has ComNo and CANo in reach.
EntryScope entryScope(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    EntryScope scope{entryNumbers(call), {}, {}};
    scope.where = QStringLiteral("CANo IN (%1)").arg(parameterMarks(scope.numbers.size()));
    for (const QString& n : scope.numbers) scope.values.emplace_back(n);
    // nullopt adds no company condition, while an empty list means no company at all and becomes
    // 1=0, since IN () with nothing inside is not valid SQL.
    if (const auto allowed = current::companiesOfOperator(call.connection(), login, CurrentAccountMaintenanceObject)) {
        scope.where += allowed->isEmpty() ? QStringLiteral(" AND 1=0") : QStringLiteral(" AND ComNo IN (%1)").arg(parameterMarks(allowed->size()));
        for (const QString& c : *allowed) scope.values.emplace_back(c);
    }
    return scope;
}

// One message for both causes, so the caller is not told whether an entry is gone or belongs to
// another company.
void refuseChanged() { throw EDatabaseError(QStringLiteral("所选往来记录已不存在或不在您可操作的公司内，请刷新后重试")); }

// Runs `update` ("UPDATE TCC010 SET … WHERE %1") with `values` first, on exactly the entries named
// that lie in the operator's companies; any other outcome is refused and nothing stays written.
void updateEntries(const ProcedureCall& call, const QString& update, std::vector<Variant> values)
{
    const EntryScope scope = entryScope(call);
    // The SET marks stand before the WHERE marks in the statement, so the scope's values must
    // follow the caller's.
    values.insert(values.end(), scope.values.begin(), scope.values.end());
    // Three keys of which one lies in a foreign company reach two rows, and 2 != 3 refuses the
    // whole call.
    if (ProcSql(call.connection()).execute(update.arg(scope.where), std::span<const Variant>(values)) != scope.numbers.size()) refuseChanged();
}

// Blank text becomes NULL, so an empty parameter clears its column instead of storing an empty
// string.
Variant textOrNull(const ProcedureCall& call, const char* name)
{
    const QString v = textParam(call, name).trimmed();
    return v.isEmpty() ? Variant::null() : Variant(v);
}

// Department and employee are looked up only when given. All three columns are written on each
// call, so a caller that wants to keep one of them must send its present value.
std::unique_ptr<db::Cursor> setDutyInfo(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const Variant dept = textOrNull(call, "@DutyDeptNo"), emp = textOrNull(call, "@DutyManNo");
    if (!dept.isEmpty() && !sql.scalar(QStringLiteral("SELECT DeptNo FROM TAF066 WHERE DeptNo = ?"), {dept}))
        throw EDatabaseError(QStringLiteral("责任部门%1不存在").arg(dept.toString()));
    if (!emp.isEmpty() && !sql.scalar(QStringLiteral("SELECT EmpNo FROM TAF074 WHERE EmpNo = ?"), {emp}))
        throw EDatabaseError(QStringLiteral("责任人%1不存在").arg(emp.toString()));
    updateEntries(call, QStringLiteral("UPDATE TCC010 SET DutyDeptNo = ?, DutyManNo = ?, ContractNo = ? WHERE %1"),
                  {dept, emp, textOrNull(call, "@ContractNo")});
    call.setReturnValue(0);
    return nullptr;
}

// Any number other than 0 is stored as 1.
std::unique_ptr<db::Cursor> setHang(const ProcedureCall& call)
{
    updateEntries(call, QStringLiteral("UPDATE TCC010 SET HangMark = ? WHERE %1"), {Variant(intParam(call, "@HangMark") != 0 ? 1 : 0)});
    call.setReturnValue(0);
    return nullptr;
}

// Accepts a class that is in use (Start1State = 1) and is no other class's parent. Each entry ends
// with exactly one class row.
std::unique_ptr<db::Cursor> setClass(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString type = textParam(call, "@CATypeNo").trimmed();
    if (type.isEmpty() || !sql.scalar(QStringLiteral("SELECT CATypeNo FROM TAC033 WHERE CATypeNo = ? AND Start1State = 1"), {Variant(type)}))
        throw EDatabaseError(QStringLiteral("往来分类%1不存在或已停用").arg(type));
    if (sql.scalar(QStringLiteral("SELECT CATypeNo FROM TAC033 WHERE ParentCATypeNo = ?"), {Variant(type)}))
        throw EDatabaseError(QStringLiteral("往来分类%1下还有分类，请选择末级分类").arg(type));
    const EntryScope scope = entryScope(call);
    // The DELETE and INSERTs below touch TAC034 and carry no company condition, so the entries are
    // counted in TCC010 first.
    auto found = sql.open(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE %1").arg(scope.where), std::span<const Variant>(scope.values));
    if (!found->next() || found->getInt64(0) != scope.numbers.size()) refuseChanged();
    found.reset();
    const QStringList& numbers = scope.numbers;
    std::vector<Variant> args;
    // Only the keys are bound here; the scope's values may also hold companies, for which this
    // DELETE has no marks.
    for (const QString& n : numbers) args.emplace_back(n);
    sql.execute(QStringLiteral("DELETE FROM TAC034 WHERE CANo IN (%1)").arg(parameterMarks(numbers.size())), std::span<const Variant>(args));
    for (const QString& n : numbers) sql.execute(QStringLiteral("INSERT INTO TAC034 (CANo, CATypeNo) VALUES (?, ?)"), {Variant(n), Variant(type)});
    call.setReturnValue(0);
    return nullptr;
}

// Works from the group headers instead of a key list. An entry without MoneyVerifyNo matches no
// header and keeps its class.
std::unique_ptr<db::Cursor> dropBalancedClasses(const ProcedureCall& call)
{
    requireClientLogin(call);
    ProcSql sql(call.connection());
    sql.execute(QStringLiteral("DELETE FROM TAC034 WHERE CANo IN (SELECT E.CANo FROM TCC010 E, TCC009 V "
                               "WHERE V.MoneyVerifyNo = E.MoneyVerifyNo AND V.BlStateMark = 1)"));
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// The names and types declared here have to agree with what the handlers read through textParam
// and intParam.
std::vector<ProcedureDefinition> maintenanceProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CA_SetDutyInfo;1"),
                   {returnValue(), input("@CANos", ftString, 8000), input("@DutyDeptNo", ftString, 20), input("@DutyManNo", ftString, 20),
                    input("@ContractNo", ftString, 50)},
                   setDutyInfo});
    out.push_back({QStringLiteral("CA_SetHang;1"), {returnValue(), input("@CANos", ftString, 8000), input("@HangMark", ftInteger)}, setHang});
    out.push_back({QStringLiteral("CA_SetClass;1"), {returnValue(), input("@CANos", ftString, 8000), input("@CATypeNo", ftString, 20)}, setClass});
    out.push_back({QStringLiteral("CA_DropBalancedClasses;1"), {returnValue()}, dropBalancedClasses});
    // Runs after the last push_back, so a definition added above it gets the flag as well.
    for (ProcedureDefinition& d : out) d.confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
