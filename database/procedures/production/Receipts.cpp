/*
 * Does the server-side work of finished-goods receipts and their returns when they are saved,
 * removed, inspected or reopened. Saving checks the stored lines, settles their qualified
 * quantities, rebuilds the material consumption in TEC007 and totals its cost back into the TEC006
 * lines, in that order, since each step reads what the one before wrote. Inspection moves a
 * receipt from "REA" to "END" and reinspection moves it back, both adjusting the approval step
 * along with the state. Handlers check the operator's right first, throw EDatabaseError to refuse,
 * and otherwise set return value 0 and give no cursor.
 */
#include "database/procedures/production/Receipts.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/BillExamineFlow.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// Receipts and returns lie in the same tables and are told apart by these kinds, so the queries on
// TEC005, TEC006 and TEC007 need the kind as well as the bill number.
const QString ReceiptKind = QStringLiteral("TEC005");
const QString ReturnKind = QStringLiteral("TEC005_1");

// Reads null as zero, which is also what a SUM over no rows amounts to.
Currency quantityOf(const db::Cursor& rows, int column) { return rows.isNull(column) ? Currency() : rows.getCurrency(column); }

// The stored wording of a message wins unless it is absent or blank. The text comes back with any
// "%s" still in it, and the caller fills that in.
QString phrase(ProcSql& sql, int no, const QString& fallback)
{
    const auto text = sql.scalar(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = ?"), {Variant(no)});
    return text && !text->isNull() && !text->toString().trimmed().isEmpty() ? text->toString().trimmed() : fallback;
}

// The components a unit of a scheduling bill's product takes: the order's material list, or the bill of materials of a direct bill.
const QString Components = QStringLiteral(
    "SELECT S.BlNo AS ArrangeProBN, M.PrdWithinNo AS Component, M.SingleRationNum AS Ration FROM TEB003 S JOIN TEB007 M ON M.BlNo = "
    "S.ShiftToBlNo AND M.OrderRowMark = S.ProduceOrderRowMark WHERE S.ArrangeProType = 0 AND COALESCE(M.AssistMaterialMark, 0) = 0 "
    "UNION ALL SELECT S.BlNo, C.InclusivePrdNo, C.RationNum FROM TEB003 S JOIN TEA011 B ON B.PrdWithinNo = S.ArrangeProPrdNo "
    "JOIN TEA012 C ON C.BOMNo = B.BOMNo LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = C.InclusivePrdNo WHERE S.ArrangeProType = 1 AND "
    "COALESCE(P.AssistMaterialMark, 0) = 0");

// Checks the lines as stored, so it has to run after they are written. The first pass looks at
// each line by itself and collects the scheduling bills; the second tests each bill against the
// totals of all its receipts.
void checkBills(ProcSql& sql, const QString& billNo)
{
    auto lines = sql.open(QStringLiteral("SELECT L.RowNo, L.ArrangeProBN, S.BlNo, S.ArrangeProPrdNo, L.PrdWithinNo FROM TEC006 L LEFT OUTER JOIN "
                                         "TEB003 S ON S.BlNo = L.ArrangeProBN WHERE L.BlKindNo = ? AND L.BlNo = ? ORDER BY L.RowNo"),
                          {Variant(ReceiptKind), Variant(billNo)});
    QStringList bills;
    // The outer join keeps a line whose scheduling bill does not exist, with a null S.BlNo, so
    // that it can be refused by its row number instead of dropping out of the result.
    while (lines->next()) {
        if (lines->isNull(2))
            throw EDatabaseError(QStringLiteral("第%1行没有排产单，成品入库单只能从排产单转入。").arg(lines->getInt64(0)));
        if (lines->getString(3).trimmed() != lines->getString(4).trimmed())
            throw EDatabaseError(QStringLiteral("第%1行的产品不是排产单“%2”的产品。").arg(lines->getInt64(0)).arg(lines->getString(1).trimmed()));
        // Several lines may draw on one scheduling bill; it is listed once because the second pass
        // works with its total.
        if (!bills.contains(lines->getString(2).trimmed())) bills << lines->getString(2).trimmed();
    }
    // Gives every receipt the same order of taking rows. Two receipts that share bills A and B
    // could otherwise each hold one and wait for the other.
    bills.sort();
    for (const QString& bill : bills) {
        // The scheduling bill's row first: a second receipt of it waits here and then counts this one.
        sql.execute(QStringLiteral("UPDATE TEB003 SET Num = Num WHERE BlNo = ?"), {Variant(bill)});
        // The sum runs over the lines of all receipts of the bill, this one's included, so nothing
        // has to be added to it.
        auto held = sql.open(QStringLiteral("SELECT S.ArrangeProType, S.Num, (SELECT SUM(L.Num) FROM TEC006 L WHERE L.BlKindNo = ? AND "
                                            "L.ArrangeProBN = S.BlNo) FROM TEB003 S WHERE S.BlNo = ?"),
                             {Variant(ReceiptKind), Variant(bill)});
        held->next();
        const Currency received = quantityOf(*held, 2);
        // Only a type 1 bill may be received beyond its quantity; a null type is bounded like the
        // others. With 100 scheduled, 60 received earlier and 50 now, 110 is refused.
        if ((held->isNull(0) || held->getInt64(0) != 1) && received > quantityOf(*held, 1)) throw EDatabaseError(QStringLiteral("数量超出了。"));
        // Every component issued, net of what came back, for all that was received.
        auto missing = sql.open(QStringLiteral("SELECT P.PrdNm FROM (") + Components +
                                   QStringLiteral(") C LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = C.Component WHERE C.ArrangeProBN = ? AND "
                                                  "C.Ration * ? > COALESCE((SELECT SUM(L.Num - COALESCE(L.AddupWithdrawalNum, 0)) FROM TEC001 H "
                                                  "JOIN TEC002 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo WHERE H.BlKindNo = 'TEC001' AND "
                                                  "H.ShiftToBlKindNo = 'TEB003' AND H.ShiftToBlNo = C.ArrangeProBN AND L.PrdWithinNo = C.Component), 0) "
                                                  "ORDER BY C.Component"),
                               {Variant(bill), Variant(received)});
        // One short component is enough to refuse, and the first in component order is named.
        // Receiving 50 at 2 a piece needs 100; 110 issued with 15 given back leaves 95, which is
        // too little. A component never issued counts as 0.
        if (missing->next())
            throw EDatabaseError(phrase(sql, 9009, QStringLiteral("材料“%s”的领料数量不足，不能进行成品入库！"))
                                     .replace(QStringLiteral("%s"), missing->isNull(0) ? QString() : missing->getString(0).trimmed()));
    }
}

// Inspection counts as in use when the stored state is 1. A missing row, a null or another value
// means it is not.
bool inspectionInUse(ProcSql& sql)
{
    const auto on = sql.scalar(QStringLiteral("SELECT StopUseState FROM TAS115 WHERE FunctionNo = '101'"));
    return on && !on->isNull() && on->toInt() == 1;
}

// Works from the qualified quantities, so these must be set before the call. It replaces all
// consumption of the receipt and then prices it.
void buildConsumption(ProcSql& sql, const QString& billNo)
{
    const Variant kind(ReceiptKind), no(billNo);
    // Cleared first, so that saving a receipt again replaces its consumption and does not double
    // it.
    sql.execute(QStringLiteral("DELETE FROM TEC007 WHERE BlKindNo = ? AND BlNo = ?"), {kind, no});
    // The quantity is the ration times what qualified: 10 pieces at 2.5 take 25. A line not yet
    // inspected counts as 0 and still gets its rows. The zeros for RowNo and RowMark are
    // placeholders until the numbering below.
    sql.execute(QStringLiteral("INSERT INTO TEC007 (BlKindNo, BlNo, FinishedPrdInStRowMark, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num) "
                               "SELECT L.BlKindNo, L.BlNo, L.RowMark, 0, 0, C.Component, P.MainMeasUnitNo, C.Ration * COALESCE(L.ExaQualityEligibleNum, 0) "
                               "FROM TEC006 L JOIN (") +
                    Components +
                    QStringLiteral(") C ON C.ArrangeProBN = L.ArrangeProBN LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = C.Component "
                                   "WHERE L.BlKindNo = ? AND L.BlNo = ? AND C.Ration <> 0"),
                {kind, no});
    // Numbered per receipt, in the order of the lines and their components.
    auto rows = sql.open(QStringLiteral("SELECT ID FROM TEC007 WHERE BlKindNo = ? AND BlNo = ? ORDER BY FinishedPrdInStRowMark, PrdWithinNo"), {kind, no});
    int n = 0;
    // The IDs are gathered before the first update, so that no row is changed while the query is
    // still being read.
    std::vector<int64_t> ids;
    while (rows->next()) ids.push_back(rows->getInt64(0));
    for (int64_t id : ids) {
        ++n;
        // Number and mark are the same and run through the whole receipt, not starting again at
        // each line.
        sql.execute(QStringLiteral("UPDATE TEC007 SET RowNo = ?, RowMark = ? WHERE ID = ?"), {Variant(n), Variant(n), Variant(id)});
    }
    // The unit cost: the company's latest stock cost of the component, else its last purchase price, else 0.
    sql.execute(QStringLiteral(
                    "UPDATE TEC007 SET CostSum = ROUND(COALESCE(Num, 0) * COALESCE((SELECT TOP 1 S.CostSum / S.Num FROM TBC031 S JOIN TEC005 H ON "
                    "H.ComNo = S.ComNo WHERE H.BlKindNo = TEC007.BlKindNo AND H.BlNo = TEC007.BlNo AND S.PrdWithinNo = TEC007.PrdWithinNo "
                    "AND S.Num <> 0 ORDER BY S.OperationDt DESC), (SELECT TOP 1 G.UnTxSum / G.Num FROM TBC002 G JOIN TBC001 R ON R.BlKindNo = "
                    "G.BlKindNo AND R.BlNo = G.BlNo WHERE R.BlKindNo = 'TBC001' AND G.PrdWithinNo = TEC007.PrdWithinNo AND G.Num <> 0 "
                    "ORDER BY R.OperationDt DESC), 0), 2) WHERE BlKindNo = ? AND BlNo = ?"),
                {kind, no});
    // Has to follow the pricing above, as it adds up the rounded costs. Components at 75.00 and
    // 12.50 put 87.50 into both cost columns of the line; a line without consumption gets 0 and
    // not null.
    sql.execute(QStringLiteral("UPDATE TEC006 SET InStCost = COALESCE((SELECT SUM(C.CostSum) FROM TEC007 C WHERE C.BlKindNo = TEC006.BlKindNo AND "
                               "C.BlNo = TEC006.BlNo AND C.FinishedPrdInStRowMark = TEC006.RowMark), 0), Cost = COALESCE((SELECT SUM(C.CostSum) "
                               "FROM TEC007 C WHERE C.BlKindNo = TEC006.BlKindNo AND C.BlNo = TEC006.BlNo AND C.FinishedPrdInStRowMark = "
                               "TEC006.RowMark), 0) WHERE BlKindNo = ? AND BlNo = ?"),
                {kind, no});
}

// The bounds against the scheduling bills come first and use the received quantity. The qualified
// quantities are settled and checked next, and the consumption is built last because it is derived
// from them.
std::unique_ptr<db::Cursor> receiptSaved(const ProcedureCall& call)
{
    requireRightOnKind(call, ReceiptKind);
    const QString billNo = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    checkBills(sql, billNo);
    // Without inspection every line is qualified as received; with it, the lines of products that need none.
    sql.execute(QStringLiteral("UPDATE TEC006 SET ExaQualityEligibleNum = Num WHERE BlKindNo = ? AND BlNo = ?") +
                    (inspectionInUse(sql) ? QStringLiteral(" AND PrdWithinNo NOT IN (SELECT PrdWithinNo FROM TAF068 WHERE PrdCompleteCheckMark = 1)")
                                          : QString()),
                {Variant(ReceiptKind), Variant(billNo)});
    // After the update above, this matters for lines that need inspection, whose qualified
    // quantity was entered: it must lie between 0 and the received quantity. A null passes, since
    // a comparison with null is not true, so a receipt can be saved before it is inspected.
    auto above = sql.open(QStringLiteral("SELECT RowNo FROM TEC006 WHERE BlKindNo = ? AND BlNo = ? AND (ExaQualityEligibleNum > Num OR "
                                         "ExaQualityEligibleNum < 0)"),
                          {Variant(ReceiptKind), Variant(billNo)});
    if (above->next())
        throw EDatabaseError(phrase(sql, 9019, QStringLiteral("合格数量不能大于入库数量！")) + QStringLiteral("（第%1行）").arg(above->getInt64(0)));
    // Runs after the check, so consumption is never built from a qualified quantity outside its
    // bounds.
    buildConsumption(sql, billNo);
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> receiptRemoved(const ProcedureCall& call)
{
    requireRightOnKind(call, ReceiptKind);
    const QString billNo = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    // The test looks at the headers of returns made from this receipt. Their lines and their
    // consumption are derived from the receipt's, so it cannot go while one of them exists.
    if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TEC005 WHERE BlKindNo = ? AND ShiftToBlKindNo = ? AND ShiftToBlNo = ?"),
                   {Variant(ReturnKind), Variant(ReceiptKind), Variant(billNo)})
            ->toInt() > 0)
        throw EDatabaseError(QStringLiteral("该成品入库单已被产成品退库单引用，不能删除！"));
    // The consumption rows were created by the save and not entered with the bill, so they are
    // taken out here.
    sql.execute(QStringLiteral("DELETE FROM TEC007 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(ReceiptKind), Variant(billNo)});
    // Rows that name this receipt are kept and only lose the reference, so that none is left
    // pointing at a removed bill.
    sql.execute(QStringLiteral("UPDATE TEB010 SET FinishedPrdInStBN = NULL WHERE FinishedPrdInStBN = ?"), {Variant(billNo)});
    call.setReturnValue(0);
    return nullptr;
}

// A finished-goods return, its lines written back into the receipt lines: no receipt line gives back more than it
// qualified; each return line takes out what it returns, and its share of the line's consumption and cost.
std::unique_ptr<db::Cursor> returnSaved(const ProcedureCall& call)
{
    requireRightOnKind(call, ReturnKind);
    const Variant kind(ReturnKind), no(textParam(call, "@BlNo").trimmed());
    ProcSql sql(call.connection());
    // A return line must come from a receipt, from the same one its header names, and from a line
    // that exists there. Nulls are turned into empty strings because a comparison with null would
    // let the line slip through.
    auto stray = sql.open(QStringLiteral("SELECT R.RowNo FROM TEC006 R JOIN TEC005 H ON H.BlKindNo = R.BlKindNo AND H.BlNo = R.BlNo WHERE "
                                         "R.BlKindNo = ? AND R.BlNo = ? AND (COALESCE(R.ShiftToBlKindNo, '') <> ? OR COALESCE(R.ShiftToBlNo, '') "
                                         "<> COALESCE(H.ShiftToBlNo, '') OR NOT EXISTS (SELECT 1 FROM TEC006 I WHERE I.BlKindNo = R.ShiftToBlKindNo "
                                         "AND I.BlNo = R.ShiftToBlNo AND I.RowMark = R.ShiftToBlRowMark))"),
                          {kind, no, Variant(ReceiptKind)});
    if (stray->next()) throw EDatabaseError(QStringLiteral("第%1行不是来源成品入库单的明细，不能退库。").arg(stray->getInt64(0)));
    // Relies on the returned total having been written back to the receipt line already, this
    // return included. With 10 qualified, 6 returned earlier and 5 now, the total of 11 is
    // refused.
    auto over = sql.open(QStringLiteral("SELECT I.RowNo FROM TEC006 R JOIN TEC006 I ON I.BlKindNo = R.ShiftToBlKindNo AND I.BlNo = R.ShiftToBlNo "
                                        "AND I.RowMark = R.ShiftToBlRowMark WHERE R.BlKindNo = ? AND R.BlNo = ? AND "
                                        "COALESCE(I.AddupUntreadNum, 0) > COALESCE(I.ExaQualityEligibleNum, 0)"),
                         {kind, no});
    if (over->next()) throw EDatabaseError(QStringLiteral("数量超出了。"));
    // Returned goods are not inspected by themselves; the whole returned quantity counts as
    // qualified.
    sql.execute(QStringLiteral("UPDATE TEC006 SET ExaQualityEligibleNum = Num WHERE BlKindNo = ? AND BlNo = ?"), {kind, no});
    // The share of the receipt line a return line takes: its quantity over what the receipt line qualified.
    const QString share = QStringLiteral("TEC006 I JOIN TEC006 R ON R.ShiftToBlKindNo = I.BlKindNo AND R.ShiftToBlNo = I.BlNo AND "
                                         "R.ShiftToBlRowMark = I.RowMark");
    // As with a receipt, the old rows go first so that a second save does not add to them.
    sql.execute(QStringLiteral("DELETE FROM TEC007 WHERE BlKindNo = ? AND BlNo = ?"), {kind, no});
    // Scales the receipt's consumption to the part returned. If 10 qualified pieces took 25 of a
    // component costing 75.00, returning 4 gives 10 and 30.00. Receipt lines with nothing
    // qualified are skipped, as that quantity is the divisor. RowNo and RowMark are copied from
    // the receipt's rows.
    sql.execute(QStringLiteral("INSERT INTO TEC007 (BlKindNo, BlNo, FinishedPrdInStRowMark, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, CostSum) "
                               "SELECT R.BlKindNo, R.BlNo, R.RowMark, C.RowNo, C.RowMark, C.PrdWithinNo, C.MainMeasUnitNo, "
                               "ROUND(C.Num * R.Num / I.ExaQualityEligibleNum, 4), ROUND(C.CostSum * R.Num / I.ExaQualityEligibleNum, 2) FROM ") +
                    share +
                    QStringLiteral(" JOIN TEC007 C ON C.BlKindNo = I.BlKindNo AND C.BlNo = I.BlNo AND C.FinishedPrdInStRowMark = I.RowMark "
                                   "WHERE R.BlKindNo = ? AND R.BlNo = ? AND I.ExaQualityEligibleNum > 0"),
                {kind, no});
    // Totals the rows just inserted, so the cost of a return line equals the sum of its rounded
    // parts.
    sql.execute(QStringLiteral("UPDATE TEC006 SET InStCost = COALESCE((SELECT SUM(C.CostSum) FROM TEC007 C WHERE C.BlKindNo = TEC006.BlKindNo AND "
                               "C.BlNo = TEC006.BlNo AND C.FinishedPrdInStRowMark = TEC006.RowMark), 0), Cost = COALESCE((SELECT SUM(C.CostSum) "
                               "FROM TEC007 C WHERE C.BlKindNo = TEC006.BlKindNo AND C.BlNo = TEC006.BlNo AND C.FinishedPrdInStRowMark = "
                               "TEC006.RowMark), 0) WHERE BlKindNo = ? AND BlNo = ?"),
                {kind, no});
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> returnRemoved(const ProcedureCall& call)
{
    requireRightOnKind(call, ReturnKind);
    ProcSql sql(call.connection());
    // Removes only the return's own rows. The receipt's consumption lies under its own kind and
    // number and was not reduced by the return, so there is nothing to restore.
    sql.execute(QStringLiteral("DELETE FROM TEC007 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(ReturnKind), Variant(textParam(call, "@BlNo").trimmed())});
    call.setReturnValue(0);
    return nullptr;
}

// Whether the receipt's month is production-closed for its company.
bool inClosedMonth(ProcSql& sql, const QString& company, const DateTime& day)
{
    // Year and month become one running number, so that months compare across years: March 2024 is
    // 2024 * 12 + 3 - 1 = 24290. The newest closed month is enough.
    const auto last = sql.scalar(QStringLiteral("SELECT MAX(YearFen * 12 + MonthFen - 1) FROM TCC004 WHERE ComNo = ? AND ProduceCheckoutState = 1"),
                                 {Variant(company)});
    // A company without any closed month has none that could bar the receipt.
    if (!last || last->isNull()) return false;
    const QDate date = day.toQDateTime(Qt::UTC).date();
    // A day in the newest closed month or in any month before it counts as closed, even if an
    // earlier month has no closing row of its own.
    return date.year() * 12 + date.month() - 1 <= last->toInt();
}

// The header fields that decide whether a receipt's state may change. The found flag tells a
// receipt that does not exist from one whose fields are empty.
struct StoredReceipt {
    QString company, state;
    DateTime day;
    bool found = false;
};

// Null text becomes an empty string and a null day leaves the default. The inspection handlers
// call it after touching the row, so the state they test is the one they go on to change.
StoredReceipt storedReceipt(ProcSql& sql, const QString& billNo)
{
    StoredReceipt r;
    auto row = sql.open(QStringLiteral("SELECT ComNo, BlProcStateNo, InStDt FROM TEC005 WHERE BlKindNo = ? AND BlNo = ?"),
                        {Variant(ReceiptKind), Variant(billNo)});
    if (!row->next()) return r;
    r.found = true;
    r.company = row->isNull(0) ? QString() : row->getString(0).trimmed();
    r.state = row->isNull(1) ? QString() : row->getString(1).trimmed();
    if (!row->isNull(2)) r.day = row->getDateTime(2);
    return r;
}

// "检验完成" of the receipts named (a comma list), all or none: each one is ready ("REA") in an open production
// month, and every line that needs inspection has its qualified quantity; those with such a line end ("END").
std::unique_ptr<db::Cursor> inspectionCompleted(const ProcedureCall& call)
{
    // Needs the same handling right, 203, as reinspection, so whoever may complete an inspection
    // may also reopen it.
    requireHandleOnKind(call, ReceiptKind, 203);
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    // Receipts in a closed month and those with uninspected lines are collected, so that one
    // message can name them all. An unknown receipt or one in the wrong state stops the run at
    // once.
    QStringList bills, closed, missing;
    // Numbers are trimmed and repeats dropped: "A1, A2,A1" gives A1 and A2.
    for (const QString& no : textParam(call, "@BlNos").split(u',', Qt::SkipEmptyParts))
        if (!bills.contains(no.trimmed())) bills << no.trimmed();
    if (bills.isEmpty()) throw EDatabaseError(QStringLiteral("请选择需要检验完成的记录！"));
    for (const QString& no : bills) {
        // The row held first: a second completion or a change waits here.
        sql.execute(QStringLiteral("UPDATE TEC005 SET BlProcStateNo = BlProcStateNo WHERE BlKindNo = ? AND BlNo = ?"),
                    {Variant(ReceiptKind), Variant(no)});
        // Read after the update above, so the state cannot change between this test and the change
        // to "END".
        const StoredReceipt r = storedReceipt(sql, no);
        if (!r.found) throw EDatabaseError(QStringLiteral("成品入库单“%1”不存在。").arg(no));
        if (r.state != u"REA") throw EDatabaseError(QStringLiteral("成品入库单“%1”不是待执行状态，不能执行检验完成操作！").arg(no));
        if (inClosedMonth(sql, r.company, r.day)) closed << no;
        // Looks for null and not for 0: a line where nothing qualified has been inspected, one
        // without a quantity has not.
        if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TEC006 L JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo WHERE L.BlKindNo = ? AND "
                                      "L.BlNo = ? AND P.PrdCompleteCheckMark = 1 AND L.ExaQualityEligibleNum IS NULL"),
                       {Variant(ReceiptKind), Variant(no)})
                ->toInt() > 0)
            missing << no;
    }
    // No state has been changed up to here, which is what makes the operation all or none: a
    // single receipt that fails holds back the others.
    if (!closed.isEmpty()) throw EDatabaseError(QStringLiteral("单据：%1的公司已生产结账，不能执行检验完成操作！").arg(closed.join(u',')));
    if (!missing.isEmpty())
        throw EDatabaseError(phrase(sql, 9008, QStringLiteral("单据：%s 还有未检验的产成品，不能执行检验完成操作！"))
                                 .replace(QStringLiteral("%s"), missing.join(u',')));
    // A call without a client login leaves the auditor null but still completes the inspection.
    const Variant who = login ? Variant(login->handlerNo) : Variant::null();
    for (const QString& no : bills)
        sql.execute(QStringLiteral("UPDATE TEC005 SET BlProcStateNo = 'END', AuditManNo = ?, AuditDt = ? WHERE BlKindNo = ? AND BlNo = ? AND "
                                   "BlProcStateNo = 'REA' AND EXISTS (SELECT 1 FROM TEC006 L JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo "
                                   "WHERE L.BlKindNo = TEC005.BlKindNo AND L.BlNo = TEC005.BlNo AND P.PrdCompleteCheckMark = 1)"),
                    {who, Variant(BusinessClock::now()), Variant(ReceiptKind), Variant(no)});
    // A completed receipt's approval is no one's turn any more; in the same transaction as its state.
    for (const QString& no : bills)
        if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TEC005 WHERE BlKindNo = ? AND BlNo = ? AND BlProcStateNo = 'END'"),
                       {Variant(ReceiptKind), Variant(no)})
                ->toInt() > 0)
            approval::SetCurrentExamineStep(QString(), ReceiptKind, no, call.connection(), false);
    // Receipts without a product that needs inspection are left in "REA" and keep their approval
    // step, and they do not count as a failure.
    call.setReturnValue(0);
    return nullptr;
}

