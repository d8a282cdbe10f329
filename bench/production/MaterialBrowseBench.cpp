// The material requirement browse of 1,000 production orders of one company,
// each needing 30 materials, with the stock of those materials kept in 20
// depots: the browse's refresh through the data server (the bills' company,
// what their material lists need, the flags, the stock, the issues, and the
// purchase and supplying-depot columns, then the rows built in memory)
// against one hand-written GROUP BY of the same needs and stock read raw
// (goal <= 1.5x).
//
// On SQLite, and on PostgreSQL when ORVIA_PG_HOST names a server.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"

#include "modules/production/ProductionModule.h"
#include "modules/production/orders/TTEB001_MForm.h"

#include <QApplication>
#include <QStringList>

using namespace orvia;
using namespace orvia::modules::production;

namespace {

// These sizes drive both the filling and the final check: every key and quantity comes from a
// running index by division and remainder, giving 600 stock rows (30 x 20) and 30,000 need rows
// (1000 x 30). The name "1000x30x20" in registerBackend is plain text and has to be changed along
// with them.
constexpr int Orders = 1000;
constexpr int Materials = 30;
constexpr int Depots = 20;

void BM_MaterialBrowse(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerProductionModule(); }, backend);
    world.fill(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, StopUseState) VALUES (?, ?, ?, 1)"), Materials, [](int i) {
        const QString no = QStringLiteral("BM%1").arg(i);
        return std::vector<Variant>{Variant(no), Variant(no), Variant(QStringLiteral("材料%1").arg(i))};
    });
    world.fill(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, StopUseState) VALUES (?, ?, ?, '01', 1)"), Depots, [](int i) {
        const QString no = QStringLiteral("BD%1").arg(i);
        return std::vector<Variant>{Variant(no), Variant(no), Variant(QStringLiteral("库%1").arg(i))};
    });
    // Each material and depot pair occurs once: n = 45 is depot BD5 and material BM2 with 45 % 7 -
    // 1.5 = 1.5 in stock. Quantities run from -1.5 to 4.5, so negative stock is summed too.
    world.fill(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES ('01', ?, ?, ?)"), Materials * Depots, [](int n) {
        return std::vector<Variant>{Variant(QStringLiteral("BD%1").arg(n % Depots)), Variant(QStringLiteral("BM%1").arg(n / Depots)),
                                    Variant(double(n % 7) - 1.5)};
    });
    world.fill(QStringLiteral("INSERT INTO TEB001 (BlKindNo, BlNo, ComNo, OrderDt, BlProcStateNo, BlActStateNo) VALUES ('TEB001', ?, '01', "
                              "'2026-12-01', 'REA', 'Active')"),
               Orders, [](int i) { return std::vector<Variant>{Variant(QStringLiteral("BO%1").arg(i))}; });
    world.fill(QStringLiteral("INSERT INTO TEB007 (BlKindNo, BlNo, OrderRowMark, RowNo, RowMark, PrdWithinNo, SingleRationNum, Num) VALUES "
                              "('TEB001', ?, 1, ?, ?, ?, 1, ?)"),
               Orders * Materials, [](int n) {
                   // Rows count from 1 within each order: n = 64 is row 5 of BO2, material BM4,
                   // needing 64 % 5 + 0.25 = 4.25.
                   const int row = n % Materials + 1;
                   return std::vector<Variant>{Variant(QStringLiteral("BO%1").arg(n / Materials)), Variant(row), Variant(row),
                                               Variant(QStringLiteral("BM%1").arg(n % Materials)), Variant(double(n % 5) + 0.25)};
               });
    world.logIn(seed::seeded::SuperUserLoginId);
    QStringList orders, quoted;
    for (int i = 0; i < Orders; ++i) {
        orders << QStringLiteral("BO%1").arg(i);
        quoted << QStringLiteral("'BO%1'").arg(i);
    }
    // Stock is summed per material before the join. Joined depot by depot, each need would appear
    // 20 times and SUM(M.Num) would be 20 times too large. MAX only picks the one name and stock
    // total a group has.
    const QString yardstick =
        QStringLiteral("SELECT M.PrdWithinNo, MAX(P.PrdNm), SUM(M.Num), MAX(S.Stock) FROM TEB007 M LEFT OUTER JOIN TAF068 P ON "
                       "P.PrdWithinNo = M.PrdWithinNo LEFT OUTER JOIN (SELECT PrdWithinNo, SUM(SepDepotStNum) AS Stock FROM TBC017 WHERE "
                       "ComNo = '01' GROUP BY PrdWithinNo) S ON S.PrdWithinNo = M.PrdWithinNo WHERE M.BlNo IN (%1) GROUP BY M.PrdWithinNo")
            .arg(quoted.join(u','));
    // Built once, outside the timing, so the runs measure choosing the bills and refreshing, not
    // the form's construction.
    TTEB001_MForm browse(*world.dm);
    bench::Interleaved timing;
    int rows = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            // SetBills answers with a non-empty text when it refuses the orders; throwing keeps a
            // refused run from being timed as a fast one.
            if (!browse.SetBills(orders, TTEB001_MForm::Orders).isEmpty()) throw std::runtime_error("the orders are refused");
            browse.Refresh();
            rows = browse.Materials.RecordCount();
        });
        timing.yardstick([&] { world.rawRead(yardstick); });
        state.SetIterationTime(t);
    }
    // All orders need the same 30 materials, so the browse must fold 30,000 needs into 30 rows.
    if (rows != Materials) throw std::runtime_error("the browse lost materials");
    timing.report(state);
    state.SetItemsProcessed(state.iterations() * Orders * Materials);
}

void registerBackend(db::Backend backend, const char* name)
{
    // Manual time makes the reported figure the browse's own; the wall clock of an iteration would
    // include the yardstick as well.
    benchmark::RegisterBenchmark((std::string(name) + "/MaterialBrowse/1000x30x20").c_str(), &BM_MaterialBrowse, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this must come first for
    // the form to work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
