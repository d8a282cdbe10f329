// Trends and stored reports against plain yardsticks, each pair timed in the
// same iteration ("ratio" = ours / yardstick):
// - the cross of a group tree built from 1,000,000 rows (three levels, the
//   last 24 months, one sum) against one std::unordered_map pass summing the
//   same rows by (level 1, level 2, month) (goal <= 2x);
// - saving and reopening a stored report's document of 100,000 rows in its
//   container against compressing and inflating the same bytes with zlib
//   (goal <= 3x);
// - the trend grid of 10,000 x 24 values written as a workbook against
//   libxlsxwriter writing the same numbers bare (goal <= 1.5x).

#include "bench/support/Interleaved.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportContainer.h"
#include "framework/reports/TrendCross.h"
#include "framework/reports/TrendSeries.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>
#include <zlib.h>

#include <unordered_map>

using namespace orvia;
using orvia::bench::Interleaved;

namespace {

// Times each job beside its yardstick on input made by plain arithmetic, so repeated runs see
// equal data. The input is built once before the loop and stays out of both times: flat rows plus
// the tree makeTree grows from them, a text document, or a finished grid. The clock returns the
// time of our own job for SetIterationTime and holds the yardstick's share until report(state)
// after the loop. A Row carries two level keys, a month index from 0 to 23 and a scaled amount.
struct Row {
    int a, b, month;
    int64_t amount;
};

// The keys are remainders of one index, so they hang together: 400 is a multiple of 10, which puts
// each b under a single a, and a b meets only 3 of the 24 months. From 1,200 rows on there are
// 1,200 different triples, however many rows follow. Row 401 is a = 1, b = 1, month = 17, amount
// 14837.
std::vector<Row> makeRows(int count)
{
    std::vector<Row> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        rows.push_back({i % 10, i % 400, i % 24, int64_t(i) * 37 % 100000});
    return rows;
}

// The report's group tree of the rows: levels a, b, month, one sum.
std::unique_ptr<TGroupNode> makeTree(const std::vector<Row>& rows)
{
    auto root = std::make_unique<TGroupNode>(Variant(), QString());
    root->SetValueCount(1);
    QStringList months;
    for (int m = 0; m < 24; ++m)
        months << QStringLiteral("%1%2").arg(2023 + m / 12).arg(m % 12 + 1, 2, 10, QChar(u'0'));
    for (const Row& r : rows) {
        bool created = false;
        TGroupNode* node = root.get();
        const Variant values[3] = {Variant(QStringLiteral("A%1").arg(r.a)), Variant(QStringLiteral("B%1").arg(r.b)), Variant(months[r.month])};
        const char* fields[3] = {"Region", "CustNo", "YEARMONTH"};
        // The path from the root down to the month node, root included, so one row is added to
        // four sums.
        TGroupNode* chain[4] = {node};
        for (int k = 0; k < 3; ++k) {
            // Finds the child for this value or adds it, and created tells which. Only a new node
            // gets its value slot, since one met again already carries a sum.
            node = &GetOrAddGroupChild(*node, values[k], QString::fromLatin1(fields[k]), created);
            if (created)
                node->SetValueCount(1);
            chain[k + 1] = node;
        }
        // Every level is summed as the rows go in, so no later pass totals the children. Row 401
        // adds 14837 to the root, A1, B1 and 202406.
        for (TGroupNode* g : chain)
            SetNodeValue(*g, 0, Variant(TrendValue(g->GetValue(0)) + Currency::fromScaled(r.amount)));
    }
    return root;
}

void BM_CrossOfAGroupTree(benchmark::State& state)
{
    const std::vector<Row> rows = makeRows(int(state.range(0)));
    const auto tree = makeTree(rows);
    TTrendCrossRequest request;
    request.Source = tree->Child(0);
    request.LevelCount = 3;
    request.AggregateNames = QStringList{QStringLiteral("Amount")};
    request.Statistic = QStringLiteral("Amount");
    Interleaved clock;
    size_t cells = 0;
    for (auto _ : state) {
        const double spent = clock.measure([&] {
            const TTrendCrossResult cross = TTrendCross::Build(request);
            cells = cross.Matrix.size() * (cross.Matrix.empty() ? 0 : cross.Matrix[0].size());
            benchmark::DoNotOptimize(cross.Matrix.data());
        });
        clock.yardstick([&] {
            std::unordered_map<int64_t, int64_t> sums;
            // The key packs three numbers into one without clashes, since b stays below 1000 and
            // month below 100: 1, 1 and 17 give 100117.
            for (const Row& r : rows)
                sums[(int64_t(r.a) * 1000 + r.b) * 100 + r.month] += r.amount;
            benchmark::DoNotOptimize(sums.size());
        });
        state.SetIterationTime(spent);
    }
    clock.report(state);
    state.counters["cells"] = double(cells);
}

// Record 1234 reads customer 客户237, amount 45658.34 and month 202411. Names repeat after 997 rows
// and months after 12, which gives the compression something to find.
QString makeDocument(int rows)
{
    QString document = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ReportData><Rows>");
    for (int i = 0; i < rows; ++i)
        document += QStringLiteral("<R ID=\"%1\" CustName=\"客户%2\" Amount=\"%3.%4\" Month=\"2024%5\"/>")
                        .arg(i)
                        .arg(i % 997)
                        .arg(i * 37 % 100000)
                        .arg(i % 100, 2, 10, QChar(u'0'))
                        .arg(i % 12 + 1, 2, 10, QChar(u'0'));
    return document + QStringLiteral("</Rows></ReportData>");
}

void BM_StoreSaveAndReopen(benchmark::State& state)
{
    const QString document = makeDocument(int(state.range(0)));
    const QByteArray bytes = document.toUtf8();
    Interleaved clock;
    for (auto _ : state) {
        const double spent = clock.measure([&] {
            const QByteArray container = WriteReportContainer(document);
            benchmark::DoNotOptimize(ReadReportContainer(container).size());
        });
        clock.yardstick([&] {
            // Goes in as the room in packed, the worst case for this input, and comes back from
            // compress2 as the length really written, which uncompress is given below.
            uLongf size = compressBound(uLong(bytes.size()));
            QByteArray packed(int(size), Qt::Uninitialized);
            compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()),
                      Z_DEFAULT_COMPRESSION);
            uLongf back = uLongf(bytes.size());
            QByteArray plain(bytes.size(), Qt::Uninitialized);
            uncompress(reinterpret_cast<Bytef*>(plain.data()), &back, reinterpret_cast<const Bytef*>(packed.constData()), size);
            benchmark::DoNotOptimize(plain.data());
        });
        state.SetIterationTime(spent);
    }
    clock.report(state);
    state.counters["bytes"] = double(bytes.size());
}

