/*
 * Builds three voucher reports from the ledger: balances per subject, current accounts per
 * settlement party, and statistics per auxiliary item. Each one has ReportRange check months,
 * companies and depth, loads the chart into memory, sorts voucher rows into groups, and writes per
 * group an opening row followed by its voucher rows. They differ in where the opening comes from:
 * openingBefore, the sum of all earlier voucher rows, or stored item openings plus the vouchers
 * since. Rows are filled by position, so the values pushed must follow the column order of
 * reportColumns, with RowSn last. An orientation of -1 is a credit, anything else a debit, and
 * running balances are debit minus credit.
 */
#include "database/procedures/statements/SubjectBalanceReport.h"

#include "database/procedures/ProcedureSupport.h"

#include "database/procedures/ledger/LedgerBooks.h"
#include "database/procedures/ledger/LedgerProcedures.h"
#include "platform/core/Exceptions.h"

#include "database/procedures/reports/FormulaProcedures.h"

#include <QHash>
#include <QSet>
#include <map>
#include <tuple>

namespace orvia::procedures {

// Named, not anonymous: the unity build puts neighbours with helpers of the same names beside these.
namespace balancereport {

// The phrase number looked up through ledgerPhrase; its text stands in both the voucher number and
// the brief of each opening row.
constexpr int OpeningRowPhrase = 7307;
// Upper bound for the subject levels and for the item levels asked for; each level adds two
// columns to the result.
constexpr int MaxLevels = 9;

// One node of a numbered tree. The chart of subjects and the auxiliary items share it, so that
// climbing to the parents and choosing by path are written once; items leave type empty and keep
// the defaults of level and side.
struct Subject {
    QString code, name, type, parent, path;
    // Side is 1 or -1: only a stored -1 gives -1, while null or any other value falls back to 1.
    int level = 1, side = 1;
};

// The whole chart of subjects, read once per call and keyed by trimmed subject number. The reports
// look subjects up for every voucher row, which this keeps off the database.
struct Chart {
    QHash<QString, Subject> subjects;
    QHash<QString, QString> typeNames;

    explicit Chart(ProcSql& sql)
    {
        // The braces below fill Subject by position, and the columns do not come in that order:
        // NoPath (column 6) goes in before SubjectLevel (column 5). Whoever changes the SELECT or
        // the struct has to match both.
        auto rows = sql.open(QStringLiteral("SELECT SubjectNo, SubjectCode, SubjectName, SubjectTypeNo, ParentSubjectNo, SubjectLevel, NoPath, "
                                            "JDOrientation FROM TAF134"));
        const auto text = [&](int i) { return rows->isNull(i) ? QString() : rows->getString(i).trimmed(); };
        while (rows->next())
            subjects.insert(text(0), {text(1), text(2), text(3), text(4), text(6), rows->isNull(5) ? 1 : int(rows->getInt64(5)),
                                      !rows->isNull(7) && rows->getInt64(7) == -1 ? -1 : 1});
        rows.reset();
        auto types = sql.open(QStringLiteral("SELECT ID, SubjectTypeName FROM TAF135"));
        while (types->next()) typeNames.insert(types->getString(0).trimmed(), types->isNull(1) ? QString() : types->getString(1).trimmed());
    }
    // The subject and those above it, top first.
    QStringList line(const QString& no) const { return lineIn(subjects, no); }
    // The subjects named (by number or code) with all below them; none named: the whole chart.
    QSet<QString> chosen(const QStringList& named) const { return chosenIn(subjects, named, QStringLiteral("科目“%1”不存在。")); }

    // The node and those above it in a tree of numbered nodes, top first.
    static QStringList lineIn(const QHash<QString, Subject>& nodes, const QString& no)
    {
        // Climbs from the node through its parents, putting each in front. With C under B under A,
        // starting at C gives A, B, C. The climb ends at an empty parent, at a number the tree
        // does not hold, or at a node already in the list, so a ring of parents cannot loop for
        // ever. An unknown starting number gives an empty list, which callers must expect before
        // indexing.
        QStringList out;
        for (QString at = no; !at.isEmpty() && nodes.contains(at) && !out.contains(at); at = nodes.value(at).parent) out.prepend(at);
        return out;
    }
    // The nodes named (by number or code) with all below them; none named: every node.
    static QSet<QString> chosenIn(const QHash<QString, Subject>& nodes, const QStringList& named, const QString& unknown)
    {
        // A set, so that naming a subject and also one below it counts the lower one once.
        QSet<QString> out;
        if (named.isEmpty()) {
            for (auto it = nodes.begin(); it != nodes.end(); ++it) out.insert(it.key());
            return out;
        }
        for (const QString& given : named) {
            // A number is tried before a code: the scan over the codes starts only when no node
            // has the given text as its number.
            QString no = nodes.contains(given) ? given : QString();
            for (auto it = nodes.begin(); no.isEmpty() && it != nodes.end(); ++it)
                if (it->code == given) no = it.key();
            // One unknown name fails the whole call instead of being left out, so a report never
            // silently covers less than was asked for. The text comes from the caller, as subjects
            // and items are worded differently.
            if (no.isEmpty()) throw EDatabaseError(unknown.arg(given));
            const QString path = nodes.value(no).path;
            // Descendants are found by path prefix, not by walking parents. The test for an empty
            // path matters: every string starts with an empty one, so without it a node with no
            // path would take in the whole tree.
            for (auto it = nodes.begin(); it != nodes.end(); ++it)
                if (it.key() == no || (!path.isEmpty() && it->path.startsWith(path))) out.insert(it.key());
        }
        return out;
    }
};

// The auxiliary accounting items as a tree of numbered nodes.
QHash<QString, Subject> auxiliaryItems(ProcSql& sql)
{
    // The positions left empty or defaulted are those an item has no use for here: type is passed
    // as an empty string, level and side are not given at all.
    QHash<QString, Subject> items;
    auto rows = sql.open(QStringLiteral("SELECT CalcProjNo, CalcProjCode, CalcProjName, ParentProjNo, NoPath FROM TCC024"));
    const auto text = [&](int i) { return rows->isNull(i) ? QString() : rows->getString(i).trimmed(); };
    while (rows->next()) items.insert(text(0), {text(1), text(2), QString(), text(3), text(4)});
    return items;
}

// Turns a date parameter, given as a date or as text, into the first day of its month. The day is
// dropped for the end date as well, so 2024-03-17 becomes 2024-03-01 and the report still covers
// all of March. Empty or unreadable text is refused.
QDate monthParam(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    DateTime day;
    if (v.type() == VarType::DateTime) day = v.toDateTime();
    else if (v.isEmpty() || !DateTime::tryParse(v.toString().trimmed(), day)) throw EDatabaseError(QStringLiteral("请输入凭证的起止日期。"));
    return QDate(day.date().year(), day.date().month(), 1);
}

// A blank parameter means no and is settled before intParam is asked, so a switch left out needs
// no number.
bool flagParam(const ProcedureCall& call, const char* name)
{
    return !textParam(call, name).trimmed().isEmpty() && intParam(call, name) != 0;
}

// The columns of a voucher report: the group columns before, a number and a
// name column per subject level ("<no>1", "<name>1", ...), then the row's own
// and its money columns.
std::vector<db::ColumnInfo> reportColumns(std::vector<db::ColumnInfo> columns, const char* levelNo, const char* levelName, int levels, bool yearColumns)
{
    // The two names depend on the level number, so the columns are made with an empty name and
    // named afterwards. With two levels and the prefix SubjectLevel this gives SubjectLevel1 and
    // SubjectLevel2, each followed by its name column.
    for (int n = 1; n <= levels; ++n) {
        db::ColumnInfo no = column("", ftString, 50), name = column("", ftString, 200);
        no.name = QLatin1String(levelNo) + QString::number(n);
        name.name = QLatin1String(levelName) + QString::number(n);
        columns.push_back(no);
        columns.push_back(name);
    }
    // These twelve follow the group columns in every report. LendSum carries debits and LoadSum
    // credits. EndLendSum holds the signed balance in an opening row and debit minus credit in a
    // voucher row, with EndLoadSum left null, so adding it up over a group gives the closing
    // balance: opening 100, a debit of 30 and a credit of 50 give 100 + 30 - 50 = 80.
    for (auto c : {column("SubjectNo", ftString, 50), column("SubjectName", ftString, 100), column("VoucherDt", ftDateTime),
                   column("VoucherNo", ftString, 30), column("VoucherID", ftInteger), column("Brief", ftString, 500),
                   column("BeginLendSum", ftCurrency), column("BeginLoadSum", ftCurrency), column("LendSum", ftCurrency),
                   column("LoadSum", ftCurrency), column("EndLendSum", ftCurrency), column("EndLoadSum", ftCurrency)})
        columns.push_back(c);
    // The year columns add up the same way: the opening row brings the year's total so far and
    // each voucher row its own share. The current-account report goes without them, so its rows
    // are three values shorter.
    if (yearColumns)
        for (auto c : {column("YearLendSum", ftCurrency), column("YearLoadSum", ftCurrency), column("ShiftToType", ftString, 20)}) columns.push_back(c);
    // The row's place in the report, which a report tree can sort its rows back into.
    columns.push_back(column("RowSn", ftInteger));
    return columns;
}

// One group of voucher rows: the company (empty when companies are not a
// group), the month (0 when months are not) and the subject at the deepest level.
using GroupKey = std::tuple<QString, int, QString, QString>; // company, month, type, subject code (for the order)

// One voucher line kept until its group is written. One of debit and credit is zero, as the line's
// sum goes to the side its orientation names.
struct Entry {
    QDate day;
    // voucherNo is the number composed for display, not a stored column. The company is kept per
    // line because a group may merge several companies while its voucher rows still name their
    // own.
    Variant voucherId, voucherNo, brief, shiftTo, company;
    QString subject;
    Currency debit, credit;
    // Filled only by the auxiliary item report. Its default lets the brace lists that build an
    // Entry stop at the credit.
    QString item = {};
};

// What every voucher report reads first: the operator's companies asked for,
// the whole months, the unposted and company switches and the subject levels.
struct ReportRange {
    // The reports unpack this struct by position, so the order of the members is part of its use:
    // moving one would hand the reports the wrong values.
    QStringList companies;
    // First days of the first month, of the last month and of the month after it. A call from
    // 2024-01-15 to 2024-03-20 gives 2024-01-01, 2024-03-01 and 2024-04-01; before is an excluded
    // bound, which takes in the whole last day whatever its time. It is computed from last and so
    // must stay declared after it.
    QDate from, last, before;
    bool withUnposted = false, byCompany = false;
    int levels = 0;

