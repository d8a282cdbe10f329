/*
 * Builds three accounting reports from voucher lines (TCC002 joined to TCC001): a detail ledger
 * listing entries, a twelve-month general ledger, and a debit and credit rollup of one company's
 * month. The two ledgers share a path: settle which companies the operator may see, expand the
 * asked subject to its subtree, take the balance before the period from openingBefore, then roll
 * it forward month by month with debit as the positive sign. The rollup instead reads vouchers
 * whether posted or not and folds their lines onto first-level subjects. Each handler fills a
 * RowsCursor row by row, and no state is kept between calls.
 */
#include "database/procedures/ledger/LedgerBooks.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/ledger/LedgerProcedures.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace orvia::procedures {

namespace {

// Numbers handed to ledgerPhrase: this one gives the brief of the detail ledger's opening row, the
// next two the side shown beside a general ledger balance.
constexpr int OpeningBriefPhrase = 7178;
constexpr int DebitSidePhrase = 7167;
constexpr int CreditSidePhrase = 7168;

// The row kinds of the detail ledger.
enum RecType { Entry = 0, MonthTotal = 1, YearTotal = 2, Opening = 4 };

// A voucher counts as posted once EnterManNo is neither null nor blank. The text relies on TCC001
// having the alias V in the query it is put into.
const QString PostedTerm = QStringLiteral("V.EnterManNo IS NOT NULL AND V.EnterManNo <> ''");

// Splits a comma list into trimmed, distinct items in the order given, dropping quotes and blanks:
// "'01', '02',,'01'" gives 01 and 02. A blank parameter gives an empty list, which
// companiesOfObject reads as "none asked".
QStringList listParam(const ProcedureCall& call, const char* name)
{
    QStringList out;
    for (QString item : textParam(call, name).split(u',', Qt::SkipEmptyParts)) {
        item = item.trimmed().remove(u'\'');
        if (!item.isEmpty() && !out.contains(item)) out << item;
    }
    return out;
}

// Parameters are matched to question marks by position, so lists must be appended in the order
// their IN groups stand in the SQL text.
void append(std::vector<Variant>& args, const QStringList& values)
{
    for (const QString& v : values) args.emplace_back(v);
}

} // namespace

// The companies asked for, each one the operator may see in the report's
// object; none asked: all he may see.
QStringList companiesOfCall(const ProcedureCall& call, ProcSql& sql, const char* reportKind)
{
    const auto object = sql.scalar(QStringLiteral("SELECT ObjectNo FROM TAS051 WHERE ReportKindNo = ?"), {QString::fromLatin1(reportKind)});
    return companiesOfObject(call, sql, object && !object->isEmpty() ? object->toInt() : 0);
}

// An asked company outside the operator's restriction fails the whole call instead of being
// dropped, so a report never silently covers fewer companies than requested. The result can be
// empty, and callers must handle that before building an IN list from it.
QStringList companiesOfObject(const ProcedureCall& call, ProcSql& sql, int objectNo)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    // Unset and empty differ here: unset means no restriction applies, while a set but empty list
    // means the operator may see no company at all.
    std::optional<QStringList> allowed;
    if (login && !login->isSuperUser() && objectNo > 0) allowed = restrictionOfOperator(call.connection(), login->loginId, objectNo).companies;
    QStringList asked = listParam(call, "@ComNo");
    if (asked.isEmpty()) {
        if (allowed) return *allowed;
        auto all = sql.open(QStringLiteral("SELECT ComNo FROM TAF022 ORDER BY ComNo"));
        while (all->next()) asked << all->getString(0).trimmed();
        return asked;
    }
    for (const QString& company : asked)
        if (allowed && !allowed->contains(company))
            throw EDatabaseError(QStringLiteral("当前操作员没有查看公司“%1”账簿的权限。").arg(company));
    return asked;
}

