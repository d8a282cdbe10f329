/*
 * Moves a settlement bill between two companies from payment to receipt and back, and reports what
 * each company holds in the total account. A bill passes through the states REA, MID and END. Each
 * step first holds the bill's row, then checks the operator, his company and the closed month, and
 * only then writes. Balances are not stored: they are summed from the view VCB017_1, for the check
 * before a payment as for both reports. The checks that hold a bill or a company with an update
 * that changes nothing count on running in the transaction that later commits the payment.
 */
#include "database/procedures/cash/InternalSettlements.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/BillPoolHandOver.h"
#include "database/procedures/cash/FundBillChecks.h"
#include "database/procedures/cash/FundReportProcedures.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <map>

namespace orvia::procedures {

namespace {

const QString Kind = QStringLiteral("TCB017");
// The first three are the modes of saving a bill, judged by internalSettlementRefusal; the other
// four are the steps that confirm finds in Steps.
enum Mode { Append = 0, Modify = 1, Delete = 2, CancelPay = 4, ConfirmReceipt = 7, ConfirmPay = 8, CancelReceipt = 22 };

// One permitted move of a bill: the mode that asks for it, the right it needs, and the state it
// must leave and reach. `pay` picks the paying or the receiving side, `confirm` tells a
// confirmation from its cancellation.
struct Step {
    int mode, handle;
    const char *from, *to;
    bool pay, confirm;
    const char* suffix; // how a refusal of the step ends
};
// The states allow one order only: a receipt can be confirmed only after the payment (MID), and a
// payment can be cancelled only while the receipt is open. A bill in END must therefore go back
// through mode 22 to MID before mode 13 - 9 = 4 can return it to REA.
constexpr Step Steps[] = {{ConfirmPay, 212, "REA", "MID", true, true, ",不能进行付款确认!"},
                          {CancelPay, 213, "MID", "REA", true, false, ",不能取消付款!"},
                          {ConfirmReceipt, 210, "MID", "END", false, true, ",不能进行收款确认!"},
                          {CancelReceipt, 211, "END", "MID", false, false, ",不能取消收款!"}};

// NULL and blank both become an empty string, and padding is cut, so that codes from different
// tables can be compared and used as map keys.
QString text(const std::unique_ptr<db::Cursor>& row, int column) { return row->isNull(column) ? QString() : row->getString(column).trimmed(); }

// Empty counts as zero. A SUM over no rows gives NULL, so a company without movements reads as a
// balance of zero.
Currency money(const Variant& v) { return v.isEmpty() ? Currency() : v.toCurrency(); }

// The columns of a bill that the checks need. The two days are null until their side is confirmed,
// and cancelling that side clears them again.
struct Stored {
    QString state, payCom, gathCom, kind, otherKind;
    Currency sum;
    Variant payDay, gathDay;
};

// Returns nullopt when there is no such bill, which the callers treat differently from a bill in
// the wrong state.
std::optional<Stored> stored(ProcSql& sql, const QString& no)
{
    auto row = sql.open(QStringLiteral("SELECT BlProcStateNo, PayComNo, GathComNo, GathPayTypeNo, OtherGathPayTypeNo, Sum, PayAffirmDt, GathAffirmDt "
                                       "FROM TCB017 WHERE BlNo = ?"),
                        {Variant(no)});
    if (!row->next()) return std::nullopt;
    return Stored{text(row, 0), text(row, 1), text(row, 2), text(row, 3), text(row, 4), row->isNull(5) ? Currency() : row->getCurrency(5),
                  row->isNull(6) ? Variant::null() : Variant(row->getDateTime(6)), row->isNull(7) ? Variant::null() : Variant(row->getDateTime(7))};
}

// The company's balance in the total account: its confirmed receipts less its confirmed payments.
Currency internalBalance(ProcSql& sql, const QString& company)
{
    auto row = sql.open(QStringLiteral("SELECT SUM(CASE WHEN GathAffirm = 1 THEN GathSum ELSE 0 END), "
                                       "SUM(CASE WHEN PayAffirm = 1 THEN PaySum ELSE 0 END) FROM VCB017_1 WHERE ComNo = ?"),
                        {Variant(company)});
    return row->next() ? money(row->value(0)) - money(row->value(1)) : Currency();
}

// The same, the company held to the commit first, so that two bills do not spend one balance.
Currency heldInternalBalance(ProcSql& sql, const QString& company)
{
    // The write must come before the sum. With a balance of 100 and two payments of 80, the second
    // transaction waits here until the first ends, and sums only then; summing first would let
    // both see 100.
    sql.execute(QStringLiteral("UPDATE TAF022 SET ComNo = ComNo WHERE ComNo = ?"), {Variant(company)});
    return internalBalance(sql, company);
}

// The closing text of the company's last closed fund month when the day lies in one, else empty.
QString closedMonthText(ProcSql& sql, const QString& company, const QDate& day)
{
    // Months are counted as year * 12 + month - 1, so March 2024 is 24290; 24290 / 12 gives back
    // 2024 and 24290 % 12 + 1 gives 3. Days in earlier months count as closed too, and an invalid
    // day or a company without a closed month gives an empty text.
    const std::optional<int> closed = lastFundClosedMonth(sql, company);
    if (!closed || !day.isValid() || day.year() * 12 + day.month() - 1 > *closed) return {};
    return QStringLiteral("已资金结账（该公司最后结账月份：%1年%2月）").arg(*closed / 12).arg(*closed % 12 + 1);
}

// Carries out one step on one bill. Each refusal is thrown as an exception, so the caller's
// transaction must be rolled back on one; returning normally means the state has been changed.
void confirm(ProcSql& sql, const ProcedureCall& call)
{
    const QString no = textParam(call, "@BlNo").trimmed();
    const int mode = intParam(call, "@Mode");
    const Step* step = nullptr;
    for (const Step& s : Steps)
        if (s.mode == mode) step = &s;
    if (!step) throw EDatabaseError(QStringLiteral("内部结算单不能执行这一操作（%1）。").arg(mode));
    // Without a login the checks of restriction and company below are skipped, and the confirming
    // person is stored as NULL.
    const std::optional<OperatorLogin> login = requireHandleOnKind(call, Kind, step->handle);
    const QString suffix = QString::fromUtf8(step->suffix);
    // Held from here to the commit: of two clients moving the bill only the first finds it where it was.
    if (sql.execute(QStringLiteral("UPDATE TCB017 SET BlProcStateNo = BlProcStateNo WHERE BlNo = ? AND BlProcStateNo = ?"),
                    {Variant(no), Variant(QString::fromLatin1(step->from))}) == 0) {
        // No row matched, which has two causes: the bill is missing, or it is no longer in the
        // state the step starts from. The second read tells them apart for the message.
        if (!stored(sql, no)) throw EDatabaseError(QStringLiteral("内部结算单%1不存在！").arg(no));
        throw EDatabaseError(QStringLiteral("当前单据(%1)的状态已改变%2").arg(no, suffix));
    }
    // Read after the row is held, so sum, companies and days stay as they are until the commit.
    // The update has just matched the bill, so there is a row to read.
    const Stored bill = *stored(sql, no);
    const QString company = step->pay ? bill.payCom : bill.gathCom;
    if (login) {
        requireBillInRestriction(call.connection(), login->loginId, Kind, objectOfKind(call.connection(), Kind), Kind, QStringLiteral("BlNo"), no);
        // The operator must belong to the company whose side he moves: the payer's for modes 8 and
        // 4, the receiver's for 7 and 22. An employee without a row or without a company is
        // refused as well.
        const auto own = sql.scalar(QStringLiteral("SELECT ComNo FROM VAF074 WHERE EmpNo = ?"), {Variant(login->handlerNo.trimmed())});
        if (!own || own->isNull() || own->toString().trimmed().compare(company, Qt::CaseInsensitive) != 0) {
            if (step->pay) throw EDatabaseError(step->confirm ? QStringLiteral("只有付款公司员工可以付款！") : QStringLiteral("只有付款公司员工可以取消付款！"));
            throw EDatabaseError(step->confirm ? QStringLiteral("只有收款公司员工可以收款！") : QStringLiteral("只有收款公司员工可以取消收款！"));
        }
    }
    const DateTime today = BusinessClock::today();
    const Variant& confirmedOn = step->pay ? bill.payDay : bill.gathDay;
    // A confirmation falls on today, but a cancellation changes the month in which the side was
    // confirmed, so that day is tested. Cancelling in May a payment confirmed in March is refused
    // once March is closed, even with May open.
    const QDate day = step->confirm || confirmedOn.isEmpty() ? today.date() : confirmedOn.toDateTime().date();
    if (const QString closed = closedMonthText(sql, company, day); !closed.isEmpty())
        throw EDatabaseError(QStringLiteral("当前单据(%1)\n\r%2%3").arg(no, closed, suffix));
    const Variant handler = login && !login->handlerNo.trimmed().isEmpty() ? Variant(login->handlerNo.trimmed()) : Variant::null();
    const Variant to(QString::fromLatin1(step->to));
    switch (mode) {
    case ConfirmPay: {
        // Only confirming a payment needs cover. A sum equal to the balance passes; the company
        // stays held until the commit, so another payment cannot use the same money in between.
        if (bill.sum > heldInternalBalance(sql, bill.payCom)) throw EDatabaseError(QStringLiteral("当前公司在总账户的余额不足,不能进行付款确认!"));
        sql.execute(QStringLiteral("UPDATE TCB017 SET BlProcStateNo = ?, PayAffirmManNo = ?, PayAffirmDt = ? WHERE BlNo = ?"),
                    {to, handler, Variant(today), Variant(no)});
        // The payment steps return here instead of breaking out of the switch, because the
        // hand-over after it is meant for the receipt steps alone.
        return;
    }
    case CancelPay:
        sql.execute(QStringLiteral("UPDATE TCB017 SET BlProcStateNo = ?, PayAffirmManNo = NULL, PayAffirmDt = NULL WHERE BlNo = ?"), {to, Variant(no)});
        return;
    case ConfirmReceipt:
        sql.execute(QStringLiteral("UPDATE TCB017 SET BlProcStateNo = ?, GathAffirmManNo = ?, GathAffirmDt = ? WHERE BlNo = ?"),
                    {to, handler, Variant(today), Variant(no)});
        break;
    // Only CancelReceipt can arrive here, since Steps admits no other mode. The refusal is asked
    // for before the write, while the bill is still confirmed.
    default:
        if (const QString refusal = settledEntryRefusal(sql, Kind, no, QStringLiteral("内部结算单"), QStringLiteral("收款")); !refusal.isEmpty())
            throw EDatabaseError(refusal);
        sql.execute(QStringLiteral("UPDATE TCB017 SET BlProcStateNo = ?, GathAffirmManNo = NULL, GathAffirmDt = NULL WHERE BlNo = ?"), {to, Variant(no)});
        break;
    }
    // Runs after the update, with the state the bill left and the one it reached: MID to END for a
    // receipt, END to MID for its cancellation.
    approval::BillPoolHandOver(call.connection(), Kind, textParam(call, "@LoginInstanceId"))
        .apply(no, QString::fromLatin1(step->from), QString::fromLatin1(step->to));
}

// ---- the internal bank report ----

struct ReportTerms {
    // What a report was asked for. `companies` is nullopt for every company, while an empty list
    // means none; `given` stays false when the days or the list are unusable, and the reports then
    // read no movements.
    QDate from, to;
    std::optional<QStringList> companies;
    bool unGath = false, unPay = false;
    bool given = false;
};

ReportTerms termsOf(const ProcedureCall& call, ProcSql& sql)
{
    ReportTerms t;
    const Variant from = call.param(QStringLiteral("@DateFrom")).value, to = call.param(QStringLiteral("@DateTo")).value;
    const QString list = textParam(call, "@ComNoList");
    // A missing day, a list of "/" or a first day after the last is no error: the terms go back
    // with `given` false.
    if (from.isEmpty() || to.isEmpty() || list.trimmed() == u"/") return t;
    t.from = from.toDateTime().date();
    t.to = to.toDateTime().date();
    if (!t.from.isValid() || !t.to.isValid() || t.from > t.to) return t;
    t.companies = quotedCodes(list, "公司");
    // Must follow the reading of the list, because it narrows what the form sent to what the
    // operator may see; even "every company" can become a list here.
    limitToOperator(call, sql, QStringLiteral("TCB017Report"), t.companies);
    t.unGath = intParam(call, "@ConUnGath") != 0;
    t.unPay = intParam(call, "@ConUnPay") != 0;
    t.given = true;
    return t;
}

// The movements' day: when the side confirmed, else when the bill was made.
const char* const MoveDay = "COALESCE(M.SquareDt, M.RecTime)";

// Which sides of the movements count, and which companies.
QString movesWhere(const ReportTerms& t, std::vector<Variant>& args)
{
    // A row is let in when either side counts, so it may still carry a side that does not; the
    // callers must sort that out per side. The company codes are the first arguments, and callers
    // append their days after them, in the order of the marks in the query.
    QString where = QStringLiteral("((M.GathAffirm = 1%1) OR (M.PayAffirm = 1%2))")
                        .arg(t.unGath ? QStringLiteral(" OR M.GathSum <> 0") : QString(), t.unPay ? QStringLiteral(" OR M.PaySum <> 0") : QString());
    if (t.companies) {
        where += QStringLiteral(" AND M.ComNo IN (%1)").arg(parameterMarks(t.companies->size()));
        for (const QString& c : *t.companies) args.push_back(Variant(c));
    }
    return where;
}

// What a movement row adds to the balance under the terms.
Currency counted(const ReportTerms& t, const Currency& gath, bool gathAffirm, const Currency& pay, bool payAffirm)
{
    // Receipts add and payments subtract, each only if confirmed or asked for. A confirmed receipt
    // of 100 with an unconfirmed payment of 30 gives 100, or 70 with unPay set.
    Currency out;
    if (gathAffirm || t.unGath) out += gath;
    if (payAffirm || t.unPay) out -= pay;
    return out;
}

// Builds the report in passes: the companies, their opening balances, the movements with a running
// balance, then an opening row for companies that stood still. The rows are collected oldest first
// and turned round at the end.
std::unique_ptr<db::Cursor> internalBankRows(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    std::vector<db::ColumnInfo> columns{column("ID", ftInteger),           column("TotalSum", ftString, 20),  column("RcdFlg", ftInteger),
                                        column("ComNo", ftString, 20),     column("ComNm", ftString, 50),     column("RecTime", ftDateTime),
                                        column("YearMonthNo", ftString, 6), column("YearMonth", ftString, 7), column("YearMonthDayNo", ftString, 8),
                                        column("YearMonthDay", ftString, 10), column("BeginSum", ftCurrency), column("GathSum", ftCurrency),
                                        column("PaySum", ftCurrency),      column("SurplusSum", ftCurrency),  column("SquareManName", ftString, 500),
                                        column("BlNo", ftString, 30),      column("BlKindName", ftString, 100), column("EmpNm", ftString, 50),
                                        column("SquareDt", ftDateTime)};
    auto result = std::make_unique<RowsCursor>(columns);
    const ReportTerms t = termsOf(call, sql);
    if (!t.given || (t.companies && t.companies->isEmpty())) return result;

    // `balance` starts as the opening balance and then runs along with the movements; `moved`
    // records whether the company got a row of its own.
    struct Company {
        QString no, name;
        Currency balance;
        bool moved = false;
    };
    std::vector<Company> order;
    // Finds a company's place in `order` by its code. Movements of a company that TAF022 does not
    // list find no place and are left out.
    std::map<QString, size_t> at;
    {
        QString where = QStringLiteral("1=1");
        std::vector<Variant> args;
        if (t.companies) {
            where = QStringLiteral("ComNo IN (%1)").arg(parameterMarks(t.companies->size()));
            for (const QString& c : *t.companies) args.push_back(Variant(c));
        }
        auto rows = sql.open(QStringLiteral("SELECT ComNo, ComNm FROM TAF022 WHERE %1 ORDER BY ComNo").arg(where), args);
        while (rows->next()) {
            at.emplace(text(rows, 0), order.size());
            order.push_back({text(rows, 0), text(rows, 1)});
        }
    }
    // The end is the start of the day after the last, and is excluded, so movements at any hour of
    // the last day count. For 1 to 31 May the range runs from 1 May 0:00 to before 1 June 0:00.
    const Variant start(DateTime::fromQDate(t.from)), after(DateTime::fromQDate(t.to.addDays(1)));
    std::vector<Variant> args;
    const QString where = movesWhere(t, args);
    {
        // A copy, because the query for the movements needs the same leading arguments followed by
        // two days instead of one.
        std::vector<Variant> before = args;
        before.push_back(start);
        auto rows = sql.open(QStringLiteral("SELECT M.ComNo, M.GathSum, M.GathAffirm, M.PaySum, M.PayAffirm FROM VCB017_1 M WHERE %1 AND %2 < ?")
                                 .arg(where, QLatin1String(MoveDay)),
                             before);
        while (rows->next())
            if (auto c = at.find(text(rows, 0)); c != at.end())
                order[c->second].balance += counted(t, money(rows->value(1)), rows->value(2).toInt() != 0, money(rows->value(3)), rows->value(4).toInt() != 0);
    }
    std::vector<std::vector<Variant>> made;
    // Fills the first ten columns, in the order of `columns` above; the callers append the other
    // nine. The leading 0 is replaced by the row number once the final order is known.
    const auto head = [](const Company& c, const Variant& day) {
        const QDate d = day.toDateTime().date();
        return std::vector<Variant>{0, QString(), 100, c.no, c.name, day, Variant(d.toString(QStringLiteral("yyyyMM"))),
                                    Variant(d.toString(QStringLiteral("yyyy-MM"))), Variant(d.toString(QStringLiteral("yyyyMMdd"))),
                                    Variant(d.toString(QStringLiteral("yyyy-MM-dd")))};
    };
    args.push_back(start);
    args.push_back(after);
    // The order carries the arithmetic: the running balance is right only if a company's movements
    // arrive by day. The bill number settles ties within a moment.
    auto rows = sql.open(QStringLiteral("SELECT M.ComNo, %2, M.GathSum, M.GathAffirm, M.PaySum, M.PayAffirm, M.SquareManName, M.BlNo, M.BlKindName, "
                                        "M.EmpNm, M.SquareDt FROM VCB017_1 M WHERE %1 AND %2 >= ? AND %2 < ? ORDER BY M.ComNo, %2, M.BlNo")
                             .arg(where, QLatin1String(MoveDay)),
                         args);
    while (rows->next()) {
        const auto c = at.find(text(rows, 0));
        if (c == at.end()) continue;
        Company& company = order[c->second];
        const bool gathAffirm = rows->value(3).toInt() != 0, payAffirm = rows->value(5).toInt() != 0;
        // A side that does not count is shown as zero, so that each row still adds up: BeginSum
        // plus GathSum less PaySum is SurplusSum.
        const Currency gath = gathAffirm || t.unGath ? money(rows->value(2)) : Currency();
        const Currency pay = payAffirm || t.unPay ? money(rows->value(4)) : Currency();
        // Skipped before `moved` is set, so a company with nothing but such rows can still get its
        // opening row.
        if (gath.scaled() == 0 && pay.scaled() == 0) continue;
        company.moved = true;
        const Currency before = company.balance;
        company.balance += gath - pay;
        // The balance before the movement was kept for this row: from 100, a receipt of 50 and a
        // payment of 20 show as 100, 50, 20 and 130.
        std::vector<Variant> row = head(company, rows->value(1));
        row.insert(row.end(), {Variant(before), Variant(gath), Variant(pay), Variant(company.balance)});
        // Columns 6 to 10 of the query are the last five of the report, in the same order;
        // changing either list means changing both.
        for (int i = 6; i <= 10; ++i) row.push_back(rows->value(i));
        made.push_back(std::move(row));
    }
    // A company with a balance but no counted movement would otherwise be absent. Its row is dated
    // on the first day, has the balance both before and after, and carries its label in
    // BlKindName.
    for (const Company& c : order)
        if (!c.moved && c.balance.scaled() != 0) {
            std::vector<Variant> row = head(c, start);
            row.insert(row.end(), {Variant(c.balance), Variant(Currency()), Variant(Currency()), Variant(c.balance), Variant::null(), Variant::null(),
                                   Variant(QStringLiteral("期初余额")), Variant::null(), Variant::null()});
            made.push_back(std::move(row));
        }
    // A report shows the rows of a group last to first: they are handed over newest first.
    int id = 0;
    // Numbers are given in the reversed order, so ID 1 is the row made last. Each row is moved out
    // once and not read again.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        (*it)[0] = Variant(++id);
        result->addRow(std::move(*it));
    }
    return result;
}

// Whether the operator keeps the total account (the super user does).
bool keepsTotalAccount(ProcSql& sql, const std::optional<OperatorLogin>& login)
{
    // Besides the super user, a call without a login passes. Anyone else must be entered in TAC010
    // for an account that TAC009 marks as the total account.
    if (!login || login->isSuperUser()) return true;
    return sql.scalar(QStringLiteral("SELECT EmpNo FROM TAC010 WHERE EmpNo = ? AND AccountNo IN (SELECT AccountNo FROM TAC009 WHERE TotalAccountMark = 1)"),
                      {Variant(login->handlerNo.trimmed())})
        .has_value();
}

// Gives one row of five sums. An operator who does not keep the total account gets no row at all,
// while unusable terms or an empty company list give a row of zeros.
std::unique_ptr<db::Cursor> internalBankTotals(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    auto result = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("BeginSum", ftCurrency), column("AffirmGathSum", ftCurrency),
                                                                          column("UnAffirmGathSum", ftCurrency), column("AffirmPaySum", ftCurrency),
                                                                          column("UnaffirmPaySum", ftCurrency)});
    if (!keepsTotalAccount(sql, requireClientLogin(call))) return result;
    ReportTerms t = termsOf(call, sql);
    Currency begin, gath, unGath, pay, unPay;
    if (t.given && !(t.companies && t.companies->isEmpty())) {
        // Every side counts here: the totals show the unconfirmed beside the confirmed.
        t.unGath = t.unPay = true;
        std::vector<Variant> args;
        const QString where = movesWhere(t, args);
        args.push_back(Variant(DateTime::fromQDate(t.from)));
        const Variant after(DateTime::fromQDate(t.to.addDays(1)));
        // One pass reads everything before the end of the last day; the loop splits it into
        // opening balance and period. The day put last in `args` is replaced by that end, as the
        // query has a single mark for a day.
        auto rows = sql.open(QStringLiteral("SELECT %2, M.GathSum, M.GathAffirm, M.PaySum, M.PayAffirm FROM VCB017_1 M WHERE %1 AND %2 < ?")
                                 .arg(where, QLatin1String(MoveDay)),
                             [&] {
                                 std::vector<Variant> a = args;
                                 a.back() = after;
                                 return a;
                             }());
        const QDate first = t.from;
        while (rows->next()) {
            const QDate day = rows->value(0).toDateTime().date();
            const bool gathAffirm = rows->value(2).toInt() != 0, payAffirm = rows->value(4).toInt() != 0;
            const Currency g = money(rows->value(1)), p = money(rows->value(3));
            // Unconfirmed amounts from before the first day enter none of the five sums. With a
            // confirmed receipt of 100 and an unconfirmed one of 40 back then, BeginSum is 100 and
            // UnAffirmGathSum stays untouched.
            if (day < first) {
                // The opening balance is what was confirmed.
                begin += (gathAffirm ? g : Currency()) - (payAffirm ? p : Currency());
                continue;
            }
            (gathAffirm ? gath : unGath) += g;
            (payAffirm ? pay : unPay) += p;
        }
    }
    result->addRow({Variant(begin), Variant(gath), Variant(unGath), Variant(pay), Variant(unPay)});
    return result;
}

