#include "database/procedures/stock/TransferBooking.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/WriteRights.h"
#include "database/procedures/approval/BillExamineFlow.h"
#include "database/procedures/sales/ClosedMonths.h"
#include "database/procedures/stock/StockBooking.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

const QString Kind = QStringLiteral("TBC007");
const QString InLeg = QStringLiteral("TBC007_1");
constexpr int AppendHandle = 201, ModifyHandle = 203, DeleteHandle = 204, ReferHandle = 290, CancelReferHandle = 291;
constexpr int ConfirmHandle = 249, CancelConfirmHandle = 250;

bool confirmedOnArrival(ProcSql& sql)
{
    auto c = sql.open(QStringLiteral("SELECT StopUseState FROM TAS115 WHERE FunctionNo = '25'"));
    return c->next() && !c->isNull(0) && c->getInt64(0) == 1;
}

// Transfers wait for a check or an audit step.
bool approvedByHand(ProcSql& sql)
{
    auto c = sql.open(QStringLiteral("SELECT COUNT(*) FROM TAS033 WHERE BlKindNo = 'TBC007' AND (IFNeedCheck = 1 OR IfNeedAudit = 1 "
                                     "OR IfNeedAudit2 = 1 OR IfNeedAudit3 = 1)"));
    return c->next() && c->getInt64(0) > 0;
}

QString stateOf(ProcSql& sql, const QString& no)
{
    auto c = sql.open(QStringLiteral("SELECT BlProcStateNo FROM TBC007 WHERE BlKindNo = ? AND BlNo = ?"), {Kind, no});
    if (!c->next()) throw EDatabaseError(QStringLiteral("调拨单“%1”不存在。").arg(no));
    return c->isNull(0) ? QString() : c->getString(0).trimmed();
}

// Both legs; the in-leg too while arrivals are not confirmed, or once this one was.
QString bookTransfer(db::Connection& connection, const QString& no, int operType, bool checkMinStock)
{
    ProcSql sql(connection);
    if (operType == 1) {
        bookLegs(connection, Kind, no, 1, checkMinStock);
        if (!confirmedOnArrival(sql) || stateOf(sql, no) == u"END") bookLegs(connection, InLeg, no, 1, checkMinStock);
    } else if (operType == 2) {
        bookLegs(connection, InLeg, no, 2, checkMinStock);
        bookLegs(connection, Kind, no, 2, checkMinStock);
    }
    return {};
}

// The handles an operation on a transfer may ask for: an edit first takes back what the bill booked.
bool handleAllowed(int operation, int handle)
{
    return operation == handle || (operation == ModifyHandle && handle == DeleteHandle);
}

void calculateTransfer(const ProcedureCall& call)
{
    const QString no = textParam(call, "@BlNo").trimmed();
    bool known = false;
    const int handle = textParam(call, "@HandleNo").trimmed().toInt(&known);
    const bool check = call.param(QStringLiteral("@CheckMinStockMark")).value.toDoubleOr(0.0) != 0;
    requireOperationOnBill(Kind, no);
    if (WriteRights* rights = WriteRights::current(); rights && rights->checks()) {
        const OperationEntry* op = rights->operation();
        if (!op || !handleAllowed(op->handleNo, handle))
            throw EDatabaseError(QStringLiteral("当前操作不能进行调拨单的库存计算“%1”。").arg(handle));
    }
    db::Connection& connection = call.connection();
    QString report;
    switch (known ? handle : 0) {
    case AppendHandle:
    case ModifyHandle:
        // Inside the save's batch: a refusal fails the whole save.
        bookTransfer(connection, no, 1, check);
        break;
    case DeleteHandle:
        bookTransfer(connection, no, 2, check);
        break;
    case ReferHandle:
    case CancelReferHandle:
    case ConfirmHandle:
    case CancelConfirmHandle:
        // A refusal comes back as the report, for the caller to decide on inside its transaction.
        try {
            if (handle == ReferHandle) bookTransfer(connection, no, 1, check);
            else if (handle == CancelReferHandle) bookTransfer(connection, no, 2, check);
            else bookLegs(connection, InLeg, no, handle == ConfirmHandle ? 1 : 2, check);
        } catch (const EDatabaseError& e) {
            report = e.message();
        }
        break;
    default:
        throw EDatabaseError(QStringLiteral("库存计算不认识操作“%1”。").arg(textParam(call, "@HandleNo").trimmed()));
    }
    call.param(QStringLiteral("@StockMarkReport")).value = report.isEmpty() ? Variant::null() : Variant(report);
    call.setReturnValue(0);
}

