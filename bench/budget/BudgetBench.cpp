// The structure grid of the budget set-up window for a report of 500 items
// (50 groups of 9 items under a group row) × 24 columns, a quarter of the
// cells with a formula of their own, on SQLite and, when ORVIA_PG_HOST names
// a server, on PostgreSQL. Measured: the window loading the report's
// structure (its list, tree, cell sources and the grid with every cell's
// formula kind). Yardstick, in the same iteration: a bare in-memory dataset
// of the same fields filled from one read of the items and one of the cells.
// "ratio" = load / fill, goal <= 2x; three runs: min, median, max.
// The window's first load, as its list's timer runs it on opening, comes
// before and is not in the ratio: on a fresh connection the data server asks
// the database once for the columns and keys of each table it answers from,
// which a later load does not repeat. Its time is the counter "first_ms".

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"

#include "modules/reports/budget/BudgetModule.h"
#include "modules/reports/budget/setup/TTAF221_1Form.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

#include <QHash>

using namespace orvia;
using namespace orvia::modules::budget;

namespace {

constexpr int Items = 500;
constexpr int Columns = 24;
const QString Report = QStringLiteral("NB1");

QString item(int i) { return QStringLiteral("RNB%1").arg(i); }
QString column(int c) { return QStringLiteral("COLB%1").arg(c); }

void seedReport(bench::AccountSetWorld& world)
{
    world.run(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind) VALUES ('NB1', '大报表', '1')"));
    world.fill(QStringLiteral("INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, NamePath, Level, ListSn) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               Items, [](int i) -> std::vector<Variant> {
                   const bool group = i % 10 == 0;
                   const QString parent = group ? QString() : item(i - i % 10);
                   const QString path = group ? QString(u'/' + item(i) + u'/') : QString(u'/' + parent + u'/' + item(i) + u'/');
                   return {Report, item(i), QStringLiteral("项目%1").arg(i), parent.isEmpty() ? Variant::null() : Variant(parent), path,
                           QStringLiteral("/名称/"), group ? 1 : 2, i % 10 + 1};
               });
    world.fill(QStringLiteral("INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES (?, ?, ?, ?)"), Columns,
               [](int c) -> std::vector<Variant> { return {column(c), QStringLiteral("预算|第%1列").arg(c), Report, c + 1}; });
    world.fill(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions, ReportColumnNo, ExpressionsMark) VALUES (?, ?, ?, ?, 0)"),
               Items * Columns / 4, [](int n) -> std::vector<Variant> {
                   const int i = n / (Columns / 4), c = (n % (Columns / 4)) * 4;
                   return {item(i), QStringLiteral("DO%1").arg(n), QStringLiteral("DNP01[DateType=1]"), column(c)};
               });
}

// The same fields as the structure, filled from a plain read of the rows.
int bareFill(bench::AccountSetWorld& world, TClientDataSet& grid)
{
    QHash<QString, QString> cells;
    auto c = world.direct->query(QStringLiteral("SELECT X.ReportProjNo, X.ReportColumnNo, X.Expressions FROM TAF222 X INNER JOIN TAF221 I "
                                                "ON I.ReportProjNo = X.ReportProjNo WHERE I.ReportNo = 'NB1'"));
    while (c->next()) cells.insert(c->value(0).toString() + u'|' + c->value(1).toString(), c->value(2).toString());
    grid.Close();
    while (grid.FieldCount() > 0) grid.RemoveField(grid.Fields(grid.FieldCount() - 1));
    TFieldDefs& defs = grid.FieldDefs();
    defs.Clear();
    defs.Add(QStringLiteral("RowNo"), ftInteger);
    defs.Add(QStringLiteral("Level"), ftInteger);
    defs.Add(QStringLiteral("ReportProjNo"), ftString, 20);
    defs.Add(QStringLiteral("ReportProjName"), ftString, 200);
    defs.Add(QStringLiteral("ListSn"), ftInteger);
    defs.Add(QStringLiteral("NoPath"), ftString, 100);
    for (int k = 0; k < Columns; ++k) defs.Add(column(k), ftString, 2000);
    grid.CreateDataSet();
    auto rows = world.direct->query(QStringLiteral("SELECT ReportProjNo, ReportProjName, Level, ListSn, NoPath FROM TAF221 WHERE ReportNo = 'NB1' ORDER BY NoPath"));
    int n = 0;
    while (rows->next()) {
        std::vector<Variant> values{Variant(++n), rows->value(2), rows->value(0), rows->value(1), rows->value(3), rows->value(4)};
        for (int k = 0; k < Columns; ++k) values.push_back(Variant(cells.value(rows->value(0).toString() + u'|' + column(k))));
        grid.AppendRecord(values);
    }
    return n;
}

void BM_StructureGrid(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerBudgetModule(); }, backend);
    seedReport(world);
    world.logIn(1);
    auto form = bench::openForm<TTAF221_1Form>(*world.dm, 3262, QSize(1200, 800));
    TClientDataSet bare;
    const double first = bench::Interleaved::secondsOf([&] { form->ShowReport(Report); });
    bench::Interleaved clock;
    int rows = 0, fill = 0;
    for (auto _ : state) {
        state.SetIterationTime(clock.measure([&] {
            form->ShowReport(Report);
            rows = form->datasetStruct.RecordCount();
        }));
        clock.yardstick([&] { fill = bareFill(world, bare); });
    }
    clock.report(state);
    state.counters["rows"] = rows;
    state.counters["yardstick_rows"] = fill;
    state.counters["first_ms"] = first * 1000;
}

void registerBackend(db::Backend backend, const char* name)
{
    benchmark::RegisterBenchmark((std::string(name) + "/StructureGrid").c_str(), BM_StructureGrid, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Apply(bench::threeRuns);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
