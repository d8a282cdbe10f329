// An area with a subtree of 10,000 areas moved under another area by the
// area form (SQLite, the in-process data server): the move with the server's
// check and every path of the subtree rewritten in one transaction, and the
// tree shown again, as "ratio" to one UPDATE of the same paths in a copy of
// the table in the same process. Each run moves the subtree there and back.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "modules/customers/areas/TTAD004Form.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::customers;

namespace {

constexpr int Children = 100, GrandChildren = 99; // 1 + 100 + 9,900 areas moved

// Area "A" with its subtree, and the areas "B" and "C" it moves between, in the table.
void addAreas(bench::CustomerWorld& world, const QString& table)
{
    world.run(QStringLiteral("INSERT INTO %1 (AdminAreaNo, AdminAreaName, ParentAreaNo, NoPath, NamePath, StopUseState) VALUES "
                             "('B', '乙区', NULL, '/B/', '/乙区/', 1), ('C', '丙区', NULL, '/C/', '/丙区/', 1), "
                             "('A', '甲区', 'B', '/B/A/', '/乙区/甲区/', 1)")
                  .arg(table));
    world.fill(QStringLiteral("INSERT INTO %1 (AdminAreaNo, AdminAreaName, ParentAreaNo, NoPath, NamePath, StopUseState) "
                              "VALUES (?, ?, ?, ?, ?, 1)")
                   .arg(table),
               Children * (1 + GrandChildren), [](int i) {
                   const int child = i / (1 + GrandChildren), grand = i % (1 + GrandChildren);
                   const QString c = QStringLiteral("A%1").arg(child), cn = QStringLiteral("甲%1").arg(child);
                   if (grand == 0)
                       return std::vector<Variant>{Variant(c), Variant(cn), Variant(QStringLiteral("A")),
                                                   Variant(QStringLiteral("/B/A/%1/").arg(c)), Variant(QStringLiteral("/乙区/甲区/%1/").arg(cn))};
                   const QString g = QStringLiteral("%1_%2").arg(c).arg(grand), gn = QStringLiteral("%1之%2").arg(cn).arg(grand);
                   return std::vector<Variant>{Variant(g), Variant(gn), Variant(c), Variant(QStringLiteral("/B/A/%1/%2/").arg(c, g)),
                                               Variant(QStringLiteral("/乙区/甲区/%1/%2/").arg(cn, gn))};
               });
}

void BM_AreaSubtreeMove(benchmark::State& state)
{
    bench::CustomerWorld world;
    addAreas(world, QStringLiteral("TAD004"));
    world.run(QStringLiteral("CREATE TABLE AreaCopy (ID INTEGER PRIMARY KEY, AdminAreaNo VARCHAR(20), AdminAreaName VARCHAR(50), "
                             "ParentAreaNo VARCHAR(20), NoPath VARCHAR(500), NamePath VARCHAR(500), StopUseState INTEGER)"));
    world.run(QStringLiteral("CREATE INDEX IX_AreaCopy_NoPath ON AreaCopy (NoPath)"));
    addAreas(world, QStringLiteral("AreaCopy"));
    world.logIn(seed::seeded::SuperUserLoginId);
    TTAD004Form form;
    form.setDataModule(world.dm.get());
    form.resize(900, 600);
    form.Initialize();
    form.show();
    QApplication::processEvents();
    form.RebuildTree();

    bench::Interleaved timing;
    const QString names[] = {QStringLiteral("乙区"), QStringLiteral("丙区")};
    const QString areas[] = {QStringLiteral("B"), QStringLiteral("C")};
    int at = 0, moved = 0;
    for (auto _ : state) {
        const int to = 1 - at;
        const double t = timing.measure([&] {
            if (!form.SelectNode(QStringLiteral("A"))) throw std::runtime_error("no area A in the tree");
            form.DropOn(areas[to]);
        });
        if (!form.LastRefusal.isEmpty()) {
            state.SkipWithError(form.LastRefusal.toStdString().c_str());
            return;
        }
        timing.yardstick([&] {
            const Variant args[] = {QStringLiteral("/%1/").arg(areas[to]), QStringLiteral("/%1/").arg(names[to]),
                                    QStringLiteral("/%1/A/%%").arg(areas[at]), QStringLiteral("/%1/").arg(areas[at]).size() + 1,
                                    QStringLiteral("/%1/").arg(names[at]).size() + 1};
            db::Transaction tx(*world.direct);
            moved = int(world.direct->execute(QStringLiteral("UPDATE AreaCopy SET NoPath = ?1 || substr(NoPath, ?4), "
                                                             "NamePath = ?2 || substr(NamePath, ?5) WHERE NoPath LIKE ?3"),
                                              args));
            world.direct->execute(QStringLiteral("UPDATE AreaCopy SET ParentAreaNo = ?1 WHERE AdminAreaNo = 'A'"),
                                  std::vector<Variant>{Variant(areas[to])});
            tx.commit();
        });
        at = to;
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["areas_moved"] = double(moved);
    // What the form moved: the subtree under the area it went to last.
    const Variant under[] = {QStringLiteral("/%1/A/%%").arg(areas[at])};
    state.counters["areas_moved_by_form"] =
        double(world.rawRead(QStringLiteral("SELECT AdminAreaNo FROM TAD004 WHERE NoPath LIKE ?1"), under));
}

} // namespace

BENCHMARK(BM_AreaSubtreeMove)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

ORVIA_WIDGET_BENCH_MAIN()
