// A transfer of 500 lines saved through the form and the in-process data
// server (its rows, the out-leg and the in-leg of every product booked in
// the save's batch), as "ratio" to the raw inserts of the same bill and
// lines sent by hand through the same data server in one transaction, plus
// an update of both depots' stock row per line on the server's connection. The lines are typed before the clock starts; each round's bill is
// deleted again after it.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "modules/lending/LendingModule.h"
#include "modules/lending/transfers/TTBC007Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QApplication>

using namespace orvia;

namespace {

// Also the number of products: line i of the transfer carries product B(i + 1), so no product
// appears twice on a bill.
constexpr int Lines = 500;

// Each round types a transfer, measures its posting, counts the ledger rows, deletes the bill and
// only then runs the yardstick. Both ways of saving thus start without the other's bill in the
// tables.
void BM_TransferSave(benchmark::State& state)
{
    bench::AccountSetWorld world([] { modules::lending::registerLendingModule(); });
    world.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('BC', 'BC', '基准公司', 1); "
                             "INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES ('BD', 'BD', '基准部门', '/BD/', '/基准部门/', 1); "
                             "INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('BE', 'BE', '基准员工', 1); "
                             "INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode, NoPath, NamePath, StopUseState) VALUES ('BU', '个', 'BU', '/BU/', '/个/', 1); "
                             "INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                             "('BK1', 'BK1', '基准一库', 'BC', 1, 1), ('BK2', 'BK2', '基准二库', 'BC', 1, 1)"));
    world.fill(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, StopUseState) VALUES (?, ?, ?, 'BU', 1)"), Lines,
               [](int i) {
                   const QString no = QStringLiteral("B%1").arg(i + 1);
                   return std::vector<Variant>{Variant(no), Variant(no), Variant(QStringLiteral("基准商品%1").arg(i + 1))};
               });
    // Only the sending depot is stocked at the start: 1,000 pieces worth 10,000 for each product,
    // a unit cost of 10. A transfer takes 2 of them, so the stock lasts for far more rounds than
    // are run.
    world.fill(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) VALUES ('BC', 'BK1', ?, 1000, 10000, 10)"),
               Lines, [](int i) { return std::vector<Variant>{Variant(QStringLiteral("B%1").arg(i + 1))}; });
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<modules::lending::TTBC007Form>();
    // The form works on the world's data module without owning it. It is declared after the world
    // and is therefore destroyed first.
    form->setDataModule(world.dm.get());
    form->resize(1000, 700);
    form->Initialize();
    form->show();
    QApplication::processEvents();
    bench::Interleaved timing;
    int booked = 0;
    for (auto _ : state) {
        form->Action(QStringLiteral("actAppend"))->Execute();
        for (const auto& [field, value] : {std::pair{"ComNo", "BC"}, {"DeptNo", "BD"}, {"EmpNo", "BE"}, {"OutDepotNo", "BK1"}, {"InDepotNo", "BK2"}}) {
            // Reopens the master for editing if it is found in browse state, so that the value
            // goes into an open record.
            if (form->datasetMaster.State() == dsBrowse) form->datasetMaster.Edit();
            form->datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(QString::fromLatin1(value));
        }
        form->datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).SetValue(QStringLiteral("TBC007_1"));
        for (int i = 0; i < Lines; ++i) {
            form->datasetDetail.Append();
            form->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("B%1").arg(i + 1));
            form->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(2));
            form->datasetDetail.Post();
        }
        // Only the post action is inside the clock. The time is kept in t and reported at the end
        // of the round, after the clean-up and the yardstick.
        const double t = timing.measure([&] { form->Action(QStringLiteral("actPost"))->Execute(); });
        // Has to be read before the bill is deleted, while its bookings can still be counted as
        // the save left them. The count covers both kinds and is the number reported as
        // ledger_rows.
        booked = world.rawRead(QStringLiteral("SELECT * FROM StockLedger WHERE BlKindNo IN ('TBC007', 'TBC007_1')"));
        // The condition matches every bill, and First then picks the one to delete. That works
        // because each round removes both its own bill and RAW1, which leaves the bill just saved
        // as the only one this benchmark has in the table.
        form->Query(QStringLiteral("1=1"));
        form->datasetResult.First();
        form->Action(QStringLiteral("actDelete"))->Execute();
        // The same rows sent by hand through the same data server, in one transaction.
        timing.yardstick([&] {
            TADOConnection& conn = world.dm->DBConn;
            // Holds the master and its 500 lines together, so they become permanent with one
            // commit instead of 501.
            TADOTransaction tx(conn);
            bills::execute(conn, QStringLiteral("INSERT INTO TBC007 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, OutDepotNo, InDepotNo, "
                                                "BlProcStateNo, BlActStateNo) VALUES ('TBC007', 'RAW1', '2026-12-01', 'BC', 'BD', 'BE', 'BK1', 'BK2', "
                                                "'END', 'Active')"),
                           {});
            for (int i = 0; i < Lines; ++i) {
                const QString product = QStringLiteral("B%1").arg(i + 1);
                // The row number and the row mark are bound under two names although both hold i +
                // 1. The cost of 20 is 2 pieces at the stock's unit cost of 10.
                bills::execute(conn, QStringLiteral("INSERT INTO TBC008 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, MovCost) "
                                                    "VALUES ('TBC007', 'RAW1', :Row, :Row2, :Prd, 'BU', 2, 20)"),
                               {{QStringLiteral("Row"), i + 1}, {QStringLiteral("Row2"), i + 1}, {QStringLiteral("Prd"), product}});
            }
            // Commits before the stock update, which runs on another connection and is not part of
            // this transaction.
            tx.commit();
            // The stock rows are the server's own (clients may not write them): updated on its connection.
            world.fill(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = SepDepotStNum + ?, SepDepotStCost = SepDepotStCost + ? "
                                      "WHERE ComNo = 'BC' AND DepotNo = ? AND PrdWithinNo = ?"),
                       2 * Lines, [](int i) {
                           // Two updates per line: even i takes from BK1, odd i adds to BK2, and i
                           // / 2 names the product. So i = 0 and i = 1 move 2 pieces worth 20 of
                           // B1 from one depot to the other, and i = 999 ends with B500 in BK2.
                           const bool out = i % 2 == 0;
                           return std::vector<Variant>{Variant(out ? -2.0 : 2.0), Variant(out ? -20.0 : 20.0),
                                                       Variant(out ? QStringLiteral("BK1") : QStringLiteral("BK2")), Variant(QStringLiteral("B%1").arg(i / 2 + 1))};
                       });
        });
        // Frees the fixed number RAW1 for the next round and keeps the bill out of the form's
        // query. It stands outside the yardstick so that the clean-up is not counted.
        world.run(QStringLiteral("DELETE FROM TBC008 WHERE BlNo = 'RAW1'; DELETE FROM TBC007 WHERE BlNo = 'RAW1'"));
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["ledger_rows"] = double(booked);
}

} // namespace

// Manual time makes the result the posting alone, without the typing, the deletes or the yardstick
// that fill the rest of each round.
BENCHMARK(BM_TransferSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

ORVIA_WIDGET_BENCH_MAIN()
