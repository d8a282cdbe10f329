// The formula reports' work on an account set behind the data server, each
// timed beside a plain yardstick in the same iteration ("ratio" = work /
// yardstick), on SQLite and (with scripts/pg-cluster's environment) PostgreSQL:
//
// - Run: a report of 200 items × 6 columns over 12 months × 3 companies
//   (half the cells entered by hand, a quarter CELL references, a quarter
//   get-data calls) against one raw GROUP BY of the figures and a plain loop
//   doing the same arithmetic. Goal <= 3x; the run's round trips reported.
// - EntryGrid: a figure typed into the manual data grid of 300 items × 10
//   columns (no calls), posted and the grid recalculated, against the bare
//   fill of the same grid's dataset (the bill's figures read through the same
//   connection into a dataset of the grid's fields). Goal <= 2x.
// - Store: a report calculated and stored for a year × 50 companies against
//   raw INSERT…SELECT of as many bills and lines. Goal <= 3x.
// - OlderCalculator: 300 items × 13 columns of the statement calculator in
//   its finance mode against a hash-map loop over the same figures. Goal <= 2x.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/declarations/ReportsDeclaration.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/formula/ReportEngine.h"
#include "framework/data/formula/StoredResults.h"
#include "framework/reports/user/ReportCalculate.h"
#include "modules/reports/manual/TTAF231Rule.h"
#include "platform/db/Field.h"
#include "platform/db/drivers/PgConnection.h"

#include <QApplication>
#include <QHash>

using namespace orvia;
using namespace orvia::formula;

