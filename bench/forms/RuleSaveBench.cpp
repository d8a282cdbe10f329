// Saving a bill of one master row and 20 lines through TRule.SaveBill on the
// remote path (one batch over loopback TCP to a real data server) and on the
// local path (the same executor in this process), on SQLite and on
// PostgreSQL (the server scripts/pg-cluster starts; ORVIA_PG_HOST and
// ORVIA_PG_PORT), as a ratio to the least the database needs for the same
// rows: prepared inserts of the 21 rows in one transaction in this process,
// one such bill after each save of the same run: "x_prepared".
// "x_prepared_same_path" compares with the same 21 inserts sent as one
// transaction along the save's own path (one request through the data server,
// or the in-process executor on the local path), prepared there once: what the
// path itself costs any writer is then on both sides of the ratio.
// Each benchmark runs five times and reports the minimum, median and maximum.
// Goal: within 3 of the raw inserts a writer on the same path can make, that is
// x_prepared_same_path on every path, and on the local path x_prepared too. On
// the remote path x_prepared also counts the loopback transport of the save's
// two requests (the number must reach the client before the bill is written),
// which inserts in this process never pay.
// The rule's save includes what the raw inserts do not: the number drawn, the
// marker, the approval steps and state move, and the log entry.
// "requests_per_save" counts the requests one save sends (the number drawn,
// then one batch with everything else), "pg_trips_per_save" the exchanges
// with PostgreSQL they cost.

#include "../support/BackendBenchMain.h"
#include "../support/Interleaved.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/PasswordVerifier.h"
#include "database/schema/SchemaInstaller.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/ado/DataRoute.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TADOTransaction.h"
#include "database/procedures/approval/ApprovalEngineProcedures.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/transport/DataServerClient.h"
#include "framework/forms/TRule.h"
#include "platform/core/Settings.h"
#include "platform/db/Field.h"
#include "platform/db/drivers/PgConnection.h"
#include "protocol/TextCipher.h"
#include "protocol/TransportSettings.h"
#include "services/dataserver/DataServer.h"
#include "services/dataserver/InProcessDataServer.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace orvia;

namespace {

constexpr int Lines = 20;

TDatasetInfo describe(TADODataSet& ds, uint8_t kind, const char* table, const char* fields)
{
    TDatasetInfo i;
    i.DataSet = &ds;
    i.Kind = kind;
    i.TableName = QString::fromLatin1(table);
    i.KeyField = QStringLiteral("ID");
    i.NumberField = QStringLiteral("BlNo");
    i.FieldList = QString::fromLatin1(fields);
    i.SelectSQL = QStringLiteral("SELECT * FROM ") + i.TableName;
    return i;
}

struct Setup {
    QTemporaryDir dir;
    db::ConnectionSettings settings;
    dataserver::DataServerConfig config;
    std::unique_ptr<db::Connection> direct;
    std::unique_ptr<dataserver::DataServer> server;
    QString accountSet;

