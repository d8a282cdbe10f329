/*
 * Replaces one current-account entry in TCC010 by the parts of an adjustment bill, and undoes that
 * again. Each step reads the bill from TCB005 afresh; what links the steps is the entry's
 * AdjustBN, which checkAdjustmentSaved sets, writeAdjustmentEntries demands and
 * checkAdjustmentDelete clears, so a bill has to be saved through the check before it can be
 * confirmed. The confirm procedure first moves the bill between REA and END and then writes or
 * removes the entries. A refusal in that second step is an exception, so the state change relies
 * on the transaction around the call to be undone with it.
 */
#include "database/procedures/current/Adjustments.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/current/EntryRule.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures::current {

namespace {

// Rows written for a bill carry one of these in BlKindNo, and the same two values are how
// refuseAdjustedGroup recognises such rows later.
const QString AdjustKind = QStringLiteral("TCB005");
const QString SplitKind = QStringLiteral("TCB005_1");

// NULL and blank both read as an empty string, and padding is cut off, so that numbers from
// different tables can be compared directly.
QString cell(const db::Cursor& rows, int column) { return rows.isNull(column) ? QString() : rows.getString(column).trimmed(); }
// The way back from cell: an empty text is stored as NULL, not as an empty string.
Variant textOrNull(const QString& v) { return v.isEmpty() ? Variant::null() : Variant(v); }

// The date stays a Variant so that a NULL SquareDt reaches OperationDt of the new entries as it
// is.
struct Bill {
    QString kind, caNo, state, com, memo, manType, man, type;
    Variant date;
    Currency sum;
};

// Throws when the bill does not exist, so callers use the result without testing it.
Bill readBill(ProcSql& sql, const QString& billNo)
{
    auto rows = sql.open(QStringLiteral("SELECT CANo, BlProcStateNo, ComNo, Memo, SquareDt, SquareSum, BlKindNo, SquareManTypeNo, SquareManNo, "
                                        "GathPayTypeNo FROM TCB005 WHERE AdjustBlNo = ?"),
                         {billNo});
    if (!rows->next()) throw EDatabaseError(QStringLiteral("调账单%1不存在").arg(billNo));
    Bill b;
    b.caNo = cell(*rows, 0);
    b.state = cell(*rows, 1);
    b.com = cell(*rows, 2);
    b.memo = cell(*rows, 3);
    b.date = rows->value(4);
    b.sum = rows->isNull(5) ? Currency() : rows->getCurrency(5);
    // Kind is reduced to one of the two constants: anything other than the split kind, a blank
    // included, counts as the plain adjustment. Later SQL and the right check use this value and
    // not the stored text.
    b.kind = cell(*rows, 6).compare(SplitKind, Qt::CaseInsensitive) == 0 ? SplitKind : AdjustKind;
    b.manType = cell(*rows, 7);
    b.man = cell(*rows, 8);
    b.type = cell(*rows, 9);
    return b;
}

struct Part {
    QString manType, man, dept, emp, type, cls;
    Currency sum;
};

// The order by RowNo and ID fixes the part numbers shown in messages and which part's entry counts
// as the first.
std::vector<Part> readParts(ProcSql& sql, const QString& billNo)
{
    auto rows = sql.open(QStringLiteral("SELECT SquareManTypeNo, SquareManNo, OperationDeptNo, OperationEmpNo, GathPayTypeNo, "
                                        "OtherGathPayClsNo, SquareSum FROM TCB006 WHERE AdjustBlNo = ? ORDER BY RowNo, ID"),
                         {billNo});
    std::vector<Part> out;
    // The braces fill Part in the order its members are declared, so the SELECT list and the
    // struct must be changed together.
    while (rows->next())
        out.push_back({cell(*rows, 0), cell(*rows, 1), cell(*rows, 2), cell(*rows, 3), cell(*rows, 4), cell(*rows, 5),
                       rows->isNull(6) ? Currency() : rows->getCurrency(6)});
    return out;
}

QString money(const Currency& c) { return c.toString(); }

// A split takes its entry out of a verification still open: when the source bill's entries
// lie in that one group and it is not settled, the bill leaves it and what stays is settled anew.
void releaseOpenVerification(ProcSql& sql, const QString& caNo)
{
    auto entry = sql.open(QStringLiteral("SELECT BlKindNo, BlNo, MoneyVerifyNo FROM TCC010 WHERE CANo = ?"), {caNo});
    // Without an entry, or with an entry in no group, there is nothing to release and the caller
    // goes on.
    if (!entry->next()) return;
    const QString kind = cell(*entry, 0), no = cell(*entry, 1), group = cell(*entry, 2);
    entry.reset();
    if (group.isEmpty()) return;
    // Counts the groups over all entries of the source bill, not just the adjusted one. With
    // entries in two groups nothing is released; the entry keeps its group, and the UPDATE in
    // checkAdjustmentSaved then matches no row and refuses the bill.
    auto groups = sql.open(QStringLiteral("SELECT DISTINCT MoneyVerifyNo FROM TCC010 WHERE BlKindNo = ? AND BlNo = ? AND MoneyVerifyNo IS NOT NULL"),
                           {kind, no});
    int count = 0;
    while (groups->next()) ++count;
    groups.reset();
    if (count != 1) return;
    const auto settled = sql.scalar(QStringLiteral("SELECT BlStateMark FROM TCC009 WHERE MoneyVerifyNo = ?"), {group});
    // A settled group is left alone, which again ends in the caller's refusal. A missing header or
    // a NULL mark counts as still open.
    if (settled && !settled->isNull() && settled->toInt() == 1) return;
    refuseAdjustedGroup(sql, group);
    // All rows of the source bill in this group leave it together, each with its full Sum open
    // again.
    sql.execute(QStringLiteral("UPDATE TCC010 SET MoneyVerifyNo = NULL, EntryVerifyDt = NULL, NoVerifySum = Sum WHERE BlKindNo = ? AND BlNo = ? "
                               "AND MoneyVerifyNo = ?"),
                {kind, no, group});
    // Runs after the rows have left, because the figures and the header must rest on what remains
    // in the group.
    calcNoVerifySum(sql, {group}, 2);
    calcNoVerifySum(sql, {group}, 1);
    writeGroupHeader(sql, group, QString());
}

} // namespace

