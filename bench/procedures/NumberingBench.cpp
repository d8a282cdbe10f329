// Bill numbers asked one call at a time through the data server on loopback
// (seal, send, run the procedure in its own transaction, answer, read the
// output parameter): "GetBillNoForSave" draws one, as a ratio to the same
// count of bare counter increments ("UPDATE ... SET n = n + 1 ... RETURNING n");
// "GetBillNoForNew" only looks, as a ratio to bare reads of the counter. The
// bare statements run on a connection of the same backend in this process,
// right before the calls in every iteration.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../dataserver/BenchServer.h"
#include "../support/BackendBenchMain.h"
#include "../support/Interleaved.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/schema/SchemaInstaller.h"
#include "database/seed/AccountSetSeed.h"
#include "protocol/TParameters.h"
#include "framework/data/transport/DataServerClient.h"
#include "framework/data/transport/RemoteOps.h"
#include "protocol/SessionKey.h"
#include "platform/core/Settings.h"
#include "protocol/TextCipher.h"
#include "services/dataserver/DataServer.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QUuid>
#include <chrono>
#include <utility>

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
    bench::BenchServer& f = bench::sharedBenchServer(b, prepare);
    // Numbering acts for the logged-in operator: the process logs in as the seeded super user once.
    static bool loggedIn[2] = {false, false};
    if (!std::exchange(loggedIn[b == db::Backend::PostgreSQL], true)) {
        const QString login = QStringLiteral("LoginVerify;1");
        TParameters p;
        RemoteStoredProcSetName(f.remote, login, p);
        p.ParamByName(QStringLiteral("@LoginID")).SetValue(Variant(seed::seeded::SuperUserLoginId));
        p.ParamByName(QStringLiteral("@Password")).SetValue(Variant(GetMD5String(seed::SeedOptions().superUserPassword)));
        RemoteStoredProcExecute(f.remote, login, p, false);
    }
    return f;
}

constexpr int PerIteration = 1000;

// Per iteration: PerIteration bare statements on the local connection, then as many
// calls of the procedure through the server; "ratio" is the second over the first.
void drawAgainstBare(benchmark::State& state, db::Backend b, const QString& procedure, const QString& bareSql)
{
    bench::BenchServer& f = serverFor(b);
    auto stmt = f.local->prepare(bareSql);
    TParameters params;
    RemoteStoredProcSetName(f.remote, procedure, params);
    const bool drawing = procedure == QLatin1String("GetBillNoForSave");
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] {
            for (int i = 0; i < PerIteration; ++i) {
                auto row = stmt->query();
                row->next();
                benchmark::DoNotOptimize(row->getInt64(0));
            }
        });
        state.SetIterationTime(t.measure([&] {
            for (int i = 0; i < PerIteration; ++i) {
                params.ParamByName(QStringLiteral("@BLTYSN")).SetValue(Variant(QStringLiteral("TBC001")));
                if (drawing) params.ParamByName(QStringLiteral("@Num")).SetValue(Variant(1));
                params.ParamByName(QStringLiteral("@BLNO")).SetValue(Variant::null());
                RemoteStoredProcExecute(f.remote, procedure, params, false);
                benchmark::DoNotOptimize(params.ParamByName(QStringLiteral("@BLNO")).Value);
            }
        }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * PerIteration);
}

// Drawing a number against a bare counter increment.
void BM_GetBillNoForSave(benchmark::State& state, db::Backend b)
{
    drawAgainstBare(state, b, QStringLiteral("GetBillNoForSave"),
                    QStringLiteral("UPDATE BenchCounter SET n = n + 1 WHERE k = 1 RETURNING n"));
}

// Asking the number a new bill would get (nothing drawn) against a bare read of the counter.
void BM_GetBillNoForNew(benchmark::State& state, db::Backend b)
{
    drawAgainstBare(state, b, QStringLiteral("GetBillNoForNew"), QStringLiteral("SELECT n FROM BenchCounter WHERE k = 1"));
}

void registerBackend(db::Backend b, const char* name)
{
    const std::string n = name;
    benchmark::RegisterBenchmark((n + "/GetBillNoForSave/1000").c_str(), BM_GetBillNoForSave, b)
        ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark((n + "/GetBillNoForNew/1000").c_str(), BM_GetBillNoForNew, b)
        ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
