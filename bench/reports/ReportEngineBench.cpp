// The report engine against plain yardsticks, each pair timed in the same
// iteration ("ratio" = engine / yardstick):
// - BuildTree with five aggregates over rows in three levels against one
//   std::unordered_map pass summing the same five columns per level (goal <= 3x),
//   and, for comparison only, against one SQLite GROUP BY per level over the same
//   rows in a table ("vs_group_by");
// - a scroll step (one screen of 40 rows written to the grid's dataset) and
//   an expand against copying 40 rows into a dataset (goal <= 2x), at 10,000
//   and 100,000 rows;
// - sorting the rows of a group on a numeric column against std::sort on the
//   doubles (goal <= 5x);
// - the SYLK export against a plain fprintf loop over the same cells (goal <= 2x).

#include "bench/support/Interleaved.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/ReportSylk.h"
#include "platform/db/ClientDataSet.h"
#include "platform/core/TextHash.h"
#include "platform/db/Field.h"
#include "platform/db/drivers/Driver.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

using namespace orvia;
using orvia::bench::Interleaved;

namespace {

// Builds synthetic rows in a client dataset and runs the report engine's tree building, scrolling,
// sorting and export over them. Each benchmark prepares its rows and nodes outside the timed part,
// then lets one Interleaved clock time the engine through measure() and the plain counterpart
// through yardstick() in the same iteration, and reports both at the end. The dataset's cursor is
// shared by the loops that read it, so each of them positions it itself. Aggregate lists and rows
// are handed to the engine by pointer and are declared before the objects that use them.
std::unique_ptr<TClientDataSet> makeRows(int count)
{
    auto ds = std::make_unique<TClientDataSet>();
    for (const char* name : {"ID", "RcdFlg", "Q1", "Q2"})
        ds->FieldDefs().Add(QString::fromLatin1(name), ftInteger);
    for (const char* name : {"A", "B", "C"})
        ds->FieldDefs().Add(QString::fromLatin1(name), ftString, 20);
    for (const char* name : {"M1", "M2", "M3"})
        ds->FieldDefs().Add(QString::fromLatin1(name), ftCurrency);
    ds->CreateDataSet();
    // Values go in by position, so their order must follow the field definitions above. The group
    // keys nest, because i % 1000 fixes i % 100 and i % 10: row 1234 gets a4, b34 and c234.
    // Grouping on A, B and C therefore gives 10, 100 and 1000 groups from 1000 rows up, not every
    // combination of the keys.
    for (int i = 0; i < count; ++i)
        ds->AppendRecord({i + 1, 100, i % 7, i % 11, QStringLiteral("a%1").arg(i % 10), QStringLiteral("b%1").arg(i % 100),
                          QStringLiteral("c%1").arg(i % 1000), Currency::fromScaled(i * 37 % 100000),
                          Currency::fromScaled(i % 999), Currency::fromScaled(i * 13 % 5000)});
    return ds;
}

// Adds one sum per numeric column. The hash map pass and the GROUP BY add up the same five, so a
// column added here has to be added there too for the ratios to stay fair.
void addAggregates(TAggregateList& list)
{
    for (const char* name : {"Q1", "Q2", "M1", "M2", "M3"})
        list.Add<TSumVariant>(QString::fromLatin1(name));
}

// The rows of makeRows in an SQLite table, money as scaled integers.
struct GroupByTable {
    // Declared before the connection so that it is destroyed after it: the database is closed
    // before its directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> db;

