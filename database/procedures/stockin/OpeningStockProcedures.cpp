/*
 * Switches the audit of an opening-stock bill, tests whether a bill may be changed, deleted or
 * saved, and keeps the totals of the opening entries in step. The audit and the test share billOf
 * and openingMonthClosed, so a bill's company decides through its opening month whether either
 * goes on. The audit checks the operation first, then the bill, the month and the mark, and books
 * stock last. The entry summary works apart from the bills: it reads a stored entry from TBC019
 * and adjusts the matching row of TBC020. Nothing is held in memory between calls; the state lies
 * in the tables.
 */
#include "database/procedures/stockin/OpeningStockProcedures.h"

#include "database/procedures/WriteRights.h"
#include "database/procedures/stock/StockBooking.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

const QString Kind = QStringLiteral("TBC023");
// The handle the current operation must carry to set the mark; its pair below is for clearing it.
constexpr int AuditHandle = 2840;
constexpr int CancelAuditHandle = 2841;

// The bill's head as read at the start of a call. The mark can change after that, so the audit's
// update tests it again in its WHERE.
struct OpeningBill {
    QString company, depot;
    bool audited = false;
};

// No row gives nullopt, and the callers treat that differently: the audit raises, the refusal
// check has no objection. Null company or depot becomes an empty string, a null mark counts as not
// audited.
std::optional<OpeningBill> billOf(ProcSql& sql, const QString& no)
{
    auto c = sql.open(QStringLiteral("SELECT ComNo, DepotNo, AuditMark FROM TBC023 WHERE BlNo = ?"), {no});
    if (!c->next()) return std::nullopt;
    return OpeningBill{c->isNull(0) ? QString() : c->getString(0).trimmed(), c->isNull(1) ? QString() : c->getString(1).trimmed(),
                       !c->isNull(2) && c->getInt64(2) != 0};
}

// Only the audit (or its cancel) of this very bill switches its mark.
void requireAuditOperation(const QString& no, bool audit)
{
    WriteRights* rights = WriteRights::current();
    if (!rights || !rights->checks()) return;
    const OperationEntry* op = rights->operation();
    // The operation must be on the object of this kind, carry the handle of the wanted direction
    // and name the bill. The listed numbers are trimmed because the caller passes its own number
    // trimmed.
    const bool covered = op && op->objectNo == rights->rightsNow().objectOfKind(Kind) &&
                         op->handleNo == (audit ? AuditHandle : CancelAuditHandle) &&
                         std::any_of(op->billNos.begin(), op->billNos.end(), [&](const QString& b) { return b.trimmed() == no; });
    if (!covered)
        throw EDatabaseError(audit ? QStringLiteral("只有审核期初存货单时才能审核。") : QStringLiteral("只有取消审核时才能取消期初存货单的审核。"));
}

// @AuditMark is the mark the client saw: the bill moves from it to the other one, or not at all.
std::unique_ptr<db::Cursor> openingStockAudit(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString no = textParam(call, "@BlNo").trimmed();
    const bool wasAudited = intParam(call, "@AuditMark") != 0;
    // The direction is the opposite of the mark passed in: 0 asks for an audit and needs 2840, any
    // other value asks for its cancel and needs 2841.
    requireAuditOperation(no, !wasAudited);
    const std::optional<OpeningBill> bill = billOf(sql, no);
    if (!bill) throw EDatabaseError(QStringLiteral("期初存货单“%1”不存在。").arg(no));
    if (openingMonthClosed(sql, bill->company))
        throw EDatabaseError(QStringLiteral("公司已结账，不能%1！").arg(wasAudited ? QStringLiteral("取消审核") : QStringLiteral("审核")));
    // The old mark stands in the WHERE, so of two calls that both saw 0 the first changes the row
    // and the second changes none and raises before anything is booked. The booking after it uses
    // operation 1 for an audit and 2 for a cancel.
    if (sql.execute(QStringLiteral("UPDATE TBC023 SET AuditMark = ? WHERE BlNo = ? AND AuditMark = ?"),
                    {wasAudited ? 0 : 1, no, wasAudited ? 1 : 0}) == 0)
        throw EDatabaseError(wasAudited ? QStringLiteral("期初存货单“%1”已取消审核，请刷新后再试。").arg(no)
                                        : QStringLiteral("期初存货单“%1”已审核，请刷新后再试。").arg(no));
    // A refused booking fails the call, so the mark is taken back with it.
    timeCalculate(call.connection(), Kind, no, wasAudited ? 2 : 1, wasAudited);
    call.setReturnValue(1);
    return nullptr;
}