std::vector<ProcedureParameter> reportParameters()
{
    // Both reports declare the same parameters, since termsOf reads the days, the list and the two
    // switches by name for either.
    return {returnValue(),
            input("@DateFrom", ftDateTime),
            input("@DateTo", ftDateTime),
            input("@ComNoList", ftMemo),
            input("@DivisionMonth", ftBoolean),
            input("@ConUnGath", ftBoolean),
            input("@ConUnPay", ftBoolean),
            input("@Keeper", ftBoolean)};
}

} // namespace

bool isInternalSettlementKind(const QString& kind) { return kind.trimmed().compare(Kind, Qt::CaseInsensitive) == 0; }

// Guards a payment bill that draws on the total account: the payee is taken as the company whose
// balance must cover it. Another kind of bill, an account without the mark or an unknown number
// gives an empty text, meaning no objection.
QString internalPaymentRefusal(ProcSql& sql, const QString& kind, const QString& no)
{
    if (kind.trimmed().compare(u"TCB002_4", Qt::CaseInsensitive) != 0) return {};
    auto bill = sql.open(QStringLiteral("SELECT B.SquareManNo, B.SquareSum FROM TCB002 B INNER JOIN TAC009 Z ON Z.AccountNo = B.AccountNo "
                                        "AND Z.TotalAccountMark = 1 WHERE B.BlKindNo = ? AND B.PayBN = ?"),
                         {Variant(kind), Variant(no)});
    if (!bill->next()) return {};
    const QString payee = text(bill, 0);
    const Currency amount = bill->isNull(1) ? Currency() : bill->getCurrency(1);
    // Payee and amount are copied by now; the cursor is closed before the next statement writes on
    // the same connection.
    bill.reset();
    if (amount > heldInternalBalance(sql, payee)) return QStringLiteral("当前公司在总账户的余额不足,不能进行付款确认!");
    return {};
}

