/*
 * Keeps the entries of TCC010 in step with the bills they come from, and keeps the verification
 * groups that settle entries against each other. A bill is read through the SQL of its kind and
 * then inserted or updated as an entry; once the entry is verified, paid or adjusted, its amount,
 * party, company, type and direction are fixed. Groups are the entries sharing a MoneyVerifyNo:
 * calcNoVerifySum works out what stays open of each member, and writeGroupHeader keeps the group's
 * row in TCC009. Both read the membership from TCC010, so the members must carry the number before
 * either is called. Adjustment kinds are handed to their own module first.
 */
#include "database/procedures/current/EntryRule.h"
#include "database/procedures/current/Adjustments.h"

#include "database/procedures/Numbering.h"
#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/current/EntryKinds.h"
#include "domain/funds/GroupSettlement.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <algorithm>
#include <map>

namespace orvia::procedures::current {

namespace {

QString text(const db::Cursor& rows, int column) { return rows.isNull(column) ? QString() : rows.getString(column).trimmed(); }
// Empty text is stored as NULL, so that tests such as IS NULL and COALESCE see a missing value.
Variant textOrNull(const QString& s) { return s.isEmpty() ? Variant::null() : Variant(s); }

// What the bill says its entry is.
struct BillEntry {
    // type and cls are the entry's GathPayTypeNo and OtherGathPayClsNo; texts are trimmed, and
    // empty stands for null.
    QString com, manType, man, dept, emp, contract, memo, type, cls;
    Variant date;
    Currency sum;
    int orientation = 1;
};

// Reads the bill by column position, so the SELECT of each kind must keep the order given at
// EntryKind::source. No row gives nullopt, which the caller treats like a kind without amounts.
std::optional<BillEntry> readBill(ProcSql& sql, const EntryKind& kind, const QString& blKindNo, const QString& blNo)
{
    auto rows = sql.open(QString::fromLatin1(kind.source), {blKindNo, blNo});
    if (!rows->next()) return std::nullopt;
    BillEntry e;
    e.com = text(*rows, 0);
    e.manType = text(*rows, 1);
    e.man = text(*rows, 2);
    e.dept = text(*rows, 3);
    e.emp = text(*rows, 4);
    e.date = rows->value(5);
    e.contract = text(*rows, 6);
    e.memo = text(*rows, 7);
    e.type = text(*rows, 8);
    // A type named by the bill wins over the default of its kind.
    if (e.type.isEmpty()) e.type = QString::number(kind.gathPayType);
    e.cls = text(*rows, 9);
    e.sum = rows->isNull(10) ? Currency() : rows->getCurrency(10);
    // A return already gets its side from the orientation. Left negative, -80 with orientation -1
    // would count as a debit of 80; turned to 80 it is the credit of 80 that is meant.
    if (kind.positiveSum && e.sum < Currency()) e.sum = -e.sum;
    e.orientation = kind.orientation;
    return e;
}

// The words for what holds the entry, or empty when it is free; the first of verified, paid and
// adjusted wins.
QString lockedBy(const db::Cursor& rows, int verify, int pay, int adjust)
{
    if (!text(rows, verify).isEmpty()) return QStringLiteral("已核销");
    if (!text(rows, pay).isEmpty()) return QStringLiteral("已付款");
    if (!text(rows, adjust).isEmpty()) return QStringLiteral("已调整");
    return {};
}

} // namespace

// Draws the next value of the counter as plain digits. Each call uses up a number, so it is called
// only when an entry is really inserted.
QString newEntryNo(db::Connection& connection)
{
    return QString::number(drawCounter(connection, QStringLiteral("inc|tcc010")));
}

// Inserts or updates the entry of one bill and returns its number. Saving a bill again keeps the
// entry's ID and number, so whatever refers to them stays valid.
QString writeBillEntry(db::Connection& connection, const QString& blKindNo, const QString& blNo)
{
    if (isAdjustmentKind(blKindNo)) return writeAdjustmentEntries(connection, blNo);
    ProcSql sql(connection);
    const DateTime now = BusinessClock::now();
    const EntryKind* kind = entryKindOf(blKindNo);
    // Empty in two cases: the kind is not in the table of readings, or the bill's row was not
    // found. Both lead to an entry without amounts.
    const std::optional<BillEntry> bill = kind ? readBill(sql, *kind, blKindNo, blNo) : std::nullopt;

    auto existing = sql.open(QStringLiteral("SELECT ID, CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, Orientation, Sum, "
                                            "MoneyVerifyNo, PayBN, AdjustBN FROM TCC010 WHERE BlKindNo = ? AND BlNo = ? ORDER BY ID"),
                             {blKindNo, blNo});
    if (existing->next()) {
        const int64_t id = existing->getInt64(0);
        const QString caNo = text(*existing, 1);
        // With nothing read from the bill there is nothing to compare or copy; the stored values
        // stay and only the change time moves.
        if (!bill) {
            existing.reset();
            sql.execute(QStringLiteral("UPDATE TCC010 SET ChangeTime = ? WHERE ID = ?"), {now, id});
            return caNo;
        }
        // Both answers are taken while the cursor still stands on the row, since it is released
        // before the updates.
        const QString locked = lockedBy(*existing, 8, 9, 10);
        // These are the values a verification, payment or adjustment depends on. A null direction
        // or amount counts as different, so a held entry lacking one is refused.
        const bool same = text(*existing, 2) == bill->com && text(*existing, 3) == bill->manType && text(*existing, 4) == bill->man &&
                          text(*existing, 5) == bill->type && !existing->isNull(6) && existing->getInt64(6) == bill->orientation &&
                          !existing->isNull(7) && existing->getCurrency(7) == bill->sum;
        existing.reset();
        // Saving a held bill again is allowed as long as these values are unchanged, for instance
        // to correct its memo or contract number.
        if (!locked.isEmpty() && !same)
            throw EDatabaseError(QStringLiteral("往来记录%1%2，单据不能再改变其金额、结算人、公司、往来类型或方向").arg(caNo, locked));
        // A free entry is open in full, so NoVerifySum follows the new amount: changing 300 to 250
        // leaves 250 open. A held entry skips this update, because it would wipe out what its
        // settlement left open.
        if (locked.isEmpty())
            sql.execute(QStringLiteral("UPDATE TCC010 SET ComNo = ?, SquareManTypeNo = ?, SquareManNo = ?, GathPayTypeNo = ?, "
                                       "OtherGathPayClsNo = ?, Orientation = ?, Sum = ?, NoVerifySum = ? WHERE ID = ?"),
                        {textOrNull(bill->com), textOrNull(bill->manType), textOrNull(bill->man), textOrNull(bill->type),
                         textOrNull(bill->cls), bill->orientation, bill->sum, bill->sum, id});
        // These values do not touch the settlement and follow the bill even when the entry is
        // held.
        sql.execute(QStringLiteral("UPDATE TCC010 SET DeptNo = ?, OperationEmpNo = ?, OperationDt = ?, ContractNo = ?, Memo = ?, "
                                   "ChangeTime = ? WHERE ID = ?"),
                    {textOrNull(bill->dept), textOrNull(bill->emp), bill->date, textOrNull(bill->contract), textOrNull(bill->memo),
                     now, id});
        return caNo;
    }
    existing.reset();
    const QString caNo = newEntryNo(connection);
    if (!bill) {
        // The entry holds its place with number, times and marks only; company, party and amount
        // stay unset.
        sql.execute(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, EnterTime, ChangeTime, PayMark, StartMark, HangMark) "
                                   "VALUES (?, ?, ?, ?, ?, 1, 0, 0)"),
                    {blKindNo, blNo, caNo, now, now});
        return caNo;
    }
    // A new entry starts with all of its amount open, so the same sum is bound to Sum and
    // NoVerifySum.
    sql.execute(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, EnterTime, ChangeTime, ComNo, SquareManTypeNo, SquareManNo, "
                               "GathPayTypeNo, OtherGathPayClsNo, Orientation, Sum, NoVerifySum, DeptNo, OperationEmpNo, OperationDt, "
                               "ContractNo, Memo, SBlNo, PayMark, StartMark, HangMark) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 0)"),
                {blKindNo, blNo, caNo, now, now, textOrNull(bill->com), textOrNull(bill->manType), textOrNull(bill->man),
                 textOrNull(bill->type), textOrNull(bill->cls), bill->orientation, bill->sum, bill->sum, textOrNull(bill->dept),
                 textOrNull(bill->emp), bill->date, textOrNull(bill->contract), textOrNull(bill->memo), blNo});
    return caNo;
}

