/*
 * Runs a bill through its kind's approval order: starts it, records and cancels answers, and
 * derives the state from the answers found. The owner sets Connection, the kind and BillNo first,
 * since every query is keyed by them. Stored procedures create the order and record the answers,
 * while rights, counts and cancelling are plain SQL on TAW003 and TAW004. No state is kept in the
 * object: it is counted afresh after each answer and passed to OnStateChange. The handlers are
 * optional and may veto a start or narrow an approver's rights.
 */
#include "database/procedures/approval/Examine.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/ExamineProcedureCall.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

namespace orvia::approval {

using procedures::ProcSql;

// These codes are not ExamineReturnType values: 1 gives INS here, while return type 1
// (ExamineUnanswered) leads to STA in GetExamineState.
void GetExamineStateCode(int code, QString& state)
{
    switch (code) {
    case 0: state = QStringLiteral("STA"); break;
    case 1: state = QStringLiteral("INS"); break;
    case 2: state = QStringLiteral("REA"); break;
    default: break;
    }
}

db::Connection& TExamine::connection() const
{
    // Connection is a plain pointer set by the owner; a forgotten one becomes a database error
    // instead of a null dereference.
    if (!Connection) throw EDatabaseError(QStringLiteral("审批对象没有连接"));
    return *Connection;
}

QString TExamine::FlowSwitchColumn()
{
    // TAW011 is a table of every account set: no need to look it up in the catalogue first.
    return QStringLiteral("(SELECT CASE WHEN COUNT(*) = 1 THEN MAX(IfStartExamineFlow) END FROM TAW011 WHERE BlKindNo = ?)");
}

void TExamine::SetBillKind(const QString& kind)
{
    // An aggregate without GROUP BY yields one row even for an unknown kind, so a missing or
    // duplicate TAW011 row shows up as null, not as an empty result.
    auto rows = ProcSql(connection()).open(QStringLiteral("SELECT ") + FlowSwitchColumn(), {kind});
    SetBillKind(kind, rows->next() ? rows->value(0) : Variant());
}

void TExamine::SetBillKind(const QString& kind, const Variant& flowSwitch)
{
    m_kind = kind;
    // Null becomes the empty string, which means no usable switch. A switch of 0 is kept as "0"
    // and is not empty, so it is left to IsExamineFlowStarted to read it.
    m_flowSwitch = flowSwitch.isEmpty() ? QString() : QString::number(flowSwitch.toInt64());
}

bool TExamine::IsExamineFlowStarted()
{
    // The stored switch just saves a query when the kind had no single row. Otherwise the value is
    // read again, so a switch changed since SetBillKind takes effect.
    if (m_flowSwitch.isEmpty()) return false;
    auto rows = ProcSql(connection()).open(QStringLiteral("SELECT IfStartExamineFlow FROM TAW011 WHERE BlKindNo = ?"), {m_kind});
    if (!rows->next()) return false;
    const Variant v = rows->value(0);
    // A second row for the kind makes the switch ambiguous and counts as off, in line with the
    // COUNT(*) = 1 test of FlowSwitchColumn.
    if (rows->next()) return false;
    return !v.isEmpty() && v.toInt64() != 0;
}

int TExamine::StartExamine()
{
    int result = 0;
    if (IsExamineFlowStarted()) {
        // One answered row is enough to refuse a restart, so given answers are not replaced by a
        // new order.
        const bool answered = ProcSql(connection())
                                  .scalar(QStringLiteral("SELECT ID FROM TAW004 WHERE BlTypeNo = ? AND BlNo = ? AND "
                                                         "ExamineTime IS NOT NULL"),
                                          {m_kind, BillNo})
                                  .has_value();
        if (answered) {
            result = -1;
        } else {
            bool allow = true;
            if (OnBeforeStart) OnBeforeStart(m_kind, BillNo, allow);
            if (allow) {
                InsertExamineOrder();
                result = GetExamineReturnType();
            } else {
                result = -1;
            }
        }
    }
    // A refused start (-1) reports no state. Result 0, from a kind without flow or an order
    // without approvers, reports REA; the other results report STA.
    if (OnStateChange && result >= 0) OnStateChange(m_kind, BillNo, result == 0 ? QStringLiteral("REA") : QStringLiteral("STA"));
    return result;
}

bool TExamine::InsertExamineOrder()
{
    const ProcedureResult r = callByName(connection(), QStringLiteral("Paw_InsertExamineOrder;1"),
                                         {{QStringLiteral("@ExamineBlKindNo"), m_kind}, {QStringLiteral("@BillNo"), BillNo}});
    // The return code is taken by position, as the first parameter of the result. A missing or
    // null code reads as 0, which is success.
    const Variant code = r.parameters.empty() ? Variant() : r.parameters.front().value;
    switch (code.isEmpty() ? 0 : int(code.toInt64())) {
    case 1: throw EDatabaseError(QStringLiteral("和单据对应的审批流还没有定义"));
    case 2: throw EDatabaseError(QStringLiteral("插入审批次序表出错"));
    case 3: throw EDatabaseError(QStringLiteral("插入审批过程记录表出错"));
    case 4: throw EDatabaseError(QStringLiteral("还没有定义和该单据种类对应的审批视图"));
    case 5: throw EDatabaseError(QStringLiteral("和单据对应的审批流还没有设置完成"));
    default: return true;
    }
}

bool TExamine::DeleteExamineOrder(QString* error)
{
    // Errors, a missing connection included, end here as a false result, so a caller that needs
    // the deletion must test it. The commit is reached after both deletes succeeded.
    try {
        db::Transaction tx(connection());
        ProcSql sql(connection());
        sql.execute(QStringLiteral("DELETE FROM TAW003 WHERE BlTypeNo = ? AND BlNo = ?"), {m_kind, BillNo});
        sql.execute(QStringLiteral("DELETE FROM TAW004 WHERE BlTypeNo = ? AND BlNo = ?"), {m_kind, BillNo});
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        if (error) *error = QString::fromUtf8(e.what());
        return false;
    }
}

int TExamine::GetExamineReturnType()
{
    ProcSql sql(connection());
    const auto count = [&](const QString& text) {
        auto v = sql.scalar(text, {m_kind, BillNo});
        return v ? int(v->toInt64()) : 0;
    };
    const int approvers = count(QStringLiteral("SELECT COUNT(*) FROM TAW003 WHERE BlTypeNo = ? AND BlNo = ?"));
    const int yes = count(QStringLiteral("SELECT COUNT(*) FROM TAW004 WHERE BlTypeNo = ? AND BlNo = ? AND ExamineResultNo = 'YES'"));
    const int no = count(QStringLiteral("SELECT COUNT(*) FROM TAW004 WHERE BlTypeNo = ? AND BlNo = ? AND ExamineResultNo = 'NO'"));
    // With 3 approvers, 2 YES and no NO give ExamineUnderWay, as does a single NO; 3 YES give
    // ExamineAllYes. Testing for no approvers first matters, because 0 YES would otherwise read as
    // unanswered.
    if (approvers == 0) return ExamineNoApprovers;
    if (yes == 0 && no == 0) return ExamineUnanswered;
    if (yes == approvers) return ExamineAllYes;
    return ExamineUnderWay;
}

void TExamine::GetExamineState(QString& state)
{
    switch (GetExamineReturnType()) {
    case ExamineUnanswered: state = QStringLiteral("STA"); break;
    case ExamineUnderWay: state = QStringLiteral("INS"); break;
    // Covers both ExamineAllYes and ExamineNoApprovers: a bill nobody has to approve counts as
    // REA.
    default: state = QStringLiteral("REA"); break;
    }
    if (OnStateChange) OnStateChange(m_kind, BillNo, state);
}

bool TExamine::CanExamine(const QString& approver, int kind)
{
    ProcSql sql(connection());
    const auto exists = [&](const QString& text, std::initializer_list<Variant> args) {
        return sql.scalar(text, args).has_value();
    };
    if (kind == 0 || kind == 1) {
        // A NO from someone else blocks both answers. The approver's own NO doesn't, so it can
        // still be turned into a YES.
        if (exists(QStringLiteral("SELECT ID FROM TAW004 WHERE BlTypeNo = ? AND BlNo = ? AND ExamineManNo <> ? AND "
                                  "ExamineResultNo = 'NO'"),
                   {m_kind, BillNo, approver}))
            return false;
        // The answer already given can't be given again. The IS NULL test is needed because in SQL
        // a comparison with NULL is not true, which would shut out those who haven't answered.
        const QString avoid = kind == 0 ? QStringLiteral("YES") : QStringLiteral("NO");
        return exists(QStringLiteral("SELECT ID FROM TAW004 WHERE BlTypeNo = ? AND BlNo = ? AND ExamineManNo = ? AND "
                                     "(ExamineResultNo IS NULL OR ExamineResultNo <> ?)"),
                      {m_kind, BillNo, approver, avoid});
    }
    if (kind == 2) {
        // Cancelling is open just to approvers who answered in the highest answered layer. With
        // answers in layers 1 and 2, one from layer 1 is refused. No answers, or a top layer of 0
        // or below, refuse everyone.
        auto top = sql.scalar(QStringLiteral("SELECT MAX(COALESCE(ExamineLayNo, -1)) FROM TAW004 WHERE BlTypeNo = ? AND "
                                             "BlNo = ? AND ExamineTime IS NOT NULL"),
                              {m_kind, BillNo});
        if (!top || top->isEmpty() || top->toInt64() <= 0) return false;
        return exists(QStringLiteral("SELECT ID FROM TAW004 WHERE BlTypeNo = ? AND BlNo = ? AND ExamineManNo = ? AND "
                                     "ExamineTime IS NOT NULL AND COALESCE(ExamineLayNo, -1) = ?"),
                      {m_kind, BillNo, approver, *top});
    }
    return false;
}

void TExamine::GetExamineRights(const QString& approver, bool& mayAgree, bool& mayDisagree, bool& mayCancel)
{
    mayAgree = mayDisagree = mayCancel = false;
    bool agree = true, disagree = true, cancel = true;
    // The handler can take rights away but not grant them: what it leaves true must still pass
    // CanExamine.
    if (OnExamineRights) OnExamineRights(m_kind, BillNo, agree, disagree, cancel);
    if (agree) mayAgree = CanExamine(approver, 0);
    if (disagree) mayDisagree = CanExamine(approver, 1);
    if (cancel) mayCancel = CanExamine(approver, 2);
}

void TExamine::Agree(const QString& approver, QString& newState)
{
    newState.clear();
    // A refusal raises no error; newState stays empty, and that is how the caller can tell.
    // ExecExamine has no such test of its own.
    if (!CanExamine(approver, 0)) return;
    ExecExamine(approver, QStringLiteral("YES"));
    GetExamineState(newState);
}

void TExamine::Disagree(const QString& approver, QString& newState)
{
    newState.clear();
    if (!CanExamine(approver, 1)) return;
    ExecExamine(approver, QStringLiteral("NO"));
    GetExamineState(newState);
}

void TExamine::ExecExamine(const QString& approver, const QString& answer)
{
    const ProcedureResult r = callByName(connection(), QStringLiteral("Paw_Examine;1"),
                                         {{QStringLiteral("@BillNo"), BillNo},
                                          {QStringLiteral("@BlTypeNo"), m_kind},
                                          {QStringLiteral("@ExamineManNo"), approver},
                                          {QStringLiteral("@ExamineResultNo"), answer}});
    const Variant code = r.parameters.empty() ? Variant() : r.parameters.front().value;
    if (!code.isEmpty() && code.toInt64() == 1) throw EDatabaseError(QStringLiteral("审批执行错误"));
}

void TExamine::CancelExamine(const QString& approver, QString& newState)
{
    newState.clear();
    if (!CanExamine(approver, 2)) return;
    {
        db::Transaction tx(connection());
        ProcSql sql(connection());
        // Clears all of this approver's answers on the bill, whatever their layer, so the lowest
        // open layer has to be read back afterwards.
        sql.execute(QStringLiteral("UPDATE TAW004 SET ExamineTime = NULL, ExamineResultNo = NULL WHERE BlTypeNo = ? AND "
                                   "BlNo = ? AND ExamineManNo = ?"),
                    {m_kind, BillNo, approver});
        auto lowest = sql.scalar(QStringLiteral("SELECT MIN(ExamineLayNo) FROM TAW004 WHERE BlTypeNo = ? AND BlNo = ? AND "
                                                "ExamineTime IS NULL"),
                                 {m_kind, BillNo});
        // Rows above the lowest open layer depended on the answer now withdrawn. If layer 2 is
        // cancelled while layer 3 is open, the lowest is 2 and the rows of layer 3 go.
        if (lowest && !lowest->isEmpty())
            sql.execute(QStringLiteral("DELETE FROM TAW004 WHERE BlTypeNo = ? AND BlNo = ? AND ExamineLayNo > ?"),
                        {m_kind, BillNo, *lowest});
        tx.commit();
    }
    // Stands after the commit, so OnStateChange isn't called inside this transaction.
    GetExamineState(newState);
}

} // namespace orvia::approval