// Compares without regard to case, as readBill does for the split kind.
bool isAdjustmentKind(const QString& blKindNo)
{
    return blKindNo.compare(AdjustKind, Qt::CaseInsensitive) == 0 || blKindNo.compare(SplitKind, Qt::CaseInsensitive) == 0;
}

// Looks for a row of an adjustment kind that has both an AdjustBN and this group number, as the
// reversal does. Parts are inserted without AdjustBN, so a group that merely verifies parts may
// still change.
void refuseAdjustedGroup(ProcSql& sql, const QString& number)
{
    if (auto bill = sql.scalar(QStringLiteral("SELECT AdjustBN FROM TCC010 WHERE MoneyVerifyNo = ? AND BlKindNo IN (?, ?) AND AdjustBN IS NOT NULL"),
                               {number, AdjustKind, SplitKind}))
        throw EDatabaseError(QStringLiteral("核销号%1是调账单%2的冲销，不能改变").arg(number, bill->toString().trimmed()));
}

// Reads the bill and its parts back from the database, so it must run after both are written. Each
// broken rule throws, and only when all hold is the entry marked as held by the bill.
void checkAdjustmentSaved(ProcSql& sql, const QString& billNo)
{
    const Bill bill = readBill(sql, billNo);
    if (bill.state == u"END") throw EDatabaseError(QStringLiteral("该单据已经审定，不能修改。"));
    auto entry = sql.open(QStringLiteral("SELECT Sum, AdjustBN, MoneyVerifyNo, PayBN FROM TCC010 WHERE CANo = ?"), {bill.caNo});
    // A bill without an entry number is refused like one whose number finds no row.
    if (bill.caNo.isEmpty() || !entry->next()) throw EDatabaseError(QStringLiteral("调账单%1没有被调账的往来记录").arg(billNo));
    const Currency entrySum = entry->isNull(0) ? Currency() : entry->getCurrency(0);
    const QString heldBy = cell(*entry, 1);
    entry.reset();
    // The amounts must match exactly; there is no tolerance for rounding.
    if (bill.sum != entrySum)
        throw EDatabaseError(QStringLiteral("调账单金额%1与被调账记录金额%2不等").arg(money(bill.sum), money(entrySum)));
    const std::vector<Part> parts = readParts(sql, billNo);
    if (parts.empty()) throw EDatabaseError(QStringLiteral("调账单%1没有明细记录").arg(billNo));
    if (bill.kind == SplitKind) {
        // A split keeps the entry's party and type; the parts differ in other type and amount only.
        if (parts.size() < 2) throw EDatabaseError(QStringLiteral("您还未拆分单据。"));
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].manType != bill.manType || parts[i].man != bill.man || parts[i].type != bill.type)
                throw EDatabaseError(QStringLiteral("拆分明细记录%1的结算人和往来类型必须与被拆分的往来记录相同。").arg(i + 1));
    }
    // For an entry of 1000.00, parts of 600.00 and 400.00 pass, while 600.00 and 399.99 are
    // refused.
    Currency total;
    for (size_t i = 0; i < parts.size(); ++i) {
        const Part& p = parts[i];
        // Checked for both kinds, since each part becomes an entry that needs its own party and
        // type.
        if (p.manType.isEmpty() || p.man.isEmpty() || p.type.isEmpty())
            throw EDatabaseError(QStringLiteral("明细记录%1的结算人和往来类型必须填写。").arg(i + 1));
        if (p.type == u"3" && p.cls.isEmpty())
            throw EDatabaseError(QStringLiteral("明细记录%1往来类型为\"其它应收/应付\"时，其它往来类型字段必须填写。").arg(i + 1));
        total += p.sum;
    }
    // The parts re-state the entry exactly.
    if (total != entrySum)
        throw EDatabaseError(QStringLiteral("调账金额合计%1与被调账记录金额%2不等").arg(money(total), money(entrySum)));
    // A bill saved again already holds its entry. Going on would make the UPDATE below, which
    // wants AdjustBN to be NULL, match nothing and refuse a valid save.
    if (heldBy == billNo) return;
    // Must come before the UPDATE, which accepts only an entry without a group. A plain adjustment
    // releases nothing, so a grouped entry is refused there.
    if (bill.kind == SplitKind) releaseOpenVerification(sql, bill.caNo);
    // Held by this bill only while nothing else holds it.
    const int64_t taken = sql.execute(QStringLiteral("UPDATE TCC010 SET AdjustBN = ? WHERE CANo = ? AND AdjustBN IS NULL AND MoneyVerifyNo IS NULL "
                                                     "AND (PayBN IS NULL OR PayBN = '')"),
                                      {billNo, bill.caNo});
    // Zero rows means that another bill, a group or a payment bill has the entry.
    if (taken != 1) throw EDatabaseError(QStringLiteral("该单据已经调账或已有资金核销号。"));
}

