// A department with a subtree of 10,000 departments moved under another by
// the department form (SQLite, the in-process data server): the server's
// checks and every path of the subtree rewritten in one transaction, and the
// tree shown again, as "ratio" to one UPDATE of the same paths in a copy of
// the table in the same process. Each run moves the subtree there and back.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "modules/organisation/OrganisationModule.h"
#include "modules/organisation/departments/TTAF066Form.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::organisation;

namespace {

constexpr int Children = 100, GrandChildren = 99; // 1 + 100 + 9,900 departments moved

// Department "DA" with its subtree under "DB", and "DC" it moves to, in the table.
void addDepartments(bench::CustomerWorld& world, const QString& table)
{
    // The three fixed departments carry their paths ready made, and DA starts below DB. The index
    // `at` in the benchmark starts at 0 for that reason.
    world.run(QStringLiteral("INSERT INTO %1 (DeptNo, DeptCode, DeptNm, UP, NoPath, NamePath, StopUseState) VALUES "
                             "('DB', 'DB', '乙部', NULL, '/DB/', '/乙部/', 1), ('DC', 'DC', '丙部', NULL, '/DC/', '/丙部/', 1), "
                             "('DA', 'DA', '甲部', 'DB', '/DB/DA/', '/乙部/甲部/', 1)")
                  .arg(table));
    // QString::arg fills in only the table name and leaves the question marks for the values of
    // each row.
    world.fill(QStringLiteral("INSERT INTO %1 (DeptNo, DeptCode, DeptNm, UP, NoPath, NamePath, StopUseState) VALUES (?, ?, ?, ?, ?, ?, 1)")
                   .arg(table),
               Children * (1 + GrandChildren), [](int i) {
                   // Each block of 100 rows is one child followed by its 99 grandchildren. Row 200
                   // is DA2 itself and row 205 is DA2_5 with the path "/DB/DA/DA2/DA2_5/". A
                   // parent is thus inserted before the rows that name it in UP.
                   const int child = i / (1 + GrandChildren), grand = i % (1 + GrandChildren);
                   const QString c = QStringLiteral("DA%1").arg(child), cn = QStringLiteral("甲%1").arg(child);
                   if (grand == 0)
                       return std::vector<Variant>{Variant(c), Variant(c), Variant(cn), Variant(QStringLiteral("DA")),
                                                   Variant(QStringLiteral("/DB/DA/%1/").arg(c)), Variant(QStringLiteral("/乙部/甲部/%1/").arg(cn))};
                   const QString g = QStringLiteral("%1_%2").arg(c).arg(grand), gn = QStringLiteral("%1之%2").arg(cn).arg(grand);
                   return std::vector<Variant>{Variant(g), Variant(g), Variant(gn), Variant(c), Variant(QStringLiteral("/DB/DA/%1/%2/").arg(c, g)),
                                               Variant(QStringLiteral("/乙部/甲部/%1/%2/").arg(cn, gn))};
               });
}

void BM_DepartmentSubtreeMove(benchmark::State& state)
{
    bench::CustomerWorld world;
    registerOrganisationModule();
    addDepartments(world, QStringLiteral("TAF066"));
    world.run(QStringLiteral("CREATE TABLE DeptCopy (ID INTEGER PRIMARY KEY, DeptNo VARCHAR(20), DeptCode VARCHAR(20), DeptNm VARCHAR(100), "
                             "UP VARCHAR(20), NoPath VARCHAR(500), NamePath VARCHAR(1000), StopUseState INTEGER)"));
    world.run(QStringLiteral("CREATE INDEX IX_DeptCopy_NoPath ON DeptCopy (NoPath)"));
    // Filled by the same function as TAF066, so that the form and the plain UPDATE rewrite the
    // same subtree.
    addDepartments(world, QStringLiteral("DeptCopy"));
    world.logIn(seed::seeded::SuperUserLoginId);
    TTAF066Form form;
    form.setDataModule(world.dm.get());
    form.resize(900, 600);
    form.Initialize();
    form.show();
    QApplication::processEvents();

    bench::Interleaved timing;
    const QString names[] = {QStringLiteral("乙部"), QStringLiteral("丙部")};
    const QString depts[] = {QStringLiteral("DB"), QStringLiteral("DC")};
    // `at` is the index of the department DA now lies under, in both tables. It changes only after
    // both sides have moved.
    int at = 0, moved = 0;
    for (auto _ : state) {
        const int to = 1 - at;
        // Emptied before each move, so that a request found afterwards belongs to this move.
        world.boxes.requests.clear();
        const double t = timing.measure([&] {
            if (!form.SelectNode(QStringLiteral("DA"))) throw std::runtime_error("no department DA in the tree");
            form.DropOn(depts[to]);
        });
        // A message box means the form did not simply carry out the move. The run stops with its
        // text, since a refused move would be timed as a fast one and leave the two tables
        // different.
        if (!world.boxes.requests.isEmpty()) {
            state.SkipWithError(world.boxes.requests.last().text.toStdString().c_str());
            return;
        }
        timing.yardstick([&] {
            // From DB to DC the prefix becomes "/DC/", the pattern "/DB/DA/%%" and the substr
            // start 5, as substr counts from 1. "/DB/DA/DA2/" keeps "DA/DA2/" and becomes
            // "/DC/DA/DA2/". QString::arg leaves the doubled percent sign as it is, and LIKE
            // matches it like a single one. DA's own path matches too, so 10,001 rows change.
            const Variant args[] = {QStringLiteral("/%1/").arg(depts[to]), QStringLiteral("/%1/").arg(names[to]),
                                    QStringLiteral("/%1/DA/%%").arg(depts[at]), QStringLiteral("/%1/").arg(depts[at]).size() + 1,
                                    QStringLiteral("/%1/").arg(names[at]).size() + 1};
            db::Transaction tx(*world.direct);
            moved = int(world.direct->execute(QStringLiteral("UPDATE DeptCopy SET NoPath = ?1 || substr(NoPath, ?4), "
                                                             "NamePath = ?2 || substr(NamePath, ?5) WHERE NoPath LIKE ?3"),
                                              args));
            // Only DA gets a new parent; the departments below keep theirs and change just their
            // paths. This row is not added to `moved`.
            world.direct->execute(QStringLiteral("UPDATE DeptCopy SET UP = ?1 WHERE DeptNo = 'DA'"), std::vector<Variant>{Variant(depts[to])});
            tx.commit();
        });
        at = to;
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["departments_moved"] = double(moved);
    // `at` names the last target, so this counts the subtree in the form's own table where it
    // should now lie. It equals departments_moved when both sides did the same work.
    const Variant under[] = {QStringLiteral("/%1/DA/%%").arg(depts[at])};
    state.counters["departments_moved_by_form"] =
        double(world.rawRead(QStringLiteral("SELECT DeptNo FROM TAF066 WHERE NoPath LIKE ?1"), under));
}

} // namespace

// An even number of iterations, three there and three back, weighs both directions alike and
// leaves DA under DB.
BENCHMARK(BM_DepartmentSubtreeMove)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

ORVIA_WIDGET_BENCH_MAIN()
