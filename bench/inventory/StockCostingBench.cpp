// The monthly stock costing over 1,000,000 stock moves (10,000 products, 50
// depots, one company, three months, one in five an issue), on SQLite and,
// when ORVIA_PG_HOST names a server, PostgreSQL, through the in-process data
// server as the costing dialog runs it, as "ratio" to its yardstick in the
// same run: the month's moves read raw in (product, depot, date, ID) order
// with the opening balances and costed by a plain loop. Beside it the balance
// and value of every product and depot at a date through "StockBalanceAt",
// against a raw grouped read. Each checks that its totals equal the
// yardstick's, so a run that does no work fails.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"

#include "database/procedures/stock/StockCosting.h"
#include "framework/data/bills/BillSql.h"
#include "modules/inventory-reports/InventoryReportsModule.h"
#include "modules/inventory-reports/costing/CostingMonth.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <cmath>
#include <unordered_map>

using namespace orvia;

namespace {

// 10,000 products in 50 depots make 500,000 stock rows, so 1,000,000 moves give each exactly two.
constexpr int Moves = 1000000, Products = 10000, Depots = 50;
// Handed to the procedures as a parameter, while the SQL texts spell 'BC' out; the two must stay
// equal.
const QString Company = QStringLiteral("BC");

// Move i: stock row i mod 500,000 (product, depot), its n-th move for n = i / 500,000;
// days spread over January to March 2024; every fifth an issue of 1, else a receipt of 10.
QString dayOf(int i) { return QStringLiteral("2024-%1-%2 10:00:00").arg(i % 3 + 1, 2, 10, QLatin1Char('0')).arg(i / 3 % 28 + 1, 2, 10, QLatin1Char('0')); }

// Fills the company and its moves before the costing parameters are inserted and the login is
// made. The rows depend on i alone, so each backend is given the same data.
void fillMoves(bench::AccountSetWorld& world)
{
    world.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, StartAccountDt) VALUES ('BC', 'BC', '基准公司', 1, "
                             "'2024-01-01 00:00:00')"));
    world.fill(QStringLiteral("INSERT INTO TBC030 (BlKindNo, BlNo, RowMark, LegNo, ComNo, DepotNo, PrdWithinNo, OperationDt, MIOMark, Num, CostSum, "
                              "CostState) VALUES (?, ?, 1, 1, 'BC', ?, ?, ?, ?, ?, ?, 0)"),
               Moves, [](int i) {
                   // Depot and product come from one number: key 123 is depot D23 (123 % 50) of
                   // product P2 (123 / 50).
                   const int key = i % (Products * Depots);
                   // The remainder by 5 marks candidates only; the first 500,000 moves stay
                   // receipts. As 500,000 leaves 2 by 3, a stock row first moved in January has
                   // its second move in March, so an issue in March finds the 10 received in
                   // January.
                   const bool issue = i % 5 == 4;
                   // Each stock row's first move comes in, so the month never costs from nothing.
                   const bool out = issue && i >= Products * Depots;
                   // Num is stored without a sign and MIOMark carries it, which is why balances
                   // are summed as MIOMark * Num. An issue starts with cost 0, the value the
                   // costing has to replace; receipts get costs that vary with i % 997.
                   return std::vector<Variant>{Variant(out ? QStringLiteral("TBC028") : QStringLiteral("TBC001")), Variant(QStringLiteral("B%1").arg(i)),
                                               Variant(QStringLiteral("D%1").arg(key % Depots)), Variant(QStringLiteral("P%1").arg(key / Depots)),
                                               Variant(dayOf(i)), Variant(out ? -1 : 1), Variant(out ? 1.0 : 10.0),
                                               Variant(Currency::fromScaled(out ? 0 : 1000000 + (i % 997) * 100))};
               });
}

// Quantity and value of one depot's product, used both for the openings and for the running stock
// inside the loop.
struct Held {
    double quantity = 0;
    Currency value;
};

