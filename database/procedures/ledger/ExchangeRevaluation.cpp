/*
 * Revalues the foreign-currency balances of a company's subjects at a month's rate, takes the
 * latest calculation back, and ties the resulting rows to a voucher. A calculation is a TAC064
 * header with TAC065 rows by subject and TAC066 rows by person, joined by one CalcNo. Months run
 * in sequence: calculate takes the one after the latest header, undo removes only the latest, and
 * a row linked by linkRows blocks the undo of its calculation. Calculate and undo first lock the
 * company's row, inside the transaction their procedure opens.
 */
#include "database/procedures/ledger/ExchangeRevaluation.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <cmath>

namespace orvia::procedures {

namespace {

const QString RevaluationKind = QStringLiteral("TAC064");
constexpr int CalculateHandle = 201;
constexpr int UndoHandle = 204;

// Two sums over the same voucher lines: the amount in the subject's foreign currency and the
// amount the ledger holds for it.
struct Balance {
    Currency foreign, book;
};

// The difference of a balance at the rate: round(foreign × rate, 2) − book, exactly.
Currency difference(const Balance& b, double rate, Currency& local)
{
    // The rate as an integer of 10^8, the product of 10^12, cut to the cent half away from zero.
    const __int128 r = __int128(std::llround(rate * 1e8));
    // Example: 100.00 at 7.1234 is 1,000,000 times 712,340,000 = 712,340,000,000,000, or 71,234
    // cents after the division, so local is 712.34; against a book amount of 700.00 the result is
    // 12.34.
    const __int128 product = __int128(b.foreign.scaled()) * r; // scale 10^12
    const __int128 cent = __int128(10000000000LL);              // 10^12 / 10^2
    // Integer division cuts toward zero, so a negative product is negated, rounded and negated
    // back: -2.5 cents becomes -3 just as 2.5 becomes 3.
    const __int128 cents = product >= 0 ? (product + cent / 2) / cent : -((-product + cent / 2) / cent);
    local = Currency::fromScaled(int64_t(cents * 100));
    return local - b.book;
}

Currency money(const Variant& v) { return v.isEmpty() ? Currency() : Currency::fromDouble(v.toDouble()); }

// The update changes no value but takes the row's write lock, so calculate and undo for one
// company wait for each other until the transaction ends. The row count doubles as the check that
// the company exists.
void lockCompany(ProcSql& sql, const QString& company)
{
    if (sql.execute(QStringLiteral("UPDATE TAF022 SET ComNo = ComNo WHERE ComNo = ?"), {company}) < 1)
        throw EDatabaseError(QStringLiteral("公司“%1”不存在。").arg(company));
}

// Months are yyyymm numbers: 202412 becomes 202501, 202403 becomes 202404.
int nextMonth(int ym) { return ym % 100 == 12 ? (ym / 100 + 1) * 100 + 1 : ym + 1; }

// Runs the calculation; a refusal for the operator is returned before anything is stored.
QString calculate(ProcSql& sql, const QString& company, const QString& manNo)
{
    lockCompany(sql, company);
    // The first calculation is for the month of the ledger's start date itself; each later one is
    // for the month after the latest stored.
    int ym = 0;
    const auto last = sql.scalar(QStringLiteral("SELECT MAX(Year * 100 + Month) FROM TAC064 WHERE ComNo = ?"), {company});
    if (last && !last->isEmpty()) ym = nextMonth(int(last->toInt64()));
    else {
        const auto start = sql.scalar(QStringLiteral("SELECT TotalStartAccountDt FROM TAF022 WHERE ComNo = ?"), {company});
        if (!start || start->isEmpty()) return QStringLiteral("该公司没有总账开账日期，不能计算汇兑损益！");
        const QDate d = start->toDateTime().date();
        ym = d.year() * 100 + d.month();
    }
    const auto baseRow = sql.scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'BWB'"), {});
    const QString base = baseRow && !baseRow->isEmpty() ? baseRow->toString().trimmed() : QString();
    if (base.isEmpty()) return QStringLiteral("没有设置本币，不能计算汇兑损益！");
    // Exclusive upper bound for rates and vouchers: for 202412 it is 2025-01-01, so times of day
    // on the 31st still fall inside.
    const Variant after = DateTime::fromQDate(QDate(ym / 100, ym % 100, 1).addMonths(1));

    struct Subject {
        QString no, currency;
        // 1 or -1, the factor that turns the subject's sums to its own side; a null JDOrientation
        // reads as 1.
        int side;
        // Set when CACalcMark is 1: the balance is then also split by person into TAC066.
        bool byPerson;
        double rate = 0;
    };
    std::vector<Subject> subjects;
    auto rows = sql.open(QStringLiteral("SELECT SubjectNo, ExteriorMoneyNo, JDOrientation, CACalcMark FROM TAF134 WHERE COALESCE(ExteriorMoneyNo, '') <> '' "
                                        "AND ExteriorMoneyNo <> ? ORDER BY SubjectNo"),
                         {base});
    while (rows->next())
        subjects.push_back({rows->getString(0).trimmed(), rows->getString(1).trimmed(), rows->isNull(2) || rows->value(2).toInt64() >= 0 ? 1 : -1,
                            !rows->isNull(3) && rows->value(3).toInt64() == 1});
    rows.reset();
    QStringList withoutRate;
    for (Subject& s : subjects) {
        // Only the first row, the newest rate, is read, so a rate from an earlier month serves
        // when this month has none. If the newest is null or not above 0, no older one is tried
        // and the subject counts as without a rate.
        auto rate = sql.open(QStringLiteral("SELECT ExchangeRate FROM TAC063 WHERE MoneyKindNo = ? AND BookMoneyNo = ? AND ExchangeRateDt < ? "
                                            "ORDER BY ExchangeRateDt DESC"),
                             {s.currency, base, after});
        if (rate->next() && !rate->isNull(0) && rate->value(0).toDouble() > 0) s.rate = rate->value(0).toDouble();
        else withoutRate << QStringLiteral("%1（%2）").arg(s.no, s.currency);
    }
    if (!withoutRate.isEmpty()) return QStringLiteral("以下科目的币种没有%1年%2月的汇率，不能计算汇兑损益：%3").arg(ym / 100).arg(ym % 100).arg(withoutRate.join(u'，'));

    const QString calcNo = QStringLiteral("%1-%2").arg(company).arg(ym);
    // The refusals all lie above this insert, since the caller commits even when one is returned.
    // A new check that returns text must go before it.
    sql.execute(QStringLiteral("INSERT INTO TAC064 (CalcNo, ComNo, Year, Month, CalcMan, CalcDt) VALUES (?, ?, ?, ?, ?, ?)"),
                {calcNo, company, ym / 100, ym % 100, manNo.isEmpty() ? Variant::null() : Variant(manNo), BusinessClock::now()});
    // There is no lower date bound: the sums are balances up to the month's end, not the month's
    // movement. Both queries bind company, bound and subject in this order.
    const QString sums = QStringLiteral("SUM(L.ExteriorMoneySum * L.JDOrientation), SUM(L.Sum * L.JDOrientation) FROM TCC002 L "
                                        "INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID WHERE V.ComNo = ? AND V.VoucherDt < ? AND L.SubjectNo = ?");
    // Writes one result row for a subject or a person. The columns in extraColumns must match keys
    // in number and order, as the placeholders are made from keys alone.
    const auto store = [&](const char* table, const QString& extraColumns, std::vector<Variant> keys, const Subject& s, const Balance& b) {
        // Both amounts must be zero to skip. A foreign balance of 0 with a book balance of 5.00 is
        // stored, with a local amount of 0 and a difference of -5.00.
        if (b.foreign == Currency() && b.book == Currency()) return;
        Currency local;
        const Currency pal = difference(b, s.rate, local);
        std::vector<Variant> values{calcNo, s.no};
        values.insert(values.end(), keys.begin(), keys.end());
        values.insert(values.end(), {Variant(s.currency), Variant(b.foreign), Variant(s.rate), Variant(b.book), Variant(local), Variant(pal)});
        QString marks;
        for (size_t i = 0; i < keys.size(); ++i) marks += QStringLiteral(", ?");
        sql.execute(QStringLiteral("INSERT INTO %1 (CalcNo, SubjectNo%2, ExteriorMoneyNo, ExteriorMoneyBalance, EndExchangeRate, BookMoneyBalance, "
                                   "LocalMoneyBalance, ExchangePALBalance) VALUES (?, ?%3, ?, ?, ?, ?, ?, ?)")
                        .arg(QLatin1String(table), extraColumns, marks),
                    values);
    };
    for (const Subject& s : subjects) {
        auto total = sql.open(QStringLiteral("SELECT ") + sums, {company, after, s.no});
        Balance b;
        if (total->next()) b = {money(total->value(0)), money(total->value(1))};
        total.reset();
        // A subject of side -1 whose lines sum to -500.00 is stored as 500.00. Foreign and book
        // flip together, so the sign of the difference flips too.
        b.foreign = s.side > 0 ? b.foreign : -b.foreign;
        b.book = s.side > 0 ? b.book : -b.book;
        store("TAC065", QString(), {}, s, b);
        if (!s.byPerson) continue;
        std::vector<std::tuple<QString, QString, Balance>> people;
        auto split = sql.open(QStringLiteral("SELECT L.SquareManTypeNo, L.SquareManNo, ") + sums + QStringLiteral(" GROUP BY L.SquareManTypeNo, L.SquareManNo"),
                              {company, after, s.no});
        while (split->next())
            people.emplace_back(split->isNull(0) ? QString() : split->getString(0).trimmed(), split->isNull(1) ? QString() : split->getString(1).trimmed(),
                                Balance{money(split->value(2)), money(split->value(3))});
        split.reset();
        for (auto& [type, person, pb] : people) {
            if (s.side < 0) pb = {-pb.foreign, -pb.book};
            store("TAC066", QStringLiteral(", SquareManTypeNo, SquareManNo"), {Variant(type), Variant(person)}, s, pb);
        }
    }
    return {};
}

void undo(ProcSql& sql, const QString& company)
{
    lockCompany(sql, company);
    auto latest = sql.open(QStringLiteral("SELECT CalcNo, Year, Month FROM TAC064 WHERE ComNo = ? ORDER BY Year DESC, Month DESC"), {company});
    if (!latest->next()) throw EDatabaseError(QStringLiteral("该公司没有汇兑损益计算，不能取消计算。"));
    const QString calcNo = latest->getString(0).trimmed();
    latest.reset();
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAC065 WHERE CalcNo = ? AND COALESCE(VoucherID, '') <> ''"), {calcNo}) ||
        sql.scalar(QStringLiteral("SELECT 1 FROM TAC066 WHERE CalcNo = ? AND COALESCE(VoucherID, '') <> ''"), {calcNo}))
        throw EDatabaseError(QStringLiteral("已经有科目生成凭证，不能取消计算。"));
    // Rows go before their header. With the header gone, the next calculate counts on from the
    // header before it, if there is one.
    for (const char* table : {"TAC066", "TAC065", "TAC064"})
        sql.execute(QStringLiteral("DELETE FROM %1 WHERE CalcNo = ?").arg(QLatin1String(table)), {calcNo});
}

// Carries open rows into the voucher being saved: each row names its
// calculation, subject and, for a row by person, the person's type and number
// ("calc<TAB>subject<TAB>type<TAB>person" lines). A row of another company's
// calculation, or one another voucher carried meanwhile, refuses the save.
QString linkRows(ProcSql& sql, const QString& voucherId, const QString& rows)
{
    const auto company = sql.scalar(QStringLiteral("SELECT ComNo FROM TCC001 WHERE VoucherID = ?"), {Variant(voucherId.toLongLong())});
    if (!company || company->isEmpty()) return QStringLiteral("凭证不存在，不能生成汇兑损益凭证。");
    // Test and change are one statement: a row already linked, deleted or of another company gives
    // a count of 0, which the check on linked refuses.
    const QString ofCompany = QStringLiteral(" AND VoucherID IS NULL AND CalcNo IN (SELECT CalcNo FROM TAC064 WHERE ComNo = ?)");
    for (const QString& line : rows.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList part = line.split(u'\t');
        // split keeps empty parts, so a row by subject still has four parts with the person left
        // blank; that blank selects TAC065 below.
        if (part.size() < 4) return QStringLiteral("汇兑损益行不完整。");
        const QString calc = part[0].trimmed(), subject = part[1].trimmed(), type = part[2].trimmed(), person = part[3].trimmed();
        const int64_t linked =
            person.isEmpty()
                ? sql.execute(QStringLiteral("UPDATE TAC065 SET VoucherID = ? WHERE CalcNo = ? AND SubjectNo = ?") + ofCompany,
                              {Variant(voucherId), Variant(calc), Variant(subject), *company})
                : sql.execute(QStringLiteral("UPDATE TAC066 SET VoucherID = ? WHERE CalcNo = ? AND SubjectNo = ? AND SquareManTypeNo = ? AND SquareManNo = ?") +
                                  ofCompany,
                              {Variant(voucherId), Variant(calc), Variant(subject), Variant(type), Variant(person), *company});
        if (linked != 1) return QStringLiteral("科目“%1”的汇兑损益已经生成凭证或已取消计算，请重新查询。").arg(subject);
    }
    return QString();
}

} // namespace

