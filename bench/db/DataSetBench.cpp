// The dataset engine against a plain std::vector of structs holding the same
// 1,000,000 rows x 10 fields. Each benchmark times both in the same process and
// reports "ratio" = engine time / vector time (memory: engine bytes / vector bytes),
// each as the minimum, median and maximum of five runs.

#include "../support/Interleaved.h"
#include "platform/db/DataSet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <memory>
#include <random>
#include <vector>

using namespace orvia;

namespace {

constexpr int Rows = 1000000;

struct Row {
    int id;
    QString code;
    QString name;
    double qty;
    Currency price;
    Currency amount;
    DateTime date;
    bool flag;
    int count;
    QString note;
};

// The same values for both containers, made afresh for each (no shared strings).
struct Generator {
    // The fixed seed makes every Generator give the same sequence, so row i of the vector and row
    // i of the recordset hold equal values.
    std::mt19937 rng{12345};
    int i = 0;
    // Each draw is a statement of its own, which fixes the order of the rng() calls. A row takes
    // nine draws, or ten when it gets a note, so adding, dropping or moving a draw changes the
    // values that follow in both containers.
    Row next()
    {
        Row r;
        r.id = i++;
        // Padded with zeros to seven digits: 42 becomes C0000042. About one code in ten therefore
        // starts with C1, which sets how many rows BM_Filter finds.
        r.code = QStringLiteral("C%1").arg(rng() % 10000000, 7, 10, QLatin1Char('0'));
        r.name = QStringLiteral("品名%1").arg(rng() % 5000);
        r.qty = double(rng() % 100000) / 100;
        r.price = Currency::fromScaled(int64_t(rng() % 10000000));
        r.amount = Currency::fromScaled(int64_t(rng() % 100000000));
        r.date = DateTime(45000 + double(rng() % 3650));
        r.flag = rng() % 2;
        r.count = int(rng() % 1000);
        r.note = rng() % 4 == 0 ? QStringLiteral("备注%1").arg(rng() % 100) : QString();
        return r;
    }
};

std::vector<Row> makeVector()
{
    Generator g;
    std::vector<Row> v;
    // Reserving first keeps the vector from growing by steps, so BM_Open does not time the copying
    // and BM_Memory does not count spare room.
    v.reserve(Rows);
    for (int i = 0; i < Rows; ++i)
        v.push_back(g.next());
    return v;
}

// Position matters: makeRecordset() writes by index, 0 for ID up to 9 for Note, while the
// benchmarks use these names. A field moved here must move there too.
TFieldDefs rowDefs()
{
    TFieldDefs d;
    d.Add("ID", ftInteger);
    d.Add("Code", ftString, 20);
    d.Add("Name", ftWideString, 40);
    d.Add("Qty", ftFloat);
    d.Add("Price", ftCurrency);
    d.Add("Amount", ftCurrency);
    d.Add("BlDate", ftDateTime);
    d.Add("Flag", ftBoolean);
    d.Add("Cnt", ftInteger);
    d.Add("Note", ftWideString, 100);
    return d;
}

std::shared_ptr<Recordset> makeRecordset()
{
    Generator g;
    auto rs = std::make_shared<Recordset>(rowDefs());
    rs->reserve(Rows);
    for (int i = 0; i < Rows; ++i) {
        // r belongs to this pass alone, so its strings can be moved out; nothing may read them
        // afterwards.
        Row r = g.next();
        uint32_t row = rs->addRow();
        rs->setInt(row, 0, r.id);
        rs->setText(row, 1, std::move(r.code));
        rs->setText(row, 2, std::move(r.name));
        rs->setReal(row, 3, r.qty);
        rs->setCurrency(row, 4, r.price);
        rs->setCurrency(row, 5, r.amount);
        rs->setDateTime(row, 6, r.date);
        rs->setInt(row, 7, r.flag ? 1 : 0);
        rs->setInt(row, 8, r.count);
        // About three rows in four have no note. They become null here, where the vector keeps an
        // empty QString.
        if (r.note.isEmpty())
            rs->setNull(row, 9);
        else
            rs->setText(row, 9, std::move(r.note));
    }
    return rs;
}

struct Shared {
    std::vector<Row> vec = makeVector();
    TDataSet ds;
    Shared() { ds.OpenOnRecordset(makeRecordset()); }
};

Shared& shared()
{
    // Built on the first call and kept until exit. The benchmarks call shared() before their timed
    // loop, so building is not measured. They all get the same ds, so each has to undo the sort or
    // filter it sets.
    static Shared s;
    return s;
}

template <class F>
double seconds(F&& f)
{
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Runs the engine and the yardstick once per iteration; the engine's time is the benchmark's.
template <class Engine, class Plain>
void compare(benchmark::State& state, Engine engine, Plain plain)
{
    // Times are summed and divided once, so long iterations weigh more: engine 2 s and 4 s against
    // vector 1 s and 3 s gives 6 / 4 = 1.5, not the mean of 2 and 1.33.
    double e = 0, p = 0;
    for (auto _ : state) {
        double te = seconds(engine);
        p += seconds(plain);
        e += te;
        state.SetIterationTime(te);
    }
    state.counters["ratio"] = e / p;
}

// Both sides generate the rows, fill the container and free it inside the timed call, so the
// generator's cost is in both terms of the ratio.
void BM_Open(benchmark::State& state)
{
    compare(state,
            [] {
                TDataSet ds;
                ds.OpenOnRecordset(makeRecordset());
                benchmark::DoNotOptimize(ds.RecordCount());
            },
            [] { benchmark::DoNotOptimize(makeVector().size()); });
}

void BM_Scroll(benchmark::State& state)
{
    auto& s = shared();
    compare(state,
            [&] {
                TDataSet& ds = s.ds;
                // Looked up once, before the loop: the two fields read whichever row is current,
                // so no search by name is paid per row.
                TField& id = ds.FieldByName("ID");
                TField& amount = ds.FieldByName("Amount");
                int64_t ids = 0;
                Currency sum;
                for (ds.First(); !ds.Eof(); ds.Next()) {
                    ids += id.AsInteger();
                    sum += amount.AsCurrency();
                }
                benchmark::DoNotOptimize(ids);
                benchmark::DoNotOptimize(sum);
            },
            [&] {
                int64_t ids = 0;
                Currency sum;
                for (const Row& r : s.vec) {
                    ids += r.id;
                    sum += r.amount;
                }
                benchmark::DoNotOptimize(ids);
                benchmark::DoNotOptimize(sum);
            });
}

void BM_SortTwoKeys(benchmark::State& state)
{
    auto& s = shared();
    compare(state,
            [&] {
                s.ds.SetSort("Name,Amount DESC");
                benchmark::DoNotOptimize(s.ds.RecNo());
                s.ds.SetSort(QString());
            },
            [&] {
                std::vector<Row> v = s.vec; // the engine keeps its rows too: sort a copy
                // With 5,000 names over 1,000,000 rows, about 200 rows share a name, so the amount
                // often decides. The stable sort leaves rows equal in both keys in id order.
                std::stable_sort(v.begin(), v.end(), [](const Row& a, const Row& b) {
                    int c = a.name.compare(b.name, Qt::CaseInsensitive);
                    if (c != 0)
                        return c < 0;
                    return a.amount > b.amount;
                });
                benchmark::DoNotOptimize(v.data());
            });
}

void BM_Filter(benchmark::State& state)
{
    auto& s = shared();
    compare(state,
            [&] {
                // Flag holds for about half the rows and C1 for a tenth, so these two alone leave
                // about 50,000 of 1,000,000 before the amount is considered.
                s.ds.SetFilter("Amount > 5000 and Flag = true and Code like 'C1%'");
                s.ds.SetFiltered(true);
                benchmark::DoNotOptimize(s.ds.RecordCount());
                // Timed as well, and needed: a filter left on would still apply to the shared ds
                // in BM_Locate.
                s.ds.SetFiltered(false);
            },
            [&] {
                std::vector<const Row*> hits;
                for (const Row& r : s.vec)
                    if (r.amount > Currency::fromInt(5000) && r.flag
                        && r.code.startsWith(QLatin1String("C1"), Qt::CaseInsensitive))
                        hits.push_back(&r);
                benchmark::DoNotOptimize(hits.data());
            });
}

void BM_Locate(benchmark::State& state)
{
    auto& s = shared();
    // This is index 999,990, so a scan from the front compares 999,991 rows, unless an earlier one
    // happens to hold the same code and name.
    const QString wanted = s.vec[Rows - 10].code;
    const QString name = s.vec[Rows - 10].name;
    compare(state,
            [&] { benchmark::DoNotOptimize(s.ds.Locate("Code;Name", {wanted, name}, loCaseInsensitive)); },
            [&] {
                auto it = std::find_if(s.vec.begin(), s.vec.end(), [&](const Row& r) {
                    return r.code.compare(wanted, Qt::CaseInsensitive) == 0
                        && r.name.compare(name, Qt::CaseInsensitive) == 0;
                });
                benchmark::DoNotOptimize(it);
            });
}

size_t heapInUse()
{
    // uordblks counts blocks in use inside the heap, hblkhd those the allocator mapped separately.
    // Large arrays such as the vector's usually land in the second, so both are needed.
    struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

void BM_Memory(benchmark::State& state)
{
    size_t engine = 0, plain = 0;
    for (auto _ : state) {
        // Subtracting a base taken just before leaves out the data shared() still holds. The
        // difference is what the finished container keeps, not the peak while filling it.
        size_t base = heapInUse();
        {
            auto ds = std::make_unique<TDataSet>();
            ds->OpenOnRecordset(makeRecordset());
            engine = heapInUse() - base;
        }
        // Taken again after the block above has freed ds, so anything still allocated from the
        // engine's run is not charged to the vector.
        base = heapInUse();
        {
            auto v = makeVector();
            plain = heapInUse() - base;
        }
        // A constant, because UseManualTime() expects a time; the result is in the counters.
        state.SetIterationTime(1);
    }
    state.counters["engine_MB"] = double(engine) / 1e6;
    state.counters["vector_MB"] = double(plain) / 1e6;
    state.counters["ratio"] = double(engine) / double(plain);
}

} // namespace

BENCHMARK(BM_Open)->Apply(orvia::bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Scroll)->Apply(orvia::bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortTwoKeys)->Apply(orvia::bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Filter)->Apply(orvia::bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Locate)->Apply(orvia::bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Memory)->Apply(orvia::bench::fiveRuns)->UseManualTime()->Iterations(1);

BENCHMARK_MAIN();
