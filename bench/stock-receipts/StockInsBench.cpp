// The depot side of stock receipts over a large SQLite account set (the
// in-process data server), each as "ratio" to its yardstick in the same
// process:
//
// - the pending stock-in dialog's bills and lines (VBC013_04 and VBC013_05
//   with their names) over 100,000 open lines of 20,000 approved receipts, a
//   third of them stocked in in part and a third in whole, against a raw
//   grouped read of the same receipt lines;
// - importing an opening-stock workbook (.xlsx) of 100 bills of 100 rows
//   each (10,000 rows, one depot per bill), every bill checked and written
//   unaudited, against prepared inserts of the same bills and rows in one
//   transaction;
// - "检验完成" of 1,000 confirmed stock-ins of a checking depot (three lines
//   each, one of a product that needs no check) on the server in one
//   operation, against one raw update of the same bills.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "framework/data/bills/BillSql.h"
#include "modules/stock-receipts/opening/TOpeningStockImport.h"
#include "platform/sheet/TXlsxWriter.h"

#include <QTemporaryDir>
#include "framework/data/rights/TOperationScope.h"
#include "modules/purchasing/PurchasingModule.h"
#include "modules/stock-receipts/StockReceiptsModule.h"

using namespace orvia;

namespace {

// Three independent benchmarks time the depot's work on stock receipts against plain SQL in the
// same account set. Each builds a fresh world, calls addBasics for the shared depot and products,
// and adds its own bills before the loop. The pending-source benchmark only reads, so its rounds
// need no reset. The inspection and import benchmarks change data, so they restore the starting
// state before the measured work and again before the yardstick, and take their result count
// between the two. The products BP1 … BP100 from addBasics serve all three, and OpeningRows must
// not exceed their number.
constexpr int Receipts = 20000, Lines = 5, StockIns = 1000, OpeningBills = 100, OpeningRows = 100;

void addBasics(bench::CustomerWorld& world)
{
    modules::purchasing::registerPurchasingModule();
    modules::stock_receipts::registerStockReceiptsModule();
    world.run(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, StopUseState, InDepotCheckMark) VALUES "
                             "('BK1', 'BK1', '基准库', 'BC', 1, 1)"));
    world.fill(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, CheckMark, StopUseState) VALUES (?, ?, ?, 'BU', ?, 1)"),
               100, [](int i) {
                   const QString no = QStringLiteral("BP%1").arg(i + 1);
                   // Every third product, starting with BP1, gets CheckMark 0 and the others 1.
                   // BM_CompleteInspection builds on this: its rows use BP1 (0), BP2 and BP3 (both
                   // 1).
                   return std::vector<Variant>{Variant(no), Variant(no), Variant(QStringLiteral("基准商品%1").arg(i + 1)), Variant(i % 3 ? 1 : 0)};
               });
}

// Turns a zero-based index into a padded receipt number: 0 becomes JH0000001. Receipts, their
// lines and the ShiftToBN of the stock-ins all take it from here, so they agree on the format.
QString receiptNo(int bill) { return QStringLiteral("JH%1").arg(bill + 1, 7, 10, QLatin1Char('0')); }

