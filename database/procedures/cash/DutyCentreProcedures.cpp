/*
 * Keeps the department links (TCB027) and company links (TCB032) of the centres in TCB026. Each
 * procedure first asks for the modify right; the two that save then hold the centre's row before
 * they touch its links, which also proves that the centre exists. Departments are added or edited
 * link by link with a range of months, while companies are replaced as a whole list. A refusal is
 * thrown, and links written earlier in the same call are left to the transaction to undo.
 */
#include "database/procedures/cash/DutyCentreProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

constexpr int DutyCentresObject = 3002;
constexpr int ModifyHandle = 203;

// A call without a login and the super user pass without a look at the rights. For others the
// refusal uses the operation's name from the rights, or "修改" when they hold none.
void requireCentresModifyRight(const ProcedureCall& call)
{
    std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    const auto rights = readRights(call.connection(), login->loginId);
    if (!rights->holds(DutyCentresObject, ModifyHandle))
        throw EDatabaseError(noOperationRightMessage(QStringLiteral("责任中心"),
                                                     rights->handleName(ModifyHandle).isEmpty() ? QStringLiteral("修改") : rights->handleName(ModifyHandle)));
}

// Gives the trimmed, distinct items in their order: "A, B,,A" becomes A and B. The callers read an
// empty result differently: saveDepts refuses it, saveComs takes it as no companies.
QStringList listParam(const ProcedureCall& call, const char* name)
{
    QStringList out;
    for (const QString& item : textParam(call, name).split(u',', Qt::SkipEmptyParts))
        if (const QString v = item.trimmed(); !v.isEmpty() && !out.contains(v)) out << v;
    return out;
}

// The first day of the parameter's month; null for none.
Variant monthParam(const ProcedureCall& call, const char* name)
{
    const Variant v = call.param(QString::fromLatin1(name)).value;
    // A date with serial 0 counts as no date, like an empty value. Any other is moved to the first
    // of its month, 17 May to 1 May, so later comparisons go by month and ignore the day.
    if (v.isEmpty() || v.toDateTime().serial() == 0) return Variant::null();
    const QDate day = v.toDateTime().date();
    return Variant(DateTime::fromDate(day.year(), day.month(), 1));
}

// Holds the centre's row until the commit, so that its links are written by one client at a time.
void holdCentre(ProcSql& sql, const QString& centre)
{
    // The update changes nothing; its row count doubles as the test that the centre exists.
    if (centre.isEmpty() || sql.execute(QStringLiteral("UPDATE TCB026 SET StopUseState = StopUseState WHERE DutyCenterNo = ?"), {Variant(centre)}) == 0)
        throw EDatabaseError(QStringLiteral("责任中心“%1”不存在！").arg(centre));
}

std::unique_ptr<db::Cursor> saveDepts(const ProcedureCall& call)
{
    requireCentresModifyRight(call);
    ProcSql sql(call.connection());
    const QString centre = textParam(call, "@DutyCenterNo").trimmed();
    holdCentre(sql, centre);
    const Variant start = monthParam(call, "@StartYearMonth"), end = monthParam(call, "@EndYearMonth");
    if (start.isNull()) throw EDatabaseError(QStringLiteral("请设置起始年月！"));
    // The same month for start and end is allowed and makes a link of one month.
    if (!end.isNull() && end.toDateTime().serial() < start.toDateTime().serial()) throw EDatabaseError(QStringLiteral("结束年月不能早于起始年月！"));
    // A positive @ID edits that one link and returns before @DeptNos is read, so the department
    // stays. Zero or less goes on to add links.
    if (const int id = intParam(call, "@ID"); id > 0) {
        if (sql.execute(QStringLiteral("UPDATE TCB027 SET DutyCenterNo = ?, StartYearMonth = ?, EndYearMonth = ? WHERE ID = ?"),
                        {Variant(centre), start, end, Variant(id)}) == 0)
            throw EDatabaseError(QStringLiteral("该部门关联已不存在！"));
        return nullptr;
    }
    const QStringList depts = listParam(call, "@DeptNos");
    if (depts.isEmpty()) throw EDatabaseError(QStringLiteral("请选择部门！"));
    // A department that does not exist stops the loop after earlier ones were inserted, and the
    // exception gives up those too.
    for (const QString& dept : depts) {
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAF066 WHERE DeptNo = ?"), {Variant(dept)}))
            throw EDatabaseError(QStringLiteral("部门“%1”不存在！").arg(dept));
        sql.execute(QStringLiteral("INSERT INTO TCB027 (DutyCenterNo, DeptNo, StartYearMonth, EndYearMonth) VALUES (?, ?, ?, ?)"),
                    {Variant(centre), Variant(dept), start, end});
    }
    return nullptr;
}

// A link that is already gone is not an error, and the centre's row is not held for this.
std::unique_ptr<db::Cursor> deleteDept(const ProcedureCall& call)
{
    requireCentresModifyRight(call);
    ProcSql sql(call.connection());
    sql.execute(QStringLiteral("DELETE FROM TCB027 WHERE ID = ?"), {Variant(intParam(call, "@ID"))});
    return nullptr;
}

std::unique_ptr<db::Cursor> saveComs(const ProcedureCall& call)
{
    requireCentresModifyRight(call);
    ProcSql sql(call.connection());
    const QString centre = textParam(call, "@DutyCenterNo").trimmed();
    holdCentre(sql, centre);
    // The old list goes first and the new one is written in full. Since the centre is held by
    // then, two clients saving the same centre follow one another, and the result is one client's
    // list and not a mixture of both.
    sql.execute(QStringLiteral("DELETE FROM TCB032 WHERE DutyCenterNo = ?"), {Variant(centre)});
    for (const QString& company : listParam(call, "@ComNos")) {
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAF022 WHERE ComNo = ?"), {Variant(company)}))
            throw EDatabaseError(QStringLiteral("公司“%1”不存在！").arg(company));
        sql.execute(QStringLiteral("INSERT INTO TCB032 (DutyCenterNo, ComNo) VALUES (?, ?)"), {Variant(centre), Variant(company)});
    }
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> dutyCentreProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SaveDutyCenterDepts;1"),
                   {returnValue(), input("@ID", ftInteger), input("@DutyCenterNo", ftWideString, 20), input("@DeptNos", ftMemo),
                    input("@StartYearMonth", ftDateTime), input("@EndYearMonth", ftDateTime)},
                   saveDepts});
    out.push_back({QStringLiteral("DeleteDutyCenterDept;1"), {returnValue(), input("@ID", ftInteger)}, deleteDept});
    out.push_back({QStringLiteral("SaveDutyCenterComs;1"), {returnValue(), input("@DutyCenterNo", ftWideString, 20), input("@ComNos", ftMemo)},
                   saveComs});
    return out;
}

} // namespace orvia::procedures
