// The sales orders in bulk: 100,000 orders listed through VBB001 with their
// states (executed, examined, gathered), as a ratio to a raw read of TBB001;
// and their 1,000,000 goods lines through the order line report
// ("RBB001_02_Ex;1", the rows of its temporary table under its terms), as a
// ratio to a raw grouped query of TBB002.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../dataserver/BenchServer.h"
#include "../support/BackendBenchMain.h"
#include "../support/Interleaved.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"
#include "domain/reports/ReportTerms.h"

#include <benchmark/benchmark.h>

#include <set>

using namespace orvia;

namespace {

// Seeds orders with a fixed number of lines each, then runs two read benchmarks over them, each
// paired with a bare query on the same connection. Listing reads the orders through a view, while
// the line report reads a table filled from another view before its clock starts. The seeded rows
// are not changed afterwards, so the expected counts hold for every run: Orders for the list and
// Orders * LinesPerOrder for the report.
constexpr int Orders = 100000;
constexpr int LinesPerOrder = 10;
// The name is used twice, when the table is created and as the report's @ViewName, and the two
// must agree.
const QString TempTable = QStringLiteral("#Z_0123456789abcdef0123456789abcdef");

bench::BenchServer& serverFor(db::Backend b)
{
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        // The line report looks its procedure up in this registry, so it calls serverFor first.
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        procedures::ProcSql sql(*local);
        // One transaction holds all 1,100,100 inserts: 100 products, 100,000 orders and 1,000,000
        // lines.
        db::Transaction tx(*local);
        // The count must match the % 100 in the order lines below, or some lines would name a
        // product that does not exist.
        for (int p = 0; p < 100; ++p)
            sql.execute(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm) VALUES (?, ?, ?)"),
                        {Variant(QStringLiteral("P%1").arg(p)), Variant(QStringLiteral("P%1").arg(p)), Variant(QStringLiteral("商品%1").arg(p))});
        const Variant day(DateTime::fromQDate(QDate(2026, 1, 1)));
        for (int o = 0; o < Orders; ++o) {
            const QString no = QStringLiteral("XD%1").arg(o, 8, 10, QLatin1Char('0'));
            sql.execute(QStringLiteral("INSERT INTO TBB001 (BlKindNo, BlNo, ComNo, CAUnitNo, OperationDt, BlProcStateNo) "
                                       "VALUES ('TBB001', ?, '01', '0001', ?, 'REA')"),
                        {Variant(no), day});
            // Products rotate with the order: order 95 takes P95 to P99 and then P0 to P4, so no
            // product repeats within an order. AddupTurnNum runs 0, 1, 2 and over again against a
            // MainNum of 2, which leaves four lines of each order at zero, three at half and three
            // at the full quantity.
            for (int l = 0; l < LinesPerOrder; ++l)
                sql.execute(QStringLiteral("INSERT INTO TBB002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainNum, Price, TxSum, "
                                           "AddupTurnNum) VALUES ('TBB001', ?, ?, ?, ?, 2, 10, 20, ?)"),
                            {Variant(no), Variant(l + 1), Variant(l + 1), Variant(QStringLiteral("P%1").arg((o + l) % 100)), Variant(l % 3)});
        }
        tx.commit();
        return local;
    });
}

// Fetches every row without reading its cells. The result goes out of scope when the loop ends,
// before the next statement runs on the connection.
int countRows(procedures::ProcSql& sql, const QString& text)
{
    int n = 0;
    for (auto rows = sql.open(text); rows->next();) ++n;
    return n;
}

void BM_ListOrders(benchmark::State& state, db::Backend b)
{
    bench::BenchServer& f = serverFor(b);
    procedures::ProcSql sql(*f.local);
    bench::Interleaved t;
    for (auto _ : state) {
        // Both sides must return one row per order, so a view that loses or doubles an order stops
        // the benchmark instead of giving a misleading ratio.
        t.yardstick([&] {
            if (countRows(sql, QStringLiteral("SELECT * FROM TBB001")) != Orders) throw std::runtime_error("orders lost");
        });
        state.SetIterationTime(t.measure([&] {
            // The state columns are named so that the view has to work them out for each order.
            if (countRows(sql, QStringLiteral("SELECT BlNo, StockStateNo, ServiceStateNo, ExamineStateNo, GathStateNo FROM VBB001")) != Orders)
                throw std::runtime_error("orders lost");
        }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * Orders);
}

void BM_OrderLineReport(benchmark::State& state, db::Backend b)
{
    bench::BenchServer& f = serverFor(b);
    db::Connection& c = *f.local;
    procedures::ProcSql sql(c);
    // The report's temporary table, as the report form makes it over the view (once per backend: the runs repeat).
    static std::set<int> made;
    // insert reports true only the first time a backend is seen; a second SELECT INTO would meet a
    // table that already exists. The copy is made outside the clock, so the ratio covers reading
    // the table and not filling it. It is made on the shared local connection, the one the report
    // runs on.
    if (made.insert(int(b)).second) sql.execute(QStringLiteral("SELECT * INTO %1 FROM VBB001_01").arg(TempTable));
    static const procedures::ProcedureDefinition* def = procedures::ProcedureRegistry::instance().find(QStringLiteral("RBB001_02_Ex;1"));
    ReportTerms terms;
    // Both terms are applied but remove nothing, since each seeded order belongs to '01' and each
    // line has a product. That is why the full line count is expected below.
    terms.Add({ReportTerm::In, QStringLiteral("ComNo"), {QStringLiteral("01")}});
    terms.Add({ReportTerm::Filled, QStringLiteral("PrdWithinNo"), {}});
    // A copy of the definition's parameters, so the terms and the table name stay out of the
    // registry.
    std::vector<procedures::ProcedureParameter> params = def->parameters;
    for (procedures::ProcedureParameter& p : params) {
        if (p.name.compare(QLatin1String("@Where"), Qt::CaseInsensitive) == 0) p.value = Variant(terms.Text());
        if (p.name.compare(QLatin1String("@ViewName"), Qt::CaseInsensitive) == 0) p.value = Variant(TempTable);
    }
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] {
            // The bare query returns only 100 rows, one company by 100 products, each summing
            // 10,000 lines. Its count is not checked, and its cost lies in the join and the
            // grouping, whereas the report also hands over every line.
            countRows(sql, QStringLiteral("SELECT ComNo, PrdWithinNo, SUM(MainNum), SUM(TxSum) FROM TBB002 L INNER JOIN TBB001 H ON H.BlNo = L.BlNo "
                                          "GROUP BY ComNo, PrdWithinNo"));
        });
        state.SetIterationTime(t.measure([&] {
            int n = 0;
            // A null result ends the loop at once with n at 0, which the check below turns into an
            // error.
            for (auto rows = def->body(procedures::ProcedureCall(c, params)); rows && rows->next();) ++n;
            if (n != Orders * LinesPerOrder) throw std::runtime_error("lines lost");
        }));
    }
    t.report(state);
    // Counts order lines, 1,000,000 per iteration, and leaves out the rows of the bare query.
    state.SetItemsProcessed(state.iterations() * Orders * LinesPerOrder);
}

void registerBackend(db::Backend b, const char* name)
{
    // The figures in both names are literals and have to be changed together with Orders and
    // LinesPerOrder.
    benchmark::RegisterBenchmark((std::string(name) + "/ListOrders/100000").c_str(), BM_ListOrders, b)
        ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark((std::string(name) + "/OrderLineReport/1000000").c_str(), BM_OrderLineReport, b)
        ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
