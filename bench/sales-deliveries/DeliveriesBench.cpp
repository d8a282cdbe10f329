// The sales delivery form over a large SQLite account set (the in-process data
// server), as "ratio" to its yardstick in the same process: the list of
// 100,000 deliveries of five lines each with every list state computed
// (approval, stock-out, returns, receipts, invoices, posting, receivable date
// and overdue, rebates, delivery text), against a hand-written aggregate of the
// same bills and lines; and another depot chosen for a delivery of 200 lines
// being entered (each line's cost, lowest and planned price read again),
// against one joined read of the lines' stock, cost and planned prices.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "modules/purchasing/PurchasingModule.h"
#include "modules/sales-deliveries/SalesDeliveriesModule.h"
#include "modules/sales-deliveries/deliveries/TTBC003Form.h"
#include "modules/stock-receipts/StockReceiptsModule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::sales_deliveries;

namespace {

// Fills an account set with generated bills, opens the delivery form on it and times one user
// action against a direct read of the same tables. addBasics comes first, as the bills refer to
// its company, department, employee, customer, unit, depots and products by their fixed keys. Each
// benchmark then adds its own rows and only after that calls openForm, which logs in and shows the
// form. Rows are derived from their index, so tables meet on equal index arithmetic and not on
// stored links.
constexpr int Products = 1000, Depots = 100;

// Counts from 1 and pads to eight digits: index 0 is XH00000001 and index 99999 is XH00100000.
// Tables that belong to a bill must call this with the bill's index, or their rows find no bill.
QString billNo(int i) { return QStringLiteral("XH%1").arg(i + 1, 8, 10, QLatin1Char('0')); }

// Call once per world, before any bills are filled in and before the form is opened.
void addBasics(bench::CustomerWorld& world)
{
    modules::purchasing::registerPurchasingModule();
    modules::stock_receipts::registerStockReceiptsModule();
    registerSalesDeliveriesModule();
    world.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('BC', 'BC', '基准公司', 1)"));
    world.run(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES "
                             "('BD', 'BD', '基准部门', '/BD/', '/基准部门/', 1)"));
    world.run(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('BE', 'BE', '基准员工', 1)"));
    world.run(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) "
                             "VALUES ('BS', 'BS', '基准客户', 1, 1, 1, '2026-01-01')"));
    world.run(QStringLiteral("INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode, NoPath, NamePath, StopUseState) VALUES "
                             "('BU', '个', 'BU', '/BU/', '/个/', 1)"));
    // Depots count from 0 (BK0 to BK99), while the products below count from 1 (B1 to B1000). The
    // fills further down rely on both.
    world.fill(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) "
                              "VALUES (?, ?, ?, 'BC', 1, 1)"),
               Depots, [](int i) {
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

// The delivery form shown to the super user.
std::unique_ptr<TTBC003Form> openForm(bench::CustomerWorld& world)
{
    // The login comes before the form is made, and the data module is set before Initialize. The
    // form gets a plain pointer to the module the world owns, so the world has to outlive the
    // form; both callers declare it first.
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<TTBC003Form>();
    form->setDataModule(world.dm.get());
    form->resize(1000, 700);
    form->Initialize();
    form->show();
    // Handles the events that showing the form has queued, so they do not fall into the first
    // timed round.
    QApplication::processEvents();
    return form;
}

void BM_DeliveryList(benchmark::State& state)
{
    constexpr int Deliveries = 100000, Lines = 5;
    bench::CustomerWorld world;
    addBasics(world);
    // Picked by index % 4, so half of the bills are REA. Bill index 5 is REA in depot BK5 with
    // verification 2 (5 / 4 + 1); index 7 is MAK, the one state here with PutInMark 1.
    const char* const states[] = {"STA", "REA", "REA", "MAK"};
    world.fill(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, RecManNo, "
                              "SquareManTypeNo, BlProcStateNo, BlActStateNo, AccountDt, SquareDtStartDt, PutInMark, LimitPrcExamineMark, "
                              "InvVerifyNo) VALUES ('TBC003', ?, '2026-12-01', '2026-12-01', 'BC', 'BD', 'BE', 'BS', ?, 'BE', 'WLDW', ?, "
                              "'Active', 30, '2026-12-01', ?, 0, ?)"),
               Deliveries, [&](int i) {
                   return std::vector<Variant>{Variant(billNo(i)), Variant(QStringLiteral("BK%1").arg(i % Depots)), Variant(states[i % 4]),
                                               Variant(i % 4 == 3 ? 1 : 0),
                                               i % 4 == 1 ? Variant(QString::number(i / 4 + 1)) : Variant::null()};
               });
    // Every fourth invoiced in its own verification, every second of those finished.
    world.fill(QStringLiteral("INSERT INTO TBB006 (InvVerifyNo, OperationDt, ComNo, SquareManTypeNo, CAUnitNo, BlState) VALUES "
                              "(?, '2026-12-01', 'BC', 'WLDW', 'BS', ?)"),
               Deliveries / 4, [](int i) { return std::vector<Variant>{Variant(i + 1), Variant(i % 2)}; });
    // One invoice for each verification, both numbered i + 1. The sum of 565 is that of a whole
    // bill, five lines of 113.
    world.fill(QStringLiteral("INSERT INTO TBB004 (InvBookNo, InvNo, MakeOutSum, InvVerifyNo, InvStateNo) VALUES ('BB', ?, 565, ?, 'YY')"),
               Deliveries / 4, [](int i) { return std::vector<Variant>{Variant(i + 1), Variant(i + 1)}; });
    // Lines shipped wholly, in part or not; some given back in part.
    world.fill(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, "
                              "UnTxSum, Tax, SaleCost, AddupOutInNum, AddupTurnNum) VALUES ('TBC003', ?, ?, ?, ?, 'BU', 10, 11.3, 113, 0.13, "
                              "100, 13, 80, ?, ?)"),
               Deliveries * Lines, [](int i) {
                   // Five lines in a row make one bill: i = 7 is row 3 of bill index 1 with
                   // product B8. The shipped quantity goes by bill, 0, 5 or 10 of the 10 ordered,
                   // and each line of every seventh bill has 1 given back.
                   const int bill = i / Lines, row = i % Lines + 1;
                   return std::vector<Variant>{Variant(billNo(bill)), Variant(row), Variant(row), Variant(QStringLiteral("B%1").arg(i % Products + 1)),
                                               Variant(double(bill % 3 * 5)), Variant(double(bill % 7 == 0 ? 1 : 0))};
               });
    // Every fifth in the receivables, half of those received; every tenth spends a rebate; every eighth has a text.
    world.fill(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, Sum, NoVerifySum) VALUES ('TBC003', ?, ?, 565, ?)"), Deliveries / 5,
               [](int i) {
                   // The stride has to match the row count, Deliveries / 5 rows at every fifth
                   // bill, so the last index, 99995, still names a bill. Bill index 5 (i = 1)
                   // keeps its full 565 open.
                   return std::vector<Variant>{Variant(billNo(i * 5)), Variant(QStringLiteral("CA%1").arg(i + 1)),
                                               Variant(i % 2 == 0 ? 0.0 : 565.0)};
               });
    world.fill(QStringLiteral("INSERT INTO TBC022 (BlKindNo, BlNo, RowNo, RowMark, BrdClsNo, TxSum, Taxrate, UnTxSum, Tax) VALUES "
                              "('TBC003', ?, 1, 1, 'BB', 11.3, 0.13, 10, 1.3)"),
               Deliveries / 10, [](int i) { return std::vector<Variant>{Variant(billNo(i * 10))}; });
    // The strides of 5, 10 and 8 meet at every fortieth bill, so bill indexes 0, 40, 80 and so on
    // have a receivable, a rebate and a text at once.
    world.fill(QStringLiteral("INSERT INTO TAF311 (BlKindNo, BlNo, ClsNo, AddMessage) VALUES ('TBC003', ?, '1', '送货上门')"), Deliveries / 8,
               [](int i) { return std::vector<Variant>{Variant(billNo(i * 8))}; });
    auto form = openForm(world);
    bench::Interleaved timing;
    int listed = 0, raw = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            // The condition matches every bill filled in above, so the whole list is computed in
            // each round.
            form->Query(QStringLiteral("BlKindNo = 'TBC003'"));
            listed = form->datasetResult.RecordCount();
        });
        // The bills with their line sums and shipped quantities, as one would write them by hand.
        timing.yardstick([&] {
            // The lines are summed per bill before the join, so a bill comes out as one row and
            // not five; the outer join would keep a bill without lines too.
            raw = world.rawRead(QStringLiteral(
                "SELECT B.*, L.TxSum, L.UnTxSum, L.Tax, L.SaleCost, L.OutNum FROM TBC003 B LEFT OUTER JOIN (SELECT BlKindNo, BlNo, "
                "SUM(TxSum) AS TxSum, SUM(UnTxSum) AS UnTxSum, SUM(Tax) AS Tax, SUM(SaleCost) AS SaleCost, SUM(AddupOutInNum) AS OutNum "
                "FROM TBC004 GROUP BY BlKindNo, BlNo) L ON L.BlKindNo = B.BlKindNo AND L.BlNo = B.BlNo WHERE B.BlKindNo = 'TBC003'"));
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["rows_read"] = double(raw);
    state.counters["rows_listed"] = double(listed);
}

void BM_DepotChange(benchmark::State& state)
{
    constexpr int Lines = 200;
    bench::CustomerWorld world;
    addBasics(world);
    // Every product in stock in the first two depots at its own cost, with a planned price in each.
    world.fill(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) VALUES "
                              "('BC', ?, ?, 100, ?, ?)"),
               Products * 2, [](int i) {
                   // Neighbouring indexes are one product in the two depots: i = 6 is B4 in BK0 at
                   // cost 11 with stock worth 1100, i = 7 is B4 in BK1 at cost 12. As the costs of
                   // such a pair always differ, a change of depot gives each line a new cost.
                   const double cost = 5.0 + i % 17;
                   return std::vector<Variant>{Variant(QStringLiteral("BK%1").arg(i % 2)), Variant(QStringLiteral("B%1").arg(i / 2 + 1)),
                                               Variant(cost * 100), Variant(cost)};
               });
    // One price bill for each depot, JJ0 for BK0 and JJ1 for BK1, so the latest planned price is
    // simply the depot's only one.
    world.run(QStringLiteral("INSERT INTO TBB018 (BlNo, ChangePriceDt, DepotNo, ComNo) VALUES ('JJ0', '2026-01-01', 'BK0', 'BC'), "
                             "('JJ1', '2026-01-01', 'BK1', 'BC')"));
    // Paired like the stock rows: B4 is planned at 16 in BK0 and at 17 in BK1, so this price
    // changes with the depot as well.
    world.fill(QStringLiteral("INSERT INTO TBB019 (BlNo, PrdWithinNo, TxPlanPrice) VALUES (?, ?, ?)"), Products * 2, [](int i) {
        return std::vector<Variant>{Variant(QStringLiteral("JJ%1").arg(i % 2)), Variant(QStringLiteral("B%1").arg(i / 2 + 1)),
                                    Variant(10.0 + i % 13)};
    });
    auto form = openForm(world);
    form->Action(QStringLiteral("actAppend"))->Execute();
    TDataSet& master = form->datasetMaster;
    // A dataset takes field values only while it is being edited or appended to.
    if (master.State() == dsBrowse) master.Edit();
    for (const auto& [field, value] : {std::pair{"ComNo", "BC"}, std::pair{"DeptNo", "BD"}, std::pair{"EmpNo", "BE"},
                                       std::pair{"CAUnitNo", "BS"}, std::pair{"DepotNo", "BK0"}})
        master.FieldByName(QString::fromLatin1(field)).SetValue(QString::fromLatin1(value));
    TDataSet& lines = form->datasetDetail;
    for (int i = 0; i < Lines; ++i) {
        lines.Append();
        // Every third product, B1, B4 and so on up to B598. They are all different and have stock
        // and a planned price in both depots.
        lines.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("B%1").arg(i * 3 + 1));
        lines.FieldByName(QStringLiteral("Num")).SetValue(Variant(2));
        lines.FieldByName(QStringLiteral("Price")).SetValue(Variant(Currency::fromInt(30)));
        lines.Post();
    }
    QStringList products;
    // Must name the same products as the lines entered above, or the yardstick reads other rows
    // than the form.
    for (int i = 0; i < Lines; ++i) products << QStringLiteral("'B%1'").arg(i * 3 + 1);
    bench::Interleaved timing;
    int depot = 0, raw = 0;
    for (auto _ : state) {
        // The bill starts in BK0 and the first round picks BK1, so each round is a real change and
        // never sets the depot already chosen.
        depot = 1 - depot;
        const QString chosen = QStringLiteral("BK%1").arg(depot);
        // Just this assignment is timed, so the lines' new values count as far as they are worked
        // out before it returns. The bill is never saved.
        const double t = timing.measure([&] { master.FieldByName(QStringLiteral("DepotNo")).SetValue(chosen); });
        // The lines' stock and cost in the depot with their latest planned price, as one would read them by hand.
        timing.yardstick([&] {
            // Gives one row for each of the 200 products, with the planned price looked up row by
            // row. Passing both texts in one arg call fills the two places at once.
            raw = world.rawRead(QStringLiteral("SELECT S.PrdWithinNo, S.SepDepotStNum, S.StCostPrice, (SELECT P.TxPlanPrice FROM TBB019 P "
                                               "INNER JOIN TBB018 B ON B.BlNo = P.BlNo WHERE B.DepotNo = S.DepotNo AND P.PrdWithinNo = "
                                               "S.PrdWithinNo ORDER BY B.ChangePriceDt DESC LIMIT 1) AS TxPlanPrice FROM TBC017 S WHERE "
                                               "S.ComNo = 'BC' AND S.DepotNo = '%1' AND S.PrdWithinNo IN (%2)")
                                    .arg(chosen, products.join(u',')));
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["rows_read"] = double(raw);
    state.counters["lines"] = double(lines.RecordCount());
}

} // namespace

BENCHMARK(BM_DeliveryList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// Ten rounds change to each of the two depots five times.
BENCHMARK(BM_DepotChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

ORVIA_WIDGET_BENCH_MAIN()