    // `reportKind`: the report whose company rights limit the companies.
    ReportRange(const ProcedureCall& call, ProcSql& sql, int fewestLevels, const char* reportKind)
        : companies(companiesOfCall(call, sql, reportKind)), from(monthParam(call, "@BeginDate")), last(monthParam(call, "@EndDate")),
          before(last.addMonths(1)), withUnposted(flagParam(call, "@WithUnposted")), byCompany(flagParam(call, "@ByCompany"))
    {
        // Both are first days of months by now, so an end date earlier in the same month than the
        // begin date passes; only an earlier month is refused.
        if (last < from) throw EDatabaseError(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
        // Without a depth the report's smallest is taken. That is 1 for the subject balances,
        // which need a subject to group by, and 0 for the other two, where 0 means no grouping by
        // subject at all.
        levels = textParam(call, "@Levels").trimmed().isEmpty() ? fewestLevels : intParam(call, "@Levels");
        if (levels < fewestLevels || levels > MaxLevels) throw EDatabaseError(QStringLiteral("科目级次%1无效。").arg(levels));
    }
};

// Reads the months' voucher lines once into lists per company key and group subject, works out
// what each group brings forward, and then walks every list month by month. Rows are first
// collected under a sorted key and numbered last, because the groups are visited by subject number
// while the report is ordered by company, month, subject type and code.
std::unique_ptr<db::Cursor> subjectBalance(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const ReportRange range(call, sql, 1, "TREPORTTCC001");
    const auto& [companies, from, last, before, withUnposted, byCompany, levelsBound] = range;
    const int levels = levelsBound; // a copy: the lambdas below capture it
    const bool byMonth = flagParam(call, "@ByMonth");

    const std::vector<db::ColumnInfo> columns = reportColumns(
        {column("ComNo", ftString, 30), column("ComNm", ftString, 100), column("YearMonthNo", ftString, 20), column("YearMonth", ftString, 20),
         column("SubjectTypeNo", ftString, 20), column("SubjectTypeName", ftString, 50)},
        "SubjectLevel", "SubjectLevelNm", levels, true);
    auto out = std::make_unique<RowsCursor>(columns);
    call.setReturnValue(0);
    // Without a company there is nothing to list, and the IN list of the queries below would be
    // empty. The caller still gets the full set of columns.
    if (companies.isEmpty()) return out;

    const Chart chart(sql);
    const QSet<QString> chosen = chart.chosen(CodesOfList(textParam(call, "@SubjectNo")));
    QHash<QString, QString> companyNames;
    {
        auto names = sql.open(QStringLiteral("SELECT ComNo, ComNm FROM TAF022"));
        while (names->next()) companyNames.insert(names->getString(0).trimmed(), names->isNull(1) ? QString() : names->getString(1).trimmed());
    }
    // The subject a row is grouped under: the one at the asked depth of its line, or the subject
    // itself when its line is shorter. At depth 2, a line of three gives index min(2, 3) - 1 = 1,
    // the second subject; a line of one gives index 0.
    const auto groupSubject = [&](const QString& subject) {
        const QStringList line = chart.line(subject);
        return line.isEmpty() ? subject : line.at(std::min<qsizetype>(levels, line.size()) - 1);
    };

    // The voucher rows of the months, in the order a ledger lists them.
    std::vector<Variant> args(companies.begin(), companies.end());
    // The values follow the question marks of the query: first the companies, then the first day
    // taken in, then the first day left out.
    args.emplace_back(DateTime::fromQDate(from));
    args.emplace_back(DateTime::fromQDate(before));
    QHash<QString, QString> typeNames;
    {
        auto types = sql.open(QStringLiteral("SELECT VoucherTypeNo, VoucherTypeName FROM TAF133"));
        while (types->next()) typeNames.insert(types->getString(0).trimmed(), types->isNull(1) ? QString() : types->getString(1).trimmed());
    }
    // A voucher counts as posted once EnterManNo is filled. The same condition is used for the
    // year's earlier movement below, so that both take in the same vouchers.
    const QString posted = withUnposted ? QString() : QStringLiteral(" AND V.EnterManNo IS NOT NULL AND V.EnterManNo <> ''");
    std::map<std::pair<QString, QString>, std::vector<Entry>> entries; // (company key, group subject)
    {
        // The sort by date is relied on later: the monthly walk moves one index forward through
        // each list and would misplace lines that came out of date order. The further sort columns
        // keep the lines of a voucher together.
        auto rows = sql.open(QStringLiteral("SELECT V.ComNo, V.VoucherDt, V.VoucherID, V.VoucherTypeNo, V.VoucherSn, V.ShiftToType, L.SubjectNo, "
                                            "L.Brief, L.JDOrientation, L.Sum FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID "
                                            "WHERE V.ComNo IN (%1) AND V.VoucherDt >= ? AND V.VoucherDt < ?%2 "
                                            "ORDER BY V.VoucherDt, V.VoucherTypeNo, V.VoucherSn, V.VoucherID, L.RowNo")
                                 .arg(parameterMarks(companies.size()), posted),
                             std::span<const Variant>(args));
        while (rows->next()) {
            const QString subject = rows->isNull(6) ? QString() : rows->getString(6).trimmed();
            // The subjects are filtered here rather than in the query, so a long choice of
            // subjects adds no parameters to it.
            if (!chosen.contains(subject)) continue;
            const QString company = rows->getString(0).trimmed();
            const Currency sum = rows->isNull(9) ? Currency() : rows->getCurrency(9);
            const bool credit = !rows->isNull(8) && rows->getInt64(8) == -1;
            const QString type = rows->isNull(3) ? QString() : rows->getString(3).trimmed();
            // The displayed number is the first character of the voucher type's name, a dash and
            // the serial number padded to four digits: serial 12 of a type whose name starts with
            // 记 gives 记-0012. A longer serial keeps all its digits, and a null one shows as 0000.
            const QString number = typeNames.value(type).left(1) + u'-' + QStringLiteral("%1").arg(rows->isNull(4) ? 0 : rows->getInt64(4), 4, 10, QLatin1Char('0'));
            // When companies are not a group, the company part of the key is empty and the lines
            // of all of them meet in one list, still in date order.
            entries[{byCompany ? company : QString(), groupSubject(subject)}].push_back(
                {rows->getDateTime(1).date(), rows->value(2), Variant(number), rows->value(7), rows->value(5), Variant(company), subject,
                 credit ? Currency() : sum, credit ? sum : Currency()});
        }
    }

    // Every group subject with the chosen subjects below it.
    std::map<QString, Subtree> groups;
    // A group holds only the chosen subjects, not everything below its head. If one third-level
    // subject is asked for at depth 1, its top subject heads the group, but the opening is worked
    // out from the chosen subject and those below it alone.
    for (const QString& subject : chosen) {
        Subtree& tree = groups[groupSubject(subject)];
        tree.subjects << subject;
        tree.side[subject] = chart.subjects.value(subject).side;
    }
    // The single empty key stands for all companies merged and matches the empty company part used
    // in the maps.
    const QStringList companyKeys = byCompany ? companies : QStringList{QString()};
    // What the year of the last month moved before the report's first month, per (company key, group subject).
    std::map<std::pair<QString, QString>, std::pair<Currency, Currency>> yearBefore;
    // Needed only when the report lies within one year and starts after January. For March to June
    // it reads January and February. For November to February the year columns count from January,
    // which lies inside the report, so there is nothing to fetch.
    if (from.year() == last.year() && from.month() > 1) {
        std::vector<Variant> yearArgs(companies.begin(), companies.end());
        yearArgs.emplace_back(DateTime::fromQDate(QDate(from.year(), 1, 1)));
        yearArgs.emplace_back(DateTime::fromQDate(from));
        auto rows = sql.open(QStringLiteral("SELECT V.ComNo, L.SubjectNo, L.JDOrientation, SUM(L.Sum) FROM TCC002 L INNER JOIN TCC001 V "
                                            "ON V.VoucherID = L.VoucherID WHERE V.ComNo IN (%1) AND V.VoucherDt >= ? AND V.VoucherDt < ?%2 "
                                            "GROUP BY V.ComNo, L.SubjectNo, L.JDOrientation")
                                 .arg(parameterMarks(companies.size()), posted),
                             std::span<const Variant>(yearArgs));
        while (rows->next()) {
            const QString subject = rows->isNull(1) ? QString() : rows->getString(1).trimmed();
            if (!chosen.contains(subject)) continue;
            // Debits go in the first figure and credits in the second; unlike the balance they are
            // not netted, as the report shows both.
            auto& sums = yearBefore[{byCompany ? rows->getString(0).trimmed() : QString(), groupSubject(subject)}];
            const Currency sum = rows->isNull(3) ? Currency() : rows->getCurrency(3);
            (!rows->isNull(2) && rows->getInt64(2) == -1 ? sums.second : sums.first) += sum;
        }
    }

    // With unposted vouchers shown, those before the first month open the groups as well (the stored balances hold posted ones only).
    std::map<std::pair<QString, QString>, Currency> unpostedBefore;
    // The lines read here are the unposted ones alone. Taking posted vouchers too would count them
    // twice, since the stored opening already has them.
    if (withUnposted) {
        std::vector<Variant> earlier(companies.begin(), companies.end());
        earlier.emplace_back(DateTime::fromQDate(from));
        auto rows = sql.open(QStringLiteral("SELECT V.ComNo, L.SubjectNo, L.JDOrientation, SUM(L.Sum) FROM TCC002 L INNER JOIN TCC001 V "
                                            "ON V.VoucherID = L.VoucherID WHERE V.ComNo IN (%1) AND V.VoucherDt < ? "
                                            "AND (V.EnterManNo IS NULL OR V.EnterManNo = '') GROUP BY V.ComNo, L.SubjectNo, L.JDOrientation")
                                 .arg(parameterMarks(companies.size())),
                             std::span<const Variant>(earlier));
        while (rows->next()) {
            const QString subject = rows->isNull(1) ? QString() : rows->getString(1).trimmed();
            if (!chosen.contains(subject)) continue;
            const Currency sum = rows->isNull(3) ? Currency() : rows->getCurrency(3);
            // Netted as debit minus credit, so that it can be added straight to the opening
            // balance.
            unpostedBefore[{byCompany ? rows->getString(0).trimmed() : QString(), groupSubject(subject)}] +=
                !rows->isNull(2) && rows->getInt64(2) == -1 ? -sum : sum;
        }
    }

    const QString openingText = ledgerPhrase(sql, OpeningRowPhrase);
    const auto monthText = [](const QDate& m) { return Variant(m.toString(QStringLiteral("yyyyMM"))); };
    // The map's order is the order of the report. Each key holds a list, so groups sharing a type
    // and code are put one after the other instead of replacing each other.
    std::map<GroupKey, std::vector<std::vector<Variant>>> rowsOf;
    for (const auto& [groupNo, tree] : groups) {
        // QHash::value returns a copy, or a default Subject for an unknown number; binding it to a
        // const reference keeps that copy alive through the loop.
        const Subject& head = chart.subjects.value(groupNo);
        const QStringList line = chart.line(groupNo);
        for (const QString& companyKey : companyKeys) {
            // A group without voucher lines is walked all the same, since its balance alone can
            // call for an opening row. The static empty list gives the reference below something
            // lasting to point at.
            const auto found = entries.find({companyKey, groupNo});
            static const std::vector<Entry> none;
            const std::vector<Entry>& moved = found == entries.end() ? none : found->second;
            // Debit minus credit before the first month. A merged group asks for the opening of
            // all companies at once, a separate one for its own company only.
            Currency balance = openingBefore(sql, companyKey.isEmpty() ? companies : QStringList{companyKey}, tree, from) +
                               unpostedBefore[{companyKey, groupNo}];
            // Copies, because they go on as running totals through the months.
            auto [yearDebit, yearCredit] = yearBefore[{companyKey, groupNo}];
            // Builds the columns in front of the row's own: company, month, subject type and the
            // subject line. The type is the group head's for voucher rows too, so that they fall
            // under the same heading as their opening row.
            const auto lead = [&](const QDate& month, const Variant& company, const QString& subject) {
                std::vector<Variant> row{company, company.isEmpty() ? Variant::null() : Variant(companyNames.value(company.toString())),
                                         byMonth ? monthText(month) : Variant::null(), byMonth ? monthText(month) : Variant::null(),
                                         Variant(head.type), Variant(chart.typeNames.value(head.type))};
                const QStringList of = chart.line(subject);
                for (int n = 1; n <= levels; ++n) {
                    // Levels below the end of a short line stay null but still take their two
                    // places; leaving them out would shift every later value into the wrong
                    // column.
                    if (n <= of.size() && n <= line.size()) {
                        const Subject& s = chart.subjects.value(of.at(n - 1));
                        row.emplace_back(of.at(n - 1));
                        row.emplace_back(s.code + u' ' + s.name);
                    } else {
                        row.emplace_back(Variant::null());
                        row.emplace_back(Variant::null());
                    }
                }
                return row;
            };
            size_t at = 0;
            for (QDate month = from; month < before; month = month.addMonths(1)) {
                // Without months as a group the first step reaches to the end of the report, so
                // the loop runs once over the whole range.
                const QDate next = byMonth ? month.addMonths(1) : before;
                const size_t first = at;
                while (at < moved.size() && moved[at].day < next) ++at;
                // Nothing brought forward, nothing moved and nothing in the year so far: the step
                // gets no rows at all. Once the year has movement, a month is listed even if its
                // balance is zero.
                if (balance == Currency() && first == at && yearDebit == Currency() && yearCredit == Currency()) {
                    // Steps to the month before next, so that the loop's own step lands on next.
                    // For January to March in one step, next is April, month becomes March and the
                    // loop ends at April.
                    month = next.addMonths(-1);
                    continue;
                }
                std::vector<std::vector<Variant>>& rows =
                    rowsOf[{companyKey, byMonth ? month.year() * 100 + month.month() : 0, head.type, head.code}];
                std::vector<Variant> opening = lead(month, companyKey.isEmpty() ? Variant::null() : Variant(companyKey), groupNo);
                // An opening balance is shown on one side only: -250 gives 0 in BeginLendSum, 250
                // in BeginLoadSum and -250 in EndLendSum. The year totals appear only when the
                // step starts in the year of the last month, the one year those columns cover.
                for (const Variant& v : {Variant(groupNo), Variant(head.name), Variant(DateTime::fromQDate(month)), Variant(openingText),
                                         Variant::null(), Variant(openingText), Variant(balance < Currency() ? Currency() : balance),
                                         Variant(balance < Currency() ? -balance : Currency()), Variant::null(), Variant::null(), Variant(balance),
                                         Variant::null(), Variant(month.year() == last.year() ? yearDebit : Currency()),
                                         Variant(month.year() == last.year() ? yearCredit : Currency()), Variant::null()})
                    opening.push_back(v);
                rows.push_back(std::move(opening));
                for (size_t i = first; i < at; ++i) {
                    const Entry& e = moved[i];
                    std::vector<Variant> row = lead(QDate(e.day.year(), e.day.month(), 1), e.company, e.subject);
                    // The group columns left the month empty; a voucher row still shows its own,
                    // while the opening row, which stands for the whole range, keeps none.
                    if (!byMonth) row[2] = row[3] = monthText(e.day);
                    const bool thisYear = e.day.year() == last.year();
                    // A voucher line without a shift type gets the text 0 while an opening row has
                    // null there, so the column also tells the two kinds of row apart.
                    for (const Variant& v : {Variant(e.subject), Variant(chart.subjects.value(e.subject).name), Variant(DateTime::fromQDate(e.day)),
                                             e.voucherNo, e.voucherId, e.brief, Variant::null(), Variant::null(), Variant(e.debit),
                                             Variant(e.credit), Variant(e.debit - e.credit), Variant::null(),
                                             Variant(thisYear ? e.debit : Currency()), Variant(thisYear ? e.credit : Currency()),
                                             e.shiftTo.isEmpty() ? Variant(QStringLiteral("0")) : e.shiftTo})
                        row.push_back(v);
                    rows.push_back(std::move(row));
                    // What the lines of this month add becomes the opening of the next one, which
                    // is why the balance is declared outside the month loop.
                    balance += e.debit - e.credit;
                    if (thisYear) {
                        yearDebit += e.debit;
                        yearCredit += e.credit;
                    }
                }
                // The year totals start again when the next step falls in another year: after
                // December, January opens with zero while the balance carries on.
                if (month.year() != next.year()) yearDebit = yearCredit = Currency();
                month = next.addMonths(-1);
            }
        }
    }
    // Numbered only now, when the map has settled the order, and appended last to match RowSn at
    // the end of the columns.
    int sn = 0;
    for (auto& [key, rows] : rowsOf)
        for (auto& row : rows) {
            row.emplace_back(++sn);
            out->addRow(std::move(row));
        }
    return out;
}

// A settlement party as the current-account report keys it: its kind followed
// by its number. The party lookup gives "kind_number": only the "_" after the
// kind goes, so that a number with "_" of its own keeps it.
QString partyKey(const QString& given)
{
    // For example WLDW_A_1 becomes WLDWA_1: the first four characters, then everything from the
    // sixth on. A text with none of the three prefixes comes back unchanged, so a key already in
    // the joined form passes through.
    for (const char* kind : {"WLDW_", "YG_", "GS_"})
        if (given.startsWith(QLatin1String(kind))) return given.left(int(qstrlen(kind)) - 1) + given.mid(int(qstrlen(kind)));
    return given;
}

// Lists settlement parties with their current-account rows. It has no stored balances to start
// from: it reads every matching voucher row up to the end of the last month, adds those before the
// first month into the opening, and keeps the rest as finished rows. There is no grouping by month
// and no year total.
std::unique_ptr<db::Cursor> currentAccountBalance(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const ReportRange range(call, sql, 0, "TCC001REPORT");
    const auto& [companies, from, last, before, withUnposted, byCompany, levelsBound] = range;
    const int levels = levelsBound; // a copy: the lambdas below capture it
    const QString kind = textParam(call, "@PartyKind").trimmed();
    if (!kind.isEmpty() && kind != u"WLDW" && kind != u"YG" && kind != u"GS") throw EDatabaseError(QStringLiteral("结算人类型“%1”无效。").arg(kind));
    // Brought to the same joined form as the keys made from the voucher rows below; an empty set
    // means all parties.
    QSet<QString> parties;
    for (const QString& given : CodesOfList(textParam(call, "@Parties"))) parties.insert(partyKey(given));

    const std::vector<db::ColumnInfo> columns = reportColumns(
        {column("ComNo", ftString, 30), column("ComNm", ftString, 100), column("SquareManTypeNo", ftString, 10), column("SquareManNo", ftString, 40),
         column("SquareManCode", ftString, 50), column("SquareManName", ftString, 500), column("SubjectTypeNo", ftString, 20),
         column("SubjectTypeName", ftString, 50)},
        "SubSubjectNo", "SubSubjectName", levels, false);
    auto out = std::make_unique<RowsCursor>(columns);
    call.setReturnValue(0);
    int sn = 0;
    if (companies.isEmpty()) return out;

    const Chart chart(sql);
    QSet<QString> chosen = chart.chosen(CodesOfList(textParam(call, "@SubjectNo")));
    {
        QSet<QString> current;
        auto marked = sql.open(QStringLiteral("SELECT SubjectNo FROM TAF134 WHERE CACalcMark = 1"));
        while (marked->next()) current.insert(marked->getString(0).trimmed());
        // Only subjects marked for current accounts count. One that is named but not marked drops
        // out without a message, unlike an unknown one, which chosen refuses.
        chosen &= current;
    }
    QHash<QString, QString> companyNames, typeNames;
    QHash<QString, std::pair<QString, QString>> partyNames; // kind + number -> code, name
    {
        auto names = sql.open(QStringLiteral("SELECT ComNo, ComNm FROM TAF022"));
        while (names->next()) companyNames.insert(names->getString(0).trimmed(), names->isNull(1) ? QString() : names->getString(1).trimmed());
        names = sql.open(QStringLiteral("SELECT VoucherTypeNo, VoucherTypeName FROM TAF133"));
        while (names->next()) typeNames.insert(names->getString(0).trimmed(), names->isNull(1) ? QString() : names->getString(1).trimmed());
        names = sql.open(QStringLiteral("SELECT SquareManTypeNo, SquareManNo, SquareManCode, SquareManName FROM VAF120"));
        while (names->next())
            partyNames.insert(names->getString(0).trimmed() + names->getString(1).trimmed(),
                              {names->isNull(2) ? QString() : names->getString(2).trimmed(), names->isNull(3) ? QString() : names->getString(3).trimmed()});
    }
    const auto groupSubject = [&](const QString& subject) {
        // At depth 0 every subject gets the same empty group, so a party has one opening and one
        // run of rows across all its subjects.
        if (levels == 0) return QString();
        const QStringList line = chart.line(subject);
        return line.isEmpty() ? subject : line.at(std::min<qsizetype>(levels, line.size()) - 1);
    };

    // Every voucher row of the current-account subjects up to the last month: those before the first month open the groups.
    std::vector<Variant> args(companies.begin(), companies.end());
    // The date comes before the optional party kind, as its question mark does: the kind is part
    // of the terms appended after the date condition.
    args.emplace_back(DateTime::fromQDate(before));
    QString terms = withUnposted ? QString() : QStringLiteral(" AND V.EnterManNo IS NOT NULL AND V.EnterManNo <> ''");
    if (!kind.isEmpty()) {
        terms += QStringLiteral(" AND L.SquareManTypeNo = ?");
        args.emplace_back(kind);
    }
    using Key = std::tuple<QString, QString, QString, QString>; // company, party, subject type, group subject code
    // Carries the company, party and subject next to the key, because the key holds the subject's
    // type and code for sorting, not the number needed to look it up again.
    struct Group {
        QString company, party, subject;
        Currency opening;
        std::vector<std::vector<Variant>> rows;
    };
    std::map<Key, Group> groups;
    // There is no lower date bound, since the opening is the sum of everything earlier. The time
    // this takes therefore grows with the whole history of the companies, not with the months
    // asked for.
    auto rows = sql.open(QStringLiteral("SELECT V.ComNo, V.VoucherDt, V.VoucherID, V.VoucherTypeNo, V.VoucherSn, L.SquareManTypeNo, L.SquareManNo, "
                                        "L.SubjectNo, L.Brief, L.JDOrientation, L.Sum FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID "
                                        "WHERE V.ComNo IN (%1) AND V.VoucherDt < ?%2 "
                                        "ORDER BY V.VoucherDt, V.VoucherTypeNo, V.VoucherSn, V.VoucherID, L.RowNo")
                             .arg(parameterMarks(companies.size()), terms),
                         std::span<const Variant>(args));
    const auto text = [&](int i) { return rows->isNull(i) ? QString() : rows->getString(i).trimmed(); };
    while (rows->next()) {
        const QString subject = text(7), party = text(5) + text(6);
        if (!chosen.contains(subject) || (!parties.isEmpty() && !parties.contains(party))) continue;
        const QString company = text(0), group = groupSubject(subject);
        // At depth 0 the row's own subject stands in as head, but the key then leaves type and
        // code empty, so it does not split the group.
        const Subject& head = chart.subjects.value(group.isEmpty() ? subject : group);
        Group& g = groups[{byCompany ? company : QString(), party, levels ? head.type : QString(), levels ? head.code : QString()}];
        g.company = byCompany ? company : QString();
        g.party = party;
        g.subject = group;
        const Currency sum = rows->isNull(10) ? Currency() : rows->getCurrency(10);
        const bool credit = !rows->isNull(9) && rows->getInt64(9) == -1;
        const QDate day = rows->getDateTime(1).date();
        // Earlier rows only move the opening, netted as debit minus credit. A group can come into
        // being here and never get a row of its own.
        if (day < from) {
            g.opening += credit ? -sum : sum;
            continue;
        }
        const Currency debit = credit ? Currency() : sum, creditSum = credit ? sum : Currency();
        const Subject& own = chart.subjects.value(subject);
        // The type comes from the row's own subject, not from the group's head, so it is filled at
        // depth 0 as well, where the opening row has null.
        std::vector<Variant> row{Variant(company), Variant(companyNames.value(company)), Variant(text(5)), Variant(party),
                                 Variant(partyNames.value(party).first), Variant(partyNames.value(party).second), Variant(own.type),
                                 Variant(chart.typeNames.value(own.type))};
        const QStringList line = chart.line(subject);
        for (int n = 1; n <= levels; ++n) {
            row.emplace_back(n <= line.size() ? Variant(line.at(n - 1)) : Variant::null());
            row.emplace_back(n <= line.size() ? Variant(chart.subjects.value(line.at(n - 1)).code + u' ' + chart.subjects.value(line.at(n - 1)).name)
                                              : Variant::null());
        }
        const QString number = typeNames.value(text(3)).left(1) + u'-' + QStringLiteral("%1").arg(rows->isNull(4) ? 0 : rows->getInt64(4), 4, 10, QLatin1Char('0'));
        for (const Variant& v : {Variant(subject), Variant(own.name), Variant(DateTime::fromQDate(day)), Variant(number), rows->value(2), rows->value(8),
                                 Variant::null(), Variant::null(), Variant(debit), Variant(creditSum), Variant(debit - creditSum), Variant::null()})
            row.push_back(v);
        g.rows.push_back(std::move(row));
    }
    rows.reset();

    const QString openingText = ledgerPhrase(sql, OpeningRowPhrase);
    for (auto& [key, g] : groups) {
        // A party settled before the first month is left out: 500 debited and 500 credited earlier
        // make an opening of zero, and without later rows there is nothing to show.
        if (g.opening == Currency() && g.rows.empty()) continue;
        const Subject& head = chart.subjects.value(g.subject);
        // The group keeps only the joined key, so its kind is read back from the front of it;
        // whatever starts with neither of the first two is put under GS.
        const QString kindOf = g.party.startsWith(u"WLDW") ? QStringLiteral("WLDW") : g.party.startsWith(u"YG") ? QStringLiteral("YG") : QStringLiteral("GS");
        std::vector<Variant> opening{g.company.isEmpty() ? Variant::null() : Variant(g.company),
                                     g.company.isEmpty() ? Variant::null() : Variant(companyNames.value(g.company)),
                                     Variant(kindOf), Variant(g.party), Variant(partyNames.value(g.party).first),
                                     Variant(partyNames.value(g.party).second), levels ? Variant(head.type) : Variant::null(),
                                     levels ? Variant(chart.typeNames.value(head.type)) : Variant::null()};
        const QStringList line = chart.line(g.subject);
        for (int n = 1; n <= levels; ++n) {
            opening.emplace_back(n <= line.size() ? Variant(line.at(n - 1)) : Variant::null());
            opening.emplace_back(n <= line.size() ? Variant(chart.subjects.value(line.at(n - 1)).code + u' ' + chart.subjects.value(line.at(n - 1)).name)
                                                  : Variant::null());
        }
        // Twelve values in the order of the shared columns, without the three for the year. At
        // depth 0 the subject's number and name are null, as the row stands for several subjects.
        for (const Variant& v : {g.subject.isEmpty() ? Variant::null() : Variant(g.subject), g.subject.isEmpty() ? Variant::null() : Variant(head.name),
                                 Variant(DateTime::fromQDate(from)), Variant(openingText), Variant::null(), Variant(openingText),
                                 Variant(g.opening < Currency() ? Currency() : g.opening), Variant(g.opening < Currency() ? -g.opening : Currency()),
                                 Variant::null(), Variant::null(), Variant(g.opening), Variant::null()})
            opening.push_back(v);
        // The groups already come in report order, so the numbers can be given while writing: the
        // opening row first, then its voucher rows.
        opening.emplace_back(++sn);
        out->addRow(std::move(opening));
        for (auto& row : g.rows) {
            row.emplace_back(++sn);
            out->addRow(std::move(row));
        }
    }
    return out;
}

// The month of each company's stored openings of auxiliary items (yyyy*100+mm); a company
// without any, or one whose openings begin after the first month, is refused by name.
std::map<QString, int> itemOpeningMonths(ProcSql& sql, const QStringList& companies, const QDate& from, const QHash<QString, QString>& names)
{
    // After a normal return each company asked for has an entry. The auxiliary item report relies
    // on this when it looks months up with at, which throws for a missing key.
    std::map<QString, int> months;
    auto rows = sql.open(QStringLiteral("SELECT ComNo, MIN(YearFen * 100 + MonthFen) FROM TCC025 WHERE OpeningKind = 1 AND ComNo IN (%1) GROUP BY ComNo")
                             .arg(parameterMarks(companies.size())),
                         std::span<const Variant>(std::vector<Variant>(companies.begin(), companies.end())));
    while (rows->next())
        if (!rows->isNull(1)) months[rows->getString(0).trimmed()] = int(rows->getInt64(1));
    rows.reset();
    const bool several = companies.size() > 1;
    // All companies are checked before anything is thrown, so one message names every company
    // concerned. Missing openings are reported ahead of late ones, and with a single company its
    // name is left out.
    QStringList missing, late;
    for (const QString& c : companies) {
        const auto found = months.find(c);
        if (found == months.end()) {
            missing << names.value(c, c);
            continue;
        }
        // Months compare as plain numbers: an opening in March 2024 is 202403, so a report from
        // January, 202401, is refused, as no balance is known that far back.
        if (from.year() * 100 + from.month() < found->second)
            late << (several ? names.value(c, c) : QString()) + QStringLiteral("起始日期不能小于辅助核算期初日期%1年%2月！")
                                                                     .arg(found->second / 100)
                                                                     .arg(found->second % 100, 2, 10, QLatin1Char('0'));
    }
    if (!missing.isEmpty())
        throw EDatabaseError((several ? missing.join(u'、') : QString()) + QStringLiteral("未录入辅助核算期初，请先录入辅助核算期初再制表。"));
    if (!late.isEmpty()) throw EDatabaseError(late.join(u'\n'));
    return months;
}

// Groups voucher lines by auxiliary item and, if asked, by subject. A group's opening is the
// company's stored item opening plus the voucher lines from that opening month up to the first
// month of the report; from there the months are walked as in subjectBalance.
std::unique_ptr<db::Cursor> itemStatistics(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const ReportRange range(call, sql, 0, "TCC025_Report");
    const auto& [companies, from, last, before, withUnposted, byCompany, levelsBound] = range;
    const int levels = levelsBound; // a copy: the lambdas below capture it
    const bool byMonth = flagParam(call, "@ByMonth");
    // Unlike the subject depth, the item depth cannot be 0, since the item is what the report is
    // about; left blank it is 1.
    const int itemLevels = textParam(call, "@ItemLevels").trimmed().isEmpty() ? 1 : intParam(call, "@ItemLevels");
    if (itemLevels < 1 || itemLevels > MaxLevels) throw EDatabaseError(QStringLiteral("核算项目级次%1无效。").arg(itemLevels));

    std::vector<db::ColumnInfo> lead{column("ComNo", ftString, 30), column("ComNm", ftString, 100), column("YearMonthNo", ftString, 20),
                                     column("YearMonth", ftString, 20)};
    for (int n = 1; n <= itemLevels; ++n) {
        db::ColumnInfo no = column("", ftString, 30), name = column("", ftString, 200);
        no.name = QStringLiteral("CalcProjNo%1").arg(n);
        name.name = QStringLiteral("CalcProjName%1").arg(n);
        lead.push_back(no);
        lead.push_back(name);
    }
    auto out = std::make_unique<RowsCursor>(reportColumns(lead, "SubjectLevel", "SubjectLevelNm", levels, true));
    call.setReturnValue(0);
    // With @ColumnsOnly the caller gets the columns before any check of the openings, so a layout
    // can be had for companies without them. The dates and depths have been checked by then and
    // must still be valid.
    if (companies.isEmpty() || flagParam(call, "@ColumnsOnly")) return out;

    QHash<QString, QString> companyNames;
    {
        auto names = sql.open(QStringLiteral("SELECT ComNo, ComNm FROM TAF022"));
        while (names->next()) companyNames.insert(names->getString(0).trimmed(), names->isNull(1) ? QString() : names->getString(1).trimmed());
    }
    const std::map<QString, int> openingMonths = itemOpeningMonths(sql, companies, from, companyNames);
    const Chart chart(sql);
    const QHash<QString, Subject> items = auxiliaryItems(sql);
    const QSet<QString> subjects = chart.chosen(CodesOfList(textParam(call, "@SubjectNo")));
    const QSet<QString> chosenItems = Chart::chosenIn(items, CodesOfList(textParam(call, "@CalcProjNo")), QStringLiteral("核算项目“%1”不存在。"));
    // The same rule for both trees: the node at the asked depth, or the deepest there is. An empty
    // line or depth 0 gives an empty key, which merges everything into one group.
    const auto groupOf = [](const QStringList& line, int depth) { return line.isEmpty() || depth == 0 ? QString() : line.at(std::min<qsizetype>(depth, line.size()) - 1); };
    const auto groupSubject = [&](const QString& s) { return groupOf(chart.line(s), levels); };
    const auto groupItem = [&](const QString& i) { return groupOf(Chart::lineIn(items, i), itemLevels); };

    // Per group (company key, item, subject): the balance and the year's movement before the first month, and the rows of the months.
    using Key = std::tuple<QString, QString, QString>;
    // The opening is netted, but the year's debits and credits stay apart, because they go into
    // two columns.
    struct Group {
        Currency opening, yearDebit, yearCredit;
        std::vector<Entry> moved;
    };
    std::map<Key, Group> groups;
    {
        auto rows = sql.open(QStringLiteral("SELECT ComNo, ProjNo, SubjectID, YearFen * 100 + MonthFen, StartDebitAddup, StartLendAddup FROM TCC025 "
                                            "WHERE OpeningKind = 1 AND ComNo IN (%1)")
                                 .arg(parameterMarks(companies.size())),
                             std::span<const Variant>(std::vector<Variant>(companies.begin(), companies.end())));
        const auto text = [&](int i) { return rows->isNull(i) ? QString() : rows->getString(i).trimmed(); };
        while (rows->next()) {
            const QString company = text(0), item = text(1), subject = text(2);
            // Takes only the rows of the company's first opening month. A later opening would
            // count again what the vouchers since the first one already bring.
            if (!chosenItems.contains(item) || !subjects.contains(subject) || int(rows->getInt64(3)) != openingMonths.at(company)) continue;
            const Currency debit = rows->isNull(4) ? Currency() : rows->getCurrency(4), credit = rows->isNull(5) ? Currency() : rows->getCurrency(5);
            // Mind the names: StartLendAddup is taken as the credit here, while LendSum in the
            // result carries debits.
            groups[{byCompany ? company : QString(), groupItem(item), groupSubject(subject)}].opening += debit - credit;
        }
    }
    // The query has one lower bound for all companies, so it starts at the earliest opening month;
    // the seed is higher than any year and month. With openings in 202401 and 202403 it reads from
    // 2024-01-01.
    int earliest = 999999;
    for (const auto& [c, month] : openingMonths) earliest = std::min(earliest, month);
    QHash<QString, QString> typeNames;
    {
        auto types = sql.open(QStringLiteral("SELECT VoucherTypeNo, VoucherTypeName FROM TAF133"));
        while (types->next()) typeNames.insert(types->getString(0).trimmed(), types->isNull(1) ? QString() : types->getString(1).trimmed());
    }
    // Every voucher row with an item from the earliest opening month on: those before the first month open their groups.
    std::vector<Variant> args(companies.begin(), companies.end());
    args.emplace_back(DateTime::fromQDate(QDate(earliest / 100, earliest % 100, 1)));
    args.emplace_back(DateTime::fromQDate(before));
    const QString posted = withUnposted ? QString() : QStringLiteral(" AND V.EnterManNo IS NOT NULL AND V.EnterManNo <> ''");
    auto rows = sql.open(QStringLiteral("SELECT V.ComNo, V.VoucherDt, V.VoucherID, V.VoucherTypeNo, V.VoucherSn, V.ShiftToType, L.SubjectNo, "
                                        "L.Brief, L.JDOrientation, L.Sum, L.CalcProjNo FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID "
                                        "WHERE V.ComNo IN (%1) AND V.VoucherDt >= ? AND V.VoucherDt < ? AND L.CalcProjNo IS NOT NULL%2 "
                                        "ORDER BY V.VoucherDt, V.VoucherTypeNo, V.VoucherSn, V.VoucherID, L.RowNo")
                             .arg(parameterMarks(companies.size()), posted),
                         std::span<const Variant>(args));
    const auto text = [&](int i) { return rows->isNull(i) ? QString() : rows->getString(i).trimmed(); };
    while (rows->next()) {
        const QString company = text(0), subject = text(6), item = text(10);
        if (!chosenItems.contains(item) || !subjects.contains(subject)) continue;
        const QDate day = rows->getDateTime(1).date();
        // The second half of that bound: a company whose opening is 202403 skips its January and
        // February lines, as they come before the balance its opening gives.
        if (day.year() * 100 + day.month() < openingMonths.at(company)) continue;
        const Currency sum = rows->isNull(9) ? Currency() : rows->getCurrency(9);
        const bool credit = !rows->isNull(8) && rows->getInt64(8) == -1;
        Group& g = groups[{byCompany ? company : QString(), groupItem(item), groupSubject(subject)}];
        if (day < from) {
            g.opening += credit ? -sum : sum;
            // A report from March to May 2024 counts a debit of 30 in February both in the opening
            // and in the year's debits, but one of December 2023 in the opening alone. If the
            // report crosses into another year, nothing is kept, since that year starts inside it.
            if (from.year() == last.year() && day.year() == from.year()) (credit ? g.yearCredit : g.yearDebit) += sum;
            continue;
        }
        const QString number = typeNames.value(text(3)).left(1) + u'-' + QStringLiteral("%1").arg(rows->isNull(4) ? 0 : rows->getInt64(4), 4, 10, QLatin1Char('0'));
        Entry e{day, rows->value(2), Variant(number), rows->value(7), rows->value(5), Variant(company), subject, credit ? Currency() : sum, credit ? sum : Currency()};
        e.item = item;
        g.moved.push_back(std::move(e));
    }
    rows.reset();

    const QString openingText = ledgerPhrase(sql, OpeningRowPhrase);
    const auto monthText = [](const QDate& m) { return Variant(m.toString(QStringLiteral("yyyyMM"))); };
    // The group columns of a row: its company, month, item line and subject line, each down to the group's depth.
    const auto leadOf = [&](const Variant& company, const QDate& month, const QString& item, int itemDepth, const QString& subject, int subjectDepth) {
        // The month is filled in for every row here; the opening row clears it again when months
        // are not a group.
        std::vector<Variant> row{company, company.isEmpty() ? Variant::null() : Variant(companyNames.value(company.toString())), monthText(month),
                                 monthText(month)};
        const QStringList itemLine = Chart::lineIn(items, item), subjectLine = chart.line(subject);
        for (int n = 1; n <= itemLevels; ++n) {
            // The depth passed in caps the levels besides the line's own length. Past either limit
            // the two columns are filled with null, to keep the later ones in place.
            const bool has = n <= itemLine.size() && n <= itemDepth;
            const Subject& i = items.value(has ? itemLine.at(n - 1) : QString());
            row.emplace_back(has ? Variant(itemLine.at(n - 1)) : Variant::null());
            row.emplace_back(has ? Variant(i.code + u' ' + i.name) : Variant::null());
        }
        for (int n = 1; n <= levels; ++n) {
            const bool has = n <= subjectLine.size() && n <= subjectDepth;
            const Subject& s = chart.subjects.value(has ? subjectLine.at(n - 1) : QString());
            row.emplace_back(has ? Variant(subjectLine.at(n - 1)) : Variant::null());
            row.emplace_back(has ? Variant(s.code + u' ' + s.name) : Variant::null());
        }
        return row;
    };
    int sn = 0;
    // The map's order is the report's: company, item number, subject number. No later sort is
    // needed, so rows are numbered as they are written.
    for (auto& [key, g] : groups) {
        const auto& [companyKey, itemNo, subjectNo] = key;
        // The opening row is filled down to its group's own level. An empty subject at depth 0 has
        // an empty line and so a depth of 0.
        const int itemDepth = int(Chart::lineIn(items, itemNo).size()), subjectDepth = int(chart.line(subjectNo).size());
        Currency balance = g.opening, yearDebit = g.yearDebit, yearCredit = g.yearCredit;
        size_t at = 0;
        for (QDate month = from; month < before; month = month.addMonths(1)) {
            const QDate next = byMonth ? month.addMonths(1) : before;
            const size_t first = at;
            while (at < g.moved.size() && g.moved[at].day < next) ++at;
            // The year totals belong to the test: an item that balances to zero but moved earlier
            // in the year is still listed, so that its year columns are not lost.
            if (balance == Currency() && first == at && yearDebit == Currency() && yearCredit == Currency()) {
                month = next.addMonths(-1);
                continue;
            }
            std::vector<Variant> opening = leadOf(companyKey.isEmpty() ? Variant::null() : Variant(companyKey), month, itemNo, itemDepth, subjectNo, subjectDepth);
            if (!byMonth) opening[2] = opening[3] = Variant::null();
            const Subject& head = chart.subjects.value(subjectNo);
            // RowSn is the last value of this list, while subjectBalance adds it only after
            // sorting.
            for (const Variant& v : {subjectNo.isEmpty() ? Variant::null() : Variant(subjectNo), subjectNo.isEmpty() ? Variant::null() : Variant(head.name),
                                     Variant(DateTime::fromQDate(month)), Variant(openingText), Variant::null(), Variant(openingText),
                                     Variant(balance < Currency() ? Currency() : balance), Variant(balance < Currency() ? -balance : Currency()),
                                     Variant::null(), Variant::null(), Variant(balance), Variant::null(),
                                     Variant(month.year() == last.year() ? yearDebit : Currency()),
                                     Variant(month.year() == last.year() ? yearCredit : Currency()), Variant::null(), Variant(++sn)})
                opening.push_back(v);
            out->addRow(std::move(opening));
            for (size_t i = first; i < at; ++i) {
                const Entry& e = g.moved[i];
                // Voucher rows show their own item and subject down to the report's full depth.
                // Their leading columns agree with the opening row's, since the group was taken
                // from the same lines.
                std::vector<Variant> row = leadOf(e.company, QDate(e.day.year(), e.day.month(), 1), e.item, itemLevels, e.subject, levels);
                const bool thisYear = e.day.year() == last.year();
                for (const Variant& v : {Variant(e.subject), Variant(chart.subjects.value(e.subject).name), Variant(DateTime::fromQDate(e.day)), e.voucherNo,
                                         e.voucherId, e.brief, Variant::null(), Variant::null(), Variant(e.debit), Variant(e.credit),
                                         Variant(e.debit - e.credit), Variant::null(), Variant(thisYear ? e.debit : Currency()),
                                         Variant(thisYear ? e.credit : Currency()), e.shiftTo.isEmpty() ? Variant(QStringLiteral("0")) : e.shiftTo, Variant(++sn)})
                    row.push_back(v);
                out->addRow(std::move(row));
                balance += e.debit - e.credit;
                if (thisYear) {
                    yearDebit += e.debit;
                    yearCredit += e.credit;
                }
            }
            // The running balance is kept across the turn of the year; only the year's debits and
            // credits begin again.
            if (month.year() != next.year()) yearDebit = yearCredit = Currency();
            month = next.addMonths(-1);
        }
    }
    return out;
}

} // namespace balancereport

// Ties each report to the name it is called by and declares its parameters. The functions ask for
// parameters by name, so a spelling changed here has to change there too.
std::vector<ProcedureDefinition> subjectBalanceReportProcedures()
{
    // The lists differ where the reports do: parties and their kind belong to the current accounts
    // only, the month switch to the other two, and item depth and @ColumnsOnly to the auxiliary
    // items. The lists of companies, subjects, parties and items are single strings of up to 4000
    // characters.
    return {{QStringLiteral("RCC003"),
             {returnValue(), input("@BeginDate", ftDateTime), input("@EndDate", ftDateTime), input("@ComNo", ftString, 4000),
              input("@SubjectNo", ftString, 4000), input("@WithUnposted", ftInteger), input("@ByCompany", ftInteger), input("@ByMonth", ftInteger),
              input("@Levels", ftInteger)},
             balancereport::subjectBalance},
            {QStringLiteral("RCC001_Balance"),
             {returnValue(), input("@BeginDate", ftDateTime), input("@EndDate", ftDateTime), input("@ComNo", ftString, 4000),
              input("@SubjectNo", ftString, 4000), input("@PartyKind", ftString, 10), input("@Parties", ftString, 4000),
              input("@WithUnposted", ftInteger), input("@ByCompany", ftInteger), input("@Levels", ftInteger)},
             balancereport::currentAccountBalance},
            {QStringLiteral("RCC025"),
             {returnValue(), input("@BeginDate", ftDateTime), input("@EndDate", ftDateTime), input("@ComNo", ftString, 4000),
              input("@CalcProjNo", ftString, 4000), input("@SubjectNo", ftString, 4000), input("@WithUnposted", ftInteger),
              input("@ByCompany", ftInteger), input("@ByMonth", ftInteger), input("@Levels", ftInteger), input("@ItemLevels", ftInteger),
              input("@ColumnsOnly", ftInteger)},
             balancereport::itemStatistics}};
}

} // namespace orvia::procedures
