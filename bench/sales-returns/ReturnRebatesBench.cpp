// The sales return's rebate pre-check and the last return's fill over a large
// SQLite account set (the in-process data server): 20,000 deliveries of five
// rebate lines each (100,000 TBC022 rows). Each round checks a return of one
// delivery against its rebate lines, finds it the last, and fills the rebate
// left; as "ratio" to a keyed read of that delivery's rebate lines.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "framework/data/bills/BillSql.h"
#include "modules/sales-returns/SalesReturnsModule.h"
#include "modules/sales-returns/returns/TTBC003_2InputRule.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::modules::sales_returns;

namespace {

constexpr int Deliveries = 20000, RebateLines = 5;

QString deliveryNo(int i) { return QStringLiteral("XB%1").arg(i + 1, 8, 10, QLatin1Char('0')); }

void BM_ReturnRebateChecks(benchmark::State& state)
{
    bench::CustomerWorld world;
    registerSalesReturnsModule();
    world.fill(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, TxSum, AddupTurnNum) "
                              "VALUES ('TBC003', ?, 1, 1, 'P1', 10, 200, 0)"),
               Deliveries, [](int i) { return std::vector<Variant>{Variant(deliveryNo(i))}; });
    world.fill(QStringLiteral("INSERT INTO TBC022 (BlKindNo, BlNo, RowNo, RowMark, BrdClsNo, TxSum, Taxrate, UnTxSum, Tax, AddupUntreadSum) "
                              "VALUES ('TBC003', ?, ?, ?, 'B1', 50, 0.13, 44.25, 5.75, 10)"),
               Deliveries * RebateLines, [](int i) {
                   const int row = i % RebateLines + 1;
                   return std::vector<Variant>{Variant(deliveryNo(i / RebateLines)), Variant(row), Variant(row)};
               });
    world.logIn(seed::seeded::SuperUserLoginId);
    TADOConnection& conn = world.dm->DBConn;
    // Rows as the form holds them: in memory until a save writes them.
    const auto offline = [&](const char* text) {
        auto rows = std::make_unique<TADODataSet>();
        rows->SetConnection(&conn);
        rows->SetLockType(ltBatchOptimistic);
        rows->SetCommandText(QString::fromLatin1(text));
        rows->Open();
        return rows;
    };
    const QString target = deliveryNo(Deliveries / 2);
    // The return being saved: all ten of the delivery back, a rebate line of 20.00 of its first rebate line.
    auto master = offline("SELECT * FROM TBC003 WHERE 1 = 0");
    master->Append();
    master->FieldByName(QStringLiteral("BlKindNo")).SetValue(QStringLiteral("TBC003_2"));
    master->FieldByName(QStringLiteral("BlNo")).SetValue(QStringLiteral("XTBENCH"));
    master->FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(QStringLiteral("TBC003"));
    master->FieldByName(QStringLiteral("ShiftToBN")).SetValue(Variant(target));
    master->Post();
    auto lines = offline("SELECT * FROM TBC004 WHERE 1 = 0");
    lines->Append();
    lines->FieldByName(QStringLiteral("Num")).SetValue(Variant(10));
    lines->Post();
    bench::Interleaved timing;
    int above = 0, filled = 0, read = 0;
    for (auto _ : state) {
        auto rebates = offline("SELECT * FROM TBC022 WHERE 1 = 0");
        rebates->Append();
        rebates->FieldByName(QStringLiteral("TxSum")).SetValue(Variant(Currency::fromInt(20)));
        rebates->FieldByName(QStringLiteral("ShiftToBlRowMark")).SetValue(Variant(1));
        rebates->Post();
        const double t = timing.measure([&] {
            above = TTBC003_2InputRule::FirstRebateAboveSource(conn, *master, *rebates);
            if (TTBC003_2InputRule::NeedsRemainingRebates(conn, *master, *lines, *rebates))
                TTBC003_2InputRule::FillRemainingRebates(conn, *master, *rebates);
            filled = rebates->RecordCount();
        });
        timing.yardstick([&] {
            auto keyed = bills::openRows(conn, QStringLiteral("SELECT * FROM TBC022 WHERE BlKindNo = 'TBC003' AND BlNo = :No"),
                                         {{QStringLiteral("No"), Variant(target)}});
            read = keyed->RecordCount();
        });
        state.SetIterationTime(t);
    }
    if (above != 0 || filled != RebateLines) state.SkipWithError("the checks did not come out as the data says");
    timing.report(state);
    state.counters["rebate_rows"] = double(Deliveries * RebateLines);
    state.counters["rows_read"] = double(read);
}

} // namespace

BENCHMARK(BM_ReturnRebateChecks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

ORVIA_WIDGET_BENCH_MAIN()