// Deletes all entries of a bill or none: a single held entry raises before anything is deleted. A
// bill without entries passes.
void removeBillEntries(db::Connection& connection, const QString& blKindNo, const QString& blNo)
{
    if (isAdjustmentKind(blKindNo)) return removeAdjustmentEntries(connection, blNo);
    ProcSql sql(connection);
    auto held = sql.open(QStringLiteral("SELECT CANo, MoneyVerifyNo, PayBN, AdjustBN FROM TCC010 WHERE BlKindNo = ? AND BlNo = ? "
                                        "AND (MoneyVerifyNo IS NOT NULL OR (PayBN IS NOT NULL AND PayBN <> '') OR AdjustBN IS NOT NULL) "
                                        "ORDER BY ID"),
                         {blKindNo, blNo});
    if (held->next())
        throw EDatabaseError(QStringLiteral("往来记录%1%2，单据%3不能从往来中删除").arg(text(*held, 0), lockedBy(*held, 1, 2, 3), blNo));
    held.reset();
    sql.execute(QStringLiteral("DELETE FROM TCC010 WHERE BlKindNo = ? AND BlNo = ?"), {blKindNo, blNo});
}

namespace {

// Spreads the settlement over one group and stores what stays open of each member.
void settle(ProcSql& sql, const QString& number)
{
    // The members are handed over by business date, then number, then ID. The last two make the
    // order the same on every run when dates are equal.
    auto rows = sql.open(QStringLiteral("SELECT ID, Sum, Orientation FROM TCC010 WHERE MoneyVerifyNo = ? ORDER BY OperationDt, CANo, ID"),
                         {number});
    std::vector<int64_t> ids;
    // ids and members run in parallel, so that open[i] below belongs to ids[i]; a row must be
    // added to both or to neither.
    std::vector<funds::GroupMember> members;
    while (rows->next()) {
        ids.push_back(rows->getInt64(0));
        // The direction is reduced to 1 or -1, with null as debit, and a null amount takes part as
        // zero.
        members.push_back({rows->isNull(1) ? Currency() : rows->getCurrency(1), (!rows->isNull(2) && rows->getInt64(2) < 0) ? -1 : 1});
    }
    rows.reset();
    const std::vector<Currency> open = funds::settledOpenAmounts(members);
    for (size_t i = 0; i < ids.size(); ++i) sql.execute(QStringLiteral("UPDATE TCC010 SET NoVerifySum = ? WHERE ID = ?"), {open[i], ids[i]});
}

} // namespace

