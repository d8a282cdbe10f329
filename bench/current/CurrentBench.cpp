// "RCC010_4_Ex;1", the ageing report (boundaries 30, 90, 180 and 360 days,
// every type), over the open entries of 5,000 parties, beside its yardstick
// on the same connection: one GROUP BY of party, type and age bracket over the
// same open rows. "CAAutoVerify;1" (equal amounts) over the entries of one
// company beside a plain C++ partition of the fetched open entries by party,
// type and amount; the groups it made are released between runs, untimed.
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
#include "platform/core/Currency.h"

#include <benchmark/benchmark.h>

#include <unordered_map>

using namespace orvia;

namespace {

// Rows are spread over the parties by k modulo this number. 5000 divides by 4 and the type hangs
// on k % 4, so a party of company 01 has the same type in all its rows.
constexpr int Parties = 5000;
// Ages are counted back from this fixed day, both in the fill and in the report, so the brackets
// do not shift with the date of the run.
const QDate EndDay(2026, 12, 31);

// An unset or non-numeric variable reads as 0 and gives the default, as does a negative one. The
// fill and the benchmark names both ask here, so the name tells the size that was filled.
int entryCount()
{
    const int n = qEnvironmentVariableIntValue("ORVIA_CURRENT_ENTRIES");
    return n > 0 ? n : 200000;
}

// The callback registers the procedures, opens the account set, fills it in one transaction and
// returns the connection that the benchmarks use as local.
bench::BenchServer& serverFor(db::Backend b)
{
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        procedures::ProcSql sql(*local);
        db::Transaction tx(*local);
        sql.execute(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('01', '01', 'Bench', 1), "
                                   "('02', '02', 'Other', 1)"));
        const int entries = entryCount();
        // Each INSERT carries up to 500 rows and the last one takes the rest: 1,200 entries go in
        // as 500, 500 and 200.
        for (int v = 1; v <= entries; v += 500) {
            QStringList rows;
            for (int k = v; k < v + 500 && k <= entries; ++k) {
                // Receivables and payables of every age up to two years, a third of them credits; company 02
                // holds a pair of equal amounts per party for the automatic matching.
                const QDate day = EndDay.addDays(-(k % 730));
                // Two of every twenty entries go to company 02, with k % 20 being 0 or 1. Both
                // share k / 20, which gives them the same party and amount: k = 40 and k = 41 are
                // +102 and -102 of party 2.
                const bool matching = k % 20 < 2;
                const int party = matching ? (k / 20) % Parties : k % Parties;
                const int orientation = matching ? (k % 20 == 0 ? 1 : -1) : (k % 3 == 0 ? -1 : 1);
                const int amount = matching ? 100 + (k / 20) % 50 : 10 + k % 997;
                // Marker 7 fills both Sum and NoVerifySum, so an entry starts wholly open.
                // MoneyVerifyNo, PayBN and AdjustBN are left out of the column list, and the
                // yardsticks count an entry as open while these are null.
                rows << QStringLiteral("('TBC003', 'B%1', '%1', '%2', 'WLDW', 'U%3', '%4', '%5 00:00:00', %6, %7, %7, 1, 0, 0)")
                            .arg(k)
                            .arg(matching ? QStringLiteral("02") : QStringLiteral("01"))
                            .arg(party)
                            .arg(matching ? 1 : k % 4 == 0 ? 2 : 1)
                            .arg(day.toString(Qt::ISODate))
                            .arg(orientation)
                            .arg(amount);
            }
            sql.execute(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, "
                                       "OperationDt, Orientation, Sum, NoVerifySum, PayMark, StartMark, HangMark) VALUES ") +
                        rows.join(u','));
        }
        tx.commit();
        return local;
    });
}

// Runs a registered procedure by name without the data server's protocol. The name must be
// registered already, which serverFor sees to. A value whose key matches no parameter is passed
// over silently, so a misspelt key leaves the default in force.
std::unique_ptr<db::Cursor> call(db::Connection& connection, const char* name, const std::vector<std::pair<const char*, Variant>>& values,
                                 int* groups = nullptr)
{
    const procedures::ProcedureDefinition* def = procedures::ProcedureRegistry::instance().find(QString::fromLatin1(name));
    // A copy, so that the values of one call do not stay behind in the registered definition.
    std::vector<procedures::ProcedureParameter> params = def->parameters;
    for (procedures::ProcedureParameter& p : params)
        for (const auto& [key, value] : values)
            if (p.name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0) p.value = value;
    procedures::ProcedureCall c(connection, params);
    auto rows = def->body(c);
    // The output is looked up after the body has run and before the caller reads the rows.
    if (groups)
        for (const procedures::ProcedureParameter& p : params)
            if (p.name.compare(QLatin1String("@GroupCount"), Qt::CaseInsensitive) == 0) *groups = p.value.toIntOr(0);
    return rows;
}

// Reading to the last row brings the fetching into the measured time. A null cursor counts as no
// rows.
int drain(std::unique_ptr<db::Cursor> rows)
{
    int n = 0;
    while (rows && rows->next()) ++n;
    return n;
}

