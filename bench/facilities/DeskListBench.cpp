// The facility desk's list over a large account set (the in-process
// data server): 50,000 facilities of one kind in 50 classes under one
// parent class. Each round lists the facilities under the parent as the desk
// does when its node is chosen; as "ratio" to one raw read of the same rows
// through the class path's index.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "framework/data/bills/BillSql.h"
#include "modules/facilities/desk/TTDG003Form.h"
#include "platform/db/Field.h"

#include <QRadioButton>
#include <QTabBar>

using namespace orvia;
using namespace orvia::modules::facilities;

namespace {

// Fills the account set, signs in, opens the desk on the parent class once and then times repeated
// refreshes of its list. The rows go in from the kind to its classes, the facilities and the links
// between the two; the login and the form follow once the data is there. The choice made in the
// form holds through the rounds, so a round pays for the refresh and not for the setup. The raw
// read runs beside each refresh, and the row counts of both are checked when the rounds are over.
constexpr int Facilities = 50000, Classes = 50;

void BM_DeskList(benchmark::State& state, db::Backend backend)
{
    bench::CustomerWorld world(backend);
    world.fill(QStringLiteral("INSERT INTO TDG001 (EstablishmentKindNo, EstablishmentKindCode, EstablishmentKindName, StartState, ListSn, IfStartUsedNo) "
                              "VALUES ('K1', 'SB', ?, 1, 1, 1)"),
               1, [](int) { return std::vector<Variant>{Variant(QStringLiteral("设备"))}; });
    // One row more than Classes, because row 0 is the parent itself. It gets number P, a null
    // parent and the path /P/; row 7 gets C7, parent P and the path /P/C7/. Every path thus starts
    // with /P/, which the LIKE of the raw read relies on.
    world.fill(QStringLiteral("INSERT INTO TDG002 (EstablishmentKindNo, EstablishmentClsNo, EstablishmentClsCode, EstablishmentClsName, ParentClsNo, NoPath, "
                              "NamePath, StartState, ListSn) VALUES ('K1', ?, ?, ?, ?, ?, ?, 1, ?)"),
               Classes + 1, [](int i) {
                   const QString no = i == 0 ? QStringLiteral("P") : QStringLiteral("C%1").arg(i);
                   return std::vector<Variant>{Variant(no), Variant(no), Variant(QStringLiteral("类%1").arg(i)), i == 0 ? Variant::null() : Variant(QStringLiteral("P")),
                                               Variant(i == 0 ? QStringLiteral("/P/") : QStringLiteral("/P/%1/").arg(no)),
                                               Variant(i == 0 ? QStringLiteral("/类0/") : QStringLiteral("/类0/类%1/").arg(i)), Variant(i)};
               });
    world.fill(QStringLiteral("INSERT INTO TDG003 (BlKindNo, BlNo, EstablishmentKindNo, EstablishmentNo, EstablishmentName, StartState, TotalNum, UsedNum, "
                              "StopUseNum, ListSn) VALUES ('TDG008', 'SS1', 'K1', ?, ?, 1, 1, 0, 0, ?)"),
               Facilities, [](int i) {
                   return std::vector<Variant>{Variant(QString::number(i + 1)), Variant(QStringLiteral("设施%1").arg(i + 1)), Variant(i + 1)};
               });
    // Deals the facilities out in turn: i = 0 goes to C1, i = 49 to C50 and i = 50 to C1 again,
    // 1,000 to a class. Each facility has one link and none hangs on P directly, so a join through
    // this table gives each facility once.
    world.fill(QStringLiteral("INSERT INTO TDG004 (EstablishmentClsNo, EstablishmentNo) VALUES (?, ?)"), Facilities, [](int i) {
        return std::vector<Variant>{Variant(QStringLiteral("C%1").arg(i % Classes + 1)), Variant(QString::number(i + 1))};
    });
    world.logIn(seed::seeded::SuperUserLoginId);
    TADOConnection& conn = world.dm->DBConn;
    TTDG003Form desk;
    desk.setDataModule(world.dm.get());
    desk.Initialize();
    desk.show();
    desk.KindTabs()->setCurrentIndex(1);
    desk.UsedGroup(TTDG003Form::All)->click();
    // RefreshLists takes no arguments, so what it lists in the rounds rests on the tab, the group
    // and the node chosen up to here.
    desk.SelectTreeNode(1, QStringLiteral("P"));
    bench::Interleaved timing;
    int listed = 0, read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            desk.RefreshLists();
            listed = desk.dsTDG003.RecordCount();
        });
        timing.yardstick([&] {
            // The pattern /P/% also matches the parent's own path, which adds no rows since no
            // link names P.
            auto raw = bills::openRows(conn, QStringLiteral("SELECT F.* FROM TDG002 C INNER JOIN TDG004 L ON L.EstablishmentClsNo = C.EstablishmentClsNo "
                                                            "INNER JOIN TDG003 F ON F.EstablishmentNo = L.EstablishmentNo WHERE C.NoPath LIKE :P "
                                                            "ORDER BY F.ListSn"),
                                       {{QStringLiteral("P"), Variant(QStringLiteral("/P/%"))}});
            read = raw->RecordCount();
        });
        state.SetIterationTime(t);
    }
    // Both counts start at 0 and hold the last round's result. Anything but 50,000 on either side
    // would make the ratio compare different work, so it turns the run into an error.
    if (listed != Facilities || read != Facilities) state.SkipWithError("the desk did not list the facilities the data holds");
    timing.report(state);
    state.counters["facilities"] = double(Facilities);
}

} // namespace

void registerBackend(db::Backend backend, const char* name)
{
    // UseManualTime makes the benchmark take the value given to SetIterationTime, which keeps the
    // raw read out of the reported time.
    benchmark::RegisterBenchmark((std::string(name) + "/DeskList").c_str(), BM_DeskList, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}

ORVIA_WIDGET_BACKEND_BENCH_MAIN(registerBackend)
