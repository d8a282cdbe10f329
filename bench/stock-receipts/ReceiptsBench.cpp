// The goods receipt form over a large SQLite account set (the in-process data
// server), each as "ratio" to its yardstick in the same process:
//
// - the list of 100,000 receipts of five lines each, every list state
//   (approval, stocking, payment, posting) computed, against a raw read of
//   TBC001 (every value of every row through the driver);
// - a receipt of 200 lines saved through the form while the stock holds
//   100,000 rows (each line books its product's row), against prepared
//   inserts of the same master and lines in one transaction.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "modules/purchasing/PurchasingModule.h"
#include "modules/stock-receipts/StockReceiptsModule.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::stock_receipts;

namespace {

// Two benchmarks drive the goods receipt form and set its time against plain SQL run in the same
// loop. Each builds its own account set, calls addBasics, fills its bulk tables and only then
// opens the form through openForm, so none of that preparation is timed. In each round a measure
// call times the form's work, a yardstick call runs the raw statements, and the measured time
// becomes the round's manual time. The codes addBasics writes (BC, BD, BE, BS, BK…, B…) are
// repeated as literals in later inserts and form entries, so they have to change together.
constexpr int Products = 1000, Depots = 100;

// A company, its depots and a supplier; products B1 … B1000 of one unit.
void addBasics(bench::CustomerWorld& world)
{
    modules::purchasing::registerPurchasingModule();
    registerStockReceiptsModule();
    world.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('BC', 'BC', '基准公司', 1)"));
    world.run(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES "
                             "('BD', 'BD', '基准部门', '/BD/', '/基准部门/', 1)"));
    world.run(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('BE', 'BE', '基准员工', 1)"));
    world.run(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) "
                             "VALUES ('BS', 'BS', '基准供应商', 2, 1, 1, '2026-01-01')"));
    world.run(QStringLiteral("INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode, NoPath, NamePath, StopUseState) VALUES "
                             "('BU', '个', 'BU', '/BU/', '/个/', 1)"));
    world.fill(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) "
                              "VALUES (?, ?, ?, 'BC', 1, 1)"),
               Depots, [](int i) {
                   // Depots count from 0 (BK0 … BK99) while products count from 1. The later fills
                   // depend on this: they compute depot codes as i % Depots or i / Products
                   // without adding one.
                   const QString no = QStringLiteral("BK%1").arg(i);
                   return std::vector<Variant>{Variant(no), Variant(no), Variant(QStringLiteral("基准库%1").arg(i))};
               });
    world.fill(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, Taxrate, StopUseState) "
                              "VALUES (?, ?, ?, 'BU', 0.13, 1)"),
               Products, [](int i) {
                   const QString no = QStringLiteral("B%1").arg(i + 1);
                   return std::vector<Variant>{Variant(no), Variant(no), Variant(QStringLiteral("基准商品%1").arg(i + 1))};
               });
}

// Logs in first, because that creates the data module the form is then given. The form gets a
// plain pointer to it, so the world must outlive the form; both callers declare the world first,
// and locals are destroyed in reverse order.
std::unique_ptr<TTBC001Form> openForm(bench::CustomerWorld& world)
{
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<TTBC001Form>();
    form->setDataModule(world.dm.get());
    form->resize(1000, 700);
    form->Initialize();
    form->show();
    // Handles the events that showing the form has queued, so that they do not fall into the first
    // timed round.
    QApplication::processEvents();
    return form;
}

