// A facility registration bill of one facility with 1,000 use numbers, saved
// through its form over an account set (the in-process data server):
// the numbers drawn in one go and the rows written in the bill's batch. As
// "ratio" to the same rows (the facility and its 1,000 numbers) put in by
// one transaction of prepared inserts.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "modules/facilities/registration/TTDG008Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

using namespace orvia;
using namespace orvia::modules::facilities;

namespace {

// Keeps one registration form open and has each round enter and save a new bill through it, then
// puts in the same amount of raw rows as the yardstick. The form's rows and the raw ones share two
// tables and are told apart by the bill number RAW. Nothing is removed between rounds, so the
// tables grow and the final check counts the numbers of all the bills together. The form state is
// looked at after each save, as a bill that failed to save would leave the timing without meaning.
constexpr int Numbers = 1000;

void BM_RegistrationBill(benchmark::State& state, db::Backend backend)
{
    bench::CustomerWorld world(backend);
    world.fill(QStringLiteral("INSERT INTO TDG001 (EstablishmentKindNo, EstablishmentKindCode, EstablishmentKindName, StartState, ListSn, IfStartUsedNo) "
                              "VALUES ('K1', 'HYS', ?, 1, 1, 1)"),
               1, [](int) { return std::vector<Variant>{Variant(QStringLiteral("会议室"))}; });
    world.logIn(seed::seeded::SuperUserLoginId);
    // Made, initialised and shown outside the loop, so a round's time covers the bill alone. The
    // data module is set before Initialize, and world is declared earlier so that it outlives the
    // form.
    TTDG008Form form;
    form.setDataModule(world.dm.get());
    form.Initialize();
    form.show();
    bench::Interleaved timing;
    int round = 0;
    bool saved = true;
    for (auto _ : state) {
        // Raised before use, so the first bill's facility is 大厅1. The yardstick takes the same
        // value for its keys, R1 and R1-1 to R1-1000 in the first round, which keeps its rows
        // distinct between rounds.
        ++round;
        const double t = timing.measure([&] {
            form.Action(QStringLiteral("actAppend"))->Execute();
            form.datasetDetail.Append();
            form.datasetDetail.FieldByName(QStringLiteral("ClsNo")).SetValue(Variant(QStringLiteral("KindK1")));
            form.datasetDetail.FieldByName(QStringLiteral("EstablishmentName")).SetValue(Variant(QStringLiteral("大厅%1").arg(round)));
            // The bench enters only this total and no single use number; that the 1,000 numbers
            // come into being through the save is what the count at the end proves.
            form.datasetDetail.FieldByName(QStringLiteral("TotalNum")).SetValue(Variant(Numbers));
            // The detail line is posted to its dataset first, so that it is complete when actPost
            // saves the bill.
            form.datasetDetail.Post();
            form.Action(QStringLiteral("actPost"))->Execute();
            // A form that is back in Browse after actPost counts as saved. One round that ends in
            // another state keeps saved false for the whole run.
            saved = saved && form.GetFormState() == FormStates::Browse;
        });
        timing.yardstick([&] {
            world.fill(QStringLiteral("INSERT INTO TDG003 (BlKindNo, BlNo, EstablishmentKindNo, EstablishmentNo, EstablishmentName, StartState, TotalNum) "
                                      "VALUES ('TDG008', 'RAW', 'K1', ?, ?, 1, ?)"),
                       1, [&](int) {
                           return std::vector<Variant>{Variant(QStringLiteral("R%1").arg(round)), Variant(QStringLiteral("原样%1").arg(round)),
                                                       Variant(Numbers)};
                       });
            world.fill(QStringLiteral("INSERT INTO TDG005 (EstablishmentNo, UsedNoNo, UsedNoName, StartState, ListSn, UsedStateNo) VALUES (?, ?, ?, 1, ?, 0)"),
                       Numbers, [&](int i) {
                           return std::vector<Variant>{Variant(QStringLiteral("R%1").arg(round)), Variant(QStringLiteral("R%1-%2").arg(round).arg(i + 1)),
                                                       Variant(QString::number(i + 1)), Variant(i + 1)};
                       });
        });
        state.SetIterationTime(t);
    }
    // Counts the use numbers whose facility came from a bill and not from the yardstick.
    const int written = world.rawRead(QStringLiteral("SELECT U.UsedNoNo FROM TDG005 U INNER JOIN TDG003 F ON F.EstablishmentNo = U.EstablishmentNo "
                                                     "WHERE F.BlNo <> 'RAW'"));
    // Each round must add 1,000 numbers, so after five rounds 5,000 are expected. Fewer would mean
    // that the form did less work than the yardstick it is measured against.
    if (!saved || written != round * Numbers) state.SkipWithError("a registration bill was not saved with its numbers");
    timing.report(state);
    state.counters["numbers"] = double(Numbers);
}

} // namespace

void registerBackend(db::Backend backend, const char* name)
{
    // No data is prepared per round, so the iteration count can be changed here alone; more rounds
    // also mean larger tables for the later ones.
    benchmark::RegisterBenchmark((std::string(name) + "/RegistrationBill").c_str(), BM_RegistrationBill, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}

ORVIA_WIDGET_BACKEND_BENCH_MAIN(registerBackend)
