// The quick-filter bar's record rule over 1,000,000 rows with three groups (a
// text contained, a number range, a date range), filtering the dataset in
// memory, against hand-written loops over the same rows: "ratio" against a
// loop that walks the dataset and tests the three conditions itself, and
// "ratio_vector" against a loop over a std::vector of structs of the same
// values. Both yardsticks run in the same process.

#include "framework/data/query/TQuickFilter.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

using namespace orvia;

namespace {

// Draws one set of random rows, stores it both in a dataset and in a vector, and times the same
// selection over them in three ways. The first call of shared() fills both stores and hooks the
// filter to the dataset's record event, before any timing starts. Each iteration then switches the
// filter on, switches it off again so the hand-written walk sees all rows, and scans the vector.
// The three row counts have to agree, otherwise the run ends in an error.
constexpr int Rows = 1000000;

struct Row {
    QString memo;
    double amount;
    double date;
};

struct Shared {
    std::vector<Row> vec;
    TDataSet ds;
    TQuickFilter filter;
    int expected = 0;
    Shared()
    {
        ds.FieldDefs().Add("BlNo", ftString, 20);
        ds.FieldDefs().Add("Memo", ftString, 40);
        ds.FieldDefs().Add("Amount", ftCurrency);
        ds.FieldDefs().Add("pDt", ftDateTime);
        ds.CreateDataSet();
        // The fixed seed gives the same rows on every run, so timings and row counts stay
        // comparable.
        std::mt19937 rng(4242);
        const QStringList words{QStringLiteral("office rent"), QStringLiteral("Travel"), QStringLiteral("meals"),
                                QStringLiteral("交通费"), QStringLiteral("Repairs")};
        vec.reserve(Rows);
        for (int i = 0; i < Rows; ++i) {
            // Braces evaluate left to right, so the three draws happen in field order. Amounts run
            // from 0.00 to 999.99, dates over the whole days 45000 to 45729.
            Row r{words[int(rng() % words.size())], double(rng() % 100000) / 100, 45000 + double(rng() % 730)};
            // Has to come before the move below, which may leave r.memo empty.
            ds.AppendRecord({QStringLiteral("N%1").arg(i), r.memo, r.amount, DateTime(r.date)});
            vec.push_back(std::move(r));
        }
        TQuickFilter::Group text;
        text.FieldName = QStringLiteral("Memo");
        text.kind = TQuickFilter::Kind::Text;
        // The capital letter makes case matter: four of the five words hold only a small "e", and
        // the Chinese one holds none.
        text.Text = QStringLiteral("E");
        TQuickFilter::Group number;
        number.FieldName = QStringLiteral("Amount");
        number.kind = TQuickFilter::Kind::Number;
        number.Low = QStringLiteral("100");
        number.High = QStringLiteral("600");
        TQuickFilter::Group dates;
        dates.FieldName = QStringLiteral("pDt");
        dates.kind = TQuickFilter::Kind::Date;
        dates.From = DateTime(45100);
        dates.To = DateTime(45500);
        filter.SetGroups({text, number, dates});
        filter.Prepare(ds);
        // Accepts() takes no record, so the filter must have been prepared with this dataset
        // first.
        ds.OnFilterRecord.add([this](TDataSet&, bool& accept) { accept = filter.Accepts(); });
    }
};

Shared& shared()
{
    static Shared s;
    return s;
}

bool plainMatch(const QString& memo, double amount, double date)
{
    // Both amount bounds count as inside. The last day counts in full, hence below 45501 for an
    // upper date of 45500.
    return !memo.isEmpty() && memo.contains(QLatin1String("E"), Qt::CaseInsensitive) && amount >= 100 && amount <= 600
           && date >= 45100 && date < 45501;
}

template <class F>
double seconds(F&& f)
{
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_QuickFilterThreeGroups(benchmark::State& state)
{
    Shared& s = shared();
    double engine = 0, walk = 0, vector = 0;
    int shownRows = 0, walked = 0, counted = 0;
    for (auto _ : state) {
        const double te = seconds([&] {
            s.ds.SetFiltered(false);
            s.ds.SetFiltered(true);
            // Counting inside the timed part also charges the filter for work put off until the
            // count is asked for.
            shownRows = s.ds.RecordCount();
        });
        // With the filter still on, the walk would visit only the accepted rows and look too
        // cheap.
        s.ds.SetFiltered(false);
        walk += seconds([&] {
            // The fields are looked up once; they follow the dataset's cursor as Next() moves it.
            TField& memo = s.ds.FieldByName(QStringLiteral("Memo"));
            TField& amount = s.ds.FieldByName(QStringLiteral("Amount"));
            TField& date = s.ds.FieldByName(QStringLiteral("pDt"));
            int n = 0;
            for (s.ds.First(); !s.ds.Eof(); s.ds.Next())
                n += !memo.IsNull() && !amount.IsNull() && !date.IsNull()
                     && plainMatch(memo.AsString(), amount.AsFloat(), date.AsDateTime().serial());
            walked = n;
        });
        vector += seconds([&] {
            int n = 0;
            for (const Row& r : s.vec) n += plainMatch(r.memo, r.amount, r.date);
            counted = n;
        });
        engine += te;
        state.SetIterationTime(te);
    }
    // Compares the counts of the last iteration.
    if (shownRows != walked || walked != counted) state.SkipWithError("the filters disagree on the rows");
    state.counters["rows"] = shownRows;
    state.counters["ratio"] = engine / walk;
    state.counters["ratio_vector"] = engine / vector;
}

} // namespace

// Manual time reports the filter's seconds alone; the two loops show up only in the ratios.
BENCHMARK(BM_QuickFilterThreeGroups)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