    explicit Setup(db::Backend backend)
    {
        Settings::useFile(dir.filePath(QStringLiteral("Orvia.ini")));
        reloadTransportKeys();
        procedures::registerAccountSetProcedures();
        approval::registerApprovalEngineProcedures();
        config.listen = SocketAddress{QStringLiteral("127.0.0.1"), 0};
        config.requireLogin = false;
        if (backend == db::Backend::SQLite) {
            settings.file = dir.filePath(QStringLiteral("bench.db"));
            accountSet = QStringLiteral("bench");
            config.dataFolder = dir.path();
        } else {
            settings = bench::newPgBenchDatabase(QStringLiteral("r_"), accountSet);
            config.postgres = settings;
        }
        direct = db::Connection::open(settings);
        schema::installAccountSet(*direct);
        seed::seedAccountSet(*direct);
        const bool pg = backend == db::Backend::PostgreSQL;
        const char* id = pg ? "ID serial PRIMARY KEY" : "ID INTEGER PRIMARY KEY";
        for (const char* t : {"TBenchBill (%1, BlNo VARCHAR(20), BlProcStateNo VARCHAR(10), Memo VARCHAR(40))",
                              "TBenchBillRow (%1, BlNo VARCHAR(20), RowNo INTEGER, ProdNo VARCHAR(20), Qty INTEGER, "
                              "Memo VARCHAR(40))",
                              "TPrep (%1, BlNo VARCHAR(20), BlProcStateNo VARCHAR(10), Memo VARCHAR(40))",
                              "TPrepRow (%1, BlNo VARCHAR(20), RowNo INTEGER, ProdNo VARCHAR(20), Qty INTEGER, "
                              "Memo VARCHAR(40))"})
            direct->executeScript(QStringLiteral("CREATE TABLE ") + QString::fromLatin1(t).arg(QString::fromLatin1(id)));
        // Indexed on the bill number as the account set's bill tables are: the
        // save's steps find the bill by it.
        for (const char* t : {"TBenchBill", "TBenchBillRow", "TPrep", "TPrepRow"})
            direct->executeScript(QStringLiteral("CREATE INDEX IX_%1_BlNo ON %1 (BlNo)").arg(QString::fromLatin1(t)));
        direct->executeScript(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TBN001', 'TBenchBill')"));
        // The kind's object owns its tables (the lines' table as the main table
        // of a companion kind of the object); the seeded ordinary operator may add its bills.
        direct->executeScript(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindCode, BlKindName, ObjectNo, StopUseState, "
                                             "UserIdntNo, NowBNPType) VALUES ('TBN001', 'TBN001', 'Bench', 3901, 1, 'BN', 2), "
                                             "('TBN001R', 'TBN001R', 'Bench lines', 3901, 1, 'BR', 2)"));
        direct->executeScript(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TBN001R', 'TBenchBillRow')"));
        direct->executeScript(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3901, '201')"));
        server = std::make_unique<dataserver::DataServer>(config);
        server->start();
        ConnectDataServer(server->serverText());
        setLocalDataEngine(std::make_shared<dataserver::InProcessDataServer>(config));
    }
    ~Setup()
    {
        setLocalDataEngine({});
        DisconnectDataClients();
        server->stop();
        server.reset();
        direct.reset();
        if (settings.backend != db::Backend::PostgreSQL) return;
        db::ConnectionSettings admin = settings;
        admin.database = QStringLiteral("postgres");
        try {
            db::Connection::open(admin)->executeScript(QStringLiteral("DROP DATABASE IF EXISTS ") + accountSet);
        } catch (const std::exception& e) {
            qWarning("%s", e.what());
        }
    }

    // The raw inserts of bills first ... first + count - 1.
    double preparedSeconds(int64_t first, int64_t count)
    {
        const bool pg = settings.backend == db::Backend::PostgreSQL;
        const auto start = std::chrono::steady_clock::now();
        for (int64_t b = first; b < first + count; ++b) {
            db::Transaction tx(*direct);
            auto master = direct->prepare(pg ? QStringLiteral("INSERT INTO TPrep (BlNo, BlProcStateNo, Memo) VALUES ($1, $2, $3)")
                                             : QStringLiteral("INSERT INTO TPrep (BlNo, BlProcStateNo, Memo) VALUES (?, ?, ?)"));
            auto line = direct->prepare(
                pg ? QStringLiteral("INSERT INTO TPrepRow (BlNo, RowNo, ProdNo, Qty, Memo) VALUES ($1, $2, $3, $4, $5)")
                   : QStringLiteral("INSERT INTO TPrepRow (BlNo, RowNo, ProdNo, Qty, Memo) VALUES (?, ?, ?, ?, ?)"));
            const QString no = QStringLiteral("P%1").arg(b);
            const std::vector<Variant> m{Variant(no), Variant(QStringLiteral("REA")), Variant(QStringLiteral("bench"))};
            master->execute(m);
            for (int r = 1; r <= Lines; ++r) {
                const std::vector<Variant> l{Variant(no), Variant(r), Variant(QStringLiteral("P%1").arg(r % 7)),
                                             Variant(r + 1), Variant(QStringLiteral("row"))};
                line->execute(l);
            }
            tx.commit();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// The same rows as Setup::preparedSeconds, bills first ... first + count - 1,
// inserted by parameterised commands in one client transaction: its commit
// sends them as one request.
double preparedSamePathSeconds(TADOConnection& conn, int64_t first, int64_t count)
{
    TADOCommand master, line;
    for (TADOCommand* c : {&master, &line}) c->SetConnection(&conn);
    const auto start = std::chrono::steady_clock::now();
    for (int64_t b = first; b < first + count; ++b) {
        TADOTransaction tx(conn);
        const QString no = QStringLiteral("Q%1").arg(b);
        master.SetCommandText(QStringLiteral("INSERT INTO TPrep (BlNo, BlProcStateNo, Memo) VALUES (:BlNo, :State, :Memo)"));
        master.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(no);
        master.Parameters().ParamByName(QStringLiteral("State")).SetValue(QStringLiteral("REA"));
        master.Parameters().ParamByName(QStringLiteral("Memo")).SetValue(QStringLiteral("bench"));
        master.Execute();
        for (int r = 1; r <= Lines; ++r) {
            line.SetCommandText(QStringLiteral("INSERT INTO TPrepRow (BlNo, RowNo, ProdNo, Qty, Memo) "
                                               "VALUES (:BlNo, :RowNo, :ProdNo, :Qty, :Memo)"));
            TParameters& p = line.Parameters();
            p.ParamByName(QStringLiteral("BlNo")).SetValue(no);
            p.ParamByName(QStringLiteral("RowNo")).SetValue(r);
            p.ParamByName(QStringLiteral("ProdNo")).SetValue(QStringLiteral("P%1").arg(r % 7));
            p.ParamByName(QStringLiteral("Qty")).SetValue(r + 1);
            p.ParamByName(QStringLiteral("Memo")).SetValue(QStringLiteral("row"));
            line.Execute();
        }
        tx.commit();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A connection logged in as `loginId` and a rule that saves a new bill of 1 + 20 lines on it.
struct BillSaver {
    TADOConnection conn{QStringLiteral("DBConn")};
    TADODataSet master, lines;
    std::unique_ptr<TRule> rule;

    BillSaver(const Setup& setup, bool local, int loginId)
    {
        conn.SetConnectionString(
            QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=%1;Data Source=(LOCAL)").arg(setup.accountSet));
        conn.ForceLocal = local;
        conn.Open();
        TADOStoredProc login;
        login.SetConnection(&conn);
        login.SetProcedureName(QStringLiteral("LoginVerify;1"));
        login.Parameters().Refresh();
        login.Parameters().ParamByName(QStringLiteral("@LoginID")).SetValue(loginId);
        const seed::SeedOptions seeded;
        login.Parameters().ParamByName(QStringLiteral("@Password")).SetValue(
            GetMD5String(loginId == 1 ? seeded.superUserPassword : seeded.operatorPassword));
        login.ExecProc();
        rule = std::make_unique<TRule>(&conn, std::make_unique<TBillNumber>(&conn, QStringLiteral("TBN001"), 0));
        rule->AddDataSet(1, describe(master, DatasetKind::Master, "TBenchBill", "BlNo,BlProcStateNo,Memo"));
        rule->AddDataSet(2, describe(lines, DatasetKind::Detail, "TBenchBillRow", "BlNo,RowNo,ProdNo,Qty,Memo"));
        for (TADODataSet* ds : {&master, &lines}) {
            ds->SetConnection(&conn);
            ds->SetLockType(ltBatchOptimistic);
        }
        master.SetCommandText(QStringLiteral("SELECT * FROM TBenchBill WHERE 1 = 2"));
        lines.SetCommandText(QStringLiteral("SELECT * FROM TBenchBillRow WHERE 1 = 2"));
    }

    // Fills a new bill (not timed).
    void prepare()
    {
        master.Close();
        lines.Close();
        master.Open();
        lines.Open();
        master.AppendRecord({Variant(), Variant(), Variant(QStringLiteral("REA")), Variant(QStringLiteral("bench"))});
        for (int r = 1; r <= Lines; ++r)
            lines.AppendRecord({Variant(), Variant(), Variant(r), Variant(QStringLiteral("P%1").arg(r % 7)), Variant(r + 1),
                                Variant(QStringLiteral("row"))});
    }

    // Seconds the save takes.
    double save()
    {
        const auto start = std::chrono::steady_clock::now();
        rule->SaveBill(SaveModes::Append);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

void saveBills(benchmark::State& state, db::Backend backend, bool local)
{
    if (backend == db::Backend::PostgreSQL && qEnvironmentVariable("ORVIA_PG_HOST").isEmpty()) {
        state.SkipWithError("PostgreSQL not running (scripts/pg-cluster start)");
        return;
    }
    Setup setup(backend);
    TDM dm;
    dm.LoginInfo.LoginID = 1;
    BillSaver saver(setup, local, 1);
    int64_t saved = 0;
    double spent = 0;
    double raw = 0;
    double rawSamePath = 0;
    int64_t requests = 0;
    uint64_t pgTrips = 0;
    bool counting = false;
    setRequestObserver([&](const QString&, bool) {
        if (!counting) return;
        ++requests;
    });
    for (auto _ : state) {
        state.PauseTiming();
        saver.prepare();
        state.ResumeTiming();
        counting = true;
        const uint64_t tripsBefore = db::PgConnection::roundTrips();
        spent += saver.save();
        pgTrips += db::PgConnection::roundTrips() - tripsBefore;
        counting = false;
        // The raw inserts of the same rows right after, so that both meet the
        // same load of the machine.
        state.PauseTiming();
        raw += setup.preparedSeconds(saved, 1);
        rawSamePath += preparedSamePathSeconds(saver.conn, saved, 1);
        state.ResumeTiming();
        ++saved;
    }
    setRequestObserver({});
    state.counters["requests_per_save"] = double(requests) / double(saved);
    if (setup.settings.backend == db::Backend::PostgreSQL)
        state.counters["pg_trips_per_save"] = double(pgTrips) / double(saved);
    state.counters["x_prepared"] = spent / raw;
    state.counters["x_prepared_same_path"] = spent / rawSamePath;
    state.counters["saves_per_s"] = double(saved) / spent;
}

// The same save by an operator who holds the right to add the kind's bills:
// the data server checks his operation, the tables his batch writes and the
// closing entry's rights, which the super user skips. "x_super_user" is his
// time over the super user's, saves taken in turn in one run; goal: at most
// 1.1. "pg_trips_over_super_user" counts the exchanges with PostgreSQL his
// checks add per save: the rights version his operation's entry reads, and
// nothing per statement.
// Restricted on the kind's object, his bill is checked against the
// restriction as it will be, and each row his statements write is read as
// the operation's bill's (the values the inserts give, no exchange): the
// same goal.
void saveAsOperator(benchmark::State& state, db::Backend backend, bool restricted = false)
{
    if (backend == db::Backend::PostgreSQL && qEnvironmentVariable("ORVIA_PG_HOST").isEmpty()) {
        state.SkipWithError("PostgreSQL not running (scripts/pg-cluster start)");
        return;
    }
    Setup setup(backend);
    if (restricted)
        setup.direct->executeScript(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList, "
                                                   "OperationType) VALUES (2, 3901, '01', '-1', '-1', '')"));
    TDM dm;
    BillSaver super(setup, false, 1), op(setup, false, 2);
    double superSpent = 0, opSpent = 0;
    uint64_t superTrips = 0, opTrips = 0;
    int64_t saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        super.prepare();
        op.prepare();
        state.ResumeTiming();
        dm.LoginInfo.LoginID = 1;
        uint64_t before = db::PgConnection::roundTrips();
        superSpent += super.save();
        superTrips += db::PgConnection::roundTrips() - before;
        dm.LoginInfo.LoginID = 2;
        before = db::PgConnection::roundTrips();
        opSpent += op.save();
        opTrips += db::PgConnection::roundTrips() - before;
        ++saved;
    }
    state.counters["x_super_user"] = opSpent / superSpent;
    if (setup.settings.backend == db::Backend::PostgreSQL)
        state.counters["pg_trips_over_super_user"] = (double(opTrips) - double(superTrips)) / double(saved);
}

void BM_RuleSaveSQLiteRemote(benchmark::State& s) { saveBills(s, db::Backend::SQLite, false); }
void BM_RuleSaveSQLiteLocal(benchmark::State& s) { saveBills(s, db::Backend::SQLite, true); }
void BM_RuleSavePostgresRemote(benchmark::State& s) { saveBills(s, db::Backend::PostgreSQL, false); }
void BM_RuleSavePostgresLocal(benchmark::State& s) { saveBills(s, db::Backend::PostgreSQL, true); }
void BM_RuleSaveOperatorSQLiteRemote(benchmark::State& s) { saveAsOperator(s, db::Backend::SQLite); }
void BM_RuleSaveOperatorPostgresRemote(benchmark::State& s) { saveAsOperator(s, db::Backend::PostgreSQL); }
void BM_RuleSaveRestrictedOperatorSQLiteRemote(benchmark::State& s) { saveAsOperator(s, db::Backend::SQLite, true); }
void BM_RuleSaveRestrictedOperatorPostgresRemote(benchmark::State& s) { saveAsOperator(s, db::Backend::PostgreSQL, true); }

} // namespace

BENCHMARK(BM_RuleSaveSQLiteRemote)->Apply(orvia::bench::fiveRuns)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RuleSaveSQLiteLocal)->Apply(orvia::bench::fiveRuns)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RuleSavePostgresRemote)->Apply(orvia::bench::fiveRuns)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RuleSavePostgresLocal)->Apply(orvia::bench::fiveRuns)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RuleSaveOperatorSQLiteRemote)->Apply(orvia::bench::fiveRuns)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RuleSaveOperatorPostgresRemote)->Apply(orvia::bench::fiveRuns)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RuleSaveRestrictedOperatorSQLiteRemote)->Apply(orvia::bench::fiveRuns)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RuleSaveRestrictedOperatorPostgresRemote)->Apply(orvia::bench::fiveRuns)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