void BM_AgeingReport(benchmark::State& state, db::Backend b)
{
    db::Connection& c = *serverFor(b).local;
    procedures::ProcSql sql(c);
    bench::Interleaved t;
    // Turns an age into its boundary date: 30 gives 2026-12-01 and 90 gives 2026-10-02.
    const auto day = [](int back) { return Variant(DateTime::fromQDate(EndDay.addDays(-back))); };
    for (auto _ : state) {
        t.yardstick([&] {
            // CASE takes the first condition that holds, so the boundaries must be bound from the
            // newest to the oldest. An entry 40 days old fails the first and lands in bracket 2;
            // one of 400 days falls through to 5. The last argument, day(0), is the upper limit on
            // the date.
            drain(sql.open(QStringLiteral("SELECT SquareManNo, GathPayTypeNo, CASE WHEN OperationDt >= ? THEN 1 WHEN OperationDt >= ? THEN 2 "
                                          "WHEN OperationDt >= ? THEN 3 WHEN OperationDt >= ? THEN 4 ELSE 5 END AS Bracket, "
                                          "SUM(Orientation * NoVerifySum) FROM TCC010 WHERE ComNo = '01' AND MoneyVerifyNo IS NULL "
                                          "AND PayBN IS NULL AND AdjustBN IS NULL AND PayMark = 1 AND NoVerifySum <> 0 AND OperationDt <= ? "
                                          "GROUP BY 1, 2, 3"),
                           {day(30), day(90), day(180), day(360), day(0)}));
        });
        int rows = 0;
        state.SetIterationTime(t.measure([&] {
            rows = drain(call(c, "RCC010_4_Ex;1",
                              {{"@EndDate", Variant(DateTime::fromQDate(EndDay))}, {"@ComNo", Variant(QStringLiteral("01"))},
                               {"@Types", Variant(QString())}, {"@AgeDays", Variant(QStringLiteral("30,90,180,360"))}}));
        }));
        // An empty report would give a fine time for no work, so it counts as an error.
        if (rows == 0) state.SkipWithError("the report listed nothing");
    }
    t.report(state);
}

// The yardstick comes first in each run because it reads the open entries that the procedure then
// closes.
void BM_AutoVerify(benchmark::State& state, db::Backend b)
{
    db::Connection& c = *serverFor(b).local;
    procedures::ProcSql sql(c);
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] {
            // Equal amounts of opposite direction of one party and type, paired in memory.
            std::unordered_map<QString, std::vector<int64_t>> open;
            auto rows = sql.open(QStringLiteral("SELECT ID, SquareManTypeNo, SquareManNo, GathPayTypeNo, Orientation, Sum FROM TCC010 "
                                                "WHERE ComNo = '02' AND MoneyVerifyNo IS NULL AND PayBN IS NULL AND AdjustBN IS NULL"));
            int pairs = 0;
            while (rows->next()) {
                // The separators keep neighbouring numbers apart: without them type 1 with party
                // 23 would give the same text as type 12 with party 3.
                const QString key = rows->getString(1) + u'|' + rows->getString(2) + u'|' + rows->getString(3) + u'|' +
                                    rows->getCurrency(5).toString();
                const int64_t orientation = rows->getInt64(4);
                // Looks among the entries of the opposite direction. An entry is stored only when
                // none waits there, so at most one of the two lists of a key holds anything. Of
                // +102 and -102, whichever is read first waits and the second takes it away as one
                // pair.
                auto& waiting = open[key + (orientation > 0 ? u'-' : u'+')];
                if (!waiting.empty()) {
                    waiting.pop_back();
                    ++pairs;
                } else {
                    open[key + (orientation > 0 ? u'+' : u'-')].push_back(rows->getInt64(0));
                }
            }
            // Nothing else reads the count, so this keeps the compiler from dropping the work
            // behind it.
            benchmark::DoNotOptimize(pairs);
        });
        int groups = 0;
        state.SetIterationTime(t.measure([&] {
            // The transaction opens and commits inside the measurement, so the cost of making the
            // groups durable is part of the time.
            db::Transaction tx(c);
            drain(call(c, "CAAutoVerify;1", {{"@VerifyType", Variant(2)}}, &groups));
            tx.commit();
        }));
        // The loop body is not left here, so the reset below still runs.
        if (groups == 0) state.SkipWithError("nothing was matched");
        // The groups go again for the next run, untimed.
        db::Transaction tx(c);
        // Restores what the fill wrote: no group number and the whole amount open. Without it the
        // next run would find the matched entries closed.
        sql.execute(QStringLiteral("UPDATE TCC010 SET MoneyVerifyNo = NULL, NoVerifySum = Sum WHERE ComNo = '02'"));
        sql.execute(QStringLiteral("DELETE FROM TCC009"));
        tx.commit();
    }
    t.report(state);
}

void registerBackend(db::Backend b, const char* name)
{
    // Manual time makes the reported figure the one from SetIterationTime; the loop's own clock
    // would include the yardstick and the reset.
    const std::string entries = std::to_string(entryCount());
    benchmark::RegisterBenchmark((std::string(name) + "/AgeingReport/" + entries).c_str(), BM_AgeingReport, b)
        ->Apply(bench::threeRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark((std::string(name) + "/AutoVerify/" + entries).c_str(), BM_AutoVerify, b)
        ->Apply(bench::threeRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
