// The serial numbers a depot holds of one product ("序列号查看" and the
// serial window's out-bill check read them through VBC025_02), over
// 1,000,000 serial movements of 1,000 stock-in bills in two depots, as
// "ratio" to an indexed read of the same movements joined to their bills in
// the same process.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"
#include "modules/lending/LendingModule.h"

using namespace orvia;

namespace {

// Bills and Products are equal, so i % 1000 picks bill and product in step: each product has 1,000
// movements, all on one bill.
constexpr int Bills = 1000, Movements = 1000000, Products = 1000;

// Wraps the index round the bills, so the same function numbers the 1,000 masters and spreads the
// million movements over them.
QString billNo(int i) { return QStringLiteral("RK%1").arg(i % Bills + 1, 6, 10, QLatin1Char('0')); }

void BM_SerialsInStockPerDepot(benchmark::State& state)
{
    bench::AccountSetWorld world([] { modules::lending::registerLendingModule(); });
    world.run(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, StopUseState) VALUES ('BK1', 'BK1', '基准一库', 1), "
                             "('BK2', 'BK2', '基准二库', 1)"));
    // Even indexes go to BK1 and odd ones to BK2. Product B1 belongs to index 0, bill RK000001,
    // and so lies entirely in BK1, the depot both queries ask for.
    world.fill(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, OperationDt, DepotNo, BlProcStateNo, BlActStateNo) "
                              "VALUES ('TBC013', ?, '2026-12-01', ?, 'END', 'Active')"),
               Bills, [](int i) { return std::vector<Variant>{Variant(billNo(i)), Variant(i % 2 ? QStringLiteral("BK2") : QStringLiteral("BK1"))}; });
    world.fill(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark) VALUES ('TBC013', ?, 1, ?, ?, 1)"),
               Movements, [](int i) {
                   // Every movement has a serial of its own and an OutInMark of 1, so none cancels
                   // another and all 1,000 serials of B1 count as in stock.
                   return std::vector<Variant>{Variant(billNo(i)), Variant(QStringLiteral("B%1").arg(i % Products + 1)),
                                               Variant(QStringLiteral("SN%1").arg(i, 8, 10, QLatin1Char('0')))};
               });
    bench::Interleaved timing;
    int listed = 0, read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            // A serial is in stock when its marks add up to more than 0; HAVING drops those whose
            // movements cancel out.
            listed = world.rawRead(QStringLiteral("SELECT ListNo, SUM(OutInMark) FROM VBC025_02 WHERE DepotNo = 'BK1' AND PrdWithinNo = 'B1' "
                                                  "GROUP BY ListNo HAVING SUM(OutInMark) > 0 ORDER BY ListNo DESC"));
        });
        timing.yardstick([&] {
            // Keeps the filter, grouping and order of the measured query, so the two differ only
            // in going through the view or straight to the tables.
            read = world.rawRead(QStringLiteral("SELECT S.ListNo, SUM(S.OutInMark) FROM TBC025 S JOIN TBC013 M ON M.BlKindNo = S.BlKindNo AND "
                                                "M.BlNo = S.BlNo WHERE S.PrdWithinNo = 'B1' AND M.DepotNo = 'BK1' GROUP BY S.ListNo "
                                                "HAVING SUM(S.OutInMark) > 0 ORDER BY S.ListNo DESC"));
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    // Both counters should come to 1,000; a difference would mean that the view and the join
    // disagree.
    state.counters["serials_listed"] = double(listed);
    state.counters["serials_read"] = double(read);
}

} // namespace

BENCHMARK(BM_SerialsInStockPerDepot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

ORVIA_WIDGET_BENCH_MAIN()
