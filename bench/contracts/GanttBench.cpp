// The progress chart's cells: 1,000 items over 200 day columns, as "ratio" to
// a plain loop that fills the same cells from the same dates (aim: at most 3).

#include "modules/contracts/progress/GanttChart.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace orvia::modules::contracts;

namespace {

// Times TGanttChart::Rebuild on made-up items and, in the same pass, a nested loop that compares
// the same dates into a table of flags. Both times are added up over all passes and divided at the
// end. The cells the chart marked are counted only after the timing.
constexpr int Items = 1000;
constexpr int Days = 200;
const QDate First(2027, 1, 1);

std::vector<TGanttItem> items()
{
    std::vector<TGanttItem> out;
    out.reserve(Items);
    for (int i = 0; i < Items; ++i) {
        // Steps of 37 days scatter the starts over the columns: item 1 starts on day 37, item 6 on
        // 222 % 200 = 22.
        const QDate start = First.addDays((i * 37) % Days);
        // An item covers 6 to 45 days, both ends included. Some run past the last column: item 27
        // starts on day 199 and so has just one day inside.
        out.push_back({QString::number(i + 1), QString(), QStringLiteral("阶段%1").arg(i + 1), start, start.addDays(5 + i % 40)});
    }
    return out;
}

template <class F>
double seconds(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_DayChartOf1000Items(benchmark::State& state)
{
    TGanttChart chart;
    chart.Items = items();
    chart.ViewMode = TGanttChart::Mode::Periods;
    chart.PeriodUnit = TGanttChart::Unit::Day;
    chart.From = First;
    // The last day is part of the range, hence Days - 1 for 200 columns.
    chart.To = First.addDays(Days - 1);
    double ours = 0, yardstick = 0;
    long marked = 0;
    for (auto _ : state) {
        const double t = seconds([&] { chart.Rebuild(); });
        ours += t;
        // Making the table is timed too, and DoNotOptimize keeps the compiler from dropping the
        // loop's unused result.
        yardstick += seconds([&] {
            std::vector<std::vector<bool>> cells(Items, std::vector<bool>(Days));
            for (int r = 0; r < Items; ++r) {
                const TGanttItem& item = chart.Items[size_t(r)];
                for (int c = 0; c < Days; ++c) {
                    const QDate day = First.addDays(c);
                    cells[size_t(r)][size_t(c)] = day >= item.Start && day <= item.End;
                }
            }
            benchmark::DoNotOptimize(cells.data());
        });
        state.SetIterationTime(t);
    }
    for (int r = 0; r < Items; ++r)
        for (int c = 0; c < int(chart.Columns().size()); ++c) marked += chart.Marked(r, c);
    state.counters["ratio"] = ours / yardstick;
    state.counters["columns"] = double(chart.Columns().size());
    state.counters["marked"] = double(marked);
}

} // namespace

BENCHMARK(BM_DayChartOf1000Items)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