// Finds the asked subject's path and gathers each chart row whose path begins with it, which
// includes the subject itself. Along with the numbers it records names and the side each subject's
// stored balances are kept on, for openingBefore to turn them to one sign.
Subtree subtreeOf(ProcSql& sql, const QString& subjectNo)
{
    auto head = sql.open(QStringLiteral("SELECT NoPath, SubjectName, SubjectCode FROM TAF134 WHERE SubjectNo = ?"), {subjectNo});
    // A subject with a null path is refused like a missing one, because without a path there is no
    // prefix to find its descendants by.
    if (!head->next() || head->isNull(0)) throw EDatabaseError(QStringLiteral("科目“%1”不存在。").arg(subjectNo));
    Subtree tree{subjectNo, head->getString(1).trimmed(), head->getString(2).trimmed(), {}, {}, {}};
    const QString path = head->getString(0).trimmed();
    head.reset();
    // The chart is small beside the vouchers: its paths are compared whole here,
    // whatever collation the database gives text.
    auto chart = sql.open(QStringLiteral("SELECT SubjectNo, NoPath, JDOrientation, SubjectName FROM TAF134"));
    while (chart->next()) {
        if (chart->isNull(1) || !chart->getString(1).trimmed().startsWith(path)) continue;
        const QString no = chart->getString(0).trimmed();
        tree.subjects << no;
        // Only a stored -1 makes a credit-side subject; null or another value counts as debit
        // side.
        tree.side[no] = !chart->isNull(2) && chart->getInt64(2) == -1 ? -1 : 1;
        tree.names[no] = chart->isNull(3) ? QString() : chart->getString(3).trimmed();
    }
    return tree;
}

namespace {
// March 2024 becomes 202403. The numbers sort in calendar order and have the same form as
// VoucherYM and as Year * 100 + Month in the queries, so they can be compared directly. They are
// not evenly spaced, so step months with QDate::addMonths and not by adding one.
int yearMonth(const QDate& d) { return d.year() * 100 + d.month(); }
} // namespace

