/*
 * Computes working capital as money in accounts, open current-account amounts and stock value,
 * each as it stood at the end of a given day. Three readers, accountBalances, currentAccountItems
 * and stockValues, return maps that the procedures filter by company, account or item and add up
 * in memory, per period or per month. Two further procedures return the current-account or the
 * stock reading by itself. The readers share the date limit that after gives, so the parts of one
 * total refer to the same moment.
 */
#include "database/procedures/cash/WorkingCapitalProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillProcedures.h"
#include "database/procedures/ProtectedTables.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/Schema.h"
#include "domain/funds/AccountStart.h"
#include "domain/funds/GroupSettlement.h"
#include "domain/funds/SingleCount.h"
#include "domain/funds/WorkingCapitalItems.h"
#include "platform/core/Exceptions.h"

#include <QSet>

#include <map>
#include <span>
#include <set>

namespace orvia::procedures {

namespace {

using Pair = std::pair<QString, QString>; // company, key

// "company<TAB>key" lines; a line without its key, or with another control
// character, is refused rather than read as something else.
std::set<Pair> pairsParam(const ProcedureCall& call, const char* name)
{
    std::set<Pair> out;
    for (const QString& line : textParam(call, name).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        // A carriage return is let through because a list sent with CRLF line ends leaves one at
        // the end of each line; trimmed removes it from the key.
        const bool clean = std::none_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\r'; });
        if (parts.size() != 2 || !clean || parts[0].trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("%1的列表不对：%2").arg(QLatin1String(name), line));
        out.emplace(parts[0].trimmed(), parts[1].trimmed());
    }
    return out;
}

bool flagParam(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    return !v.isEmpty() && (v.toString() == u"1" || v.toString().compare(u"true", Qt::CaseInsensitive) == 0 || v.toInt() != 0);
}

QDate dateParam(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    if (v.isEmpty()) throw EDatabaseError(QStringLiteral("没有给出%1！").arg(QLatin1String(name)));
    return v.toDateTime().date();
}

// The first moment after a day: every reading below runs up to it, so a
// movement at any time of the closing day counts.
Variant after(QDate day) { return Variant(DateTime::fromQDate(day.addDays(1))); }

// A SUM over nothing but NULL amounts comes back as NULL and is taken as zero.
Currency money(const db::Cursor& c, int i) { return c.isNull(i) ? Currency() : c.getCurrency(i); }

// Which entries currentAccountItems leaves out. The defaults, used as they are by
// workingCapitalAt, keep GS and suspended entries and count just the open part.
struct CurrentAccountOptions {
    bool noGroupCompanies = false;
    bool noSuspended = false;
    bool openOnly = true;
};

// (company, item number) -> signed open amount as it stood at the end of the
// day, over the entries dated up to it. An entry counts whole unless it had
// joined its verification group by then; a group settles anew among the
// members dated and verified by then, as the verification settles (a later
// member did not exist yet, or was not in the group yet). The choice of
// entries never changes how a group settles.
std::map<std::pair<QString, int>, Currency> currentAccountItems(ProcSql& sql, QDate day, const CurrentAccountOptions& o)
{
    std::map<std::pair<QString, int>, Currency> out;
    // Adds an amount to its company's item, negated for an orientation below zero: -1 with 30
    // lowers the item by 30. Kinds for which currentAccountItemOf gives 0 are left out.
    const auto add = [&out](const QString& company, const QString& kind, int orientation, Currency sum) {
        if (const int item = funds::currentAccountItemOf(kind, orientation)) out[{company.trimmed(), item}] += orientation < 0 ? -sum : sum;
    };
    // The date test comes first in the text, so the end of the day has to be the first argument of
    // each query built on it. The left join keeps entries without a verification group.
    const QString from = QStringLiteral(" FROM TCC010 P LEFT OUTER JOIN TCC009 V ON V.MoneyVerifyNo = P.MoneyVerifyNo WHERE P.OperationDt < ? AND ");
    // The day the entry joined its group; entries stored before members kept their day take the group's.
    const QString verified = QStringLiteral("COALESCE(P.EntryVerifyDt, V.VerifyDt)");
    // True for an entry that had joined its group by the end of the day. Take 31 March: an entry
    // of 20 March verified on 5 April fails this test, so it goes to the first sum below and
    // counts whole.
    const QString settledBy = QStringLiteral("P.MoneyVerifyNo IS NOT NULL AND %1 < ?").arg(verified);
    const Variant end = after(day);
    if (!o.openOnly) {
        QString text = QStringLiteral("SELECT P.ComNo, P.GathPayTypeNo, COALESCE(P.Orientation, 1), SUM(P.Sum)") + from + QStringLiteral("1 = 1");
        if (o.noGroupCompanies) text += QStringLiteral(" AND COALESCE(P.SquareManTypeNo, '') <> 'GS'");
        if (o.noSuspended) text += QStringLiteral(" AND COALESCE(P.HangMark, 0) = 0");
        auto rows = sql.open(text + QStringLiteral(" GROUP BY P.ComNo, P.GathPayTypeNo, COALESCE(P.Orientation, 1)"), {end});
        while (rows->next()) add(rows->getString(0), rows->getString(1), int(rows->getInt64(2)), money(*rows, 3));
        return out;
    }
    // Not settled by the end of the day (a group without its header counts as not settled): the whole amount, summed in the database.
    QString open = QStringLiteral("SELECT P.ComNo, P.GathPayTypeNo, COALESCE(P.Orientation, 1), SUM(P.Sum)") + from +
                   QStringLiteral("(P.MoneyVerifyNo IS NULL OR %1 IS NULL OR %1 >= ?)").arg(verified);
    if (o.noGroupCompanies) open += QStringLiteral(" AND COALESCE(P.SquareManTypeNo, '') <> 'GS'");
    if (o.noSuspended) open += QStringLiteral(" AND COALESCE(P.HangMark, 0) = 0");
    auto rows = sql.open(open + QStringLiteral(" GROUP BY P.ComNo, P.GathPayTypeNo, COALESCE(P.Orientation, 1)"), {end, end});
    while (rows->next()) add(rows->getString(0), rows->getString(1), int(rows->getInt64(2)), money(*rows, 3));
    rows.reset();
    // Settled by then: each group's members of those days, settled in the order the verification takes them.
    auto members = sql.open(QStringLiteral("SELECT P.MoneyVerifyNo, P.ComNo, P.GathPayTypeNo, COALESCE(P.Orientation, 1), P.Sum, "
                                           "COALESCE(P.SquareManTypeNo, ''), COALESCE(P.HangMark, 0)") +
                                from + settledBy + QStringLiteral(" ORDER BY P.MoneyVerifyNo, P.OperationDt, P.CANo, P.ID"),
                            {end, end});
    struct Entry {
        QString company, kind;
        bool counted = true;
    };
    QString group;
    std::vector<Entry> entries;
    std::vector<funds::GroupMember> settling;
    // Settles the collected group and adds what each counted member has left, matching results to
    // entries by position. It may run with empty lists, as at the first row, and then adds
    // nothing.
    const auto flush = [&] {
        const std::vector<Currency> left = funds::settledOpenAmounts(settling);
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].counted) add(entries[i].company, entries[i].kind, settling[i].orientation, left[i]);
        entries.clear();
        settling.clear();
    };
    while (members->next()) {
        if (const QString number = members->getString(0); number != group) {
            flush();
            group = number;
        }
        const int orientation = members->getInt64(3) < 0 ? -1 : 1;
        // An entry shut out by the options is marked, not skipped: it still goes into settling,
        // because its amount takes part in how its group settles.
        const bool counted = !(o.noGroupCompanies && members->getString(5).trimmed() == u"GS") && !(o.noSuspended && members->getInt64(6) != 0);
        entries.push_back({members->getString(1), members->getString(2), counted});
        settling.push_back({money(*members, 4), orientation});
    }
    // The last group has no following row to trigger its settlement.
    flush();
    return out;
}

