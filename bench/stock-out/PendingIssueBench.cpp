// The pending-issue import over a large SQLite account set (the in-process
// data server), as "ratio" to its yardstick in the same process: the source
// bills with quantities still to issue, as the import dialog reads them
// (VBC015_04) over 100,000 source lines of three kinds (sales deliveries,
// purchase returns and requisitions, a third of each issued in part and a
// third in whole), against a raw grouped read of the same lines.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

using namespace orvia;

namespace {

constexpr int Bills = 20000, Lines = 5;

void fillSources(bench::CustomerWorld& world)
{
    const struct {
        const char* master;
        const char* lines;
        const char* kind;
    } kinds[] = {{"TBC003", "TBC004", "TBC003"}, {"TBC001", "TBC002", "TBC001_2"}, {"TBC028", "TBC029", "TBC028"}};
    const int perKind = Bills / 3;
    for (const auto& k : kinds) {
        const QString kind = QString::fromLatin1(k.kind);
        world.fill(QStringLiteral("INSERT INTO %1 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, DepotNo, BlProcStateNo, BlActStateNo) "
                                  "VALUES (?, ?, '2026-12-01 10:00:00', 'BC', 'BD', 'BE', 'BK1', 'REA', 'Active')")
                       .arg(QLatin1String(k.master)),
                   perKind, [&](int i) {
                       return std::vector<Variant>{Variant(kind), Variant(QStringLiteral("%1-%2").arg(kind).arg(i + 1, 7, 10, QLatin1Char('0')))};
                   });
        world.fill(QStringLiteral("INSERT INTO %1 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupOutInNum) "
                                  "VALUES (?, ?, ?, ?, ?, 'BU', 10, ?)")
                       .arg(QLatin1String(k.lines)),
                   perKind * Lines, [&](int i) {
                       const int bill = i / Lines, row = i % Lines + 1;
                       return std::vector<Variant>{Variant(kind), Variant(QStringLiteral("%1-%2").arg(kind).arg(bill + 1, 7, 10, QLatin1Char('0'))),
                                                   Variant(row), Variant(row), Variant(QStringLiteral("B%1").arg(i % 1000 + 1)),
                                                   Variant(double(bill % 3 * 5))};
                   });
    }
}

void BM_PendingIssueSources(benchmark::State& state)
{
    bench::CustomerWorld world;
    world.run(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, StopUseState) VALUES ('BK1', 'BK1', '基准库', 'BC', 1)"));
    fillSources(world);
    bench::Interleaved timing;
    int offered = 0, raw = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            offered = world.rawRead(QStringLiteral("SELECT * FROM VBC015_04 WHERE UnOutNum > 0 AND BlActStateNo = 'Active' AND BlProcStateNo = 'REA' "
                                                   "AND BlKindNo IN ('TBC003', 'TBC001_2', 'TBC028') ORDER BY BlNo"));
        });
        timing.yardstick([&] {
            raw = world.rawRead(QStringLiteral("SELECT BlKindNo, BlNo, SUM(Num - AddupOutInNum) FROM TBC004 GROUP BY BlKindNo, BlNo UNION ALL "
                                               "SELECT BlKindNo, BlNo, SUM(Num - AddupOutInNum) FROM TBC002 GROUP BY BlKindNo, BlNo UNION ALL "
                                               "SELECT BlKindNo, BlNo, SUM(Num - AddupOutInNum) FROM TBC029 GROUP BY BlKindNo, BlNo"));
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["bills_offered"] = double(offered);
    state.counters["bills_read"] = double(raw);
}

} // namespace

BENCHMARK(BM_PendingIssueSources)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

ORVIA_WIDGET_BENCH_MAIN()
