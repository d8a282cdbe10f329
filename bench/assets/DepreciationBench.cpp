// The monthly depreciation run "RCD006;1" for one month of 100,000 units of
// one company, with 24 months of depreciation behind them and a value
// adjustment on a tenth of them, in one transaction, as a ratio to a plain
// loop over the same rows read raw (the units with their rows, their
// depreciation sums, their adjustments) that writes its rows with plain
// inserts in one transaction. Also the figures of every unit at a day
// ("RCD009_02;1") against a raw GROUP BY of the depreciation at that day.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../dataserver/BenchServer.h"
#include "AssetsBenchSupport.h"
#include "../support/BackendBenchMain.h"
#include "../support/Interleaved.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"
#include "platform/core/Currency.h"

#include <benchmark/benchmark.h>

#include <QHash>

using namespace orvia;

namespace {

// Builds one company's asset data in a bench server and times two registered procedures against
// plain database work on the same rows. serverFor seeds and commits the data through a connection
// that both benchmarks then use, and callProcedure finds the procedures that the seeding
// registered. In the loops the yardstick is called first and the procedure second; the procedure's
// time becomes the iteration time. The depreciation benchmark commits its rows for RunMonth, so
// that month's rows outlive an iteration, while the history before it stays as seeded.
constexpr int Rows = 1000;
constexpr int UnitsPerRow = 100;
constexpr int Units = Rows * UnitsPerRow;
constexpr int History = 24;
const QDate Opening(2020, 1, 1);
// This is 1 February 2022: the history fills February 2020 to January 2022, and the run takes the
// month right after it.
const QDate RunMonth = Opening.addMonths(History + 1);

Variant day(const QDate& d) { return Variant(DateTime::fromDate(d.year(), d.month(), d.day())); }

// Hands sharedBenchServer the seeding for one backend. The seeding opens the account set, writes
// everything in one transaction and returns the open connection, which the benchmarks reach as
// f.local.
bench::BenchServer& serverFor(db::Backend b)
{
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        // callProcedure looks procedures up by name in the registry, so they have to be registered
        // before the first benchmark calls one.
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        procedures::ProcSql sql(*local);
        db::Transaction tx(*local);
        sql.execute(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, BankrollStartAccountDt) VALUES ('C1', 'C1', 'C1', 1, ?)"),
                    {day(Opening)});
        // The row is for January 2022, the month of the last seeded depreciation, so the run's
        // month follows it directly.
        sql.execute(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, BankrollCheckoutState) VALUES ('C1', ?, ?, 1)"),
                    {Variant(RunMonth.addMonths(-1).year()), Variant(RunMonth.addMonths(-1).month())});
        sql.execute(QStringLiteral("INSERT INTO TAD040 (EquipmentNo, EquipmentCode, EquipmentName, BankrollMark) VALUES ('A1', 'A1', 'A1', 1)"));
        sql.execute(QStringLiteral("INSERT INTO TCD003 (BlKindNo, BlNo, ComNo, OperationDt, BankrollMark) VALUES ('TCD003', 'B1', 'C1', ?, 1)"),
                    {day(Opening)});
        bench::insertRows(sql, QStringLiteral("INSERT INTO TCD004 (BlNo, RowNo, RowMark, BankrollNo, Num, PrimalValue, UsedMonth, UsedYear, "
                                       "RemainderRate, DepreciMeansNo, StartAddupDepreci) VALUES "),
                   11, Rows, [](int i, std::vector<Variant>& v) {
                       // The row carries the value of all its 100 units, 1,200,000, so one unit is
                       // worth 12,000. The depreciation means cycles through 1, 2 and 3 from row
                       // to row, while plainRun treats every unit as straight line.
                       v.insert(v.end(), {Variant(QStringLiteral("B1")), Variant(i + 1), Variant(i + 1), Variant(QStringLiteral("A1")),
                                          Variant(double(UnitsPerRow)), Variant(Currency::fromInt(12000LL * UnitsPerRow)), day(Opening),
                                          Variant(60), Variant(0.05), Variant(QString::number(1 + i % 3)), Variant(Currency())});
                   });
        bench::insertRows(sql, QStringLiteral("INSERT INTO TCD009 (SysNo, BankrollBlNo, BankrollRowMark, BankrollSn) VALUES "), 4, Units,
                   [](int i, std::vector<Variant>& v) {
                       // Unit 250 becomes U000250 with row mark 3 and number 51: a hundred units
                       // point at each TCD004 row through its RowMark, which also starts at 1.
                       v.insert(v.end(), {Variant(QStringLiteral("U%1").arg(i, 6, 10, QLatin1Char('0'))), Variant(QStringLiteral("B1")),
                                          Variant(i / UnitsPerRow + 1), Variant(i % UnitsPerRow + 1)});
                   });
        // One INSERT ... SELECT per month lets the database write 100,000 rows without binding
        // them one by one, 2,400,000 rows in all. Every unit ends with 24 times 150, or 3,600,
        // depreciated.
        for (int m = 1; m <= History; ++m)
            sql.execute(QStringLiteral("INSERT INTO TCD006 (BankrollID, DepreciMonth, DepreciSum) SELECT SysNo, ?, ? FROM TCD009"),
                        {day(Opening.addMonths(m)), Variant(Currency::fromInt(150))});
        sql.execute(QStringLiteral("INSERT INTO TCD010 (BlKindNo, BlNo, ComNo, ChangeDt) VALUES ('TCD010', 'V1', 'C1', ?)"),
                    {day(Opening.addMonths(12))});
        // The ID is not among the columns filled above, so the table supplies it; with IDs that
        // run without gaps this picks 10,000 units and raises each by 600.
        sql.execute(QStringLiteral("INSERT INTO TCD011 (BlNo, RowNo, BankrollSysNo, IncreasePrimalValue) SELECT 'V1', ID, SysNo, ? FROM TCD009 "
                                   "WHERE ID % 10 = 0"),
                    {Variant(Currency::fromInt(600))});
        tx.commit();
        return local;
    });
}

