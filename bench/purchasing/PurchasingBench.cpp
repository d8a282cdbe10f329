// The purchasing forms over large account sets (SQLite, the in-process data
// server), each as "ratio" to the plain work it cannot beat, in the same
// process:
//
// - the order list of 100,000 orders of this month under the default month
//   condition and the ordinary operator's data rights, against a raw read of
//   VBA001;
// - the recent purchase prices a new order reads (over 100,000 approved
//   order lines of 5,000 products) and a line priced from them, against a raw
//   grouped maximum of the lines;
// - an order of 500 lines made from 500 plan lines saved through the rule
//   (the link rows and the plan lines' ordered quantities written in the
//   save), against prepared inserts of the same rows plus 500 UPDATEs of the
//   plan lines;
// - "按库存量补货" over 100,000 products with stock, plan, order and
//   requisition rows, against a raw grouped sum of the same rows.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/purchasing/PurchasingModule.h"
#include "modules/purchasing/orders/TTBA001Form.h"
#include "modules/purchasing/picking/TTBA013_DepotImportForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QCheckBox>

using namespace orvia;
using namespace orvia::modules::purchasing;

namespace {

// The seeded company, department, buyer, supplier, unit and order type.
const QString Company = QStringLiteral("01"), Department = QStringLiteral("030101"), Buyer = QStringLiteral("0003"),
              Supplier = QStringLiteral("0011"), Unit = QStringLiteral("2");

// Adds purchasing rows to the account set by plain inserts. No form rule runs on them, so these
// methods must themselves keep totals, row marks and states consistent. Products come first,
// because the order and plan lines refer to them by number.
class PurchasingWorld : public bench::AccountSetWorld {
public:
    // The registration is handed to the base as a function because the base is fully constructed
    // before this constructor's body would run.
    PurchasingWorld() : AccountSetWorld([] { registerPurchasingModule(); }) {}

    // Products B0 … B(count - 1), bought at 13 % with a minimum stock of 10.
    void addProducts(int count)
    {
        // The minimum stock of 10 is what the replenishment run compares against. Number and code
        // differ on purpose of lookup: product B7 has the code BC7.
        fill(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, Taxrate, StopUseState, HomemadeMark, "
                            "MinStock) VALUES (?, ?, ?, ?, 0.13, 1, 0, 10)"),
             count, [](int i) {
                 return std::vector<Variant>{Variant(QStringLiteral("B%1").arg(i)), Variant(QStringLiteral("BC%1").arg(i)),
                                             Variant(QStringLiteral("采购商品%1").arg(i)), Variant(Unit)};
             });
    }
    // Orders of the supplier, `day(i)` each, in the state, with `lines` lines of product B(line % products).
    void addOrders(const QString& prefix, int orders, int lines, int products, const QString& state,
                   const std::function<QDate(int)>& day)
    {
        // The headers are written before their lines. The operation date and the bill date are
        // both the day given for the order.
        fill(QStringLiteral("INSERT INTO TBA001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, SquareManTypeNo, "
                            "DepotNo, RecManNo, BlProcStateNo, BlActStateNo, OperationTypeNo, StrideComOrderMark) "
                            "VALUES ('TBA001', ?, ?, ?, ?, ?, ?, ?, 'WLDW', '1', ?, ?, 'Active', 'TBA001_1', 0)"),
             orders, [&](int i) {
                 const QString date = day(i).toString(Qt::ISODate);
                 return std::vector<Variant>{Variant(prefix + QString::number(i)), Variant(date), Variant(date), Variant(Company),
                                             Variant(Department), Variant(Buyer), Variant(Supplier), Variant(Buyer), Variant(state)};
             });
        fill(QStringLiteral("INSERT INTO TBA002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, "
                            "Taxrate, UnTxSum, Tax, AddupTurnNum) VALUES ('TBA001', ?, ?, ?, ?, ?, 2, ?, ?, 0.13, ?, ?, 0)"),
             orders * lines, [&](int i) {
                 // The index runs through all lines of all orders. With 50 lines per order, i =
                 // 123 is row 24 of order 2, and the product also follows this running index, not
                 // the row.
                 const int row = i % lines + 1;
                 const Currency price = Currency::fromScaled(int64_t(10000 + i % 977 * 100));
                 // The factor 2 is the quantity written into the statement above. The two must
                 // change together.
                 const Currency sum = price * Currency::fromInt(2);
                 return std::vector<Variant>{Variant(prefix + QString::number(i / lines)), Variant(row), Variant(row),
                                             Variant(QStringLiteral("B%1").arg(i % products)), Variant(Unit), Variant(price),
                                             Variant(sum), Variant(sum), Variant(Currency())};
             });
    }
    // An approved plan of `lines` lines of B0 …, `num` each, from the supplier at 12.
    void addPlan(const QString& no, int lines, double num)
    {
        // A single header, so the index is not used. The plan is written in the state REA.
        fill(QStringLiteral("INSERT INTO TBA013 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, OperationEmpNo, RecManNo, RecDt, "
                            "OperationTypeNo, BlProcStateNo, BlActStateNo) VALUES ('TBA013', ?, ?, ?, ?, ?, ?, ?, 'TBA013_1', 'REA', "
                            "'Active')"),
             1, [&](int) {
                 const QString today = BusinessClock::currentDate().toString(Qt::ISODate);
                 return std::vector<Variant>{Variant(no), Variant(today), Variant(Company), Variant(Department), Variant(Buyer),
                                             Variant(Buyer), Variant(today)};
             });
        // The ordered quantity and sum start at 0, not null, because later updates add to them and
        // null plus one stays null in SQL. Line i holds product i under row mark i + 1, which the
        // order made from the plan relies on.
        fill(QStringLiteral("INSERT INTO TBA014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, "
                            "SquareManNo, SquareManTypeNo, AddupTurnNum, AddupTurnTxSum) VALUES ('TBA013', ?, ?, ?, ?, ?, ?, 12, ?, ?, 2, "
                            "0, 0)"),
             lines, [&](int i) {
                 // The sum is the quantity times the fixed price of 12, so 1,000 pieces give
                 // 12,000.
                 return std::vector<Variant>{Variant(no), Variant(i + 1), Variant(i + 1), Variant(QStringLiteral("B%1").arg(i)),
                                             Variant(Unit), Variant(num), Variant(Currency::fromInt(12) * Currency::fromDouble(num)),
                                             Variant(Supplier)};
             });
    }
};