// The balance of the subtree in the companies before `day`, debit side
// positive: for each company and subject the last balance stored before the
// day's month (the opening, or a closed month's), and what posted vouchers
// moved after that month up to the day.
Currency openingBefore(ProcSql& sql, const QStringList& companies, const Subtree& tree, const QDate& day, bool yearStartFromOpenings)
{
    // Companies first, subjects second: each query below starts with these two IN groups and then
    // appends its own values to a copy of this list.
    std::vector<Variant> args;
    append(args, companies);
    append(args, tree.subjects);
    const QString scope = QStringLiteral("ComNo IN (%1) AND SubjectNo IN (%2)").arg(parameterMarks(companies.size()), parameterMarks(tree.subjects.size()));
    std::map<std::pair<QString, QString>, std::pair<int, Currency>> stored;
    std::vector<Variant> storedArgs = args;
    storedArgs.emplace_back(yearMonth(day));
    auto balances = sql.open(QStringLiteral("SELECT ComNo, SubjectNo, Year, Month, EndBalance FROM TCC003 WHERE %1 AND Year * 100 + Month < ?").arg(scope),
                             std::span<const Variant>(storedArgs));
    while (balances->next()) {
        const std::pair key{balances->getString(0).trimmed(), balances->getString(1).trimmed()};
        const int ym = int(balances->getInt64(2) * 100 + balances->getInt64(3));
        // A new key starts at month 0, so its first row is taken. The query has no ORDER BY, hence
        // the comparison that keeps the latest month: for 15 March 2024, rows of 202312 and 202402
        // leave the 202402 balance whichever comes first.
        auto& [at, balance] = stored[key];
        if (ym < at) continue;
        at = ym;
        const auto side = tree.side.find(key.second);
        const Currency own = balances->isNull(4) ? Currency() : balances->getCurrency(4);
        // Stored balances are on the subject's own side. Turning credit-side ones negative lets
        // all subjects be added together: a debit subject at 800 and a credit subject at 300 give
        // 500.
        balance = side != tree.side.end() && side->second == -1 ? -own : own;
    }
    balances.reset();
    Currency total;
    for (const auto& [key, figures] : stored) total += figures.second;
    // For a 1 January start with the flag set, subjects with no balance stored before that year
    // get an opening worked back from their first stored month within it.
    if (yearStartFromOpenings && day.month() == 1 && day.day() == 1) {
        std::vector<Variant> yearArgs = args;
        yearArgs.emplace_back(day.year());
        // The order by Month matters: the loop below takes the first row it meets for a company
        // and subject as the earliest month and passes over the rest.
        auto later = sql.open(QStringLiteral("SELECT ComNo, SubjectNo, Month, EndBalance, CPDebitpSum, CPLendpSum FROM TCC003 WHERE %1 AND Year = ? "
                                             "ORDER BY ComNo, SubjectNo, Month")
                                  .arg(scope),
                              std::span<const Variant>(yearArgs));
        std::set<std::pair<QString, QString>> taken;
        while (later->next()) {
            const std::pair key{later->getString(0).trimmed(), later->getString(1).trimmed()};
            if (stored.count(key) || !taken.insert(key).second) continue;
            const auto side = tree.side.find(key.second);
            const Currency own = later->isNull(3) ? Currency() : later->getCurrency(3);
            // Taking the month's debit less credit off its end balance gives the balance the month
            // began with. Debit side: end 500, debit 300, credit 100, so 500 - 200 = 300. Credit
            // side: end 500 becomes -500, debit 100 and credit 300 move -200, so the opening is
            // -300.
            const Currency moved = (later->isNull(4) ? Currency() : later->getCurrency(4)) - (later->isNull(5) ? Currency() : later->getCurrency(5));
            total += (side != tree.side.end() && side->second == -1 ? -own : own) - moved;
        }
    }
    // The month number is bound twice, once for whole earlier months and once for the day's own
    // month, where the date then cuts off vouchers from the day onwards.
    std::vector<Variant> moveArgs = args;
    moveArgs.emplace_back(yearMonth(day));
    moveArgs.emplace_back(yearMonth(day));
    moveArgs.emplace_back(DateTime::fromQDate(day));
    auto moves = sql.open(QStringLiteral("SELECT V.ComNo, L.SubjectNo, V.VoucherYM, L.JDOrientation, SUM(L.Sum) FROM TCC002 L "
                                         "INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID WHERE V.ComNo IN (%1) AND L.SubjectNo IN (%2) "
                                         "AND (V.VoucherYM < ? OR (V.VoucherYM = ? AND V.VoucherDt < ?)) AND %3 GROUP BY V.ComNo, L.SubjectNo, V.VoucherYM, L.JDOrientation")
                              .arg(parameterMarks(companies.size()), parameterMarks(tree.subjects.size()), PostedTerm),
                          std::span<const Variant>(moveArgs));
    while (moves->next()) {
        const auto at = stored.find({moves->getString(0).trimmed(), moves->getString(1).trimmed()});
        // Movements up to the stored month are already inside its balance and would count twice.
        // With a 202402 balance, a 202402 movement is skipped and a 202403 one is added. A company
        // and subject with no stored balance has all its earlier movements added.
        if (at != stored.end() && moves->getInt64(2) <= at->second.first) continue;
        const Currency sum = moves->isNull(4) ? Currency() : moves->getCurrency(4);
        // The sign comes from the line's own direction, not from the subject's side, since debit
        // is positive throughout.
        total += moves->getInt64(3) == -1 ? -sum : sum;
    }
    return total;
}

