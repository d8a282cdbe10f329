/*
 * Keeps the rules of scheduling bills (TEB003) and of the serial number rules (TEA013) as
 * procedures that throw to refuse and return 0 when they pass. The Saved ones read the written row
 * back from the database, so they must run after the write. Saving a bill bounds it by its order
 * line, then draws serial numbers into TEB010; removing or cancelling deletes those numbers while
 * none is taken. The counter in TEA013 is shared state: drawing moves it on, and saving a rule
 * holds it against the numbers drawn. Completing a direct bill swaps its quantity for the received
 * one, and clearing swaps it back.
 */
#include "database/procedures/production/Scheduling.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <cmath>

namespace orvia::procedures {

namespace {

// Used for the rights checks only; the SQL texts spell the same literal themselves, so a change
// here must be made there too.
const QString SchedulingKind = QStringLiteral("TEB003");

// NULL reads as zero, which matters for the sums below: SUM over no rows gives NULL, not 0.
Currency quantityOf(const db::Cursor& rows, int column) { return rows.isNull(column) ? Currency() : rows.getCurrency(column); }

// Bounds a saved bill by its order line. The bill's row is already in TEB003, so the sum includes
// it and nothing is added by hand: a line of 100 with 60 scheduled elsewhere and 50 on this bill
// sums to 110 and is refused.
void checkOrderLine(ProcSql& sql, const QString& billNo)
{
    // The outer join keeps the bill's row when its order is missing, so the two cases get
    // different messages.
    auto bill = sql.open(QStringLiteral("SELECT S.ArrangeProType, S.ShiftToBlNo, S.ProduceOrderRowMark, S.ComNo, O.ComNo, O.BlActStateNo, "
                                        "O.CloseTime FROM TEB003 S LEFT OUTER JOIN TEB001 O ON O.BlNo = S.ShiftToBlNo "
                                        "WHERE S.BlNo = ?"),
                         {Variant(billNo)});
    if (!bill->next()) throw EDatabaseError(QStringLiteral("排产单“%1”不存在。").arg(billNo));
    if (!bill->isNull(0) && bill->getInt64(0) == 1) return; // direct production: no order line bounds it
    const QString order = bill->getString(1).trimmed();
    const int mark = int(bill->getInt64(2));
    // O.ComNo is NULL when the join found no order.
    if (bill->isNull(4)) throw EDatabaseError(QStringLiteral("生产订单“%1”不存在。").arg(order));
    // A bill without a company takes the order's, so the comparison below refuses only a company
    // that was filled in and differs.
    const QString company = bill->isNull(3) || bill->getString(3).trimmed().isEmpty() ? bill->getString(4) : bill->getString(3);
    if (company.trimmed() != bill->getString(4).trimmed()) throw EDatabaseError(QStringLiteral("排产单的公司与生产订单的公司不一致！"));
    // Either sign closes an order to scheduling: the state Pause or a close time.
    if ((!bill->isNull(5) && bill->getString(5).trimmed() == u"Pause") || !bill->isNull(6))
        throw EDatabaseError(QStringLiteral("生产订单“%1”已结案，不能排产！").arg(order));
    // The line's row first: a second session scheduling the same line waits here and then sees this bill.
    if (sql.execute(QStringLiteral("UPDATE TEB002 SET Num = Num WHERE BlNo = ? AND RowMark = ?"), {Variant(order), Variant(mark)}) == 0)
        throw EDatabaseError(QStringLiteral("生产订单“%1”中没有该产品行。").arg(order));
    // Only bills of type 0 that point at this order line are summed; direct bills take nothing
    // from it. The update above matched the row, so the cursor has one to read.
    auto held = sql.open(QStringLiteral("SELECT L.Num, (SELECT SUM(S.Num) FROM TEB003 S WHERE S.ArrangeProType = 0 AND S.ShiftToBlKindNo = "
                                        "'TEB001' AND S.ShiftToBlNo = L.BlNo AND S.ProduceOrderRowMark = L.RowMark) FROM TEB002 L "
                                        "WHERE L.BlNo = ? AND L.RowMark = ?"),
                         {Variant(order), Variant(mark)});
    held->next();
    const Currency ordered = quantityOf(*held, 0), scheduled = quantityOf(*held, 1);
    // Scheduling exactly the ordered quantity is allowed.
    if (scheduled > ordered)
        throw EDatabaseError(QStringLiteral("排产数量超出了订单的未排产数量！订单数量 %1，排产合计 %2。").arg(ordered.toString(), scheduled.toString()));
}

// Draws one serial number for each piece by moving the product's counter first and then counting
// back from it. With the counter at 120 and a quantity of 3, the counter becomes 123 and the bill
// gets 121, 122 and 123.
void drawSerials(ProcSql& sql, const QString& billNo)
{
    // A bill that already has numbers draws none, so saving it again neither moves the counter nor
    // adds rows.
    if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TEB010 WHERE BlNo = ?"), {Variant(billNo)}).value_or(Variant(0)).toInt() > 0) return;
    auto bill = sql.open(QStringLiteral("SELECT S.ArrangeProPrdNo, S.Num FROM TEB003 S INNER JOIN TAF068 P ON P.PrdWithinNo = S.ArrangeProPrdNo "
                                        "WHERE S.BlNo = ? AND P.ListNoManageMark = 1"),
                         {Variant(billNo)});
    if (!bill->next()) return; // not managed by serial number
    const QString product = bill->getString(0).trimmed();
    const Currency num = quantityOf(*bill, 1);
    // Fractions round to the nearest piece, halves up: 2.5 gives 3. A quantity of zero or less
    // gives 0 pieces; the loop below then inserts nothing, but a rule in use is still required.
    const qint64 pieces = num <= Currency() ? 0 : qint64(std::llround(num.toDouble()));
    // One update moves the counter; what it holds afterwards tells the range drawn.
    const int64_t moved = sql.execute(QStringLiteral("UPDATE TEA013 SET NowMostSn = CAST(CAST(COALESCE(NULLIF(NowMostSn, ''), '0') AS BIGINT) + ? "
                                                     "AS VARCHAR(50)) WHERE PrdWithinNo = ? AND StopUseState = 1"),
                                      {Variant(pieces), Variant(product)});
    if (moved == 0) throw EDatabaseError(QStringLiteral("请先设置该产品序列号规则"));
    // Must follow the update: the counter read here is the last number of the range, not the one
    // before it.
    auto rule = sql.open(QStringLiteral("SELECT ListPrefix, PrdSnDigit, NowMostSn FROM TEA013 WHERE PrdWithinNo = ? AND StopUseState = 1"),
                         {Variant(product)});
    rule->next();
    const QString prefix = rule->isNull(0) ? QString() : rule->getString(0).trimmed();
    const int digits = rule->isNull(1) ? 0 : int(rule->getInt64(1));
    const qint64 last = rule->getString(2).trimmed().toLongLong();
    for (qint64 n = last - pieces + 1; n <= last; ++n)
        sql.execute(QStringLiteral("INSERT INTO TEB010 (BlKindNo, BlNo, PrdListNo) VALUES ('TEB003', ?, ?)"),
                    {Variant(billNo), Variant(padSerialNumber(prefix, n, digits))});
}

// A serial of the bill that a job ticket or a finished-goods receipt took keeps the bill's numbers.
void refuseIfSerialsTaken(ProcSql& sql, const QString& billNo, const QString& doing)
{
    // NULL and empty both mean free. One taken number is enough to refuse for the whole bill.
    if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TEB010 WHERE BlNo = ? AND (COALESCE(WorkingBN, '') <> '' OR "
                                  "COALESCE(FinishedPrdInStBN, '') <> '')"),
                   {Variant(billNo)})
            .value_or(Variant(0))
            .toInt() > 0)
        throw EDatabaseError(QStringLiteral("该排产单的序列号已被随工单或成品入库单使用，不能%1！").arg(doing));
}

