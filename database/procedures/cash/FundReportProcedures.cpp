/*
 * Computes the account balances with their movements, the opening and closing fund totals, and the
 * payment plan. These three turn code lists into optional filters, narrow the companies to the
 * operator's, build a WHERE text together with its arguments, and collect the rows before handing
 * them over. In a filter nullopt means no limit, while an empty list is left to the caller to
 * interpret. Values go in as parameters, so the arguments must follow the order of the marks in
 * the finished statement. The other reports pass a view name and terms to a shared helper.
 */
#include "database/procedures/cash/FundReportProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportTermsSql.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <map>

namespace orvia::procedures {

namespace {

// Used only for comparison: a caller that sends exactly this query as its list means every
// company, and the query is not run from here.
const QString AllCompanies = QStringLiteral("SELECT ComNo FROM TAF022");

} // namespace

// Reads a comma list of single-quoted codes. The text of the all-companies query gives nullopt,
// and blank text or "/" gives an empty list. "'A', 'O''B'" gives A and O'B, and "''" gives one
// empty code, which is not the same as an empty list. A missing quote or a stray character between
// codes throws, with `what` naming the list in the message.
std::optional<QStringList> quotedCodes(const QString& text, const char* what)
{
    const QString list = text.trimmed();
    if (list.compare(AllCompanies, Qt::CaseInsensitive) == 0) return std::nullopt;
    QStringList out;
    if (list.isEmpty() || list == u"/") return out;
    qsizetype i = 0;
    const auto refuse = [&] { return EDatabaseError(QStringLiteral("%1的列表不对：%2").arg(QLatin1String(what), list)); };
    while (i < list.size()) {
        while (i < list.size() && list[i].isSpace()) ++i;
        if (i >= list.size() || list[i] != u'\'') throw refuse();
        QString code;
        // Starts just behind the opening quote. A doubled quote adds one quote to the code and
        // reading goes on; a single one closes the code and leaves i behind it. Running off the
        // end means the code was never closed.
        for (++i;; ++i) {
            if (i >= list.size()) throw refuse();
            if (list[i] == u'\'') {
                if (i + 1 < list.size() && list[i + 1] == u'\'') {
                    code += u'\'';
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            code += list[i];
        }
        out << code;
        while (i < list.size() && list[i].isSpace()) ++i;
        if (i < list.size() && list[i] != u',') throw refuse();
        // Steps over the comma, or past the end after the last code, which ends the loop. A
        // closing comma is therefore accepted: "'A'," gives just A.
        ++i;
    }
    return out;
}

// Narrows `companies` in place to those the operator is restricted to for this report. The report
// code leads to an object number in TAS051, and the restriction is read for that object. The
// filter stays as it came for a super user, for a report without an object number and for an
// operator with no company restriction. Callers must test for an empty list afterwards, since the
// narrowing can leave nothing.
void limitToOperator(const ProcedureCall& call, ProcSql& sql, const QString& reportCode, std::optional<QStringList>& companies)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    const auto object = sql.scalar(QStringLiteral("SELECT ObjectNo FROM TAS051 WHERE ReportKindNo = ?"), {reportCode});
    if (!object || object->isEmpty()) return;
    const OperatorRestriction r = restrictionOfOperator(call.connection(), login->loginId, object->toInt());
    if (!r.companies) return;
    QStringList allowed;
    // With no filter given, the operator's own companies become the filter. Otherwise the two
    // lists are intersected in the order asked for: A, B, C against B, C, D leaves B, C. The
    // result is a list even when empty, so it can't be mistaken for no limit.
    for (const QString& c : companies ? *companies : *r.companies)
        if (r.companies->contains(c)) allowed << c;
    companies = allowed;
}

namespace {

// A SUM over no rows comes back as null, and an empty value counts as zero here, so the sums below
// can be added without a test.
Currency money(const Variant& v) { return v.isEmpty() ? Currency() : v.toCurrency(); }

// The amount in the first column of the statement's first row (nothing for none).
Currency moneyOf(ProcSql& sql, const QString& text, const std::vector<Variant>& args)
{
    auto rows = sql.open(text, args);
    return rows->next() ? money(rows->value(0)) : Currency();
}

// The movement columns read, then copied to the result after the computed ones.
const char* const Shown[] = {"SquareTypeName", "BlKindName", "GathPayTypeName", "SquareManTypeName", "SquareManName", "SquareManTempName",
                             "BlNo", "OperationDeptName", "OperationEmpName", "AffirmDt", "SquareNo", "Memo", "MoneyGathPayTypeName"};
// Matched by position with the column types declared in accountBalances, and its length must equal
// that of Shown, which sets how many values are copied per row. NULL keeps the place of a column
// the movements have no value for. Adding a column means changing all three lists at the same
// position.
const char* const ShownFrom[] = {"M.SquareTypeName", "M.BlTypeNm", "M.GathPayTypeName", "M.SquareManTypeName", "M.SquareManName", "NULL",
                                 "M.BlNo", "M.DeptNm", "M.EmpNm", "M.AffirmDt", "M.BankSquareNo", "M.Memo", "M.TypeName"};

// Builds the report in passes: the accounts with their start balances, then one sum per account of
// the movements before the first day, then the movements of the days themselves, each moving the
// running balance on. Accounts without a movement get an opening row at the end. Movements are
// filtered alike in both passes, otherwise the opening balance would not fit the rows that follow
// it.
std::unique_ptr<db::Cursor> accountBalances(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    std::vector<db::ColumnInfo> columns{column("ID", ftInteger),         column("TotalSum", ftString, 20),  column("RcdFlg", ftInteger),
                                        column("ComNo", ftString, 20),   column("ComNm", ftString, 50),     column("AccountTypeNo", ftString, 20),
                                        column("AccountTypeName", ftString, 100), column("AccountNo", ftString, 20),
                                        column("AccountName", ftString, 100), column("SquareDt", ftDateTime), column("YearMonthNo", ftString, 6),
                                        column("YearMonth", ftString, 7), column("YearMonthDayNo", ftString, 8),
                                        column("YearMonthDay", ftString, 10)};
    for (const char* m : {"BeginSum", "GathSum", "GathSumIn", "GathSumOut", "PaySum", "PaySumIn", "PaySumOut", "SurplusSum"})
        columns.push_back(column(m, ftCurrency));
    const std::vector<db::ColumnInfo> shownTypes{column("SquareTypeName", ftString, 50), column("BlKindName", ftString, 100),
                                                 column("GathPayTypeName", ftString, 50), column("SquareManTypeName", ftString, 50),
                                                 column("SquareManName", ftString, 500), column("SquareManTempName", ftString, 100),
                                                 column("BlNo", ftString, 30), column("OperationDeptName", ftString, 100),
                                                 column("OperationEmpName", ftString, 50), column("AffirmDt", ftDateTime),
                                                 column("SquareNo", ftString, 50), column("Memo", ftString, 500),
                                                 column("MoneyGathPayTypeName", ftString, 50)};
    columns.insert(columns.end(), shownTypes.begin(), shownTypes.end());
    auto result = std::make_unique<RowsCursor>(columns);

    const Variant fromValue = call.param(QStringLiteral("@FromDate")).value, toValue = call.param(QStringLiteral("@ToDate")).value;
    if (fromValue.isEmpty() || toValue.isEmpty()) return result;
    const QDate from = fromValue.toDateTime().date(), to = toValue.toDateTime().date();
    const QString companyText = textParam(call, "@ComList");
    // A missing, invalid or reversed range and a "/" for the companies give the columns with no
    // rows, not an error.
    if (!from.isValid() || !to.isValid() || from > to || companyText.trimmed() == u"/") return result;
    std::optional<QStringList> companies = quotedCodes(companyText, "公司");
    const std::optional<QStringList> accountsChosen = quotedCodes(textParam(call, "@AccountList"), "账户");
    // nullopt can only come from the text of the all-companies query, which makes no sense as a
    // list of accounts.
    if (!accountsChosen) throw EDatabaseError(QStringLiteral("账户的列表不对"));
    // "''" alone or nothing at all: every account.
    QStringList accounts;
    for (const QString& a : *accountsChosen)
        if (!a.isEmpty()) accounts << a;

    // Must run before the account condition is built, because that condition is also the only
    // thing that keeps the movements to the operator's companies.
    limitToOperator(call, sql, QStringLiteral("TCB001Report"), companies);

    // This condition is used three times, once for the accounts and twice inside a subquery for
    // the movements, so its columns carry the alias A and each statement starts its arguments with
    // a copy of accountArgs. Text and arguments are extended together to keep marks and values in
    // step.
    QString accountWhere = QStringLiteral("1=1");
    std::vector<Variant> accountArgs;
    if (companies) {
        if (companies->isEmpty()) return result;
        accountWhere += QStringLiteral(" AND A.ComNo IN (%1)").arg(parameterMarks(companies->size()));
        for (const QString& c : *companies) accountArgs.push_back(Variant(c));
    }
    if (!accounts.isEmpty()) {
        accountWhere += QStringLiteral(" AND A.AccountNo IN (%1)").arg(parameterMarks(accounts.size()));
        for (const QString& a : accounts) accountArgs.push_back(Variant(a));
    }
    if (intParam(call, "@Foreign") != 0) {
        accountWhere += QStringLiteral(" AND A.MoneyKindNo = ?");
        accountArgs.push_back(Variant(textParam(call, "@MoneyKindNo")));
    }

    // Which movements count: their confirmation, and merged and split bills once.
    QString moves = QStringLiteral("(M.AffState = 1");
    // The two flags widen the confirmed movements by side: one lets in unconfirmed rows with a
    // received amount, the other those with a paid amount. The brackets opened above matter, as
    // the AND terms added below would otherwise bind only to the last OR.
    if (intParam(call, "@UnGath") != 0) moves += QStringLiteral(" OR COALESCE(M.ReceiveSum, 0) <> 0");
    if (intParam(call, "@UnPay") != 0) moves += QStringLiteral(" OR COALESCE(M.PaySum, 0) <> 0");
    moves += u')';
    // Rows without a mark always stay. Of the rows marked T, @United keeps those with an empty
    // UniteSplitBlNo and drops the rest, and without it the choice is reversed. For the rows
    // marked F, @Split keeps those that have a UniteSplitBlNo, and without it those that have
    // none. One side of each pair is dropped in every case, so an amount is not counted from both.
    moves += intParam(call, "@United") != 0
                 ? QStringLiteral(" AND NOT (COALESCE(M.UniteSplitMark, '') = 'T' AND COALESCE(M.UniteSplitBlNo, '') <> '')")
                 : QStringLiteral(" AND NOT (COALESCE(M.UniteSplitMark, '') = 'T' AND COALESCE(M.UniteSplitBlNo, '') = '')");
    moves += intParam(call, "@Split") != 0 ? QStringLiteral(" AND NOT (COALESCE(M.UniteSplitMark, '') = 'F' AND COALESCE(M.UniteSplitBlNo, '') = '')")
                                           : QStringLiteral(" AND NOT (COALESCE(M.UniteSplitMark, '') = 'F' AND COALESCE(M.UniteSplitBlNo, '') <> '')");
    const bool byMonth = intParam(call, "@ByMonth") != 0;
    // The range is half open: from the start of the first day up to, but not including, the start
    // of the day after the last. With 31 May as the last day the bound is 1 June, so a movement at
    // 17:00 on 31 May still counts.
    const Variant start(DateTime::fromQDate(from)), after(DateTime::fromQDate(to.addDays(1)));

    struct Account {
        QString com, comName, type, typeName, no, name;
        Currency balance;
        bool moved = false;
    };
    // `order` keeps the accounts in query order and owns their running balances; `at` leads from
    // an account number to its place there. Places are stored instead of pointers, since the
    // vector may move its elements while it grows.
    std::vector<Account> order;
    std::map<QString, size_t> at;
    {
        auto rows = sql.open(QStringLiteral("SELECT A.ComNo, C.ComNm, A.AccountTypeNo, T.AccountTypeName, A.AccountNo, A.AccountName, "
                                            "A.AccountStartBalance FROM TAC009 A LEFT OUTER JOIN TAF022 C ON C.ComNo = A.ComNo "
                                            "LEFT OUTER JOIN TAC011 T ON T.AccountTypeNo = A.AccountTypeNo WHERE %1 "
                                            "ORDER BY A.ComNo, A.AccountTypeNo, A.AccountNo")
                                 .arg(accountWhere),
                             accountArgs);
        while (rows->next()) {
            Account a{rows->value(0).toStringOr(QString()), rows->value(1).toStringOr(QString()), rows->value(2).toStringOr(QString()),
                      rows->value(3).toStringOr(QString()), rows->value(4).toStringOr(QString()), rows->value(5).toStringOr(QString()),
                      money(rows->value(6))};
            at.emplace(a.no, order.size());
            order.push_back(std::move(a));
        }
    }
    if (order.empty()) return result;
    // The account condition brings its own marks, so accountArgs go in before the dates in both
    // movement statements.
    const QString inAccounts = QStringLiteral("M.AccountNo IN (SELECT A.AccountNo FROM TAC009 A WHERE %1)").arg(accountWhere);
    {
        std::vector<Variant> args = accountArgs;
        args.push_back(start);
        // The openings need no names: the plain movements are summed, not the listed ones.
        auto rows = sql.open(QStringLiteral("SELECT M.AccountNo, SUM(COALESCE(M.ReceiveSum, 0)) - SUM(COALESCE(M.PaySum, 0)) FROM vcb00_127_Ex M "
                                            "WHERE %1 AND %2 AND M.SquareDt < ? GROUP BY M.AccountNo")
                                 .arg(inAccounts, moves),
                             args);
        // After this loop each balance is the start balance plus what came in less what went out
        // before the first day. An account with no earlier movement has no row here and keeps its
        // start balance.
        while (rows->next())
            if (auto a = at.find(rows->value(0).toStringOr(QString())); a != at.end()) order[a->second].balance += money(rows->value(1));
    }

    std::vector<std::vector<Variant>> made;
    // Makes the first 14 columns, ID to YearMonthDay. The ID stays 0 until the rows are numbered
    // at the end. The four month and day texts are filled only with @ByMonth, for example 202405,
    // 2024-05, 20240517 and 2024-05-17, and are null otherwise so that the later columns keep
    // their places.
    const auto head = [&](const Account& a, const Variant& day) {
        std::vector<Variant> row{0, QString(), 100, a.com, a.comName, a.type, a.typeName, a.no, a.name, day};
        if (byMonth && !day.isEmpty()) {
            const QDate d = day.toDateTime().date();
            row.insert(row.end(), {Variant(d.toString(QStringLiteral("yyyyMM"))), Variant(d.toString(QStringLiteral("yyyy-MM"))),
                                   Variant(d.toString(QStringLiteral("yyyyMMdd"))), Variant(d.toString(QStringLiteral("yyyy-MM-dd")))});
        } else {
            row.insert(row.end(), 4, Variant::null());
        }
        return row;
    };
    // The row of an account that did not move: the balance stands both as the beginning and as the
    // surplus, with zero in the six movement columns between them.
    const auto opening = [&](const Account& a) {
        std::vector<Variant> row = head(a, start);
        row.insert(row.end(), {Variant(a.balance), Variant(Currency()), Variant(Currency()), Variant(Currency()), Variant(Currency()),
                               Variant(Currency()), Variant(Currency()), Variant(a.balance)});
        row.insert(row.end(), std::size(Shown), Variant::null());
        // The shown columns are the last 13 of the 35, so they begin at index 22 and this text
        // lands at 23, in BlKindName. The index is worked out from the sizes, so it holds when
        // columns are added in front, but not when the order within the shown ones changes.
        row[size_t(columns.size() - std::size(Shown)) + 1] = Variant(QStringLiteral("期初余额"));
        made.push_back(std::move(row));
    };

    QStringList shown;
    for (const char* s : ShownFrom) shown << QString::fromLatin1(s);
    // The names selected in front of the WHERE hold no marks, so the order of the arguments is
    // accounts, first day, day after the last.
    std::vector<Variant> args = accountArgs;
    args.push_back(start);
    args.push_back(after);
    auto rows = sql.open(QStringLiteral("SELECT M.AccountNo, M.SquareDt, COALESCE(M.ReceiveSum, 0), COALESCE(M.PaySum, 0), "
                                        "CASE WHEN M.SquareManTypeNo IN ('GS', 'ZH') THEN 1 ELSE 0 END, %3 FROM VCB00_ALL_127 M "
                                        "WHERE %1 AND %2 AND M.SquareDt >= ? AND M.SquareDt < ? ORDER BY M.AccountNo, M.SquareDt, M.BlNo")
                             .arg(inAccounts, moves, shown.join(u',')),
                         args);
    while (rows->next()) {
        const auto a = at.find(rows->value(0).toStringOr(QString()));
        if (a == at.end()) continue;
        Account& account = order[a->second];
        account.moved = true;
        // `before` must be taken before the balance moves on. The running balance depends on the
        // query's order by account, day and bill. With 100 on the account and 30 received from a
        // party of type GS or ZH, the eight amounts are 100, 30, 30, 0, 0, 0, 0 and 130; from
        // another type the 30 stands in GathSumOut instead of GathSumIn.
        const Currency in = money(rows->value(2)), out = money(rows->value(3)), before = account.balance;
        const bool inside = rows->value(4).toInt() != 0;
        account.balance += in - out;
        std::vector<Variant> row = head(account, rows->value(1));
        row.insert(row.end(), {Variant(before), Variant(in), Variant(inside ? in : Currency()), Variant(inside ? Currency() : in), Variant(out),
                               Variant(inside ? out : Currency()), Variant(inside ? Currency() : out), Variant(account.balance)});
        for (int i = 0; i < int(std::size(Shown)); ++i) row.push_back(rows->value(5 + i));
        made.push_back(std::move(row));
    }
    // An account that did not move and stands at zero is left out altogether. One that moved needs
    // no opening row, because its first movement already carries the balance before it.
    for (const Account& a : order)
        if (!a.moved && a.balance.scaled() != 0) opening(a);
    // A report shows the rows of a group last to first: they are handed over newest first.
    int id = 0;
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        (*it)[0] = Variant(++id);
        result->addRow(std::move(*it));
    }
    return result;
}

// The fund accounts' balance of the companies before the first day and after
// the last: their start balances and their confirmed movements (with
// @Unconfirmed the unconfirmed too), each amount of merged and split payments
// once, as it went through the bank.
std::unique_ptr<db::Cursor> fundBalance(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    auto result = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("BeginSum", ftCurrency), column("EndSum", ftCurrency)});
    const Variant fromValue = call.param(QStringLiteral("@FromDate")).value, toValue = call.param(QStringLiteral("@ToDate")).value;
    std::optional<QStringList> companies = quotedCodes(textParam(call, "@ComList"), "公司");
    limitToOperator(call, sql, QStringLiteral("TCB001_002Report"), companies);
    QString accounts = QStringLiteral("1=1");
    std::vector<Variant> args;
    if (companies) {
        // No company left after the narrowing still gives one row, of two zeros, so the caller can
        // read the sums without testing for a row.
        if (companies->isEmpty()) {
            result->addRow({Variant(Currency()), Variant(Currency())});
            return result;
        }
        accounts = QStringLiteral("A.ComNo IN (%1)").arg(parameterMarks(companies->size()));
        for (const QString& c : *companies) args.push_back(Variant(c));
    }
    // With this flag the condition matches no account, so the start balance and the movements both
    // come out as zero.
    if (intParam(call, "@Foreign") != 0) accounts += QStringLiteral(" AND 1=0");
    const QString moves = intParam(call, "@Unconfirmed") != 0 ? QStringLiteral("1=1") : QStringLiteral("M.AffState = 1");
    // Keeps unmarked rows, T rows without a UniteSplitBlNo and F rows with one. For these marks
    // that is the choice accountBalances makes when @United and @Split are both set, so a change
    // to one of them belongs in the other too.
    const QString once = QStringLiteral("(COALESCE(M.UniteSplitMark, '') = '' OR (M.UniteSplitMark = 'T' AND COALESCE(M.UniteSplitBlNo, '') = '') "
                                        "OR (M.UniteSplitMark = 'F' AND COALESCE(M.UniteSplitBlNo, '') <> ''))");
    // Counted into both results below, since the movement sums start from nothing. `args` holds
    // only the companies at this point and is copied, not extended, for the next statement.
    const Currency start = moneyOf(sql, QStringLiteral("SELECT SUM(COALESCE(A.AccountStartBalance, 0)) FROM TAC009 A WHERE %1").arg(accounts), args);
    // Both balances in one pass over the movements (the plain movements: the names the lists add are not needed here).
    const Variant firstDay = fromValue.isEmpty() ? Variant::null() : Variant(DateTime::fromQDate(fromValue.toDateTime().date()));
    const Variant afterLast = toValue.isEmpty() ? Variant::null() : Variant(DateTime::fromQDate(toValue.toDateTime().date().addDays(1)));
    Currency before, until;
    if (!firstDay.isEmpty() || !afterLast.isEmpty()) {
        // When one day is missing the other takes its place, so the statement keeps its shape and
        // its number of marks; the sum that has no day of its own is set back to zero afterwards.
        const Variant first = firstDay.isEmpty() ? afterLast : firstDay, last = afterLast.isEmpty() ? firstDay : afterLast;
        // The mark in the CASE comes first in the statement, so the first day goes in ahead of the
        // company codes, and the upper bound last. For May the CASE sums what lies before 1 May
        // and the whole scan what lies before 1 June. The later of the two days bounds the scan,
        // otherwise it could cut off rows the CASE has to see.
        std::vector<Variant> a{first};
        a.insert(a.end(), args.begin(), args.end());
        a.push_back(Variant(std::max(first, last, [](const Variant& x, const Variant& y) { return Variant::compare(x, y) < 0; })));
        auto rows = sql.open(QStringLiteral("SELECT SUM(CASE WHEN M.SquareDt < ? THEN COALESCE(M.ReceiveSum, 0) - COALESCE(M.PaySum, 0) END), "
                                            "SUM(COALESCE(M.ReceiveSum, 0) - COALESCE(M.PaySum, 0)) FROM vcb00_127_Ex M "
                                            "WHERE M.AccountNo IN (SELECT A.AccountNo FROM TAC009 A WHERE %1) AND %2 AND %3 AND M.SquareDt < ?")
                                 .arg(accounts, moves, once),
                             a);
        if (rows->next()) {
            before = money(rows->value(0));
            until = money(rows->value(1));
        }
        // Without a first day BeginSum is the start balance alone, and without a last day the same
        // goes for EndSum.
        if (firstDay.isEmpty()) before = Currency();
        if (afterLast.isEmpty()) until = Currency();
    }
    result->addRow({Variant(start + before), Variant(start + until)});
    return result;
}

