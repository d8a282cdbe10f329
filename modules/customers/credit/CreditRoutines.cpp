/*
 * Changes credit lines in TAF217 and the credit control flag of customers in TAF071, grouping
 * writes that belong together in one TOperationScope that takes effect at its commit. Adding lines
 * also sets the flag, and cancelling clears it along with deleting them. Deliveries hang on lines
 * through TAF218: pendingCreditDeliveries finds the waiting ones, and cancelCredit can push these
 * on before their lines go.
 */
#include "modules/customers/credit/CreditRoutines.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/ApprovalClient.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillFlow.h"
#include "framework/data/bills/TSwitchToPool.h"
#include "framework/data/checks/BillStateChecks.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/db/Field.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/core/DateTime.h"

namespace orvia::modules::customers {

namespace {

constexpr int AuditHandle = 223;
const QString ControlCheck = QStringLiteral("TAF071_CRED");

// inList adds the customers' values to args beside On and returns the text for the IN, so it has
// to run before the statement is executed. Callers open the scope and pass at least one customer.
void setControlFlag(TADOConnection& connection, const QStringList& customers, bool on)
{
    bills::SqlArgs args{{QStringLiteral("On"), Variant(on ? 1 : 0)}};
    const QString in = inList(customers, args);
    bills::execute(connection, QStringLiteral("UPDATE TAF071 SET IfCredStandingContl = :On WHERE CAUnitNo IN (%1)").arg(in), args);
}

} // namespace

// Copies the same values to each customer and leaves the rest to addCreditLineRows; a customer
// listed twice gets two lines.
void addCreditLines(TADOConnection& connection, const QStringList& customers, const CreditLineValues& values, const QString& maker)
{
    std::vector<std::pair<QString, CreditLineValues>> rows;
    for (const QString& customer : customers) rows.emplace_back(customer, values);
    addCreditLineRows(connection, rows, maker);
}

void addCreditLineRows(TADOConnection& connection, const std::vector<std::pair<QString, CreditLineValues>>& rows, const QString& maker)
{
    if (rows.empty()) return;
    TOperationScope scope(connection, TOperation::OfObject(CreditObject, 201));
    QStringList customers;
    for (const auto& row : rows) {
        const CreditLineValues& values = row.second;
        Variant number;
        TBillNumber(&connection, CreditLineKind, 2).GetSaveBillNo(1, number);
        bills::execute(connection,
                       QStringLiteral("INSERT INTO TAF217 (CredStandingNo, CredStandingTypeMark, CustNo, CredStandingSum, CredStandingPeriodLimit, "
                                      "VolidPeriod, OperationDeptList, StopUseState, OperationCom, WorkoutManNo, AuditState) "
                                      "VALUES (:No, :Fixed, :Cust, :Sum, :Period, :Until, :Depts, 1, :Com, :Maker, 0)"),
                       {{QStringLiteral("No"), number},
                        {QStringLiteral("Fixed"), Variant(values.fixed ? 1 : 0)},
                        {QStringLiteral("Cust"), Variant(row.first)},
                        {QStringLiteral("Sum"), Variant(values.sum)},
                        {QStringLiteral("Period"), Variant(values.periodDays)},
                        {QStringLiteral("Until"), Variant(DateTime::fromQDate(values.validUntil))},
                        {QStringLiteral("Depts"), nullIfEmpty(values.departments)},
                        {QStringLiteral("Com"), nullIfEmpty(values.company)},
                        {QStringLiteral("Maker"), nullIfEmpty(maker)}});
        // Rows for A, B and A write three lines, but A is flagged once.
        if (!customers.contains(row.first)) customers << row.first;
    }
    // Inside the scope with the inserts, so no customer is left with a new line but without
    // control.
    setControlFlag(connection, customers, true);
    scope.commit();
}

void grantCredit(TADOConnection& connection, const QStringList& customers)
{
    if (customers.isEmpty()) return;
    TOperationScope scope(connection, TOperation::OfObject(CreditObject, 201));
    setControlFlag(connection, customers, true);
    scope.commit();
}

std::vector<PendingDelivery> pendingCreditDeliveries(TADOConnection& connection, const QStringList& customers)
{
    std::vector<PendingDelivery> out;
    if (customers.isEmpty()) return out;
    bills::SqlArgs args;
    const QString in = inList(customers, args);
    // Goes from the customers' lines through TAF218 to the deliveries. A delivery tied to two
    // lines of one customer would come back twice without DISTINCT, and could then be pushed
    // twice.
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT DISTINCT S.BlKindNo, S.BlNo, S.ComNo, S.OperationDt, U.CAUnitNo, U.CAUnitNm FROM TAF217 L "
                                               "JOIN TAF218 B ON B.CredStandingNo = L.CredStandingNo JOIN TAF071 U ON U.CAUnitNo = L.CustNo "
                                               "JOIN TBC003 S ON S.BlKindNo = B.BlKindNo AND S.BlNo = B.BlNo "
                                               "WHERE L.CustNo IN (%1) AND B.CredStandingExamineState = 0 AND S.BlProcStateNo = 'MAK' "
                                               "ORDER BY U.CAUnitNm, S.BlNo")
                                    .arg(in),
                                args);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // A delivery dated in a month its company closed stays as it is.
        const TField& day = rows->FieldByName(QStringLiteral("OperationDt"));
        // The null test comes first so that the date is only read when there is one. With March
        // the last closed month, a delivery of 31 March is skipped and one of 1 April is kept.
        if (day.IsNull() ||
            !checks::IsAfterCheckoutMonth(QStringLiteral("SETTLEACCOUNT"), fieldText(*rows, QStringLiteral("ComNo")), day.AsDateTime(), &connection))
            continue;
        out.push_back({fieldText(*rows, QStringLiteral("BlKindNo")), fieldText(*rows, QStringLiteral("BlNo")),
                       fieldText(*rows, QStringLiteral("CAUnitNo")), fieldText(*rows, QStringLiteral("CAUnitNm"))});
    }
    return out;
}