void BM_ReceiptList(benchmark::State& state)
{
    constexpr int Receipts = 100000, Lines = 5;
    bench::CustomerWorld world;
    addBasics(world);
    // Picked by i % 4, so a quarter of the receipts are STA, half REA and a quarter MAK.
    const char* const states[] = {"STA", "REA", "REA", "MAK"};
    world.fill(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, RecManNo, "
                              "SquareManTypeNo, BlProcStateNo, BlActStateNo) VALUES ('TBC001', ?, '2026-12-01', '2026-12-01', 'BC', "
                              "'BD', 'BE', 'BS', ?, 'BE', 'WLDW', ?, 'Active')"),
               Receipts, [&](int i) {
                   // The number is padded to eight digits (i = 0 gives JD00000001). The fills of
                   // TBC002 and TCC010 below build the same text, and their rows belong to a
                   // receipt only while all three formats agree.
                   return std::vector<Variant>{Variant(QStringLiteral("JD%1").arg(i + 1, 8, 10, QLatin1Char('0'))),
                                               Variant(QStringLiteral("BK%1").arg(i % Depots)), Variant(states[i % 4])};
               });
    // Some lines stocked in wholly, some in part, the rest not; every fifth receipt in the pool, half of those paid.
    world.fill(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, "
                              "UnTxSum, Tax, AddupOutInNum) VALUES ('TBC001', ?, ?, ?, ?, 'BU', 10, 11.3, 113, 0.13, 100, 13, ?)"),
               Receipts * Lines, [](int i) {
                   // Five consecutive indexes make one receipt: i = 12 is receipt index 2
                   // (JD00000003), row 3, product B13. Its booked quantity is 2 % 3 * 5 = 10 of
                   // 10, hence wholly stocked; remainders 0 and 1 give 0 and 5. All lines of a
                   // receipt share the same remainder.
                   const int receipt = i / Lines, row = i % Lines + 1;
                   return std::vector<Variant>{Variant(QStringLiteral("JD%1").arg(receipt + 1, 8, 10, QLatin1Char('0'))), Variant(row),
                                               Variant(row), Variant(QStringLiteral("B%1").arg(i % Products + 1)),
                                               Variant(double(receipt % 3 * 5))};
               });
    // 565 is the total of a receipt's five lines of 113 each. Index i belongs to receipt i * 5 +
    // 1, so i = 1 lands on JD00000006 with the full 565 still open, while even indexes have
    // nothing open.
    world.fill(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, Sum, NoVerifySum) VALUES ('TBC001', ?, ?, 565, ?)"), Receipts / 5,
               [](int i) {
                   return std::vector<Variant>{Variant(QStringLiteral("JD%1").arg(i * 5 + 1, 8, 10, QLatin1Char('0'))),
                                               Variant(QStringLiteral("CA%1").arg(i + 1)), Variant(i % 2 == 0 ? 0.0 : 565.0)};
               });
    auto form = openForm(world);
    // Two separate pairs of timings: the form against the raw table read, and the state view alone
    // against the same raw read. Comparing the two ratios shows how much of the form's cost lies
    // in the view.
    bench::Interleaved timing, view;
    int listed = 0, raw = 0;
    for (auto _ : state) {
        // The record count is read inside the timed part, after the query, and is reported as
        // rows_listed beside the raw count, so a list that came back short shows in the results.
        const double t = timing.measure([&] {
            form->Query(QStringLiteral("BlKindNo = 'TBC001'"));
            listed = form->datasetResult.RecordCount();
        });
        timing.yardstick([&] { raw = world.rawRead(QStringLiteral("SELECT * FROM TBC001")); });
        // What of it the view's states cost by themselves.
        view.measure([&] { world.rawRead(QStringLiteral("SELECT * FROM VBC001 WHERE BlKindNo = 'TBC001'")); });
        view.yardstick([&] { world.rawRead(QStringLiteral("SELECT * FROM TBC001")); });
        // Only the form's time goes to the benchmark library; the view's timings appear solely
        // through view_ratio.
        state.SetIterationTime(t);
    }
    timing.report(state);
    view.report(state, "view_ratio");
    state.counters["rows_read"] = double(raw);
    state.counters["rows_listed"] = double(listed);
}

