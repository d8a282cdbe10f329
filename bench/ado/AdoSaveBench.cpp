// Saving one bill (1 master row and 50 detail rows) through the ADO components
// on the remote path (a transaction whose commit sends one batch over loopback
// TCP to a real data server on SQLite), as a ratio to the least the database
// itself needs for the same rows: two prepared inserts run 51 times in one
// transaction in this process. Both run the same number of times in the same
// run; the counter "x_prepared" is the ratio (aim: within 3).

#include "framework/data/ado/DataRoute.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/transport/DataServerClient.h"
#include "protocol/TransportSettings.h"
#include "platform/core/Settings.h"
#include "platform/db/drivers/Driver.h"
#include "services/dataserver/DataServer.h"
#include "services/dataserver/InProcessDataServer.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace orvia;

namespace {

constexpr int DetailRows = 50;

const char* const Tables[] = {
    "CREATE TABLE %1 (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20) NOT NULL, BlDate VARCHAR(10), Memo VARCHAR(40))",
    "CREATE TABLE %1Row (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20), RowNo INTEGER, ProdNo VARCHAR(20), Qty INTEGER, "
    "Price FLOAT, Memo VARCHAR(40))",
};

void createTables(db::Connection& c, const QString& name)
{
    for (const char* t : Tables) c.execute(QString::fromLatin1(t).arg(name));
}

// The same rows for both ways of writing them.
std::vector<Variant> masterRow(int64_t id) { return {Variant(id), Variant(QStringLiteral("B%1").arg(id)), Variant(QStringLiteral("2026-12-18")), Variant(QStringLiteral("bench"))}; }
std::vector<Variant> detailRow(int64_t bill, int row)
{
    return {Variant(bill * 100 + row), Variant(QStringLiteral("B%1").arg(bill)), Variant(row),
            Variant(QStringLiteral("P%1").arg(row % 7)), Variant(row + 1), Variant(2.5 * row), Variant(QStringLiteral("row"))};
}

double preparedSeconds(db::Connection& c, int64_t iterations, int64_t firstId)
{
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < iterations; ++i) {
        db::Transaction tx(c);
        auto master = c.prepare(QStringLiteral("INSERT INTO TPrep (ID, BlNo, BlDate, Memo) VALUES (?, ?, ?, ?)"));
        auto detail = c.prepare(
            QStringLiteral("INSERT INTO TPrepRow (ID, BlNo, RowNo, ProdNo, Qty, Price, Memo) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        const std::vector<Variant> m = masterRow(firstId + i);
        master->execute(m);
        for (int r = 1; r <= DetailRows; ++r) {
            const std::vector<Variant> d = detailRow(firstId + i, r);
            detail->execute(d);
        }
        tx.commit();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count();
}

// One run of saves on a path: the remote one through a data server on
// loopback, the local one through the same executor in this process.
void saveBills(benchmark::State& state, bool local)
{
    QTemporaryDir dir;
    Settings::useFile(dir.filePath(QStringLiteral("Orvia.ini")));
    reloadTransportKeys();
    db::ConnectionSettings file;
    file.file = dir.filePath(QStringLiteral("bench.db"));
    auto direct = db::Connection::open(file);
    createTables(*direct, QStringLiteral("TBill"));
    createTables(*direct, QStringLiteral("TPrep"));

    dataserver::DataServerConfig config;
    config.listen = SocketAddress{QStringLiteral("127.0.0.1"), 0};
    // The bench databases have no operators to log in as.
    config.requireLogin = false;
    config.dataFolder = dir.path();
    dataserver::DataServer server(config);
    server.start();
    ConnectDataServer(server.serverText());
    setLocalDataEngine(std::make_shared<dataserver::InProcessDataServer>(config));

    TADOConnection conn(QStringLiteral("DBConn"));
    conn.SetConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=bench;Data Source=(LOCAL)"));
    conn.ForceLocal = local;
    conn.Open();
    TADODataSet master, detail;
    master.SetConnection(&conn);
    master.SetCommandText(QStringLiteral("SELECT * FROM TBill WHERE 1 = 2"));
    detail.SetConnection(&conn);
    detail.SetCommandText(QStringLiteral("SELECT * FROM TBillRow WHERE 1 = 2"));
    detail.SetLockType(ltBatchOptimistic);

    int64_t id = 0;
    double spent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        master.Close();
        detail.Close();
        master.Open();
        detail.Open();
        ++id;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        conn.BeginTrans();
        master.AppendRecord(masterRow(id));
        for (int r = 1; r <= DetailRows; ++r) detail.AppendRecord(detailRow(id, r));
        detail.UpdateBatch();
        conn.CommitTrans();
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double prepared = preparedSeconds(*direct, id, 1);
    state.counters["x_prepared"] = spent / prepared;
    state.counters["rows"] = double(DetailRows + 1);
    setLocalDataEngine({});
    DisconnectDataClients();
    server.stop();
}

void BM_SaveBillRemote(benchmark::State& state) { saveBills(state, false); }
// The same without the socket and the seal: what the components and the executor cost.
void BM_SaveBillLocal(benchmark::State& state) { saveBills(state, true); }

} // namespace

BENCHMARK(BM_SaveBillRemote)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveBillLocal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