// The bill kinds whose states decide, each with the states its bills count
// in: lines "kind<TAB>state,state"; a kind without states counts no bill.
std::map<QString, QStringList> billStatesParam(const ProcedureCall& call, const char* name)
{
    std::map<QString, QStringList> out;
    for (const QString& line : textParam(call, name).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        if (parts.size() != 2 || parts[0].trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("%1的列表不对：%2").arg(QLatin1String(name), line));
        QStringList states;
        // Blanks and empty parts are dropped: "A, B,," gives the two states A and B. Nothing after
        // the tab gives an empty list, and the kind then counts no bill.
        for (const QString& state : parts[1].split(u',', Qt::SkipEmptyParts))
            if (!state.trimmed().isEmpty()) states << state.trimmed();
        // A later line for the same kind replaces the earlier one; the states are not merged.
        out[parts[0].trimmed()] = states;
    }
    return out;
}

// company -> the value of its booked stock up to and including the day; a
// line of a kind with states counts only while its bill stands in one of them.
std::map<QString, Currency> stockValues(ProcSql& sql, QDate day, const std::map<QString, QStringList>& states)
{
    std::map<QString, Currency> out;
    // MIOMark signs each line's cost, so a line marked -1 with a cost of 40 lowers its company by
    // 40; a missing cost counts as 0.
    const QString head = QStringLiteral("SELECT T.ComNo, SUM(T.MIOMark * COALESCE(T.CostSum, 0)) FROM TBC030 T WHERE T.LegNo IS NOT NULL "
                                        "AND T.OperationDt < ?");
    const QString tail = QStringLiteral(" GROUP BY T.ComNo");
    std::vector<Variant> args{after(day)};
    QStringList decided;
    for (const auto& [kind, _] : states) {
        decided << QStringLiteral("?");
        args.push_back(Variant(kind));
    }
    // First pass: lines whose kind is not listed, whatever state their bill is in. The IS NULL
    // test is needed because NULL NOT IN (...) is not true in SQL and would lose lines without a
    // kind.
    const QString free = decided.isEmpty() ? QString() : QStringLiteral(" AND (T.BlKindNo IS NULL OR T.BlKindNo NOT IN (%1))").arg(decided.join(u','));
    {
        auto rows = sql.open(head + free + tail, std::span<const Variant>(args));
        while (rows->next()) out[rows->getString(0).trimmed()] += money(*rows, 1);
    }
    // Second pass, one query per listed kind. The first pass left these kinds out, so a line is
    // never added twice.
    for (const auto& [kind, allowed] : states) {
        if (allowed.isEmpty()) continue;
        // The bill the line was booked from: the master table its kind books from, by the bill number.
        auto legs = sql.open(QStringLiteral("SELECT MasterTable, BillNoColumn FROM StockBillLeg WHERE BlKindNo = ? ORDER BY LegNo"), {kind});
        if (!legs->next()) continue; // the kind books nothing: no lines of it
        const QString master = clientTableName(sql.connection(), legs->getString(0).trimmed());
        const QString number = legs->isNull(1) || legs->getString(1).trimmed().isEmpty() ? QStringLiteral("BlNo")
                                                                                         : requireIdentifier(legs->getString(1).trimmed());
        legs.reset();
        const schema::Table* table = schema::Schema::accountSet().table(master);
        QString where = QStringLiteral(" AND T.BlKindNo = ?");
        std::vector<Variant> kindArgs{after(day), Variant(kind)};
        // A table the schema does not know is taken to have BlProcStateNo. A known table without
        // that column has no state to test, so the kind's lines count without one.
        if (!table || table->column(QStringLiteral("BlProcStateNo"))) {
            QStringList marks;
            for (const QString& state : allowed) {
                marks << QStringLiteral("?");
                kindArgs.push_back(Variant(state));
            }
            // The kind is matched as well where the master table is known to have that column, so
            // a bill of another kind with the same number cannot make the line count.
            const QString sameKind = table && table->column(QStringLiteral("BlKindNo")) ? QStringLiteral(" AND B.BlKindNo = T.BlKindNo") : QString();
            where += QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 B WHERE B.%2 = T.BlNo%3 AND B.BlProcStateNo IN (%4))")
                         .arg(master, number, sameKind, marks.join(u','));
        }
        auto rows = sql.open(head + where + tail, std::span<const Variant>(kindArgs));
        while (rows->next()) out[rows->getString(0).trimmed()] += money(*rows, 1);
    }
    return out;
}