std::unique_ptr<db::Cursor> scheduleSaved(const ProcedureCall& call)
{
    const QString mode = textParam(call, "@Mode").trimmed().toUpper();
    if (mode != u"APPEND" && mode != u"MODIFY") throw EDatabaseError(QStringLiteral("无效的保存方式：“%1”").arg(mode));
    // The mode is validated before this line because the right depends on it; an unknown mode
    // would otherwise be checked as a change.
    requireHandleOnKind(call, SchedulingKind, mode == u"APPEND" ? 201 : 203);
    const QString billNo = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    // The bound comes before the draw, so a bill over its order line is refused before the counter
    // is touched.
    checkOrderLine(sql, billNo);
    drawSerials(sql, billNo);
    call.setReturnValue(0);
    return nullptr;
}

// Clears the way for a bill's deletion: it refuses while anything refers to the bill, then deletes
// its serial numbers. The TEB003 row itself is not deleted here.
std::unique_ptr<db::Cursor> scheduleRemoved(const ProcedureCall& call)
{
    requireHandleOnKind(call, SchedulingKind, 204);
    const QString billNo = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    refuseIfSerialsTaken(sql, billNo, QStringLiteral("删除"));
    // The serial check above finds nothing for a product without serial numbers, so job tickets,
    // material issues and receipts are each looked up by the bill number as well.
    if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TEB004 WHERE ShiftToBlKindNo = 'TEB003' AND ShiftToBlNo = ?"), {Variant(billNo)})
            .value_or(Variant(0))
            .toInt() > 0)
        throw EDatabaseError(QStringLiteral("该排产单已生成随工单，不能删除"));
    if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TEC001 WHERE ShiftToBlKindNo = 'TEB003' AND ShiftToBlNo = ?"), {Variant(billNo)})
            .value_or(Variant(0))
            .toInt() > 0)
        throw EDatabaseError(QStringLiteral("该排产单已被领料单引用，不能删除"));
    if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TEC006 WHERE ArrangeProBN = ?"), {Variant(billNo)}).value_or(Variant(0)).toInt() > 0)
        throw EDatabaseError(QStringLiteral("该排产单已被成品入库单引用，不能删除"));
    sql.execute(QStringLiteral("DELETE FROM TEB010 WHERE BlNo = ?"), {Variant(billNo)});
    call.setReturnValue(0);
    return nullptr;
}

