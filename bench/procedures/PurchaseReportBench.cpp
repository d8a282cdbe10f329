// The purchase invoice balance ("RBA003;1") over 100,000 bills of one
// company: 50,000 approved receipts and 50,000 invoices of 100 suppliers, a
// year of them, each party's balance carried bill by bill from its opening;
// as a ratio to a raw grouped sum of the same bills (VBC004_06 by party).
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
#include "domain/reports/ReportTerms.h"

#include <benchmark/benchmark.h>

using namespace orvia;

namespace {

// Seeds receipts and invoices in pairs, then compares a grouped sum over them with the balance
// procedure, which must return one row per bill. Both sides run on the same connection and cover
// the same company, and neither changes the data, so the seeded bills serve every run. The counts
// checked while reading depend on these two constants: each supplier needs at least one pair, or
// the grouped query would return fewer than Suppliers rows.
constexpr int Bills = 100000;
constexpr int Suppliers = 100;

bench::BenchServer& serverFor(db::Backend b)
{
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        // Fills the registry that BM_InvoiceBalance searches after its call to serverFor.
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        procedures::ProcSql sql(*local);
        db::Transaction tx(*local);
        for (int s = 0; s < Suppliers; ++s)
            sql.execute(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES (?, ?, ?, 2, 1)"),
                        {Variant(QStringLiteral("S%1").arg(s)), Variant(QStringLiteral("S%1").arg(s)), Variant(QStringLiteral("供应商%1").arg(s))});
        // Each pass writes one receipt and one invoice, hence half of Bills. With 50,000 passes
        // over 100 suppliers, each supplier gets 500 of either kind.
        for (int i = 0; i < Bills / 2; ++i) {
            // Supplier and day cycle separately: i = 450 gives S50 and day offset 85, which is 27
            // March 2026. The receipt and the invoice of a pass share both values.
            const Variant supplier(QStringLiteral("S%1").arg(i % Suppliers));
            // Offsets run from 0 to 364 and 2026 has 365 days, so no bill falls outside the year
            // that the report is asked for.
            const Variant day(DateTime::fromQDate(QDate(2026, 1, 1).addDays(i % 365)));
            // Padded to eight digits, as in RK00000450. The same value goes into the receipt's
            // header and its line, which is what ties them together.
            const Variant receipt(QStringLiteral("RK%1").arg(i, 8, 10, QLatin1Char('0')));
            sql.execute(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, SquareManTypeNo, BlProcStateNo) "
                                       "VALUES ('TBC001', ?, ?, '01', ?, 'WLDW', 'REA')"),
                        {receipt, day, supplier});
            sql.execute(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, Num, Price, TxSum) VALUES ('TBC001', ?, 1, 1, 1, 113, 113)"),
                        {receipt});
            // The invoice has its own number and stores no receipt number; it shares only company,
            // party and day with the receipt.
            sql.execute(QStringLiteral("INSERT INTO TBA004 (BlNo, ComNo, SquareManTypeNo, CAUnitNo, InvNo, InvSum, MakeOutDt) "
                                       "VALUES (?, '01', 'WLDW', ?, ?, 100, ?)"),
                        {Variant(QStringLiteral("GP%1").arg(i, 8, 10, QLatin1Char('0'))), supplier,
                         Variant(QStringLiteral("No.%1").arg(i)), day});
        }
        tx.commit();
        return local;
    });
}

void BM_InvoiceBalance(benchmark::State& state, db::Backend b)
{
    bench::BenchServer& f = serverFor(b);
    db::Connection& c = *f.local;
    procedures::ProcSql sql(c);
    static const procedures::ProcedureDefinition* def = procedures::ProcedureRegistry::instance().find(QStringLiteral("RBA003;1"));
    ReportTerms terms;
    // Matches the ComNo = '01' condition written into the bare query, so both sides cover the same
    // bills.
    terms.Add({ReportTerm::Equals, QStringLiteral("ComNo"), {QStringLiteral("01")}});
    // The values are set once on a copy before the loop and serve every iteration, which keeps
    // this setup out of the measured time.
    std::vector<procedures::ProcedureParameter> params = def->parameters;
    for (procedures::ProcedureParameter& p : params) {
        if (p.name.compare(QLatin1String("@FromDate"), Qt::CaseInsensitive) == 0) p.value = Variant(DateTime::fromQDate(QDate(2026, 1, 1)));
        if (p.name.compare(QLatin1String("@ToDate"), Qt::CaseInsensitive) == 0) p.value = Variant(DateTime::fromQDate(QDate(2026, 12, 31)));
        if (p.name.compare(QLatin1String("@Where"), Qt::CaseInsensitive) == 0) p.value = Variant(terms.Text());
        // The check below expects a row for each bill, so the report is asked for without the
        // monthly option.
        if (p.name.compare(QLatin1String("@ByMonth"), Qt::CaseInsensitive) == 0) p.value = Variant(false);
    }
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] {
            int n = 0;
            for (auto rows = sql.open(QStringLiteral("SELECT CAUnitNo, SUM(jie), SUM(dai) FROM VBC004_06 WHERE ComNo = '01' GROUP BY CAUnitNo"));
                 rows->next();)
                ++n;
            // Grouping by party has to give one row per supplier, 100 in all.
            if (n != Suppliers) throw std::runtime_error("parties lost");
        });
        state.SetIterationTime(t.measure([&] {
            int n = 0;
            // Reading to the end inside the clock also counts the cost of rows produced while
            // fetching. A null result counts as zero rows and so fails the check that follows.
            for (auto rows = def->body(procedures::ProcedureCall(c, params)); rows && rows->next();) ++n;
            if (n != Bills) throw std::runtime_error("bills lost");
        }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * Bills);
}

void registerBackend(db::Backend b, const char* name)
{
    // With a single iteration, each run makes one pass of the bare sum followed by one of the
    // report.
    benchmark::RegisterBenchmark((std::string(name) + "/InvoiceBalance/100000").c_str(), BM_InvoiceBalance, b)
        ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