// account -> (company, balance up to and including the day): the start
// balance and every movement the books count once, as the journal runs it.
std::map<QString, std::pair<QString, Currency>> accountBalances(ProcSql& sql, QDate day)
{
    std::map<QString, std::pair<QString, Currency>> out;
    // TAC009 fixes which accounts appear: one without movements still shows its start balance, and
    // movements of an account not listed there are ignored.
    auto start = sql.open(QStringLiteral("SELECT AccountNo, ComNo, %1 FROM TAC009").arg(funds::accountStartBalance()));
    while (start->next()) out[start->getString(0).trimmed()] = {start->getString(1).trimmed(), money(*start, 2)};
    start.reset();
    // An account that starts at 1000, receives 300 and pays 450 up to the day ends at 850.
    auto moves = sql.open(QStringLiteral("SELECT AccountNo, SUM(ReceiveSum), SUM(PaySum) FROM vcb00_127_Ex WHERE SquareDt < ? AND %1 GROUP BY AccountNo")
                              .arg(funds::singleCountCondition(funds::SingleCount::Books)),
                          {after(day)});
    while (moves->next())
        if (auto it = out.find(moves->getString(0).trimmed()); it != out.end()) it->second.second += money(*moves, 1) - money(*moves, 2);
    return out;
}

// Lists the current accounts as one row per company and item, sorted that way by the map; company
// C1 with item 3 gets the id C1_3. An item whose entries cancel out is still listed, with zero.
std::unique_ptr<db::Cursor> currentAccounts(const ProcedureCall& call)
{
    requireClientLogin(call);
    ProcSql sql(call.connection());
    // An empty @IfBalance means open amounts only, the reverse of what flagParam makes of an empty
    // value, so it is tested first.
    const Variant& whole = call.param(QStringLiteral("@IfBalance")).value;
    const CurrentAccountOptions options{textParam(call, "@TSquareManTypeNo").trimmed().compare(u"NOGL", Qt::CaseInsensitive) == 0,
                                        flagParam(call, "@NoHang"), whole.isEmpty() || flagParam(call, "@IfBalance")};
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("id", ftString, 40), column("comno", ftString, 20),
                                                                         column("typefield", ftString, 20), column("sum", ftCurrency)});
    for (const auto& [key, sum] : currentAccountItems(sql, dateParam(call, "@Todate"), options))
        rows->addRow({Variant(QStringLiteral("%1_%2").arg(key.first).arg(key.second)), Variant(key.first),
                      Variant(funds::currentAccountItemText(key.second)), Variant(sum)});
    call.setReturnValue(0);
    return rows;
}