// The END check also protects the reversal, which carries AdjustBN too: clearing it there would
// leave removeAdjustmentEntries unable to tell the reversal from a part.
void checkAdjustmentDelete(ProcSql& sql, const QString& billNo)
{
    const Bill bill = readBill(sql, billNo);
    if (bill.state == u"END") throw EDatabaseError(QStringLiteral("该单据已经审定，不能删除。"));
    sql.execute(QStringLiteral("UPDATE TCC010 SET AdjustBN = NULL WHERE AdjustBN = ?"), {billNo});
}

// An entry of 1000 with orientation 1 gets a reversal of 1000 with orientation -1, both closed in
// a new group, and parts of 600 and 400 with orientation 1, both open. The signed total stays
// 1000.
QString writeAdjustmentEntries(db::Connection& connection, const QString& billNo)
{
    ProcSql sql(connection);
    const Bill bill = readBill(sql, billNo);
    // Rows already filed under the bill's kind and number show that it has been written, so a
    // repeated call inserts nothing.
    if (auto first = sql.scalar(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlKindNo = ? AND BlNo = ? ORDER BY ID"), {bill.kind, billNo}))
        return first->toString().trimmed();
    auto entry = sql.open(QStringLiteral("SELECT ID, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, OtherGathPayClsNo, Orientation, Sum, "
                                         "AdjustBN, MoneyVerifyNo, PayBN, DeptNo, OperationEmpNo FROM TCC010 WHERE CANo = ?"),
                          {bill.caNo});
    if (!entry->next()) throw EDatabaseError(QStringLiteral("调账单%1没有被调账的往来记录").arg(billNo));
    const int64_t id = entry->getInt64(0);
    // Taken as Variants so that the reversal repeats the entry's values exactly, NULLs included.
    const Variant com = entry->value(1), manType = entry->value(2), man = entry->value(3), type = entry->value(4), cls = entry->value(5);
    // A missing orientation counts as 1, which makes the reversal -1.
    const int orientation = entry->isNull(6) ? 1 : int(entry->getInt64(6));
    const Currency sum = entry->isNull(7) ? Currency() : entry->getCurrency(7);
    const QString heldBy = cell(*entry, 8), group = cell(*entry, 9), paid = cell(*entry, 10);
    const Variant dept = entry->value(11), emp = entry->value(12);
    entry.reset();
    // The save check may lie well back, so the entry must still be held by this bill, ungrouped
    // and unpaid.
    if (heldBy != billNo || !group.isEmpty() || !paid.isEmpty())
        throw EDatabaseError(QStringLiteral("往来记录%1已不是调账单%2所调的未核销记录").arg(bill.caNo, billNo));
    const std::vector<Part> parts = readParts(sql, billNo);
    Currency total;
    for (const Part& p : parts) total += p.sum;
    // The parts are added up again against the entry's present amount, because the new rows
    // replace it in full.
    if (parts.empty() || total != sum)
        throw EDatabaseError(QStringLiteral("调账金额合计%1与被调账记录金额%2不等").arg(money(total), money(sum)));

    const DateTime now = BusinessClock::now();
    // Adds one row under the bill's kind and number with a freshly drawn entry number, which it
    // returns. Company, date and memo are the same for all rows; `open` becomes NoVerifySum.
    const auto insert = [&](const Variant& manTypeV, const Variant& manV, const Variant& typeV, const Variant& clsV, int side, const Currency& amount,
                            const Currency& open, const Variant& deptV, const Variant& empV, const Variant& adjust, const Variant& groupV) {
        const QString caNo = newEntryNo(connection);
        sql.execute(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, EnterTime, ChangeTime, ComNo, SquareManTypeNo, SquareManNo, "
                                   "GathPayTypeNo, OtherGathPayClsNo, Orientation, Sum, NoVerifySum, DeptNo, OperationEmpNo, OperationDt, Memo, "
                                   "AdjustBN, MoneyVerifyNo, PayMark, StartMark, HangMark) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 0)"),
                    {bill.kind, billNo, caNo, now, now, com, manTypeV, manV, typeV, clsV, side, amount, open, deptV, empV, bill.date,
                     textOrNull(bill.memo), adjust, groupV});
        return caNo;
    };
    // The entry and its reversal settle each other in a group of their own.
    const QString number = QString::number(drawCounter(connection, QStringLiteral("inc|tcc009")));
    // Same party, type and amount as the entry, opposite direction and nothing open. The bill
    // number in AdjustBN marks this row as the reversal when the bill is taken back.
    insert(manType, man, type, cls, -orientation, sum, Currency(), dept, emp, Variant(billNo), Variant(number));
    // The entry joins the same group and keeps its AdjustBN, so the bill goes on holding it.
    sql.execute(QStringLiteral("UPDATE TCC010 SET MoneyVerifyNo = ?, NoVerifySum = 0 WHERE ID = ?"), {number, id});
    // Written once both rows are in the group.
    writeGroupHeader(sql, number, QString());
    QString first;
    // Parts start fully open, with neither group nor AdjustBN, so each can later be verified, paid
    // or adjusted itself.
    for (const Part& p : parts) {
        const QString caNo = insert(Variant(p.manType), Variant(p.man), Variant(p.type), textOrNull(p.cls), orientation, p.sum, p.sum,
                                    textOrNull(p.dept), textOrNull(p.emp), Variant::null(), Variant::null());
        if (first.isEmpty()) first = caNo;
    }
    return first;
}

// Checks the bill's rows first and changes nothing until all have passed.
void removeAdjustmentEntries(db::Connection& connection, const QString& billNo)
{
    ProcSql sql(connection);
    const QString kind = readBill(sql, billNo).kind;
    QString group;
    auto rows = sql.open(QStringLiteral("SELECT CANo, MoneyVerifyNo, PayBN, AdjustBN FROM TCC010 WHERE BlKindNo = ? AND BlNo = ? ORDER BY ID"),
                         {kind, billNo});
    while (rows->next()) {
        // The reversal of the adjusted entry is the bill's own.
        if (cell(*rows, 3) == billNo) {
            // The reversal's group is the one to dissolve; it is exempt from the checks below,
            // which its own group number would fail.
            group = cell(*rows, 1);
            continue;
        }
        // A part with a group, a payment bill or another adjustment is in use elsewhere, and
        // deleting it would leave that use without its entry.
        if (!cell(*rows, 1).isEmpty()) throw EDatabaseError(QStringLiteral("该单据已被核销,核销号:%1").arg(cell(*rows, 1)));
        if (!cell(*rows, 2).isEmpty()) throw EDatabaseError(QStringLiteral("该单据已转收(付)款单,收(付)单号:%1").arg(cell(*rows, 2)));
        if (!cell(*rows, 3).isEmpty()) throw EDatabaseError(QStringLiteral("该单据已被调账,调账单号:%1").arg(cell(*rows, 3)));
    }
    rows.reset();
    if (!group.isEmpty()) {
        // Reopens the original entry together with the reversal, which is deleted just after.
        // AdjustBN is not touched, so the bill still holds the entry and can be confirmed again.
        sql.execute(QStringLiteral("UPDATE TCC010 SET MoneyVerifyNo = NULL, EntryVerifyDt = NULL, NoVerifySum = Sum WHERE MoneyVerifyNo = ?"), {group});
        sql.execute(QStringLiteral("DELETE FROM TCC009 WHERE MoneyVerifyNo = ?"), {group});
    }
    // Selects by the bill's own kind and number; the original entry is filed under its source bill
    // and stays.
    sql.execute(QStringLiteral("DELETE FROM TCC010 WHERE BlKindNo = ? AND BlNo = ?"), {kind, billNo});
}

} // namespace orvia::procedures::current