// "生成序列号" of a bill saved while its product had no rule in use: the numbers drawn now, once.
std::unique_ptr<db::Cursor> serialsDrawn(const ProcedureCall& call)
{
    requireHandleOnKind(call, SchedulingKind, 203);
    const QString billNo = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    // drawSerials returns quietly when it finds no bill, so without this test an unknown number
    // would be reported as success.
    if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TEB003 WHERE BlNo = ?"), {Variant(billNo)}).value_or(Variant(0)).toInt() == 0)
        throw EDatabaseError(QStringLiteral("排产单“%1”不存在。").arg(billNo));
    drawSerials(sql, billNo);
    call.setReturnValue(0);
    return nullptr;
}

// "取消序列号": the bill's numbers go, unless a job ticket or a receipt took one.
std::unique_ptr<db::Cursor> serialsCancelled(const ProcedureCall& call)
{
    requireHandleOnKind(call, SchedulingKind, 203);
    const QString billNo = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    refuseIfSerialsTaken(sql, billNo, QStringLiteral("取消"));
    // The counter in TEA013 is not set back. After 121 to 123 are cancelled, the next draw starts
    // at 124 unless the rule's counter was saved anew.
    sql.execute(QStringLiteral("DELETE FROM TEB010 WHERE BlKindNo = 'TEB003' AND BlNo = ?"), {Variant(billNo)});
    call.setReturnValue(0);
    return nullptr;
}

// A new rule of a product replaces the one in use: the others stop before it is written.
std::unique_ptr<db::Cursor> ruleReplacing(const ProcedureCall& call)
{
    requireRightOnKind(call, QStringLiteral("TEA013"));
    ProcSql sql(call.connection());
    // No row updated is fine: the product simply had no rule in use.
    sql.execute(QStringLiteral("UPDATE TEA013 SET StopUseState = 0 WHERE PrdWithinNo = ? AND StopUseState = 1"),
                {Variant(textParam(call, "@PrdWithinNo").trimmed())});
    call.setReturnValue(0);
    return nullptr;
}

// A rule's counter never falls below a running number already drawn under its prefix for its product.
std::unique_ptr<db::Cursor> ruleSaved(const ProcedureCall& call)
{
    requireRightOnKind(call, QStringLiteral("TEA013"));
    ProcSql sql(call.connection());
    auto rule = sql.open(QStringLiteral("SELECT PrdWithinNo, ListPrefix, NowMostSn FROM TEA013 WHERE ID = ?"), {Variant(intParam(call, "@ID"))});
    if (!rule->next()) throw EDatabaseError(QStringLiteral("序列号规则不存在。"));
    const QString prefix = rule->isNull(1) ? QString() : rule->getString(1).trimmed();
    bool ok = false;
    const qint64 counter = rule->getString(2).trimmed().toLongLong(&ok);
    // Text that is not a whole number, an empty counter included, leaves ok false and is refused
    // along with negatives.
    if (!ok || counter < 0) throw EDatabaseError(QStringLiteral("当前流水号只能是数字。"));
    // The numbers are found through the product's scheduling bills, whichever rule they were drawn
    // under; the prefix test below sorts out the others.
    auto drawn = sql.open(QStringLiteral("SELECT N.PrdListNo FROM TEB010 N INNER JOIN TEB003 S ON S.BlNo = N.BlNo WHERE S.ArrangeProPrdNo = ?"),
                          {Variant(rule->getString(0).trimmed())});
    qint64 highest = 0;
    while (drawn->next()) {
        const QString no = drawn->getString(0).trimmed();
        if (!no.startsWith(prefix)) continue;
        bool digits = false;
        // What follows the prefix must be a number, leading zeros allowed. With prefix A, A00123
        // counts as 123, while AB0007 leaves B0007 and is skipped.
        const qint64 n = no.mid(prefix.size()).toLongLong(&digits);
        if (digits) highest = std::max(highest, n);
    }
    // Equal is allowed because a draw adds to the counter before using it. With 123 drawn, 123
    // passes and 122 is refused.
    if (counter < highest) throw EDatabaseError(QStringLiteral("当前流水号不能小于已生成的最大流水号%1").arg(highest));
    call.setReturnValue(0);
    return nullptr;
}

