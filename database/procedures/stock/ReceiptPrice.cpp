/*
 * Moves a receipt between MAK and STA when its price is approved or the approval is withdrawn,
 * with the stock and pool work that goes with it. Both directions first take the receipt's row and
 * then test month, posting and state. The caller's record callback runs only after those tests, so
 * a refusal leaves no approval record behind. The steps rely on the caller's transaction: nothing
 * here commits or undoes a part that was already done.
 */
#include "database/procedures/stock/ReceiptPrice.h"

#include "database/procedures/approval/BillPoolHandOver.h"
#include "database/procedures/approval/BillSaveSteps.h"
#include "database/procedures/sales/ClosedMonths.h"
#include "database/procedures/stock/StockBooking.h"
#include "domain/bills/BillStates.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

const QString Kind = QStringLiteral("TBC001");

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

// Later bills made from the receipt, or what was paid or verified against it.
bool builtOn(ProcSql& sql, const QString& billNo)
{
    // The placeholders of all five queries below are the receipt's kind and number in that order,
    // so one list serves them all. The first query that finds a row ends the search.
    const std::initializer_list<Variant> bill{Variant(Kind), Variant(billNo)};
    return sql.scalar(QStringLiteral("SELECT BlNo FROM TBC001 WHERE ShiftToBlKindNo = ? AND ShiftToBN = ?"), bill) ||
           sql.scalar(QStringLiteral("SELECT BlNo FROM TBC013 WHERE ShiftToBlKindNo = ? AND ShiftToBN = ?"), bill) ||
           sql.scalar(QStringLiteral("SELECT RowMark FROM TBC002 WHERE BlKindNo = ? AND BlNo = ? AND (COALESCE(AddupTurnNum, 0) <> 0 OR "
                                     "COALESCE(AddupOutInNum, 0) <> 0)"),
                      bill) ||
           sql.scalar(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlKindNo = ? AND BlNo = ? AND MoneyVerifyNo IS NOT NULL"), bill) ||
           sql.scalar(QStringLiteral("SELECT BlNo FROM TBC001 WHERE BlKindNo = ? AND BlNo = ? AND InvVerifyNo IS NOT NULL"), bill);
}

} // namespace

void submitReceiptPrice(const ProcedureCall& call, const QString& billNo, bool approve, const std::function<void()>& record)
{
    ProcSql sql(call.connection());
    // The receipt's row first: a second approval of the same receipt waits for this one.
    if (sql.execute(QStringLiteral("UPDATE TBC001 SET BlNo = BlNo WHERE BlKindNo = ? AND BlNo = ?"), {Variant(Kind), Variant(billNo)}) == 0)
        refuse(QStringLiteral("进货单“%1”不存在。").arg(billNo));
    if (!closedMonthRefusal(sql, Kind, billNo).isEmpty() || billPostedOut(sql, Kind, billNo))
        refuse(approve ? QStringLiteral("单据已出账或已结账，无法进行限价审批") : QStringLiteral("单据已出账或已结账，无法进行取消限价审批"));
    // Read after the row update above, since a state read earlier could be out of date once the
    // wait for the row ends. A NULL state becomes an empty text, which neither direction accepts.
    const QString state = sql.scalar(QStringLiteral("SELECT BlProcStateNo FROM TBC001 WHERE BlKindNo = ? AND BlNo = ?"),
                                     {Variant(Kind), Variant(billNo)})
                              .value_or(Variant())
                              .toString()
                              .trimmed();
    const QString loginInstance = textParam(call, "@LoginInstanceId");
    if (approve) {
        if (state != bills::BillState::MAK) refuse(QStringLiteral("单据过程状态不是待提交，无法进行限价审批！"));
        record();
        // The state is set before the save steps run, so that they find the receipt in STA.
        sql.execute(QStringLiteral("UPDATE TBC001 SET BlProcStateNo = ? WHERE BlKindNo = ? AND BlNo = ?"),
                    {Variant(bills::BillState::STA), Variant(Kind), Variant(billNo)});
        // As a receipt saved in STA: its approval steps, REA without a check step, and the pool at REA.
        approval::BillSaveSteps steps;
        steps.mode = approval::BillSaveSteps::Append;
        steps.productCode = textParam(call, "@PrdNo");
        steps.kind = Kind;
        steps.billNo = billNo;
        // Only REA is listed, so a receipt that still waits for its check in STA is not put into
        // the pool yet.
        steps.poolStates = {bills::BillState::REA};
        steps.loginInstanceId = loginInstance;
        approval::RunBillSaveSteps(call.connection(), steps);
        timeCalculate(call.connection(), Kind, billNo, 1, true);
        return;
    }
    // STA is the state an approval sets. REA counts only for a kind without a check step, where
    // the save steps reach it by themselves; where a check step exists, REA came from that check
    // and cannot be withdrawn here.
    const bool allowed = state == bills::BillState::STA || (state == bills::BillState::REA && !kindNeedsCheckStep(sql, Kind));
    // The search for later bills and payments is made for REA only; a receipt in STA is not
    // searched.
    if (!allowed || (state == bills::BillState::REA && builtOn(sql, billNo)))
        refuse(QStringLiteral("不符合条件，无法进行取消限价审批！"));
    record();
    timeCalculate(call.connection(), Kind, billNo, 2, false);
    sql.execute(QStringLiteral("UPDATE TBC001 SET BlProcStateNo = ? WHERE BlKindNo = ? AND BlNo = ?"),
                {Variant(bills::BillState::MAK), Variant(Kind), Variant(billNo)});
    // A receipt withdrawn from STA may have no pool entry, so the delete operation runs only when
    // one is found.
    if (sql.scalar(QStringLiteral("SELECT BlNo FROM TCC010 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(Kind), Variant(billNo)}))
        approval::BillPoolHandOver(call.connection(), Kind, loginInstance).run(bills::deletePoolOperation(), billNo);
}

} // namespace orvia::procedures
