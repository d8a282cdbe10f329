// The material issue and finished-goods receipt lists over a large account
// set, each as a ratio to the plain work it cannot beat:
// - the issue list VEC001 over 50,000 bills of ten lines each (500,000
//   lines) against a raw aggregate join of the bills with their lines'
//   quantities and the names the list shows;
// - the receipt list VEC005 over 50,000 receipts of ten lines each against
//   the same kind of raw join.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../dataserver/BenchServer.h"
#include "../support/BackendBenchMain.h"
#include "../support/Interleaved.h"
#include "BenchRows.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"
#include "database/seed/AccountSetSeed.h"

#include <benchmark/benchmark.h>

#include <QStringList>
#include <functional>

using namespace orvia;

namespace {

using bench::insertMany;
using bench::readAll;

constexpr int Bills = 50000;
constexpr int LinesPerBill = 10;

bench::BenchServer& serverFor(db::Backend b)
{
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        seed::seedAccountSet(*local);
        procedures::ProcSql sql(*local);
        db::Transaction tx(*local);
        insertMany(sql, QStringLiteral("INSERT INTO TEC001 (BlKindNo, BlNo, ComNo, DeptNo, OperationDt, DepotNo, BlProcStateNo, BlActStateNo) VALUES "),
                   Bills, [](int i) { return QStringLiteral("('TEC001', 'I%1', '01', '0301', '2026-12-01', '1', 'REA', 'Active')").arg(i); });
        insertMany(sql, QStringLiteral("INSERT INTO TEC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, DrawCost, AddupWithdrawalNum, "
                                       "AddupRejectNum, AddupOutInNum) VALUES "),
                   Bills * LinesPerBill, [](int n) {
                       return QStringLiteral("('TEC001', 'I%1', %2, %2, '2', 3, 7.5, %3, 0, 0)").arg(n / LinesPerBill).arg(n % LinesPerBill + 1).arg(n % 3);
                   });
        insertMany(sql, QStringLiteral("INSERT INTO TEC005 (BlKindNo, BlNo, ComNo, InStDeptNo, InStDt, DepotNo, BlProcStateNo, BlActStateNo) VALUES "),
                   Bills, [](int i) { return QStringLiteral("('TEC005', 'R%1', '01', '0301', '2026-12-01', '1', 'REA', 'Active')").arg(i); });
        insertMany(sql, QStringLiteral("INSERT INTO TEC006 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, ExaQualityEligibleNum, AddupOutInNum, "
                                       "AddupUntreadNum) VALUES "),
                   Bills * LinesPerBill, [](int n) {
                       return QStringLiteral("('TEC005', 'R%1', %2, %2, '1', 2, %3, 0, 0)").arg(n / LinesPerBill).arg(n % LinesPerBill + 1).arg(n % 2 ? QStringLiteral("2") : QStringLiteral("NULL"));
                   });
        tx.commit();
        return local;
    });
}

void listAgainst(benchmark::State& state, db::Backend b, const QString& view, const QString& raw)
{
    procedures::ProcSql sql(*serverFor(b).local);
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] { benchmark::DoNotOptimize(readAll(sql, raw)); });
        state.SetIterationTime(t.measure([&] { benchmark::DoNotOptimize(readAll(sql, QStringLiteral("SELECT * FROM ") + view)); }));
    }
    t.report(state);
    state.SetItemsProcessed(state.iterations() * Bills);
}

void BM_IssueList(benchmark::State& state, db::Backend b)
{
    listAgainst(state, b, QStringLiteral("VEC001"),
                QStringLiteral("SELECT B.*, C.ComNm, D.DeptNm, DP.DepotName, Q.Num, Q.Moved, Q.Returned, Q.Scrapped FROM TEC001 B LEFT OUTER JOIN "
                               "(SELECT BlKindNo, BlNo, SUM(Num) AS Num, SUM(AddupOutInNum) AS Moved, SUM(AddupWithdrawalNum) AS Returned, "
                               "SUM(AddupRejectNum) AS Scrapped FROM TEC002 GROUP BY BlKindNo, BlNo) Q ON Q.BlKindNo = B.BlKindNo AND Q.BlNo = B.BlNo "
                               "LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo LEFT OUTER JOIN "
                               "TAF062 DP ON DP.DepotNo = B.DepotNo"));
}

void BM_ReceiptList(benchmark::State& state, db::Backend b)
{
    listAgainst(state, b, QStringLiteral("VEC005"),
                QStringLiteral("SELECT B.*, C.ComNm, D.DeptNm, DP.DepotName, Q.Num, Q.Moved, Q.Returned, Q.Waiting FROM TEC005 B LEFT OUTER JOIN "
                               "(SELECT BlKindNo, BlNo, SUM(Num) AS Num, SUM(AddupOutInNum) AS Moved, SUM(AddupUntreadNum) AS Returned, "
                               "SUM(CASE WHEN ExaQualityEligibleNum IS NULL THEN 1 ELSE 0 END) AS Waiting FROM TEC006 GROUP BY BlKindNo, BlNo) Q ON "
                               "Q.BlKindNo = B.BlKindNo AND Q.BlNo = B.BlNo LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo LEFT OUTER JOIN TAF066 D "
                               "ON D.DeptNo = B.InStDeptNo LEFT OUTER JOIN TAF062 DP ON DP.DepotNo = B.DepotNo"));
}

void registerBackend(db::Backend b, const char* name)
{
    const std::pair<const char*, void (*)(benchmark::State&, db::Backend)> marks[] = {{"/IssueList/50000", BM_IssueList},
                                                                                       {"/ReceiptList/50000", BM_ReceiptList}};
    for (const auto& [suffix, work] : marks)
        benchmark::RegisterBenchmark((std::string(name) + suffix).c_str(), work, b)
            ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
