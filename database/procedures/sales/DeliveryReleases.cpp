#include "database/procedures/sales/DeliveryReleases.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/WriteRights.h"
#include "database/procedures/approval/BillExamineFlow.h"
#include "database/procedures/approval/BillSaveSteps.h"
#include "database/procedures/sales/ClosedMonths.h"
#include "database/procedures/stock/StockBooking.h"
#include "domain/bills/BillStates.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

#include <cmath>
#include <map>

namespace orvia::procedures {

namespace {

const QString Kind = QStringLiteral("TBC003");
constexpr int CreditApproval = 277, CancelCreditApproval = 278, PriceApproval = 292, CancelPriceApproval = 293;
constexpr int Submit = 290, CancelSubmit = 291;

struct Delivery {
    QString state, company, depot, source;
    int putIn = 0, priceMark = 0;
};

// Who asks: the product the approval flows are read for and the login the pool hand-over names.
struct Caller {
    QString productCode, loginInstance;
};

QString text(const db::Cursor& c, int column) { return c.isNull(column) ? QString() : c.getString(column).trimmed(); }

Delivery deliveryOf(ProcSql& sql, const QString& blNo)
{
    // The row is locked first, so that two releases of one delivery run one after the other.
    if (sql.execute(QStringLiteral("UPDATE TBC003 SET BlNo = BlNo WHERE BlKindNo = ? AND BlNo = ?"), {Kind, blNo}) == 0)
        throw EDatabaseError(QStringLiteral("销货单%1不存在。").arg(blNo));
    auto c = sql.open(QStringLiteral("SELECT BlProcStateNo, ComNo, DepotNo, ShiftToBlKindNo, PutInMark, LimitPrcExamineMark FROM TBC003 "
                                     "WHERE BlKindNo = ? AND BlNo = ?"),
                      {Kind, blNo});
    c->next();
    return {text(*c, 0).toUpper(), text(*c, 1), text(*c, 2), text(*c, 3), c->isNull(4) ? 0 : int(c->getInt64(4)),
            c->isNull(5) ? 0 : int(c->getInt64(5))};
}

void requireOperation(const QString& blNo, int handle)
{
    WriteRights* rights = WriteRights::current();
    if (!rights || !rights->checks()) return;
    const OperationEntry* op = rights->operation();
    if (!op || op->handleNo != handle || op->blKindNo.compare(Kind, Qt::CaseInsensitive) != 0 || !op->billNos.contains(blNo))
        throw EDatabaseError(QStringLiteral("只有在该销货单的审批操作中才能审批它。"));
}

// -1 no credit link, 0 waiting for its approval, 1 approved.
int creditState(ProcSql& sql, const QString& blNo)
{
    auto c = sql.open(QStringLiteral("SELECT CredStandingExamineState FROM TAF218 WHERE BlKindNo = ? AND BlNo = ?"), {Kind, blNo});
    if (!c->next()) return -1;
    return c->isNull(0) ? 0 : int(c->getInt64(0));
}

bool warnOnlyNegativeStock(ProcSql& sql)
{
    auto c = sql.open(QStringLiteral("SELECT StartType FROM TAS115 WHERE FunctionNo = '39' AND StopUseState = 1"));
    return c->next() && !c->isNull(0) && c->getInt64(0) == 1;
}

// The products the depot holds less of than the delivery takes, its rows counted together, each with
// what is missing; none where the depot may go below zero.
QStringList shortages(ProcSql& sql, const Delivery& d, const QString& blNo)
{
    QStringList out;
    auto mark = sql.open(QStringLiteral("SELECT MinusStockMark FROM TAF062 WHERE DepotNo = ?"), {d.depot});
    if (mark->next() && !mark->isNull(0) && mark->getInt64(0) == 1) return out;
    auto rows = sql.open(QStringLiteral("SELECT L.PrdWithinNo, SUM(L.Num), MAX(S.SepDepotStNum) FROM TBC004 L LEFT OUTER JOIN TBC017 S ON "
                                        "S.ComNo = ? AND S.DepotNo = ? AND S.PrdWithinNo = L.PrdWithinNo WHERE L.BlKindNo = ? AND "
                                        "L.BlNo = ? GROUP BY L.PrdWithinNo ORDER BY L.PrdWithinNo"),
                         {d.company, d.depot, Kind, blNo});
    while (rows->next())
        if (const double missing = rows->getDouble(1) - (rows->isNull(2) ? 0.0 : rows->getDouble(2)); missing > 1e-9)
            out << QStringLiteral("商品“%1”存量比开单量少%2").arg(text(*rows, 0)).arg(missing);
    return out;
}

bool depotShort(ProcSql& sql, const Delivery& d, const QString& blNo) { return !shortages(sql, d, blNo).isEmpty(); }

bool needsCheckStep(ProcSql& sql)
{
    auto c = sql.open(QStringLiteral("SELECT IFNeedCheck FROM TAS033 WHERE BlKindNo = ?"), {Kind});
    return c->next() && !c->isNull(0) && c->getInt64(0) != 0;
}

bool fromLendOut(const Delivery& d) { return d.source == u"TBC009" || d.source == u"TBC009_3"; }

// A delivery of lent goods keeps its lend-return in its own states.
void copyStatesToLendReturns(ProcSql& sql, const Delivery& d, const QString& blNo)
{
    if (!fromLendOut(d)) return;
    sql.execute(QStringLiteral("UPDATE TBC009 SET BlProcStateNo = (SELECT S.BlProcStateNo FROM TBC003 S WHERE S.BlKindNo = ? AND S.BlNo = ?), "
                               "BlActStateNo = (SELECT S.BlActStateNo FROM TBC003 S WHERE S.BlKindNo = ? AND S.BlNo = ?) WHERE BlKindNo IN "
                               "('TBC009_2', 'TBC009_4') AND BlNo IN (SELECT ReturnInBN FROM TBC018 WHERE SellBlKindNo = ? AND SellBN = ?)"),
                {Kind, blNo, Kind, blNo, Kind, blNo});
}

// A delivery that goes does so as a bill saved in force: its approval steps built with the approval's turn
// on the first, its state the one they give (ready with a check step, else in force) and the pool at "REA".
void goAsSaved(db::Connection& connection, const QString& blNo, const Caller& caller)
{
    approval::BillSaveSteps steps;
    steps.mode = approval::BillSaveSteps::Append;
    steps.productCode = caller.productCode;
    steps.kind = Kind;
    steps.billNo = blNo;
    steps.poolStates = {bills::BillState::REA};
    steps.loginInstanceId = caller.loginInstance;
    approval::RunBillSaveSteps(connection, steps);
}

// A delivery held back again: the approval's turn goes back with it.
void takeTurnBack(db::Connection& connection, const QString& blNo, const Caller& caller)
{
    approval::SetCurrentExamineStep(caller.productCode, Kind, blNo, connection, false);
}

// After an approval: the delivery goes when nothing else holds it back. 1 released, 2 still waiting.
int release(db::Connection& connection, ProcSql& sql, const QString& blNo, const Caller& caller)
{
    const Delivery d = deliveryOf(sql, blNo);
    if (d.state != u"MAK" || d.priceMark == 1 || creditState(sql, blNo) == 0 || d.putIn == 1) return 2;
    if (!fromLendOut(d) && warnOnlyNegativeStock(sql) && depotShort(sql, d, blNo)) {
        sql.execute(QStringLiteral("UPDATE TBC003 SET PutInMark = 1 WHERE BlKindNo = ? AND BlNo = ?"), {Kind, blNo});
        return 2;
    }
    sql.execute(QStringLiteral("UPDATE TBC003 SET BlProcStateNo = 'STA' WHERE BlKindNo = ? AND BlNo = ? AND BlProcStateNo = 'MAK'"),
                {Kind, blNo});
    if (!fromLendOut(d)) timeCalculate(connection, Kind, blNo, 1, true);
    goAsSaved(connection, blNo, caller);
    copyStatesToLendReturns(sql, d, blNo);
    return 1;
}

// After a withdrawal: the delivery waits again, its goods back in the depot, out of the pool.
void holdBack(db::Connection& connection, ProcSql& sql, const QString& blNo, const Delivery& d, const Caller& caller)
{
    if (d.state == u"MAK") return;
    sql.execute(QStringLiteral("UPDATE TBC003 SET BlProcStateNo = 'MAK' WHERE BlKindNo = ? AND BlNo = ?"), {Kind, blNo});
    if (!fromLendOut(d)) timeCalculate(connection, Kind, blNo, 2, false);
    copyStatesToLendReturns(sql, d, blNo);
    removeBillPool(connection, Kind, blNo);
    takeTurnBack(connection, blNo, caller);
}

// A withdrawal is allowed while the delivery waits (not submitted) or went ready without a later step.
bool withdrawable(const Delivery& d)
{
    return (d.state == u"MAK" && d.putIn != 2) || ((d.state == u"STA" || d.state == u"REA") && d.putIn == 0);
}

void refuse(const QString& why, const QString& blNo) { throw EDatabaseError(QStringLiteral("%1（%2）").arg(why, blNo)); }

// 290: a delivery saved waiting for its submission goes, on the refer day when one is given: its goods
// leave the depot, it moves on (ready, or in force where no check step follows, then into the pool).
int submit(db::Connection& connection, ProcSql& sql, const QString& blNo, const Delivery& d, const QString& who, const Variant& referDate,
           const Caller& caller)
{
    if (d.state != u"MAK" || d.putIn != 1) refuse(QStringLiteral("该销货单不在待提交状态，不能提交出货"), blNo);
    if (d.priceMark == 1 || creditState(sql, blNo) == 0) refuse(QStringLiteral("该销货单还在等待审批，不能提交出货"), blNo);
    if (!fromLendOut(d))
        if (const QStringList missing = shortages(sql, d, blNo); !missing.isEmpty()) refuse(missing.join(QStringLiteral("\r\n")), blNo);
    sql.execute(QStringLiteral("UPDATE TBC003 SET PutInMark = 2, PutInManNo = ?, PutInDt = ?, BlProcStateNo = 'STA', OperationDt = COALESCE(?, "
                               "OperationDt) WHERE BlKindNo = ? AND BlNo = ? AND PutInMark = 1"),
                {who.isEmpty() ? Variant::null() : Variant(who), Variant(BusinessClock::now()), referDate, Kind, blNo});
    // The refer day lies after the company's last closed month, too.
    if (const QString closed = closedMonthRefusal(sql, Kind, blNo); !closed.isEmpty()) refuse(closed, blNo);
    if (!fromLendOut(d))
        if (const QString report = timeCalculate(connection, Kind, blNo, 1, true); !report.isEmpty()) refuse(report, blNo);
    goAsSaved(connection, blNo, caller);
    copyStatesToLendReturns(sql, d, blNo);
    return 1;
}

// 291: a submitted delivery nothing came of yet waits again, its goods back in the depot, out of the pool.
int cancelSubmit(db::Connection& connection, ProcSql& sql, const QString& blNo, const Delivery& d, const Caller& caller)
{
    const bool open = d.putIn == 2 && (d.state == u"STA" || (d.state == u"REA" && !needsCheckStep(sql)));
    const auto taken = sql.scalar(
        QStringLiteral("SELECT COUNT(*) FROM TBC004 L WHERE L.BlKindNo = ? AND L.BlNo = ? AND (COALESCE(L.AddupTurnNum, 0) <> 0 OR "
                       "COALESCE(L.AddupOutInNum, 0) <> 0 OR COALESCE(L.AddupTurnTxSum, 0) <> 0)"),
        {Kind, blNo});
    const bool movedOn = (taken && !taken->isNull() && taken->toInt64() > 0) ||
                         sql.scalar(QStringLiteral("SELECT BlNo FROM TBC015 WHERE ShiftToBlKindNo = ? AND ShiftToBN = ?"), {Kind, blNo}) ||
                         billPostedOut(sql, Kind, blNo);
    if (!open || movedOn) refuse(QStringLiteral("单据已进行后序操作，不能取消提交!"), blNo);
    sql.execute(QStringLiteral("UPDATE TBC003 SET PutInMark = 1, PutInManNo = NULL, PutInDt = NULL, BlProcStateNo = 'MAK' WHERE BlKindNo = ? "
                               "AND BlNo = ? AND PutInMark = 2"),
                {Kind, blNo});
    if (!fromLendOut(d)) timeCalculate(connection, Kind, blNo, 2, false);
    copyStatesToLendReturns(sql, d, blNo);
    removeBillPool(connection, Kind, blNo);
    takeTurnBack(connection, blNo, caller);
    return 1;
}

int run(db::Connection& connection, const QString& blNo, int handle, const QString& approver, const QString& memo,
        const Variant& referDate, const Caller& caller)
{
    requireOperation(blNo, handle);
    ProcSql sql(connection);
    const Delivery d = deliveryOf(sql, blNo);
    if (const QString closed = closedMonthRefusal(sql, Kind, blNo); !closed.isEmpty()) refuse(closed, blNo);
    const Variant now(BusinessClock::now());
    const Variant who = approver.isEmpty() ? Variant::null() : Variant(approver);
    const Variant note = memo.trimmed().isEmpty() ? Variant::null() : Variant(memo.trimmed());
    switch (handle) {
    case Submit:
        return submit(connection, sql, blNo, d, approver, referDate, caller);
    case CancelSubmit:
        return cancelSubmit(connection, sql, blNo, d, caller);
    case CreditApproval:
        if (d.state != u"MAK" || creditState(sql, blNo) != 0) refuse(QStringLiteral("该销货单不在待失信审批状态，不能进行失信审批"), blNo);
        sql.execute(QStringLiteral("UPDATE TAF218 SET CredStandingExamineState = 1, CredStandingExamineManNo = ?, CredStandingExamineTime = ?, "
                                   "Memo = ? WHERE BlKindNo = ? AND BlNo = ?"),
                    {who, now, note, Kind, blNo});
        return release(connection, sql, blNo, caller);
    case CancelCreditApproval:
        if (creditState(sql, blNo) != 1 || !withdrawable(d)) refuse(QStringLiteral("该销货单不能取消失信审批"), blNo);
        sql.execute(QStringLiteral("UPDATE TAF218 SET CredStandingExamineState = 0, CredStandingExamineManNo = NULL, "
                                   "CredStandingExamineTime = NULL, Memo = NULL WHERE BlKindNo = ? AND BlNo = ?"),
                    {Kind, blNo});
        holdBack(connection, sql, blNo, d, caller);
        return 1;
    case PriceApproval:
        if (d.state != u"MAK" || d.priceMark != 1) refuse(QStringLiteral("单据过程状态不是待限价审批，无法进行限价审批"), blNo);
        sql.execute(QStringLiteral("UPDATE TBC003 SET LimitPrcExamineMark = 2, LimitExamineManNo = ?, LimitPrcExamineDt = ? WHERE "
                                   "BlKindNo = ? AND BlNo = ?"),
                    {who, now, Kind, blNo});
        sql.execute(QStringLiteral("INSERT INTO TBB027 (BlKindNo, BlNo, LimitPrcExamineState, LimitExamineManNo, LimitPrcExamineDt, Memo) "
                                   "VALUES (?, ?, 1, ?, ?, ?)"),
                    {Kind, blNo, who, now, note});
        return release(connection, sql, blNo, caller);
    case CancelPriceApproval:
        if (d.priceMark != 2 || !withdrawable(d)) refuse(QStringLiteral("不符合条件，无法进行取消限价审批"), blNo);
        sql.execute(QStringLiteral("UPDATE TBC003 SET LimitPrcExamineMark = 1, LimitExamineManNo = NULL, LimitPrcExamineDt = NULL WHERE "
                                   "BlKindNo = ? AND BlNo = ?"),
                    {Kind, blNo});
        sql.execute(QStringLiteral("INSERT INTO TBB027 (BlKindNo, BlNo, LimitPrcExamineState, LimitExamineManNo, LimitPrcExamineDt, Memo) "
                                   "VALUES (?, ?, 0, ?, ?, ?)"),
                    {Kind, blNo, who, now, note});
        holdBack(connection, sql, blNo, d, caller);
        return 1;
    default:
        throw EDatabaseError(QStringLiteral("销货单没有编号为%1的审批操作。").arg(handle));
    }
}

// The delivery's rebate rows leave no brand class of its customer below zero. The customer's row is
// locked first, so that two deliveries spending one balance are counted one after the other.
QString rebateBalanceRefusal(ProcSql& sql, const ProcedureCall& call)
{
    const QString blNo = textParam(call, "@BlNo").trimmed();
    auto bill = sql.open(QStringLiteral("SELECT ComNo, CAUnitNo FROM TBC003 WHERE BlKindNo = ? AND BlNo = ?"), {Kind, blNo});
    if (!bill->next()) return {};
    const QString company = text(*bill, 0), customer = text(*bill, 1);
    sql.execute(QStringLiteral("UPDATE TAF071 SET CAUnitNo = CAUnitNo WHERE CAUnitNo = ?"), {customer});
    auto short_ = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM VBC022_Balance B WHERE B.ComNo = ? AND B.CAUnitNo = ? AND B.RtnSum < 0 AND "
                                            "B.BrdClsNo IN (SELECT R.BrdClsNo FROM TBC022 R WHERE R.BlKindNo = ? AND R.BlNo = ?)"),
                             {company, customer, Kind, blNo});
    return short_ && !short_->isNull() && short_->toInt64() > 0 ? QStringLiteral("\"返款信息\"的返款余额不足，请检查！") : QString();
}

} // namespace