// The posted debit and credit of the subtree per month between the two instants.
std::map<int, MonthSums> monthSums(ProcSql& sql, const QStringList& companies, const Subtree& tree, const DateTime& from, const DateTime& before)
{
    // The result is keyed by VoucherYM and has no entry for a month without posted lines, so
    // callers look months up with find and take a missing one as zero.
    std::vector<Variant> args;
    append(args, companies);
    append(args, tree.subjects);
    // Whole months are taken by their number, which the planner sizes better than a range of days.
    const QDate first = from.date(), end = before.date();
    // Only the dates are tested. A time of day in either instant would be ignored on the
    // whole-month path, so pass day starts.
    const bool wholeMonths = first.day() == 1 && end.day() == 1;
    if (wholeMonths) {
        args.emplace_back(yearMonth(first));
        // The end instant is exclusive while the month range is inclusive, so the last month is
        // the one before it: 1 January 2024 to 1 January 2025 reads 202401 to 202412.
        args.emplace_back(yearMonth(end.addMonths(-1)));
    } else {
        args.emplace_back(from);
        args.emplace_back(before);
    }
    auto rows = sql.open(QStringLiteral("SELECT V.VoucherYM, L.JDOrientation, SUM(L.Sum) FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID "
                                        "WHERE V.ComNo IN (%1) AND L.SubjectNo IN (%2) AND %4 AND %3 "
                                        "GROUP BY V.VoucherYM, L.JDOrientation")
                             .arg(parameterMarks(companies.size()), parameterMarks(tree.subjects.size()), PostedTerm,
                                  wholeMonths ? QStringLiteral("V.VoucherYM >= ? AND V.VoucherYM <= ?")
                                              : QStringLiteral("V.VoucherDt >= ? AND V.VoucherDt < ?")),
                         std::span<const Variant>(args));
    std::map<int, MonthSums> out;
    while (rows->next()) {
        const Currency sum = rows->isNull(2) ? Currency() : rows->getCurrency(2);
        MonthSums& m = out[int(rows->getInt64(0))];
        (rows->getInt64(1) == -1 ? m.credit : m.debit) += sum;
    }
    return out;
}

namespace {

// Takes a real date value or text that parses as one, and drops the time of day. An empty value is
// an error, so the callers need no check of their own.
QDate dateParam(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    if (v.isEmpty()) throw EDatabaseError(QStringLiteral("请输入查询的起止日期。"));
    if (v.type() == VarType::DateTime) return v.toDateTime().date();
    DateTime day;
    if (!DateTime::tryParse(v.toString().trimmed(), day)) throw EDatabaseError(QStringLiteral("日期“%1”无效").arg(v.toString()));
    return day.date();
}

// The first character of the type name, a dash and the number padded to four digits: type 转账 with
// number 12 gives 转-0012. Longer numbers are printed in full, and an unknown type leaves nothing
// before the dash.
QString voucherNo(const QString& typeName, int64_t sn)
{
    return typeName.left(1) + u'-' + QStringLiteral("%1").arg(sn, 4, 10, QLatin1Char('0'));
}

// Merges one date-ordered read of entries into a loop over the months. The balance column is not
// the same kind of figure on each row: the opening row holds a balance, entry rows their signed
// movement, month totals the movement not listed, and year totals the running balance itself.
// Adding up the opening, entry and month rows therefore arrives at the year row's figure.
std::unique_ptr<db::Cursor> subjectList(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QStringList companies = companiesOfCall(call, sql, "KMMXZ");
    const QDate from = dateParam(call, "@fdate"), to = dateParam(call, "@tdate");
    if (to < from) throw EDatabaseError(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    const QString subjectNo = textParam(call, "@SubjectNo").trimmed();
    if (subjectNo.isEmpty()) throw EDatabaseError(QStringLiteral("请选择会计科目。"));
    const Subtree tree = subtreeOf(sql, subjectNo);
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("RecType", ftInteger), column("ID", ftInteger), column("VoucherID", ftInteger), column("ComNo", ftString, 30),
        column("SubjectNo", ftString, 20), column("SubjectName", ftString, 100), column("year", ftInteger), column("month", ftInteger),
        column("day", ftInteger), column("VoucherNo", ftString, 30), column("Brief", ftString, 500), column("LenSum", ftCurrency),
        column("LoanSum", ftCurrency), column("Banlance", ftCurrency), column("JDOrientation", ftString, 10)});
    call.setReturnValue(0);
    // With no company to read, the IN groups would have no marks, so the caller gets the columns
    // without rows.
    if (companies.isEmpty()) return out;
    int id = 0;
    const auto add = [&](int kind, const Variant& voucher, const Variant& company, const Variant& subject, const Variant& name, const QDate& day,
                         bool withDay, const Variant& number, const Variant& brief, const Variant& debit, const Variant& credit, const Currency& balance) {
        out->addRow({Variant(kind), Variant(++id), voucher, company, subject, name, Variant(day.year()), Variant(day.month()),
                     withDay ? Variant(day.day()) : Variant::null(), number, brief, debit, credit, Variant(balance), Variant::null()});
    };
    Currency running = openingBefore(sql, companies, tree, from);
    add(Opening, Variant::null(), Variant::null(), tree.head, tree.name, from, false, Variant::null(),
        ledgerPhrase(sql, OpeningBriefPhrase), Variant::null(), Variant::null(), running);