// "调入确认" (cancel 0) of a transfer in "REA", on its own date, or its cancel (1) of one in "END".
// Only while arrivals are confirmed does the in-leg move here; otherwise it moved with the out-leg,
// and the confirmation is the save's own step.
int confirmTransferIn(const ProcedureCall& call)
{
    const QString no = textParam(call, "@BlNo").trimmed();
    const bool cancel = call.param(QStringLiteral("@Cancel")).value.toDoubleOr(0.0) != 0;
    const Variant date = call.param(QStringLiteral("@AffirmDt")).value;
    ProcSql sql(call.connection());
    const bool onArrival = confirmedOnArrival(sql);
    if (onArrival) {
        requireHandleOnKind(call, Kind, cancel ? CancelConfirmHandle : ConfirmHandle);
    } else {
        if (cancel) throw EDatabaseError(QStringLiteral("调拨单未启用调入确认，不能取消调入确认。"));
        // The automatic confirmation belongs to an operation on the bill.
        requireOperationOnBill(Kind, no);
    }
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    const Variant handler = login && !login->handlerNo.isEmpty() ? Variant(login->handlerNo) : Variant::null();
    QString state = stateOf(sql, no);
    // A bill referred after a hold is "STA" again; with nothing to approve it is as good as approved.
    if (!onArrival && state == u"STA" && !approval::HasExamineSteps(Kind, no, call.connection()) && !approvedByHand(sql))
        state = QStringLiteral("REA");
    if (state != (cancel ? u"END" : u"REA")) return 0;
    if (!closedMonthRefusal(sql, Kind, no).isEmpty())
        throw EDatabaseError(cancel ? QStringLiteral("单据已出账或已结账，无法进行取消调入确认") : QStringLiteral("单据已出账或已结账，无法进行调入确认"));
    if (cancel) {
        bookLegs(call.connection(), InLeg, no, 2, true);
        sql.execute(QStringLiteral("UPDATE TBC007 SET BlProcStateNo = 'REA', InAffirmDt = NULL, InAffirmManNo = NULL "
                                   "WHERE BlKindNo = ? AND BlNo = ? AND BlProcStateNo = 'END'"),
                    {Kind, no});
        return 1;
    }
    if (!date.isEmpty() && sql.scalar(QStringLiteral("SELECT 1 FROM TBC007 WHERE BlKindNo = ? AND BlNo = ? AND OperationDt > ?"),
                                      {Kind, no, date}))
        throw EDatabaseError(QStringLiteral("调入确认时间小于业务日期,不允许保存!"));
    sql.execute(QStringLiteral("UPDATE TBC007 SET BlProcStateNo = 'END', InAffirmDt = COALESCE(?, OperationDt), InAffirmManNo = ? "
                               "WHERE BlKindNo = ? AND BlNo = ? AND BlProcStateNo = ?"),
                {date.isEmpty() ? Variant::null() : date, handler, Kind, no, stateOf(sql, no)});
    if (onArrival) bookLegs(call.connection(), InLeg, no, 1, false);
    return 1;
}

} // namespace

void registerTransferProcedures()
{
    registerStockBooker(Kind, &bookTransfer);
    registerStockHandles(Kind, &calculateTransfer);
    ProcedureRegistry::instance().registerProcedure(
        {QStringLiteral("ConfirmTransferIn;1"),
         {returnValue(), input("@BlNo", ftString, 30), input("@AffirmDt", ftDateTime), input("@Cancel", ftInteger)},
         [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
             call.setReturnValue(confirmTransferIn(call));
             return nullptr;
         }});
}

} // namespace orvia::procedures
