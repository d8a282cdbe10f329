#include "framework/data/formula/StoredResults.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <algorithm>

namespace orvia::formula {

namespace {

QDate firstOf(const QDate& d) { return QDate(d.year(), d.month(), 1); }
Variant dayValue(const QDate& d) { return DateTime::fromQDate(d); }

std::vector<QDate> monthsOf(const QDate& begin, const QDate& end)
{
    std::vector<QDate> out;
    for (QDate m = firstOf(begin); m <= firstOf(end); m = m.addMonths(1)) out.push_back(m);
    return out;
}

std::vector<Variant> draw(TADOConnection& connection, const QString& key, uint8_t kind, size_t count)
{
    if (count == 0) return {};
    TBillNumber numbers(&connection, key, kind);
    return numbers.DrawSequence(int(count));
}

// Rows to a statement of the stored bills and lines. The lines are the
// system's own numbers and codes read from the database, written as
// literals: tens of thousands of them bound one by one cost more than the
// writing itself.
constexpr size_t LinesPerInsert = 500;
constexpr size_t BillsPerInsert = 100;

// Runs the writes in one transaction of the connection: all or nothing.
void inTransaction(TADOConnection& connection, const std::function<void()>& writes)
{
    connection.BeginTrans();
    try {
        writes();
        connection.CommitTrans();
    } catch (...) {
        connection.RollbackTrans();
        throw;
    }
}

Currency figureOf(const ReportValue& v) { return v.error.isEmpty() ? v.value.value_or(Currency()) : Currency(); }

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
    const std::vector<Variant> numbers = draw(connection, QStringLiteral("TAC070"), 1, months.size());
    const DateTime now = GetServerDateTime(&connection);
    inTransaction(connection, [&] {
        for (size_t i = 0; i < months.size(); ++i) {
            const QDate m = months[i];
            if (options.beforeMonth) options.beforeMonth(m);
            const bills::SqlArgs key = {{QStringLiteral("T"), templateNo}, {QStringLiteral("C"), company}, {QStringLiteral("M"), dayValue(m)}};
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
            const QString name = m.toString(QStringLiteral("yyyy年MM月"));
            for (const ReportValue& v : values.Records())
                if (v.names == name)
                    bills::execute(connection, QStringLiteral("INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (:N, :P, :S)"),
                                   {{QStringLiteral("N"), numbers[i].toIntOr(0)}, {QStringLiteral("P"), v.row}, {QStringLiteral("S"), figureOf(v)}});
            ++out.months;
        }
    });
    out.stored = true;
    return out;
}

StoreResult CalculateStatement(TADOConnection& connection, const QString& templateNo, const QString& company, const QDate& begin,
                               const QDate& end, bool includeEntered, const StoreOptions& options)
{
    RunArguments args;
    args.report = templateNo;
    args.begin = firstOf(begin);
    args.end = firstOf(end).addMonths(1).addDays(-1);
    args.grouping = QStringLiteral("JQ_1");
    args.parameters = QStringLiteral("ComNo='%1';ifHasEnter=%2").arg(company).arg(includeEntered ? 1 : 0);
    ReportCalculation calculation(connection);
    const auto values = calculation.CalculateReportValues(args);
    return StoreStatementFigures(connection, *values, templateNo, args.begin, args.end, company, options);
}

QString FindStatementTemplate(TADOConnection& connection, int objectNo, const QDate& date)
{
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT TemplateNo, StartDt FROM TAC061 WHERE ReportObjectNo = :O ORDER BY TemplateNo"),
                                {{QStringLiteral("O"), objectNo}});
    QString found;
    QDate latest;
    const QDate month = firstOf(date);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QDate start = rows->Fields(1).IsNull() ? QDate(1900, 1, 1) : firstOf(rows->Fields(1).AsDateTime().toQDateTime(Qt::UTC).date());
        if (start > month || (found.size() && start <= latest)) continue;
        found = rows->Fields(0).AsString();
        latest = start;
    }
    return found;
}