namespace {

// What each delivery's push needs to know, read before the transaction (whose writes wait for its commit).
struct PushPlan {
    PendingDelivery bill;
    bool enterPool = false;
};

// Moves one delivery out of its draft by a fixed chain: state, stock, pool where planned, approval
// steps, examination marks. It opens no scope, so it must run inside the caller's; a failure at a
// later step then also undoes the earlier ones.
void pushDelivery(TADOConnection& connection, const PushPlan& plan, bool checkStep, const QString& examiner, const DateTime& now,
                  const QString& productCode)
{
    const PendingDelivery& d = plan.bill;
    const bills::SqlArgs bill{{QStringLiteral("Kind"), Variant(d.kind)}, {QStringLiteral("No"), Variant(d.billNo)}};
    const auto setState = [&](const char* state) {
        bills::SqlArgs args = bill;
        args.push_back({QStringLiteral("State"), Variant(QLatin1String(state))});
        bills::execute(connection, QStringLiteral("UPDATE TBC003 SET BlProcStateNo = :State WHERE BlKindNo = :Kind AND BlNo = :No"), args);
    };
    setState("STA");
    TADOStoredProc stock;
    stock.Prepare(connection, QStringLiteral("Time_calculate;1"));
    stock.Parameters().ParamByName(QStringLiteral("@BlKindNo")).SetValue(Variant(d.kind));
    stock.Parameters().ParamByName(QStringLiteral("@BlNo")).SetValue(Variant(d.billNo));
    // Out of the draft, the delivery's stock is booked (1: book; the draft had none).
    stock.Parameters().ParamByName(QStringLiteral("@OperType")).SetValue(Variant(1));
    stock.ExecProc();
    // With a check step the delivery stays at STA for approval. Without one it goes straight on to
    // REA, and only then into the pool, since the plan was judged for the REA state.
    if (!checkStep) {
        setState("REA");
        if (plan.enterPool) {
            TSwitchToPool pool(&connection);
            pool.BlKindNo = d.kind;
            pool.BlNo = d.billNo;
            pool.EnterPool();
        }
    }
    approval::QueueBillExamineFlow(productCode, d.kind, d.billNo, connection);
    approval::SetCurrentExamineStep(productCode, d.kind, d.billNo, connection, true);
    bills::SqlArgs marks = bill;
    marks.push_back({QStringLiteral("Man"), nullIfEmpty(examiner)});
    marks.push_back({QStringLiteral("At"), Variant(now)});
    // Matched by delivery, not by line, so one update marks the examinations of all lines the
    // delivery is tied to.
    bills::execute(connection,
                   QStringLiteral("UPDATE TAF218 SET CredStandingExamineState = 1, CredStandingExamineManNo = :Man, CredStandingExamineTime = :At, "
                                  "Memo = NULL WHERE BlKindNo = :Kind AND BlNo = :No"),
                   marks);
}

} // namespace