// Opens a form of the given type at one common window size, so that the benchmarks lay out the
// same area.
template <class Form>
std::unique_ptr<Form> open(TDM& dm, int object)
{
    return bench::openForm<Form>(dm, object, QSize(1000, 700));
}

// Fixes the name of the reported counter. The work and the yardstick return a number of rows, and
// the optional last function prepares a round.
void timeBeside(benchmark::State& state, const std::function<int()>& work, const std::function<int()>& yardstick,
                const std::function<void()>& before = {})
{
    bench::timeBeside(state, work, yardstick, before, "rows_given");
}

// Shared by the three benchmarks that open the order form.
constexpr int OrderObject = 2101;

// Loads one month's orders and runs the list as an ordinary operator, whose data rights become
// part of the query. The other benchmarks here log in as the super user.
void BM_PurchaseOrderList(benchmark::State& state)
{
    constexpr int Orders = 100000;
    PurchasingWorld world;
    world.addProducts(1000);
    // Every order of this month, spread over its days up to today.
    const QDate today = BusinessClock::currentDate();
    // On the 17th the remainder runs from 0 to 16, so the dates go from today back to the 1st and
    // stay within the month. On the 1st, all orders fall on that day.
    world.addOrders(QStringLiteral("DL"), Orders, 1, 1000, QStringLiteral("STA"),
                    [&](int i) { return today.addDays(-(i % today.day())); });
    // The login has to be this operator's, because it decides whose rights the query applies.
    world.logIn(seed::seeded::OperatorLoginId);
    auto form = open<TTBA001Form>(*world.dm, OrderObject);

    timeBeside(
        state,
        [&] {
            // The form's own query is called, so building the month and rights conditions is timed
            // together with the reading.
            form->QueryWithRights();
            return form->datasetResult.RecordCount();
        },
        [&] { return world.rawRead(QStringLiteral("SELECT * FROM VBA001")); });
}