// Type 1 settles each group; type 2 undoes that by opening every member in full again. For type 2
// the members must still carry the group number, or the update finds none. The type is checked
// before the first write.
void calcNoVerifySum(ProcSql& sql, const QStringList& numbers, int operationType)
{
    if (operationType != 1 && operationType != 2) throw EDatabaseError(QStringLiteral("核销计算方式只能是1或2"));
    for (const QString& number : numbers) {
        // A blank number names no group and is passed over.
        if (number.trimmed().isEmpty()) continue;
        if (operationType == 2)
            sql.execute(QStringLiteral("UPDATE TCC010 SET NoVerifySum = Sum WHERE MoneyVerifyNo = ?"), {number.trimmed()});
        else
            settle(sql, number.trimmed());
    }
}

// Brings the TCC009 row of a group in line with its members and tells whether they balance. To be
// called after members were added or taken out.
bool writeGroupHeader(ProcSql& sql, const QString& number, const QString& operatorNo)
{
    auto first = sql.open(QStringLiteral("SELECT ComNo, SquareManTypeNo, SquareManNo FROM TCC010 WHERE MoneyVerifyNo = ? ORDER BY ID"),
                          {number});
    // A group whose last member has left loses its header, and counts as not balanced.
    if (!first->next()) {
        first.reset();
        sql.execute(QStringLiteral("DELETE FROM TCC009 WHERE MoneyVerifyNo = ?"), {number});
        return false;
    }
    // The header takes company and party from the member with the lowest ID; that the others agree
    // is not tested here.
    const Variant com = first->value(0), kind = first->value(1), party = first->value(2);
    first.reset();
    const Variant total =
        sql.scalar(QStringLiteral("SELECT SUM(Sum * Orientation) FROM TCC010 WHERE MoneyVerifyNo = ?"), {number}).value_or(Variant::null());
    // Debit 100 against credits of 60 and 40 sums to 0 and gets mark 1; with 60 alone 40 remains
    // and the mark is 0. A null total, when no member has an amount, is not balanced either.
    const bool balanced = !total.isEmpty() && total.toCurrency() == Currency();
    const DateTime now = BusinessClock::now();
    const int mark = balanced ? 1 : 0;
    // An existing header is updated without touching FinishState; only a new one starts with 0.
    if (sql.scalar(QStringLiteral("SELECT MoneyVerifyNo FROM TCC009 WHERE MoneyVerifyNo = ?"), {number}))
        sql.execute(QStringLiteral("UPDATE TCC009 SET VerifyDt = ?, ComNo = ?, SquareManTypeNo = ?, SquareManNo = ?, RecManNo = ?, "
                                   "BlStateMark = ? WHERE MoneyVerifyNo = ?"),
                    {now, com, kind, party, textOrNull(operatorNo), mark, number});
    else
        sql.execute(QStringLiteral("INSERT INTO TCC009 (MoneyVerifyNo, VerifyDt, ComNo, SquareManTypeNo, SquareManNo, RecManNo, "
                                   "BlStateMark, FinishState) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                    {number, now, com, kind, party, textOrNull(operatorNo), mark});
    // Each member keeps the day it joined: a group saved again later must not
    // move the verification of its earlier members to the later day.
    sql.execute(QStringLiteral("UPDATE TCC010 SET EntryVerifyDt = ? WHERE MoneyVerifyNo = ? AND EntryVerifyDt IS NULL"), {now, number});
    return balanced;
}

// nullopt means no limit by company, which is the answer for a super user or without a login. A
// list is a limit even when empty, so callers must tell the two apart.
std::optional<QStringList> companiesOfOperator(db::Connection& connection, const std::optional<OperatorLogin>& login, int objectNo)
{
    if (!login || login->isSuperUser()) return std::nullopt;
    return restrictionOfOperator(connection, login->loginId, objectNo).companies;
}

// Turns a comma list into numbers in the order given, each once: "7, 3,7" gives 7 and 3. Empty
// items are skipped, but one of blanks alone is not a number and raises; what names the list in
// the message.
std::vector<int64_t> idList(const QString& text, const QString& what)
{
    std::vector<int64_t> out;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int64_t id = item.trimmed().toLongLong(&ok);
        if (!ok) throw EDatabaseError(QStringLiteral("%1不是编号：%2").arg(what, item.trimmed()));
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
    return out;
}

} // namespace orvia::procedures::current