// Judges the bill as it stands in the table, so for a new or changed bill the row must already be
// written when this is called. An empty text means no objection.
QString internalSettlementRefusal(ProcSql& sql, const QString& no, int mode)
{
    const std::optional<Stored> bill = stored(sql, no);
    // Deleting a bill that is not there is let pass, while the other modes need it.
    if (!bill) return mode == Delete ? QString() : QStringLiteral("内部结算单%1不存在！").arg(no);
    // From the payment confirmation on, the bill is fixed: it must go back to REA by the
    // cancelling steps before it can be changed or deleted.
    if ((mode == Modify || mode == Delete) && (bill->state == u"MID" || bill->state == u"END"))
        return QStringLiteral("%1当前单据(%2)%3").arg(mode == Delete ? QStringLiteral("不能删除数据\n\r") : QStringLiteral("不能修改数据\n\r"), no,
                                                   bill->state == u"MID" ? QStringLiteral("已付款确认") : QStringLiteral("已收款确认"));
    // The checks below concern the content, which no longer matters for a bill about to go.
    if (mode == Delete) return {};
    if (bill->payCom.isEmpty() || bill->gathCom.isEmpty()) return QStringLiteral("付款公司和收款公司都要填写！");
    if (bill->payCom.compare(bill->gathCom, Qt::CaseInsensitive) == 0) return QStringLiteral("付款公司和收款公司不能相同！");
    if (bill->sum <= Currency()) return QStringLiteral("金额必须大于零！");
    // Both companies are known to be filled in and different here, so the lookup only has to find
    // each one.
    for (const QString& c : {bill->payCom, bill->gathCom})
        if (!sql.scalar(QStringLiteral("SELECT ComNo FROM TAF022 WHERE ComNo = ?"), {Variant(c)})) return QStringLiteral("公司%1不存在！").arg(c);
    // The second type may be given only if the first is not 1, 2 or 4; with 3, for example, it is
    // accepted.
    if (!bill->otherKind.isEmpty() && (bill->kind == u"1" || bill->kind == u"2" || bill->kind == u"4"))
        return QStringLiteral("往来类型为“%1”时不能选择其他往来类型！").arg(bill->kind);
    return {};
}

std::vector<ProcedureDefinition> internalSettlementProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("ConfirmInternalSettlement"),
                   {returnValue(), input("@BlNo", ftString, 30), input("@Mode", ftInteger), input("@LoginInstanceId", ftString, 40)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       confirm(sql, call);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // Applies to the definition pushed last, so it has to stay directly after the confirmation's.
    // The rows confirm holds are meant to stay held until its commit.
    out.back().confinedToItsTransaction = true;
    out.push_back({QStringLiteral("RCB017"), reportParameters(), internalBankRows});
    out.push_back({QStringLiteral("RCB017_Sum"), reportParameters(), internalBankTotals});
    return out;
}

} // namespace orvia::procedures
