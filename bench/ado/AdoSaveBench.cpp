// Saving one bill (1 master row and 20 or 50 detail rows) through the ADO
// components on the remote path (a transaction whose commit sends one batch to
// a real data server, over the Unix socket the embedded default uses or over
// loopback TCP) on SQLite and on PostgreSQL, as a ratio to the least the
// database itself needs for the same rows: two prepared inserts run in one
// transaction on a connection of this process, right before the save in every
// iteration. The counter "x_prepared" is the ratio (aim: within 3);
// "pg_round_trips" counts the data server's exchanges with PostgreSQL per save.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../dataserver/BenchServer.h"
#include "../support/BackendBenchMain.h"
#include "../support/Interleaved.h"
#include "framework/data/ado/DataRoute.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/transport/DataServerClient.h"
#include "protocol/TransportSettings.h"
#include "platform/db/drivers/Driver.h"
#include "platform/db/drivers/PgConnection.h"
#include "services/dataserver/InProcessDataServer.h"

#include <benchmark/benchmark.h>

using namespace orvia;

namespace {

const char* const Tables[] = {
    "CREATE TABLE %1 (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20) NOT NULL, BlDate VARCHAR(10), Memo VARCHAR(40))",
    "CREATE TABLE %1Row (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20), RowNo INTEGER, ProdNo VARCHAR(20), Qty INTEGER, "
    "Price FLOAT, Memo VARCHAR(40))",
};

bench::BenchServer& serverFor(db::Backend b)
{
    const auto prepare = [](const db::ConnectionSettings& settings) {
        auto local = db::Connection::open(settings);
        for (const QString& name : {QStringLiteral("TBill"), QStringLiteral("TPrep")})
            for (const char* t : Tables) local->execute(QString::fromLatin1(t).arg(name));
        return local;
    };
    return bench::sharedBenchServer(b, prepare);
}

// The same rows for both ways of writing them.
std::vector<Variant> masterRow(int64_t id) { return {Variant(id), Variant(QStringLiteral("B%1").arg(id)), Variant(QStringLiteral("2026-12-18")), Variant(QStringLiteral("bench"))}; }
std::vector<Variant> detailRow(int64_t bill, int row)
{
    return {Variant(bill * 100 + row), Variant(QStringLiteral("B%1").arg(bill)), Variant(row),
            Variant(QStringLiteral("P%1").arg(row % 7)), Variant(row + 1), Variant(2.5 * row), Variant(QStringLiteral("row"))};
}

// The yardstick: the bill's rows through two statements prepared in its transaction.
void preparedSave(db::Connection& c, int64_t id, int lines)
{
    const bool pg = c.backend() == db::Backend::PostgreSQL;
    db::Transaction tx(c);
    auto master = c.prepare(pg ? QStringLiteral("INSERT INTO TPrep (ID, BlNo, BlDate, Memo) VALUES ($1, $2, $3, $4)")
                               : QStringLiteral("INSERT INTO TPrep (ID, BlNo, BlDate, Memo) VALUES (?, ?, ?, ?)"));
    auto detail = c.prepare(pg ? QStringLiteral("INSERT INTO TPrepRow (ID, BlNo, RowNo, ProdNo, Qty, Price, Memo) "
                                                "VALUES ($1, $2, $3, $4, $5, $6, $7)")
                               : QStringLiteral("INSERT INTO TPrepRow (ID, BlNo, RowNo, ProdNo, Qty, Price, Memo) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    master->execute(masterRow(id));
    for (int r = 1; r <= lines; ++r) detail->execute(detailRow(id, r));
    tx.commit();
}

enum class Path { UnixSocket, Tcp, Local };

// Bill numbers go on across the runs of a program, per backend.
int64_t g_lastBill[2] = {0, 0};

void saveBills(benchmark::State& state, db::Backend b, Path path, int lines)
{
    bench::BenchServer& f = serverFor(b);
    reloadTransportKeys();
    if (path == Path::Tcp) f.useTcp();
    else f.useUnixSocket();
    setLocalDataEngine(path == Path::Local ? std::make_shared<dataserver::InProcessDataServer>(f.config) : nullptr);

    TADOConnection conn(QStringLiteral("DBConn"));
    // The connection string of the server's session for this process's connection name.
    conn.SetConnectionString(f.remote.connectionString);
    conn.ForceLocal = path == Path::Local;
    conn.Open();
    TADODataSet master, detail;
    master.SetConnection(&conn);
    master.SetCommandText(QStringLiteral("SELECT * FROM TBill WHERE 1 = 2"));
    detail.SetConnection(&conn);
    detail.SetCommandText(QStringLiteral("SELECT * FROM TBillRow WHERE 1 = 2"));
    detail.SetLockType(ltBatchOptimistic);

    int64_t& id = g_lastBill[b == db::Backend::PostgreSQL];
    bench::Interleaved t;
    uint64_t roundTrips = 0;
    for (auto _ : state) {
        state.PauseTiming();
        master.Close();
        detail.Close();
        master.Open();
        detail.Open();
        ++id;
        state.ResumeTiming();
        t.yardstick([&] { preparedSave(*f.local, id, lines); });
        const uint64_t tripsBefore = db::PgConnection::roundTrips();
        state.SetIterationTime(t.measure([&] {
            conn.BeginTrans();
            master.AppendRecord(masterRow(id));
            for (int r = 1; r <= lines; ++r) detail.AppendRecord(detailRow(id, r));
            detail.UpdateBatch();
            conn.CommitTrans();
        }));
        roundTrips += db::PgConnection::roundTrips() - tripsBefore;
    }
    t.report(state, "x_prepared");
    // The server's exchanges with PostgreSQL per save (aim: at most 5 at 50 lines).
    if (b == db::Backend::PostgreSQL) state.counters["pg_round_trips"] = double(roundTrips) / double(state.iterations());
    state.counters["rows"] = double(lines + 1);
    setLocalDataEngine({});
}

void registerBackend(db::Backend b, const char* backend)
{
    // Without the socket and the seal: what the components and the executor cost.
    const std::pair<Path, const char*> paths[] = {{Path::UnixSocket, "UnixSocket"}, {Path::Tcp, "Tcp"}, {Path::Local, "Local"}};
    for (int lines : {20, 50})
        for (const auto& [path, name] : paths)
            benchmark::RegisterBenchmark((std::string(backend) + "/SaveBill/" + name + "/" + std::to_string(lines)).c_str(),
                                         saveBills, b, path, lines)
                ->Apply(bench::fiveRuns)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->MinTime(1.0);
}

} // namespace

int main(int argc, char** argv)
{
    const int rc = bench::runOnBackends(argc, argv, registerBackend);
    DisconnectDataClients();
    return rc;
}