// The yardstick: the month's moves read raw in order, the openings grouped, a plain loop costing each
// issue at what is held when it goes (moving) or at the key's opening and month's receipts (monthly).
Currency costByLoop(bench::AccountSetWorld& world, const QString& first, const QString& next, int& lines, bool monthly = false)
{
    // Keyed "depot|product", the same text the loop over the month's moves builds; the two must be
    // put together in the same order.
    std::unordered_map<QString, Held> opening;
    // Strictly before the first day, so that no move counts both in the opening and in the month.
    auto before = world.direct->query(QStringLiteral("SELECT DepotNo, PrdWithinNo, SUM(MIOMark * Num), SUM(MIOMark * CostSum) FROM TBC030 WHERE "
                                                     "ComNo = 'BC' AND OperationDt < '%1' GROUP BY DepotNo, PrdWithinNo").arg(first));
    while (before->next())
        opening[before->getString(0) + u'|' + before->getString(1)] = {before->getDouble(2), before->isNull(3) ? Currency() : before->getCurrency(3)};
    // Sorting by product and depot keeps a key's moves together, so one pass is enough; date and
    // then ID settle which of its moves is costed first.
    auto rows = world.direct->query(QStringLiteral("SELECT ID, DepotNo, PrdWithinNo, MIOMark, Num, CostSum FROM TBC030 WHERE ComNo = 'BC' AND "
                                                   "OperationDt >= '%1' AND OperationDt < '%2' ORDER BY PrdWithinNo, DepotNo, OperationDt, ID")
                                        .arg(first, next));
    struct Move {
        int direction;
        double num;
        Currency cost;
    };
    // Holds one key's moves until the key changes: the monthly way needs the month's receipts
    // summed before it can cost even the first issue.
    std::vector<Move> keyMoves;
    Held held;
    Currency issued;
    // Costs the buffered key and adds to issued. An issue's stored cost is read with the rows but
    // never used, so the result is the same whether or not the costing has already written it.
    const auto costKey = [&] {
        // The copy starts as the opening. In monthly mode the receipts are added to it and it then
        // stays fixed, while held goes on changing with each move.
        Held base = held;
        if (monthly)
            for (const Move& m : keyMoves)
                if (m.direction > 0) {
                    base.quantity += m.num;
                    base.value += m.cost;
                }
        for (const Move& m : keyMoves) {
            if (m.direction > 0) {
                held.quantity += m.num;
                held.value += m.cost;
                continue;
            }
            // An issue that leaves nothing, to four decimals, takes the whole remaining value, so
            // no remnant stays on an empty stock. Otherwise, with 10 held at value V and 1 issued,
            // the moving way asks costShare(V, 1, 10); after a receipt of 10 worth W in the month,
            // the monthly way asks costShare(V + W, 1, 20).
            const Currency cost = std::llround((held.quantity - m.num) * 10000) == 0
                                      ? held.value
                                      : monthly ? procedures::costShare(base.value, m.num, base.quantity) : procedures::costShare(held.value, m.num, held.quantity);
            held.quantity -= m.num;
            // Kept up in monthly mode too, because the test for an emptied stock and the value it
            // takes both read held.
            held.value -= cost;
            issued += cost;
        }
        keyMoves.clear();
    };
    QString current;
    lines = 0;
    while (rows->next()) {
        const QString key = rows->getString(1) + u'|' + rows->getString(2);
        if (key != current) {
            // Has to run before held is replaced, as it still works on the previous key's opening.
            // On the first row the buffer is empty and nothing happens.
            costKey();
            current = key;
            // A product first received in this month has no opening and starts from zero.
            const auto o = opening.find(key);
            held = o == opening.end() ? Held{} : o->second;
        }
        keyMoves.push_back({rows->getInt64(3) > 0 ? 1 : -1, rows->getDouble(4), rows->isNull(5) ? Currency() : rows->getCurrency(5)});
        ++lines;
    }
    // No further row announces the end of the last key, so it is costed here; without this call
    // its issues would be missing from the sum.
    costKey();
    return issued;
}

// Sums what the costing wrote to the month's issues, for comparison with the loop's result. SUM
// gives null when there is no such row, which counts as zero.
Currency issuedInMonth(bench::AccountSetWorld& world, const QString& first, const QString& next)
{
    auto sum = world.direct->query(QStringLiteral("SELECT SUM(CostSum) FROM TBC030 WHERE ComNo = 'BC' AND MIOMark = -1 AND OperationDt >= '%1' AND "
                                                  "OperationDt < '%2'").arg(first, next));
    return sum->next() && !sum->isNull(0) ? sum->getCurrency(0) : Currency();
}

