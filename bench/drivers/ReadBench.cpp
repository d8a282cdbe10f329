// Reading 100,000 rows of 10 columns through the driver (its cursor alone, and loaded
// into a recordset), as a ratio to the bare C API loop (sqlite3_step / PQgetvalue) over
// the same query, run right before it in every iteration ("ratio"; aim for the
// recordset: within 1.3). The cursor within a budget reads as the data server does.
//
// PostgreSQL runs when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER) name a server,
// as scripts/pg-cluster exports them.

#include "../support/Interleaved.h"
#include "BenchBills.h"
#include "platform/db/drivers/PgConnection.h"
#include "platform/db/drivers/RecordsetLoader.h"
#include "platform/db/drivers/SqliteConnection.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <QUuid>
#include <chrono>

using namespace orvia;
using namespace orvia::db;

namespace {

constexpr int Rows = 100000;
const char* selectAll = "SELECT ID, BlNo, ComNo, Amount, Qty, Rate, IfStop, BlDate, Memo, Big FROM TBenchBill";

// Reads every value of the current row in the form a recordset keeps it.
int64_t readRow(const Cursor& cur, int columns)
{
    int64_t sum = 0;
    for (int i = 0; i < columns; ++i) {
        if (cur.isNull(i)) continue;
        switch (cur.column(i).type) {
        case ftInteger: case ftSmallint: case ftLargeint: sum += cur.getInt64(i); break;
        case ftCurrency: case ftBCD: sum += cur.getCurrency(i).scaled(); break;
        case ftFloat: sum += int64_t(cur.getDouble(i)); break;
        case ftDateTime: sum += int64_t(cur.getDateTime(i).serial()); break;
        default: sum += cur.getString(i).size(); break;
        }
    }
    return sum;
}


struct SqliteFixture {
    QTemporaryDir dir;
    std::unique_ptr<Connection> db;
    SqliteFixture()
    {
        ConnectionSettings s;
        s.file = dir.filePath(QStringLiteral("bench.db"));
        db = Connection::open(s);
        orvia::bench::fillBenchBills(*db, Rows);
    }
    static SqliteFixture& get() { static SqliteFixture f; return f; }
};

// The yardstick: sqlite3_step over the query, each value read in its own type.
struct SqliteBare {
    sqlite3_stmt* st = nullptr;
    explicit SqliteBare(Connection& c) { sqlite3_prepare_v2(static_cast<SqliteConnection&>(c).nativeHandle(), selectAll, -1, &st, nullptr); }
    ~SqliteBare() { sqlite3_finalize(st); }
    void run()
    {
        benchmark::DoNotOptimize(orvia::bench::touchSqliteRows(st, 10));
        sqlite3_reset(st);
    }
};

struct PgFixture {
    std::unique_ptr<Connection> db;
    // The same database with a budget for each result, as the data server reads
    // client queries: rows are taken one at a time as they arrive.
    std::unique_ptr<Connection> budgeted;
    std::unique_ptr<Connection> admin;
    QString name;
    PgFixture()
    {
        const QByteArray host = qgetenv("ORVIA_PG_HOST");
        if (host.isEmpty()) return;
        ConnectionSettings s;
        s.backend = Backend::PostgreSQL;
        s.host = QString::fromLocal8Bit(host);
        s.port = qEnvironmentVariableIntValue("ORVIA_PG_PORT") ? qEnvironmentVariableIntValue("ORVIA_PG_PORT") : 5432;
        s.user = qEnvironmentVariable("ORVIA_PG_USER", QStringLiteral("orvia"));
        s.database = QStringLiteral("postgres");
        admin = Connection::open(s);
        name = QStringLiteral("bench_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        admin->executeScript(QStringLiteral("CREATE DATABASE %1").arg(name));
        s.database = name;
        db = Connection::open(s);
        orvia::bench::fillBenchBills(*db, Rows);
        s.maxValueBytes = 128 * 1024 * 1024;
        budgeted = Connection::open(s);
    }
    ~PgFixture()
    {
        budgeted.reset();
        db.reset();
        if (admin) admin->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    }
    static PgFixture& get() { static PgFixture f; return f; }
};

// The yardstick: one prepared execution, every value's text and length touched.
struct PgBare {
    PGconn* h;
    explicit PgBare(Connection& c) : h(static_cast<PgConnection&>(c).nativeHandle())
    {
        PQclear(PQprepare(h, "bare", selectAll, 0, nullptr));
    }
    ~PgBare() { PQclear(PQexec(h, "DEALLOCATE bare")); }
    void run()
    {
        PGresult* r = PQexecPrepared(h, "bare", 0, nullptr, nullptr, nullptr, 0);
        benchmark::DoNotOptimize(orvia::bench::touchPgRows(r, 10));
        PQclear(r);
    }
};

// The driver's cursor over the query, each value read as a recordset keeps it.
template <typename Bare>
void cursorAgainstBare(benchmark::State& state, Connection& db)
{
    Bare bare(db);
    auto stmt = db.prepare(QString::fromLatin1(selectAll));
    orvia::bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] { bare.run(); });
        state.SetIterationTime(t.measure([&] {
            auto cur = stmt->query();
            int64_t sum = 0;
            while (cur->next()) sum += readRow(*cur, 10);
            benchmark::DoNotOptimize(sum);
        }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * Rows);
}

// The rows loaded into a recordset; freeing it is not part of reading it.
template <typename Bare>
void recordsetAgainstBare(benchmark::State& state, Connection& db)
{
    Bare bare(db);
    auto stmt = db.prepare(QString::fromLatin1(selectAll));
    orvia::bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] { bare.run(); });
        std::shared_ptr<Recordset> rs;
        state.SetIterationTime(t.measure([&] {
            auto cur = stmt->query();
            rs = loadRecordset(*cur, Rows);
            benchmark::DoNotOptimize(rs->rowCount());
        }));
        rs.reset();
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_SqliteDriverCursor(benchmark::State& state) { cursorAgainstBare<SqliteBare>(state, *SqliteFixture::get().db); }
void BM_SqliteDriverRecordset(benchmark::State& state) { recordsetAgainstBare<SqliteBare>(state, *SqliteFixture::get().db); }

void BM_PgDriverCursor(benchmark::State& state)
{
    auto& f = PgFixture::get();
    if (!f.db) { state.SkipWithError("ORVIA_PG_HOST is not set"); return; }
    cursorAgainstBare<PgBare>(state, *f.db);
}

void BM_PgDriverRecordset(benchmark::State& state)
{
    auto& f = PgFixture::get();
    if (!f.db) { state.SkipWithError("ORVIA_PG_HOST is not set"); return; }
    recordsetAgainstBare<PgBare>(state, *f.db);
}

void BM_PgDriverCursorWithinBudget(benchmark::State& state)
{
    auto& f = PgFixture::get();
    if (!f.db) { state.SkipWithError("ORVIA_PG_HOST is not set"); return; }
    cursorAgainstBare<PgBare>(state, *f.budgeted);
}

} // namespace

using orvia::bench::fiveRuns;
BENCHMARK(BM_SqliteDriverCursor)->Apply(fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteDriverRecordset)->Apply(fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgDriverCursor)->Apply(fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgDriverRecordset)->Apply(fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgDriverCursorWithinBudget)->Apply(fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