// A fraction stored as decimal text ("0.300000") in millionths, exactly.
int64_t millionths(const Variant& v)
{
    // The digits are read as whole numbers, so no binary rounding enters the shares worked out
    // from them. "0.3" is padded to 300000 and "1.25" gives 1250000; digits beyond the sixth are
    // cut off, not rounded.
    if (v.isEmpty()) return 0;
    QString t = v.toString().trimmed();
    // The sign is taken off first because the whole part of "-0.5" is zero and would lose it.
    const bool negative = t.startsWith(u'-');
    if (negative) t = t.mid(1);
    const qsizetype dot = t.indexOf(u'.');
    QString whole = dot < 0 ? t : t.left(dot), part = dot < 0 ? QString() : t.mid(dot + 1);
    part = QString(part + QStringLiteral("000000")).left(6);
    const int64_t n = whole.toLongLong() * 1000000 + part.toLongLong();
    return negative ? -n : n;
}

// The amount's share at the fraction, to the cent with halves away from nothing.
Currency shareOf(const Currency& amount, int64_t fraction)
{
    // The scaled units that make up one cent. The result is always a whole number of these, even
    // if the amount carries finer digits.
    const int64_t cent = Currency::Scale / 100;
    // Scaled amount times fraction can outgrow 64 bits, hence the wider type up to the final cast.
    const __int128 exact = __int128(amount.scaled()) * fraction; // in millionths of the scaled unit
    const __int128 unit = __int128(cent) * 1000000;
    __int128 cents = exact / unit;
    const __int128 rest = exact % unit;
    // Division cuts towards zero and the rest has the sign of the amount, so its size is compared
    // with half a cent and a cent is added on the amount's own side. Half of 0.05 is 2.5 cents and
    // becomes 0.03; half of -0.05 becomes -0.03.
    if (2 * (rest < 0 ? -rest : rest) >= unit) cents += exact < 0 ? -1 : 1;
    return Currency::fromScaled(int64_t(cents) * cent);
}

