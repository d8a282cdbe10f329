// The manufacturer's serial numbers of one stock-in (a line of 20,000 of one
// product) loaded from an .xlsx workbook through the data server, every row
// checked, as "ratio" to 20,000 prepared inserts of the same rows in the same
// process; each round starts from an empty register.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"
#include "modules/lending/LendingModule.h"
#include "modules/lending/serials/ManufacturerSerialImport.h"
#include "platform/sheet/TXlsxWriter.h"

using namespace orvia;

namespace {

// The stock-in line below carries the same 20000 as a literal in its SQL, so the two have to be
// changed together.
constexpr int Serials = 20000;

// Pads to eight digits, so 42 becomes SN00000042. The workbook and the yardstick both take their
// numbers from here and so write the same serials.
QString serial(int i) { return QStringLiteral("SN%1").arg(i, 8, 10, QLatin1Char('0')); }

void BM_ImportManufacturerSerials(benchmark::State& state)
{
    bench::AccountSetWorld world([] { modules::lending::registerLendingModule(); });
    world.run(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, StopUseState) VALUES ('BK1', 'BK1', '基准库', 1); "
                             "INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, ListNoManageMark, StopUseState) VALUES ('BP', 'BP', '基准商品', 1, 1); "
                             "INSERT INTO TBC013 (BlKindNo, BlNo, OperationDt, DepotNo, BlProcStateNo, BlActStateNo) "
                             "VALUES ('TBC013', 'RK1', '2026-12-01', 'BK1', 'END', 'Active'); "
                             "INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num) VALUES ('TBC013', 'RK1', 1, 1, 'BP', 20000)"));
    const QString file = world.folder() + QStringLiteral("/serials.xlsx");
    {
        // The inner block ends the writer's life before the import opens the file.
        TXlsxWriter book(file);
        book.AddSheet(QStringLiteral("入库条码"));
        const QStringList heads = {QStringLiteral("入库单号"), QStringLiteral("商品条码"), QStringLiteral("商品内部编码")};
        for (int c = 0; c < heads.size(); ++c) book.WriteText(0, c, heads[c]);
        // Sheet row 0 holds the headings, so serial i goes to row i + 1. Every row names the one
        // stock-in bill and product set up above.
        for (int i = 0; i < Serials; ++i) {
            book.WriteText(i + 1, 0, QStringLiteral("RK1"));
            book.WriteText(i + 1, 1, serial(i));
            book.WriteText(i + 1, 2, QStringLiteral("BP"));
        }
        book.Close();
    }
    world.logIn(seed::seeded::SuperUserLoginId);
    bench::Interleaved timing;
    int written = 0;
    QString refused;
    for (auto _ : state) {
        world.run(QStringLiteral("DELETE FROM TBC025"));
        const double t = timing.measure([&] {
            const auto result = modules::lending::ImportManufacturerSerials(world.dm->DBConn, file, true);
            written = result.written;
            refused = result.refusals;
        });
        // The yardstick inserts the very serials the import has just written, so the register is
        // emptied again, between the two measurements and outside both.
        world.run(QStringLiteral("DELETE FROM TBC025"));
        timing.yardstick([&] {
            world.fill(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark) VALUES ('TBC013', 'RK1', 1, 'BP', ?, 1)"),
                       Serials, [](int i) { return std::vector<Variant>{Variant(serial(i))}; });
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["serials_written"] = double(written);
    // Refusals are looked at once, after the loop, and are those of the last round. The text is
    // cut to 200 characters and kept in a static string, so the pointer passed on stays valid
    // after the function returns.
    if (!refused.isEmpty()) {
        static std::string why;
        why = refused.left(200).toStdString();
        state.SkipWithError(why.c_str());
    }
}

} // namespace

// The loop reports its own time, so the deletes and the yardstick do not count towards the result.
BENCHMARK(BM_ImportManufacturerSerials)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

ORVIA_WIDGET_BENCH_MAIN()
