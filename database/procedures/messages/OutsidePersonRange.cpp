/*
 * Works out which employees limit an operator and turns that list into a filter on units and
 * persons. outsidePersonRange reads the operator's row once; getRange then opens the units or
 * persons in range as a cursor, while personsOutsideRange tests given numbers one at a time. Both
 * put the employee list into a subquery with four places, so the marks and the bound values must
 * agree in number and order. When a limited range holds no employees, both bind one empty value so
 * that the IN lists stay valid SQL.
 */
#include "database/procedures/messages/OutsidePersonRange.h"

#include "database/procedures/ProcedureSupport.h"

#include "database/procedures/ActingOperator.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// A leash item may come quoted; "-1" and blanks say nothing.
QStringList leashItems(const QString& text)
{
    // The quotes come off before the tests, so a quoted "-1" is dropped like a bare one. For
    // example "'A1', A1,-1, " yields the single item A1: the second is a duplicate, the third says
    // nothing and the last is blank.
    QStringList out;
    for (QString item : text.split(u',', Qt::SkipEmptyParts)) {
        item = item.trimmed();
        if (item.size() >= 2 && item.startsWith(u'\'') && item.endsWith(u'\'')) item = item.mid(1, item.size() - 2).trimmed();
        if (!item.isEmpty() && item != u"-1" && !out.contains(item)) out << item;
    }
    return out;
}

// The statement's "%1" places each take the employees' list; the values in
// the same order, once per place.
std::vector<Variant> repeated(const QStringList& employees, int places)
{
    // Employees A and B with 4 places give A, B, A, B, A, B, A, B. Each place takes the whole list
    // before the next begins, which is the order in which the marks stand in the statement.
    std::vector<Variant> out;
    for (int i = 0; i < places; ++i)
        for (const QString& e : employees) out.push_back(Variant(e));
    return out;
}

// The units in range, as a statement whose "%1" places are the employees.
const QString& unitsOfEmployees()
{
    // One arg() call replaces every "%1", so three marks in the list become twelve in the
    // statement. Whoever adds or removes a branch must also change the 4 that getRange passes to
    // repeated().
    static const QString sql = QStringLiteral(
        "SELECT CustNo FROM TAD006 WHERE EmpNo IN (%1) "
        "UNION SELECT P.CustNo FROM TAD007 P INNER JOIN TAD012 L ON L.CAManNo = P.CustManNo WHERE L.EmpNo IN (%1) "
        "UNION SELECT CAUnitNo FROM TAF071 WHERE StopUseState = 1 AND ManageManNo IN (%1) "
        "UNION SELECT CustNo FROM TAD007 WHERE ManageManNo IN (%1)");
    return sql;
}

const QString& personsOfEmployees()
{
    // Four places here too, matching the 4 used by both callers. The branches do not test whether
    // the person is in use; the callers do that in their own outer conditions.
    static const QString sql = QStringLiteral(
        "SELECT CustManNo FROM TAD007 WHERE CustNo IN (SELECT CustNo FROM TAD006 WHERE EmpNo IN (%1)) "
        "UNION SELECT CAManNo FROM TAD012 WHERE EmpNo IN (%1) "
        "UNION SELECT CustManNo FROM TAD007 WHERE CustNo IN (SELECT CAUnitNo FROM TAF071 WHERE StopUseState = 1 AND ManageManNo IN (%1)) "
        "UNION SELECT CustManNo FROM TAD007 WHERE ManageManNo IN (%1)");
    return sql;
}

