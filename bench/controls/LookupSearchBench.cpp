// Typing three characters into a lookup combo in search mode over 100,000
// products: the time from the first key to the list shown after the third, as
// "ratio" to three linear scans of a plain vector of the same names for the
// same texts in the same process (aim: at most 2), and "allocs_per_key", the
// heap allocations per keystroke counted by this program's operator new.

#include "bench/support/WidgetBenchMain.h"
#include "bench/support/ProductNames.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/db/DataSet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

namespace {
// Sends key events to a lookup combo in search mode and times them against scans of a plain vector
// holding the same names. The program's own operator new adds to this counter, and the benchmark
// reads it just before and just after the typing, so the difference is what the keystrokes
// allocated. Allocations by other threads in that span would be counted too.
std::atomic<long> g_allocations{0};
}

// Replaces the global operator for the whole program, libraries that call it included; memory
// taken straight from malloc is not counted. Relaxed order is enough, as only the total matters.
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both forms of delete have to hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace orvia;

namespace {

constexpr int Rows = 100000;
const QString Typed = QStringLiteral("钉轴承");
using bench::productName;

// Filled on the first call and kept for the life of the program; later calls find it active and
// return it unchanged.
TDataSet& products()
{
    static TDataSet ds;
    if (!ds.Active()) {
        ds.CreateField("id", ftString, 10);
        ds.CreateField("code", ftString, 10);
        ds.CreateField("name", ftString, 40);
        ds.CreateDataSet();
        for (int i = 0; i < Rows; ++i)
            ds.AppendRecord({QString::number(i + 1), QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')), productName(i)});
    }
    return ds;
}

// The character travels as the event's text, with no real key code. sendEvent returns only after
// the widget has handled the event, so that work falls inside the timing.
void typeChar(QWidget* w, QChar ch)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &release);
}

template <class F>
double seconds(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_TypeThreeCharacters(benchmark::State& state)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* combo = new TvqLookUpComboBox2(&window);
    layout->addWidget(combo);
    window.show();
    combo->setFocus();
    combo->SetListDataSet(&products());
    combo->PerformEnter();

    std::vector<QString> plain;
    plain.reserve(Rows);
    for (int i = 0; i < Rows; ++i) plain.push_back(productName(i));
    std::vector<int> hits;
    hits.reserve(Rows);

    double ours = 0, yardstick = 0;
    long allocations = 0, keys = 0;
    int shown = 0;
    for (auto _ : state) {
        // Switching search mode off and on starts a pass with a new search; it is done before the
        // counter is read and the clock started.
        combo->setSearchMode(false);
        combo->setSearchMode(true);
        const long before = g_allocations.load();
        const double t = seconds([&] {
            for (QChar ch : Typed) typeChar(combo, ch);
        });
        allocations += g_allocations.load() - before;
        keys += Typed.size();
        ours += t;
        shown = combo->panel()->list()->count();
        yardstick += seconds([&] {
            // Scans for one, two and three characters, the texts the combo holds after each key.
            // hits keeps its reserved room through clear(), so the scans do not pay for growing
            // it.
            for (int len = 1; len <= Typed.size(); ++len) {
                const QStringView needle = QStringView(Typed).left(len);
                hits.clear();
                for (int i = 0; i < Rows; ++i)
                    if (QStringView(plain[size_t(i)]).contains(needle, Qt::CaseInsensitive)) hits.push_back(i);
                benchmark::DoNotOptimize(hits.data());
            }
        });
        state.SetIterationTime(t);
    }
    // Both totals cover all passes, so this is a ratio of sums, not a mean of ratios.
    state.counters["ratio"] = ours / yardstick;
    state.counters["allocs_per_key"] = double(allocations) / double(keys);
    state.counters["rows_shown"] = shown;
}

} // namespace

BENCHMARK(BM_TypeThreeCharacters)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

ORVIA_WIDGET_BENCH_MAIN()
