/*
 * Approves payment plan rows and contract payment stages, or cancels their approval, through one
 * procedure for each. Both find the contract from the row's ID, lock the contract's row, test the
 * row's state and then write. An approval stores the amount and day the caller confirms and must
 * keep the total within the contract's sum: a plan row is tested before the write, a stage after
 * it. A refusal is thrown, which skips the commit.
 */
#include "database/procedures/contracts/PlanRowAudit.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/contracts/ContractSumChecks.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <cmath>

namespace orvia::procedures {

namespace {

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

std::unique_ptr<db::Cursor> auditPlanRow(const ProcedureCall& call)
{
    // The right is asked on one fixed kind, so it can be tested before the plan row is read; a
    // stage's right depends on the kind found in its row.
    requireHandleOnKind(call, QString::fromLatin1(PlanListKind), PlanAuditHandle);
    // The approver is the client's operator, the super user included.
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    const int64_t id = intParam(call, "@ID");
    const bool approve = intParam(call, "@Audit") != 0;
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    auto row = sql.open(QStringLiteral("SELECT BlKindNo, BlNo, AuditState, PaySum FROM VBF001 WHERE ID = ?"), {Variant(id)});
    if (!row->next()) refuse(QStringLiteral("付款计划不存在！"));
    const QString kind = row->getString(0).trimmed(), no = row->getString(1).trimmed();
    const bool approved = !row->isNull(2) && row->getInt64(2) != 0;
    // A null paid sum counts as zero, so a row without payments can have its approval cancelled.
    const Currency paid = row->isNull(3) ? Currency() : row->getCurrency(3);
    row.reset();
    // Batches on one contract wait for each other here.
    sql.execute(QStringLiteral("UPDATE TBC046 SET BlNo = BlNo WHERE BlKindNo = ? AND BlNo = ?"), {Variant(kind), Variant(no)});
    if (approve) {
        if (approved) refuse(QStringLiteral("该付款计划已审定！"));
        // The amount and the day are read only for an approval; a cancellation may leave both
        // empty.
        const Variant sumParam = call.param(QStringLiteral("@Sum")).value;
        const Variant dayParam = call.param(QStringLiteral("@Dt")).value;
        if (dayParam.isEmpty() || dayParam.isNull()) refuse(QStringLiteral("付款日期不能为空!"));
        // An empty amount becomes zero and is then refused by the test for more than 0.
        const Currency sum = sumParam.isEmpty() || sumParam.isNull() ? Currency() : sumParam.toCurrency();
        if (!(sum > Currency())) refuse(QStringLiteral("金额必须大于0！"));
        // The row's own stored amount is left out because the confirmed one replaces it. With a
        // contract sum of 1000 and other rows totalling 700, an approval of 300 passes and 300.01
        // is refused, whatever this row held before.
        const Variant others = *sql.scalar(QStringLiteral("SELECT COALESCE(SUM(Sum), 0) FROM TBF001 WHERE BlKindNo = ? AND BlNo = ? AND ID <> ?"),
                                          {Variant(kind), Variant(no), Variant(id)});
        const Variant contractSum =
            *sql.scalar(QStringLiteral("SELECT COALESCE(ContractSum, 0) FROM TBC046 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(kind), Variant(no)});
        if (others.toCurrency() + sum > contractSum.toCurrency())
            refuse(QStringLiteral("金额合计不能大于合同金额！"));
        // Only the calendar day is kept; a time of day sent along is dropped.
        const QDate day = dayParam.toDateTime().toQDateTime(Qt::UTC).date();
        // The confirmed amount and day overwrite the planned ones. The state test in the WHERE
        // clause keeps a row that is already approved from being written again.
        sql.execute(QStringLiteral("UPDATE TBF001 SET AuditState = 1, Sum = ?, GathPayFundDt = ?, AuditManNo = ?, AuditTime = ? "
                                   "WHERE ID = ? AND COALESCE(AuditState, 0) = 0"),
                    {Variant(sum), Variant(DateTime::fromQDate(day)), login ? Variant(login->handlerNo.trimmed()) : Variant::null(),
                     Variant(DateTime::fromQDate(BusinessClock::currentDate())), Variant(id)});
    } else {
        if (!approved) refuse(QStringLiteral("该付款计划未审定！"));
        // Only a paid sum of exactly zero lets the cancellation through, so a negative one blocks
        // it as well.
        if (paid != Currency()) refuse(QStringLiteral("该付款计划已付款，不能取消审定！"));
        // Only the audit fields are reset; the amount and day stored by the approval stay, and the
        // earlier planned values do not come back.
        sql.execute(QStringLiteral("UPDATE TBF001 SET AuditState = 0, AuditManNo = NULL, AuditTime = NULL WHERE ID = ? AND AuditState = 1"),
                    {Variant(id)});
    }
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// A contract's payment stage (TBF002): audited by an operator holding the contract kind's audit, with the amount and
// due day he confirms; the ratio follows the amount, and the stages stay within the contract's sum. The audit is
// cancelled only while nothing was applied for or paid on the stage.
std::unique_ptr<db::Cursor> auditContractStage(const ProcedureCall& call)
{
    // The stage is read before the right is tested, since its row tells which kind the operator
    // must hold the right on.
    const int64_t id = intParam(call, "@ID");
    const bool approve = intParam(call, "@Audit") != 0;
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    auto row = sql.open(QStringLiteral("SELECT BlKindNo, BlNo, AuditState, ApplySum, PaySum FROM VBF002 WHERE ID = ?"), {Variant(id)});
    if (!row->next()) refuse(QStringLiteral("付款分期不存在！"));
    const QString kind = row->getString(0).trimmed(), no = row->getString(1).trimmed();
    const bool approved = !row->isNull(2) && row->getInt64(2) != 0;
    // Either an applied or a paid amount other than zero makes the stage settled; nulls count as
    // nothing.
    const bool settled = (!row->isNull(3) && row->getCurrency(3) != Currency()) || (!row->isNull(4) && row->getCurrency(4) != Currency());
    row.reset();
    const std::optional<OperatorLogin> login = requireHandleOnKind(call, kind, StageAuditHandle);
    // Setting the number to itself changes no data but takes the row lock, before the contract's
    // sum is read for the ratio.
    sql.execute(QStringLiteral("UPDATE TBC046 SET BlNo = BlNo WHERE BlKindNo = ? AND BlNo = ?"), {Variant(kind), Variant(no)});
    if (approve) {
        if (approved) refuse(QStringLiteral("该付款分期已审定！"));
        const Variant sumParam = call.param(QStringLiteral("@Sum")).value;
        const Variant dayParam = call.param(QStringLiteral("@Dt")).value;
        const Currency sum = sumParam.isEmpty() || sumParam.isNull() ? Currency() : sumParam.toCurrency();
        if (!(sum > Currency())) refuse(QStringLiteral("付款金额必须大于0"));
        if (dayParam.isEmpty() || dayParam.isNull()) refuse(QStringLiteral("付款日期不能为空!"));
        const QDate day = dayParam.toDateTime().toQDateTime(Qt::UTC).date();
        // The ratio is a percentage of this sum: 1000 of 3000 gives 3333.33, rounded to 3333,
        // stored as 33.33. A half goes to the even side, so 1 of 800 gives 12.5, then 12, then
        // 0.12. With a sum of zero or less the stored ratio is kept, which avoids dividing by
        // zero.
        const Currency total =
            sql.scalar(QStringLiteral("SELECT COALESCE(ContractSum, 0) FROM TBC046 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(kind), Variant(no)})
                ->toCurrency();
        // The ratio follows the amount confirmed, two decimals, a half to the even neighbour.
        const Variant ratio = total > Currency() ? Variant(std::nearbyint(sum.toDouble() * 10000.0 / total.toDouble()) / 100.0)
                                                 : *sql.scalar(QStringLiteral("SELECT Scale FROM TBF002 WHERE ID = ?"), {Variant(id)});
        sql.execute(QStringLiteral("UPDATE TBF002 SET AuditState = 1, Sum = ?, Scale = ?, MustGathPayDt = ?, AuditManNo = ?, AuditTime = ? "
                                   "WHERE ID = ? AND COALESCE(AuditState, 0) = 0"),
                    {Variant(sum), ratio, Variant(DateTime::fromQDate(day)), login ? Variant(login->handlerNo.trimmed()) : Variant::null(),
                     Variant(DateTime::fromQDate(BusinessClock::currentDate())), Variant(id)});
        // Must follow the update, because it adds up the stored stages, this one included. Ratios
        // of 60 and 30 beside a new 10.01 make 100.01 and are refused. It also numbers new rows,
        // may reset the contract's sum from its lines, and tests the plan rows and progress
        // stages, so a fault there stops this approval too.
        if (const QString refusal = contractSumRefusal(sql, kind, no); !refusal.isEmpty()) refuse(refusal);
    } else {
        if (!approved) refuse(QStringLiteral("该付款分期未审定！"));
        // Cancelling would free an amount that an application or payment already rests on.
        if (settled) refuse(QStringLiteral("该付款分期已申请或付款，不能消审！"));
        sql.execute(QStringLiteral("UPDATE TBF002 SET AuditState = 0, AuditManNo = NULL, AuditTime = NULL WHERE ID = ? AND AuditState = 1"),
                    {Variant(id)});
    }
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// Both procedures take the same parameters, and each returns 0 and no rows on success.
std::vector<ProcedureDefinition> planRowAuditProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("AuditPlanRow"),
                   {returnValue(), input("@ID", ftInteger), input("@Audit", ftInteger), input("@Sum", ftCurrency), input("@Dt", ftDateTime)},
                   auditPlanRow});
    out.push_back({QStringLiteral("AuditContractStage"),
                   {returnValue(), input("@ID", ftInteger), input("@Audit", ftInteger), input("@Sum", ftCurrency), input("@Dt", ftDateTime)},
                   auditContractStage});
    return out;
}

} // namespace orvia::procedures