// What the run does, written plainly: the rows read raw, straight line for every unit, plain inserts.
void plainRun(db::Connection& c)
{
    procedures::ProcSql sql(c);
    const Variant from = day(RunMonth), to = day(RunMonth.addMonths(1));
    // Rows for this month may remain from an earlier iteration, from this loop or from the
    // procedure. Without the delete the month would hold them twice.
    sql.execute(QStringLiteral("DELETE FROM TCD006 WHERE DepreciMonth >= ? AND DepreciMonth < ?"), {from, to});
    QHash<QString, int64_t> accumulated, raised;
    auto a = sql.open(QStringLiteral("SELECT BankrollID, SUM(DepreciSum) FROM TCD006 WHERE DepreciMonth < ? GROUP BY BankrollID"), {from});
    while (a->next()) accumulated.insert(a->getString(0), a->getCurrency(1).scaled());
    // Adjustments are summed without regard to their date, which holds here because the one seeded
    // bill is dated January 2021, before the run's month.
    auto r = sql.open(QStringLiteral("SELECT BankrollSysNo, SUM(IncreasePrimalValue) FROM TCD011 GROUP BY BankrollSysNo"));
    while (r->next()) raised.insert(r->getString(0), r->getCurrency(1).scaled());
    auto u = sql.open(QStringLiteral("SELECT U.SysNo, R.PrimalValue, R.Num, R.UsedYear FROM TCD009 U INNER JOIN TCD004 R ON R.BlNo = U.BankrollBlNo "
                                     "AND R.RowMark = U.BankrollRowMark"));
    // This statement is prepared on the connection itself, so it needs the backend's own
    // placeholders: $1 to $3 on PostgreSQL, question marks otherwise. Preparing it once spares a
    // parse for each of the 100,000 inserts.
    auto insert = c.prepare(QStringLiteral("INSERT INTO TCD006 (BankrollID, DepreciMonth, DepreciSum) VALUES (%1, %2, %3)")
                                .arg(c.backend() == db::Backend::PostgreSQL ? QStringLiteral("$1") : QStringLiteral("?"),
                                     c.backend() == db::Backend::PostgreSQL ? QStringLiteral("$2") : QStringLiteral("?"),
                                     c.backend() == db::Backend::PostgreSQL ? QStringLiteral("$3") : QStringLiteral("?")));
    while (u->next()) {
        const QString id = u->getString(0);
        // The row's value is split over its units before the unit's own adjustment is added:
        // 1,200,000 / 100 + 600 = 12,600 for an adjusted unit. A unit without one gets 0 from the
        // hash.
        const int64_t p = u->getCurrency(1).scaled() / int64_t(u->getDouble(2)) + raised.value(id);
        const int64_t left = int64_t(p * 0.95) - accumulated.value(id);
        // An adjusted unit has 12,600 * 0.95 - 3,600 = 8,370 left over 60 - 24 = 36 months, so
        // 232.50 is written; the integer division drops any remainder. The seeded life of 60 must
        // stay above History, or the divisor reaches zero.
        const Variant values[] = {Variant(id), from, Variant(Currency::fromScaled(left / (u->getInt64(3) - History)))};
        insert->execute(values);
    }
}