// Times a new order up to its first priced line. The order is not saved, so the rounds work on the
// same purchase history.
void BM_RecentPrices(benchmark::State& state)
{
    // 2,000 orders of 50 lines make 100,000 lines, which is 20 purchases for each of the 5,000
    // products.
    constexpr int Orders = 2000, Lines = 50, Products = 5000;
    PurchasingWorld world;
    world.addProducts(Products);
    const QDate today = BusinessClock::currentDate();
    // The orders are spread over the last 300 days, from today to 299 days back, so a product's
    // purchases have different dates.
    world.addOrders(QStringLiteral("DR"), Orders, Lines, Products, QStringLiteral("REA"), [&](int i) { return today.addDays(-(i % 300)); });
    // A value of 1 marks a row as in use, as it does for the products. The row is changed before
    // the login and before the form opens, so both find it in place.
    world.run(QStringLiteral("UPDATE TAS115 SET StopUseState = 1 WHERE FunctionNo = '7'"));
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = open<TTBA001Form>(*world.dm, OrderObject);

    timeBeside(
        state,
        [&] {
            form->Action(QStringLiteral("actAppend"))->Execute();
            form->datasetDetail.Append();
            form->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("B4321"));
            form->datasetDetail.Post();
            // Gives 1 when the line received a price and 0 when the price stayed zero, so the
            // reported number shows whether the lookup worked.
            return form->datasetDetail.FieldByName(QStringLiteral("Price")).AsCurrency() == Currency() ? 0 : 1;
        },
        [&] { return world.rawRead(QStringLiteral("SELECT PrdWithinNo, MAX(ID) FROM TBA002 GROUP BY PrdWithinNo")); },
        [&] {
            // The previous round left its order unsaved, and it must be cancelled before a new one
            // can be started. When no order is open there is nothing to cancel.
            if (form->GetFormState() != FormStates::Append) return;
            // The answer is set before the action runs, because the confirmation is asked during
            // the cancel and no user is there to reply.
            world.boxes.answers = {IDOK};
            form->Action(QStringLiteral("actCancel"))->Execute();
        });
}