// Works in two phases: plans and server time are read first, then a single scope pushes the
// deliveries, clears the flags and deletes the lines. No customers means nothing is done, even
// when push holds deliveries.
void cancelCredit(TADOConnection& connection, const QStringList& customers, const std::vector<PendingDelivery>& push,
                  const QString& examiner, const QString& productCode)
{
    if (customers.isEmpty()) return;
    std::vector<PushPlan> plans;
    bool checkStep = false;
    if (!push.empty()) {
        const BillKindMarks marks = ReadBillKindMarks(QStringLiteral("TBC003"), &connection);
        // Read once for the whole push; check set without levels counts as having no check step.
        checkStep = marks.hasLevels && marks.check;
        for (const PendingDelivery& d : push) {
            bills::TBillFlow flow;
            flow.Connection = &connection;
            flow.BlNo = d.billNo;
            // Pool entry needs all four: no check step, a kind that may enter at REA, a delivery
            // that needs the mark, and no current-account record yet, which keeps one from being
            // entered twice.
            const bool enter = !checkStep && checks::CanBillPutToPool(d.kind, QStringLiteral("REA")) && flow.NeedsCAMark(d.kind, d.billNo) &&
                               !checks::HasCurrentAccountRecord(d.kind, d.billNo, &connection);
            plans.push_back({d, enter});
        }
    }
    // One reading for the whole push, so its examinations carry the same time; with nothing to
    // push the server isn't asked.
    const DateTime now = push.empty() ? DateTime() : GetServerDateTime(&connection);
    TOperationScope scope(connection, TOperation::OfObject(CreditObject, 204));
    for (const PushPlan& plan : plans) pushDelivery(connection, plan, checkStep, examiner, now, productCode);
    setControlFlag(connection, customers, false);
    bills::SqlArgs args;
    const QString in = inList(customers, args);
    // Takes out all lines of the customers, whatever their use or audit state.
    bills::execute(connection, QStringLiteral("DELETE FROM TAF217 WHERE CustNo IN (%1)").arg(in), args);
    scope.commit();
}

void auditCreditLine(TADOConnection& connection, const QString& line, bool audit, const QString& auditor)
{
    TOperationScope scope(connection, TOperation::OfObject(CreditObject, AuditHandle));
    // Taking the audit back sets the state to 0 and clears the auditor, so no name stays on an
    // unaudited line.
    bills::execute(connection, QStringLiteral("UPDATE TAF217 SET AuditState = :State, AuditMan = :Man WHERE CredStandingNo = :No"),
                   {{QStringLiteral("State"), Variant(audit ? 1 : 0)},
                    {QStringLiteral("Man"), audit ? nullIfEmpty(auditor) : Variant::null()},
                    {QStringLiteral("No"), Variant(line)}});
    scope.commit();
}

void setCreditLineInUse(TADOConnection& connection, const QString& line, bool inUse)
{
    writeUseState(connection, CreditLineKind, QStringLiteral("TAF217"), QStringLiteral("CredStandingNo"), line, inUse, CreditLineKind,
                  inUse ? QStringLiteral("START") : QStringLiteral("STOP"));
}

// The flags are split so that at most two updates are needed: A on, B off, C on gives A and C in
// one, B in the other.
void setCreditControl(TADOConnection& connection, const std::map<QString, bool>& flags)
{
    if (flags.empty()) return;
    QStringList on, off;
    for (const auto& [unit, flag] : flags) (flag ? on : off) << unit;
    TOperationScope scope(connection, TOperation::OfObject(CreditObject, 203));
    if (!on.isEmpty()) setControlFlag(connection, on, true);
    if (!off.isEmpty()) setControlFlag(connection, off, false);
    // Only customers losing control are checked, and the checks are queued before the commit so
    // that they belong to the same operation.
    for (const QString& unit : off) queueCustomerCheck(connection, ControlCheck, unit, QStringLiteral("SAVE"));
    scope.commit();
}

} // namespace orvia::modules::customers
