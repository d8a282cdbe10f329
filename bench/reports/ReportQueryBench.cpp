// The report query as the report window runs it: a stored procedure on the
// report connection whose rows the dataset engine reads into the result set,
// against the bare C API reading the same rows (sqlite3_step / PQexecPrepared)
// right before it in every iteration. The procedure hands out the rows of a
// 100,000-row table of ten columns. "ratio" is the engine's time to the bare
// read's (aim: within 2), through a data server in this process ("Local") and
// on loopback TCP.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../dataserver/BenchServer.h"
#include "../drivers/BenchBills.h"
#include "../support/BackendBenchMain.h"
#include "../support/Interleaved.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"
#include "framework/data/ado/DataRoute.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/transport/DataServerClient.h"
#include "platform/db/drivers/PgConnection.h"
#include "platform/db/drivers/SqliteConnection.h"
#include "protocol/TransportSettings.h"
#include "services/dataserver/InProcessDataServer.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace orvia;

namespace {

constexpr int Rows = 100000;
const char* const SelectRows = "SELECT ID, BlNo, ComNo, Amount, Qty, Rate, IfStop, BlDate, Memo, Big FROM TBenchBill ORDER BY ID";

void registerReportProcedure()
{
    static const bool done = [] {
        procedures::ProcedureRegistry::instance().registerProcedure(
            {QStringLiteral("RptBenchRows"), {procedures::returnValue()}, [](const procedures::ProcedureCall& call) {
                 return procedures::ProcSql(call.connection()).open(QString::fromLatin1(SelectRows));
             }});
        return true;
    }();
    (void)done;
}

bench::BenchServer& serverFor(db::Backend b)
{
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        auto local = db::Connection::open(settings);
        bench::fillBenchBills(*local, Rows);
        return local;
    });
}

// The yardsticks: the same rows through the bare C APIs.
void bareSqlite(db::Connection& c)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(static_cast<db::SqliteConnection&>(c).nativeHandle(), SelectRows, -1, &st, nullptr);
    benchmark::DoNotOptimize(bench::touchSqliteRows(st, 10));
    sqlite3_finalize(st);
}

void barePg(db::Connection& c)
{
    PGresult* r = PQexec(static_cast<db::PgConnection&>(c).nativeHandle(), SelectRows);
    benchmark::DoNotOptimize(bench::touchPgRows(r, 10));
    PQclear(r);
}

enum class Path { Local, Tcp };

void reportQuery(benchmark::State& state, db::Backend b, Path path)
{
    registerReportProcedure();
    bench::BenchServer& f = serverFor(b);
    reloadTransportKeys();
    f.useTcp();
    setLocalDataEngine(path == Path::Local ? std::make_shared<dataserver::InProcessDataServer>(f.config) : nullptr);
    TADOConnection conn(QStringLiteral("VQReportGetDataCon"));
    conn.SetConnectionString(f.remote.connectionString);
    conn.ForceLocal = path == Path::Local;
    conn.Open();
    TADOStoredProc result;
    result.SetConnection(&conn);
    result.SetProcedureName(QStringLiteral("RptBenchRows;1"));
    result.Parameters().Refresh();
    const bool pg = b == db::Backend::PostgreSQL;
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] { pg ? barePg(*f.local) : bareSqlite(*f.local); });
        state.SetIterationTime(t.measure([&] {
            result.Open();
            benchmark::DoNotOptimize(result.RecordCount());
        }));
        if (result.RecordCount() != Rows)
            state.SkipWithError("the procedure gave another number of rows");
        result.Close();
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * Rows);
    setLocalDataEngine({});
}

void registerBackend(db::Backend b, const char* backend)
{
    const std::pair<Path, const char*> paths[] = {{Path::Local, "Local"}, {Path::Tcp, "Tcp"}};
    for (const auto& [path, name] : paths)
        benchmark::RegisterBenchmark((std::string(backend) + "/ReportQuery/" + name).c_str(), reportQuery, b, path)
            ->Apply(bench::fiveRuns)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    const int rc = bench::runOnBackends(argc, argv, registerBackend);
    DisconnectDataClients();
    return rc;
}