std::unique_ptr<db::Cursor> stockCost(const ProcedureCall& call)
{
    requireClientLogin(call);
    ProcSql sql(call.connection());
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("id", ftString, 40), column("comno", ftString, 20),
                                                                         column("ItemNo", ftString, 50), column("ItemName", ftString, 20),
                                                                         column("sum", ftCurrency)});
    const QString item = QString::fromLatin1(funds::GoodsInStock.number);
    for (const auto& [company, value] : stockValues(sql, dateParam(call, "@UpperDate"), billStatesParam(call, "@BillStates")))
        rows->addRow({Variant(company + u'_' + item), Variant(company), Variant(item), Variant(QString::fromUtf8(funds::GoodsInStock.text)), Variant(value)});
    call.setReturnValue(0);
    return rows;
}

std::unique_ptr<db::Cursor> fixedAssets(const ProcedureCall& call)
{
    requireClientLogin(call);
    call.setReturnValue(0);
    // The account set keeps no fixed assets yet: the columns, and no rows.
    return std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("ComNo", ftString, 20), column("bankRollTypeNo", ftString, 20),
                                                                    column("bankRollTypeName", ftString, 50), column("CleanValue", ftCurrency)});
}

// Builds one row per period from the three readings at the period's last day. The lists filter
// after the reading: a pair not listed is left out, and an empty list makes its column zero rather
// than counting everything.
std::unique_ptr<db::Cursor> workingCapital(const ProcedureCall& call)
{
    requireClientLogin(call);
    ProcSql sql(call.connection());
    const QDate from = dateParam(call, "@LowerDate"), to = dateParam(call, "@UpperDate");
    // An unknown unit or a reversed range gives no periods, and the result is then a table without
    // rows.
    const auto periods = workingCapitalPeriods(from, to, intParam(call, "@CaculType"));
    if (periods.size() > 50) throw EDatabaseError(QStringLiteral("按时间单位分割时间范围，产生的区间数不能大于50个。"));
    const std::set<Pair> items = pairsParam(call, "@ComAndItemStr"), accounts = pairsParam(call, "@ComAndAccountStr"),
                         currents = pairsParam(call, "@ComAndWLStr");
    pairsParam(call, "@ComAndZCStr"); // checked; the account set keeps no fixed assets yet
    const CurrentAccountOptions options{flagParam(call, "@NoGL"), flagParam(call, "@NoHang"), true};
    const auto states = billStatesParam(call, "@BillStates");
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("PointDt", ftString, 30), column("AccountMoney", ftCurrency),
                                                                         column("WLMoney", ftCurrency), column("CHMoney", ftCurrency),
                                                                         column("ZCMoney", ftCurrency), column("SumMoney", ftCurrency)});
    for (const auto& [label, day] : periods) {
        Currency funds, current, stock;
        for (const auto& [account, balance] : accountBalances(sql, day))
            if (accounts.count({balance.first, account})) funds += balance.second;
        // The item number is compared as text because the list carries its keys as strings:
        // company C1 with item 3 matches the line C1, tab, 3.
        for (const auto& [key, sum] : currentAccountItems(sql, day, options))
            if (currents.count({key.first, QString::number(key.second)})) current += sum;
        // The local variable funds does not get in the way: a name before :: is looked up among
        // namespaces and types, so this still finds the namespace.
        const QString goods = QString::fromLatin1(funds::GoodsInStock.number);
        for (const auto& [company, value] : stockValues(sql, day, states))
            if (items.count({company, goods})) stock += value;
        // The fixed-asset column is a constant zero and the sum leaves it out: 850 in accounts,
        // -200 in currents and 500 in stock give 1150.
        rows->addRow({Variant(label), Variant(funds), Variant(current), Variant(stock), Variant(Currency()), Variant(funds + current + stock)});
    }
    call.setReturnValue(0);
    return rows;
}

