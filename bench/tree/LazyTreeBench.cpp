// A lazy tree over 100,000 classes in a real SQLite database opening its
// first level: one read of the roots with their child counts. Knowing which
// rows are roots (their parent is no row's key) needs every row, so the
// yardstick is the bare read of all rows into a recordset, what a tree filled
// at once reads: "ratio" = tree time / that read. "ratio_to_roots" compares
// with the bare read of only the root rows by their empty parent, which
// cannot see rows whose parent is missing.

#include "bench/support/WidgetBenchMain.h"
#include "platform/db/DataSet.h"
#include "platform/db/drivers/Driver.h"
#include "platform/db/drivers/RecordsetLoader.h"
#include "platform/db/sql/SqlTranslator.h"
#include "platform/ui/tree/DBTree.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

using namespace orvia;
using namespace orvia::db;
using namespace orvia::sql;

namespace {

constexpr int Nodes = 100000;
constexpr int Roots = 100; // each with 999 nodes below, three levels deep

struct Classes {
    QTemporaryDir dir;
    std::unique_ptr<Connection> db;
    SqlTranslator translator;
    Classes()
    {
        ConnectionSettings settings;
        settings.file = dir.filePath("classes.db");
        db = Connection::open(settings);
        db->executeScript("create table TAF067 (ClsNo varchar(20) primary key, ParentClsNo varchar(20), "
                          "ClsNm varchar(40), ListSn int); create index TAF067_Parent on TAF067 (ParentClsNo)");
        db->beginTransaction();
        auto insert = db->prepare("insert into TAF067 values (?, ?, ?, ?)");
        int made = 0;
        for (int r = 0; r < Roots; ++r) {
            const QString root = QStringLiteral("R%1").arg(r);
            const Variant values[] = {Variant(root), Variant::null(), Variant(QStringLiteral("类%1").arg(r)), Variant(r)};
            insert->execute(values);
            ++made;
            for (int c = 0; made < Nodes && c < (Nodes / Roots) - 1; ++c, ++made) {
                // Children of the root, each third one with children of its own.
                const QString parent = c % 3 == 0 || c < 3 ? root : QStringLiteral("%1_%2").arg(root).arg(c - c % 3);
                const Variant row[] = {Variant(QStringLiteral("%1_%2").arg(root).arg(c)), Variant(parent),
                                       Variant(QStringLiteral("子类%1").arg(c)), Variant(c)};
                insert->execute(row);
            }
        }
        db->commit();
    }
    std::shared_ptr<Recordset> read(const QString& sql)
    {
        auto cursor = db->query(translator.translate(sql, SqlDialect::SQLite)->single().sql);
        return loadRecordset(*cursor);
    }
};

template <class F>
double seconds(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LazyTreeFirstLevel(benchmark::State& state)
{
    static Classes data;
    const QString source = QStringLiteral("select ClsNo, ParentClsNo, ClsNm, ListSn from TAF067");
    double t = 0, y = 0, roots = 0;
    for (auto _ : state) {
        TDBTreeView view;
        TDBTreeMoreFill tree(&view);
        tree.KeyField = "ClsNo";
        tree.ParentField = "ParentClsNo";
        tree.DisplayField = "ClsNm";
        tree.Read = [&](const QString& sql) { return data.read(sql); };
        tree.SetSourceSQL(source);
        const double tt = seconds([&] { tree.Fill(); });
        if (view.Nodes().Count() != Roots) state.SkipWithError("the first level is not the roots");
        y += seconds([&] {
            auto rows = data.read(source);
            benchmark::DoNotOptimize(rows);
        });
        roots += seconds([&] {
            auto rows = data.read(QStringLiteral("select * from (%1) as VI where ParentClsNo is null").arg(source));
            benchmark::DoNotOptimize(rows);
        });
        t += tt;
        state.SetIterationTime(tt);
    }
    state.counters["ratio"] = t / y;
    state.counters["ratio_to_roots"] = t / roots;
}

} // namespace

BENCHMARK(BM_LazyTreeFirstLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

ORVIA_WIDGET_BENCH_MAIN()
