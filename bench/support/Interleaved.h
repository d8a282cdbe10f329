#pragma once
// Timing a piece of work beside its yardstick on a shared machine: both are
// timed inside the same iteration, one right after the other, so that a load
// that comes and goes slows both and leaves their ratio alone. A benchmark
// registered through fiveRuns() runs five times in one invocation and
// reports the minimum, median and maximum of its time and of every counter.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace orvia::bench {

class Interleaved {
public:
    // Times the measured work; its time is returned for State::SetIterationTime.
    template <typename F>
    double measure(F&& work)
    {
        const double spent = secondsOf(work);
        m_measured += spent;
        return spent;
    }
    // Times the yardstick of the same iteration.
    template <typename F>
    double yardstick(F&& work)
    {
        const double spent = secondsOf(work);
        m_yardstick += spent;
        return spent;
    }
    // Counts a measured time and its yardstick timed elsewhere (a yardstick of several pieces).
    void add(double measured, double yardstick)
    {
        m_measured += measured;
        m_yardstick += yardstick;
    }
    double measuredSeconds() const { return m_measured; }
    double yardstickSeconds() const { return m_yardstick; }
    double ratio() const { return m_yardstick > 0 ? m_measured / m_yardstick : 0; }
    // Sets `counter` to the ratio of the measured work to its yardstick.
    void report(benchmark::State& state, const char* counter = "ratio") const { state.counters[counter] = ratio(); }

    template <typename F>
    static double secondsOf(F&& work)
    {
        const auto begin = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }

private:
    double m_measured = 0;
    double m_yardstick = 0;
};

// Times the work (the rows it gives) beside its yardstick (the rows it reads) in each iteration, `before` untimed
// ahead of both: the counters "ratio", "rows_read" and `givenCounter`.
inline void timeBeside(benchmark::State& state, const std::function<int()>& work, const std::function<int()>& yardstick,
                       const std::function<void()>& before = {}, const char* givenCounter = "rows_listed")
{
    Interleaved timing;
    int given = 0, raw = 0;
    for (auto _ : state) {
        if (before) before();
        const double t = timing.measure([&] { given = work(); });
        timing.yardstick([&] { raw = yardstick(); });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["rows_read"] = double(raw);
    state.counters[givenCounter] = double(given);
}

// Runs reported as min / median / max (and Google Benchmark's mean and
// spread); for ->Apply(fiveRuns) or ->Apply(threeRuns).
inline void repeatedRuns(benchmark::internal::Benchmark* b, int runs)
{
    b->Repetitions(runs)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}
inline void fiveRuns(benchmark::internal::Benchmark* b) { repeatedRuns(b, 5); }
// Three runs, for work too long to run five times.
inline void threeRuns(benchmark::internal::Benchmark* b) { repeatedRuns(b, 3); }

} // namespace orvia::bench
