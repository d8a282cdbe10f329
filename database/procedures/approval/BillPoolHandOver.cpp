/*
 * Translates a change between two bill states into a pool move and carries it out through stored
 * procedures. Both states are first turned into their order numbers, from which the bill-state
 * rule picks enter, leave or stay. Entering also depends on the bill's pool mark; leaving does
 * not. An operation and its log entry belong together, so a failed log raises and the caller has
 * to roll back.
 */
#include "database/procedures/approval/BillPoolHandOver.h"
#include "platform/core/BusinessClock.h"

#include "database/procedures/PlainName.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/ExamineProcedureCall.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

namespace orvia::approval {

using procedures::ProcSql;

BillPoolHandOver::BillPoolHandOver(db::Connection& connection, const QString& kind, QString loginInstanceId)
    : m_connection(connection), m_kind(kind), m_loginInstanceId(std::move(loginInstanceId))
{
}

// Looks at the states alone, not the pool mark: it can answer true for a cash bill that apply()
// then keeps out of the pool.
bool BillPoolHandOver::movesPool(const QString& oldState, const QString& newState) const
{
    return bills::poolMoveFor(m_kind, bills::GetBillStateOrder(oldState), bills::GetBillStateOrder(newState)) !=
           bills::PoolMove::Stay;
}

void BillPoolHandOver::apply(const QString& billNo, const QString& oldState, const QString& newState) const
{
    switch (bills::poolMoveFor(m_kind, bills::GetBillStateOrder(oldState), bills::GetBillStateOrder(newState))) {
    case bills::PoolMove::Enter:
        if (needsPoolMark(billNo)) run(bills::enterPoolOperation(), billNo);
        break;
    // Leaves without asking for the mark or checking for an entry; callers that need such a check
    // make it themselves before calling run().
    case bills::PoolMove::Leave: run(bills::deletePoolOperation(), billNo); break;
    case bills::PoolMove::Stay: break;
    }
}

bool BillPoolHandOver::needsPoolMark(const QString& billNo) const
{
    const auto source = bills::gathPayTypeSource(m_kind);
    if (!source) return true;
    ProcSql sql(m_connection);
    const auto type = sql.scalar(QStringLiteral("SELECT GathPayTypeNo FROM %1 WHERE %2 = ?")
                                     .arg(procedures::plainIdentifier(source->table),
                                          procedures::plainIdentifier(source->keyField)),
                                 {billNo});
    // A missing bill or a null type is looked up as an empty type number. No matching row, a null
    // mark and 0 all mean no pool entry; a mark of 1 means entry.
    const auto mark = sql.scalar(QStringLiteral("SELECT CAMark FROM TAS025 WHERE GathPayKindNo = ?"),
                                 {type && !type->isEmpty() ? type->toString() : QString()});
    return mark && !mark->isEmpty() && mark->toInt64() != 0;
}

void BillPoolHandOver::run(const bills::PoolOperation& operation, const QString& billNo) const
{
    callByName(m_connection, operation.procedure,
               {{QStringLiteral("@BlKindNo"), m_kind}, {QStringLiteral("@BlNo"), billNo}, {QStringLiteral("@CANo"), Variant::null()}});
    // The answer about ending a login is the client's to act on, not the server's.
    try {
        // Logged after the pool procedure has succeeded, so an operation that raises gets no log
        // entry.
        callByName(m_connection, QStringLiteral("RAS060;1"),
                   {{QStringLiteral("@LoginInstanceId"), m_loginInstanceId},
                    {QStringLiteral("@BlKindNo"), m_kind},
                    {QStringLiteral("@BlNo"), billNo},
                    {QStringLiteral("@Operation"), operation.logText},
                    {QStringLiteral("@OperTime"), BusinessClock::now()},
                    {QStringLiteral("@Note"), QString()}});
    } catch (const std::exception&) {
        // Replaces whatever the log call raised with one message, and still raises so that the
        // pool change is not kept without its log entry when the caller rolls back.
        throw EDatabaseError(QStringLiteral("无法记录操作日志，请通知系统管理员。"));
    }
}

} // namespace orvia::approval