std::vector<ProcedureDefinition> deliveryReleaseProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(refusalCheck(QStringLiteral("CheckSalesRebateBalance;1"), {returnValue(), input("@BlNo", ftString, 30)},
                               rebateBalanceRefusal));
    out.push_back({QStringLiteral("SalesDeliveryRelease;1"),
                   {returnValue(), input("@BlNo", ftString, 30), input("@HandleNo", ftInteger), input("@ReferDate", ftDateTime),
                    input("@Memo", ftString, 500), input("@PrdNo", ftString, 20), input("@LoginInstanceId", ftString, 40)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       // The approver is the session's operator, whatever the client says.
                       const std::optional<OperatorLogin> login = requireClientLogin(call);
                       call.setReturnValue(run(call.connection(), textParam(call, "@BlNo").trimmed(), intParam(call, "@HandleNo"),
                                               login ? login->handlerNo.trimmed() : QString(), textParam(call, "@Memo"),
                                               call.param(QStringLiteral("@ReferDate")).value,
                                               {textParam(call, "@PrdNo"), textParam(call, "@LoginInstanceId")}));
                       return nullptr;
                   }});
    // The number of the lend-return a bill selling or using lent goods writes in its save: drawn for
    // an operator who may work on the selling bill's kind, only of the lend-return kinds.
    out.push_back({QStringLiteral("LendReturnBillNo;1"),
                   {returnValue(), input("@SellBlKindNo", ftString, 30), input("@ReturnBlKindNo", ftString, 30),
                    output("@BlNo", ftString, 50)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const QString returnKind = textParam(call, "@ReturnBlKindNo").trimmed();
                       // A linked sale's return is "TBC009_6", kept in the other company's books by its return-out "TBC005_4".
                       if (returnKind != u"TBC009_2" && returnKind != u"TBC009_4" && returnKind != u"TBC009_6" && returnKind != u"TBC005_4")
                           throw EDatabaseError(QStringLiteral("单据种类“%1”不是借出还入单。").arg(returnKind));
                       requireRightOnKind(call, textParam(call, "@SellBlKindNo"));
                       call.param(QStringLiteral("@BlNo")).value = drawBillNumbers(call.connection(), returnKind, 1).join(u',');
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.back().flushedWithItsUse = true;
    out.back().confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
