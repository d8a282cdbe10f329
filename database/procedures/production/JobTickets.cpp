/*
 * Turns scheduling bills into job tickets and keeps both in step while tickets are edited,
 * deleted, completed, tied to serial numbers, rated and given operators. The shared figure is
 * AddupTurnNum in TEB003, the quantity already turned into tickets: makeTickets raises it, and
 * ticketSaving and ticketRemoved correct it through moveTurned. An edit needs ticketSaving before
 * the row is written and ticketSaved after it, and a delete needs ticketRemoved while the row
 * still exists. Refusals are thrown as EDatabaseError, sometimes after earlier writes, so callers
 * must keep each call or batch in one transaction.
 */
#include "database/procedures/production/JobTickets.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <QHash>

#include <cmath>

namespace orvia::procedures {

namespace {

const QString TicketKind = QStringLiteral("TEB004");

// A null quantity counts as zero, so a bill that has no AddupTurnNum yet is treated as one with
// nothing turned.
Currency quantityOf(const db::Cursor& rows, int column) { return rows.isNull(column) ? Currency() : rows.getCurrency(column); }

// The quantity arrives as text, so an empty entry and one that is not a number each get their own
// message, the second quoting what was typed. The sign is not checked here; callers do that where
// it matters.
Currency quantityParam(const ProcedureCall& call, const char* name)
{
    const QString typed = textParam(call, name).trimmed();
    if (typed.isEmpty()) throw EDatabaseError(QStringLiteral("随工单数量不能为空"));
    const auto num = Currency::parse(typed);
    if (!num) throw EDatabaseError(QStringLiteral("随工单数量“%1”不是数字。").arg(typed));
    return *num;
}

// The login returned by the rights check comes first, then the client's current operator. With
// neither, the result is empty and the ticket's RecManNo is stored as null.
QString employeeOf(const ProcedureCall& call, const std::optional<OperatorLogin>& login)
{
    if (login) return login->handlerNo;
    if (call.client())
        if (const auto current = call.client()->current()) return current->handlerNo;
    return {};
}

// The values stay Variants so that a null requirement in the routing reaches the ticket's
// operation as null.
struct Step {
    Variant operation, demand;
};

// Checks the bill, works out the ticket quantities, reads the routing, raises the bill's turned
// quantity and only then draws numbers and inserts. A refusal on the state, quantity or routing
// therefore comes before a number is used.
std::unique_ptr<db::Cursor> makeTickets(const ProcedureCall& call)
{
    const auto login = requireHandleOnKind(call, TicketKind, 201);
    const QString billNo = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    // The bill's row first: a second session making tickets of it waits and then sees these.
    if (sql.execute(QStringLiteral("UPDATE TEB003 SET Num = Num WHERE BlNo = ?"), {Variant(billNo)}) == 0)
        throw EDatabaseError(QStringLiteral("排产单“%1”不存在。").arg(billNo));
    auto bill = sql.open(QStringLiteral("SELECT S.BlProcStateNo, S.Num, S.AddupTurnNum, S.ArrangeProPrdNo, S.Memo, P.SingleBatchMark, "
                                        "S.CompleteTime FROM TEB003 S LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = S.ArrangeProPrdNo "
                                        "WHERE S.BlNo = ?"),
                         {Variant(billNo)});
    // The result needs no test, because the update above has already found the bill's row.
    bill->next();
    if (bill->isNull(0) || bill->getString(0).trimmed().toUpper() != u"REA")
        throw EDatabaseError(QStringLiteral("该排产单未生效，不能生成随工单"));
    if (!bill->isNull(6)) throw EDatabaseError(QStringLiteral("该排产单已完工，不能生成随工单"));
    const Currency num = quantityOf(*bill, 1), turned = quantityOf(*bill, 2);
    const QString product = bill->getString(3).trimmed();
    const Variant memo = bill->value(4);
    // The product is joined from the left, so a bill whose product is not found has a null mark
    // here and is handled as an ordinary one, with a single ticket.
    const bool singlePiece = !bill->isNull(5) && bill->getInt64(5) == 1;
    if (turned >= num) throw EDatabaseError(QStringLiteral("已经生成随工单"));
    std::vector<Currency> tickets;
    Currency raise;
    if (singlePiece) {
        // Both figures are rounded before they are subtracted: Num 5 with 2 turned gives three
        // tickets of 1. The bill is raised by the exact remainder rather than by the number of
        // tickets, so it ends fully turned.
        const qint64 pieces = std::llround(num.toDouble()) - std::llround(turned.toDouble());
        for (qint64 i = 0; i < pieces; ++i) tickets.push_back(Currency::fromInt(1));
        raise = num - turned;
    } else {
        const Currency typed = quantityParam(call, "@Num");
        if (typed == Currency()) throw EDatabaseError(QStringLiteral("随工单数量不能等于0"));
        // The upper bound is what is still open: with Num 100 and 60 turned, 40 passes and 41 is
        // refused.
        if (typed < Currency() || typed > num - turned) throw EDatabaseError(QStringLiteral("随工单数量不能大于未生成随工单的数量"));
        tickets.push_back(typed);
        raise = typed;
    }
    // Reached for a single-piece product whose remainder rounds to no piece, such as Num 0.4 with
    // nothing turned.
    if (tickets.empty()) throw EDatabaseError(QStringLiteral("已经生成随工单"));
    // The order matters, since the loop below numbers the ticket's rows in the order read here;
    // RowNo settles equal sequence numbers.
    auto routing = sql.open(QStringLiteral("SELECT S.WorkingProNo, S.WorkingProDemand FROM TEA003 S INNER JOIN TEA002 T ON T.TechnicsNo = "
                                           "S.TechnicsNo WHERE T.PrdWithinNo = ? ORDER BY S.WorkingProSn, S.RowNo"),
                            {Variant(product)});
    std::vector<Step> steps;
    while (routing->next()) steps.push_back({routing->value(0), routing->value(1)});
    if (steps.empty()) throw EDatabaseError(QStringLiteral("该产品未进行工艺流程设置，请先设置工艺流程"));
    // The bound is tested in the same statement that raises the figure, so it rests on the stored
    // values and not on those read above. COALESCE is needed because null plus a number is null,
    // which would fail the comparison on a bill without earlier tickets.
    if (sql.execute(QStringLiteral("UPDATE TEB003 SET AddupTurnNum = COALESCE(AddupTurnNum, 0) + ? WHERE BlNo = ? AND "
                                   "COALESCE(AddupTurnNum, 0) + ? <= Num"),
                    {Variant(raise), Variant(billNo), Variant(raise)}) != 1)
        throw EDatabaseError(QStringLiteral("随工单数量不能大于未生成随工单的数量"));
    // One number for each ticket, matched by position in the loop below.
    const QStringList numbers = drawBillNumbers(call.connection(), TicketKind, int(tickets.size()));
    // A ticket that needs a check step starts as STA; otherwise it is REA at once. ticketCompleted
    // accepts only REA.
    const QString state = kindNeedsCheckStep(sql, TicketKind) ? QStringLiteral("STA") : QStringLiteral("REA");
    const QString maker = employeeOf(call, login);
    const Variant now(BusinessClock::now());
    for (size_t t = 0; t < tickets.size(); ++t) {
        const QString ticket = numbers.at(qsizetype(t));
        sql.executeDeferred(QStringLiteral("INSERT INTO TEB004 (BlKindNo, BlNo, RecDt, RecManNo, Num, BlProcStateNo, BlActStateNo, ShiftToBlKindNo, "
                                           "ShiftToBlNo, Memo, StartWorkingTime) VALUES ('TEB004', ?, ?, ?, ?, ?, 'Active', 'TEB003', ?, ?, ?)"),
                            {Variant(ticket), now, maker.isEmpty() ? Variant::null() : Variant(maker), Variant(tickets[t]), Variant(state),
                             Variant(billNo), memo, now});
        // Rows count from 1 again in each ticket, without gaps, whatever sequence numbers the
        // routing uses.
        int row = 0;
        for (const Step& s : steps) {
            ++row;
            sql.executeDeferred(QStringLiteral("INSERT INTO TEB005 (BlNo, RowNo, RowMark, WorkingProNo, WorkingProDemand) VALUES (?, ?, ?, ?, ?)"),
                                {Variant(ticket), Variant(row), Variant(row), s.operation, s.demand});
        }
    }
    // Hands the new ticket numbers back to the caller, in the order in which they were made.
    call.param(QStringLiteral("@Made")).value = numbers.join(u',');
    call.setReturnValue(0);
    return nullptr;
}

// What the edit and delete checks need of a ticket: its scheduling bill, its stored quantity and
// whether it has a completion time.
struct Ticket {
    QString scheduling;
    Currency num;
    bool completed = false;
};

// Reads the row as it stands at the moment of the call, so the same function yields the old
// quantity before a write and the new one after it. A missing ticket is refused.
Ticket storedTicket(ProcSql& sql, const QString& ticket)
{
    auto row = sql.open(QStringLiteral("SELECT ShiftToBlNo, Num, CompleteTime FROM TEB004 WHERE BlNo = ?"), {Variant(ticket)});
    if (!row->next()) throw EDatabaseError(QStringLiteral("随工单“%1”不存在。").arg(ticket));
    return {row->getString(0).trimmed(), quantityOf(*row, 1), !row->isNull(2)};
}

// Moves the scheduling bill's turned quantity by `by`: never above its Num ("数量超出了！"), never below 0.
void moveTurned(ProcSql& sql, const QString& scheduling, const Currency& by)
{
    // With no difference there is nothing to write, and the bill's bound is not tested.
    if (by == Currency()) return;
    // With Num 100 and 60 turned, +50 would make 110, matches no row and is refused, while -70
    // would make -10 and is stored as 0. A bill that does not exist also matches no row and gives
    // the same message.
    if (sql.execute(QStringLiteral("UPDATE TEB003 SET AddupTurnNum = CASE WHEN COALESCE(AddupTurnNum, 0) + ? < 0 THEN 0 ELSE "
                                   "COALESCE(AddupTurnNum, 0) + ? END WHERE BlNo = ? AND COALESCE(AddupTurnNum, 0) + ? <= Num"),
                    {Variant(by), Variant(by), Variant(scheduling), Variant(by)}) != 1)
        throw EDatabaseError(QStringLiteral("数量超出了！"));
}

// Unties the ticket's serial numbers by clearing WorkingBN; the serials themselves stay with their
// scheduling bill.
void freeSerials(ProcSql& sql, const QString& ticket)
{
    sql.execute(QStringLiteral("UPDATE TEB010 SET WorkingBN = NULL WHERE WorkingBN = ?"), {Variant(ticket)});
}

std::unique_ptr<db::Cursor> ticketSaving(const ProcedureCall& call)
{
    requireHandleOnKind(call, TicketKind, 203);
    const QString ticket = textParam(call, "@BlNo").trimmed();
    const Currency num = quantityParam(call, "@Num");
    if (num <= Currency()) throw EDatabaseError(QStringLiteral("数量不能小于或等于零！"));
    ProcSql sql(call.connection());
    // This must run before the edit is written, because the old quantity is taken from the stored
    // row. After the write the difference would be 0 and the bill would not move.
    const Ticket was = storedTicket(sql, ticket);
    if (was.completed) throw EDatabaseError(QStringLiteral("随工单“%1”已完工，不能修改！").arg(ticket));
    if (num != was.num) {
        // A change from 10 to 8 moves the bill by -2, and one from 8 to 10 by +2, which needs that
        // much still open on the bill.
        moveTurned(sql, was.scheduling, num - was.num);
        // ticketSerials wants exactly as many serials as the quantity, so a set chosen for the old
        // quantity no longer fits and has to be chosen again.
        freeSerials(sql, ticket);
    }
    call.setReturnValue(0);
    return nullptr;
}

// Runs after the row is written and must get the same @Num as ticketSaving. If the row holds
// another quantity, the bill was moved by the wrong difference, and the exception stops the save.
std::unique_ptr<db::Cursor> ticketSaved(const ProcedureCall& call)
{
    requireHandleOnKind(call, TicketKind, 203);
    const QString ticket = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    if (storedTicket(sql, ticket).num != quantityParam(call, "@Num"))
        throw EDatabaseError(QStringLiteral("随工单“%1”的数量与回写排产单的数量不一致。").arg(ticket));
    call.setReturnValue(0);
    return nullptr;
}

// Must run while the ticket's row still exists, since the bill and the quantity to give back come
// from it. It removes the ticket's monthly shares in TEB006 itself but leaves the TEB004 row to
// the caller.
std::unique_ptr<db::Cursor> ticketRemoved(const ProcedureCall& call)
{
    requireHandleOnKind(call, TicketKind, 204);
    const QString ticket = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    const Ticket was = storedTicket(sql, ticket);
    if (was.completed) throw EDatabaseError(QStringLiteral("随工单“%1”已完工，不能删除！").arg(ticket));
    // Subtracting from zero turns the quantity negative, so the bill gets back all of it.
    moveTurned(sql, was.scheduling, Currency() - was.num);
    freeSerials(sql, ticket);
    sql.execute(QStringLiteral("DELETE FROM TEB006 WHERE BlNo = ?"), {Variant(ticket)});
    call.setReturnValue(0);
    return nullptr;
}

// SET passes through checks of state, time and closed months before it writes; CLEAR only asks
// that the ticket is completed. Another mode is refused.
std::unique_ptr<db::Cursor> ticketCompleted(const ProcedureCall& call)
{
    requireHandleOnKind(call, TicketKind, 203);
    const QString ticket = textParam(call, "@BlNo").trimmed();
    const QString mode = textParam(call, "@Mode").trimmed().toUpper();
    ProcSql sql(call.connection());
    // Num is set to itself to lock the row and to learn whether it exists. Two sessions completing
    // the same ticket then go one after the other, and the second sees the first one's result.
    if (sql.execute(QStringLiteral("UPDATE TEB004 SET Num = Num WHERE BlNo = ?"), {Variant(ticket)}) == 0)
        throw EDatabaseError(QStringLiteral("随工单“%1”不存在。").arg(ticket));
    // The company comes from the scheduling bill through a left join, so a ticket whose bill is
    // not found still returns its row, with a null company.
    auto row = sql.open(QStringLiteral("SELECT J.CompleteTime, J.BlProcStateNo, S.ComNo FROM TEB004 J LEFT OUTER JOIN TEB003 S ON "
                                       "S.BlNo = J.ShiftToBlNo WHERE J.BlNo = ?"),
                        {Variant(ticket)});
    row->next();
    const bool completed = !row->isNull(0);
    if (mode == u"CLEAR") {
        if (!completed) throw EDatabaseError(QStringLiteral("随工单“%1”还没有完工。").arg(ticket));
        sql.execute(QStringLiteral("UPDATE TEB004 SET CompleteTime = NULL WHERE BlNo = ?"), {Variant(ticket)});
        call.setReturnValue(0);
        return nullptr;
    }
    if (mode != u"SET") throw EDatabaseError(QStringLiteral("无效的完工方式：“%1”").arg(mode));
    if (completed) throw EDatabaseError(QStringLiteral("随工单“%1”已完工。").arg(ticket));
    if (row->isNull(1) || row->getString(1).trimmed().toUpper() != u"REA") throw EDatabaseError(QStringLiteral("随工单“%1”未生效，不能完工。").arg(ticket));
    const Variant at = call.param(QStringLiteral("@CompleteTime")).value;
    if (at.isNull()) throw EDatabaseError(QStringLiteral("请选择完工时间。"));
    const DateTime when = at.toDateTime();
    const QDate day = when.toQDateTime(Qt::UTC).date();
    const QString company = row->isNull(2) ? QString() : row->getString(2).trimmed();
    // Months are counted as year x 12 + month - 1, so that one number orders them across years:
    // February 2024 is 24289 and March 24290. With February the last month closed, a completion in
    // February is refused and one in March passes. MAX gives null when the company has no closed
    // month, and then no date is refused.
    const auto closed = sql.scalar(QStringLiteral("SELECT MAX(YearFen * 12 + MonthFen - 1) FROM TCC004 WHERE ComNo = ? AND ProduceCheckoutState = 1"),
                                   {Variant(company)});
    if (closed && !closed->isNull() && day.year() * 12 + day.month() - 1 <= closed->toInt())
        throw EDatabaseError(QStringLiteral("业务日期不能小于结账日期！！！"));
    sql.execute(QStringLiteral("UPDATE TEB004 SET CompleteTime = ? WHERE BlNo = ?"), {Variant(when), Variant(ticket)});
    // The month of the completion holds the whole ticket.
    const int month = day.year() * 100 + day.month();
    // TEB006 is keyed by ticket and month in the form 202403, unlike the running count used above.
    // A share that ticketRates stored for the month is raised to 1; without one the row is added.
    if (sql.execute(QStringLiteral("UPDATE TEB006 SET Dt = ?, CompleteRate = 1 WHERE BlNo = ? AND YearMonth = ?"),
                    {Variant(when), Variant(ticket), Variant(month)}) == 0)
        sql.execute(QStringLiteral("INSERT INTO TEB006 (BlNo, Dt, CompleteRate, YearMonth) VALUES (?, ?, 1, ?)"),
                    {Variant(ticket), Variant(when), Variant(month)});
    call.setReturnValue(0);
    return nullptr;
}

// A routing that open job tickets of its product carry keeps its operations: a change may move times,
// sequence numbers and requirements (@Mode "MODIFY", after the write), a delete is refused ("DELETE", before it).
std::unique_ptr<db::Cursor> routingInUse(const ProcedureCall& call)
{
    requireRightOnKind(call, QStringLiteral("TEA002"));
    const QString routing = textParam(call, "@TechnicsNo").trimmed();
    // A mode other than DELETE is handled as a change.
    const bool deleting = textParam(call, "@Mode").trimmed().toUpper() == u"DELETE";
    ProcSql sql(call.connection());
    // MIN picks one ticket, the lowest number among the open tickets that have operations. It
    // returns a row even when none matches, holding null, hence the second test below.
    const auto open = sql.scalar(QStringLiteral("SELECT MIN(J.BlNo) FROM TEB004 J INNER JOIN TEB003 S ON S.BlNo = J.ShiftToBlNo INNER JOIN TEA002 T ON "
                                                "T.PrdWithinNo = S.ArrangeProPrdNo WHERE T.TechnicsNo = ? AND J.CompleteTime IS NULL AND "
                                                "EXISTS (SELECT 1 FROM TEB005 O WHERE O.BlNo = J.BlNo)"),
                                 {Variant(routing)});
    if (open && !open->isNull()) {
        if (deleting) throw EDatabaseError(QStringLiteral("该商品对应工艺已被未完工的随工单引用，不能删除"));
        // Sorting makes the comparison blind to order but not to repeats: A, B, C equals C, A, B,
        // while A, B differs from A, B, B.
        const auto operations = [&](const QString& text, const Variant& key) {
            QStringList out;
            auto rows = sql.open(text, {key});
            while (rows->next()) out << rows->getString(0).trimmed();
            out.sort();
            return out;
        };
        if (operations(QStringLiteral("SELECT WorkingProNo FROM TEA003 WHERE TechnicsNo = ?"), Variant(routing)) !=
            operations(QStringLiteral("SELECT WorkingProNo FROM TEB005 WHERE BlNo = ?"), *open))
            throw EDatabaseError(QStringLiteral("该商品对应工艺已被未完工的随工单引用，只能部分修改"));
    }
    call.setReturnValue(0);
    return nullptr;
}

// Which serial numbers of a scheduling bill belong to which of its job tickets, as the serial dialog leaves
// them (@Rows: "serial\tticket" a line, no ticket for a free one), in one transaction: each serial is the
// bill's and not yet received; a ticket holds none or exactly as many as its quantity.
std::unique_ptr<db::Cursor> ticketSerials(const ProcedureCall& call)
{
    requireHandleOnKind(call, TicketKind, 203);
    const QString bill = textParam(call, "@ShiftToBlNo").trimmed();
    ProcSql sql(call.connection());
    // The bill's tickets with their quantities in whole pieces, to check the names in @Rows and
    // later the counts.
    QHash<QString, qint64> quantities;
    auto tickets = sql.open(QStringLiteral("SELECT BlNo, Num FROM TEB004 WHERE ShiftToBlKindNo = 'TEB003' AND ShiftToBlNo = ?"), {Variant(bill)});
    while (tickets->next()) quantities.insert(tickets->getString(0).trimmed(), std::llround(quantityOf(*tickets, 1).toDouble()));
    // The bill's serials with the receipt number each one came in under; an empty value means not
    // yet received.
    QHash<QString, QString> stored;
    auto serials = sql.open(QStringLiteral("SELECT PrdListNo, FinishedPrdInStBN FROM TEB010 WHERE BlKindNo = 'TEB003' AND BlNo = ?"), {Variant(bill)});
    while (serials->next()) stored.insert(serials->getString(0).trimmed(), serials->isNull(1) ? QString() : serials->getString(1).trimmed());
    QHash<QString, qint64> held;
    std::vector<std::pair<QString, QString>> links;
    // Lines are only checked and collected here, and nothing is written until they have all
    // passed. A line without a tab has no ticket, because value(1) then gives an empty string, and
    // so frees its serial.
    for (const QString& line : textParam(call, "@Rows").split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        const QString serial = parts.value(0).trimmed(), ticket = parts.value(1).trimmed();
        if (!stored.contains(serial)) throw EDatabaseError(QStringLiteral("序列号“%1”不属于排产单“%2”。").arg(serial, bill));
        if (!ticket.isEmpty() && !quantities.contains(ticket)) throw EDatabaseError(QStringLiteral("随工单“%1”不属于排产单“%2”。").arg(ticket, bill));
        if (!stored.value(serial).isEmpty()) continue; // received: it stays with its ticket
        if (!ticket.isEmpty()) ++held[ticket];
        links.emplace_back(serial, ticket);
    }
    QStringList wrong;
    // Only tickets named by a collected line are in held, so a ticket left with no serials passes.
    // One of quantity 5 with 3 serials is listed, and the faulty tickets are reported together in
    // one message.
    for (auto it = held.begin(); it != held.end(); ++it)
        if (it.value() != quantities.value(it.key()))
            wrong << QStringLiteral("随工单：%1  数量：%2  已选数量：%3  ").arg(it.key()).arg(quantities.value(it.key())).arg(it.value());
    if (!wrong.isEmpty())
        throw EDatabaseError(QStringLiteral("随工单选择的序列号数量必须为0或与随工单数量字段相等，以下随工单不符合条件：\n") + wrong.join(u'\n'));
    // Freed serials are written as null. Serials that @Rows does not mention keep the ticket they
    // have.
    for (const auto& [serial, ticket] : links)
        sql.execute(QStringLiteral("UPDATE TEB010 SET WorkingBN = ? WHERE BlKindNo = 'TEB003' AND BlNo = ? AND PrdListNo = ?"),
                    {ticket.isEmpty() ? Variant::null() : Variant(ticket), Variant(bill), Variant(serial)});
    call.setReturnValue(0);
    return nullptr;
}

// The work-in-process share of open tickets in the current month (@Rows: "ticket\tfraction" a line), in one
// transaction: each from 0 up to but not including 1.
std::unique_ptr<db::Cursor> ticketRates(const ProcedureCall& call)
{
    requireHandleOnKind(call, TicketKind, 203);
    ProcSql sql(call.connection());
    // Taken once, so that all lines share the same time and month even if the call runs over
    // midnight.
    const DateTime now = BusinessClock::now();
    const QDate today = now.toQDateTime(Qt::UTC).date();
    const int month = today.year() * 100 + today.month();
    for (const QString& line : textParam(call, "@Rows").split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        const QString ticket = parts.value(0).trimmed();
        // An empty share counts as 0.
        const auto rate = Currency::parse(parts.value(1).trimmed().isEmpty() ? QStringLiteral("0") : parts.value(1).trimmed());
        // A share of 1 is left to ticketCompleted, so an open ticket cannot look finished: 0 and
        // 0.95 pass, 1 is refused.
        if (!rate || *rate < Currency() || *rate >= Currency::fromInt(1)) throw EDatabaseError(QStringLiteral("完工率值无效！"));
        // The two outcomes differ: no value at all means there is no such ticket, while a null
        // value means the ticket is open.
        const auto open = sql.scalar(QStringLiteral("SELECT CompleteTime FROM TEB004 WHERE BlNo = ?"), {Variant(ticket)});
        if (!open) throw EDatabaseError(QStringLiteral("随工单“%1”不存在。").arg(ticket));
        if (!open->isNull()) throw EDatabaseError(QStringLiteral("随工单“%1”已完工。").arg(ticket));
        // Saving again within the month replaces the share; the first save in a new month adds a
        // row and leaves the earlier months' shares alone.
        if (sql.execute(QStringLiteral("UPDATE TEB006 SET Dt = ?, CompleteRate = ? WHERE BlNo = ? AND YearMonth = ?"),
                        {Variant(now), Variant(*rate), Variant(ticket), Variant(month)}) == 0)
            sql.execute(QStringLiteral("INSERT INTO TEB006 (BlNo, Dt, CompleteRate, YearMonth) VALUES (?, ?, ?, ?)"),
                        {Variant(ticket), Variant(now), Variant(*rate), Variant(month)});
    }
    call.setReturnValue(0);
    return nullptr;
}

// The operators of the operations of several open tickets (@Tickets, a comma list; @Rows: "operation\temployee"
// a line), in one transaction: an operation without an operator is left as it is.
std::unique_ptr<db::Cursor> ticketOperators(const ProcedureCall& call)
{
    requireHandleOnKind(call, TicketKind, 203);
    ProcSql sql(call.connection());
    const QStringList tickets = textParam(call, "@Tickets").split(u',', Qt::SkipEmptyParts);
    // Tickets are checked and written one after another, so a completed ticket late in the list is
    // refused after earlier ones were updated. Only the rollback of the transaction takes those
    // updates back.
    for (const QString& raw : tickets) {
        const QString ticket = raw.trimmed();
        const auto open = sql.scalar(QStringLiteral("SELECT CompleteTime FROM TEB004 WHERE BlNo = ?"), {Variant(ticket)});
        if (!open) throw EDatabaseError(QStringLiteral("随工单“%1”不存在。").arg(ticket));
        if (!open->isNull()) throw EDatabaseError(QStringLiteral("随工单“%1”已完工，不能修改！").arg(ticket));
        for (const QString& line : textParam(call, "@Rows").split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(u'\t');
            const QString operation = parts.value(0).trimmed(), employee = parts.value(1).trimmed();
            // An empty employee therefore never clears an operator already set.
            if (operation.isEmpty() || employee.isEmpty()) continue;
            // The operation is matched by its number within the ticket. If it stands there twice
            // both rows get the operator, and a ticket without it is passed over silently, which
            // lets one list serve tickets with different routings.
            sql.execute(QStringLiteral("UPDATE TEB005 SET ProduceManNo = ? WHERE BlNo = ? AND WorkingProNo = ?"),
                        {Variant(employee), Variant(ticket), Variant(operation)});
        }
    }
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// Binds each procedure name to its parameters and handler. The parameter names must match those
// the handlers read, and @Num is declared as text because quantityParam parses it.
std::vector<ProcedureDefinition> jobTicketProcedures()
{
    return {{QStringLiteral("TEB003JobTickets"),
             {returnValue(), input("@BlNo", ftString, 20), input("@Num", ftString, 30), output("@Made", ftMemo)},
             makeTickets},
            {QStringLiteral("TEB004Saving"), {returnValue(), input("@BlNo", ftString, 20), input("@Num", ftString, 30)}, ticketSaving},
            {QStringLiteral("TEB004Saved"), {returnValue(), input("@BlNo", ftString, 20), input("@Num", ftString, 30)}, ticketSaved},
            {QStringLiteral("TEB004Removed"), {returnValue(), input("@BlNo", ftString, 20)}, ticketRemoved},
            {QStringLiteral("TEB004Completed"),
             {returnValue(), input("@BlNo", ftString, 20), input("@Mode", ftString, 10), input("@CompleteTime", ftDateTime)},
             ticketCompleted},
            {QStringLiteral("TEB004Serials"), {returnValue(), input("@ShiftToBlNo", ftString, 20), input("@Rows", ftMemo)}, ticketSerials},
            {QStringLiteral("TEB004Rates"), {returnValue(), input("@Rows", ftMemo)}, ticketRates},
            {QStringLiteral("TEB004Operators"), {returnValue(), input("@Tickets", ftMemo), input("@Rows", ftMemo)}, ticketOperators},
            {QStringLiteral("TEA002InUse"), {returnValue(), input("@TechnicsNo", ftString, 20), input("@Mode", ftString, 10)}, routingInUse}};
}

} // namespace orvia::procedures
