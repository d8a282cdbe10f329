/*
 * Turns a calculated set of report values into stored bills with their lines, and offers entries
 * that run the calculation first. Both stores go the same way: they collect the errors, cut the
 * range into months and draw the bill numbers, and only then open one transaction that deletes
 * earlier bills and inserts new ones. The statement store works month by month. The user-report
 * store first lays the figures out in one flat array by month, unit and cell, then builds large
 * inserts from it. The template lookup stands apart and only reads.
 */
#include "framework/data/formula/StoredResults.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QPair>
#include <QSet>

#include <algorithm>

namespace orvia::formula {

namespace {

// Months are compared and stored by their first day, so two dates of one month become equal here.
QDate firstOf(const QDate& d) { return QDate(d.year(), d.month(), 1); }
Variant dayValue(const QDate& d) { return DateTime::fromQDate(d); }

// Both end months are included and the days do not matter: 2008-01-15 to 2008-03-02 gives
// 2008-01-01, 2008-02-01 and 2008-03-01. An end in an earlier month than the begin gives an empty
// list.
std::vector<QDate> monthsOf(const QDate& begin, const QDate& end)
{
    std::vector<QDate> out;
    for (QDate m = firstOf(begin); m <= firstOf(end); m = m.addMonths(1)) out.push_back(m);
    return out;
}

// Draws `count` numbers in one go; the callers pair them by index with their months or bills. With
// nothing to write it returns before a TBillNumber is made.
std::vector<Variant> draw(TADOConnection& connection, const QString& key, uint8_t kind, size_t count)
{
    if (count == 0) return {};
    TBillNumber numbers(&connection, key, kind);
    return numbers.DrawSequence(int(count));
}

// Rows to a statement of the stored bills and lines, within the data
// server's 2100 values of one statement: a bill binds seven, a line's four
// literals are bound again by the server. The lines are the system's own
// numbers and codes read from the database, written as literals: tens of
// thousands of them bound one by one cost more than the writing itself.
constexpr size_t LinesPerInsert = 500;
constexpr size_t BillsPerInsert = 300;

// Runs the writes in one transaction of the connection: all or nothing.
void inTransaction(TADOConnection& connection, const std::function<void()>& writes)
{
    // Begun outside the try, so a transaction that could not be opened is not rolled back.
    connection.BeginTrans();
    try {
        writes();
        // Inside the try, so a failed commit also reaches the rollback. The exception then goes on
        // to the caller, who gets no StoreResult at all.
        connection.CommitTrans();
    } catch (...) {
        connection.RollbackTrans();
        throw;
    }
}

// A value with neither a figure nor an error text also becomes Currency(), yet errorsOf does not
// list it, since it goes by the error text alone.
Currency figureOf(const ReportValue& v) { return v.error.isEmpty() ? v.value.value_or(Currency()) : Currency(); }

// Reads the whole value set before the stores match anything to a month, unit or cell, so the list
// can name cells for which no line is written.
std::vector<CellError> errorsOf(const ReportValueSet& values, const QString& report)
{
    std::vector<CellError> out;
    for (const ReportValue& v : values.Records())
        if (!v.error.isEmpty()) out.push_back({report, v.row, v.column, v.names, v.error});
    return out;
}

} // namespace

StoreResult StoreStatementFigures(TADOConnection& connection, const ReportValueSet& values, const QString& templateNo, const QDate& begin,
                                  const QDate& end, const QString& company, const StoreOptions& options)
{
    StoreResult out;
    out.errors = errorsOf(values, templateNo);
    const std::vector<QDate> months = monthsOf(begin, end);
    // One number for each month, drawn before the transaction begins; numbers[i] belongs to
    // months[i].
    const std::vector<Variant> numbers = draw(connection, QStringLiteral("TAC070"), 1, months.size());
    const DateTime now = GetServerDateTime(&connection);
    inTransaction(connection, [&] {
        for (size_t i = 0; i < months.size(); ++i) {
            const QDate m = months[i];
            // Called inside the open transaction: an exception from it on the third month also
            // undoes the two months already written.
            if (options.beforeMonth) options.beforeMonth(m);
            const bills::SqlArgs key = {{QStringLiteral("T"), templateNo}, {QStringLiteral("C"), company}, {QStringLiteral("M"), dayValue(m)}};
            // The lines go before their bills because the subselect finds them through TAC070.
            // Were the bills deleted first, it would match nothing and the old lines would stay
            // behind.
            bills::execute(connection,
                           QStringLiteral("DELETE FROM TAC071 WHERE FinanceDataID IN (SELECT FinanceDataID FROM TAC070 WHERE "
                                          "ReportTemplateNo = :T AND ComNo = :C AND YearMonth = :M)"),
                           key);
            bills::execute(connection, QStringLiteral("DELETE FROM TAC070 WHERE ReportTemplateNo = :T AND ComNo = :C AND YearMonth = :M"), key);
            bills::execute(connection,
                           QStringLiteral("INSERT INTO TAC070 (FinanceDataID, ReportTemplateNo, ComNo, YearMonth, EstabReportManNo, "
                                          "EstabReportDt) VALUES (:N, :T, :C, :M, :O, :D)"),
                           {{QStringLiteral("N"), numbers[i].toIntOr(0)}, {QStringLiteral("T"), templateNo}, {QStringLiteral("C"), company},
                            {QStringLiteral("M"), dayValue(m)}, {QStringLiteral("O"), options.operatorNo}, {QStringLiteral("D"), now}});
            // Has to equal the period text of the calculated values, with the month in two digits:
            // 2008-02-01 gives "2008年02月". The comparison takes the whole of `names`, so a value
            // whose names hold anything more than the month is passed over.
            const QString name = m.toString(QStringLiteral("yyyy年MM月"));
            for (const ReportValue& v : values.Records())
                if (v.names == name)
                    bills::execute(connection, QStringLiteral("INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (:N, :P, :S)"),
                                   {{QStringLiteral("N"), numbers[i].toIntOr(0)}, {QStringLiteral("P"), v.row}, {QStringLiteral("S"), figureOf(v)}});
            ++out.months;
        }
    });
    // Reached only after the commit; any failure leaves by the exception instead.
    out.stored = true;
    return out;
}

StoreResult CalculateStatement(TADOConnection& connection, const QString& templateNo, const QString& company, const QDate& begin,
                               const QDate& end, bool includeEntered, const StoreOptions& options)
{
    RunArguments args;
    args.report = templateNo;
    args.begin = firstOf(begin);
    // The last day of the end month, found by stepping to the next month's first day and one day
    // back: 2008-02-10 becomes 2008-02-01, then 2008-03-01, then 2008-02-29.
    args.end = firstOf(end).addMonths(1).addDays(-1);
    args.grouping = QStringLiteral("JQ_1");
    args.parameters = QStringLiteral("ComNo='%1';ifHasEnter=%2").arg(company).arg(includeEntered ? 1 : 0);
    ReportCalculation calculation(connection);
    const auto values = calculation.CalculateReportValues(args);
    return StoreStatementFigures(connection, *values, templateNo, args.begin, args.end, company, options);
}

// Compares by month, so a template starting on 2008-02-25 already counts for 2008-02-20. With
// starts in 2008-01 and 2008-03, a date in 2008-02 finds the first, as the second lies after the
// month.
QString FindStatementTemplate(TADOConnection& connection, int objectNo, const QDate& date)
{
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT TemplateNo, StartDt FROM TAC061 WHERE ReportObjectNo = :O ORDER BY TemplateNo"),
                                {{QStringLiteral("O"), objectNo}});
    QString found;
    QDate latest;
    const QDate month = firstOf(date);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // A template without a start date counts as starting in 1900, so one with a later start
        // that is already in force wins over it.
        const QDate start = rows->Fields(1).IsNull() ? QDate(1900, 1, 1) : firstOf(rows->Fields(1).AsDateTime().toQDateTime(Qt::UTC).date());
        // With equal start months the one read first stays, which is the lowest TemplateNo by the
        // query's order.
        if (start > month || (found.size() && start <= latest)) continue;
        found = rows->Fields(0).AsString();
        latest = start;
    }
    return found;
}

