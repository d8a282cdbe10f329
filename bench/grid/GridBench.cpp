// The data grid over 1,000,000 rows. Each benchmark also walks the same
// dataset with its cursor, reading every shown field, in the same process,
// and reports "ratio" = grid time / walk time. The memory benchmark reports
// the heap the model and the whole grid take beyond the dataset, per row.

#include "bench/support/WidgetBenchMain.h"
#include "platform/db/DataSet.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>
#include <memory>
#include <random>

using namespace orvia;

namespace {

constexpr int Rows = 1000000;

std::unique_ptr<TDataSet> makeDataSet()
{
    TFieldDefs defs;
    defs.Add("ID", ftInteger);
    defs.Add("Code", ftString, 10);
    defs.Add("Name", ftString, 30);
    defs.Add("Qty", ftFloat);
    defs.Add("Amount", ftCurrency);
    defs.Add("BillDate", ftDateTime);
    auto rs = std::make_shared<Recordset>(defs);
    rs->reserve(Rows);
    std::mt19937 rng(4711);
    for (int i = 0; i < Rows; ++i) {
        const uint32_t r = rs->addRow();
        rs->setInt(r, 0, i + 1);
        rs->setText(r, 1, QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0')));
        rs->setText(r, 2, QStringLiteral("商品%1").arg(rng() % 5000));
        rs->setReal(r, 3, double(rng() % 100000) / 100);
        rs->setCurrency(r, 4, Currency::fromScaled(int64_t(rng() % 100000000)));
        rs->setDateTime(r, 5, DateTime(45000 + double(rng() % 3650)));
    }
    auto ds = std::make_unique<TDataSet>();
    ds->OpenOnRecordset(rs);
    return ds;
}

TDataSet& shared()
{
    static std::unique_ptr<TDataSet> ds = makeDataSet();
    return *ds;
}

template <class F>
double seconds(F&& f)
{
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The yardstick: the cursor over every row, each field's display text read.
void walkDataSet(TDataSet& ds)
{
    size_t chars = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
        for (int f = 0; f < ds.FieldCount(); ++f)
            chars += size_t(ds.Fields(f).DisplayText().size());
    ds.First();
    benchmark::DoNotOptimize(chars);
}

void paint(TDBGrid& grid)
{
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    grid.render(&painter);
}

std::unique_ptr<TDBGrid> openGrid(TDataSet& ds, int frozenCols = 1)
{
    auto grid = std::make_unique<TDBGrid>();
    grid->resize(1000, 600);
    grid->SetDataSet(&ds);
    grid->Columns().FindColumnByField("Amount")->SetFooterValueType(fvtSum);
    grid->SetFooterRowCount(1);
    grid->SetFrozenCols(frozenCols);
    return grid;
}

template <class Grid>
void compare(benchmark::State& state, Grid gridWork)
{
    TDataSet& ds = shared();
    double g = 0, w = 0;
    for (auto _ : state) {
        const double tg = seconds(gridWork);
        w += seconds([&] { walkDataSet(ds); });
        g += tg;
        state.SetIterationTime(tg);
    }
    state.counters["ratio"] = g / w;
}

// Opening a grid over the rows and painting its first screen (with a footer
// sum over all rows and a frozen column).
void BM_OpenAndPaintFirstScreen(benchmark::State& state)
{
    compare(state, [] {
        auto grid = openGrid(shared());
        paint(*grid);
    });
}

// Scrolling an open grid from the first row to the last and painting there.
void BM_ScrollToEnd(benchmark::State& state)
{
    auto grid = openGrid(shared());
    paint(*grid);
    compare(state, [&] {
        grid->scrollToBottom();
        grid->setCurrentIndex(grid->gridModel()->index(Rows - 1, 1));
        paint(*grid);
        grid->scrollToTop();
        shared().First();
    });
}

// Fitting the 40 columns of a grid over 1,000,000 rows. The fitter measures
// the titles and the first 30 rows only; the yardstick reads the display
// texts of those 30 rows of every column by position. "ratio" = fit time /
// yardstick time; the fit must not grow with the rows.
constexpr int FitColumns = 40;
constexpr int FitMeasured = 30;

std::unique_ptr<TDataSet> makeWideDataSet()
{
    TFieldDefs defs;
    for (int c = 0; c < FitColumns; ++c) {
        const QString name = QStringLiteral("F%1").arg(c);
        if (c % 10 == 0)
            defs.Add(name, ftString, 20);
        else if (c % 3 == 0)
            defs.Add(name, ftFloat);
        else
            defs.Add(name, ftInteger);
    }
    auto rs = std::make_shared<Recordset>(defs);
    rs->reserve(Rows);
    for (int i = 0; i < Rows; ++i) {
        const uint32_t r = rs->addRow();
        for (int c = 0; c < FitColumns; ++c) {
            if (c % 10 == 0)
                rs->setText(r, c, QStringLiteral("品名%1").arg(i % 977));
            else if (c % 3 == 0)
                rs->setReal(r, c, double(i % 100000) / 100);
            else
                rs->setInt(r, c, i * 7 + c);
        }
    }
    auto ds = std::make_unique<TDataSet>();
    ds->OpenOnRecordset(rs);
    return ds;
}

void BM_FitFortyColumnsOfAMillionRows(benchmark::State& state)
{
    static std::unique_ptr<TDataSet> ds = makeWideDataSet();
    TDBGrid grid;
    grid.resize(1200, 600);
    grid.SetDataSet(ds.get());
    auto* fit = new TGridColumnAutoFit(&grid, nullptr, true);
    fit->MaxRows = FitMeasured;
    double f = 0, y = 0;
    for (auto _ : state) {
        const double tf = seconds([&] { fit->AutoFit(); });
        y += seconds([&] {
            size_t chars = 0;
            for (int r = 0; r < FitMeasured; ++r)
                for (int c = 0; c < FitColumns; ++c)
                    chars += size_t(ds->DisplayTextAt(r, c).size());
            benchmark::DoNotOptimize(chars);
        });
        f += tf;
        state.SetIterationTime(tf);
    }
    state.counters["ratio"] = f / y;
}

size_t heapInUse()
{
    struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

// Heap beyond the dataset: the model alone, and the whole grid with and
// without a frozen column (Qt's views keep a few bytes per row of their own
// in their row headers), each divided by the number of rows.
void BM_MemoryPerRow(benchmark::State& state)
{
    TDataSet& ds = shared();
    double model = 0, grid = 0, unfrozen = 0;
    for (auto _ : state) {
        size_t base = heapInUse();
        {
            TDBGridColumns columns;
            auto m = std::make_unique<TDataSetGridModel>(columns);
            m->setDataSet(&ds);
            benchmark::DoNotOptimize(m->rowCount());
            model = double(heapInUse() - base) / Rows;
        }
        base = heapInUse();
        {
            auto g = openGrid(ds);
            paint(*g);
            grid = double(heapInUse() - base) / Rows;
        }
        base = heapInUse();
        {
            auto g = openGrid(ds, 0);
            paint(*g);
            unfrozen = double(heapInUse() - base) / Rows;
        }
        state.SetIterationTime(1);
    }
    state.counters["model_bytes_per_row"] = model;
    state.counters["grid_bytes_per_row"] = grid;
    state.counters["grid_without_frozen_bytes_per_row"] = unfrozen;
}

} // namespace

BENCHMARK(BM_OpenAndPaintFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScrollToEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FitFortyColumnsOfAMillionRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MemoryPerRow)->UseManualTime()->Iterations(1);

ORVIA_WIDGET_BENCH_MAIN()
