// Reading a sheet of 100,000 rows × 10 columns from an .xlsx package, and
// importing 100,000 code/amount rows into a dataset. The yardstick, run in
// the same process over the same package, unpacks the sheet's XML and walks
// its tokens without making cells: "ratio" = work time / yardstick time.
// "rows_per_s" is the reader's own speed (goal ≥ 100,000); "peak_rss_mb" the
// process's peak resident memory after the runs (goal < 100).

#include "framework/forms/sheet/CodeListSheets.h"
#include "platform/db/DataSet.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/sheet/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

#include <chrono>
#include <sys/resource.h>

using namespace orvia;

namespace {

// Times reading a large worksheet and importing amounts from one, each against a bare token walk
// of the same file. files() builds both workbooks on its first call, and the benchmarks make that
// call before any clock starts. Each then hands its work to compare, which times the work and
// bareParse in turn and fills the counters. Both check their results and throw if cells or amounts
// are missing, so a fast but incomplete read yields no figures.
constexpr int Rows = 100000;
constexpr int Columns = 10;

template <class F>
double seconds(F&& f)
{
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// On Linux ru_maxrss is in kilobytes, so 204800 becomes 200. It is a high-water mark for the whole
// process: writing the workbooks and any earlier benchmark count towards it.
double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QString benchFile(const char* name) { return QDir::temp().filePath(QString::fromLatin1(name)); }

// Written once per run, in constant-memory mode, and removed at exit.
struct Files {
    QString table = benchFile("orvia-sheet-bench-table.xlsx");
    QString amounts = benchFile("orvia-sheet-bench-amounts.xlsx");
    Files()
    {
        {
            // The inner block destroys this writer before the second workbook is begun.
            TXlsxWriter book(table, true);
            book.AddSheet();
            TCellFormat money;
            money.numberFormat = QStringLiteral("#,##0.00");
            TCellFormat day;
            day.numberFormat = QStringLiteral("yyyy-mm-dd");
            for (int r = 0; r < Rows; ++r) {
                book.WriteText(r, 0, QStringLiteral("P%1").arg(r, 7, 10, QLatin1Char('0')));
                book.WriteText(r, 1, QStringLiteral("商品%1").arg(r % 5000));
                // Columns 2 to 8 are numbers, with the money format on 3, 5 and 7. The last column
                // is a date serial, so Columns must stay above 2.
                for (int c = 2; c < Columns - 1; ++c)
                    book.WriteNumber(r, c, r * 0.01 + c, c % 2 ? money : TCellFormat{});
                book.WriteNumber(r, Columns - 1, 45000 + r % 3650, day);
            }
            book.Close();
        }
        TXlsxWriter book(amounts, true);
        book.AddSheet();
        book.WriteText(0, 0, QStringLiteral("代码"));
        for (int r = 1; r <= Rows; ++r) {
            book.WriteText(r, 0, QStringLiteral("S%1").arg(r, 6, 10, QLatin1Char('0')));
            book.WriteText(r, 1, QStringLiteral("科目%1").arg(r));
            book.WriteNumber(r, 2, r * 1.25);
        }
        book.Close();
    }
    ~Files()
    {
        QFile::remove(table);
        QFile::remove(amounts);
    }
};

Files& files()
{
    static Files f;
    return f;
}

// The yardstick: the sheet's XML unpacked and its tokens walked.
void bareParse(const QString& file)
{
    ZipPackage zip(file);
    auto part = zip.Open(*zip.Find(QStringLiteral("xl/worksheets/sheet1.xml")), 1ll << 30);
    // The reader pulls from part without owning it, so part has to outlive xml.
    QXmlStreamReader xml(part.get());
    size_t tokens = 0;
    // atEnd() also turns true after a parse error, so malformed XML ends the loop instead of
    // hanging it.
    while (!xml.atEnd()) {
        xml.readNext();
        ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
}

template <class Work>
void compare(benchmark::State& state, const QString& file, Work work)
{
    double t = 0, y = 0;
    for (auto _ : state) {
        const double tw = seconds(work);
        y += seconds([&] { bareParse(file); });
        t += tw;
        state.SetIterationTime(tw);
    }
    // This divides total by total. Three iterations taking 2.4 s of work and 1.2 s of yardstick
    // give a ratio of 2 and 125,000 rows per second.
    state.counters["ratio"] = t / y;
    state.counters["rows_per_s"] = double(Rows) * double(state.iterations()) / t;
    state.counters["peak_rss_mb"] = peakRssMb();
}

void BM_ReadXlsxRows(benchmark::State& state)
{
    const QString file = files().table;
    compare(state, file, [&] {
        auto book = TWorkbook::Open(file);
        size_t cells = 0;
        book->ReadSheet(0, [&](int, const std::vector<SheetCell>& row) {
            cells += row.size();
            return true;
        });
        if (cells != size_t(Rows) * Columns)
            throw std::runtime_error("cells lost");
    });
}

void BM_ImportCodeListAmounts(benchmark::State& state)
{
    const QString file = files().amounts;
    TDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("SubjectCode"), ftString, 20);
    ds.FieldDefs().Add(QStringLiteral("BudgetSum"), ftCurrency);
    ds.CreateDataSet();
    // Rows are appended from S100000 down to S000001, the reverse of the file, so amounts land
    // correctly only when matched by code. The last record is therefore S000001, whose amount is 1
    // × 1.25, the value checked after the runs.
    for (int r = Rows; r >= 1; --r)
        ds.AppendRecord({Variant(QStringLiteral("S%1").arg(r, 6, 10, QLatin1Char('0'))), Variant::null()});
    compare(state, file, [&] {
        ImportCodeListFile(ds, file, QStringLiteral("SubjectCode"), QStringLiteral("BudgetSum"),
                           [](const QStringList&) { return 1; });
    });
    ds.Last();
    if (ds.FieldByName(QStringLiteral("BudgetSum")).AsCurrency() != Currency::fromDouble(1.25))
        throw std::runtime_error("amounts not imported");
}

// UseManualTime makes the reported time the one given to SetIterationTime, which leaves the
// yardstick out.
BENCHMARK(BM_ReadXlsxRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportCodeListAmounts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