// Works in stages: read the units, find hand-entered bills, number the report's cells, place the
// figures, then write. The reading and the question to the user come before the transaction, so it
// is not held open while an answer is awaited.
StoreResult StoreReportData(TADOConnection& connection, const QString& report, const QStringList& codes, const QDate& begin,
                            const QDate& end, const ReportValueSet& values, RunMode mode, const StoreOptions& options)
{
    StoreResult out;
    out.errors = errorsOf(values, report);
    // Other modes have no unit to store under, and an empty code list would make an empty IN ().
    // Both return with `stored` false but with the errors filled in.
    if ((mode != RunMode::Companies && mode != RunMode::Departments) || codes.isEmpty()) return out;
    const bool companies = mode == RunMode::Companies;
    const QString unitField = companies ? QStringLiteral("ComNo") : QStringLiteral("DeptNo");

    // The units by code, as the codes were given.
    bills::SqlArgs unitArgs;
    QStringList marks;
    for (int i = 0; i < codes.size(); ++i) {
        // One placeholder for each code, :U0, :U1 and so on. unitArgs starts the argument lists of
        // the later statements too, so these names must not be used there for anything else.
        marks << QStringLiteral(":U%1").arg(i);
        unitArgs.emplace_back(QStringLiteral("U%1").arg(i), codes[i]);
    }
    QStringList units, unitNames;
    // A code the table does not hold yields no unit, and so no bill is written for it.
    auto u = bills::openRows(connection, companies ? QStringLiteral("SELECT ComNo, ComNm FROM TAF022 WHERE ComNo IN (%1) ORDER BY ComNo").arg(marks.join(u','))
                                                   : QStringLiteral("SELECT DeptNo, DeptNm FROM TAF066 WHERE DeptNo IN (%1) ORDER BY DeptNo").arg(marks.join(u',')),
                             unitArgs);
    for (u->First(); !u->Eof(); u->Next()) {
        units << u->Fields(0).AsString();
        unitNames << u->Fields(1).AsString().trimmed();
    }
    u.reset();
    // At least one month is needed here, as the query below takes its bounds from the first and
    // last of them.
    const std::vector<QDate> months = monthsOf(begin, end);

    // Bills entered by hand in these months are replaced only when confirmed;
    // declined, their months and units keep them and the others are stored.
    QSet<QPair<qsizetype, qsizetype>> keptPairs; // (month, unit)
    {
        bills::SqlArgs args = unitArgs;
        args.emplace_back(QStringLiteral("R"), report);
        args.emplace_back(QStringLiteral("F"), dayValue(months.front()));
        args.emplace_back(QStringLiteral("L"), dayValue(months.back()));
        // A bill counts as entered by hand when its state is anything but 'REA'. The IS NULL test
        // is needed because in SQL a NULL state compared with <> is not true, and such a bill
        // would be missed.
        auto entered = bills::openRows(connection,
                                       QStringLiteral("SELECT YearMonth, %1 FROM TAF231 WHERE ReportNo = :R AND %1 IN (%2) AND YearMonth >= :F "
                                                      "AND YearMonth <= :L AND (BlProcStateNo IS NULL OR BlProcStateNo <> 'REA') ORDER BY YearMonth, %1")
                                           .arg(unitField, marks.join(u',')),
                                       args);
        QStringList named;
        for (entered->First(); !entered->Eof(); entered->Next()) {
            const QDate month = firstOf(entered->Fields(0).AsDateTime().toQDateTime(Qt::UTC).date());
            const qsizetype at = units.indexOf(entered->Fields(1).AsString());
            // The text shown to the user, such as "2008-02 总公司"; the code stands in when the unit
            // is not in the list.
            named << month.toString(QStringLiteral("yyyy-MM")) + u' ' + (at >= 0 ? unitNames[at] : entered->Fields(1).AsString());
            const auto m = std::find(months.begin(), months.end(), month);
            if (at >= 0 && m != months.end()) keptPairs.insert({qsizetype(m - months.begin()), at});
        }
        // The question is asked only when there is something to name. A yes empties the pairs, and
        // that also leaves `kept` empty on the next line.
        if (!named.isEmpty() && options.confirmReplace && options.confirmReplace(named)) keptPairs.clear();
        out.kept = named.isEmpty() || keptPairs.isEmpty() ? QStringList() : named;
    }

    // The report's cells in their order, each with its place in a unit's month.
    std::vector<QString> cellLiterals; // "'row','column',"
    QHash<QString, QHash<QString, qsizetype>> cellAt; // row -> column -> place
    // The two tables are joined without a condition between them, which gives every row with every
    // column. Three rows and two columns make six cells, numbered 0 to 5, row by row.
    auto c = bills::openRows(connection,
                             QStringLiteral("SELECT I.ReportProjNo, C.ReportColumnNo FROM TAF221 I, TAF230 C WHERE I.ReportNo = :R "
                                            "AND C.AscrReportNo = :R ORDER BY I.ListSn, I.ID, C.ListSn, C.ID"),
                             {{QStringLiteral("R"), report}});
    for (c->First(); !c->Eof(); c->Next()) {
        const QString row = c->Fields(0).AsString(), column = c->Fields(1).AsString();
        cellAt[row].insert(column, qsizetype(cellLiterals.size()));
        // Built once for each cell, because the same text is repeated in the lines of every bill.
        cellLiterals.push_back(sql::quotedLiteral(row) + u',' + sql::quotedLiteral(column) + u',');
    }
    c.reset();
    const qsizetype cellCount = qsizetype(cellLiterals.size());

    // The figures by month, unit (its code: a name may hold "|") and cell; a cell met twice keeps its last figure.
    QHash<QString, qsizetype> unitAt;
    for (qsizetype u = 0; u < units.size(); ++u) unitAt.insert(units[u], u);
    QHash<QString, qsizetype> periodAt;
    for (size_t m = 0; m < months.size(); ++m) periodAt.insert(months[m].toString(QStringLiteral("yyyy年MM月")), qsizetype(m));
    // A flat array of month, unit and cell, in that nesting. With 2 months, 3 units and 4 cells it
    // has 24 places, and month 1, unit 2, cell 3 lies at (1 * 3 + 2) * 4 + 3 = 23. A cell without
    // a value in the set keeps Currency() and still gets its line.
    std::vector<Currency> figures(months.size() * size_t(units.size()) * size_t(cellCount));
    for (const ReportValue& v : values.Records()) {
        const auto period = periodAt.constFind(v.periodName);
        const auto unit = unitAt.constFind(v.unit);
        const auto row = cellAt.constFind(v.row);
        // Values whose period, unit or row is not part of this store are dropped without notice,
        // as are unknown columns below.
        if (period == periodAt.cend() || unit == unitAt.cend() || row == cellAt.cend()) continue;
        const auto cell = row->constFind(v.column);
        if (cell == row->cend()) continue;
        figures[size_t((*period * units.size() + *unit) * cellCount + *cell)] = figureOf(v);
    }

    // The (month, unit) pairs written, months first; pairs kept by hand are left as they are.
    std::vector<std::pair<size_t, qsizetype>> pairs;
    // Months must be the outer loop: the writing of the lines walks this list once and takes a
    // change of month as the end of the month's bills.
    for (size_t m = 0; m < months.size(); ++m)
        for (qsizetype u = 0; u < units.size(); ++u)
            if (!keptPairs.contains({qsizetype(m), u})) pairs.emplace_back(m, u);
    // numbers[b] belongs to pairs[b] from here on, so the list must not be reordered after this.
    const std::vector<Variant> numbers = draw(connection, QStringLiteral("TAF231"), 2, pairs.size());
    const DateTime now = GetServerDateTime(&connection);
    // Without units nothing is deleted or inserted. The months are still announced and counted,
    // and the result says stored with no bills.
    if (units.isEmpty()) {
        for (const QDate& m : months) {
            if (options.beforeMonth) options.beforeMonth(m);
            ++out.months;
        }
        out.stored = true;
        return out;
    }
    // The run's months, each the first of its month as the bills are written.
    bills::SqlArgs key = unitArgs;
    key.emplace_back(QStringLiteral("R"), report);
    QStringList monthMarks;
    for (size_t m = 0; m < months.size(); ++m) {
        monthMarks << QStringLiteral(":M%1").arg(m);
        key.emplace_back(QStringLiteral("M%1").arg(m), dayValue(months[m]));
    }
    QString replaced = QStringLiteral("ReportNo = :R AND %1 IN (%2) AND YearMonth IN (%3)").arg(unitField, marks.join(u','), monthMarks.join(u','));
    for (const auto& [m, u] : keptPairs) replaced += QStringLiteral(" AND NOT (%1 = :U%2 AND YearMonth = :M%3)").arg(unitField).arg(u).arg(m);
    // The run's old bills go in one statement, their lines in another; then the new bills and their lines
    // in as few statements as the backends take values, all in the one transaction.
    inTransaction(connection, [&] {
        // Lines before bills here too, as the subselect needs the TAF231 rows to find them.
        bills::execute(connection, QStringLiteral("DELETE FROM TAF232 WHERE BlNo IN (SELECT BlNo FROM TAF231 WHERE %1)").arg(replaced), key);
        bills::execute(connection, QStringLiteral("DELETE FROM TAF231 WHERE %1").arg(replaced), key);
        const size_t billCount = numbers.size();
        std::vector<QString> billNos(billCount);
        for (size_t b = 0; b < billCount; ++b) billNos[b] = numbers[b].toStringOr(QString());
        // 650 bills go in three statements of 300, 300 and 50.
        for (size_t from = 0; from < billCount; from += BillsPerInsert) {
            const size_t to = std::min(billCount, from + BillsPerInsert);
            // These three are the same for every bill of the statement, so they are given once and
            // each row names them again.
            bills::SqlArgs bill = {{QStringLiteral("R"), report}, {QStringLiteral("O"), options.operatorNo}, {QStringLiteral("T"), now}};
            QStringList rows;
            for (size_t b = from; b < to; ++b) {
                // Placeholder names start again at 0 in each statement: bill 300 is :B0 of the
                // second one.
                const QString n = QString::number(b - from);
                const auto [m, u] = pairs[b];
                // A department's bill has no company (NULL, never ''), so departments of one month never collide.
                rows << QStringLiteral("('TAF231', :B%1, :R, :C%1, :D%1, :M%1, 'REA', 'Active', :O, :T)").arg(n);
                bill.emplace_back(u'B' + n, billNos[b]);
                bill.emplace_back(u'C' + n, companies ? Variant(units[u]) : Variant::null());
                bill.emplace_back(u'D' + n, companies ? Variant::null() : Variant(units[u]));
                bill.emplace_back(u'M' + n, dayValue(months[m]));
            }
            bills::execute(connection,
                           QStringLiteral("INSERT INTO TAF231 (BlKindNo, BlNo, ReportNo, ComNo, DeptNo, YearMonth, BlProcStateNo, "
                                          "BlActStateNo, RecManNo, RecDt) VALUES ") + rows.join(QStringLiteral(", ")),
                           bill);
        }
        // Every bill's lines, month by month, five hundred to a statement.
        const QString head = QStringLiteral("INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ");
        QString text;
        size_t inText = 0;
        // Leaves `text` as it is; the next line sees inText at 0 and starts over from the head.
        const auto flush = [&] {
            if (inText == 0) return;
            bills::execute(connection, text);
            inText = 0;
        };
        // Runs on across the months and is not reset, since the pairs are ordered by month.
        size_t b = 0;
        for (size_t m = 0; m < months.size(); ++m) {
            // At this point the old bills are gone and the new ones inserted, all uncommitted; an
            // exception raised here brings the old state back.
            if (options.beforeMonth) options.beforeMonth(months[m]);
            for (; b < billCount && pairs[b].first == m; ++b) {
                // The place of this bill's unit and month in `figures`, which also counts the
                // pairs left out of `pairs`; `b` would therefore be the wrong index.
                const size_t at = m * size_t(units.size()) + size_t(pairs[b].second);
                const QString bill = u'(' + sql::quotedLiteral(billNos[b]) + u',';
                for (qsizetype k = 0; k < cellCount; ++k) {
                    if (inText == 0) {
                        text = head;
                        text.reserve(head.size() + qsizetype(LinesPerInsert) * 64);
                    } else {
                        text += u',';
                    }
                    text += bill;
                    text += cellLiterals[size_t(k)];
                    // Goes into the statement without quotes, so the text has to be a plain SQL
                    // number.
                    text += figures[at * size_t(cellCount) + size_t(k)].toString();
                    text += u')';
                    // Statements are filled without regard to bills: five bills of 130 cells make
                    // 650 lines, sent as 500 here and 150 by the flush after the loop.
                    if (++inText == LinesPerInsert) flush();
                }
            }
            ++out.months;
        }
        flush();
        out.bills = int(billCount);
    });
    out.stored = true;
    return out;
}

StoreResult CalculateAndStoreReportData(TADOConnection& connection, const QString& report, const QStringList& codes, const QDate& begin,
                                        const QDate& end, RunMode mode, const StoreOptions& options)
{
    // Checked before the calculation to spare a run that could not be stored; unlike
    // StoreReportData, this return carries no errors.
    if (mode != RunMode::Companies && mode != RunMode::Departments) return {};
    RunArguments args;
    args.report = report;
    args.begin = firstOf(begin);
    args.end = firstOf(end).addMonths(1).addDays(-1);
    const bool companies = mode == RunMode::Companies;
    // Grouping, parameter and mode must name the same kind of unit, since StoreReportData picks
    // its unit table and field by the mode alone.
    args.grouping = companies ? QStringLiteral("JQ_1;ComNo") : QStringLiteral("JQ_1;DeptNo");
    args.parameters = (companies ? QStringLiteral("ComNo=") : QStringLiteral("DeptNo=")) + QuotedCodes(codes);
    args.mode = mode;
    ReportCalculation calculation(connection);
    const auto values = calculation.CalculateReportValues(args);
    return StoreReportData(connection, report, codes, args.begin, args.end, *values, mode, options);
}

} // namespace orvia::formula
