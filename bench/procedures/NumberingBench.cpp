// 10,000 bill numbers drawn one call at a time through "GetBillNoForSave" on
// the data server over loopback (seal, send, run the procedure in its own
// transaction, answer, read the output parameter), as a ratio to the same
// count of bare counter increments ("UPDATE ... SET n = n + 1 ... RETURNING n")
// on a connection of the same backend in this process. The bare run goes
// first and leaves its time for the remote run's "ratio" counter.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../dataserver/BenchServer.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/schema/SchemaInstaller.h"
#include "database/seed/AccountSetSeed.h"
#include "protocol/TParameters.h"
#include "framework/data/transport/DataServerClient.h"
#include "framework/data/transport/RemoteOps.h"
#include "protocol/SessionKey.h"
#include "platform/core/Settings.h"
#include "services/dataserver/DataServer.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QUuid>
#include <chrono>

using namespace orvia;

namespace {

constexpr int Numbers = 10000;

// One server per backend for the whole run, over a seeded account set with
// a bare counter table beside it.
bench::BenchServer& serverFor(db::Backend b)
{
    const auto prepare = [](const db::ConnectionSettings& settings) {
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        seed::seedAccountSet(*local);
        local->executeScript(QStringLiteral("CREATE TABLE BenchCounter (k INTEGER PRIMARY KEY, n BIGINT NOT NULL)"));
        local->executeScript(QStringLiteral("INSERT INTO BenchCounter (k, n) VALUES (1, 0)"));
        return local;
    };
    return bench::sharedBenchServer(b, prepare);
}

double g_bareSeconds = 0;

template <typename F>
double secondsPerRun(benchmark::State& state, F&& drawAll)
{
    double total = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        drawAll();
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(spent);
        total += spent;
    }
    return total / double(state.iterations());
}

void BM_BareIncrement(benchmark::State& state, db::Backend b)
{
    bench::BenchServer& f = serverFor(b);
    auto stmt = f.local->prepare(QStringLiteral("UPDATE BenchCounter SET n = n + 1 WHERE k = 1 RETURNING n"));
    g_bareSeconds = secondsPerRun(state, [&] {
        for (int i = 0; i < Numbers; ++i) {
            auto row = stmt->query();
            row->next();
            benchmark::DoNotOptimize(row->getInt64(0));
        }
    });
}

void BM_GetBillNoForSaveRemote(benchmark::State& state, db::Backend b)
{
    bench::BenchServer& f = serverFor(b);
    const QString name = QStringLiteral("GetBillNoForSave");
    TParameters params;
    RemoteStoredProcSetName(f.remote, name, params);
    const double seconds = secondsPerRun(state, [&] {
        for (int i = 0; i < Numbers; ++i) {
            params.ParamByName(QStringLiteral("@BLTYSN")).SetValue(Variant(QStringLiteral("TBC001")));
            params.ParamByName(QStringLiteral("@Num")).SetValue(Variant(1));
            params.ParamByName(QStringLiteral("@BLNO")).SetValue(Variant::null());
            RemoteStoredProcExecute(f.remote, name, params, false);
            benchmark::DoNotOptimize(params.ParamByName(QStringLiteral("@BLNO")).Value);
        }
    });
    if (g_bareSeconds > 0) state.counters["ratio"] = seconds / g_bareSeconds;
}

void registerBackend(db::Backend b, const char* name)
{
    const std::string n = name;
    benchmark::RegisterBenchmark((n + "/BareIncrement/10000").c_str(), BM_BareIncrement, b)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark((n + "/GetBillNoForSaveRemote/10000").c_str(), BM_GetBillNoForSaveRemote, b)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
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