namespace orvia::procedures {

namespace {

std::unique_ptr<db::Cursor> confirm(const ProcedureCall& call)
{
    const bool confirming = intParam(call, "@Confirm") != 0;
    ProcSql sql(call.connection());
    // Trimmed because it is compared with values that cell has trimmed.
    const QString billNo = textParam(call, "@AdjustBlNo").trimmed();
    // The right is the one on the bill's own kind.
    requireHandleOnKind(call, current::readBill(sql, billNo).kind, confirming ? 2390 : 2391);
    // The state moves only from the one expected.
    const int64_t moved = sql.execute(QStringLiteral("UPDATE TCB005 SET BlProcStateNo = ? WHERE AdjustBlNo = ? AND BlProcStateNo = ?"),
                                      {confirming ? QStringLiteral("END") : QStringLiteral("REA"), billNo,
                                       confirming ? QStringLiteral("REA") : QStringLiteral("END")});
    // The UPDATE names the old state, so confirming a bill twice moves no row the second time and
    // stops here before any entry is touched.
    if (moved != 1)
        throw EDatabaseError(confirming ? QStringLiteral("调账单%1不是待确认的单据").arg(billNo) : QStringLiteral("调账单%1尚未确认").arg(billNo));
    // Both calls throw when the entries do not allow the change, after the state has already
    // moved.
    if (confirming) current::writeAdjustmentEntries(call.connection(), billNo);
    else current::removeAdjustmentEntries(call.connection(), billNo);
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> adjustmentProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CA_ConfirmAdjustment;1"), {returnValue(), input("@AdjustBlNo", ftString, 30), input("@Confirm", ftInteger)},
                   confirm});
    // The state change and the entry rows must stand or fall together, hence one transaction for
    // the call.
    out.back().confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
