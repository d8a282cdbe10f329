/*
 * Approves or cancels the price limit of a purchase order, and passes a goods receipt on to
 * submitReceiptPrice. Login, kind and handle right are checked first. For an order the row is then
 * locked, its state judged, the action recorded in TBA020 and the state moved, in that order, so
 * an order in the wrong state is refused before a record is inserted. Approval goes from MAK to
 * STA and runs the save steps; a cancel goes back to MAK.
 */
#include "database/procedures/approval/PurchaseOrderPrice.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/BillPoolHandOver.h"
#include "database/procedures/approval/BillSaveSteps.h"
#include "database/procedures/purchasing/BillsTaken.h"
#include "database/procedures/stock/ReceiptPrice.h"
#include "domain/bills/BillStates.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

namespace orvia::approval {

using namespace procedures;

namespace {

const QString OrderKind = QStringLiteral("TBA001");
const QString ReceiptKind = QStringLiteral("TBC001");

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

// A receipt made from the order, or an order line something later took.
bool referenced(ProcSql& sql, const QString& billNo)
{
    // A receipt naming the order as its source settles the question at once; the wider check below
    // runs when there is none.
    if (sql.scalar(QStringLiteral("SELECT BlNo FROM TBC001 WHERE ShiftToBlKindNo = ? AND ShiftToBN = ?"), {Variant(OrderKind), Variant(billNo)}))
        return true;
    // Asks as if the order were to be deleted: a non-empty refusal means something has taken from
    // it. The text itself is not passed on.
    return !billTakenRefusal(sql, OrderKind, billNo, QStringLiteral("DELETE")).isEmpty();
}

std::unique_ptr<db::Cursor> submitOrderPrice(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    const bool approve = call.param(QStringLiteral("@Approve")).value.toBool();
    // Orders, and goods receipts held for their prices.
    const QString kind = textParam(call, "@BlKindNo").trimmed().isEmpty() ? OrderKind : textParam(call, "@BlKindNo").trimmed();
    if (kind != OrderKind && kind != ReceiptKind) refuse(QStringLiteral("单据种类“%1”没有限价审批。").arg(kind));
    // Approving and cancelling are separate rights on the kind chosen above, so an operator may
    // hold one without the other.
    requireHandleOnKind(call, kind, approve ? LimitPriceHandle : UnLimitPriceHandle);
    const QString billNo = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    Variant at = call.param(QStringLiteral("@ExamineTime")).value;
    // A caller that sends no time gets the business clock's.
    if (at.isNull() || at.isEmpty()) at = Variant(BusinessClock::now());
    // Kept as a lambda so that submitReceiptPrice can be given it for receipts. It captures by
    // reference and must run before this function returns. Each run inserts a row, so an approval
    // followed by a cancel leaves two, with states 1 and 0. Without a login the man is null.
    const auto record = [&] {
        sql.execute(QStringLiteral("INSERT INTO TBA020 (BlKindNo, BlNo, TiptopPrcExamineState, TiptopPrcExamineMan, TiptopPrcExamineTime, "
                                   "Memo) VALUES (?, ?, ?, ?, ?, ?)"),
                    {Variant(kind), Variant(billNo), Variant(approve ? 1 : 0), login ? Variant(login->handlerNo) : Variant::null(), at,
                     call.param(QStringLiteral("@Memo")).value});
    };
    // A receipt ends here; none of the order's state rules below apply to it.
    if (kind == ReceiptKind) {
        submitReceiptPrice(call, billNo, approve, record);
        call.setReturnValue(0);
        return nullptr;
    }
    // The order's row first: a second approval of the same order waits for this one.
    if (sql.execute(QStringLiteral("UPDATE TBA001 SET BlNo = BlNo WHERE BlKindNo = ? AND BlNo = ?"), {Variant(OrderKind), Variant(billNo)}) == 0)
        refuse(QStringLiteral("采购订单“%1”不存在。").arg(billNo));
    // Read after the locking UPDATE, not before. A second approval that waited for the first then
    // sees the state the first one left, which is no longer MAK, and is refused.
    const QString state = sql.scalar(QStringLiteral("SELECT BlProcStateNo FROM TBA001 WHERE BlKindNo = ? AND BlNo = ?"),
                                     {Variant(OrderKind), Variant(billNo)})
                              .value_or(Variant())
                              .toString()
                              .trimmed();
    if (approve && state != bills::BillState::MAK) refuse(QStringLiteral("单据过程状态不是待提交，无法进行限价审批！"));
    if (!approve) {
        // STA can be cancelled. REA can be cancelled only for a kind without a check step, because
        // there the approval itself leads on to REA; with a check step an order in REA is refused.
        const bool cancellable = state == bills::BillState::STA || (state == bills::BillState::REA && !kindNeedsCheckStep(sql, OrderKind));
        if (!cancellable) refuse(QStringLiteral("不符合条件，无法进行取消限价审批！"));
        // Later bills are looked for just in REA; a cancel from STA skips this query.
        if (state == bills::BillState::REA && referenced(sql, billNo))
            refuse(QStringLiteral("不符合条件，无法进行取消限价审批！该采购订单已有后续单据。"));
    }
    // Both directions are recorded here, once all the refusals above are passed.
    record();
    const QString loginInstance = textParam(call, "@LoginInstanceId");
    if (approve) {
        sql.execute(QStringLiteral("UPDATE TBA001 SET BlProcStateNo = ? WHERE BlKindNo = ? AND BlNo = ?"),
                    {Variant(bills::BillState::STA), Variant(OrderKind), Variant(billNo)});
        // As a new order saved in STA: its approval steps, and REA when it needs no check.
        BillSaveSteps steps;
        // The steps run after STA has been written, so they start from an order that already
        // stands in that state.
        steps.mode = BillSaveSteps::Append;
        steps.productCode = textParam(call, "@PrdNo");
        steps.kind = OrderKind;
        steps.billNo = billNo;
        steps.loginInstanceId = loginInstance;
        RunBillSaveSteps(call.connection(), steps);
    } else {
        sql.execute(QStringLiteral("UPDATE TBA001 SET BlProcStateNo = ? WHERE BlKindNo = ? AND BlNo = ?"),
                    {Variant(bills::BillState::MAK), Variant(OrderKind), Variant(billNo)});
        // The pool operation runs only when TCC010 has a row for the order; otherwise the cancel
        // ends with the state change.
        if (sql.scalar(QStringLiteral("SELECT BlNo FROM TCC010 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(OrderKind), Variant(billNo)}))
            BillPoolHandOver(call.connection(), OrderKind, loginInstance).run(bills::deletePoolOperation(), billNo);
    }
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> purchaseOrderPriceProcedures()
{
    return {{QStringLiteral("SubmitOrderPrice"),
             {returnValue(), input("@BlNo", ftString, 30), input("@Approve", ftBoolean), input("@Memo", ftString, 500),
              input("@ExamineTime", ftDateTime), input("@PrdNo", ftString, 20), input("@LoginInstanceId", ftString, 40),
              input("@BlKindNo", ftString, 30)},
             submitOrderPrice}};
}

} // namespace orvia::approval