StoreResult StoreReportData(TADOConnection& connection, const QString& report, const QStringList& codes, const QDate& begin,
                            const QDate& end, const ReportValueSet& values, RunMode mode, const StoreOptions& options)
{
    StoreResult out;
    out.errors = errorsOf(values, report);
    if ((mode != RunMode::Companies && mode != RunMode::Departments) || codes.isEmpty()) return out;
    const bool companies = mode == RunMode::Companies;
    const QString unitField = companies ? QStringLiteral("ComNo") : QStringLiteral("DeptNo");

    // The units by code, as the codes were given.
    bills::SqlArgs unitArgs;
    QStringList marks;
    for (int i = 0; i < codes.size(); ++i) {
        marks << QStringLiteral(":U%1").arg(i);
        unitArgs.emplace_back(QStringLiteral("U%1").arg(i), codes[i]);
    }
    QStringList units, unitNames;
    auto u = bills::openRows(connection, companies ? QStringLiteral("SELECT ComNo, ComNm FROM TAF022 WHERE ComNo IN (%1) ORDER BY ComNo").arg(marks.join(u','))
                                                   : QStringLiteral("SELECT DeptNo, DeptNm FROM TAF066 WHERE DeptNo IN (%1) ORDER BY DeptNo").arg(marks.join(u',')),
                             unitArgs);
    for (u->First(); !u->Eof(); u->Next()) {
        units << u->Fields(0).AsString();
        unitNames << u->Fields(1).AsString().trimmed();
    }
    u.reset();
    const std::vector<QDate> months = monthsOf(begin, end);

    // Bills entered by hand in these months are replaced only when confirmed.
    {
        bills::SqlArgs args = unitArgs;
        args.emplace_back(QStringLiteral("R"), report);
        args.emplace_back(QStringLiteral("F"), dayValue(months.front()));
        args.emplace_back(QStringLiteral("L"), dayValue(months.back()));
        auto entered = bills::openRows(connection,
                                       QStringLiteral("SELECT YearMonth, %1 FROM TAF231 WHERE ReportNo = :R AND %1 IN (%2) AND YearMonth >= :F "
                                                      "AND YearMonth <= :L AND (BlProcStateNo IS NULL OR BlProcStateNo <> 'REA') ORDER BY YearMonth, %1")
                                           .arg(unitField, marks.join(u',')),
                                       args);
        QStringList named;
        for (entered->First(); !entered->Eof(); entered->Next()) {
            const qsizetype at = units.indexOf(entered->Fields(1).AsString());
            named << entered->Fields(0).AsDateTime().toQDateTime(Qt::UTC).date().toString(QStringLiteral("yyyy-MM")) + u' '
                         + (at >= 0 ? unitNames[at] : entered->Fields(1).AsString());
        }
        if (!named.isEmpty() && (!options.confirmReplace || !options.confirmReplace(named))) return out;
    }

    struct Cell {
        QString row;
        QString column;
        QString literals; // "'row','column',"
    };
    std::vector<Cell> cells;
    auto c = bills::openRows(connection,
                             QStringLiteral("SELECT I.ReportProjNo, C.ReportColumnNo FROM TAF221 I, TAF230 C WHERE I.ReportNo = :R "
                                            "AND C.AscrReportNo = :R ORDER BY I.ListSn, I.ID, C.ListSn, C.ID"),
                             {{QStringLiteral("R"), report}});
    for (c->First(); !c->Eof(); c->Next()) {
        Cell cell{c->Fields(0).AsString(), c->Fields(1).AsString(), {}};
        cell.literals = sql::quotedLiteral(cell.row) + u',' + sql::quotedLiteral(cell.column) + u',';
        cells.push_back(std::move(cell));
    }
    c.reset();

    // The figures by month, unit (its code: a name may hold "|") and cell.
    QHash<QString, Currency> figures;
    for (const ReportValue& v : values.Records())
        figures.insert(v.periodName + u'\x1f' + v.unit + u'\x1f' + v.row + u'\x1f' + v.column, figureOf(v));

    const std::vector<Variant> numbers = draw(connection, QStringLiteral("TAF231"), 2, months.size() * size_t(units.size()));
    const DateTime now = GetServerDateTime(&connection);
    size_t next = 0;
    // A month's bills and lines go in a few set statements, whatever the number of units.
    const QString unitList = marks.join(u',');
    inTransaction(connection, [&] {
        for (const QDate& m : months) {
            if (options.beforeMonth) options.beforeMonth(m);
            const QString period = m.toString(QStringLiteral("yyyy年MM月"));
            if (units.isEmpty()) {
                ++out.months;
                continue;
            }
            bills::SqlArgs key = unitArgs;
            key.emplace_back(QStringLiteral("R"), report);
            key.emplace_back(QStringLiteral("M"), dayValue(m));
            bills::execute(connection,
                           QStringLiteral("DELETE FROM TAF232 WHERE BlNo IN (SELECT BlNo FROM TAF231 WHERE ReportNo = :R AND %1 IN (%2) "
                                          "AND YearMonth = :M)").arg(unitField, unitList),
                           key);
            bills::execute(connection, QStringLiteral("DELETE FROM TAF231 WHERE ReportNo = :R AND %1 IN (%2) AND YearMonth = :M").arg(unitField, unitList),
                           key);
            QStringList billNos;
            for (qsizetype u = 0; u < units.size(); ++u) billNos << numbers[next++].toStringOr(QString());
            for (qsizetype from = 0; from < units.size(); from += qsizetype(BillsPerInsert)) {
                const qsizetype to = std::min(units.size(), from + qsizetype(BillsPerInsert));
                bills::SqlArgs bill = {{QStringLiteral("R"), report}, {QStringLiteral("M"), dayValue(m)},
                                       {QStringLiteral("O"), options.operatorNo}, {QStringLiteral("T"), now}};
                QStringList rows;
                for (qsizetype k = from; k < to; ++k) {
                    const QString n = QString::number(k - from);
                    // A department's bill has no company (NULL, never ''), so departments of one month never collide.
                    rows << QStringLiteral("('TAF231', :B%1, :R, :C%1, :D%1, :M, 'REA', 'Active', :O, :T)").arg(n);
                    bill.emplace_back(u'B' + n, billNos[k]);
                    bill.emplace_back(u'C' + n, companies ? Variant(units[k]) : Variant::null());
                    bill.emplace_back(u'D' + n, companies ? Variant::null() : Variant(units[k]));
                }
                bills::execute(connection,
                               QStringLiteral("INSERT INTO TAF231 (BlKindNo, BlNo, ReportNo, ComNo, DeptNo, YearMonth, BlProcStateNo, "
                                              "BlActStateNo, RecManNo, RecDt) VALUES ") + rows.join(QStringLiteral(", ")),
                               bill);
            }
            // The month's lines of every unit, a few hundred to a statement.
            std::vector<QString> billLiterals;
            billLiterals.reserve(size_t(units.size()));
            for (qsizetype u = 0; u < units.size(); ++u) billLiterals.push_back(sql::quotedLiteral(billNos[u]));
            const size_t lines = cells.size() * size_t(units.size());
            for (size_t from = 0; from < lines; from += LinesPerInsert) {
                const size_t to = std::min(lines, from + LinesPerInsert);
                QString text = QStringLiteral("INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ");
                text.reserve(text.size() + qsizetype(to - from) * 64);
                for (size_t k = from; k < to; ++k) {
                    const qsizetype u = qsizetype(k / cells.size());
                    const Cell& cell = cells[k % cells.size()];
                    if (k > from) text += u',';
                    text += u'(' + billLiterals[size_t(u)] + u',' + cell.literals
                            + figures.value(period + u'\x1f' + units[u] + u'\x1f' + cell.row + u'\x1f' + cell.column).toString() + u')';
                }
                bills::execute(connection, text);
            }
            out.bills += int(units.size());
            ++out.months;
        }
    });
    out.stored = true;
    return out;
}

StoreResult CalculateAndStoreReportData(TADOConnection& connection, const QString& report, const QStringList& codes, const QDate& begin,
                                        const QDate& end, RunMode mode, const StoreOptions& options)
{
    if (mode != RunMode::Companies && mode != RunMode::Departments) return {};
    RunArguments args;
    args.report = report;
    args.begin = firstOf(begin);
    args.end = firstOf(end).addMonths(1).addDays(-1);
    const bool companies = mode == RunMode::Companies;
    args.grouping = companies ? QStringLiteral("JQ_1;ComNo") : QStringLiteral("JQ_1;DeptNo");
    args.parameters = (companies ? QStringLiteral("ComNo=") : QStringLiteral("DeptNo=")) + QuotedCodes(codes);
    args.mode = mode;
    ReportCalculation calculation(connection);
    const auto values = calculation.CalculateReportValues(args);
    return StoreReportData(connection, report, codes, args.begin, args.end, *values, mode, options);
}

} // namespace orvia::formula
