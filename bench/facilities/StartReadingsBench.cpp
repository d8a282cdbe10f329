// The start readings of a new metering bill over a large account set
// (the in-process data server): 1,000 meters, each read by 200 bills
// (200,000 TCG005 lines). Each round reads every meter's latest reading, as
// the bill does when it is started; as "ratio" to one grouped raw read of
// the meters' highest lines.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "framework/data/bills/BillSql.h"
#include "modules/facilities/metering/TTCG004Form.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::modules::facilities;

namespace {

// Stores the meters, the bills and one line per meter and bill, then times the reading of the
// latest line of each meter. The rounds only read, so they all work on the same rows and can be
// repeated freely. The form's static function is called with the connection alone, so no form is
// created and no window work gets into the time. Both sides must come out with one result per
// meter.
constexpr int Meters = 1000, Bills = 200;

void BM_StartReadings(benchmark::State& state, db::Backend backend)
{
    bench::CustomerWorld world(backend);
    world.fill(QStringLiteral("INSERT INTO TCG003 (MeasEquipmentNo, MeasEquipmentName, MeasEquipmentCode, MeasEquipmentTypeNo, StopUseState) "
                              "VALUES (?, ?, ?, 'T1', 1)"),
               Meters, [](int i) {
                   return std::vector<Variant>{Variant(QString::number(i + 1)), Variant(QStringLiteral("表%1").arg(i + 1)),
                                               Variant(QStringLiteral("B%1").arg(i + 1))};
               });
    // The number is padded with zeros to six digits, from JLB000001 to JLB000200. The lines below
    // build theirs with the same format, and the two must agree for a line to belong to its bill.
    world.fill(QStringLiteral("INSERT INTO TCG004 (BlKindNo, BlNo, ComNo, OperationDt, StartMark) VALUES ('TCG004', ?, '01', '2026-12-01', 0)"), Bills,
               [](int i) { return std::vector<Variant>{Variant(QStringLiteral("JLB%1").arg(i + 1, 6, 10, QLatin1Char('0')))}; });
    world.fill(QStringLiteral("INSERT INTO TCG005 (BlKindNo, BlNo, RowNo, RowMark, MeasEquipmentNo, MeasUnitNo, InLayNum, BookLayNum, ConsumeNum, "
                              "Price, IncomeSum) VALUES ('TCG004', ?, ?, ?, ?, 'U1', ?, ?, 10, 1, 10)"),
               Meters * Bills, [](int i) {
                   // Lines are written bill by bill, with all the meters inside each. For i = 1000
                   // this gives bill 1, stored as JLB000002, and meter 1, with readings 10 to 20.
                   // Each bill starts where the one before ended, so the consumption is 10
                   // throughout and the last bill takes a meter from 1990 to 2000.
                   const int bill = i / Meters, meter = i % Meters + 1;
                   return std::vector<Variant>{Variant(QStringLiteral("JLB%1").arg(bill + 1, 6, 10, QLatin1Char('0'))), Variant(meter),
                                               Variant(meter), Variant(QString::number(meter)), Variant(bill * 10), Variant(bill * 10 + 10)};
               });
    world.logIn(seed::seeded::SuperUserLoginId);
    TADOConnection& conn = world.dm->DBConn;
    bench::Interleaved timing;
    int latest = 0, read = 0;
    for (auto _ : state) {
        // The result is expected to hold one entry per meter, so its size is enough to tell
        // whether a meter was missed or came twice.
        const double t = timing.measure([&] { latest = TTCG004Form::LatestReadings(conn).size(); });
        timing.yardstick([&] {
            // Grouping leaves one row per meter, 1,000 out of the 200,000 lines.
            auto grouped = bills::openRows(conn, QStringLiteral("SELECT MeasEquipmentNo, MAX(ID) FROM TCG005 GROUP BY MeasEquipmentNo"));
            read = grouped->RecordCount();
        });
        state.SetIterationTime(t);
    }
    // Both values are those of the last round and start at 0, so a run that read nothing fails
    // too.
    if (latest != Meters || read != Meters) state.SkipWithError("the readings did not come out as the data says");
    timing.report(state);
    state.counters["lines"] = double(Meters * Bills);
}

} // namespace

void registerBackend(db::Backend backend, const char* name)
{
    // Only the time handed to SetIterationTime is reported; the grouped read takes part through
    // the ratio.
    benchmark::RegisterBenchmark((std::string(name) + "/StartReadings").c_str(), BM_StartReadings, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}

ORVIA_WIDGET_BACKEND_BENCH_MAIN(registerBackend)