std::unique_ptr<db::Cursor> getRange(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const OutsidePersonRange range = outsidePersonRange(sql, requireClientLogin(call));
    const int kind = intParam(call, "@Kind");
    if (kind != 1 && kind != 2) throw EDatabaseError(QStringLiteral("范围类别“%1”无效。").arg(kind));
    call.param(QStringLiteral("@Unlimited")).value = Variant(range.unlimited ? 1 : 0);
    call.setReturnValue(0);
    const QString list = parameterMarks(std::max<qsizetype>(1, range.employees.size()));
    // The mark count above has a minimum of one to match this one-item list. Two employees give
    // two marks per place and eight bound values; none give one mark per place and four values.
    QStringList employees = range.employees.isEmpty() ? QStringList{QString()} : range.employees;
    if (kind == 1) {
        const QString base = QStringLiteral("SELECT CAUnitNo, CAUnitNm, CAUnitTypeNo FROM TAF071 WHERE StopUseState = 1");
        if (range.unlimited) return sql.open(base + QStringLiteral(" ORDER BY CAUnitNm"));
        const std::vector<Variant> args = repeated(employees, 4);
        return sql.open(base + QStringLiteral(" AND CAUnitNo IN (") + unitsOfEmployees().arg(list) + QStringLiteral(") ORDER BY CAUnitNm"),
                        std::span<const Variant>(args));
    }
    const QString base = QStringLiteral("SELECT CustNo, CustNm, Name, MobileNo, CustManNo, CustManPartNo FROM VAD007 WHERE StopUseState = 1");
    if (range.unlimited) return sql.open(base + QStringLiteral(" ORDER BY CustNm, Name"));
    const std::vector<Variant> args = repeated(employees, 4);
    return sql.open(base + QStringLiteral(" AND CustManNo IN (") + personsOfEmployees().arg(list) + QStringLiteral(") ORDER BY CustNm, Name"),
                    std::span<const Variant>(args));
}

} // namespace

OutsidePersonRange outsidePersonRange(ProcSql& sql, const std::optional<OperatorLogin>& login)
{
    OutsidePersonRange range;
    // The range starts as unlimited, so an early return means no limit.
    if (!login || login->isSuperUser()) return range;
    auto row = sql.open(QStringLiteral("SELECT EmpLeash, DeptLeash FROM TAQ005 WHERE LoginID = ?"), {Variant(login->loginId)});
    if (!row->next()) return range;
    const QStringList employees = leashItems(row->value(0).toStringOr(QString()));
    const QStringList departments = leashItems(row->value(1).toStringOr(QString()));
    row.reset();
    // A list of employees wins outright: with both leashes filled, the departments are not looked
    // up at all.
    if (!employees.isEmpty()) {
        range.unlimited = false;
        range.employees = employees;
    } else if (!departments.isEmpty()) {
        // Set before the query, so departments without employees in use leave a limited range with
        // an empty list and not an unlimited one.
        range.unlimited = false;
        std::vector<Variant> args;
        for (const QString& d : departments) args.push_back(Variant(d));
        auto rows = sql.open(QStringLiteral("SELECT DISTINCT EmpNo FROM TAF183 WHERE StopUseState = 1 AND DeptNo IN (%1)").arg(parameterMarks(departments.size())),
                             std::span<const Variant>(args));
        while (rows->next()) range.employees << rows->getString(0).trimmed();
    }
    return range;
}

QStringList personsOutsideRange(ProcSql& sql, const OutsidePersonRange& range, const QStringList& numbers)
{
    QStringList outside;
    for (const QString& no : numbers) {
        // Even an unlimited operator gets a number reported as outside when no person in use has
        // it.
        bool inside = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TAD007 WHERE CustManNo = ? AND StopUseState = 1"), {Variant(no)})
                          .value_or(Variant(0))
                          .toInt() > 0;
        if (inside && !range.unlimited) {
            const QStringList employees = range.employees.isEmpty() ? QStringList{QString()} : range.employees;
            // The person's number fills the first mark, ahead of the four copies of the list: two
            // employees make nine values in all.
            std::vector<Variant> args{Variant(no)};
            const std::vector<Variant> more = repeated(employees, 4);
            args.insert(args.end(), more.begin(), more.end());
            auto hit = sql.open(QStringLiteral("SELECT CustManNo FROM TAD007 WHERE CustManNo = ? AND CustManNo IN (") +
                                    personsOfEmployees().arg(parameterMarks(employees.size())) + u')',
                                std::span<const Variant>(args));
            inside = hit->next();
        }
        if (!inside) outside << no;
    }
    return outside;
}

std::vector<ProcedureDefinition> outsidePersonProcedures()
{
    return {{QStringLiteral("GetOutsidePersonRange"), {returnValue(), input("@Kind", ftInteger), output("@Unlimited", ftInteger)}, getRange}};
}

} // namespace orvia::procedures
