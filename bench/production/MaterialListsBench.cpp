// The material issue and finished-goods receipt lists over a large account
// set, each as a ratio to the plain work it cannot beat:
// - the issue list VEC001 over 50,000 bills of ten lines each (500,000
//   lines) against a raw aggregate join of the bills with their lines'
//   quantities and the names the list shows;
// - the receipt list VEC005 over 50,000 receipts of ten lines each against
//   the same kind of raw join;
// - what the 50,000 scheduling bills (each for one of 100 products of a
//   ten-material BOM) may still draw, VEC002_1, whole against a raw
//   aggregate join of the bills, their BOMs and what the issues drew, and
//   for one bill (as the import and the bound read it) against the same join
//   narrowed to that bill.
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
constexpr int Products = 100;

bench::BenchServer& serverFor(db::Backend b)
{
    return bench::sharedBenchServer(b, [](const db::ConnectionSettings& settings) {
        procedures::registerAccountSetProcedures();
        auto local = schema::openAccountSet(settings);
        seed::seedAccountSet(*local);
        procedures::ProcSql sql(*local);
        db::Transaction tx(*local);
        // 100 products of ten materials each, drawn at one operation; a scheduling bill and an issue for it per number.
        sql.execute(QStringLiteral("INSERT INTO TEA001 (WorkingProNo, WorkingProCode, WorkingProName, StopUseState) VALUES ('BW', 'BW', '装配', 1)"));
        insertMany(sql, QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, StopUseState) VALUES "), Products + LinesPerBill, [](int i) {
            return i < Products ? QStringLiteral("('BP%1', 'BP%1', '产品%1', 1)").arg(i) : QStringLiteral("('BM%1', 'BM%1', '材料%1', 1)").arg(i - Products);
        });
        insertMany(sql, QStringLiteral("INSERT INTO TEA011 (BOMNo, PrdWithinNo) VALUES "), Products,
                   [](int i) { return QStringLiteral("('BB%1', 'BP%1')").arg(i); });
        insertMany(sql, QStringLiteral("INSERT INTO TEA012 (BOMNo, RowNo, RowMark, InclusivePrdNo, RationNum, DrawWorkingProNo) VALUES "),
                   Products * LinesPerBill, [](int n) {
                       return QStringLiteral("('BB%1', %2, %2, 'BM%3', 2, 'BW')").arg(n / LinesPerBill).arg(n % LinesPerBill + 1).arg(n % LinesPerBill);
                   });
        insertMany(sql, QStringLiteral("INSERT INTO TEB003 (BlKindNo, BlNo, ArrangeProType, ArrangeProPrdNo, ComNo, ProduceDeptNo, Num, RecDt, "
                                       "BlProcStateNo, BlActStateNo) VALUES "),
                   Bills, [](int i) { return QStringLiteral("('TEB003', 'S%1', 1, 'BP%2', '01', '0301', 10, '2026-12-01', 'REA', 'Active')").arg(i).arg(i % Products); });
        insertMany(sql, QStringLiteral("INSERT INTO TEC001 (BlKindNo, BlNo, ComNo, DeptNo, OperationDt, DepotNo, BlProcStateNo, BlActStateNo, "
                                       "ShiftToBlKindNo, ShiftToBlNo, DrawWorkingProNo) VALUES "),
                   Bills, [](int i) { return QStringLiteral("('TEC001', 'I%1', '01', '0301', '2026-12-01', '1', 'REA', 'Active', 'TEB003', 'S%1', 'BW')").arg(i); });
        insertMany(sql, QStringLiteral("INSERT INTO TEC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, DrawCost, AddupWithdrawalNum, "
                                       "AddupRejectNum, AddupOutInNum) VALUES "),
                   Bills * LinesPerBill, [](int n) {
                       return QStringLiteral("('TEC001', 'I%1', %2, %2, 'BM%4', 3, 7.5, %3, 0, 0)")
                           .arg(n / LinesPerBill).arg(n % LinesPerBill + 1).arg(n % 3).arg(n % LinesPerBill);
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
                               "TAF062 DP ON DP.DepotNo = B.DepotNo LEFT OUTER JOIN TEB003 S ON S.BlNo = B.ShiftToBlNo LEFT OUTER JOIN TAF068 P ON "
                               "P.PrdWithinNo = S.ArrangeProPrdNo"));
}

// The direct bills' rations with what their issues drew and gave back, as VEC002_1 gives them; `bill` narrows both to one.
QString rawIssuable(const QString& bill)
{
    const QString one = bill.isEmpty() ? QString() : QStringLiteral(" AND S.BlNo = '%1'").arg(bill);
    const QString drawn = bill.isEmpty() ? QString() : QStringLiteral(" AND H.ShiftToBlNo = '%1'").arg(bill);
    return QStringLiteral("SELECT S.BlNo, S.ArrangeProPrdNo, C.DrawWorkingProNo, C.InclusivePrdNo, P.PrdNm, C.RationNum * S.Num AS RationNum, "
                          "COALESCE(I.LeadNum, 0) AS LeadNum, C.RationNum * S.Num - COALESCE(I.LeadNum, 0) + COALESCE(I.Returned, 0) AS Num "
                          "FROM TEB003 S JOIN TEA011 B ON B.PrdWithinNo = S.ArrangeProPrdNo JOIN TEA012 C ON C.BOMNo = B.BOMNo "
                          "LEFT OUTER JOIN (SELECT H.ShiftToBlNo, H.DrawWorkingProNo, L.PrdWithinNo, SUM(L.Num) AS LeadNum, "
                          "SUM(COALESCE(L.AddupWithdrawalNum, 0)) AS Returned FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo AND "
                          "L.BlNo = H.BlNo WHERE H.BlKindNo = 'TEC001'") + drawn +
           QStringLiteral(" GROUP BY H.ShiftToBlNo, H.DrawWorkingProNo, L.PrdWithinNo) I ON I.ShiftToBlNo = S.BlNo AND "
                          "I.DrawWorkingProNo = C.DrawWorkingProNo AND I.PrdWithinNo = C.InclusivePrdNo "
                          "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = C.InclusivePrdNo WHERE S.ArrangeProType = 1") + one;
}

void BM_IssuableList(benchmark::State& state, db::Backend b)
{
    listAgainst(state, b, QStringLiteral("VEC002_1"), rawIssuable(QString()));
}

void BM_IssuableOfOneBill(benchmark::State& state, db::Backend b)
{
    listAgainst(state, b, QStringLiteral("VEC002_1 WHERE BlNo = 'S25000'"), rawIssuable(QStringLiteral("S25000")));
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
                                                                                       {"/ReceiptList/50000", BM_ReceiptList},
                                                                                       {"/IssuableList/50000", BM_IssuableList},
                                                                                       {"/IssuableOfOneBill/50000", BM_IssuableOfOneBill}};
    for (const auto& [suffix, work] : marks)
        benchmark::RegisterBenchmark((std::string(name) + suffix).c_str(), work, b)
            ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