// The items of the working-capital structure (VCB002_Working): the whole, then its parts.
enum WorkingItem { WorkingWhole = 1, WorkingFunds, WorkingCurrents, WorkingStock };

// Per item, the working capital of the companies (all when none) at the end of the day.
std::map<int, Currency> workingCapitalAt(ProcSql& sql, QDate day, const QSet<QString>& companies)
{
    const auto counted = [&companies](const QString& company) { return companies.isEmpty() || companies.contains(company); };
    std::map<int, Currency> out;
    for (const auto& [account, balance] : accountBalances(sql, day))
        if (counted(balance.first)) out[WorkingFunds] += balance.second;
    for (const auto& [key, sum] : currentAccountItems(sql, day, CurrentAccountOptions{}))
        if (counted(key.first)) out[WorkingCurrents] += sum;
    // With no kinds listed, stockValues counts lines whatever state their bill is in.
    for (const auto& [company, value] : stockValues(sql, day, {}))
        if (counted(company)) out[WorkingStock] += value;
    // Reading a part through [] creates it as zero if nothing was added, so the whole can be
    // summed without checks.
    out[WorkingWhole] = out[WorkingFunds] + out[WorkingCurrents] + out[WorkingStock];
    return out;
}

// Gives one row per item of VCB002_Working with a column per month. The figures are computed
// first, one map per date, and each row then picks its item from every map, so figures has to stay
// in the order of the columns: Beginning, then the months.
std::unique_ptr<db::Cursor> workingCapitalByMonth(const ProcedureCall& call)
{
    requireClientLogin(call);
    ProcSql sql(call.connection());
    const QDate from = dateParam(call, "@BeginDate"), to = dateParam(call, "@EndDate");
    if (!from.isValid() || !to.isValid() || to < from) throw EDatabaseError(QStringLiteral("结束月份不能早于起始月份！"));
    QSet<QString> companies;
    // Blank lines and 0 are skipped; if no company is left, workingCapitalAt applies no filter.
    for (const QString& line : textParam(call, "@ComNo").split(u'\n', Qt::SkipEmptyParts))
        if (const QString c = line.trimmed(); !c.isEmpty() && c != u"0") companies.insert(c);
    std::vector<QDate> monthEnds;
    // Months are stepped from their first day and taken to their full end, even the last: 15
    // January to 10 March 2024 gives 31 January, 29 February and 31 March.
    for (QDate m(from.year(), from.month(), 1); m <= to; m = m.addMonths(1)) monthEnds.push_back(m.addMonths(1).addDays(-1));
    if (monthEnds.size() > 120) throw EDatabaseError(QStringLiteral("起止月份不能超过120个月。"));
    std::vector<db::ColumnInfo> columns{column("id", ftInteger), column("PID", ftInteger), column("RcdFlg", ftInteger), column("ReportProjNo", ftInteger),
                                        column("JDOrg", ftInteger), column("ReportItemName", ftString, 100), column("Beginning", ftCurrency)};
    std::vector<QByteArray> names;
    for (const QDate& end : monthEnds) names.push_back(end.toString(QStringLiteral("yyyyMM")).toLatin1());
    for (const QByteArray& name : names) columns.push_back(column(name.constData(), ftCurrency));
    auto rows = std::make_unique<RowsCursor>(std::move(columns));
    std::vector<std::map<int, Currency>> figures;
    // The opening figure belongs to the day before the start year, not the start month: a range
    // from April 2024 opens with 31 December 2023.
    figures.push_back(workingCapitalAt(sql, QDate(from.year(), 1, 1).addDays(-1), companies));
    for (const QDate& end : monthEnds) figures.push_back(workingCapitalAt(sql, end, companies));
    auto items = sql.open(QStringLiteral("SELECT ReportProjNo, ReportItemName, PID, RcdFlg FROM VCB002_Working ORDER BY ListSn"));
    while (items->next()) {
        const int item = int(items->getInt64(0));
        std::vector<Variant> row{Variant(item), Variant(items->getInt64(2)), Variant(items->getInt64(3)), Variant(item), Variant(1),
                                 Variant(items->getString(1))};
        // The item number is used as a WorkingItem value. A number without a figure, such as 5,
        // reads as zero, and because [] inserts it the maps cannot be const here.
        for (auto& at : figures) row.emplace_back(at[item]);
        rows->addRow(std::move(row));
    }
    call.setReturnValue(0);
    return rows;
}

} // namespace