    // The end is the start of the day after the last one and is compared with "less than", so
    // vouchers bearing a time on the last day are still included.
    const DateTime start = DateTime::fromQDate(from), end = DateTime::fromQDate(to.addDays(1));
    std::vector<Variant> args;
    append(args, companies);
    append(args, tree.subjects);
    args.emplace_back(start);
    args.emplace_back(end);
    QString briefTerm;
    const QString brief = textParam(call, "@Brief").trimmed();
    if (!brief.isEmpty()) {
        QString pattern = brief;
        // The escape character must be doubled first, or the marks added for % and _ would be
        // doubled too. A search for 5%_a! becomes 5!%!_a!!, matching those characters literally.
        pattern.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
        briefTerm = QStringLiteral(" AND L.Brief LIKE ? ESCAPE '!'");
        // Bound last because the brief condition is the last one in the entries query's WHERE
        // clause.
        args.emplace_back(u'%' + pattern + u'%');
    }
    // The month totals come from the entries themselves unless a summary
    // filter leaves some out; then one grouped read gives them.
    std::map<int, MonthSums> months;
    if (!brief.isEmpty()) months = monthSums(sql, companies, tree, start, end);
    std::map<QString, QString> typeNames;
    {
        auto types = sql.open(QStringLiteral("SELECT VoucherTypeNo, VoucherTypeName FROM TAF133"));
        while (types->next()) typeNames[types->getString(0).trimmed()] = types->isNull(1) ? QString() : types->getString(1).trimmed();
    }
    // Ordering by voucher date first is what the month loop depends on: it reads forward only, so
    // an entry out of date order would stall it and leave the later entries unlisted.
    auto entries = sql.open(QStringLiteral("SELECT V.VoucherID, V.ComNo, V.VoucherDt, V.VoucherTypeNo, V.VoucherSn, L.SubjectNo, "
                                           "L.Brief, L.JDOrientation, L.Sum FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID "
                                           "WHERE V.ComNo IN (%1) AND L.SubjectNo IN (%2) AND V.VoucherDt >= ? AND V.VoucherDt < ? AND %3%4 "
                                           "ORDER BY V.VoucherDt, V.VoucherTypeNo, V.VoucherSn, V.VoucherID, L.RowNo")
                                .arg(parameterMarks(companies.size()), parameterMarks(tree.subjects.size()), PostedTerm, briefTerm),
                            std::span<const Variant>(args));
    // The cursor always stands on the next entry not yet listed. When that entry belongs to a
    // later month it waits there while the loop writes the totals of the months between.
    bool pending = entries->next();
    const QString monthBrief = QStringLiteral("本月合计"), yearBrief = QStringLiteral("本年累计");
    Currency yearDebit, yearCredit;
    int year = from.year();
    // Months without entries still get their two total rows, with zero sums and the balance
    // carried on.
    for (QDate month(from.year(), from.month(), 1); month <= to; month = month.addMonths(1)) {
        // The year's sums start again in a new calendar year, while the running balance carries
        // across.
        if (month.year() != year) {
            year = month.year();
            yearDebit = yearCredit = Currency();
        }
        // The signed sum of the entries listed this month, needed for the month row's remainder.
        // Example: entries of +50 and -20 are both listed, remainder 0; with a filter showing just
        // the +50, the remainder is 30 - 50 = -20.
        Currency shown;
        MonthSums listed;
        while (pending && yearMonth(entries->getDateTime(2).date()) == yearMonth(month)) {
            const Currency sum = entries->isNull(8) ? Currency() : entries->getCurrency(8);
            const bool credit = entries->getInt64(7) == -1;
            const Currency moved = credit ? -sum : sum;
            shown += moved;
            (credit ? listed.credit : listed.debit) += sum;
            const QString subject = entries->getString(5).trimmed();
            const auto name = tree.names.find(subject);
            const auto type = typeNames.find(entries->isNull(3) ? QString() : entries->getString(3).trimmed());
            add(Entry, entries->value(0), entries->value(1), Variant(subject), name == tree.names.end() ? Variant::null() : Variant(name->second),
                entries->getDateTime(2).date(), true, voucherNo(type == typeNames.end() ? QString() : type->second, entries->getInt64(4)),
                entries->value(6), Variant(credit ? Currency() : sum), Variant(credit ? sum : Currency()), moved);
            pending = entries->next();
        }
        // Without a filter the listed entries are the whole month, so their sums serve as its
        // totals. With one, the figures already read by monthSums must stay untouched.
        if (brief.isEmpty()) months[yearMonth(month)] = listed;
        const auto sums = months.find(yearMonth(month));
        const MonthSums m = sums == months.end() ? MonthSums{} : sums->second;
        yearDebit += m.debit;
        yearCredit += m.credit;
        running += m.debit - m.credit;
        const QDate last = month.addMonths(1).addDays(-1) < to ? month.addMonths(1).addDays(-1) : to;
        // What the month moved beyond the entries shown (a summary filter's
        // others), so that the total row ends on the month's true balance.
        add(MonthTotal, Variant::null(), Variant::null(), tree.head, tree.name, last, false, Variant::null(), monthBrief, Variant(m.debit),
            Variant(m.credit), m.debit - m.credit - shown);
        add(YearTotal, Variant::null(), Variant::null(), tree.head, tree.name, last, false, Variant::null(), yearBrief, Variant(yearDebit),
            Variant(yearCredit), running);
    }
    return out;
}

