// The calculation levels of a report's cells against a plain iterative
// topological sort over the same references, timed in the same iteration
// ("ratio" = levels / yardstick, goal <= 2x): 10,000 cells of a wide report
// (each reads two cells of the row above), and a chain 1,000 cells deep.

#include "bench/support/Interleaved.h"
#include "framework/data/formula/ReportCells.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <vector>

using namespace orvia;
using namespace orvia::formula;
using orvia::bench::Interleaved;

namespace {

// Row 0 has no formulas and ends the references. Cell 25 is row 2, column 5 and reads COL5 and
// COL6 of RN1; column 9 wraps round to COL0. 10,000 cells make 1,000 rows, hence 1,000 levels.
ReportCellList wide(int cells)
{
    ReportCellList list;
    const int columns = 10;
    for (int i = 0; i < cells; ++i) {
        const int row = i / columns, col = i % columns;
        const QString formula = row == 0 ? QString()
                                         : QStringLiteral("CELL[RN%1|COL%2]+CELL[RN%1|COL%3]*2").arg(row - 1).arg(col).arg((col + 1) % columns);
        list.Add({QStringLiteral("RN%1").arg(row), QStringLiteral("COL%1").arg(col), formula});
    }
    return list;
}

// Each cell reads the one after it and the last reads nothing, so the dependencies run against the
// list's order: cell 0 can only be worked out last.
ReportCellList chain(int depth)
{
    ReportCellList list;
    for (int i = 0; i < depth; ++i)
        list.Add({QStringLiteral("RN%1").arg(i), QStringLiteral("COL1"), i + 1 < depth ? QStringLiteral("CELL[RN%1|COL1]+1").arg(i + 1) : QString()});
    return list;
}

// Kahn's algorithm over the references read the same way (the same parsing is the yardstick's too).
int topological(const ReportCellList& list)
{
    const auto& cells = list.Cells();
    // readers[i] lists the cells that read cell i; pending counts the references a cell still
    // waits for.
    std::vector<std::vector<int>> readers(cells.size());
    std::vector<int> pending(cells.size(), 0), level(cells.size(), 1);
    for (size_t i = 0; i < cells.size(); ++i)
        for (const QString& k : CellsReadBy(cells[i].formula)) {
            const qsizetype bar = k.indexOf(u'\x1f');
            const int at = list.IndexOf(k.left(bar), k.mid(bar + 1));
            // A reference to a cell not in the list must not be counted, or its reader would never
            // become ready.
            if (at < 0) continue;
            readers[size_t(at)].push_back(int(i));
            ++pending[i];
        }
    std::vector<int> ready;
    for (size_t i = 0; i < cells.size(); ++i)
        if (!pending[i]) ready.push_back(int(i));
    int top = 0;
    // Taking from the back is fine: a cell is pushed only when its last source is done, so its
    // level is final by then. Cells in a cycle never get ready and are left out of the result.
    while (!ready.empty()) {
        const int at = ready.back();
        ready.pop_back();
        top = std::max(top, level[size_t(at)]);
        for (int r : readers[size_t(at)]) {
            level[size_t(r)] = std::max(level[size_t(r)], level[size_t(at)] + 1);
            if (--pending[size_t(r)] == 0) ready.push_back(r);
        }
    }
    return top;
}

void run(benchmark::State& state, ReportCellList (*make)(int))
{
    // Built once, outside the timing; each iteration works on the same list.
    ReportCellList cells = make(int(state.range(0)));
    Interleaved clock;
    int levels = 0, yardstick = 0;
    for (auto _ : state) {
        state.SetIterationTime(clock.measure([&] {
            ComputeLevels(cells, [](const ReportCell& c) { return c.row; });
            levels = 0;
            // The scan for the highest level is timed with the work, as the yardstick also finds
            // its maximum while it runs.
            for (const ReportCell& c : cells.Cells()) levels = std::max(levels, c.level);
        }));
        clock.yardstick([&] { yardstick = topological(cells); });
    }
    clock.report(state);
    // Both depths are only reported, so a difference between them shows in the counters but does
    // not stop the run.
    state.counters["levels"] = levels;
    state.counters["yardstick_levels"] = yardstick;
}

void BM_WideReport(benchmark::State& state) { run(state, wide); }
void BM_DeepChain(benchmark::State& state) { run(state, chain); }

} // namespace

BENCHMARK(BM_WideReport)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(orvia::bench::fiveRuns);
BENCHMARK(BM_DeepChain)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(orvia::bench::fiveRuns);
BENCHMARK_MAIN();
