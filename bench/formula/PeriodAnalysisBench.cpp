// The period analysis of a dynamic report page (growth against the previous
// month over 1,000 items × 24 months, the amounts restored from the copy
// first) against a plain loop doing the same restore and arithmetic row by
// row over the same datasets, timed in the same iteration ("ratio" =
// analysis / yardstick, goal <= 2x).

#include "bench/support/Interleaved.h"
#include "framework/data/formula/ReportAnsy.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

#include <benchmark/benchmark.h>


using namespace orvia;
using orvia::bench::Interleaved;

namespace {

void BM_PeriodGrowth(benchmark::State& state)
{
    const int items = int(state.range(0)), months = 24;
    TClientDataSet copy, shown, plainShown;
    copy.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    copy.FieldDefs().Add(QStringLiteral("beginning"), ftBCD).Precision = 19;
    QStringList names;
    for (int m = 0; m < months; ++m) {
        names << QStringLiteral("%1%2").arg(2008 + m / 12).arg(m % 12 + 1, 2, 10, QLatin1Char('0'));
        copy.FieldDefs().Add(names.last(), ftBCD).Precision = 19;
    }
    copy.CreateDataSet();
    QStringList ids;
    for (int i = 0; i < items; ++i) {
        copy.Append();
        copy.Fields(0).SetAsInteger(i + 1);
        for (int m = 0; m <= months; ++m) {
            const Currency value = Currency::fromInt((i * 7 + m * 13) % 1000 + 1);
            copy.Fields(m + 1).SetAsCurrency(value);
        }
        copy.Post();
        ids << QString::number(i + 1);
    }
    TReportAnsy ansy;
    ansy.AnalysisKind = TReportAnsy::Growth;
    Interleaved clock;
    for (auto _ : state) {
        state.SetIterationTime(clock.measure([&] { ansy.Analyze(shown, copy, ids); }));
        clock.yardstick([&] {
            // The same rows restored and rewritten by a plain walk: row by row, month by month.
            plainShown.SetData(*copy.GetRecordset());
            copy.First();
            for (plainShown.First(); !plainShown.Eof(); plainShown.Next(), copy.Next()) {
                plainShown.Edit();
                for (int m = 1; m <= months; ++m) {
                    const Currency prev = copy.Fields(m).AsCurrency();
                    plainShown.Fields(m + 1).SetAsCurrency((copy.Fields(m + 1).AsCurrency() - prev) / prev);
                }
                plainShown.Post();
            }
        });
    }
    clock.report(state);
}

} // namespace

BENCHMARK(BM_PeriodGrowth)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(orvia::bench::fiveRuns);
BENCHMARK_MAIN();
