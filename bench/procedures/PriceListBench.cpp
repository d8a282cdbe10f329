// The prices of one price-list kind: 10,000 lowest prices saved through
// "SaveKindPrices;1" (the rows parsed, each price an update by kind and
// product, one transaction), as a ratio to the same 10,000 prepared updates
// in one transaction on the same connection; and the kind's 100,000 records
// read through VBB030 with their products, against a raw read of TBB030.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../dataserver/BenchServer.h"
#include "../support/BackendBenchMain.h"
#include "../support/Interleaved.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"

#include <benchmark/benchmark.h>

using namespace orvia;

namespace {

// Times two jobs on one price kind, each against a bare statement run just before it in the same
// iteration on the same connection. The first use of a backend seeds kind 'K' with one price
// record per product, and both benchmarks then share those rows. Saving only updates them, so the
// record count that the read checks stays at Products. Saved must not exceed Products, or some
// updates would find no record.
constexpr int Products = 100000;
constexpr int Saved = 10000;

bench::BenchServer& serverFor(db::Backend b)
{
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        // This has to come before savePrices first looks up its procedure. The save benchmark
        // ensures it by calling serverFor before anything else.
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        procedures::ProcSql sql(*local);
        // All 200,001 inserts share one transaction, so seeding does not pay for a commit per row.
        db::Transaction tx(*local);
        sql.execute(QStringLiteral("INSERT INTO TBB029 (PrcProjKindNo, PrcProjKindName, PrcProjList, MinPrcProj, ManageManList) "
                                   "VALUES ('K', 'Bench', 'Prc1,Prc2', 'Prc1', '0001')"));
        for (int i = 0; i < Products; ++i) {
            const QString no = QStringLiteral("P%1").arg(i);
            // The product gets the same text as number, code and name, and its price record below
            // refers to that number. P0 to P99999 therefore each have exactly one record under
            // 'K'.
            sql.execute(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm) VALUES (?, ?, ?)"), {Variant(no), Variant(no), Variant(no)});
            sql.execute(QStringLiteral("INSERT INTO TBB030 (PrcProjKindNo, PrdNo, Prc1) VALUES ('K', ?, 1)"), {Variant(no)});
        }
        tx.commit();
        return local;
    });
}

// Builds one line per product, a tab between the number and the price, with no newline after the
// last line. For i = 95 and cents = 1 the line is "P95", a tab, then "Prc1=15.01", because 10 + 95
// % 90 is 15 and the cents are padded to two digits.
QString priceRows(int cents)
{
    QStringList lines;
    for (int i = 0; i < Saved; ++i) lines << QStringLiteral("P%1\tPrc1=%2.%3").arg(i).arg(10 + i % 90).arg(cents % 100, 2, 10, QLatin1Char('0'));
    return lines.join(u'\n');
}

void savePrices(db::Connection& connection, const QString& rows)
{
    // Looked up once, on the first call, and kept for the later ones.
    static const procedures::ProcedureDefinition* def = procedures::ProcedureRegistry::instance().find(QStringLiteral("SaveKindPrices;1"));
    // A copy, so the values set below stay out of the registered definition. A parameter that
    // matches neither name keeps what the definition gave it.
    std::vector<procedures::ProcedureParameter> params = def->parameters;
    for (procedures::ProcedureParameter& p : params) {
        if (p.name.compare(QLatin1String("@Kind"), Qt::CaseInsensitive) == 0) p.value = Variant(QStringLiteral("K"));
        if (p.name.compare(QLatin1String("@Rows"), Qt::CaseInsensitive) == 0) p.value = Variant(rows);
    }
    // The body is called directly on the connection, so no server round trip is in the measured
    // time. No transaction is opened here, unlike in the bare updates.
    def->body(procedures::ProcedureCall(connection, params));
}

void BM_SaveKindPrices(benchmark::State& state, db::Backend b)
{
    bench::BenchServer& f = serverFor(b);
    db::Connection& c = *f.local;
    procedures::ProcSql sql(c);
    bench::Interleaved t;
    int round = 0;
    for (auto _ : state) {
        // The text is built outside both clocks, while parsing it counts as part of the save. The
        // round number supplies the cents: the bare updates set P95 to 15.00, then the procedure
        // sets 15.01 in round 1 and 15.02 in round 2, so neither side rewrites a value already
        // there.
        const QString rows = priceRows(++round);
        t.yardstick([&] {
            db::Transaction tx(c);
            for (int i = 0; i < Saved; ++i)
                sql.execute(QStringLiteral("UPDATE TBB030 SET Prc1 = ? WHERE PrcProjKindNo = 'K' AND PrdNo = ?"),
                            {Variant(Currency::fromInt(10 + i % 90)), Variant(QStringLiteral("P%1").arg(i))});
            tx.commit();
        });
        state.SetIterationTime(t.measure([&] { savePrices(c, rows); }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * Saved);
}

void BM_ReadKind(benchmark::State& state, db::Backend b)
{
    bench::BenchServer& f = serverFor(b);
    db::Connection& c = *f.local;
    procedures::ProcSql sql(c);
    bench::Interleaved t;
    // Steps through the whole result but reads no cell, so the ratio compares producing and
    // fetching rows. The exact count also catches a view that drops a record or returns one twice.
    const auto readAll = [&](const QString& text) {
        int n = 0;
        for (auto rows = sql.open(text, {Variant(QStringLiteral("K"))}); rows->next();) ++n;
        if (n != Products) throw std::runtime_error("the kind lost records");
    };
    for (auto _ : state) {
        t.yardstick([&] { readAll(QStringLiteral("SELECT * FROM TBB030 WHERE PrcProjKindNo = ?")); });
        state.SetIterationTime(t.measure([&] { readAll(QStringLiteral("SELECT * FROM VBB030 WHERE PrcProjKindNo = ?")); }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * Products);
}

void registerBackend(db::Backend b, const char* name)
{
    // Manual time makes the reported time the one passed to SetIterationTime, which leaves out the
    // bare side. The row count in the name is plain text and has to follow the constant.
    benchmark::RegisterBenchmark((std::string(name) + "/SaveKindPrices/10000").c_str(), BM_SaveKindPrices, b)
        ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark((std::string(name) + "/ReadKind/100000").c_str(), BM_ReadKind, b)
        ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