// Enters an order of 500 lines taken from a plan and times its save alone. The yardstick then
// writes the same kinds of rows with prepared statements.
void BM_OrderFromPlanLines(benchmark::State& state)
{
    constexpr int Lines = 500;
    PurchasingWorld world;
    world.addProducts(Lines);
    // With 1,000 pieces planned per line and one ordered at a time, five rounds of form and
    // yardstick use 10 pieces, so no line runs out.
    world.addPlan(QStringLiteral("JHB"), Lines, 1000);
    // The order type is removed and written again, so exactly these values hold whether or not the
    // account set already had it.
    world.run(QStringLiteral("DELETE FROM TAF080 WHERE OperationTypeNo = 'TBA001_B'"));
    world.run(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                             "VALUES ('TBA001_B', 'JH', '计划采购', 'TBA001', 1)"));
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = open<TTBA001Form>(*world.dm, OrderObject);
    // Numbers the yardstick's orders, so that a new round does not repeat an order number.
    int raw = 0;

    bench::Interleaved timing;
    for (auto _ : state) {
        // The order as the plan-picking dialog leaves it: one line per plan line, a piece each.
        form->Action(QStringLiteral("actAppend"))->Execute();
        TDataSet& master = form->datasetMaster;
        master.Edit();
        master.FieldByName(QStringLiteral("CAUnitNo")).SetValue(Supplier);
        master.FieldByName(QStringLiteral("ComNo")).SetValue(Company);
        master.FieldByName(QStringLiteral("DeptNo")).SetValue(Department);
        master.FieldByName(QStringLiteral("EmpNo")).SetValue(Buyer);
        // The header names the kind of bill the order comes from, and the operation type on the
        // next line is the one inserted above. The lines repeat the kind together with the exact
        // plan line.
        master.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(QStringLiteral("TBA013"));
        master.FieldByName(QStringLiteral("OperationTypeNo")).SetValue(QStringLiteral("TBA001_B"));
        for (int i = 0; i < Lines; ++i) {
            TDataSet& lines = form->datasetDetail;
            lines.Append();
            lines.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("B%1").arg(i));
            // One piece at a price of 12 gives the sum of 12 set below, in agreement with the
            // plan's price.
            lines.FieldByName(QStringLiteral("Num")).SetValue(Variant(1));
            lines.FieldByName(QStringLiteral("Price")).SetValue(Variant(Currency::fromInt(12)));
            lines.FieldByName(QStringLiteral("TxSum")).SetValue(Variant(Currency::fromInt(12)));
            // Kind, bill number and row mark together identify the plan line. Row marks start at
            // 1, so line i points to mark i + 1, which holds the same product.
            lines.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(QStringLiteral("TBA013"));
            lines.FieldByName(QStringLiteral("ShiftToBlNo")).SetValue(QStringLiteral("JHB"));
            lines.FieldByName(QStringLiteral("ShiftToBlRowMark")).SetValue(Variant(i + 1));
            lines.Post();
        }
        // Old messages are dropped so that the last one after the save belongs to this save and
        // can explain a failure.
        world.boxes.requests.clear();
        // The save alone is measured. Entering the 500 lines above is preparation and stays out of
        // the time.
        const double t = timing.measure([&] { form->Action(QStringLiteral("actPost"))->Execute(); });
        // A refused save leaves the form out of browsing. The run then ends with the last message
        // shown, since a further round would start on an unsaved order.
        if (form->GetFormState() != FormStates::Browse) {
            state.SkipWithError(world.boxes.requests.isEmpty() ? "the order was not saved"
                                                               : qPrintable(world.boxes.requests.last().text));
            return;
        }
        const QString no = QStringLiteral("RAW%1").arg(raw++);
        // Writes one header, 500 lines, 500 links and 500 plan updates: 1,501 executions of four
        // prepared statements in one transaction.
        timing.yardstick([&] {
            db::Transaction tx(*world.direct);
            auto order = world.direct->prepare(QStringLiteral(
                "INSERT INTO TBA001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, SquareManTypeNo, RecManNo, "
                "BlProcStateNo, BlActStateNo, OperationTypeNo, ShiftToBlKindNo, StrideComOrderMark) VALUES ('TBA001', ?, ?, ?, ?, ?, ?, "
                "?, 'WLDW', ?, 'STA', 'Active', 'TBA001_B', 'TBA013', 0)"));
            const QString today = BusinessClock::currentDate().toString(Qt::ISODate);
            order->execute(std::vector<Variant>{Variant(no), Variant(today), Variant(today), Variant(Company), Variant(Department),
                                                Variant(Buyer), Variant(Supplier), Variant(Buyer)});
            // The amounts are constants that agree with each other: 12 including 13 % tax is 10.62
            // without it, and the tax is 1.38.
            auto line = world.direct->prepare(QStringLiteral(
                "INSERT INTO TBA002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, UnTxSum, "
                "Tax, AddupTurnNum, ShiftToBlKindNo, ShiftToBlNo, ShiftToBlRowMark) VALUES ('TBA001', ?, ?, ?, ?, ?, 1, 12, 12, 0.13, "
                "10.62, 1.38, 0, 'TBA013', 'JHB', ?)"));
            // A link row ties one plan line to one order line with the quantity taken, here one
            // piece.
            auto link = world.direct->prepare(QStringLiteral(
                "INSERT INTO TBA017 (PlanBN, PlanRowMark, StockBN, StockRowMark, StockNum) VALUES ('JHB', ?, ?, ?, 1)"));
            // The update adds to the stored values instead of setting them, so pieces ordered in
            // earlier rounds and through the form are kept.
            auto planLine = world.direct->prepare(QStringLiteral(
                "UPDATE TBA014 SET AddupTurnNum = AddupTurnNum + 1, AddupTurnTxSum = AddupTurnTxSum + 12 "
                "WHERE BlKindNo = 'TBA013' AND BlNo = 'JHB' AND RowMark = ?"));
            for (int i = 0; i < Lines; ++i) {
                line->execute(std::vector<Variant>{Variant(no), Variant(i + 1), Variant(i + 1), Variant(QStringLiteral("B%1").arg(i)),
                                                   Variant(Unit), Variant(i + 1)});
                // The first mark is the plan's and the second the order's. They are equal because
                // both bills list the products in the same order.
                link->execute(std::vector<Variant>{Variant(i + 1), Variant(no), Variant(i + 1)});
                planLine->execute(std::vector<Variant>{Variant(i + 1)});
            }
            // The commit is inside the yardstick, so the cost of making the rows permanent is
            // counted. Without it the transaction would not be completed.
            tx.commit();
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    // Form and yardstick write to the same link table. At 500 links each per round, five rounds
    // come to 5,000.
    state.counters["links"] = double(world.rawRead(QStringLiteral("SELECT * FROM TBA017")));
    // This counts plan lines, not pieces. The rounds order from the same 500 lines, so the number
    // does not grow with them.
    state.counters["ordered"] = double(world.rawRead(QStringLiteral("SELECT * FROM TBA014 WHERE AddupTurnNum > 0")));
}

// Loads stock for all products and open orders, plans and requisitions for part of them, then
// times the dialog's query over the whole.
void BM_ReplenishByStock(benchmark::State& state)
{
    // 1,000 bills of 20 lines give 20,000 lines of each kind, a fifth of the products.
    constexpr int Products = 100000, Bills = 1000, Lines = 20;
    PurchasingWorld world;
    world.addProducts(Products);
    // Stock of every product; orders, plans and requisitions of a fifth of them each.
    world.fill(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES (?, '1', ?, ?)"), Products, [](int i) {
        // Stock runs from 0 to 19 in turn. Against the minimum stock of 10, half of the products
        // are below it on stock alone.
        return std::vector<Variant>{Variant(Company), Variant(QStringLiteral("B%1").arg(i)), Variant(i % 20)};
    });
    const QDate today = BusinessClock::currentDate();
    // These lines fall on products B0 to B19999 with two pieces each.
    world.addOrders(QStringLiteral("DS"), Bills, Lines, Products, QStringLiteral("REA"), [&](int) { return today; });
    world.fill(QStringLiteral("INSERT INTO TBA013 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, OperationEmpNo, RecManNo, RecDt, "
                              "OperationTypeNo, BlProcStateNo, BlActStateNo) VALUES ('TBA013', ?, ?, ?, ?, ?, ?, ?, 'TBA013_1', 'REA', "
                              "'Active')"),
               Bills, [&](int i) {
                   const QString day = today.toString(Qt::ISODate);
                   return std::vector<Variant>{Variant(QStringLiteral("JS%1").arg(i)), Variant(day), Variant(Company), Variant(Department),
                                               Variant(Buyer), Variant(Buyer), Variant(day)};
               });
    world.fill(QStringLiteral("INSERT INTO TBA014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupTurnNum) "
                              "VALUES ('TBA013', ?, ?, ?, ?, ?, 5, 1)"),
               Bills * Lines, [&](int i) {
                   const int row = i % Lines + 1;
                   return std::vector<Variant>{Variant(QStringLiteral("JS%1").arg(i / Lines)), Variant(row), Variant(row),
                                               Variant(QStringLiteral("B%1").arg((i * 7 + 20000) % Products)), Variant(Unit)};
               });
    world.fill(QStringLiteral("INSERT INTO TBA010 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, OperationEmpNo, OperationTypeNo, "
                              "BlProcStateNo, BlActStateNo) VALUES ('TBA010', ?, ?, ?, ?, ?, 'TBA010_1', 'REA', 'Active')"),
               Bills, [&](int i) {
                   return std::vector<Variant>{Variant(QStringLiteral("QS%1").arg(i)), Variant(today.toString(Qt::ISODate)),
                                               Variant(Company), Variant(Department), Variant(Buyer)};
               });
    world.fill(QStringLiteral("INSERT INTO TBA011 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num) "
                              "VALUES ('TBA010', ?, ?, ?, ?, ?, 3)"),
               Bills * Lines, [&](int i) {
                   const int row = i % Lines + 1;
                   return std::vector<Variant>{Variant(QStringLiteral("QS%1").arg(i / Lines)), Variant(row), Variant(row),
                                               Variant(QStringLiteral("B%1").arg((i * 11 + 40000) % Products)), Variant(Unit)};
               });
    world.logIn(seed::seeded::SuperUserLoginId);
    TTBA013_DepotImportForm dialog(world.dm->DBConn, nullptr);
    dialog.show();
    QApplication::processEvents();
    // The company and both boxes are set once before timing, so the rounds run the same query. The
    // company must match the '01' written in the raw statement.
    dialog.ComBox->SetValue(Company);
    dialog.JHCheckbox->setChecked(true);
    dialog.CGCheckBox->setChecked(true);

    timeBeside(
        state,
        [&] {
            dialog.Query();
            return dialog.Rows.RecordCount();
        },
        [&] {
            // UNION ALL keeps equal rows, which a plain UNION would merge and so lose quantities.
            // Orders and plans count with what is still open. Of the rows loaded here, B4000 has
            // stock 0, an order of 2 and a plan of 5 - 1 = 4, so its sum is 6.
            return world.rawRead(QStringLiteral(
                "SELECT PrdWithinNo, SUM(Num) FROM (SELECT PrdWithinNo, SepDepotStNum AS Num FROM TBC017 WHERE ComNo = '01' "
                "UNION ALL SELECT PrdWithinNo, Num FROM TBA011 UNION ALL SELECT PrdWithinNo, Num - AddupTurnNum FROM TBA014 "
                "UNION ALL SELECT PrdWithinNo, Num - AddupTurnNum FROM TBA002) S GROUP BY PrdWithinNo"));
        });
}

} // namespace

// The benchmarks here report the time they set themselves, because their loops also run a
// yardstick. Five fixed rounds keep the large account sets from being queried an open number of
// times.
BENCHMARK(BM_PurchaseOrderList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RecentPrices)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
// More rounds would also use more of the plan: each takes two pieces from every plan line, one by
// the form and one by the yardstick.
BENCHMARK(BM_OrderFromPlanLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReplenishByStock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

ORVIA_WIDGET_BENCH_MAIN()
