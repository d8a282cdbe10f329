// "CreateVoucher" building the voucher of 100 deliveries of five lines each
// in detail mode (the general template and the template of each line's
// product class, the receivable merged), beside its yardstick on the same
// connection: one raw read of the same bills' lines with their product
// classes. Half the bills are posted already; each run takes the next 100
// unposted ones. Each run also reports bills built per second.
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

// Bills carry lines numbered 1 to 5, and every amount is a multiple of the line number, so the
// totals of a bill are 15 times those of its first line: 1695 gross, 1500 net, 195 tax and 900
// cost.
constexpr int LinesPerBill = 5;
constexpr int BillsPerVoucher = 100;

// Unset, unreadable, zero or negative values of the variable all fall back to 10000. The count
// sizes the seeded data, wraps the walk over the bills and names the benchmark, so it must stay
// the same for the whole process.
int billCount()
{
    const int n = qEnvironmentVariableIntValue("ORVIA_POSTING_BILLS");
    return n > 0 ? n : 10000;
}

// Padding to six digits gives XS000001 for bill 1. The seeding and the benchmark both build their
// keys here, so a change of format reaches both at once.
QString billNo(int i) { return QStringLiteral("XS%1").arg(i, 6, 10, QLatin1Char('0')); }

// The callback registers the procedures that createVoucher looks up later, then seeds the account
// set inside one transaction and hands its connection over.
bench::BenchServer& serverFor(db::Backend b)
{
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        procedures::ProcSql sql(*local);
        db::Transaction tx(*local);
        sql.execute(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) VALUES "
                                   "('01', '01', 'Bench', 1, '2025-01-01 00:00:00.000')"));
        sql.execute(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath, CACalcMark, StartState) VALUES "
                                   "('S1122', '1122', 'AR', '/S1122/', 1, 1), ('S6001', '6001', 'Revenue', '/S6001/', 0, 1), "
                                   "('S2221', '2221', 'Tax', '/S2221/', 0, 1), ('S1405', '1405', 'Stock', '/S1405/', 0, 1), "
                                   "('S6401', '6401', 'Cost', '/S6401/', 0, 1)"));
        sql.execute(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, NoPath) VALUES ('K1', 'K1', 'K1', '/K1/'), ('K2', 'K2', 'K2', '/K2/')"));
        sql.execute(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, PrdClsNo) VALUES ('P1', 'P1', 'P1', 'K1'), ('P2', 'P2', 'P2', 'K2')"));
        sql.execute(QStringLiteral("UPDATE TAS007 SET CfgText = 'TBC001=0,TBC003=1,TBC003_4=0,ZJCZ=0,TBC028=0' WHERE CfgNo = 'TAC031'"));
        // Template 2 is bound to class K1 and no template to K2, so only lines with product P1
        // belong to a class that has its own template.
        sql.execute(QStringLiteral("INSERT INTO TAC031 (TemplateNo, BlKindNo, BlField, FieldType) VALUES ('1', 'TBC003', NULL, NULL), ('2', 'TBC003', 'K1', 4)"));
        sql.execute(QStringLiteral("INSERT INTO TAC032 (TemplateNo, RowMark, RowNo, JDOrientation, AcctSubjectNo, SumOrigin, UniteMark, Brief) VALUES "
                                   "('1', 1, 1, 1, 'S1122', 'TxSum', 1, 'sale'), ('1', 2, 2, -1, 'S6001', 'UnTxSum', 0, 'sale'), "
                                   "('1', 3, 3, -1, 'S2221', 'Tax', 0, 'tax'), ('2', 1, 1, 1, 'S6401', 'SaleCost', 1, 'cost'), "
                                   "('2', 2, 2, -1, 'S1405', 'SaleCost', 1, 'cost')"));
        const int bills = billCount();
        // Batches of 500 bills bound the length of each statement, at most 2500 rows for the
        // lines; the second condition of the inner loop cuts the last batch short.
        for (int v = 1; v <= bills; v += 500) {
            QStringList heads, lines, posted;
            for (int k = v; k < v + 500 && k <= bills; ++k) {
                // Units repeat every 50 bills, so 100 successive odd bills share 25 units, four
                // bills each.
                heads << QStringLiteral("('TBC003', '%1', '2025-03-10 00:00:00.000', '01', 'WLDW', 'U%2', 'REA')").arg(billNo(k)).arg(k % 50);
                for (int l = 1; l <= LinesPerBill; ++l)
                    lines << QStringLiteral("('TBC003', '%1', %2, %2, 'P%3', %4, %5, %6, %7)")
                                 .arg(billNo(k))
                                 .arg(l)
                                 .arg(1 + l % 2)
                                 .arg(113 * l)
                                 .arg(100 * l)
                                 .arg(13 * l)
                                 .arg(60 * l);
                // Even bills get a voucher row and count as posted, which is why the benchmark
                // steps through odd numbers only.
                if (k % 2 == 0) posted << QStringLiteral("('P%1', 'TBC003', '%2', 113)").arg(k).arg(billNo(k));
            }
            sql.execute(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, SquareManTypeNo, CAUnitNo, BlProcStateNo) VALUES ") +
                        heads.join(u','));
            sql.execute(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, TxSum, UnTxSum, Tax, SaleCost) VALUES ") +
                        lines.join(u','));
            // A last batch of a single odd bill, as with 501 bills, posts nothing, and an insert
            // without rows would be invalid SQL.
            if (!posted.isEmpty()) sql.execute(QStringLiteral("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo, Sum) VALUES ") + posted.join(u','));
        }
        tx.commit();
        return local;
    });
}

