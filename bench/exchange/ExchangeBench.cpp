// Goods receipts taken over from an outside origin (another account set of
// the in-process data server; SQLite, and PostgreSQL when ORVIA_PG_HOST names
// a server as scripts/pg-cluster exports it). The origin holds 1,000
// receipts of one line each over 20,000 products; this account set holds
// 20,000 products of its own and 20,000 outside-number mappings of them, and
// the company, department, employee, supplier and depot of the receipts
// mapped too. Each case as "ratio" to one SQL join that resolves the same
// lookups of the same 1,000 rows (staged in this account set) through the
// mappings:
// - Lookups: a check object reads the 1,000 outside rows at once and finds
//   for each the base records it refers to (the five of the master and the
//   product), none missing;
// - Import: the driver takes the 1,000 receipts over, each read, filled
//   through the check and saved with its mapping; the receipts are deleted
//   between runs.
// Reported with the statements per bill: the check's own count, and on
// PostgreSQL the exchanges with the server; the lookups' first run of the
// server, which opens the origin for its pool, apart ("first_run_ms",
// "first_run_ratio"). Three runs (a lookups run of five iterations, each beside
// its join): min, median, max.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"

#include "framework/data/bills/BillSql.h"
#include "modules/exchange/ExchangeModule.h"
#include "modules/exchange/check/TBillCheck.h"
#include "modules/exchange/driver/OutsideImportDriver.h"
#include "modules/exchange/origins/OutsideRows.h"
#include "modules/purchasing/PurchasingModule.h"
#include "modules/stock-receipts/StockReceiptsModule.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "platform/db/drivers/PgConnection.h"

#include <QDir>

using namespace orvia;
using namespace orvia::modules::exchange;

namespace {

constexpr int Products = 20000;
constexpr int Bills = 1000;
const QString Kind = QStringLiteral("TBC001");

QString outsideProduct(int bill) { return QStringLiteral("OP%1").arg(bill * (Products / Bills) + 1); }
QString billNo(int bill) { return QStringLiteral("X%1").arg(bill + 1, 5, 10, QLatin1Char('0')); }

// Another account set of the server as the origin: a file beside this one's, or a database of its own on the server.
class OriginAccountSet {
public:
    OriginAccountSet(bench::AccountSetWorld& world, db::Backend backend)
    {
        db::ConnectionSettings settings;
        if (backend == db::Backend::PostgreSQL) {
            settings = bench::newPgBenchDatabase(QStringLiteral("bench_origin_"), name);
            m_admin = settings;
            m_admin->database = QStringLiteral("postgres");
        } else {
            name = QStringLiteral("origin");
            settings.file = QDir(world.folder()).filePath(name + QStringLiteral(".db"));
        }
        db = db::Connection::open(settings);
        schema::installAccountSet(*db);
        seed::seedAccountSet(*db);
    }
    ~OriginAccountSet()
    {
        db.reset();
        if (!m_admin) return;
        try {
            db::Connection::open(*m_admin)->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        } catch (const std::exception&) {
            // Left for the cluster's removal.
        }
    }
    OriginAccountSet(const OriginAccountSet&) = delete;
    OriginAccountSet& operator=(const OriginAccountSet&) = delete;

    void fill(const QString& sql, int count, const std::function<std::vector<Variant>(int)>& row)
    {
        db::Transaction tx(*db);
        auto insert = db->prepare(db->backend() == db::Backend::PostgreSQL ? bench::AccountSetWorld::numberedMarks(sql) : sql);
        for (int i = 0; i < count; ++i) insert->execute(row(i));
        tx.commit();
    }