// Gives an opening row and two rows for each of the twelve months, whether or not they had
// movements. The year arrives as text and must be a number from 1899 to 9999.
std::unique_ptr<db::Cursor> generalLedger(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QStringList companies = companiesOfCall(call, sql, "ZZ");
    bool ok = false;
    const int year = textParam(call, "@Year").trimmed().toInt(&ok);
    if (!ok || year < 1899 || year > 9999) throw EDatabaseError(QStringLiteral("请输入查询的年份。"));
    const QString subjectNo = textParam(call, "@SubjectNo").trimmed();
    if (subjectNo.isEmpty()) throw EDatabaseError(QStringLiteral("请选择会计科目。"));
    const Subtree tree = subtreeOf(sql, subjectNo);
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("SubjectName", ftString, 50), column("RootSubjectNo", ftString, 20), column("SubjectCode", ftString, 50), column("year", ftString, 4),
        column("month", ftString, 2), column("Brief", ftString, 100), column("CPDebitpSum", ftCurrency), column("CPLendpSum", ftCurrency),
        column("Orientation", ftString, 10), column("Balance", ftCurrency), column("ORDERFIELD", ftInteger)});
    call.setReturnValue(0);
    if (companies.isEmpty()) return out;
    const QString debitSide = ledgerPhrase(sql, DebitSidePhrase), creditSide = ledgerPhrase(sql, CreditSidePhrase);
    // The balance is shown without sign, its side told in words: -250 appears as 250 on the credit
    // side. Zero goes to the debit side.
    const auto add = [&](int month, const QString& brief, const Variant& debit, const Variant& credit, const Currency& balance, int order) {
        out->addRow({tree.name, tree.head, tree.code, QString::number(year), QString::number(month), brief, debit, credit,
                     balance < Currency() ? creditSide : debitSide, Variant(balance < Currency() ? -balance : balance), Variant(order)});
    };
    const QDate first(year, 1, 1);
    Currency running = openingBefore(sql, companies, tree, first);
    add(1, QStringLiteral("年初余额"), Variant::null(), Variant::null(), running, 0);
    const std::map<int, MonthSums> months =
        monthSums(sql, companies, tree, DateTime::fromQDate(first), DateTime::fromQDate(QDate(year + 1, 1, 1)));
    Currency yearDebit, yearCredit;
    for (int month = 1; month <= 12; ++month) {
        const auto sums = months.find(year * 100 + month);
        const MonthSums m = sums == months.end() ? MonthSums{} : sums->second;
        yearDebit += m.debit;
        yearCredit += m.credit;
        running += m.debit - m.credit;
        // The order field places the opening at 0, January at 1 and 2, and so on to December at 23
        // and 24, with each month's total ahead of its year-to-date row.
        add(month, QStringLiteral("本月合计"), Variant(m.debit), Variant(m.credit), running, month * 2 - 1);
        add(month, QStringLiteral("本年累计"), Variant(yearDebit), Variant(yearCredit), running, month * 2);
    }
    return out;
}

