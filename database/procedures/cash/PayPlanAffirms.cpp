/*
 * Writes or clears the plan confirmation on rows of TCB020, once the caller's login and pool
 * membership are checked. Both handlers take the login first, then test that each application
 * exists before asking who manages its pool, so an unknown number is reported as missing and not
 * as a lack of rights. Refusals leave as EDatabaseError with the text for the user; success is
 * return value 0 and no cursor.
 */
#include "database/procedures/cash/PayPlanAffirms.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"

namespace orvia::procedures {

namespace {

// Falls back to the employee number when TAF074 has no row or no name, so a refusal still says who
// was refused.
QString operatorName(ProcSql& sql, const OperatorLogin& login)
{
    const auto name = sql.scalar(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = ?"), {Variant(login.handlerNo.trimmed())});
    return name && !name->isNull() ? name->toString().trimmed() : login.handlerNo.trimmed();
}

// Whether the operator is one of the managers of the application's pool: whole items of the pool's list, never a part of one.
bool managesPool(ProcSql& sql, const QString& application, const std::optional<OperatorLogin>& login)
{
    if (!login || login->isSuperUser()) return true;
    // An empty pool number on the application counts as none, and the company's pool from TBF013_1
    // takes its place.
    const auto managers = sql.scalar(QStringLiteral("SELECT P.ManageEmpNoList FROM TCB020 A JOIN TBF013 P ON P.PayPlanPoolNo = COALESCE(NULLIF(A.PayPlanPoolNo, ''), "
                                                    "(SELECT C.PayPlanPoolNo FROM TBF013_1 C WHERE C.ComNo = A.ComNo)) WHERE A.BlNo = ?"),
                                     {Variant(application)});
    // With no pool found, or a pool without a manager list, only the super user or a call without
    // a login gets through.
    if (!managers || managers->isNull()) return false;
    const QString me = login->handlerNo.trimmed();
    for (const QString& item : managers->toString().split(u',', Qt::SkipEmptyParts))
        if (!me.isEmpty() && item.trimmed() == me) return true;
    return false;
}

// Trims the items and drops blanks and repeats in the order given: "A1, A2,,A1" gives A1 and A2,
// so each application is updated once.
QStringList applications(const QString& list)
{
    QStringList out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts))
        if (const QString no = item.trimmed(); !no.isEmpty() && !out.contains(no)) out << no;
    return out;
}

void requireApplication(ProcSql& sql, const QString& no)
{
    if (!sql.scalar(QStringLiteral("SELECT BlNo FROM TCB020 WHERE BlNo = ?"), {Variant(no)}))
        throw EDatabaseError(QStringLiteral("付款申请单%1不存在！").arg(no));
}

std::unique_ptr<db::Cursor> setAffirm(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    const QStringList nos = applications(textParam(call, "@BlNos"));
    if (nos.isEmpty()) throw EDatabaseError(QStringLiteral("请选择付款申请单！"));
    // The day is required even when @Passed is 0, because both updates below write PayDt.
    const Variant payDay = call.param(QStringLiteral("@PayDt")).value;
    if (payDay.isNull()) throw EDatabaseError(QStringLiteral("请输入确定付款日期！"));
    const bool passed = intParam(call, "@Passed") != 0;
    for (const QString& no : nos) {
        requireApplication(sql, no);
        // A missing login passes managesPool, so login is set wherever the refusal dereferences
        // it. The check runs per application, after the updates of those earlier in the list.
        if (!managesPool(sql, no, login))
            throw EDatabaseError(QStringLiteral("%1不是单据(%2)付款计划池的管理员，不能进行付款确认操作！").arg(operatorName(sql, *login), no));
        if (passed)
            sql.execute(QStringLiteral("UPDATE TCB020 SET PlanAffirmManNo = ?, PlanAffirmTime = ?, PlanAffirmState = 1, PayDt = ? WHERE BlNo = ?"),
                        {login && !login->handlerNo.trimmed().isEmpty() ? Variant(login->handlerNo.trimmed()) : Variant::null(),
                         Variant(BusinessClock::now()), payDay, Variant(no)});
        else
            sql.execute(QStringLiteral("UPDATE TCB020 SET PlanAffirmManNo = NULL, PlanAffirmTime = NULL, PlanAffirmState = 0, PayDt = ? WHERE BlNo = ?"),
                        {payDay, Variant(no)});
    }
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> cancelAffirm(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    const QString no = textParam(call, "@BlNo").trimmed();
    requireApplication(sql, no);
    // Held until the commit, so a payment made meanwhile waits and is then held to the plan as it stands.
    sql.execute(QStringLiteral("UPDATE TCB020 SET BlNo = BlNo WHERE BlNo = ?"), {Variant(no)});
    // Any payment bill drawn from the application blocks the cancel, whatever its state. The read
    // must follow the update above, which takes the row first.
    if (sql.scalar(QStringLiteral("SELECT PayBN FROM TCB002 WHERE OriginBlKindNo = 'TCB020' AND OriginBlNo = ?"), {Variant(no)}))
        throw EDatabaseError(QStringLiteral("该付款申请单已付款，不能取消计划确认！"));
    if (!managesPool(sql, no, login))
        throw EDatabaseError(QStringLiteral("%1不是该付款计划池的管理员，不能进行此操作！").arg(operatorName(sql, *login)));
    // PayDt keeps its value here, unlike a call of setAffirm with @Passed 0, which overwrites it.
    sql.execute(QStringLiteral("UPDATE TCB020 SET PlanAffirmManNo = NULL, PlanAffirmTime = NULL, PlanAffirmState = 0 WHERE BlNo = ?"), {Variant(no)});
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> payPlanAffirmProcedures()
{
    std::vector<ProcedureDefinition> out;
    // The parameter names must match those the handlers read.
    out.push_back({QStringLiteral("SetPayPlanAffirm;1"),
                   {returnValue(), input("@BlNos", ftString, 8000), input("@PayDt", ftDateTime), input("@Passed", ftInteger)}, setAffirm});
    out.push_back({QStringLiteral("CancelPayPlanAffirm;1"), {returnValue(), input("@BlNo", ftString, 30)}, cancelAffirm});
    for (ProcedureDefinition& d : out) d.confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