// Runs the registered procedure body directly on the connection. The procedures must be registered
// first, which serverFor does.
std::unique_ptr<db::Cursor> createVoucher(db::Connection& connection, const QString& bills, int& result)
{
    const procedures::ProcedureDefinition* def = procedures::ProcedureRegistry::instance().find(QStringLiteral("CreateVoucher"));
    // Works on a copy, so that the bill list set below does not end up in the shared definition.
    std::vector<procedures::ProcedureParameter> params = def->parameters;
    for (procedures::ProcedureParameter& p : params)
        if (p.name.compare(QLatin1String("@Bills"), Qt::CaseInsensitive) == 0) p.value = bills;
    procedures::ProcedureCall call(connection, params);
    auto rows = def->body(call);
    // The return value is read only after the body has run. One that is no integer becomes -99,
    // which the caller treats as failure; without such a parameter the caller's initial value
    // stands.
    for (const procedures::ProcedureParameter& p : params)
        if (p.direction == pdReturnValue) result = p.value.toIntOr(-99);
    return rows;
}

// Reading to the end makes the cost of fetching every row part of the timing. A null cursor counts
// as zero rows.
int drain(std::unique_ptr<db::Cursor> rows)
{
    int n = 0;
    while (rows && rows->next()) ++n;
    return n;
}

void BM_BuildVoucher(benchmark::State& state, db::Backend b)
{
    db::Connection& c = *serverFor(b).local;
    procedures::ProcSql sql(c);
    bench::Interleaved t;
    int next = 1;
    for (auto _ : state) {
        // The next hundred unposted bills (the odd ones).
        QStringList keys, quoted;
        for (int n = 0; n < BillsPerVoucher; ++n, next += 2) {
            // Wraps to the first odd bill. A voucher of 100 distinct bills needs at least 199
            // seeded ones, and five iterations without reuse need 999.
            if (next > billCount()) next = 1;
            // The procedure takes one bill per line, kind and number separated by a tab, while the
            // yardstick needs the same numbers quoted for its IN list.
            keys << QStringLiteral("TBC003\t") + billNo(next);
            quoted << u'\'' + billNo(next) + u'\'';
        }
        t.yardstick([&] {
            drain(sql.open(QStringLiteral("SELECT L.BlNo, L.RowMark, P.PrdClsNo, L.TxSum, L.UnTxSum, L.Tax, L.SaleCost FROM TBC004 L "
                                          "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo WHERE L.BlKindNo = 'TBC003' AND L.BlNo IN (%1) "
                                          "ORDER BY L.BlNo, L.RowMark")
                               .arg(quoted.join(u','))));
        });
        // Reset in each iteration, so a zero left from the previous voucher cannot pass for
        // success.
        int result = -1;
        state.SetIterationTime(t.measure([&] { drain(createVoucher(c, keys.join(u'\n'), result)); }));
        if (result != 0) state.SkipWithError("the voucher was not built");
    }
    t.report(state);
    // The rate divides by the manually set time, so the yardstick is left out: five iterations
    // taking 2 s in total give 500 / 2 = 250.
    state.counters["bills_per_second"] = benchmark::Counter(double(state.iterations()) * BillsPerVoucher, benchmark::Counter::kIsRate);
}

void registerBackend(db::Backend b, const char* name)
{
    // With the bill count in the name, results from differently sized data are not mistaken for
    // each other.
    const std::string bills = std::to_string(billCount());
    benchmark::RegisterBenchmark((std::string(name) + "/BuildVoucher/" + bills).c_str(), BM_BuildVoucher, b)
        ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
