// "DataSet.Open" through the data server on loopback (seal, send, run, save the
// recordset, compress, answer, load it on the client), as a ratio to the same
// query read into a recordset through the driver in the same process, for a
// 1-row and a 10,000-row answer of 10 columns. Each in-process benchmark runs
// before its remote twin and leaves its time per iteration for the twin's
// "ratio" counter.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "framework/data/ado/TParameters.h"
#include "framework/data/transport/DataServerClient.h"
#include "framework/data/transport/RemoteOps.h"
#include "framework/data/transport/SessionKey.h"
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

struct Backend {
    QTemporaryDir dir;
    db::ConnectionSettings settings;
    QString accountSet;
    std::unique_ptr<db::Connection> local;
    std::unique_ptr<dataserver::DataServer> server;
    RemoteConnection remote;

    explicit Backend(db::Backend b)
    {
        Settings::useFile(dir.filePath(QStringLiteral("Orvia.ini")));
        dataserver::DataServerConfig config;
        config.listen = SocketAddress{QStringLiteral("127.0.0.1"), 0};
        if (b == db::Backend::SQLite) {
            settings.file = dir.filePath(QStringLiteral("bench.db"));
            accountSet = QStringLiteral("bench");
            config.dataFolder = dir.path();
        } else {
            settings.backend = db::Backend::PostgreSQL;
            settings.host = qEnvironmentVariable("ORVIA_PG_HOST");
            settings.port = qEnvironmentVariableIntValue("ORVIA_PG_PORT");
            settings.user = qEnvironmentVariable("ORVIA_PG_USER", QStringLiteral("orvia"));
            settings.database = QStringLiteral("postgres");
            accountSet = QStringLiteral("b_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
            db::Connection::open(settings)->executeScript(QStringLiteral("CREATE DATABASE ") + accountSet);
            settings.database = accountSet;
            config.postgres = settings;
        }
        local = db::Connection::open(settings);
        fill(*local);
        server = std::make_unique<dataserver::DataServer>(config);
        server->start();
        ConnectDataServer(server->serverText());
        const QString name = QStringLiteral("DBConn");
        remote = RemoteConnection{name, GetSessionKey(name, 1), QStringLiteral("Initial Catalog=") + accountSet};
        RemoteConnOpen(remote);
    }

    static void fill(db::Connection& c)
    {
        const bool pg = c.backend() == db::Backend::PostgreSQL;
        c.executeScript(pg ? QStringLiteral("CREATE TABLE TBenchBill (ID integer PRIMARY KEY, BlNo citext, ComNo citext, "
                                            "Amount numeric(19,4), Qty numeric(18,4), Rate double precision, IfStop smallint, "
                                            "BlDate timestamp(3), Memo citext, Big bigint)")
                           : QStringLiteral("CREATE TABLE TBenchBill (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20) COLLATE NOCASE, "
                                            "ComNo VARCHAR(20) COLLATE NOCASE, Amount MONEY, Qty DECIMAL(18,4), Rate FLOAT, "
                                            "IfStop SMALLINT, BlDate DATETEXT, Memo TEXT COLLATE NOCASE, Big BIGINT)"));
        db::Transaction t(c);
        auto insert = c.prepare(pg ? QStringLiteral("INSERT INTO TBenchBill VALUES ($1,$2,$3,$4,$5,$6,$7,$8,$9,$10)")
                                   : QStringLiteral("INSERT INTO TBenchBill VALUES (?,?,?,?,?,?,?,?,?,?)"));
        const DateTime start = DateTime::fromDate(2024, 1, 1);
        for (int i = 0; i < Rows; ++i) {
            const Variant v[] = {i, QStringLiteral("BL%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("C%1").arg(i % 37),
                                 Currency::fromScaled(int64_t(i) * 1234 + 5), Currency::fromScaled(i % 1000 * 10000 + 2500),
                                 i * 0.5, int16_t(i % 2), DateTime(start.serial() + i % 365 + 0.25),
                                 QStringLiteral("备注 %1").arg(i % 100), int64_t(i) * 100000};
            insert->execute(v);
        }
        t.commit();
    }

    static Backend& get(db::Backend b)
    {
        if (b == db::Backend::SQLite) {
            static Backend sqlite(db::Backend::SQLite);
            return sqlite;
        }
        static Backend pg(db::Backend::PostgreSQL);
        return pg;
    }
};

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
    Backend& f = Backend::get(b);
    auto stmt = f.local->prepare(QString::fromUtf8(sql));
    g_localSeconds = secondsPerRun(state, [&] {
        auto cursor = stmt->query();
        return db::loadRecordset(*cursor);
    });
}

void BM_ThroughServer(benchmark::State& state, db::Backend b, const char* sql)
{
    Backend& f = Backend::get(b);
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