// Cuts the range into consecutive periods and returns a label and the last day of each, the day at
// which balances are read. With unit 4, 15 January to 10 March 2024 gives 2024-01 with 31 January,
// 2024-02 with 29 February and 2024-03 with 10 March.
std::vector<std::pair<QString, QDate>> workingCapitalPeriods(QDate from, QDate to, int unit)
{
    std::vector<std::pair<QString, QDate>> out;
    if (!from.isValid() || !to.isValid() || to < from) return out;
    for (QDate start = from; start <= to;) {
        QDate last;
        QString label;
        switch (unit) {
        case 1:
            last = start;
            label = start.toString(QStringLiteral("yyyy-MM-dd"));
            break;
        case 2: // weeks end on Saturday
            // Qt numbers Monday 1 to Sunday 7. Wednesday 1 May 2024 gives (6 - 3 + 7) % 7 = 3 and
            // so Saturday 4 May; a Saturday gives 0 and ends its own week, a Sunday gives 6.
            last = start.addDays((6 - start.dayOfWeek() + 7) % 7);
            break;
        case 3: {
            const int day = start.day();
            // The third part runs from the 21st to the month's end and so has 8 to 11 days.
            last = day <= 10 ? QDate(start.year(), start.month(), 10)
                 : day <= 20 ? QDate(start.year(), start.month(), 20)
                             : QDate(start.year(), start.month(), start.daysInMonth());
            label = start.toString(QStringLiteral("yyyy-MM")) + (day <= 10 ? QStringLiteral("上旬") : day <= 20 ? QStringLiteral("中旬") : QStringLiteral("下旬"));
            break;
        }
        case 4:
            last = QDate(start.year(), start.month(), start.daysInMonth());
            label = start.toString(QStringLiteral("yyyy-MM"));
            break;
        case 5:
            last = QDate(start.year(), 12, 31);
            label = QString::number(start.year());
            break;
        default: return {};
        }
        // The last period is cut at the end of the range; a month or year keeps its full label
        // even then.
        if (last > to) last = to;
        // A week is labelled by its last day, so the label has to wait until that day has been
        // cut.
        if (unit == 2) label = last.toString(QStringLiteral("yyyy-MM-dd"));
        out.emplace_back(label, last);
        // last is never before start, so each turn moves on by at least one day and the loop ends.
        start = last.addDays(1);
    }
    return out;
}