// Returns the message for the user, or an empty string when nothing stands against the operation.
// An unknown mode raises instead, as that is an error of the caller and not a state of the bill.
QString openingStockRefusal(ProcSql& sql, const ProcedureCall& call)
{
    const QString no = textParam(call, "@BlNo").trimmed();
    const QString mode = textParam(call, "@Mode").trimmed().toUpper();
    if (mode == u"MODIFY" || mode == u"DELETE") {
        const std::optional<OpeningBill> bill = billOf(sql, no);
        if (!bill) return {};
        const QString verb = mode == u"MODIFY" ? QStringLiteral("修改") : QStringLiteral("删除");
        // The month is tested before the mark, so an audited bill in a closed month is refused
        // with the month's message.
        if (openingMonthClosed(sql, bill->company)) return QStringLiteral("公司已结账，不能%1！").arg(verb);
        if (bill->audited) return QStringLiteral("单据已审核，不能%1！").arg(verb);
        return {};
    }
    if (mode != u"SAVE") throw EDatabaseError(QStringLiteral("无效的检查方式：“%1”").arg(mode));
    const std::optional<OpeningBill> bill = billOf(sql, no);
    if (!bill) return {};
    if (openingMonthClosed(sql, bill->company)) return QStringLiteral("当前公司的开账当月已结账,不能保存");
    // A product stands once per company and depot over all opening-stock bills.
    auto taken = sql.open(QStringLiteral("SELECT L.RowNo, L.PrdWithinNo, P.PrdNm FROM TBC024 L "
                                         "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo WHERE L.BlNo = ? AND EXISTS "
                                         "(SELECT 1 FROM TBC023 M JOIN TBC024 O ON O.BlNo = M.BlNo WHERE M.BlNo <> ? AND M.ComNo = ? "
                                         "AND M.DepotNo = ? AND O.PrdWithinNo = L.PrdWithinNo) ORDER BY L.RowNo"),
                          {no, no, bill->company, bill->depot});
    // The rows come in RowNo order and the first clash is the one reported. The outer join keeps a
    // line whose product has no row in TAF068; its name is then blank in the message.
    if (!taken->next()) return {};
    return QStringLiteral("第‘%1 ’行：该公司、仓库的‘%2 %3’商品已经存在！！！")
        .arg(taken->isNull(0) ? 0 : taken->getInt64(0))
        .arg(taken->getString(1).trimmed(), taken->isNull(2) ? QString() : taken->getString(2).trimmed());
}

// Compared directly with the operation's objectNo, where the audit looks its object up by kind.
constexpr int EntryObject = 2843;

// Only a save or delete of an opening entry moves the totals.
void requireEntryOperation()
{
    WriteRights* rights = WriteRights::current();
    if (!rights || !rights->checks()) return;
    const OperationEntry* op = rights->operation();
    if (!op || op->objectNo != EntryObject || (op->handleNo != 201 && op->handleNo != 203 && op->handleNo != 204))
        throw EDatabaseError(QStringLiteral("只有保存或删除期初存货录入时才能修改期初存货汇总。"));
}

// The stored entry that a total is adjusted by. The day stays a Variant so that it goes back into
// the queries as it was read.
struct Entry {
    QString company, product;
    Variant day;
    double num = 0;
};

// The condition is joined into the SQL as text, so it must be a fixed string of the caller; values
// belong in args, in the order of its question marks.
std::optional<Entry> entryOf(ProcSql& sql, const QString& where, std::initializer_list<Variant> args)
{
    auto c = sql.open(QStringLiteral("SELECT ComNo, PrdWithinNo, Dt, SepDepotStNum FROM TBC019 WHERE ") + where, args);
    if (!c->next()) return std::nullopt;
    return Entry{c->getString(0).trimmed(), c->getString(1).trimmed(), c->value(2), c->isNull(3) ? 0.0 : c->getDouble(3)};
}