// A list of quoted codes, or "%" for every one; nullopt: every one.
std::optional<QStringList> codesOrAll(const QString& text, const char* what)
{
    // Blank text means every code here, whereas quotedCodes alone would read it as an empty list.
    // A "/" is passed on and still gives an empty list.
    if (text.trimmed() == u"%" || text.trimmed().isEmpty()) return std::nullopt;
    return quotedCodes(text, what);
}

// The payment plan: each due date of the goods receipts not yet settled in
// the pool, with what falls due then (ShouldPaySum) and what of it is still
// to pay (GetSum) once what was paid is taken from the earliest dates first.
// A date before the first day is overdue (1), one in the days is due (2);
// later dates and dates paid in full are left out. A cash-discount point of
// the days (3) shows what is still open (GetSum) and what pays it off by that
// date (ShouldPaySum, the open amount less the discount); a point already
// past earns nothing and is left out. With @UnPayMark the payment
// applications to suppliers confirmed into the plan and not yet paid in full
// come too, by their payment day, with what is left to pay of them.
std::unique_ptr<db::Cursor> paymentPlan(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    std::vector<db::ColumnInfo> columns{column("ID", ftInteger), column("TotalSum", ftString, 20), column("RcdFlg", ftInteger)};
    for (const auto& [name, size] : {std::pair{"CAUnitNo", 20}, {"CAUnitNm", 100}, {"PayTypeNo", 10}, {"PayTypeNm", 20}, {"PayTypeNoEx", 10},
                                     {"CashPointRateStr", 20}, {"BlKindNo", 30}, {"BlKindName", 50}, {"BlNo", 30}, {"ComNo", 20}, {"ComNm", 50},
                                     {"DeptNm", 100}, {"EmpNm", 50}, {"ShiftToBlKindNo", 30}, {"ShiftToBlkindName", 50}, {"ShiftToBN", 30},
                                     {"ContractNo", 50}, {"ContractName", 100}, {"RecManNo", 20}, {"RecManName", 50}, {"OperationTypeName", 50},
                                     {"Batch", 50}, {"Memo", 500}, {"PayCloseDtNm", 10}, {"SquareStartDtNm", 10}})
        columns.push_back(column(name, ftString, size));
    for (const char* day : {"PayCloseDt", "SquareStartDt", "OperationDt"}) columns.push_back(column(day, ftDateTime));
    columns.push_back(column("GetSum", ftCurrency));
    columns.push_back(column("ShouldPaySum", ftCurrency));
    auto result = std::make_unique<RowsCursor>(columns);

    const Variant fromValue = call.param(QStringLiteral("@FromDate")).value, toValue = call.param(QStringLiteral("@ToDate")).value;
    const QString companyText = textParam(call, "@ComNo");
    if (fromValue.isEmpty() || companyText.trimmed() == u"/") return result;
    const QDate from = fromValue.toDateTime().date();
    // No last day means no upper limit: every due date from the first day on is in, however far
    // ahead.
    const std::optional<QDate> to = toValue.isEmpty() ? std::nullopt : std::optional<QDate>(toValue.toDateTime().date());
    std::optional<QStringList> companies = codesOrAll(companyText, "公司");
    limitToOperator(call, sql, QStringLiteral("PayMoney_ProjectReport"), companies);
    if (companies && companies->isEmpty()) return result;
    QString where = QStringLiteral("M.BlKindNo IN ('TBC001', 'TBC001_2') AND V.NoVerifySum <> 0");
    std::vector<Variant> args;
    // Adds one IN term and its arguments together. An empty list still needs a mark, since IN ()
    // is not valid SQL, so one empty code is bound; only a filter of nullopt leaves the column
    // free.
    const auto limit = [&](const char* column, const std::optional<QStringList>& codes) {
        if (!codes) return;
        where += QStringLiteral(" AND %1 IN (%2)").arg(QLatin1String(column), parameterMarks(std::max<qsizetype>(codes->size(), 1)));
        if (codes->isEmpty()) args.push_back(Variant(QString()));
        for (const QString& c : *codes) args.push_back(Variant(c));
    };
    limit("M.ComNo", companies);
    limit("M.CAUnitNo", codesOrAll(textParam(call, "@CAUnitNo"), "供应商"));
    limit("M.RecManNo", codesOrAll(textParam(call, "@RecManNo"), "制单人"));
    // Gives one row for each due date or discount point of a receipt, with the receipt's own
    // columns repeated. The order by bill and then by date is what the loop relies on: it starts
    // afresh when the bill changes and hands out the paid amount from the earliest date on.
    auto rows = sql.open(QStringLiteral("SELECT M.BlKindNo, K.BlKindName, M.BlNo, M.ComNo, C.ComNm, M.CAUnitNo, U.CAUnitNm, D.DeptNm, E.EmpNm, "
                                        "M.ContractNo, M.RecManNo, R.EmpNm, M.Memo, M.OperationDt, M.SquareStartDt, V.Sum, V.NoVerifySum, "
                                        "T.PayCloseDt, T.CashPointRate, COALESCE(T.CashPointMark, 0) FROM TBC001 M "
                                        "INNER JOIN VCC010 V ON V.BlKindNo = M.BlKindNo AND V.BlNo = M.BlNo "
                                        "INNER JOIN TCB008 T ON T.BlKindNo = M.BlKindNo AND T.BlNo = M.BlNo "
                                        "LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo "
                                        "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo "
                                        "LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.EmpNo LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo "
                                        "WHERE %1 ORDER BY M.BlKindNo, M.BlNo, T.PayCloseDt, T.RowNo")
                             .arg(where),
                         args);
    QString bill;
    Currency paidLeft;
    std::vector<std::vector<Variant>> made;
    const auto dayName = [](const Variant& d) { return d.isEmpty() ? Variant::null() : Variant(d.toDateTime().date().toString(Qt::ISODate)); };
    const auto abs = [](const Currency& c) { return c < Currency() ? Currency() - c : c; };
    // 1 overdue, 2 due, 3 a cash-discount point; nullopt: not in the report's days.
    const QDate last = to.value_or(QDate());
    // With 1 to 31 May, a due date of 20 April is overdue (1) and one on 31 May is due (2), while
    // 1 June falls out. A discount point on 20 April falls out, and one on 10 May gives 3.
    const auto kindOf = [&](const QDate& close, bool cashPoint) -> std::optional<int> {
        if (last.isValid() && close > last) return std::nullopt;
        if (close < from) return cashPoint ? std::nullopt : std::optional<int>(1);
        return cashPoint ? 3 : 2;
    };
    // Millionths divided by ten thousand are per cent: 25000 gives "2.5" and 300000 gives "30".
    // The test for the point stops the trimming in time; without it "30" would lose its own zero
    // and become "3".
    const auto rateText = [](int64_t rate) {
        QString text = QString::number(double(rate) / 10000.0, 'f', 2);
        while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.'))) text.chop(1);
        return text;
    };
    // The columns in the order declared above, after ID, TotalSum and RcdFlg.
    struct PlanRow {
        // Filled by position in both callers, so a new field has to be added at the same place in
        // each of their lists. `still` ends in GetSum and `due` in ShouldPaySum.
        Variant unitNo, unitName;
        int kind = 2;
        QString rate;
        Variant billKind, billKindName, billNo, comNo, comName, deptName, empName, contractNo, recManNo, recManName, memo, closeDt, startDt,
            operationDt;
        Currency still, due;
    };
    static const char* const kindNames[] = {"", "逾期", "到期", "现金点"};
    // Puts the values in the order of the declared columns: 25 texts, three dates, two amounts.
    // The nulls hold the places of columns the plan has no value for. The kind fills both
    // PayTypeNo and PayTypeNoEx, with its name between them.
    const auto add = [&](const PlanRow& p) {
        const Variant kind(QString::number(p.kind));
        std::vector<Variant> row{0, QString(), 100};
        for (const Variant& v : {p.unitNo, p.unitName, kind, Variant(QString::fromUtf8(kindNames[p.kind])), kind, Variant(p.rate), p.billKind,
                                 p.billKindName, p.billNo, p.comNo, p.comName, p.deptName, p.empName, Variant::null(), Variant::null(), Variant::null(),
                                 p.contractNo, Variant::null(), p.recManNo, p.recManName, Variant::null(), Variant::null(), p.memo, dayName(p.closeDt),
                                 dayName(p.startDt)})
            row.push_back(v);
        for (const Variant& v : {p.closeDt, p.startDt, p.operationDt, Variant(p.still), Variant(p.due)}) row.push_back(v);
        made.push_back(std::move(row));
    };
    // The numbers are places in the SELECT above, so a column added there anywhere but at its end
    // shifts them.
    const auto receiptRow = [&](db::Cursor& r, int kind, int64_t rate, const Currency& still, const Currency& due) {
        add({r.value(5), r.value(6), kind, rateText(rate), r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(7), r.value(8), r.value(9),
             r.value(10), r.value(11), r.value(12), r.value(17), r.value(14), r.value(13), still, due});
    };
    while (rows->next()) {
        const QString no = rows->value(0).toStringOr(QString()) + u'/' + rows->value(2).toStringOr(QString());
        // Amounts are taken by size, so a receipt with negative sums is planned with positive
        // ones.
        const Currency whole = abs(money(rows->value(15))), open = abs(money(rows->value(16)));
        if (no != bill) {
            bill = no;
            // Set once, at the bill's first row, and used up over its due dates. Settled 400 of
            // 1000 with dates of 30% and 70%: the first date owes 300 and takes 300, so it is left
            // out; the second owes 700, takes the last 100 and shows 600 still to pay.
            paidLeft = whole - open;
        }
        const int64_t rate = millionths(rows->value(18));
        const Variant closeDt = rows->value(17);
        if (rows->value(19).toInt() != 0) {
            // A discount point takes no share of the amount: what was paid stays for the due dates.
            if (closeDt.isEmpty() || open.scaled() == 0) continue;
            // Works on the open amount, not the whole: with 600 open and a rate of 0.02 the
            // discount is 12, so GetSum is 600 and ShouldPaySum 588.
            if (const auto kind = kindOf(closeDt.toDateTime().date(), true)) receiptRow(*rows, *kind, rate, open, open - shareOf(open, rate));
            continue;
        }
        const Currency due = shareOf(whole, rate);
        // Takes no more than the date owes and no more than is left. The lower limit of zero keeps
        // a bill whose open sum exceeds its whole from adding to what is due.
        const Currency paid = std::min(due, std::max(paidLeft, Currency()));
        paidLeft -= paid;
        const Currency still = due - paid;
        // These tests come after the paid amount was taken, and must: a date left out of the
        // report still uses up its part, otherwise a later date would look paid by money that went
        // to an earlier one.
        if (still.scaled() == 0 || closeDt.isEmpty()) continue;
        if (const auto kind = kindOf(closeDt.toDateTime().date(), false)) receiptRow(*rows, *kind, rate, still, due);
    }
    if (intParam(call, "@UnPayMark") != 0) {
        // The applications come from another view with other column names, so the filters are
        // built again with their own arguments. The company list is the one already narrowed to
        // the operator, which keeps the restriction in force here too.
        QString planned = QStringLiteral("A.BlKindNo = 'TCB020' AND A.SquareManTypeNo = 'WLDW' AND A.PlanAffirmState = 1 AND A.UnSquareSum > 0 "
                                         "AND A.PayDt IS NOT NULL");
        std::vector<Variant> plannedArgs;
        const auto limitPlanned = [&](const char* column, const std::optional<QStringList>& codes) {
            if (!codes) return;
            planned += QStringLiteral(" AND %1 IN (%2)").arg(QLatin1String(column), parameterMarks(std::max<qsizetype>(codes->size(), 1)));
            if (codes->isEmpty()) plannedArgs.push_back(Variant(QString()));
            for (const QString& c : *codes) plannedArgs.push_back(Variant(c));
        };
        limitPlanned("A.ComNo", companies);
        limitPlanned("A.SquareManNo", codesOrAll(textParam(call, "@CAUnitNo"), "供应商"));
        limitPlanned("A.RecManNo", codesOrAll(textParam(call, "@RecManNo"), "制单人"));
        auto applications = sql.open(QStringLiteral("SELECT A.SquareManNo, A.SquareManName, A.BlKindNo, K.BlKindName, A.BlNo, A.ComNo, A.ComNm, A.DeptNm, "
                                                    "A.EmpNm, A.ContractNo, A.RecManNo, A.RecManNm, A.Memo, A.PayDt, A.RecDt, A.UnSquareSum, A.ApplyPaySum "
                                                    "FROM VCB020 A LEFT OUTER JOIN TAS030 K ON K.BlKindNo = A.BlKindNo WHERE %1 ORDER BY A.PayDt, A.BlNo")
                                         .arg(planned),
                                     plannedArgs);
        while (applications->next()) {
            const Variant payDt = applications->value(13);
            // An application is never a discount point, so it is overdue or due by its payment
            // day, or outside the days and skipped.
            const auto kind = kindOf(payDt.toDateTime().date(), false);
            if (!kind) continue;
            auto& a = *applications;
            // The payment day takes the place of the closing date and RecDt that of the operation
            // date, while the start date stays null. GetSum is what is left to pay and
            // ShouldPaySum the amount applied for.
            add({a.value(0), a.value(1), *kind, QString(), a.value(2), a.value(3), a.value(4), a.value(5), a.value(6), a.value(7), a.value(8), a.value(9),
                 a.value(10), a.value(11), a.value(12), payDt, Variant::null(), a.value(14), money(a.value(15)), money(a.value(16))});
        }
    }
    // Rows go out last to first and are numbered in that order, so the applications, added last,
    // come ahead of the receipts.
    int id = 0;
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        (*it)[0] = Variant(++id);
        result->addRow(std::move(*it));
    }
    return result;
}

} // namespace