// "重检": a completed receipt ("END") in an open month whose goods no later bill took goes back to "REA".
std::unique_ptr<db::Cursor> reinspection(const ProcedureCall& call)
{
    requireHandleOnKind(call, ReceiptKind, 203);
    ProcSql sql(call.connection());
    const QString no = textParam(call, "@BlNo").trimmed();
    // Writes the state back unchanged to hold the row, so another change of this receipt waits
    // until the tests below and the update are through.
    sql.execute(QStringLiteral("UPDATE TEC005 SET BlProcStateNo = BlProcStateNo WHERE BlKindNo = ? AND BlNo = ?"), {Variant(ReceiptKind), Variant(no)});
    const StoredReceipt r = storedReceipt(sql, no);
    if (!r.found) throw EDatabaseError(QStringLiteral("成品入库单“%1”不存在。").arg(no));
    if (r.state != u"END") throw EDatabaseError(QStringLiteral("成品入库单“%1”还没有检验完成，不能重检！").arg(no));
    // The message names the company, or gives its number when no name is stored.
    if (inClosedMonth(sql, r.company, r.day)) {
        const auto name = sql.scalar(QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = ?"), {Variant(r.company)});
        throw EDatabaseError((name && !name->isNull() ? name->toString().trimmed() : r.company) + QStringLiteral("已生产结账，不能重检！"));
    }
    // Once goods of any line were moved on or returned, those quantities rest on the inspected
    // result, and reopening would let it change beneath them.
    if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TEC006 WHERE BlKindNo = ? AND BlNo = ? AND (COALESCE(AddupOutInNum, 0) > 0 OR "
                                  "COALESCE(AddupUntreadNum, 0) > 0)"),
                   {Variant(ReceiptKind), Variant(no)})
            ->toInt() > 0)
        throw EDatabaseError(QStringLiteral("当前单据已入库，不能重检！"));
    // Only bills of type 1 are looked at; a completion time on any one of them bars the whole
    // receipt.
    if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TEC006 L JOIN TEB003 S ON S.BlNo = L.ArrangeProBN WHERE L.BlKindNo = ? AND L.BlNo = ? "
                                  "AND S.ArrangeProType = 1 AND S.CompleteTime IS NOT NULL"),
                   {Variant(ReceiptKind), Variant(no)})
            ->toInt() > 0)
        throw EDatabaseError(QStringLiteral("当前单据部分产成品排产已完结,不能重检！"));
    // Clears the audit day but leaves the auditor. The qualified quantities stay in the lines too,
    // so reinspection starts from the earlier result.
    sql.execute(QStringLiteral("UPDATE TEC005 SET BlProcStateNo = 'REA', AuditDt = NULL WHERE BlKindNo = ? AND BlNo = ? AND BlProcStateNo = 'END'"),
                {Variant(ReceiptKind), Variant(no)});
    // Reopened, its next open approval step is in turn again.
    approval::SetCurrentExamineStep(QString(), ReceiptKind, no, call.connection(), true);
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// Pairs each procedure name with its handler; the names with "_1" belong to returns.
std::vector<ProcedureDefinition> receiptProcedures()
{
    // The handlers read their parameter by name. Inspection takes a comma list, hence @BlNos with
    // 4000 characters, while the others take a single bill number of up to 20.
    return {{QStringLiteral("TEC005Saved"), {returnValue(), input("@BlNo", ftString, 20)}, receiptSaved},
            {QStringLiteral("TEC005Removed"), {returnValue(), input("@BlNo", ftString, 20)}, receiptRemoved},
            {QStringLiteral("TEC005_1Saved"), {returnValue(), input("@BlNo", ftString, 20)}, returnSaved},
            {QStringLiteral("TEC005_1Removed"), {returnValue(), input("@BlNo", ftString, 20)}, returnRemoved},
            {QStringLiteral("TEC005Inspected"), {returnValue(), input("@BlNos", ftString, 4000)}, inspectionCompleted},
            {QStringLiteral("TEC005Reinspect"), {returnValue(), input("@BlNo", ftString, 20)}, reinspection}};
}

} // namespace orvia::procedures