std::vector<ProcedureDefinition> exchangeRevaluationProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RAC064"),
                   {returnValue(), input("@ComNo", ftString, 20), input("@calculateNo", ftString, 20), output("@ErrorMess", ftString, 1000)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requireHandleOnKind(call, RevaluationKind, CalculateHandle);
                       ProcSql sql(call.connection());
                       db::Transaction tx(call.connection());
                       const QString refusal = calculate(sql, textParam(call, "@ComNo").trimmed(), textParam(call, "@calculateNo").trimmed());
                       // A refusal comes before anything is stored.
                       tx.commit();
                       // A refusal travels in @ErrorMess with a return value of 0, while undo
                       // throws its refusals; a caller has to read the parameter to know whether a
                       // month was calculated.
                       call.param(QStringLiteral("@ErrorMess")).value = refusal.isEmpty() ? Variant::null() : Variant(refusal);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("RAC064_Undo;1"), {returnValue(), input("@ComNo", ftString, 20)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requireHandleOnKind(call, RevaluationKind, UndoHandle);
                       ProcSql sql(call.connection());
                       db::Transaction tx(call.connection());
                       undo(sql, textParam(call, "@ComNo").trimmed());
                       tx.commit();
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // Queued in the save of an exchange voucher, after the voucher itself.
    out.push_back(refusalCheck(QStringLiteral("LinkExchangeRows;1"), {returnValue(), input("@VoucherID", ftString, 30), input("@Rows", ftMemo)},
                               [](ProcSql& sql, const ProcedureCall& call) -> QString {
                                   return linkRows(sql, textParam(call, "@VoucherID").trimmed(), textParam(call, "@Rows"));
                               }));
    return out;
}

} // namespace orvia::procedures
