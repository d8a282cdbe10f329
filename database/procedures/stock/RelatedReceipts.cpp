/*
 * Moves the receipts written for linked sales between MAK and REA, either by the buyer's
 * confirmation or along with the sale. Three work functions share one signature, and step wraps
 * each as a procedure taking a trimmed bill number. confirm and cancel return 1 for a bill they
 * moved and 0 for one not in their starting state; what forbids the move is thrown. followSale
 * takes the sale's number instead and works on the receipt that names it. When rights are checked,
 * each function first makes sure that the running operation covers its bill.
 */
#include "database/procedures/stock/RelatedReceipts.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/WriteRights.h"
#include "database/procedures/sales/ClosedMonths.h"
#include "database/procedures/stock/StockBooking.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

namespace orvia::procedures {

namespace {

const QString Kind = QStringLiteral("TBC001_3");
constexpr int ConfirmHandle = 2318;
constexpr int CancelHandle = 2319;

// Only the confirmation (or its withdrawal) of this very bill may move it.
void requireOperation(const QString& blNo, bool confirm)
{
    // Without a rights context, or with one that does not check, the call is let through. With
    // checks on, a missing operation is refused just like a wrong one.
    WriteRights* rights = WriteRights::current();
    if (!rights || !rights->checks()) return;
    const OperationEntry* op = rights->operation();
    // Object, handle and bill number must all fit, so the right to confirm does not serve for a
    // withdrawal, nor for a bill outside the operation's list.
    const bool onBill = op && op->objectNo == rights->rightsNow().objectOfKind(Kind) &&
                        op->handleNo == (confirm ? ConfirmHandle : CancelHandle) &&
                        std::any_of(op->billNos.begin(), op->billNos.end(), [&](const QString& no) { return no.trimmed() == blNo; });
    if (!onBill)
        throw EDatabaseError(confirm ? QStringLiteral("只有进货确认时才能确认关联进货单。")
                                     : QStringLiteral("只有取消进货确认时才能取消关联进货单的确认。"));
}

// The state is held trimmed and in upper case, and NULL columns as empty texts, so callers can
// compare directly.
struct Receipt {
    QString state, salesNo;
};

Receipt receiptOf(ProcSql& sql, const QString& blNo)
{
    auto c = sql.open(QStringLiteral("SELECT BlProcStateNo, ShiftToBN FROM TBC001 WHERE BlKindNo = ? AND BlNo = ?"), {Kind, blNo});
    if (!c->next()) throw EDatabaseError(QStringLiteral("关联进货单%1不存在。").arg(blNo));
    return {c->isNull(0) ? QString() : c->getString(0).trimmed().toUpper(), c->isNull(1) ? QString() : c->getString(1).trimmed()};
}

void refuse(const QString& head, const QString& blNo, const QString& reason)
{
    throw EDatabaseError(QStringLiteral("%1（%2）\n\r%3").arg(head, blNo, reason));
}

int confirm(db::Connection& connection, const QString& blNo)
{
    requireOperation(blNo, true);
    ProcSql sql(connection);
    const Receipt r = receiptOf(sql, blNo);
    // A bill already confirmed gives 0 and no error, so repeating the call books nothing twice.
    if (r.state != u"MAK") return 0;
    // A receipt that names no sale finds no row here and is refused like one whose sale is not in
    // effect.
    const auto sale = sql.scalar(QStringLiteral("SELECT BlProcStateNo FROM TBC003 WHERE BlKindNo = 'TBC003_3' AND BlNo = ?"), {r.salesNo});
    if (!sale || sale->isNull() || sale->toString().trimmed().toUpper() != u"REA")
        throw EDatabaseError(QStringLiteral("关联销货单单据未生效，不能进行进货确认（%1）").arg(blNo));
    if (const QString closed = closedMonthRefusal(sql, Kind, blNo); !closed.isEmpty()) refuse(QStringLiteral("不能进行进货确认"), blNo, closed);
    // The state is tested again in the UPDATE itself. If another session moved the receipt since
    // it was read, no row changes and the function leaves before the pool and the stock are
    // touched.
    if (sql.execute(QStringLiteral("UPDATE TBC001 SET BlProcStateNo = 'REA' WHERE BlKindNo = ? AND BlNo = ? AND BlProcStateNo = 'MAK'"),
                    {Kind, blNo}) == 0)
        return 0;
    // An entry that already exists is kept, so the receipt is not entered a second time.
    if (!sql.scalar(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlKindNo = ? AND BlNo = ?"), {Kind, blNo}))
        enterBillPool(connection, Kind, blNo);
    timeCalculate(connection, Kind, blNo, 1, true);
    return 1;
}

int cancel(db::Connection& connection, const QString& blNo)
{
    requireOperation(blNo, false);
    ProcSql sql(connection);
    const Receipt r = receiptOf(sql, blNo);
    if (r.state != u"REA") return 0;
    const QString head = QStringLiteral("不能取消进货确认");
    if (const QString closed = closedMonthRefusal(sql, Kind, blNo); !closed.isEmpty()) refuse(head, blNo, closed);
    // These refusals all come before the first write: posted out, stocked in or named by a
    // stock-in, and settled in the pool.
    if (billPostedOut(sql, Kind, blNo))
        refuse(head, blNo, QStringLiteral("该单据已出账"));
    // Stock-ins take from its lines (AddupOutInNum) or name it as their source.
    if (sql.scalar(QStringLiteral("SELECT RowMark FROM TBC002 WHERE BlKindNo = ? AND BlNo = ? AND COALESCE(AddupOutInNum, 0) <> 0"), {Kind, blNo}) ||
        sql.scalar(QStringLiteral("SELECT BlNo FROM TBC013 WHERE ShiftToBlKindNo = ? AND ShiftToBN = ?"), {Kind, blNo}))
        throw EDatabaseError(QStringLiteral("该单据已被其它单据引用，不能取消进货确认（%1）").arg(blNo));
    if (sql.scalar(QStringLiteral("SELECT MoneyVerifyNo FROM TCC010 WHERE BlKindNo = ? AND BlNo = ? AND MoneyVerifyNo IS NOT NULL"), {Kind, blNo}))
        throw EDatabaseError(QStringLiteral("该单据已核销或未核完，不能取消进货确认（%1）").arg(blNo));
    // As in confirm, the repeated state test lets only one of two concurrent withdrawals go on to
    // the stock and the pool.
    if (sql.execute(QStringLiteral("UPDATE TBC001 SET BlProcStateNo = 'MAK' WHERE BlKindNo = ? AND BlNo = ? AND BlProcStateNo = 'REA'"),
                    {Kind, blNo}) == 0)
        return 0;
    timeCalculate(connection, Kind, blNo, 2, false);
    removeBillPool(connection, Kind, blNo);
    return 1;
}

// "FollowLinkedSale;1" (@BlNo: the linked sale): the sale's receipt takes the sale's state ("REA" when the sale
// is, "MAK" otherwise) and owes its seller in the pool exactly while it is in effect, by what it holds now;
// while the buyer confirms receipts by hand (function 9) a stored receipt keeps its state and its entry. Queued
// in the sale's own operation, so it reads what that operation leaves; the receipt's rows are not the client's
// to write in a step of the sale.
int followSale(db::Connection& connection, const QString& saleNo)
{
    ProcSql sql(connection);
    // The operation may be one on the sale or on a related receipt, so both kinds are accepted. A
    // bill number fits when it is the sale's own or that of a receipt which names this sale.
    if (WriteRights* rights = WriteRights::current(); rights && rights->checks()) {
        const OperationEntry* op = rights->operation();
        const bool ofSale = op && (op->blKindNo.compare(u"TBC003_3", Qt::CaseInsensitive) == 0 ||
                                   op->blKindNo.compare(Kind, Qt::CaseInsensitive) == 0) &&
                            std::any_of(op->billNos.begin(), op->billNos.end(), [&](const QString& no) {
                                return no.trimmed() == saleNo ||
                                       sql.scalar(QStringLiteral("SELECT BlNo FROM TBC001 WHERE BlKindNo = ? AND BlNo = ? AND ShiftToBN = ?"),
                                                  {Kind, no.trimmed(), saleNo});
                            });
        if (!ofSale) throw EDatabaseError(QStringLiteral("关联进货单只随其关联销货单的操作变化。"));
    }
    const bool byHand = sql.scalar(QStringLiteral("SELECT FunctionNo FROM TAS115 WHERE FunctionNo = '9' AND StopUseState = 1")).has_value();
    // With confirmation by hand the first CASE branch keeps the state and only turns NULL into
    // MAK. Otherwise a sale in REA gives REA, and any other state or a missing sale gives MAK.
    // BlActStateNo is copied from the sale in both cases.
    sql.execute(QStringLiteral("UPDATE TBC001 SET BlProcStateNo = CASE WHEN ? = 1 THEN COALESCE(BlProcStateNo, 'MAK') "
                               "WHEN (SELECT S.BlProcStateNo FROM TBC003 S WHERE S.BlKindNo = 'TBC003_3' AND S.BlNo = ?) = 'REA' THEN 'REA' "
                               "ELSE 'MAK' END, BlActStateNo = (SELECT S.BlActStateNo FROM TBC003 S WHERE S.BlKindNo = 'TBC003_3' AND S.BlNo = ?) "
                               "WHERE BlKindNo = ? AND ShiftToBlKindNo = 'TBC003_3' AND ShiftToBN = ?"),
                {Variant(byHand ? 1 : 0), saleNo, saleNo, Kind, saleNo});
    // By hand, the pool entry belongs to confirm and cancel, so the work ends before the pool is
    // touched.
    if (byHand) return 1;
    auto c = sql.open(QStringLiteral("SELECT BlNo, BlProcStateNo FROM TBC001 WHERE BlKindNo = ? AND ShiftToBlKindNo = 'TBC003_3' AND ShiftToBN = ?"),
                      {Kind, saleNo});
    // A sale without a receipt is no error; there is nothing to follow.
    if (!c->next()) return 1;
    const QString blNo = c->getString(0).trimmed();
    const bool inEffect = !c->isNull(1) && c->getString(1).trimmed().toUpper() == u"REA";
    // The cursor is released before the pool functions use the same connection. The number and
    // state were copied out of it first.
    c.reset();
    // Entering is asked for whenever the receipt is in effect, without looking for an entry first;
    // removal is asked for only when an entry exists.
    if (inEffect) enterBillPool(connection, Kind, blNo);
    else if (sql.scalar(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlKindNo = ? AND BlNo = ?"), {Kind, blNo})) removeBillPool(connection, Kind, blNo);
    return 1;
}

// Builds the definition around one work function. The number is trimmed here once, and the
// functions compare it as it comes.
ProcedureDefinition step(const char* name, int (*work)(db::Connection&, const QString&))
{
    return {QString::fromLatin1(name),
            {returnValue(), input("@BlNo", ftString, 30)},
            [work](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                call.setReturnValue(work(call.connection(), textParam(call, "@BlNo").trimmed()));
                return nullptr;
            }};
}

} // namespace

std::vector<ProcedureDefinition> relatedReceiptProcedures()
{
    return {step("ConfirmRelatedReceipt;1", confirm), step("CancelRelatedReceipt;1", cancel), step("FollowLinkedSale;1", followSale)};
}

} // namespace orvia::procedures