// Each round enters a new receipt untimed, times only its saving, then inserts a comparable bill
// directly. Nothing is deleted between rounds, so both the saved receipts and the raw ones stay in
// the tables.
void BM_ReceiptSave(benchmark::State& state)
{
    constexpr int Lines = 200;
    bench::CustomerWorld world;
    addBasics(world);
    // Dividing by Products gives the depot and the remainder the product, so each of the 100,000
    // pairs occurs once: i = 1000 is BK1 with B1. The receipts below use BK1 with B1 … B200, so
    // every line meets an existing stock row.
    world.fill(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                              "VALUES ('BC', ?, ?, 10, 100, 10)"),
               Products * Depots, [](int i) {
                   return std::vector<Variant>{Variant(QStringLiteral("BK%1").arg(i / Products)), Variant(QStringLiteral("B%1").arg(i % Products + 1))};
               });
    world.run(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                             "VALUES ('TBC001_B', 'BJ', '基准进货', 'TBC001', 1)"));
    auto form = openForm(world);
    bench::Interleaved timing;
    // Numbers the yardstick's bills (RAW1, RAW2, …), which must differ because earlier ones remain
    // in the table.
    int round = 0;
    for (auto _ : state) {
        ++round;
        form->Action(QStringLiteral("actAppend"))->Execute();
        TDataSet& master = form->datasetMaster;
        // Only the first pair spells out its type; the element type is deduced from it, and the
        // remaining braces are converted to it.
        for (const auto& [field, value] : {std::pair{"ComNo", "BC"}, {"DeptNo", "BD"}, {"EmpNo", "BE"}, {"CAUnitNo", "BS"},
                                           {"DepotNo", "BK1"}, {"OperationTypeNo", "TBC001_B"}})
            master.FieldByName(QString::fromLatin1(field)).SetValue(QString::fromLatin1(value));
        // Filling in the 200 lines stays outside the measurement, which covers the actPost action
        // alone.
        for (int i = 0; i < Lines; ++i) {
            form->datasetDetail.Append();
            form->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("B%1").arg(i + 1));
            form->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(2));
            form->datasetDetail.FieldByName(QStringLiteral("Price")).SetValue(Variant(Currency::fromInt(11)));
            form->datasetDetail.Post();
        }
        const double t = timing.measure([&] { form->Action(QStringLiteral("actPost"))->Execute(); });
        // A form that has not returned to browsing did not save, and its time would say nothing
        // about saving. The return is needed as well, since SkipWithError does not leave the loop
        // by itself.
        if (form->GetFormState() != FormStates::Browse) {
            state.SkipWithError("the receipt was not saved");
            return;
        }
        timing.yardstick([&] {
            const QString no = QStringLiteral("RAW%1").arg(round);
            // The kind TBC002R keeps these raw bills apart from the TBC001 receipts the form
            // writes to the same table.
            world.fill(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, "
                                      "BlProcStateNo) VALUES ('TBC002R', ?, '2026-12-01', 'BC', 'BD', 'BE', 'BS', 'BK1', 'STA')"),
                       1, [&](int) { return std::vector<Variant>{Variant(no)}; });
            // The same figures as the form's lines, worked out beforehand: 2 at 11 is 22 with tax,
            // 22 / 1.13 is 19.47 without, leaving 2.53 of tax.
            world.fill(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, "
                                      "Taxrate, UnTxSum, Tax) VALUES ('TBC002R', ?, ?, ?, ?, 'BU', 2, 11, 22, 0.13, 19.47, 2.53)"),
                       Lines, [&](int i) {
                           return std::vector<Variant>{Variant(no), Variant(i + 1), Variant(i + 1), Variant(QStringLiteral("B%1").arg(i + 1))};
                       });
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["lines"] = Lines;
}

} // namespace

// The fixed iteration count also keeps the library from calling the function again with growing
// counts, each call of which would rebuild the whole account set.
BENCHMARK(BM_ReceiptList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReceiptSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

ORVIA_WIDGET_BENCH_MAIN()