void BM_TrendExport(benchmark::State& state)
{
    const int rows = int(state.range(0)), columns = 24;
    TTrendSet trend;
    trend.ColumnCaption = QStringLiteral("年月");
    trend.RowCaption = QStringLiteral("项目");
    trend.SetMatrixSize(rows + 1, columns + 1);
    for (int j = 1; j <= columns; ++j)
        trend.Matrix[0][size_t(j)] = Variant(QStringLiteral("2024%1").arg(j, 2, 10, QChar(u'0')));
    for (int i = 1; i <= rows; ++i) {
        trend.Matrix[size_t(i)][0] = Variant(QStringLiteral("项目%1").arg(i));
        for (int j = 1; j <= columns; ++j)
            trend.Matrix[size_t(i)][size_t(j)] = Variant(Currency::fromScaled(int64_t(i) * 7919 % 10000000 + j));
    }
    trend.RebuildSeries();
    // Made once, after the matrix is full and the series are rebuilt, so both sides time the
    // writing of the same cells and not their preparation.
    const TTrendGrid grid = BuildTrendGrid(trend, {});
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.xlsx"));
    const QByteArray bare = QFile::encodeName(dir.filePath(QStringLiteral("bare.xlsx")));
    Interleaved clock;
    for (auto _ : state) {
        const double spent = clock.measure([&] { WriteTrendWorkbook(grid, ours); });
        clock.yardstick([&] {
            lxw_workbook_options options{};
            // In this mode libxlsxwriter holds just the current row and flushes it when a later
            // one starts, so the cells have to come row by row, as the loops below deliver them.
            options.constant_memory = LXW_TRUE;
            lxw_workbook* book = workbook_new_opt(bare.constData(), &options);
            lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
            lxw_format* amount = workbook_add_format(book);
            format_set_num_format(amount, "#,##0.00");
            for (int r = 0; r < grid.rowCount(); ++r)
                for (int c = 0; c < grid.columnCount(); ++c) {
                    // Captions in row 0 and column 0, and cells without an amount, go out as text;
                    // the amount is tested before it is dereferenced.
                    if (r > 0 && c > 0 && grid.Amounts[size_t(r)][size_t(c)])
                        worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), grid.Amounts[size_t(r)][size_t(c)]->toDouble(), amount);
                    else
                        worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), grid.Cells[size_t(r)][c].toUtf8().constData(), nullptr);
                }
            workbook_close(book);
        });
        state.SetIterationTime(spent);
    }
    clock.report(state);
}

} // namespace

// Arg arrives as state.range(0). The fixed iteration count spares the library's trial calls, each
// of which would build the input again. Manual time keeps the yardstick, which runs in the same
// loop, out of the reported time.
BENCHMARK(BM_CrossOfAGroupTree)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(orvia::bench::fiveRuns);
BENCHMARK(BM_StoreSaveAndReopen)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(orvia::bench::fiveRuns);
BENCHMARK(BM_TrendExport)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(orvia::bench::fiveRuns);
BENCHMARK_MAIN();