void BM_DepreciationRun(benchmark::State& state, db::Backend b)
{
    bench::BenchServer& f = serverFor(b);
    db::Connection& c = *f.local;
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] {
            db::Transaction tx(c);
            plainRun(c);
            tx.commit();
        });
        // The procedure gets a transaction of its own, committed inside the timing as in the
        // yardstick, so both sides pay for their commit.
        state.SetIterationTime(t.measure([&] {
            db::Transaction tx(c);
            bench::callProcedure(c, "RCD006;1", {{"@ComNo", Variant(QStringLiteral("C1"))}, {"@Month", day(RunMonth)}});
            tx.commit();
        }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * Units);
}

void BM_UnitFigures(benchmark::State& state, db::Backend b)
{
    bench::BenchServer& f = serverFor(b);
    db::Connection& c = *f.local;
    QStringList all;
    // Taking every hundredth unit gives 1,000 ids, U000000, U000100 and so on, which is the first
    // unit of each TCD004 row.
    for (int i = 0; i < Units; i += 100) all << QStringLiteral("U%1").arg(i, 6, 10, QLatin1Char('0'));
    const QString list = all.join(u',');
    procedures::ProcSql sql(c);
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] {
            // The raw query groups the depreciation of all 100,000 units, while the procedure is
            // given the 1,000 listed ones. The strict bound leaves out the rows that the
            // depreciation benchmark writes for RunMonth.
            auto rows = sql.open(QStringLiteral("SELECT BankrollID, SUM(DepreciSum) FROM TCD006 WHERE DepreciMonth < ? GROUP BY BankrollID"),
                                 {day(RunMonth)});
            while (rows->next()) {
            }
        });
        state.SetIterationTime(t.measure([&] { bench::callProcedure(c, "RCD009_02;1", {{"@SysNos", Variant(list)}, {"@Date", day(RunMonth)}}); }));
    }
    t.report(state);
}

void registerBackend(db::Backend b, const char* name)
{
    // The sizes in the two names are plain text and do not follow Units or the length of the id
    // list; change them together. UseManualTime makes the library take the time given to
    // SetIterationTime, which leaves the yardstick out.
    benchmark::RegisterBenchmark((std::string(name) + "/RCD006/100000").c_str(), BM_DepreciationRun, b)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark((std::string(name) + "/RCD009_02/1000").c_str(), BM_UnitFigures, b)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
