// "DataSet.Open" through the data server on loopback (seal, send, run, save the
// recordset, compress, answer, load it on the client), as a ratio to the same
// query read into a recordset through the driver in the same process, for a
// 1-row and a 10,000-row answer of 10 columns. Each in-process benchmark runs
// before its remote twin and leaves its time per iteration for the twin's
// "ratio" counter.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../drivers/BenchBills.h"
#include "BenchServer.h"
#include "protocol/TParameters.h"
#include "framework/data/transport/DataServerClient.h"
#include "framework/data/transport/RemoteOps.h"
#include "protocol/SessionKey.h"
#include "platform/core/Settings.h"
#include "platform/db/RecordsetFile.h"
#include "platform/db/drivers/RecordsetLoader.h"
#include "services/dataserver/DataServer.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <chrono>

using namespace orvia;

namespace {

constexpr int Rows = 10000;
const char* selectAll = "SELECT ID, BlNo, ComNo, Amount, Qty, Rate, IfStop, BlDate, Memo, Big FROM TBenchBill";
const char* selectOne = "SELECT ID, BlNo, ComNo, Amount, Qty, Rate, IfStop, BlDate, Memo, Big FROM TBenchBill WHERE ID = 17";

// One server per backend for the whole run.
bench::BenchServer& serverFor(db::Backend b)
{
    const auto prepare = [](const db::ConnectionSettings& settings) {
        auto local = db::Connection::open(settings);
        bench::fillBenchBills(*local, Rows);
        return local;
    };
    return bench::sharedBenchServer(b, prepare);
}

double g_localSeconds = 0;

template <typename F>
double secondsPerRun(benchmark::State& state, F&& run)
{
    double total = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        auto rs = run();
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        benchmark::DoNotOptimize(rs->rowCount());
        state.SetIterationTime(spent);
        total += spent;
    }
    return total / double(state.iterations());
}

void BM_InProcess(benchmark::State& state, db::Backend b, const char* sql)
{
    bench::BenchServer& f = serverFor(b);
    auto stmt = f.local->prepare(QString::fromUtf8(sql));
    g_localSeconds = secondsPerRun(state, [&] {
        auto cursor = stmt->query();
        return db::loadRecordset(*cursor);
    });
}

void BM_ThroughServer(benchmark::State& state, db::Backend b, const char* sql)
{
    bench::BenchServer& f = serverFor(b);
    const TParameters none;
    const QString text = QString::fromUtf8(sql);
    const double seconds = secondsPerRun(state, [&] { return loadRecordset(RemoteDataSetOpen(f.remote, text, none)); });
    if (g_localSeconds > 0) state.counters["ratio"] = seconds / g_localSeconds;
}

void registerBackend(db::Backend b, const char* name)
{
    const std::string n = name;
    benchmark::RegisterBenchmark((n + "/InProcess/1row").c_str(), BM_InProcess, b, selectOne)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((n + "/ThroughServer/1row").c_str(), BM_ThroughServer, b, selectOne)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((n + "/InProcess/10000rows").c_str(), BM_InProcess, b, selectAll)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((n + "/ThroughServer/10000rows").c_str(), BM_ThroughServer, b, selectAll)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    registerBackend(db::Backend::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ORVIA_PG_HOST")) registerBackend(db::Backend::PostgreSQL, "PostgreSQL");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