// OUT finds the entry by ID, IN by company, depot, product and day. The total has no depot in its
// key, so entries of several depots share a row: 10 in one and 5 in another make 15.
std::unique_ptr<db::Cursor> openingEntrySummary(const ProcedureCall& call)
{
    requireEntryOperation();
    ProcSql sql(call.connection());
    const QString mode = textParam(call, "@Mode").trimmed().toUpper();
    std::optional<Entry> entry;
    if (mode == u"OUT") entry = entryOf(sql, QStringLiteral("ID = ?"), {call.param(QStringLiteral("@ID")).value});
    else if (mode == u"IN")
        entry = entryOf(sql, QStringLiteral("ComNo = ? AND DepotNo = ? AND PrdWithinNo = ? AND Dt = ?"),
                        {textParam(call, "@ComNo").trimmed(), textParam(call, "@DepotNo").trimmed(),
                         textParam(call, "@PrdWithinNo").trimmed(), call.param(QStringLiteral("@Dt")).value});
    else throw EDatabaseError(QStringLiteral("无效的方式：“%1”").arg(mode));
    // Set before the early returns, so a missing entry or total also answers 0.
    call.setReturnValue(0);
    if (!entry) return nullptr;
    const std::initializer_list<Variant> key{entry->company, entry->product, entry->day};
    auto total = sql.open(QStringLiteral("SELECT StNum, StCost FROM TBC020 WHERE ComNo = ? AND PrdWithinNo = ? AND Dt = ?"), key);
    const bool found = total->next();
    const double stNum = found && !total->isNull(0) ? total->getDouble(0) : 0.0;
    const Currency stCost = found && !total->isNull(1) ? total->getCurrency(1) : Currency();
    if (mode == u"OUT") {
        // An entry without a total has nothing to take out of.
        if (!found) return nullptr;
        // The share is the average cost times the entry's quantity, rounded to cents. From a total
        // of 10 costing 100.00, an entry of 3 takes 30.00 and leaves 7 at 70.00. A total quantity
        // of zero gives no share, which avoids the division.
        const Currency share = stNum == 0 ? Currency() : (stCost / Currency::fromDouble(stNum) * Currency::fromDouble(entry->num)).rounded(2);
        sql.execute(QStringLiteral("UPDATE TBC020 SET StNum = ?, StCost = ? WHERE ComNo = ? AND PrdWithinNo = ? AND Dt = ?"),
                    {stNum - entry->num, stCost - share, entry->company, entry->product, entry->day});
        return nullptr;
    }
    // A cost left blank counts as zero; the quantity is added all the same.
    const Variant& typed = call.param(QStringLiteral("@Cost")).value;
    const Currency cost = typed.isNull() || typed.isEmpty() ? Currency() : typed.toCurrency();
    // The first entry for a company, product and day creates the total, later ones add to it: 7 at
    // 70.00 plus 5 costing 60.00 becomes 12 at 130.00.
    if (found)
        sql.execute(QStringLiteral("UPDATE TBC020 SET StNum = ?, StCost = ? WHERE ComNo = ? AND PrdWithinNo = ? AND Dt = ?"),
                    {stNum + entry->num, stCost + cost, entry->company, entry->product, entry->day});
    else
        sql.execute(QStringLiteral("INSERT INTO TBC020 (ComNo, PrdWithinNo, Dt, StNum, StCost) VALUES (?, ?, ?, ?, ?)"),
                    {entry->company, entry->product, entry->day, entry->num, cost});
    return nullptr;
}

} // namespace

bool openingMonthClosed(ProcSql& sql, const QString& company)
{
    // A company without a row, or without a valid start date, has no opening month and counts as
    // not closed.
    auto start = sql.open(QStringLiteral("SELECT StartAccountDt FROM TAF022 WHERE ComNo = ?"), {company});
    if (!start->next() || start->isNull(0)) return false;
    const QDate day = start->getDateTime(0).date();
    if (!day.isValid()) return false;
    // The day of the month plays no part: a start on 15 March looks for month 3 of that year.
    const auto closed = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE OperationCheckoutState = 1 AND ComNo = ? "
                                                  "AND YearFen = ? AND MonthFen = ?"),
                                   {company, day.year(), day.month()});
    return closed && closed->toInt64() > 0;
}

std::vector<ProcedureDefinition> openingStockProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("OpeningStockAudit;1"), {returnValue(), input("@BlNo", ftString, 30), input("@AuditMark", ftInteger)},
                   openingStockAudit});
    // refusalCheck takes a function that returns a message; the other two handlers set their
    // return value themselves.
    out.push_back(refusalCheck(QStringLiteral("CheckOpeningStock;1"),
                               {returnValue(), input("@BlNo", ftString, 30), input("@Mode", ftString, 10)}, openingStockRefusal));
    out.push_back({QStringLiteral("OpeningEntrySummary;1"),
                   {returnValue(), input("@Mode", ftString, 10), input("@ID", ftInteger), input("@ComNo", ftString, 30),
                    input("@DepotNo", ftString, 30), input("@PrdWithinNo", ftString, 30), input("@Dt", ftDateTime),
                    input("@Cost", ftCurrency)},
                   openingEntrySummary});
    return out;
}

} // namespace orvia::procedures