std::vector<ProcedureDefinition> fundReportProcedures()
{
    // The order and names of the inputs are the calling interface; the functions above fetch their
    // values by these names, so a renamed input has to be changed in both places.
    return {{QStringLiteral("RCB001_1_Ex"),
             {returnValue(), input("@FromDate", ftDateTime), input("@ToDate", ftDateTime), input("@ComList", ftMemo), input("@AccountList", ftMemo),
              input("@ByMonth", ftBoolean), input("@UnGath", ftBoolean), input("@UnPay", ftBoolean), input("@Foreign", ftBoolean),
              input("@MoneyKindNo", ftString, 40), input("@United", ftBoolean), input("@Split", ftBoolean)},
             accountBalances},
            {QStringLiteral("RCB001_002"),
             {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
             [](const ProcedureCall& call) {
                 ProcSql sql(call.connection());
                 // The four reports of this form differ in the columns they name: the day is
                 // SquareDt or PayDt, and the bill number that follows it is BlNo, GathBN or
                 // PayBN. The form's table must have these columns.
                 return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("SquareDt"),
                                            {QStringLiteral("SquareDt"), QStringLiteral("BlNo")});
             }},
            // The receipts and the payments by type: the rows of the form's temporary table that meet the terms.
            {QStringLiteral("RCB001_3"),
             {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
             [](const ProcedureCall& call) {
                 ProcSql sql(call.connection());
                 return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("SquareDt"),
                                            {QStringLiteral("SquareDt"), QStringLiteral("GathBN")});
             }},
            {QStringLiteral("RCB002_3"),
             {returnValue(), input("@Where", ftString, 8000), input("@ViewName", ftString, 100)},
             [](const ProcedureCall& call) {
                 ProcSql sql(call.connection());
                 return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("SquareDt"),
                                            {QStringLiteral("SquareDt"), QStringLiteral("PayBN")});
             }},
            // The payment applications of the form's temporary table that meet the terms, by payment day and bill.
            {QStringLiteral("RCB020_Ex"),
             {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
             [](const ProcedureCall& call) {
                 ProcSql sql(call.connection());
                 return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("PayDt"),
                                            {QStringLiteral("PayDt"), QStringLiteral("BlNo")});
             }},
            {QStringLiteral("PayMoney_Project_Ex"),
             {returnValue(), input("@FromDate", ftDateTime), input("@ToDate", ftDateTime), input("@ComNo", ftString, 8000), input("@CAUnitNo", ftString, 8000),
              input("@RecManNo", ftString, 8000), input("@PayTypeNo", ftString, 70), input("@UnPayMark", ftBoolean), input("@VerifyType", ftBoolean)},
             paymentPlan},
            {QStringLiteral("RCB001_AccountBalance"),
             {returnValue(), input("@ComList", ftMemo), input("@FromDate", ftDateTime), input("@ToDate", ftDateTime), input("@Unconfirmed", ftBoolean),
              input("@Foreign", ftBoolean)},
             fundBalance}};
}

} // namespace orvia::procedures