namespace {

constexpr int RunItems = 200;
constexpr int RunColumns = 6;
constexpr int RunMonths = 12;
// The benchmark companies: "3471-01", "3471-02", ...
QString company(int i) { return QStringLiteral("3471-%1").arg(i + 1, 2, 10, QLatin1Char('0')); }
const QStringList RunCompanies = {company(0), company(1), company(2)};

QString item(int i) { return QStringLiteral("RB3470_%1").arg(i, 3, 10, QLatin1Char('0')); }
QString column(int c) { return QStringLiteral("CB3470_%1").arg(c); }
QString monthText(int m) { return QDate(2026, m + 1, 1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000"); }
uint64_t serverTrips(db::Backend backend) { return backend == db::Backend::PostgreSQL ? db::PgConnection::roundTrips() : 0; }

// The figure entered for an item and column in a company's month.
int64_t figure(int i, int c, int company, int m) { return 100 + i * 7 + c * 3 + company * 11 + m; }

// What the report's cells are: columns 0–2 entered, 3 a CELL sum, 4 half CELL
// and half calls, 5 a call of the item's own entered figure.
enum class Cell { Entered, Reference, Call };
Cell kindOf(int i, int c)
{
    if (c < 3) return Cell::Entered;
    if (c == 3) return Cell::Reference;
    if (c == 4) return i % 2 == 0 ? Cell::Reference : Cell::Call;
    return Cell::Call;
}

class FormulaWorld {
public:
    explicit FormulaWorld(db::Backend backend) : world([] {}, backend), backend(backend)
    {
        schema::installDeclaredRows(*world.direct, {&schema::declarations::reportsDeclaration()}, false);
        world.logIn(1);
    }
    void companies(int count)
    {
        world.fill(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES (?, ?, ?, 1)"), count, [](int i) {
            const QString no = company(i);
            return std::vector<Variant>{no, no, QString(QStringLiteral("公司") + no)};
        });
    }
    // A report of `items` items (ListSn in order) and `columns` columns.
    void report(const QString& no, int items, int columns, const std::function<QString(int, int)>& cell,
                const std::function<int(int, int)>& mark)
    {
        world.run(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind) VALUES ('%1', '%1', '1')").arg(no));
        world.fill(QStringLiteral("INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, NoPath, ListSn, Level) VALUES (?, ?, ?, ?, ?, 1)"), items,
                   [&](int i) { return std::vector<Variant>{no, QString(no + item(i)), QStringLiteral("项目%1").arg(i), QString(u'/' + no + item(i) + u'/'), i + 1}; });
        world.fill(QStringLiteral("INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES (?, ?, ?, ?)"), columns,
                   [&](int c) { return std::vector<Variant>{QString(no + column(c)), QStringLiteral("列%1").arg(c), no, c + 1}; });
        world.fill(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES (?, ?, ?, ?)"),
                   items * columns, [&](int k) {
                       const int i = k / columns, c = k % columns;
                       return std::vector<Variant>{QString(no + item(i)), QString(no + column(c)), cell(i, c), mark(i, c)};
                   });
    }
    // A hand-entered bill per company and month with the figures of the entered cells.
    void enteredBills(const QString& no, int items, int companies, int months, const std::function<bool(int, int)>& entered, int columns)
    {
        world.fill(QStringLiteral("INSERT INTO TAF231 (BlKindNo, BlNo, ReportNo, ComNo, YearMonth, BlProcStateNo, BlActStateNo) "
                                  "VALUES ('TAF231', ?, ?, ?, ?, 'STA', 'Active')"),
                   companies * months, [&](int b) {
                       return std::vector<Variant>{QStringLiteral("%1-%2").arg(no).arg(b), no, company(b / months),
                                                   monthText(b % months)};
                   });
        std::vector<std::vector<Variant>> lines;
        for (int b = 0; b < companies * months; ++b)
            for (int i = 0; i < items; ++i)
                for (int c = 0; c < columns; ++c)
                    if (entered(i, c))
                        lines.push_back({QStringLiteral("%1-%2").arg(no).arg(b), QString(no + item(i)), QString(no + column(c)),
                                         Variant(Currency::fromInt(figure(i, c, b / months, b % months)))});
        world.fill(QStringLiteral("INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES (?, ?, ?, ?)"), int(lines.size()),
                   [&](int k) { return lines[size_t(k)]; });
    }

    bench::AccountSetWorld world;
    db::Backend backend;
};

// --- the run ---------------------------------------------------------------------------------

QString runCell(const QString& no, int i, int c)
{
    switch (kindOf(i, c)) {
    case Cell::Entered: return QStringLiteral("DNP16");
    case Cell::Reference:
        return QStringLiteral("CELL[%1|%2]+CELL[%1|%3]*2").arg(no + item(i), no + column(0), no + column(1));
    case Cell::Call: return QStringLiteral("DNP01[ReportProjNo=%1;ReportColumnNo=%2]").arg(no + item(i), no + column(2));
    }
    return {};
}

// One GROUP BY of the entered figures, then the cells' arithmetic in a plain loop.
int runYardstick(bench::AccountSetWorld& world, const QString& no)
{
    QHash<QString, Currency> entered;
    auto rows = world.direct->query(QStringLiteral("SELECT L.ReportProjNo, L.ReportColumnNo, M.ComNo, M.YearMonth, SUM(L.Sum) FROM TAF232 L "
                                                   "INNER JOIN TAF231 M ON M.BlNo = L.BlNo WHERE M.ReportNo = '%1' "
                                                   "GROUP BY L.ReportProjNo, L.ReportColumnNo, M.ComNo, M.YearMonth")
                                        .arg(no));
    while (rows->next())
        entered.insert(rows->value(0).toString() + u'|' + rows->value(1).toString() + u'|' + rows->value(2).toString() + u'|'
                           + rows->value(3).toDateTime().toQDateTime().date().toString(Qt::ISODate),
                       rows->value(4).toCurrency());
    int cells = 0;
    Currency total;
    for (int m = 0; m < RunMonths; ++m)
        for (const QString& com : RunCompanies) {
            const QString at = u'|' + com + u'|' + QDate(2026, m + 1, 1).toString(Qt::ISODate);
            for (int i = 0; i < RunItems; ++i)
                for (int c = 0; c < RunColumns; ++c, ++cells) {
                    const QString row = no + item(i);
                    switch (kindOf(i, c)) {
                    case Cell::Entered: total += entered.value(row + u'|' + no + column(c) + at); break;
                    case Cell::Reference:
                        total += entered.value(row + u'|' + no + column(0) + at) + entered.value(row + u'|' + no + column(1) + at) * Currency::fromInt(2);
                        break;
                    case Cell::Call: total += entered.value(row + u'|' + no + column(2) + at); break;
                    }
                }
        }
    benchmark::DoNotOptimize(total);
    return cells;
}

void BM_Run(benchmark::State& state, db::Backend backend)
{
    FormulaWorld w(backend);
    const QString no = QStringLiteral("R3470");
    w.companies(3);
    w.report(no, RunItems, RunColumns, [&](int i, int c) { return runCell(no, i, c); }, [](int i, int c) { return kindOf(i, c) == Cell::Entered ? 3 : 0; });
    w.enteredBills(no, RunItems, 3, RunMonths, [](int i, int c) { return kindOf(i, c) == Cell::Entered; }, RunColumns);
    const RunArguments args{no, QDate(2026, 1, 1), QDate(2026, 12, 31), QStringLiteral("JQ_1;ComNo"),
                            QStringLiteral("ComNo=") + QuotedCodes(RunCompanies), RunMode::None};
    bench::Interleaved timing;
    size_t records = 0;
    int cells = 0, calls = 0, fetches = 0;
    uint64_t trips = 0;
    for (auto _ : state) {
        const uint64_t before = serverTrips(backend);
        const double t = timing.measure([&] {
            ReportCalculation run(w.world.dm->ReportConnection());
            const auto values = run.CalculateReportValues(args);
            if (!run.Errors.empty()) throw std::runtime_error(run.Errors.front().message.toStdString());
            records = values->Records().size();
            calls = run.ProcedureCalls;
            fetches = run.ParameterFetches;
        });
        trips = serverTrips(backend) - before;
        timing.yardstick([&] { cells = runYardstick(w.world, no); });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["cells"] = double(records);
    state.counters["yardstick_cells"] = cells;
    state.counters["procedure_calls"] = calls;
    state.counters["parameter_fetches"] = fetches;
    state.counters["database_trips"] = double(trips);
}

// --- the entry grid --------------------------------------------------------------------------

constexpr int GridItems = 300;
constexpr int GridColumns = 10;

// Columns 0–5 entered, 6–9 formulas of the entered ones.
QString gridCell(const QString& no, int i, int c)
{
    if (c < 6) return QStringLiteral("DNP16");
    return QStringLiteral("CELL[%1|%2]+CELL[%1|%3]").arg(no + item(i), no + column(c - 6), no + column(c - 5));
}

// The bare fill: the bill's figures read through the same connection, then
// the grid's fields, one row per item with its values.
int fillGrid(TADOConnection& connection, const QString& bill, TDataSet& like)
{
    auto lines = bills::openRows(connection, QStringLiteral("SELECT ReportProjNo, ReportColumnNo, Sum FROM TAF232 WHERE BlNo = :B"),
                                 {{QStringLiteral("B"), bill}});
    QHash<QString, Currency> figures;
    for (lines->First(); !lines->Eof(); lines->Next())
        figures.insert(lines->Fields(0).AsString() + u'|' + lines->Fields(1).AsString(), lines->Fields(2).AsCurrency());
    TClientDataSet grid;
    for (int f = 0; f < like.FieldCount(); ++f) {
        const TField& field = like.Fields(f);
        grid.FieldDefs().Add(field.FieldName(), field.DataType(), field.Size());
    }
    grid.CreateDataSet();
    for (int i = 0; i < GridItems; ++i) {
        grid.Append();
        for (int f = 0; f < grid.FieldCount(); ++f) {
            TField& field = grid.Fields(f);
            if (field.DataType() == ftCurrency) field.SetValue(figures.value(item(i) + u'|' + field.FieldName()));
            else field.SetValue(QString::number(i));
        }
        grid.Post();
    }
    return grid.RecordCount();
}

void BM_EntryGrid(benchmark::State& state, db::Backend backend)
{
    FormulaWorld w(backend);
    const QString no = QStringLiteral("R3474");
    w.companies(1);
    w.report(no, GridItems, GridColumns, [&](int i, int c) { return gridCell(no, i, c); }, [](int, int c) { return c < 6 ? 3 : 0; });
    w.enteredBills(no, GridItems, 1, 1, [](int, int c) { return c < 6; }, GridColumns);
    TTAF231Rule rule(&w.world.dm->DBConn);
    TClientDataSet grid;
    rule.BuildEntryGrid(grid, no, no + QStringLiteral("-0"));
    bench::Interleaved timing;
    int rows = 0, filled = 0;
    int64_t typed = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            grid.First();
            grid.MoveBy(GridItems / 2);
            grid.Edit();
            grid.FieldByName(TTAF231Rule::ValueField(no + column(0))).SetValue(Currency::fromInt(++typed));
            grid.Post();
            rule.Recalculate(grid, no, company(0), QDate(2026, 1, 1));
            rows = grid.RecordCount();
        });
        timing.yardstick([&] { filled = fillGrid(w.world.dm->DBConn, no + QStringLiteral("-0"), grid); });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["grid_rows"] = rows;
    state.counters["yardstick_rows"] = filled;
}

// --- calculate and store ---------------------------------------------------------------------

constexpr int StoreCompanies = 50;
constexpr int StoreItems = 20;
constexpr int StoreColumns = 4;

// Column 0 calls the item's figure of a source report's bills; the others are formulas of it.
QString storeCell(const QString& no, const QString& source, int i, int c)
{
    if (c == 0) return QStringLiteral("DNP01[ReportProjNo=%1;ReportColumnNo=%2]").arg(source + item(i), source + column(0));
    return QStringLiteral("CELL[%1|%2]*%3").arg(no + item(i), no + column(0)).arg(c + 1);
}

void BM_Store(benchmark::State& state, db::Backend backend)
{
    FormulaWorld w(backend);
    const QString no = QStringLiteral("R3475"), source = QStringLiteral("R3476");
    w.companies(StoreCompanies);
    w.report(no, StoreItems, StoreColumns, [&](int i, int c) { return storeCell(no, source, i, c); }, [](int, int) { return 0; });
    w.report(source, StoreItems, 1, [](int, int) { return QStringLiteral("DNP16"); }, [](int, int) { return 3; });
    w.enteredBills(source, StoreItems, StoreCompanies, 12, [](int, int) { return true; }, 1);
    w.world.run(QStringLiteral("CREATE TABLE Bench3477 (BlNo VARCHAR(40), ReportProjNo VARCHAR(40), ReportColumnNo VARCHAR(40), Sum NUMERIC(19, 4))"));
    // The yardstick's table changed the schema: the data server's connection reads it again at its next
    // statement, untimed here, rather than inside the first store.
    bills::openRows(w.world.dm->DBConn, QStringLiteral("SELECT COUNT(*) FROM TAF231"));
    QStringList codes;
    for (int c = 0; c < StoreCompanies; ++c) codes << company(c);
    bench::Interleaved timing;
    int bills = 0, lines = 0;
    uint64_t trips = 0;
    for (auto _ : state) {
        const uint64_t before = serverTrips(backend);
        const double t = timing.measure([&] {
            const StoreResult r = CalculateAndStoreReportData(w.world.dm->DBConn, no, codes, QDate(2026, 1, 1), QDate(2026, 12, 1),
                                                              RunMode::Companies, {QStringLiteral("0001"), {}, {}});
            if (!r.stored || !r.errors.empty()) throw std::runtime_error("the store failed");
            bills = r.bills;
        });
        trips = serverTrips(backend) - before;
        // As many lines again: the source's figures times each column, in one statement per column.
        timing.yardstick([&] {
            db::Transaction tx(*w.world.direct);
            w.world.run(QStringLiteral("DELETE FROM Bench3477"));
            for (int c = 0; c < StoreColumns; ++c)
                w.world.run(QStringLiteral("INSERT INTO Bench3477 (BlNo, ReportProjNo, ReportColumnNo, Sum) SELECT L.BlNo, L.ReportProjNo, '%1', "
                                           "L.Sum * %2 FROM TAF232 L INNER JOIN TAF231 M ON M.BlNo = L.BlNo WHERE M.ReportNo = '%3'")
                                .arg(no + column(c)).arg(c + 1).arg(source));
            tx.commit();
            lines = w.world.rawRead(QStringLiteral("SELECT COUNT(*) FROM Bench3477"));
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["bills"] = bills;
    state.counters["lines"] = double(bills) * StoreItems * StoreColumns;
    state.counters["database_trips"] = double(trips);
}

// --- the older calculator --------------------------------------------------------------------

constexpr int OlderItems = 300;
constexpr int OlderColumns = 13; // twelve months and the year's weighted average

void BM_OlderCalculator(benchmark::State& state, db::Backend backend)
{
    FormulaWorld w(backend);
    const QString no = QStringLiteral("R3478");
    w.companies(1);
    // The stored statement figures of December before and the twelve months, one bill a month, closed to December.
    w.world.fill(QStringLiteral("INSERT INTO TAC070 (FinanceDataID, ComNo, YearMonth, ReportTemplateNo) VALUES (?, '3471-01', ?, ?)"), 13, [&](int m) {
        return std::vector<Variant>{3470 + m, QString(QDate(2025, 12, 1).addMonths(m).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000")), no};
    });
    w.world.fill(QStringLiteral("INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (?, ?, ?)"), 13 * OlderItems, [&](int k) {
        return std::vector<Variant>{3470 + k / OlderItems, item(k % OlderItems), Variant(Currency::fromInt(figure(k % OlderItems, 0, 0, k / OlderItems)))};
    });
    w.world.run(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen) VALUES ('3471-01', 2026, 12)"));
    // The template's items, so that each cell reference reads its item's stored figure.
    w.world.fill(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, ListSn) VALUES (?, ?, ?, ?)"), OlderItems, [&](int i) {
        return std::vector<Variant>{no, item(i), QStringLiteral("项目%1").arg(i), i + 1};
    });
    // Each cell: its item's figure and its neighbour's, or the weighted average in the last column.
    const auto formulaOf = [](int i, int c) {
        return c < 12 ? QStringLiteral("CELL[%1|COL1]+CELL[%2|COL1]*2").arg(item(i), item((i + 1) % OlderItems)) : QStringLiteral("JQ|") + item(i);
    };
    bench::Interleaved timing;
    int cells = 0, looped = 0;
    Currency calculated, loopedTotal;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            TReportCalculate calc(w.world.dm->DBConn);
            calc.SetFinanceMode(true);
            calc.CompanyList = {company(0)};
            calc.PeriodFrom = QDate(2026, 1, 1);
            calc.PeriodTo = QDate(2026, 12, 31);
            calc.Prepare(no);
            Currency total;
            cells = 0;
            for (int c = 0; c < OlderColumns; ++c) {
                const QDate month(2026, std::min(c, 11) + 1, 1);
                calc.ColumnFrom = c < 12 ? month : QDate(2026, 1, 1);
                calc.ColumnTo = month.addMonths(1).addDays(-1);
                for (int i = 0; i < OlderItems; ++i, ++cells)
                    if (const auto v = calc.CalculateFormula(formulaOf(i, c))) total += *v;
            }
            calculated = total;
        });
        // The same figures read into a hash and the same arithmetic.
        timing.yardstick([&] {
            QHash<QString, Currency> figures;
            auto rows = w.world.direct->query(QStringLiteral("SELECT L.ReportProjNo, M.YearMonth, SUM(L.Sum) FROM TAC071 L INNER JOIN TAC070 M "
                                                             "ON M.FinanceDataID = L.FinanceDataID WHERE M.ComNo = '3471-01' GROUP BY L.ReportProjNo, M.YearMonth"));
            while (rows->next())
                figures.insert(rows->value(0).toString() + u'|' + rows->value(1).toDateTime().toQDateTime().date().toString(Qt::ISODate),
                               rows->value(2).toCurrency());
            Currency total;
            looped = 0;
            for (int c = 0; c < OlderColumns; ++c)
                for (int i = 0; i < OlderItems; ++i, ++looped) {
                    if (c < 12) {
                        const QString before = u'|' + QDate(2026, c + 1, 1).addMonths(-1).toString(Qt::ISODate);
                        total += figures.value(item(i) + before) + figures.value(item((i + 1) % OlderItems) + before) * Currency::fromInt(2);
                    } else {
                        Currency r = figures.value(item(i) + QStringLiteral("|2025-12-01"));
                        Currency last = r;
                        for (int j = 1; j < 12; ++j) {
                            const Currency v = figures.value(item(i) + u'|' + QDate(2025, 12, 1).addMonths(j).toString(Qt::ISODate));
                            r = (v - last) * Currency::fromInt(12 - j) / Currency::fromInt(11) + r;
                            last = v;
                        }
                        total += r;
                    }
                }
            loopedTotal = total;
        });
        // Both sides work out the same figures.
        if (calculated != loopedTotal) throw std::runtime_error(QString(QStringLiteral("the calculator and the loop disagree: ") + calculated.toString() + u' ' + loopedTotal.toString()).toStdString());
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["cells"] = cells;
    state.counters["yardstick_cells"] = looped;
}

template <class... Args>
void add(const std::string& name, void (*run)(benchmark::State&, Args...), Args... args)
{
    benchmark::RegisterBenchmark(name.c_str(), run, args...)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(bench::threeRuns);
}

void registerBackend(db::Backend backend, const char* name)
{
    const std::string at(name);
    add(at + "/Run", BM_Run, backend);
    add(at + "/EntryGrid", BM_EntryGrid, backend);
    add(at + "/Store", BM_Store, backend);
    add(at + "/OlderCalculator", BM_OlderCalculator, backend);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
