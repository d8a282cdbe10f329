// The lending bills over a large account set, on SQLite and, when ORVIA_PG_HOST
// names a server, on PostgreSQL, each as "ratio" to its yardstick in the same run:
//
// - a return of 500 lend-out lines saved through the form (its links, the
//   write-back of every line within its quantity, the stock booked) while
//   the lend-outs hold 100,000 lines, against prepared inserts of its master,
//   lines and links plus one update per lend-out line (goal <= 3x);
// - the batch window's overview of a borrowing company owing 20,000
//   products on linked lend-outs, read and laid out per depot and lending
//   company, against one raw grouped query of what is owed (goal <= 2x).

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"

#include "modules/lending/LendingModule.h"
#include "modules/lending/batch/TTBC009_6BatchForm.h"
#include "modules/lending/linked/TTBC009_6Form.h"
#include "modules/lending/returns/TTBC009_2Form.h"
#include "modules/purchasing/PurchasingModule.h"
#include "modules/stock-receipts/StockReceiptsModule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QComboBox>

using namespace orvia;
using namespace orvia::modules::lending;

namespace {

// LendOuts times LinesPerLendOut gives the 100,000 lend-out lines. A return takes rows 1 to
// ReturnLines of a single lend-out, so ReturnLines must not exceed LinesPerLendOut. Products is
// used by the overview benchmark alone and must stay a multiple of its 100 lines per lend-out.
constexpr int Products = 20000, LendOuts = 200, LinesPerLendOut = 500, ReturnLines = 500;
// The products the lend-out lines name (as many as the other form benchmarks' account sets hold).
constexpr int LentProducts = 1000;

QString product(int i) { return QStringLiteral("B%1").arg(i + 1); }
// Pads the number to six digits, so index 0 becomes JCB000001. The fill of the masters, the fill
// of the lines and the source of a return all go through this function, which keeps their bill
// numbers in step.
QString lendOut(int i) { return QStringLiteral("JCB%1").arg(i + 1, 6, 10, QLatin1Char('0')); }

// Companies BC (lending, depot BK) and BB (borrowing, depots BB0 … BB4), staff, a customer and products of one unit.
void registerModules()
{
    modules::purchasing::registerPurchasingModule();
    modules::stock_receipts::registerStockReceiptsModule();
    registerLendingModule();
}

// Fills the master data both benchmarks stand on. The rows refer to each other by these fixed
// short codes, and the SQL further down repeats them as literals, so a code changed here has to be
// changed there too.
void addBasics(bench::AccountSetWorld& world, int products)
{
    world.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('BC', 'BC', '基准公司', 1), "
                             "('BB', 'BB', '基准借入公司', 1)"));
    world.run(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES "
                             "('BD', 'BD', '基准部门', '/BD/', '/基准部门/', 1)"));
    world.run(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('BE', 'BE', '基准员工', 1)"));
    world.run(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) "
                             "VALUES ('BS', 'BS', '基准客户', 1, 1, 1, '2026-01-01')"));
    world.run(QStringLiteral("INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode, NoPath, NamePath, StopUseState) VALUES "
                             "('BU', '个', 'BU', '/BU/', '/个/', 1)"));
    // AscrpComNo puts BK under the lending company and BB0 to BB4 under the borrowing one. The
    // overview benchmark builds the same five names from i % 5 when it fills the borrower's stock.
    world.run(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                             "('BK', 'BK', '基准库', 'BC', 1, 1), ('BB0', 'BB0', '借入库0', 'BB', 1, 1), ('BB1', 'BB1', '借入库1', 'BB', 1, 1), "
                             "('BB2', 'BB2', '借入库2', 'BB', 1, 1), ('BB3', 'BB3', '借入库3', 'BB', 1, 1), ('BB4', 'BB4', '借入库4', 'BB', 1, 1)"));
    // This operation type belongs to bill kind TBC009_2, the returns, and is the one BM_ReturnSave
    // enters in the master.
    world.run(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES "
                             "('TBC009_2_B', 'BH', '基准还入', 'TBC009_2', 1)"));
    // The tax rate of 0.13 agrees with the amounts on the bill lines: a price of 11.3 with tax is
    // 10 without it.
    world.fill(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, Taxrate, StopUseState) "
                              "VALUES (?, ?, ?, 'BU', 0.13, 1)"),
               products, [](int i) {
                   return std::vector<Variant>{Variant(product(i)), Variant(product(i)), Variant(QStringLiteral("基准商品%1").arg(i + 1))};
               });
}

