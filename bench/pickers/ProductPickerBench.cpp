// Typing three characters into the product query dialog over 200,000
// products: the time from the first key to the candidate list shown after the
// third (each key applied at once, as the pause after the last key would), as
// "ratio" to three linear scans, for the same texts, of a plain vector of the
// strings the dialog matches (name, code, number, manufacturer code and
// model text (规格) of each product), in the same process (aim: at most 2).

#include "bench/support/WidgetBenchMain.h"
#include "bench/support/Interleaved.h"
#include "bench/support/ProductNames.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "platform/db/DataSet.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace orvia;

namespace {

constexpr int Rows = 200000;
const QString Typed = QStringLiteral("钉轴承");
using bench::productName;

struct Product {
    QString id, code, name, fact, model;
};

Product product(int i)
{
    return {QStringLiteral("P%1").arg(i), QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')), productName(i),
            QStringLiteral("F%1").arg(i % 977), QStringLiteral("%1mm").arg(i % 300)};
}

TDataSet& products()
{
    static TDataSet ds;
    if (!ds.Active()) {
        for (const char* f : {"ID", "Code", "Name", "FactNo", "PrdSpec"}) ds.CreateField(QString::fromLatin1(f), ftString, 40);
        ds.CreateField("StopUseState", ftBoolean);
        ds.CreateDataSet();
        for (int i = 0; i < Rows; ++i) {
            const Product p = product(i);
            ds.AppendRecord({p.id, p.code, p.name, p.fact, p.model, true});
        }
    }
    return ds;
}

void BM_TypeIntoTheProductPicker(benchmark::State& state)
{
    RegisterPickers();
    std::unique_ptr<TPickDialog> dialog(CreatePicker(QStringLiteral("TPrdDlgQuery")));
    dialog->request.source = &products();
    dialog->request.multiple = true;
    dialog->Prepare();
    dialog->show();

    std::vector<Product> plain;
    plain.reserve(Rows);
    for (int i = 0; i < Rows; ++i) plain.push_back(product(i));
    std::vector<int> hits;
    hits.reserve(Rows);

    bench::Interleaved timing;
    qsizetype shown = 0;
    for (auto _ : state) {
        dialog->SetFilterText(QString());
        const double t = timing.measure([&] {
            for (int len = 1; len <= Typed.size(); ++len) {
                dialog->SetFilterText(Typed.left(len));
                QApplication::processEvents();
            }
        });
        shown = dialog->CandidateIds().size();
        timing.yardstick([&] {
            for (int len = 1; len <= Typed.size(); ++len) {
                const QStringView needle = QStringView(Typed).left(len);
                hits.clear();
                for (int i = 0; i < Rows; ++i) {
                    const Product& p = plain[size_t(i)];
                    if (p.name.contains(needle, Qt::CaseInsensitive) || p.code.contains(needle, Qt::CaseInsensitive)
                        || p.id.contains(needle, Qt::CaseInsensitive) || p.fact.contains(needle, Qt::CaseInsensitive)
                        || p.model.contains(needle, Qt::CaseInsensitive))
                        hits.push_back(i);
                }
                benchmark::DoNotOptimize(hits.data());
            }
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["rows_shown"] = double(shown);
}

} // namespace

BENCHMARK(BM_TypeIntoTheProductPicker)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

ORVIA_WIDGET_BENCH_MAIN()