void BM_PendingStockInSources(benchmark::State& state)
{
    bench::CustomerWorld world;
    addBasics(world);
    // Every receipt is REA and Active, which is what the bills query asks for, so the quantity
    // still open is the only condition that separates them.
    world.fill(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, SquareManTypeNo, "
                              "BlProcStateNo, BlActStateNo) VALUES ('TBC001', ?, '2026-12-01 10:00:00', 'BC', 'BD', 'BE', 'BS', 'BK1', "
                              "'WLDW', 'REA', 'Active')"),
               Receipts, [](int i) { return std::vector<Variant>{Variant(receiptNo(i))}; });
    world.fill(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupOutInNum) "
                              "VALUES ('TBC001', ?, ?, ?, ?, 'BU', 10, ?)"),
               Receipts * Lines, [](int i) {
                   // For i = 37 this gives bill index 7 (JH0000008), row 3, product BP38 and 7 % 3
                   // * 5 = 5 booked of 10. Bills with remainder 2 are fully booked and have
                   // nothing left to stock in.
                   const int bill = i / Lines, row = i % Lines + 1;
                   return std::vector<Variant>{Variant(receiptNo(bill)), Variant(row), Variant(row),
                                               Variant(QStringLiteral("BP%1").arg(i % 100 + 1)), Variant(double(bill % 3 * 5))};
               });
    // The outer joins only add names: a bill whose supplier, department, employee or depot has no
    // master row stays in the result with an empty name, where an inner join would drop it and
    // change the count.
    const QString bills = QStringLiteral(
        "SELECT V.*, K.BlKindName, U.CAUnitNm, D.DeptNm, E.EmpNm, P.DepotName FROM VBC013_04 V LEFT OUTER JOIN TAS030 K ON K.BlKindNo = V.BlKindNo "
        "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = V.CAUnitNo LEFT OUTER JOIN TAF066 D ON D.DeptNo = V.DeptNo LEFT OUTER JOIN TAF074 E ON "
        "E.EmpNo = V.EmpNo LEFT OUTER JOIN TAF062 P ON P.DepotNo = V.DepotNo WHERE V.UnInNum > 0 AND V.BlActStateNo = 'Active' AND "
        "V.BlProcStateNo = 'REA' ORDER BY V.BlNo");
    // Only the open quantity is tested here, not the bill's state; all receipts filled above are
    // approved, so the lines belong to the same bills the first query offers.
    const QString lines = QStringLiteral(
        "SELECT L.*, P.PrdNm FROM VBC013_05 L LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo WHERE L.UnInNum > 0 ORDER BY L.BlNo, L.RowNo");
    bench::Interleaved timing;
    int offered = 0, openLines = 0, raw = 0;
    for (auto _ : state) {
        // Bills and lines are timed together as one figure, so the yardstick likewise adds up two
        // reads.
        const double t = timing.measure([&] {
            offered = world.rawRead(bills);
            openLines = world.rawRead(lines);
        });
        timing.yardstick([&] {
            // One group for each of the 20,000 receipts.
            raw = world.rawRead(QStringLiteral("SELECT BlNo, SUM(Num - AddupOutInNum) FROM TBC002 GROUP BY BlNo"));
            // Adds the open lines to the group count: 13,334 of the receipts are not fully booked,
            // so the lines filled here give 66,670 rows and a total of 86,670.
            raw += world.rawRead(QStringLiteral("SELECT BlNo, RowNo, PrdWithinNo, Num - AddupOutInNum FROM TBC002 WHERE Num > AddupOutInNum"));
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["bills_offered"] = double(offered);
    state.counters["lines_offered"] = double(openLines);
    state.counters["rows_read"] = double(raw);
}

// Completes all 1,000 stock-ins in one procedure call per round. Since completing changes the
// bills, each round puts them back twice, so the procedure and the raw update both start from open
// bills.
void BM_CompleteInspection(benchmark::State& state)
{
    bench::CustomerWorld world;
    addBasics(world);
    world.fill(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, DepotNo, BlProcStateNo, BlActStateNo, "
                              "ShiftToBlKindNo, ShiftToBN, CheckupCompMark) VALUES ('TBC013', ?, '2026-12-01 10:00:00', 'BC', 'BD', 'BE', "
                              "'BK1', 'END', 'Active', 'TBC001', ?, 0)"),
               StockIns, [](int i) { return std::vector<Variant>{Variant(QStringLiteral("RK%1").arg(i + 1, 6, 10, QLatin1Char('0'))), Variant(receiptNo(i))}; });
    world.fill(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, ExaQualityEligibleNum, "
                              "ExaQualityManNo, ExaQualityTime, AddupTurnEligibleNum) VALUES ('TBC013', ?, ?, ?, ?, 'BU', 10, ?, 'BE', "
                              "'2026-12-01 11:00:00', 0)"),
               StockIns * 3, [](int i) {
                   // Three indexes make one stock-in: i = 4 is RK000002, row 2, product BP2, with
                   // 9 of 10 found eligible. Row 1 is left null for the completion to fill in.
                   const int bill = i / 3, row = i % 3 + 1;
                   // The first line's product needs no check: completing gives it its whole quantity.
                   return std::vector<Variant>{Variant(QStringLiteral("RK%1").arg(bill + 1, 6, 10, QLatin1Char('0'))), Variant(row), Variant(row),
                                               Variant(QStringLiteral("BP%1").arg(row == 1 ? 1 : row)), row == 1 ? Variant::null() : Variant(9.0)};
               });
    // Creates the data module whose connection the operation below runs on, so it has to come
    // before the loop.
    world.logIn(1);
    QStringList chosen;
    // These numbers must be built exactly like those in the TBC013 fill. The operation takes them
    // as a list, the procedure as one comma-separated text.
    for (int i = 0; i < StockIns; ++i) chosen << QStringLiteral("RK%1").arg(i + 1, 6, 10, QLatin1Char('0'));
    const QString list = chosen.join(u',');
    // Clears exactly the columns that the yardstick's update sets. Rows 2 and 3 keep their
    // eligible quantity of 9, because that was entered by the fill and not by completing.
    const auto reopen = [&] {
        world.run(QStringLiteral("UPDATE TBC013 SET CheckupCompMark = 0, CheckupManNo = NULL, CheckupCompTime = NULL; "
                                 "UPDATE TBC014 SET ExaQualityEligibleNum = NULL WHERE RowNo = 1"));
    };
    bench::Interleaved timing;
    int completed = 0;
    for (auto _ : state) {
        reopen();
        const double t = timing.measure([&] {
            // The scope is opened, committed and closed inside the timed block, so its own cost
            // counts too. The commit comes last and is not reached if the procedure throws.
            TOperationScope scope(world.dm->DBConn, TOperation::OfBill(QStringLiteral("TBC013"), 2443, chosen));
            bills::callProcedure(world.dm->DBConn, QStringLiteral("StockInCheck;1"),
                                 {{QStringLiteral("@BlNoList"), list}, {QStringLiteral("@Mode"), 2}});
            scope.commit();
        });
        // Has to be counted before the next reopen, which sets every mark back to 0. The count
        // reported at the end is that of the last round.
        completed = world.rawRead(QStringLiteral("SELECT BlNo FROM TBC013 WHERE CheckupCompMark = 1"));
        reopen();
        timing.yardstick([&] {
            world.run(QStringLiteral("UPDATE TBC014 SET ExaQualityEligibleNum = Num WHERE RowNo = 1; UPDATE TBC013 SET CheckupCompMark = 1, "
                                     "CheckupManNo = 'BE', CheckupCompTime = '2026-12-31 10:00:00' WHERE BlKindNo = 'TBC013'"));
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["bills_completed"] = double(completed);
}

// Writes the workbook once, then imports the same file in every round. The tables are emptied
// before the import and before the yardstick, so neither finds the other's rows.
void BM_OpeningStockImport(benchmark::State& state)
{
    bench::CustomerWorld world;
    addBasics(world);
    // The workbook refers to the company, the employee and the unit by name, so these rows must
    // carry the same texts as the cells written below.
    world.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, StartAccountDt) VALUES ('BC', 'BC', '基准公司', 1, '2026-01-01'); "
                             "INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('BE', 'BE', '基准员工', 1); "
                             "INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode, NoPath, NamePath, StopUseState) VALUES "
                             "('BU', '个', 'BU', '/BU/', '/个/', 1)"));
    // One depot for each bill: the workbook names it as 期初库1 … 期初库100, and the yardstick uses its
    // code BQ1 … BQ100.
    world.fill(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES (?, ?, ?, 'BC', 1, 1)"),
               OpeningBills, [](int i) {
                   const QString no = QStringLiteral("BQ%1").arg(i + 1);
                   return std::vector<Variant>{Variant(no), Variant(no), Variant(QStringLiteral("期初库%1").arg(i + 1))};
               });
    // Declared outside the writer's block because the directory is removed with this object, and
    // the file is read again in every round.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("opening.xlsx"));
    {
        using modules::stock_receipts::TOpeningStockImport;
        TXlsxWriter book(file);
        book.AddSheet(QStringLiteral("库存期初主表"));
        // The headings come from the importer's own column list, but the cells below are written
        // to fixed positions. If the order in that list changes, those positions must follow.
        for (int c = 0; c < TOpeningStockImport::BillColumns().size(); ++c) book.WriteText(0, c, TOpeningStockImport::BillColumns()[c]);
        for (int b = 0; b < OpeningBills; ++b) {
            book.WriteText(b + 1, 0, QStringLiteral("QC%1").arg(b + 1));
            book.WriteText(b + 1, 1, QStringLiteral("基准公司"));
            book.WriteText(b + 1, 2, QStringLiteral("期初库%1").arg(b + 1));
            book.WriteText(b + 1, 3, QStringLiteral("基准员工"));
        }
        book.AddSheet(QStringLiteral("库存期初从表"));
        for (int c = 0; c < TOpeningStockImport::RowColumns().size(); ++c) book.WriteText(0, c, TOpeningStockImport::RowColumns()[c]);
        // Sheet row 0 holds the headings, hence i + 1. The bill number ties a row to the first
        // sheet: i = 250 is written for QC3 with product 51, as 250 / 100 + 1 and 250 % 100 + 1.
        for (int i = 0; i < OpeningBills * OpeningRows; ++i) {
            book.WriteText(i + 1, 0, QStringLiteral("QC%1").arg(i / OpeningRows + 1));
            book.WriteText(i + 1, 1, QStringLiteral("基准商品%1").arg(i % OpeningRows + 1));
            book.WriteText(i + 1, 2, QStringLiteral("个"));
            book.WriteNumber(i + 1, 3, 10);
            book.WriteNumber(i + 1, 4, 25);
            book.WriteText(i + 1, 5, QStringLiteral("2026-01-01"));
        }
        // Finishes the file before the first import opens it.
        book.Close();
    }
    world.logIn(1);
    // Removes the rows before their bills, and from TBC040 only what belongs to kind TBC023.
    const auto clear = [&] { world.run(QStringLiteral("DELETE FROM TBC024; DELETE FROM TBC023; DELETE FROM TBC040 WHERE BlKindNo = 'TBC023'")); };
    bench::Interleaved timing;
    int imported = 0;
    for (auto _ : state) {
        clear();
        const double t = timing.measure([&] {
            // A new importer for each round, its questions answered with yes and its messages
            // dropped, so no dialog holds up the run. With the messages gone, a short import shows
            // only in rows_imported.
            modules::stock_receipts::TOpeningStockImport import(world.dm->DBConn, world.dm->LoginInfo.HandlerNo);
            import.AskContinue = [](const QString&) { return true; };
            import.ShowMessage = [](const QString&) {};
            import.ImportOpeningStockFile(file);
        });
        // Read before clear empties the table; a complete import leaves 100 bills of 100 rows,
        // 10,000 in all.
        imported = world.rawRead(QStringLiteral("SELECT ID FROM TBC024"));
        clear();
        timing.yardstick([&] {
            // Writes codes directly, with no names to look up, for the same bills, depots and
            // figures (10 and 25) as the workbook holds.
            world.fill(QStringLiteral("INSERT INTO TBC023 (BlKindNo, BlNo, ComNo, DepotNo, RecEmpNo, AuditMark) VALUES ('TBC023', ?, 'BC', ?, 'BE', 0)"),
                       OpeningBills, [](int b) {
                           return std::vector<Variant>{Variant(QStringLiteral("QC%1").arg(b + 1)), Variant(QStringLiteral("BQ%1").arg(b + 1))};
                       });
            world.fill(QStringLiteral("INSERT INTO TBC024 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, SepDepotStNum, "
                                      "SepDepotStCost, InStDt) VALUES ('TBC023', ?, ?, ?, ?, 'BU', 10, 25, '2026-01-01')"),
                       OpeningBills * OpeningRows, [](int i) {
                           const int row = i % OpeningRows + 1;
                           return std::vector<Variant>{Variant(QStringLiteral("QC%1").arg(i / OpeningRows + 1)), Variant(row), Variant(row),
                                                       Variant(QStringLiteral("BP%1").arg(row))};
                       });
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["rows_imported"] = double(imported);
}

} // namespace

// Three fixed rounds each; the data is set up once per benchmark and, under manual time, does not
// count towards the result.
BENCHMARK(BM_OpeningStockImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PendingStockInSources)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CompleteInspection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

ORVIA_WIDGET_BENCH_MAIN()