// "确认完工" of a direct bill, one transaction: ready, open, its materials issued by ready issues and its goods
// received by completed receipts, dated in an open production month; its quantity becomes what was received
// (qualified, else as received), the quantity scheduled kept in ArrangedNum. "取消完工" (@Mode "CLEAR") opens
// it again with the quantity scheduled.
std::unique_ptr<db::Cursor> scheduleCompleted(const ProcedureCall& call)
{
    requireHandleOnKind(call, SchedulingKind, 203);
    const QString billNo = textParam(call, "@BlNo").trimmed();
    const QString mode = textParam(call, "@Mode").trimmed().toUpper();
    ProcSql sql(call.connection());
    // The bill's row first: receipts and issues of it wait while it is completed.
    sql.execute(QStringLiteral("UPDATE TEB003 SET Num = Num WHERE BlNo = ?"), {Variant(billNo)});
    auto bill = sql.open(QStringLiteral("SELECT ArrangeProType, BlProcStateNo, CompleteTime, ComNo FROM TEB003 WHERE BlNo = ?"), {Variant(billNo)});
    if (!bill->next()) throw EDatabaseError(QStringLiteral("排产单“%1”不存在。").arg(billNo));
    if (bill->isNull(0) || bill->getInt64(0) != 1) throw EDatabaseError(QStringLiteral("只有直接排产的排产单才能进行完工确认。"));
    // Clearing needs neither a completion time nor the checks on issues and receipts below.
    if (mode == u"CLEAR") {
        if (bill->isNull(2)) throw EDatabaseError(QStringLiteral("该排产单还没有完工确认。"));
        // The quantity scheduled comes back from where the completion kept it.
        sql.execute(QStringLiteral("UPDATE TEB003 SET CompleteTime = NULL, Num = COALESCE(ArrangedNum, Num), ArrangedNum = NULL WHERE BlNo = ?"),
                    {Variant(billNo)});
        call.setReturnValue(0);
        return nullptr;
    }
    if (mode != u"SET") throw EDatabaseError(QStringLiteral("无效的完工方式：“%1”").arg(mode));
    if (bill->isNull(1) || bill->getString(1).trimmed().toUpper() != u"REA" || !bill->isNull(2))
        throw EDatabaseError(QStringLiteral("该排产单不是待执行状态或已完工确认。"));
    const QString company = bill->isNull(3) ? QString() : bill->getString(3).trimmed();
    const Variant at = call.param(QStringLiteral("@CompleteTime")).value;
    if (at.isNull()) throw EDatabaseError(QStringLiteral("请选择完工时间。"));
    // Only the date counts, both for the month test and for the time stored at the end.
    const QDate day = at.toDateTime().toQDateTime(Qt::UTC).date();
    // Months become one running number, so they compare across years: March 2024 is 2024 * 12 + 3
    // - 1 = 24290. If that is the last month closed, 31 March is refused and 1 April, 24291,
    // passes. With no closed month MAX is NULL and the test is skipped.
    const auto closed = sql.scalar(QStringLiteral("SELECT MAX(YearFen * 12 + MonthFen - 1) FROM TCC004 WHERE ComNo = ? AND ProduceCheckoutState = 1"),
                                   {Variant(company)});
    if (closed && !closed->isNull() && day.year() * 12 + day.month() - 1 <= closed->toInt())
        throw EDatabaseError(QStringLiteral("完工日期小于生产结账日期！"));
    // Returns the first column of the rows found. Each text passed in must have exactly one
    // placeholder, which takes the bill number.
    const auto list = [&](const QString& text) {
        QStringList out;
        auto rows = sql.open(text, {Variant(billNo)});
        while (rows->next()) out << rows->getString(0).trimmed();
        return out;
    };
    // Existence is tested first, because a bill with no receipts would also show no pending ones
    // and pass the next test. The issues below follow the same pattern.
    if (list(QStringLiteral("SELECT L.BlNo FROM TEC006 L WHERE L.BlKindNo = 'TEC005' AND L.ArrangeProBN = ?")).isEmpty())
        throw EDatabaseError(QStringLiteral("未进行成品入库，无法进行完工确认"));
    if (const QStringList pending = list(QStringLiteral("SELECT L.BlNo FROM TEC006 L JOIN TEC005 H ON H.BlKindNo = L.BlKindNo AND H.BlNo = L.BlNo "
                                                        "WHERE L.BlKindNo = 'TEC005' AND L.ArrangeProBN = ? AND UPPER(H.BlProcStateNo) <> 'END'"));
        !pending.isEmpty())
        throw EDatabaseError(QStringLiteral("以下成品入库单据未生效，无进行完工确认：\n\r ") + pending.join(u','));
    if (list(QStringLiteral("SELECT BlNo FROM TEC001 WHERE BlKindNo = 'TEC001' AND ShiftToBlNo = ?")).isEmpty())
        throw EDatabaseError(QStringLiteral("未进行生产领料，无法进行完工确认"));
    // An issue has to be in state REA, whereas a receipt has to have reached END.
    if (const QStringList pending =
            list(QStringLiteral("SELECT BlNo FROM TEC001 WHERE BlKindNo = 'TEC001' AND ShiftToBlNo = ? AND UPPER(BlProcStateNo) <> 'REA'"));
        !pending.isEmpty())
        throw EDatabaseError(QStringLiteral("以下生产领料单据未生效，无进行完工确认：\n\r ") + pending.join(u','));
    auto received = sql.open(QStringLiteral("SELECT SUM(L.Num), SUM(L.ExaQualityEligibleNum) FROM TEC006 L WHERE L.BlKindNo = 'TEC005' AND "
                                            "L.ArrangeProBN = ?"),
                             {Variant(billNo)});
    received->next();
    const Currency qualified = quantityOf(*received, 1);
    // Received 98 and qualified 95 gives 95; when the qualified sum is NULL or zero, the 98
    // received is taken.
    const Currency num = qualified > Currency() ? qualified : quantityOf(*received, 0);
    // SQL evaluates the right-hand sides on the old row, so ArrangedNum gets the scheduled
    // quantity although Num is set in the same statement. A bill of 100 that received 95 ends with
    // Num 95 and ArrangedNum 100, and clearing restores 100.
    sql.execute(QStringLiteral("UPDATE TEB003 SET CompleteTime = ?, ArrangedNum = COALESCE(ArrangedNum, Num), Num = ? WHERE BlNo = ?"),
                {Variant(DateTime::fromDate(day.year(), day.month(), day.day())), Variant(num), Variant(billNo)});
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// Pads with zeros and never cuts: prefix A, number 121 and 5 digits give A00121, while 12345 at 3
// digits stays 12345. The clamp makes a negative width mean no padding and caps it at 20.
QString padSerialNumber(const QString& prefix, qint64 number, int digits)
{
    return prefix + QString::number(number).rightJustified(std::clamp(digits, 0, 20), u'0');
}

std::vector<ProcedureDefinition> schedulingProcedures()
{
    // The parameter names here must match those the handlers read from the call, so rename them in
    // both places.
    return {{QStringLiteral("TEB003Saved"), {returnValue(), input("@BlNo", ftString, 20), input("@Mode", ftString, 10)}, scheduleSaved},
            {QStringLiteral("TEB003Removed"), {returnValue(), input("@BlNo", ftString, 20)}, scheduleRemoved},
            {QStringLiteral("TEB003SerialsDrawn"), {returnValue(), input("@BlNo", ftString, 20)}, serialsDrawn},
            {QStringLiteral("TEB003SerialsCancelled"), {returnValue(), input("@BlNo", ftString, 20)}, serialsCancelled},
            {QStringLiteral("TEB003Completed"),
             {returnValue(), input("@BlNo", ftString, 20), input("@Mode", ftString, 10), input("@CompleteTime", ftDateTime)},
             scheduleCompleted},
            {QStringLiteral("TEA013Replacing"), {returnValue(), input("@PrdWithinNo", ftString, 20)}, ruleReplacing},
            {QStringLiteral("TEA013Saved"), {returnValue(), input("@ID", ftInteger)}, ruleSaved}};
}

} // namespace orvia::procedures