// The parameter names declared here are the ones the handlers look up by text, so a rename has to
// be made in both places.
std::vector<ProcedureDefinition> workingCapitalProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("PRO_TCC010;1"),
                   {returnValue(), input("@Todate", ftDateTime), input("@TSquareManTypeNo", ftString, 20), input("@NoHang", ftInteger),
                    input("@IfBalance", ftBoolean)},
                   currentAccounts});
    out.push_back({QStringLiteral("CalcuStockCost;1"), {returnValue(), input("@UpperDate", ftDateTime), input("@BillStates", ftMemo)}, stockCost});
    out.push_back({QStringLiteral("RCD009_03;1"), {returnValue(), input("@EndYearMonth", ftString, 20), input("@WhereStr", ftMemo)}, fixedAssets});
    // @CaculType is the unit of workingCapitalPeriods, 1 to 5: day, week, ten days, month, year.
    out.push_back({QStringLiteral("CalcuWorkingCapital;1"),
                   {returnValue(), input("@LowerDate", ftDateTime), input("@UpperDate", ftDateTime), input("@CaculType", ftInteger),
                    input("@ComAndItemStr", ftMemo), input("@ComAndAccountStr", ftMemo), input("@ComAndWLStr", ftMemo), input("@ComAndZCStr", ftMemo),
                    input("@BillStates", ftMemo), input("@NoGL", ftInteger), input("@NoHang", ftInteger)},
                   workingCapital});
    out.push_back({QStringLiteral("CalcuWorkingCapital_01;1"),
                   {returnValue(), input("@BeginDate", ftDateTime), input("@EndDate", ftDateTime), input("@ComNo", ftMemo), input("@Kind", ftInteger)},
                   workingCapitalByMonth});
    return out;
}

} // namespace orvia::procedures