    QString name;
    std::unique_ptr<db::Connection> db;

private:
    std::optional<db::ConnectionSettings> m_admin;
};

// Both account sets filled and the origin registered; the origin's number.
QString prepare(bench::AccountSetWorld& world, OriginAccountSet& origin)
{
    world.run(QStringLiteral(
        "INSERT INTO TAD004 (AdminAreaNo, AdminAreaName) VALUES ('XA', '测评地域'); "
        "INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode, NoPath, NamePath, StopUseState) VALUES ('XU', '个', 'XU', '/XU/', '/个/', 1); "
        "INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES ('TBC001_X', 'XT', '测评进货', 'TBC001', 1); "
        "INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('XC', 'XC', '测评公司', 1); "
        "INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES ('XD', 'XD', '测评部', '/XD/', '/测评部/', 1); "
        "INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('XE', 'XE', '测评员', 1); "
        "INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) "
        "VALUES ('XS', 'XS', '测评供应商', 2, 1, 1, '2026-01-01'); "
        "INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES ('XW', 'XW', '测评库', 'XC', 1, 1)"));
    world.fill(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, Taxrate, StopUseState) VALUES (?, ?, ?, 'XU', 0.13, 1)"),
               Products, [](int i) {
                   const QString no = QStringLiteral("XP%1").arg(i + 1);
                   return std::vector<Variant>{Variant(no), Variant(no), Variant(QStringLiteral("测评商品%1").arg(i + 1))};
               });
    origin.db->executeScript(QStringLiteral(
        "INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('OC', 'OC', '外来公司', 1); "
        "INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES ('OD', 'OD', '外来部', '/OD/', '/外来部/', 1); "
        "INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('OE', 'OE', '外来员', 1); "
        "INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES ('OS', 'OS', '外来供应商', 2, 1); "
        "INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, StopUseState) VALUES ('OW', 'OW', '外来库', 1)"));
    // The origin's products go by other names: only the mappings find them.
    origin.fill(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, StopUseState) VALUES (?, ?, ?, 1)"), Products, [](int i) {
        const QString no = QStringLiteral("OP%1").arg(i + 1);
        return std::vector<Variant>{Variant(no), Variant(no), Variant(QStringLiteral("外来商品%1").arg(i + 1))};
    });
    origin.fill(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, RecManNo, "
                               "BlProcStateNo, BlActStateNo, Memo) VALUES ('TBC001', ?, '2026-12-20', '2026-12-20', 'OC', 'OD', 'OE', 'OS', "
                               "'OW', 'OE', 'REA', 'Active', ?)"),
                Bills, [](int i) { return std::vector<Variant>{Variant(billNo(i)), Variant(QStringLiteral("外来") + billNo(i))}; });
    origin.fill(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, UnTxSum, Tax, TxSum, Price) "
                               "VALUES ('TBC001', ?, 1, 1, ?, 1, 100, 13, 113, 113)"),
                Bills, [](int i) { return std::vector<Variant>{Variant(billNo(i)), Variant(outsideProduct(i))}; });

    world.logIn(seed::seeded::SuperUserLoginId);
    auto saved = bills::callProcedure(world.dm->DBConn, QStringLiteral("SaveOutsideOrigin"),
                                      {{QStringLiteral("@Mode"), Variant(1)},
                                       {QStringLiteral("@OriginDataName"), Variant(QStringLiteral("测评来源"))},
                                       {QStringLiteral("@DataOriginServiceName"), Variant(QStringLiteral("(LOCAL)"))},
                                       {QStringLiteral("@DataOriginSuiteNmName"), Variant(origin.name)},
                                       {QStringLiteral("@LoginUserName"), Variant(QStringLiteral("sa"))},
                                       {QStringLiteral("@PassWord"), Variant(QStringLiteral("bench"))},
                                       {QStringLiteral("@DBType"), Variant(QStringLiteral("3"))},
                                       {QStringLiteral("@LoginType"), Variant(QStringLiteral("2"))}});
    const QString originNo = saved->Parameters().ParamByName(QStringLiteral("@DataOriginNo")).Value.toString();

    world.fill(QStringLiteral("INSERT INTO TAF341 (WithinNo, ThirdpartyNo, BasedKind, DataOriginNo) VALUES (?, ?, 'TAF068', ?)"), Products,
               [&](int i) {
                   return std::vector<Variant>{Variant(QStringLiteral("XP%1").arg(i + 1)), Variant(QStringLiteral("OP%1").arg(i + 1)),
                                               Variant(originNo)};
               });
    const char* const master[][3] = {{"XC", "OC", "TAF022"}, {"XD", "OD", "TAF066"}, {"XE", "OE", "TAF074"},
                                     {"XS", "OS", "TAF071"}, {"XW", "OW", "TAF062"}};
    world.fill(QStringLiteral("INSERT INTO TAF341 (WithinNo, ThirdpartyNo, BasedKind, DataOriginNo) VALUES (?, ?, ?, ?)"), 5, [&](int i) {
        return std::vector<Variant>{Variant(QString::fromLatin1(master[i][0])), Variant(QString::fromLatin1(master[i][1])),
                                    Variant(QString::fromLatin1(master[i][2])), Variant(originNo)};
    });

    // The yardstick's copy of the outside rows.
    world.run(QStringLiteral("CREATE TABLE XBenchOutside (BlNo VARCHAR(30), ComNo VARCHAR(20), DeptNo VARCHAR(20), EmpNo VARCHAR(20), "
                             "CAUnitNo VARCHAR(20), RecManNo VARCHAR(20), DepotNo VARCHAR(20), PrdWithinNo VARCHAR(20))"));
    world.fill(QStringLiteral("INSERT INTO XBenchOutside VALUES (?, 'OC', 'OD', 'OE', 'OS', 'OE', 'OW', ?)"), Bills,
               [](int i) { return std::vector<Variant>{Variant(billNo(i)), Variant(outsideProduct(i))}; });
    // The server plans the join with what the tables now hold, as it would after its autovacuum.
    if (world.direct->backend() == db::Backend::PostgreSQL) world.run(QStringLiteral("ANALYZE"));
    return originNo;
}