// Logs in first, then builds the form and gives it the data module before Initialize. The form
// gets a plain pointer to the module the world owns, so the caller must let the form go before the
// world; BM_ReturnSave does so by declaring the form after the world.
std::unique_ptr<TTBC009_2Form> openReturns(bench::AccountSetWorld& world)
{
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<TTBC009_2Form>();
    form->setDataModule(world.dm.get());
    form->resize(1000, 700);
    form->Initialize();
    form->show();
    // Handles the events that showing the window has queued, so that they do not fall into the
    // first measured save.
    QApplication::processEvents();
    return form;
}

// Each round types a return against a lend-out of its own, measures only the posting, then runs
// the raw statements for the same lend-out as yardstick. Typing the bill stays outside the clock
// because its cost is not part of the save being compared.
void BM_ReturnSave(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld w(registerModules, backend);
    addBasics(w, LentProducts);
    // Approved outside lend-outs of customer BS out of BK, 500 lines of 10 each.
    w.fill(QStringLiteral("INSERT INTO TBC009 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, RecManNo, "
                          "SquareManTypeNo, BlProcStateNo, BlActStateNo, PutInMark) VALUES ('TBC009', ?, '2026-12-01', '2026-12-01', 'BC', "
                          "'BD', 'BE', 'BS', 'BK', 'BE', 'WLDW', 'REA', 'Active', 0)"),
           LendOuts, [](int i) { return std::vector<Variant>{Variant(lendOut(i))}; });
    // The amounts belong together: 10 pieces at 11.3 make 113, of which 100 is net and 13 tax, and
    // the cost of 80 is 8 a piece. AddupTurnNum starts at 0, so all 10 pieces are still open for
    // return.
    w.fill(QStringLiteral("INSERT INTO TBC010 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, "
                          "UnTxSum, Tax, BlnCost, AddupTurnNum, AddupOutInNum) VALUES ('TBC009', ?, ?, ?, ?, 'BU', 10, 11.3, 113, 0.13, "
                          "100, 13, 80, 0, 0)"),
           LendOuts * LinesPerLendOut, [](int i) {
               // Turns the running index into lend-out and row. For i = 1234 the lend-out is index
               // 2, JCB000003, the row is 1234 % 500 + 1 = 235 and the product is B235. Rows count
               // from 1, as do the row marks the return refers to.
               const int row = i % LinesPerLendOut + 1;
               return std::vector<Variant>{Variant(lendOut(i / LinesPerLendOut)), Variant(row), Variant(row), Variant(product(i % LentProducts))};
           });
    // Gives BK one stock row per lent product, 10 pieces worth 80, at the same unit cost of 8 as
    // the lend-out lines.
    w.fill(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                          "VALUES ('BC', 'BK', ?, 10, 80, 8)"),
           LentProducts, [](int i) { return std::vector<Variant>{Variant(product(i))}; });
    auto form = openReturns(w);
    bench::Interleaved timing;
    int round = 0;
    for (auto _ : state) {
        // A fresh lend-out each round keeps earlier returns from using up its quantity. The round
        // count therefore has to stay within LendOuts. After the increment round counts from 1,
        // which the yardstick uses for its bill number: the first round returns JCB000001 and
        // writes RAW1.
        const QString source = lendOut(round++);
        if (!form->AppendPrepared()) {
            state.SkipWithError("no return was started");
            return;
        }
        TDataSet& master = form->datasetMaster;
        // ShiftToBlKindNo on the master names the kind of bill being returned, TBC009, and each
        // line repeats it beside the number and row mark of its source.
        for (const auto& [field, value] : {std::pair{"ComNo", "BC"}, {"DeptNo", "BD"}, {"EmpNo", "BE"}, {"CAUnitNo", "BS"},
                                           {"DepotNo", "BK"}, {"OperationTypeNo", "TBC009_2_B"}, {"ShiftToBlKindNo", "TBC009"}})
            master.FieldByName(QString::fromLatin1(field)).SetValue(QString::fromLatin1(value));
        TDataSet& lines = form->datasetDetail;
        for (int i = 0; i < ReturnLines; ++i) {
            lines.Append();
            lines.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(product(i % LentProducts));
            // Two of the ten lent pieces go back on each line: 2 x 11.3 = 22.6, split into 20 net
            // and 2.6 tax, with a cost of 2 x 8 = 16. ShiftToBN and ShiftToBlRowMark tie the line
            // to row i + 1 of the source lend-out.
            for (const auto& [field, value] : {std::pair{"ShiftToBlKindNo", Variant(QStringLiteral("TBC009"))}, {"ShiftToBN", Variant(source)},
                                               {"ShiftToBlRowMark", Variant(i + 1)}, {"Num", Variant(2)}, {"Price", Variant(Currency::fromDouble(11.3))},
                                               {"TxSum", Variant(Currency::fromDouble(22.6))}, {"UnTxSum", Variant(Currency::fromDouble(20))},
                                               {"Tax", Variant(Currency::fromDouble(2.6))}, {"BlnCost", Variant(Currency::fromDouble(16))}})
                lines.FieldByName(QString::fromLatin1(field)).SetValue(value);
            lines.Post();
        }
        // Stays ahead of the clock with the rest of the preparation, so that the measured part is
        // the post action alone.
        form->LockPrepared();
        const double t = timing.measure([&] { form->Action(QStringLiteral("actPost"))->Execute(); });
        // Execute hands back no result here, so the form's state is the test: a form not back in
        // Browse has not saved, and its time must not count.
        if (form->GetFormState() != FormStates::Browse) {
            state.SkipWithError("the return was not saved");
            return;
        }
        // Writes the same amount of data by hand: one master, 500 lines, 500 links and 500
        // updates. The kind TBC009_2R, found nowhere else in this benchmark, keeps these rows
        // apart from the returns the form saves.
        timing.yardstick([&] {
            const QString no = QStringLiteral("RAW%1").arg(round);
            w.fill(QStringLiteral("INSERT INTO TBC009 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, BlProcStateNo, "
                                  "ShiftToBlKindNo) VALUES ('TBC009_2R', ?, '2026-12-01', 'BC', 'BD', 'BE', 'BS', 'BK', 'STA', 'TBC009')"),
                   1, [&](int) { return std::vector<Variant>{Variant(no)}; });
            w.fill(QStringLiteral("INSERT INTO TBC010 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, "
                                  "UnTxSum, Tax, BlnCost) VALUES ('TBC009_2R', ?, ?, ?, ?, 'BU', 2, 11.3, 22.6, 0.13, 20, 2.6, 16)"),
                   ReturnLines, [&](int i) { return std::vector<Variant>{Variant(no), Variant(i + 1), Variant(i + 1), Variant(product(i))}; });
            w.fill(QStringLiteral("INSERT INTO TBC039 (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBlNo, ShiftToBlRowMark, ShiftToNum) VALUES "
                                  "('TBC009_2R', ?, 'TBC009', ?, ?, 2)"),
                   ReturnLines, [&](int i) { return std::vector<Variant>{Variant(no), Variant(source), Variant(i + 1)}; });
            // The last condition lets a row be updated only while the returned total stays within
            // the lent quantity, with null counted as 0. The form has already returned 2 on the
            // same rows, so this brings them to 4 of 10 and the condition holds.
            w.fill(QStringLiteral("UPDATE TBC010 SET AddupTurnNum = COALESCE(AddupTurnNum, 0) + 2 WHERE BlKindNo = 'TBC009' AND BlNo = ? AND "
                                  "RowMark = ? AND COALESCE(AddupTurnNum, 0) + 2 <= Num"),
                   ReturnLines, [&](int i) { return std::vector<Variant>{Variant(source), Variant(i + 1)}; });
        });
        // Reports the measured save alone as the iteration's time; the typing before it and the
        // yardstick after it are left out.
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["lines"] = ReturnLines;
    state.counters["lend_lines"] = LendOuts * LinesPerLendOut;
}

