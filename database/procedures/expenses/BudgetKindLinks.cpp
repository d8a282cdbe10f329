/*
 * Replaces the lists linked to a budget kind, and copies the whole set from one kind to another.
 * setLinks checks the operation right, locks the kind's row and passes the wanted list to the
 * setter that @What names; the setter compares it with the stored rows and writes only when they
 * differ. copyKind uses setSubjects too, but replaces the target's department rows as a whole.
 * TAC073 holds two sorts of rows: a null WorkoutManNo links a department to the kind, a filled one
 * names a preparer within that department.
 */
#include "database/procedures/expenses/BudgetKindLinks.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

#include <QStringList>

namespace orvia::procedures {

namespace {

const QString Kind = QStringLiteral("TAC003");
// The operation that both procedures ask for on the kinds' object before they touch a list.
constexpr int ModifyHandle = 203;

// Trims the items, drops blank ones and keeps the first of those that differ only in case: "A,
// b,,a" gives A and b. The inserts below rely on this to write no item twice.
QStringList listParam(const ProcedureCall& call, const char* name)
{
    QStringList out;
    for (QString item : textParam(call, name).split(u',', Qt::SkipEmptyParts))
        if (item = item.trimmed(); !item.isEmpty() && !out.contains(item, Qt::CaseInsensitive)) out << item;
    return out;
}

// Reads the first column of a result into a list; a null keeps its place as an empty string.
QStringList column(ProcSql& sql, const QString& text, std::initializer_list<Variant> args)
{
    QStringList out;
    auto rows = sql.open(text, args);
    while (rows->next()) out << (rows->isNull(0) ? QString() : rows->getString(0).trimmed());
    return out;
}

// Letter case is ignored. Without order, equal sizes plus membership stand for equality, which
// counts on lists free of duplicates: A,B and b,a agree.
bool sameList(const QStringList& a, const QStringList& b, bool ordered)
{
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (ordered ? a[i].compare(b[i], Qt::CaseInsensitive) != 0 : !b.contains(a[i], Qt::CaseInsensitive)) return false;
    return true;
}

void requireKind(ProcSql& sql, const QString& kind)
{
    // The self-assignment locks the kind's row, so another change of the same kind's links waits
    // for this transaction; the count tells whether the kind exists. It has to come before the
    // stored lists are read.
    if (sql.execute(QStringLiteral("UPDATE TAC003 SET BudgetKindNo = BudgetKindNo WHERE BudgetKindNo = ?"), {Variant(kind)}) != 1)
        throw EDatabaseError(QStringLiteral("预算种类“%1”不存在！").arg(kind));
}

// True when something was written.
bool setSubjects(ProcSql& sql, const QString& kind, const QStringList& subjects)
{
    // Read in list order with ID settling ties, since a changed order alone is a difference:
    // stored A,B against wanted B,A is rewritten as B = 1, A = 2.
    const QStringList stored = column(sql, QStringLiteral("SELECT BudgetSubjectNo FROM TAC002 WHERE BudgetKindNo = ? ORDER BY ListSn, ID"), {Variant(kind)});
    if (sameList(stored, subjects, true)) return false;
    sql.execute(QStringLiteral("DELETE FROM TAC002 WHERE BudgetKindNo = ?"), {Variant(kind)});
    int sn = 0;
    for (const QString& s : subjects)
        sql.execute(QStringLiteral("INSERT INTO TAC002 (BudgetKindNo, BudgetSubjectNo, ListSn, PayoutType) VALUES (?, ?, ?, 0)"),
                    {Variant(kind), Variant(s), Variant(++sn)});
    return true;
}

// Writes the difference only: from A,B to B,C it deletes A and inserts C, and leaves B's rows
// alone so that B keeps its preparers.
bool setDepartments(ProcSql& sql, const QString& kind, const QStringList& departments)
{
    const QStringList stored =
        column(sql, QStringLiteral("SELECT DeptNo FROM TAC073 WHERE BudgetKindNo = ? AND WorkoutManNo IS NULL ORDER BY ID"), {Variant(kind)});
    if (sameList(stored, departments, false)) return false;
    // Looks at preparer rows as well as department rows, so a department present only through its
    // preparers is cleared too. The delete has no condition on WorkoutManNo, which is how the
    // preparers go along.
    for (const QString& d : column(sql, QStringLiteral("SELECT DISTINCT DeptNo FROM TAC073 WHERE BudgetKindNo = ? ORDER BY DeptNo"), {Variant(kind)}))
        if (!departments.contains(d, Qt::CaseInsensitive))
            sql.execute(QStringLiteral("DELETE FROM TAC073 WHERE BudgetKindNo = ? AND DeptNo = ?"), {Variant(kind), Variant(d)});
    for (const QString& d : departments)
        if (!stored.contains(d, Qt::CaseInsensitive))
            sql.execute(QStringLiteral("INSERT INTO TAC073 (BudgetKindNo, DeptNo, WorkoutManNo) VALUES (?, ?, NULL)"), {Variant(kind), Variant(d)});
    return true;
}

bool setPreparers(ProcSql& sql, const QString& kind, const QString& dept, const QStringList& employees)
{
    if (dept.isEmpty()) throw EDatabaseError(QStringLiteral("没有选择预算部门，无法设置预算编制人！"));
    // The department's own row must exist first, otherwise preparers would hang under a department
    // the kind does not link.
    if (!sql.scalar(QStringLiteral("SELECT ID FROM TAC073 WHERE BudgetKindNo = ? AND DeptNo = ? AND WorkoutManNo IS NULL"), {Variant(kind), Variant(dept)}))
        throw EDatabaseError(QStringLiteral("部门“%1”不是该预算种类的预算部门！").arg(dept));
    const QStringList stored = column(sql, QStringLiteral("SELECT WorkoutManNo FROM TAC073 WHERE BudgetKindNo = ? AND DeptNo = ? AND WorkoutManNo IS NOT NULL"),
                                      {Variant(kind), Variant(dept)});
    if (sameList(stored, employees, false)) return false;
    // Preparers that stay keep their rows. An empty list removes them all, while the department's
    // own row remains because only filled WorkoutManNo values were read.
    for (const QString& e : stored)
        if (!employees.contains(e, Qt::CaseInsensitive))
            sql.execute(QStringLiteral("DELETE FROM TAC073 WHERE BudgetKindNo = ? AND DeptNo = ? AND WorkoutManNo = ?"),
                        {Variant(kind), Variant(dept), Variant(e)});
    for (const QString& e : employees)
        if (!stored.contains(e, Qt::CaseInsensitive))
            sql.execute(QStringLiteral("INSERT INTO TAC073 (BudgetKindNo, DeptNo, WorkoutManNo) VALUES (?, ?, ?)"), {Variant(kind), Variant(dept), Variant(e)});
    return true;
}

std::unique_ptr<db::Cursor> setLinks(const ProcedureCall& call)
{
    requireHandleOnKind(call, Kind, ModifyHandle);
    ProcSql sql(call.connection());
    const QString kind = textParam(call, "@BudgetKindNo").trimmed();
    requireKind(sql, kind);
    const QString what = textParam(call, "@What").trimmed().toLower();
    const QStringList list = listParam(call, "@List");
    bool written = false;
    if (what == u"subjects") written = setSubjects(sql, kind, list);
    else if (what == u"departments") written = setDepartments(sql, kind, list);
    else if (what == u"preparers") written = setPreparers(sql, kind, textParam(call, "@DeptNo").trimmed(), list);
    else throw EDatabaseError(QStringLiteral("未知的预算种类设置“%1”。").arg(what));
    // 1 tells the caller that rows changed, 0 that the stored list already matched.
    call.setReturnValue(written ? 1 : 0);
    return nullptr;
}

std::unique_ptr<db::Cursor> copyKind(const ProcedureCall& call)
{
    requireHandleOnKind(call, Kind, ModifyHandle);
    ProcSql sql(call.connection());
    const QString from = textParam(call, "@From").trimmed(), to = textParam(call, "@To").trimmed();
    if (to.isEmpty()) throw EDatabaseError(QStringLiteral("请选择目的预算种类！"));
    if (from.compare(to, Qt::CaseInsensitive) == 0) throw EDatabaseError(QStringLiteral("目的预算种类不能是源预算种类！"));
    // Both kinds are locked before the first read, so neither side's links change through these
    // procedures during the copy.
    requireKind(sql, from);
    requireKind(sql, to);
    // The target's subjects are numbered anew instead of taking over the source's ListSn: a source
    // with 10 and 20 is written as 1 and 2.
    setSubjects(sql, to, column(sql, QStringLiteral("SELECT BudgetSubjectNo FROM TAC002 WHERE BudgetKindNo = ? ORDER BY ListSn, ID"), {Variant(from)}));
    // The old rows go first, or the insert would add the source's rows beside them. That insert
    // carries WorkoutManNo over as it is, so department rows and preparer rows come across in one
    // statement.
    sql.execute(QStringLiteral("DELETE FROM TAC073 WHERE BudgetKindNo = ?"), {Variant(to)});
    sql.execute(QStringLiteral("INSERT INTO TAC073 (BudgetKindNo, DeptNo, WorkoutManNo) SELECT ?, DeptNo, WorkoutManNo FROM TAC073 WHERE BudgetKindNo = ?"),
                {Variant(to), Variant(from)});
    // Here 0 means done, unlike in setLinks, where it means that nothing was written.
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> budgetKindLinkProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SetBudgetKindLinks;1"),
                   {returnValue(), input("@BudgetKindNo", ftString, 20), input("@What", ftString, 20), input("@DeptNo", ftString, 20),
                    input("@List", ftString, 8000)},
                   setLinks});
    out.push_back({QStringLiteral("CopyBudgetKind;1"), {returnValue(), input("@From", ftString, 20), input("@To", ftString, 20)}, copyKind});
    return out;
}

} // namespace orvia::procedures