// Runs the costing for March and the loop over the same moves, then compares their issue totals.
// The million moves are filled before the loop and are in neither time.
void BM_CostingMovingAverage(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { modules::inventory_reports::registerInventoryReportsModule(); }, backend);
    fillMoves(world);
    // The company's row in TBC047 names the method 'YDJQ' and goes with the "D" passed to
    // RunCostingProcedures; the monthly case pairs 'YJQ' with "M".
    world.run(QStringLiteral("INSERT INTO TBC047 (ID, ComNo, CostCalcMeans, DepotCalcMark, AdjCostCalcMark) VALUES (1, 'BC', 'YDJQ', 1, 0)"));
    world.logIn(seed::seeded::SuperUserLoginId);
    // March is spelled twice, here and as the dates 2024-03-01 and 2024-04-01 given to the loop
    // and the check; all must name the same month.
    const auto period = modules::inventory_reports::costingPeriodOf(2024, 3);
    bench::Interleaved timing;
    Currency byLoop;
    int lines = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] { modules::inventory_reports::RunCostingProcedures(world.dm->DBConn, Company, period, QStringLiteral("D")); });
        timing.yardstick([&] { byLoop = costByLoop(world, QStringLiteral("2024-03-01"), QStringLiteral("2024-04-01"), lines); });
        state.SetIterationTime(t);
    }
    // The totals must match exactly, with no tolerance, so the loop's rounding has to be the
    // costing's own; it shares costShare for that.
    if (const Currency byCosting = issuedInMonth(world, QStringLiteral("2024-03-01"), QStringLiteral("2024-04-01")); byCosting != byLoop)
        throw std::runtime_error(QStringLiteral("the costing's issue costs (%1) differ from the loop's (%2)")
                                     .arg(byCosting.toDouble(), 0, 'f', 2)
                                     .arg(byLoop.toDouble(), 0, 'f', 2)
                                     .toStdString());
    timing.report(state);
    state.counters["moves_costed"] = double(lines);
    // The count is that of one iteration; the flag has the library multiply it by the iterations
    // before dividing by the time.
    state.counters["moves_per_second"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
}

// Built like the moving case, but with the monthly average and with a second check, on the
// month-end balances.
void BM_CostingMonthlyWeighted(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { modules::inventory_reports::registerInventoryReportsModule(); }, backend);
    fillMoves(world);
    world.run(QStringLiteral("INSERT INTO TBC047 (ID, ComNo, CostCalcMeans, DepotCalcMark, AdjCostCalcMark) VALUES (1, 'BC', 'YJQ', 1, 0)"));
    world.logIn(seed::seeded::SuperUserLoginId);
    const auto period = modules::inventory_reports::costingPeriodOf(2024, 3);
    bench::Interleaved timing;
    int lines = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] { modules::inventory_reports::RunCostingProcedures(world.dm->DBConn, Company, period, QStringLiteral("M")); });
        Currency byLoop;
        // The final true makes the loop cost each issue from the opening plus the month's receipts
        // instead of from what is held at that moment.
        timing.yardstick([&] { byLoop = costByLoop(world, QStringLiteral("2024-03-01"), QStringLiteral("2024-04-01"), lines, true); });
        if (issuedInMonth(world, QStringLiteral("2024-03-01"), QStringLiteral("2024-04-01")) != byLoop)
            throw std::runtime_error("the costing's issue costs differ from the loop's");
        state.SetIterationTime(t);
    }
    // What March leaves of every depot's product it moved is the sum of that product's moves.
    auto balance = world.direct->query(QStringLiteral("SELECT SUM(CostSum) FROM TBC031 WHERE ComNo = 'BC'"));
    // TBC031 is summed without a month, which fits as long as March is the one month costed here.
    // On the side of the moves, EXISTS leaves out stock that did not move in March, while for
    // stock that did the earlier months count as well.
    auto moves = world.direct->query(QStringLiteral("SELECT SUM(T.MIOMark * T.CostSum) FROM TBC030 T WHERE T.ComNo = 'BC' AND T.OperationDt < '2024-04-01' "
                                                    "AND EXISTS (SELECT 1 FROM TBC030 M WHERE M.ComNo = 'BC' AND M.PrdWithinNo = T.PrdWithinNo AND "
                                                    "M.DepotNo = T.DepotNo AND M.OperationDt >= '2024-03-01' AND M.OperationDt < '2024-04-01')"));
    if (!balance->next() || !moves->next() || balance->getCurrency(0) != moves->getCurrency(0))
        throw std::runtime_error("the month-end balances differ from the moves");
    timing.report(state);
    state.counters["moves_costed"] = double(lines);
    state.counters["moves_per_second"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
}