// The window whose company restriction the voucher summary follows: voucher processing.
constexpr int VoucherProcessingObject = 3462;

// The vouchers of a company's month (a voucher type and a number range when
// given), every state: the debit and credit of each first-level subject, a
// total row, and on every row the attachments of the vouchers counted.
std::unique_ptr<db::Cursor> voucherRollup(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString company = textParam(call, "@ComNo").trimmed();
    if (company.isEmpty()) throw EDatabaseError(QStringLiteral("请选择编制单位。"));
    // Called for its refusal alone: it throws when a restricted operator asks for a company
    // outside his list. The returned list is not needed, as the query is bound to the one company.
    companiesOfObject(call, sql, VoucherProcessingObject);
    const QDate month = dateParam(call, "@Month");
    // The given date may be any day of the month; the range is always the whole calendar month.
    const QDate first(month.year(), month.month(), 1);
    // Both queries below reuse this condition and its arguments, so a condition added here needs
    // its value appended at the same point, and each query must name TCC001 as V.
    QString where = QStringLiteral("V.ComNo = ? AND V.VoucherDt >= ? AND V.VoucherDt < ?");
    std::vector<Variant> args{Variant(company), Variant(DateTime::fromQDate(first)), Variant(DateTime::fromQDate(first.addMonths(1)))};
    if (const QString type = textParam(call, "@VoucherTypeNo").trimmed(); !type.isEmpty()) {
        where += QStringLiteral(" AND V.VoucherTypeNo = ?");
        args.emplace_back(type);
    }
    // Either end of the number range may be left empty, which leaves that side open; both ends are
    // inclusive.
    for (const auto& [name, op] : {std::pair{"@SnFrom", ">="}, {"@SnTo", "<="}})
        if (!call.param(QString::fromLatin1(name)).value.isEmpty()) {
            where += QStringLiteral(" AND V.VoucherSn %1 ?").arg(QLatin1String(op));
            args.emplace_back(intParam(call, name));
        }
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("SubjectCode", ftString, 50), column("SubjectName", ftString, 100),
                                                                        column("LendSum", ftCurrency), column("LoanSum", ftCurrency),
                                                                        column("BlNum", ftInteger), column("AlignmentState", ftInteger)});
    call.setReturnValue(0);
    int attachments = 0;
    // Attachments are summed from the vouchers alone. Joined to the lines, a voucher with 3
    // attachments and 4 lines would count 12.
    if (auto attached = sql.open(QStringLiteral("SELECT SUM(COALESCE(V.BlNum, 0)) FROM TCC001 V WHERE ") + where, args);
        attached->next() && !attached->isNull(0))
        attachments = int(attached->getInt64(0));
    // Each row's amount goes to the first subject of its path.
    struct Sums {
        Currency debit, credit;
    };
    std::map<QString, Sums> bySubject;
    auto rows = sql.open(QStringLiteral("SELECT L.SubjectNo, S.NoPath, L.JDOrientation, SUM(L.Sum) FROM TCC002 L "
                                        "INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID LEFT OUTER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo WHERE ") +
                             where + QStringLiteral(" GROUP BY L.SubjectNo, S.NoPath, L.JDOrientation"),
                         args);
    while (rows->next()) {
        const QString path = rows->isNull(1) ? QString() : rows->getString(1).trimmed();
        // The first non-empty part of the path is the first-level subject: /1002/100201 gives
        // 1002. A line whose subject has no path, or is not in the chart, is summed under its own
        // number.
        const QString root = path.section(u'/', 0, 0, QString::SectionSkipEmpty);
        Sums& sums = bySubject[root.isEmpty() ? rows->getString(0).trimmed() : root];
        (rows->getInt64(2) == 1 ? sums.debit : sums.credit) += rows->getCurrency(3);
    }
    rows.reset();
    std::vector<std::tuple<QString, QString, Sums>> lines;
    for (const auto& [subject, sums] : bySubject) {
        auto head = sql.open(QStringLiteral("SELECT SubjectCode, SubjectName FROM TAF134 WHERE SubjectNo = ?"), {Variant(subject)});
        // A row on a subject no longer in the chart still counts, under its number.
        if (head->next()) lines.emplace_back(head->getString(0).trimmed(), head->getString(1).trimmed(), sums);
        else lines.emplace_back(subject, subject, sums);
    }
    // The map is ordered by subject number, but the report shows codes, so the lines are sorted
    // again by code.
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    Sums total;
    for (const auto& [code, name, sums] : lines) {
        // The attachment count is the same figure for the whole selection repeated on each row, so
        // it must not be added up over rows. The last column is 1 on subject rows and 0 on the
        // total.
        out->addRow({Variant(code), Variant(name), Variant(sums.debit), Variant(sums.credit), Variant(attachments), Variant(1)});
        total.debit += sums.debit;
        total.credit += sums.credit;
    }
    // Added after the sorted lines so that it stays last. It is written even when no voucher
    // matched, with zero sums.
    out->addRow({Variant::null(), Variant(QStringLiteral("合计")), Variant(total.debit), Variant(total.credit), Variant(attachments), Variant(0)});
    return out;
}

} // namespace

// Ties each procedure name and its parameters to the handler above. The handlers look parameters
// up by these names, so a rename has to be made in both places.
std::vector<ProcedureDefinition> ledgerBookProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SubjectList"),
                   {returnValue(), input("@ComNo", ftString, 4000), input("@SubjectNo", ftString, 20), input("@fdate", ftDateTime),
                    input("@tdate", ftDateTime), input("@Brief", ftString, 500)},
                   subjectList});
    out.push_back({QStringLiteral("TCC001_1;1"),
                   {returnValue(), input("@ComNo", ftString, 4000), input("@Year", ftString, 4), input("@SubjectNo", ftString, 20)},
                   generalLedger});
    // Here the company is a single number, unlike the comma lists the two ledgers accept, hence
    // the shorter length.
    out.push_back({QStringLiteral("GetVoucherRollup;1"),
                   {returnValue(), input("@ComNo", ftString, 30), input("@Month", ftDateTime), input("@VoucherTypeNo", ftString, 20),
                    input("@SnFrom", ftInteger), input("@SnTo", ftInteger)},
                   voucherRollup});
    return out;
}

} // namespace orvia::procedures