// The outside rows with the internal numbers of their base records, in one join.
int joined(bench::AccountSetWorld& world, const QString& originNo)
{
    QString sql = QStringLiteral("SELECT O.BlNo, C.WithinNo, D.WithinNo, E.WithinNo, U.WithinNo, R.WithinNo, W.WithinNo, P.PrdWithinNo, P.PrdNm "
                                 "FROM XBenchOutside O");
    const char* const lookups[][3] = {{"C", "ComNo", "TAF022"},   {"D", "DeptNo", "TAF066"},  {"E", "EmpNo", "TAF074"},
                                      {"U", "CAUnitNo", "TAF071"}, {"R", "RecManNo", "TAF074"}, {"W", "DepotNo", "TAF062"},
                                      {"M", "PrdWithinNo", "TAF068"}};
    for (const auto& l : lookups)
        sql += QStringLiteral(" LEFT JOIN TAF341 %1 ON %1.ThirdpartyNo = O.%2 AND %1.BasedKind = '%3' AND %1.DataOriginNo = ?")
                   .arg(QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2]));
    sql += QStringLiteral(" LEFT JOIN TAF068 P ON P.PrdWithinNo = M.WithinNo");
    if (world.direct->backend() == db::Backend::PostgreSQL) sql = bench::AccountSetWorld::numberedMarks(sql);
    const std::vector<Variant> params(std::size(lookups), Variant(originNo));
    return world.rawRead(sql, params);
}

QStringList outsideKeys()
{
    QStringList keys;
    for (int i = 0; i < Bills; ++i) keys << billNo(i);
    return keys;
}

uint64_t serverTrips(db::Backend backend) { return backend == db::Backend::PostgreSQL ? db::PgConnection::roundTrips() : 0; }