    explicit GroupByTable(TDataSet& rows)
    {
        db::ConnectionSettings settings;
        settings.file = dir.filePath(QStringLiteral("rows.db"));
        db = db::Connection::open(settings);
        db->execute(QStringLiteral("CREATE TABLE R (A TEXT, B TEXT, C TEXT, Q1 INTEGER, Q2 INTEGER, M1 INTEGER, M2 INTEGER, M3 INTEGER)"));
        // One transaction around all inserts; without it SQLite would commit each row on its own,
        // which makes filling a million rows very slow.
        db::Transaction tx(*db);
        auto insert = db->prepare(QStringLiteral("INSERT INTO R VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
        for (rows.First(); !rows.Eof(); rows.Next()) {
            std::vector<Variant> values;
            for (const char* name : {"A", "B", "C", "Q1", "Q2"})
                values.push_back(rows.FieldByName(QString::fromLatin1(name)).Value());
            // Money is stored as its scaled integer, so SQLite sums whole numbers and no rounding
            // creeps in.
            for (const char* name : {"M1", "M2", "M3"})
                values.push_back(Variant(int64_t(rows.FieldByName(QString::fromLatin1(name)).Value().toCurrency().scaled())));
            insert->execute(values);
        }
        tx.commit();
    }
    // One GROUP BY per level, every group read.
    void groupByLevels()
    {
        // Each level groups on its own key and all the keys above it, as the tree does. The text
        // replaces both %1 marks, in the column list and in the GROUP BY.
        for (const char* keys : {"A", "A, B", "A, B, C"}) {
            auto c = db->query(QStringLiteral("SELECT %1, SUM(Q1), SUM(Q2), SUM(M1), SUM(M2), SUM(M3) FROM R GROUP BY %1")
                                   .arg(QString::fromLatin1(keys)));
            int64_t sum = 0;
            // Stepping through the whole result makes SQLite deliver every group. The last column
            // is SUM(M3): with keys "A, B" there are 2 + 5 columns, so index 6 is read.
            while (c->next())
                sum += c->getInt64(c->columnCount() - 1);
            benchmark::DoNotOptimize(sum);
        }
    }
};

void BM_BuildTree(benchmark::State& state)
{
    const auto rows = makeRows(int(state.range(0)));
    TAggregateList aggregates;
    addAggregates(aggregates);
    GroupByTable table(*rows);
    double groupBySeconds = 0;
    Interleaved clock;
    for (auto _ : state) {
        // A new TReportData per iteration makes each run build the tree from nothing; its
        // destruction at the end of the lambda is timed as well.
        state.SetIterationTime(clock.measure([&] {
            TReportData data(rows.get());
            data.GroupFields = QStringLiteral("A,B,C");
            data.Aggregates = &aggregates;
            // Row IDs run from 1 to the row count, so the count plus one is the first number no
            // row uses.
            data.BuildTree(rows->RecordCount() + 1);
            benchmark::DoNotOptimize(data.GetRoot());
        }));
        clock.yardstick([&] {
            std::unordered_map<QString, std::array<int64_t, 5>, TextHash> levels[3];
            std::vector<TField*> keys{&rows->FieldByName("A"), &rows->FieldByName("B"), &rows->FieldByName("C")};
            std::vector<TField*> values;
            for (const char* name : {"Q1", "Q2", "M1", "M2", "M3"})
                values.push_back(&rows->FieldByName(QString::fromLatin1(name)));
            for (rows->First(); !rows->Eof(); rows->Next()) {
                QString key;
                for (int l = 0; l < 3; ++l) {
                    // The key grows from level to level, for row 1234 from "a4|" to "a4|b34|" to
                    // "a4|b34|c234|". The bar keeps neighbouring key parts from running together.
                    key += keys[size_t(l)]->DisplayText() + QLatin1Char('|');
                    // A key seen for the first time gets an array of zeros, so the sums need no
                    // separate start value.
                    auto& sums = levels[l][key];
                    for (size_t v = 0; v < values.size(); ++v)
                        sums[v] += values[v]->Value().toCurrency().scaled();
                }
            }
            benchmark::DoNotOptimize(levels);
        });
        // Timed apart from the clock, so the SQLite pass does not enter the ratio.
        groupBySeconds += Interleaved::secondsOf([&] { table.groupByLevels(); });
    }
    clock.report(state);
    state.counters["vs_group_by"] = groupBySeconds > 0 ? clock.measuredSeconds() / groupBySeconds : 0;
}

void BM_ScrollAndExpand(benchmark::State& state)
{
    const auto rows = makeRows(int(state.range(0)));
    TAggregateList aggregates;
    addAggregates(aggregates);
    TClientDataSet grid, copy;
    TReportRecordNode node;
    node.ResultSet = rows.get();
    node.GridData = &grid;
    node.GroupFields = QStringLiteral("A,B");
    node.Aggregates = &aggregates;
    node.FirstID = rows->RecordCount() + 1;
    node.RowsPerPage = 40;
    // The fields above have to be set before this call, and the report data used on the next line
    // is fetched only after it.
    node.Rebuild();
    node.ReportData()->PrepareDataSet(grid);
    node.PressLevel(3);
    rows->CopyToDataSet(copy);
    int at = 0;
    Interleaved clock;
    for (auto _ : state) {
        state.SetIterationTime(clock.measure([&] {
            // The position changes with each iteration, starting at 1, so no step scrolls to where
            // the grid already stands.
            node.ScrollTo(++at % 1000);
            node.ClickTree(0, 1); // fold and unfold the group of the first row
            // The second click undoes the first, so the next iteration meets the same unfolded
            // tree.
            node.ClickTree(0, 1);
        }));
        clock.yardstick([&] {
            grid.EmptyDataSet();
            std::vector<Variant> record(size_t(grid.FieldCount()));
            // Three screens of 40 rows, 120 in all, to match the one scroll and two clicks
            // measured above.
            for (int r = 0; r < 3 * 40; ++r) {
                // Fields are copied one place to the right, which leaves the grid's first field
                // empty; the loop stops at whichever dataset runs out of fields first.
                for (int f = 0; f < rows->FieldCount() && f + 1 < grid.FieldCount(); ++f)
                    record[size_t(f + 1)] = rows->ValueAt(r, f);
                grid.AppendRecord(record);
            }
        });
    }
    clock.report(state);
}

void BM_SortRows(benchmark::State& state)
{
    const auto rows = makeRows(int(state.range(0)));
    TAggregateList aggregates;
    // No group fields are set, so the root is the node whose rows get sorted below.
    TReportData data(rows.get());
    data.Aggregates = &aggregates;
    data.BuildTree(rows->RecordCount() + 1);
    std::vector<double> numbers;
    for (rows->First(); !rows->Eof(); rows->Next())
        numbers.push_back(rows->FieldByName("M1").AsFloat());
    bool up = true;
    Interleaved clock;
    for (auto _ : state) {
        // The direction flips before each sort, first to false. Sorting the same way twice would
        // hand the engine rows already in order from the second iteration on.
        state.SetIterationTime(clock.measure([&] { SortNodeRows(*data.GetRoot(), up = !up, QStringLiteral("M1"), *rows); }));
        clock.yardstick([&] {
            // Sorts a fresh copy, since numbers must stay in row order for the next iteration; the
            // copying counts towards the yardstick.
            std::vector<double> v = numbers;
            std::sort(v.begin(), v.end());
            benchmark::DoNotOptimize(v.data());
        });
    }
    clock.report(state);
}

void BM_ExportSylk(benchmark::State& state)
{
    const auto rows = makeRows(int(state.range(0)));
    TAggregateList aggregates;
    addAggregates(aggregates);
    TReportData data(rows.get());
    data.GroupFields = QStringLiteral("A");
    data.Aggregates = &aggregates;
    data.BuildTree(rows->RecordCount() + 1);
    std::vector<TRecordNode*> nodes;
    // Lists each group after its rows and the root last, so totals follow what they sum up. With
    // 100000 rows and 10 groups that makes 100000 + 10 + 1 nodes.
    for (int g = 0; g < data.GetRoot()->ChildCount(); ++g) {
        TRecordNode* group = data.GetRoot()->Child(g);
        for (int i = 0; i < group->ChildCount(); ++i)
            nodes.push_back(group->Child(i));
        nodes.push_back(group);
    }
    nodes.push_back(data.GetRoot());
    std::vector<TSylkColumn> columns;
    for (const char* name : {"A", "B", "C", "Q1", "M1", "M2"})
        columns.push_back({QString::fromLatin1(name), QString::fromLatin1(name), 10});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.xls"));
    Interleaved clock;
    for (auto _ : state) {
        state.SetIterationTime(clock.measure([&] { ExportReportSylk(data, nodes, columns, path); }));
        clock.yardstick([&] {
            FILE* f = std::fopen(qPrintable(dir.filePath(QStringLiteral("plain.txt"))), "w");
            for (TRecordNode* n : nodes) {
                // Group nodes are left out because the plain loop writes only cells read from the
                // dataset.
                if (n->IsGroup())
                    continue;
                // Moves the dataset to the node's row, which the field reads below depend on.
                rows->GotoBookmark(n->Bookmark);
                for (const TSylkColumn& c : columns)
                    std::fprintf(f, "C;K\"%s\"\r\n", qPrintable(rows->FieldByName(c.FieldName).AsString()));
            }
            // Closing inside the timed part also charges the yardstick for flushing the buffered
            // output.
            std::fclose(f);
        });
    }
    clock.report(state);
}

} // namespace

// Each Arg is a row count and reaches the benchmark as state.range(0). Manual time keeps the
// yardsticks out of the reported time, and the fixed iteration count keeps the library from
// choosing its own.
BENCHMARK(BM_BuildTree)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2)->Apply(orvia::bench::fiveRuns);
BENCHMARK(BM_ScrollAndExpand)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Apply(orvia::bench::fiveRuns);
BENCHMARK(BM_SortRows)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(orvia::bench::fiveRuns);
BENCHMARK(BM_ExportSylk)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2)->Apply(orvia::bench::fiveRuns);
BENCHMARK_MAIN();
