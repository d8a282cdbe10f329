// Opening the most used code tables through the dispatcher over a real data
// server on SQLite (loopback TCP): cold (a fresh dispatcher, every table is
// queried) and warm (the same dispatcher again, served from its cache), and
// the same texts opened as bare queries without the dispatcher, in the same
// run. Counters: "warm_per_cold" (aim: below 0.05) and "cold_per_bare"
// (aim: within 1.1), "tables" the number of code tables opened.

#include "../support/Interleaved.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/CodeTableCatalogue.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/data/transport/DataServerClient.h"
#include "protocol/TransportSettings.h"
#include "platform/core/Settings.h"
#include "platform/db/drivers/Driver.h"
#include "services/dataserver/DataServer.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace orvia;

namespace {

constexpr int MostUsed = 50;

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CodeTablesColdAndWarm(benchmark::State& state)
{
    QTemporaryDir dir;
    Settings::useFile(dir.filePath(QStringLiteral("Orvia.ini")));
    reloadTransportKeys();
    {
        // An empty account set: the server installs its tables on first open.
        db::ConnectionSettings file;
        file.file = dir.filePath(QStringLiteral("bench.db"));
        db::Connection::open(file);
    }
    dataserver::DataServerConfig config;
    config.listen = SocketAddress{QStringLiteral("127.0.0.1"), 0};
    // The bench databases have no operators to log in as.
    config.requireLogin = false;
    config.dataFolder = dir.path();
    dataserver::DataServer server(config);
    server.start();
    ConnectDataServer(server.serverText());

    TADOConnection conn(QStringLiteral("DBConn"));
    conn.SetConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=bench;Data Source=(LOCAL)"));
    conn.Open();
    const TCatalogueValues values;
    auto answer = [&values](const QString& code, QString& sqlText) { TCodeTableCatalogue::Find(code, values, sqlText); };

    // The first codes of the catalogue that the account set can answer.
    QStringList codes;
    QStringList texts;
    {
        TCodeTableDispatch probe;
        probe.Connection = &conn;
        probe.OnCreateCodeDataSet = answer;
        for (const QString& code : TCodeTableCatalogue::Keys()) {
            if (codes.size() == MostUsed) break;
            if (!probe.GetCodeDataSet(code)) continue;
            QString text;
            answer(code, text);
            codes << code;
            texts << text;
        }
    }

    double cold = 0, warm = 0, bare = 0;
    for (auto _ : state) {
        TCodeTableDispatch dispatch;
        dispatch.Connection = &conn;
        dispatch.OnCreateCodeDataSet = answer;
        cold += secondsOf([&] {
            for (const QString& code : codes) benchmark::DoNotOptimize(dispatch.GetCodeDataSet(code));
        });
        warm += secondsOf([&] {
            for (const QString& code : codes) benchmark::DoNotOptimize(dispatch.GetCodeDataSet(code));
        });
        bare += secondsOf([&] {
            for (const QString& text : texts) {
                TADOQuery q;
                q.SetConnection(&conn);
                q.SetSQL(QStringList{text});
                q.Open();
                benchmark::DoNotOptimize(q.RecordCount());
            }
        });
    }
    state.counters["warm_per_cold"] = warm / cold;
    state.counters["cold_per_bare"] = cold / bare;
    state.counters["tables"] = double(codes.size());
    conn.Close();
    DisconnectDataClients();
    server.stop();
}

BENCHMARK(BM_CodeTablesColdAndWarm)->Apply(orvia::bench::fiveRuns)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
BENCHMARK_MAIN();