// Fills the debts and the borrower's stock once, then has the batch window build its overview in
// every round and compares that with the grouped query. Nothing in the loop writes bills, so each
// round works on the same data.
void BM_BatchOverview(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld w(registerModules, backend);
    addBasics(w, Products);
    // BB owes BC every product on approved linked lend-outs of 100 lines, and holds some of each in one of its depots.
    constexpr int Lines = 100;
    // ComNo is the lender BC, while CAUnitNo holds the borrowing company BB itself rather than a
    // customer. 20,000 products at 100 lines each need 200 of these bills.
    w.fill(QStringLiteral("INSERT INTO TBC009 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, RecManNo, "
                          "SquareManTypeNo, BlProcStateNo, BlActStateNo, PutInMark) VALUES ('TBC009_5', ?, '2026-12-01', '2026-12-01', "
                          "'BC', 'BD', 'BE', 'BB', 'BK', 'BE', 'GS', 'REA', 'Active', 0)"),
           Products / Lines, [](int i) { return std::vector<Variant>{Variant(QStringLiteral("GJB%1").arg(i + 1, 6, 10, QLatin1Char('0')))}; });
    w.fill(QStringLiteral("INSERT INTO TBC010 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, "
                          "UnTxSum, Tax, BlnCost, AddupTurnNum, AddupOutInNum) VALUES ('TBC009_5', ?, ?, ?, ?, 'BU', 10, 11.3, 113, 0.13, "
                          "100, 13, 80, ?, 0)"),
           Products, [](int i) {
               // For i = 250 this gives lend-out GJB000003, row 51 and product B251. The returned
               // quantity i % 5 runs from 0 to 4 out of 10, so 6 to 10 pieces stay owed on every
               // line and no product may drop out of the overview.
               const int row = i % Lines + 1;
               return std::vector<Variant>{Variant(QStringLiteral("GJB%1").arg(i / Lines + 1, 6, 10, QLatin1Char('0'))), Variant(row), Variant(row),
                                           Variant(product(i)), Variant(double(i % 5))};
           });
    w.fill(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                          "VALUES ('BB', ?, ?, ?, 80, 8)"),
           Products, [](int i) {
               // Depot and quantity run on different cycles, 5 and 7, so the mix of the two
               // repeats only after 35 products. Quantities range from 0 to 6.
               return std::vector<Variant>{Variant(QStringLiteral("BB%1").arg(i % 5)), Variant(product(i)), Variant(double(i % 7))};
           });
    w.logIn(seed::seeded::SuperUserLoginId);
    auto returns = std::make_unique<TTBC009_6Form>();
    returns->setDataModule(w.dm.get());
    returns->Initialize();
    TTBC009_6BatchForm& batch = returns->BatchForm();
    batch.Initialize();
    batch.resize(900, 560);
    batch.show();
    QApplication::processEvents();
    // Looks the company up by the number stored with the entry, not by its shown text. The index
    // stays valid as long as the list is not refilled.
    const int borrower = batch.BorrowCom->findData(QStringLiteral("BB"));
    bench::Interleaved timing;
    int listed = 0, raw = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            // A Qt combo box signals a change only when its index really changes. The first
            // selection of the borrower can load the overview that way, but selecting it again
            // would do nothing, so later rounds ask for the refresh directly.
            if (batch.BorrowCom->currentIndex() == borrower) batch.RefreshAfterSave();
            else batch.BorrowCom->setCurrentIndex(borrower);
            listed = batch.Overview().RecordCount();
        });
        timing.yardstick([&] {
            // Groups by product and lending company and keeps only lines with something still
            // owed. Each product stands on exactly one line here, so the query yields 20,000 rows,
            // as many as the overview must list.
            raw = w.rawRead(QStringLiteral("SELECT L.PrdWithinNo, M.ComNo, SUM(L.Num - COALESCE(L.AddupTurnNum, 0)) FROM TBC009 M INNER JOIN "
                                           "TBC010 L ON L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo WHERE M.BlKindNo = 'TBC009_5' AND "
                                           "M.BlProcStateNo = 'REA' AND M.CAUnitNo = 'BB' AND L.Num - COALESCE(L.AddupTurnNum, 0) > 0 "
                                           "GROUP BY L.PrdWithinNo, M.ComNo"));
        });
        state.SetIterationTime(t);
    }
    // Checks the count left by the last round. A fast time for an incomplete overview would mean
    // nothing, so the run is marked as failed.
    if (listed != Products) state.SkipWithError("the overview does not list every owed product");
    timing.report(state);
    state.counters["rows_read"] = double(raw);
    state.counters["rows_listed"] = double(listed);
    // The window is reached through a reference obtained from the returns form, so it is closed
    // first and not touched after the reset. The form in turn goes before the world whose data
    // module it uses.
    batch.close();
    returns.reset();
}

// Registers both benchmarks under the backend's name, so one run can hold the same pair for
// several backends. Manual time is needed because the loops set their own iteration time, and the
// fixed three rounds keep ReturnSave far below its 200 lend-outs.
void registerBackend(db::Backend backend, const char* name)
{
    benchmark::RegisterBenchmark((std::string(name) + "/ReturnSave").c_str(), BM_ReturnSave, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark((std::string(name) + "/BatchOverview").c_str(), BM_BatchOverview, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    // With offscreen the forms can be shown on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