void BM_Lookups(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerExchangeModule(); }, backend);
    OriginAccountSet origin(world, backend);
    const QString originNo = prepare(world, origin);
    const QStringList keys = outsideKeys();
    bench::Interleaved timing;
    int rows = 0, checkTrips = 0, joinedRows = 0;
    uint64_t trips = 0;
    const auto lookups = [&] {
        TBillCheck check(world.dm->DBConn, Kind);
        auto outside = OpenOutsideRows(world.dm->DBConn, originNo, Kind, QStringLiteral("VBC001_Import"), OutsideFilter().In(QStringLiteral("BlNo"), keys));
        // As the driver's check of pending base data does: what the rows name, read for them alone.
        check.PrefetchLookups(Kind, *outside, originNo);
        rows = 0;
        for (outside->First(); !outside->Eof(); outside->Next(), ++rows)
            if (!check.PendingBaseRecords(Kind, *outside, originNo).empty()) throw std::runtime_error("a base record was not found");
        checkTrips = check.RoundTrips() + 1;
    };
    // The first run of a server opens the origin's database for its pool (the schema read, and on
    // PostgreSQL a new connection): reported apart, since the pool keeps it for every later run,
    // as it keeps this account set's own connection for the join.
    const double cold = bench::Interleaved::secondsOf(lookups);
    const double coldJoin = bench::Interleaved::secondsOf([&] { joined(world, originNo); });
    for (auto _ : state) {
        const uint64_t before = serverTrips(backend);
        const double t = timing.measure(lookups);
        trips = serverTrips(backend) - before;
        timing.yardstick([&] { joinedRows = joined(world, originNo); });
        state.SetIterationTime(t);
    }
    if (rows != Bills || joinedRows != Bills) throw std::runtime_error("not every outside row was read");
    timing.report(state);
    state.counters["first_run_ms"] = cold * 1000;
    state.counters["first_run_ratio"] = coldJoin > 0 ? cold / coldJoin : 0;
    state.counters["bills"] = double(rows);
    state.counters["check_statements_per_bill"] = double(checkTrips) / Bills;
    state.counters["server_trips_per_bill"] = double(trips) / Bills;
}

void BM_Import(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world(
        [] {
            registerExchangeModule();
            modules::purchasing::registerPurchasingModule();
            modules::stock_receipts::registerStockReceiptsModule();
        },
        backend);
    OriginAccountSet origin(world, backend);
    const QString originNo = prepare(world, origin);
    const QStringList keys = outsideKeys();
    auto form = std::make_unique<modules::stock_receipts::TTBC001Form>();
    form->setDataModule(world.dm.get());
    form->resize(1000, 700);
    form->Initialize();
    form->show();
    QApplication::processEvents();
    bench::Interleaved timing;
    QStringList nos, errors;
    uint64_t trips = 0;
    for (auto _ : state) {
        const uint64_t before = serverTrips(backend);
        const double t = timing.measure([&] { ImportOutsideKeys(*form->GetRule(), Kind, originNo, keys, nos, errors, false); });
        trips = serverTrips(backend) - before;
        if (!errors.isEmpty()) throw std::runtime_error(errors.front().toStdString());
        timing.yardstick([&] { joined(world, originNo); });
        world.run(QStringLiteral("DELETE FROM TBC002 WHERE BlKindNo = 'TBC001'; DELETE FROM TBC001 WHERE BlKindNo = 'TBC001'; DELETE FROM TBC040"));
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["bills"] = double(nos.size());
    state.counters["server_trips_per_bill"] = double(trips) / Bills;
}

template <class... Args>
void add(const std::string& name, int iterations, void (*run)(benchmark::State&, Args...), Args... args)
{
    benchmark::RegisterBenchmark(name.c_str(), run, args...)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations)
        ->Apply(bench::threeRuns);
}

void registerBackend(db::Backend backend, const char* name)
{
    const std::string at(name);
    // A lookup run lasts a tenth of a second: a run's ratio is that of five, each beside its own join, so
    // that a moment of load on the shared machine does not decide it.
    add(at + "/Lookups", 5, BM_Lookups, backend);
    add(at + "/Import", 1, BM_Import, backend);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir keys;
    qputenv("ORVIA_ORIGIN_KEY_FILE", keys.filePath(QStringLiteral("origin.key")).toUtf8());
    return bench::runOnBackends(argc, argv, registerBackend);
}