// Compares the procedure's rows, read through to the end, with a grouped query over the moves. No
// costing is run first, so the check looks at quantities and row counts.
void BM_BalanceAtDate(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { modules::inventory_reports::registerInventoryReportsModule(); }, backend);
    fillMoves(world);
    world.logIn(seed::seeded::SuperUserLoginId);
    // The same second stands as text in the yardstick's query, where <= includes it; moves at
    // 10:00 on the 15th are therefore counted.
    const DateTime cutOff = DateTime::fromParts(2024, 2, 15, 23, 59, 59);
    bench::Interleaved timing;
    int procedureRows = 0, rawRows = 0;
    double procedureNum = 0, rawNum = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            TADOStoredProc proc;
            proc.SetConnection(&world.dm->DBConn);
            proc.SetProcedureName(QStringLiteral("StockBalanceAt"));
            // Loads the procedure's parameters, and so has to come before they are looked up by
            // name.
            proc.Parameters().Refresh();
            proc.Parameters().ParamByName(QStringLiteral("@ComNo")).SetValue(Company);
            proc.Parameters().ParamByName(QStringLiteral("@Date")).SetValue(Variant(cutOff));
            proc.Open();
            // Set back in each iteration, so that after the loop the figures are those of one call
            // and not a running total.
            procedureRows = 0;
            procedureNum = 0;
            for (proc.First(); !proc.Eof(); proc.Next()) {
                procedureNum += proc.FieldByName(QStringLiteral("StNum")).AsFloat();
                ++procedureRows;
            }
        });
        timing.yardstick([&] {
            auto rows = world.direct->query(QStringLiteral("SELECT ComNo, DepotNo, PrdWithinNo, SUM(MIOMark*Num), SUM(CostSum) FROM TBC030 WHERE "
                                                           "ComNo = 'BC' AND OperationDt <= '2024-02-15 23:59:59' GROUP BY ComNo, DepotNo, PrdWithinNo"));
            rawRows = 0;
            rawNum = 0;
            while (rows->next()) {
                rawNum += rows->getDouble(3);
                ++rawRows;
            }
        });
        state.SetIterationTime(t);
    }
    // Zero rows is an error by itself, or two empty results would agree. Quantities are sums of
    // doubles and are compared as whole numbers, which loses nothing because each move is 1 or 10.
    if (procedureRows == 0 || procedureRows != rawRows || std::llround(procedureNum) != std::llround(rawNum))
        throw std::runtime_error("the balance at the date differs from the raw read");
    timing.report(state);
    state.counters["stock_rows"] = double(procedureRows);
}

void registerBackend(db::Backend backend, const char* name)
{
    using Case = void (*)(benchmark::State&, db::Backend);
    const std::pair<const char*, Case> cases[] = {
        {"/Costing_MovingAverage", BM_CostingMovingAverage}, {"/Costing_MonthlyWeighted", BM_CostingMonthlyWeighted}, {"/BalanceAtDate", BM_BalanceAtDate}};
    // One iteration per run: a second one in the same world would cost moves that already carry
    // their costs. Each call of the function fills a world of its own.
    for (const auto& [label, fn] : cases)
        benchmark::RegisterBenchmark((std::string(name) + label).c_str(), fn, backend)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the application object exists, because Qt chooses its platform plugin while that
    // is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
