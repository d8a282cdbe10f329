// The paying side's confirmation of a transfer from an account with a long
// history, as "ratio" to a raw equivalent in the same process: the server's
// confirmation (state, rights, closed months and the paying account's
// balance read under the payments' lock) and its cancel, against a raw SUM of
// the account's movements and the two state updates (goal <= 3x).
//
// On SQLite, and on PostgreSQL when ORVIA_PG_HOST names a server.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"

#include "framework/data/bills/BillSql.h"
#include "modules/cash/CashModule.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::cash;

namespace {

// Gives account BA1 a history of half a million receipts, then alternates two timings in one
// process: confirming and cancelling the paying side of one transfer, and a raw sum with two raw
// updates. main hands registerBackend to runOnBackends, and a registered run builds its own world
// for the backend it is given. All passes work on the one transfer row YHZH0001, so both the
// measured part and the yardstick have to leave it unconfirmed for what runs next.
constexpr int History = 500000;

// PostgreSQL gets its parameter marks numbered; on any other backend the text keeps its question
// marks.
QString marked(const bench::AccountSetWorld& world, const QString& sql)
{
    return world.direct->backend() == db::Backend::PostgreSQL ? bench::AccountSetWorld::numberedMarks(sql) : sql;
}

void BM_TransferConfirmBalance(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerCashModule(); }, backend);
    world.run(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, AccountStartBalance) VALUES "
                             "('BA1', 'BA1', '付款账户', 'B1', 1, 1, 1000), ('BA2', 'BA2', '收款账户', 'B1', 1, 1, 0)"));
    world.fill(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, ComNo, AccountNo, SquareDt, SquareSum, ExteriorMoneySum, BlProcStateNo) "
                              "VALUES (?, 'TCB001_2', 1, 'B1', 'BA1', ?, ?, ?, 'END')"),
               History, [](int i) {
                   // Amounts run from 100 to 9099 and repeat after 9,000 rows: row 1 gets 107, row
                   // 1286 gets 100 + 9002 % 9000 = 102.
                   const Variant sum(Currency::fromInt(100 + (i * 7) % 9000));
                   // 250 receipts share a day, so the history covers 2,000 days and ends on
                   // 2025-06-22, before the transfer's own dates in March 2026.
                   return std::vector<Variant>{Variant(QStringLiteral("YH%1").arg(i, 8, 10, QLatin1Char('0'))),
                                               Variant(DateTime::fromQDate(QDate(2020, 1, 1).addDays(i / 250))), sum, sum};
               });
    world.run(QStringLiteral("INSERT INTO TCB007 (ConvAccountBlNo, ConvAccountTypeNo, BlKindNo, ComNo, RecDt, PayAccountNo, GathAccountNo, SquareSum, "
                             "BlProcStateNo, BlActStateNo) VALUES ('YHZH0001', 2, 'TCB007_2', 'B1', '2026-03-01', 'BA1', 'BA2', 500, 'REA', 'Active')"));
    world.logIn(seed::seeded::SuperUserLoginId);
    // Only @Confirm changes between the two calls: 1 confirms the paying side, 0 cancels it.
    const auto step = [&](int confirm) {
        bills::callProcedure(world.dm->DBConn, QStringLiteral("ConfirmTransfer;1"),
                             {{QStringLiteral("@BlKindNo"), Variant(QStringLiteral("TCB007_2"))}, {QStringLiteral("@BlNo"), Variant(QStringLiteral("YHZH0001"))},
                              {QStringLiteral("@Side"), Variant(QStringLiteral("pay"))}, {QStringLiteral("@Confirm"), Variant(confirm)},
                              {QStringLiteral("@Dt"), Variant(QStringLiteral("2026-03-02"))}, {QStringLiteral("@SquareNo"), Variant(QStringLiteral("JS1"))},
                              {QStringLiteral("@GathSum"), Variant(QString())}});
    };
    const Variant account[] = {Variant(QStringLiteral("BA1"))};
    bench::Interleaved timing;
    for (auto _ : state) {
        // Confirmation and cancel are timed as a pair, so that a pass does not start from a
        // transfer the last one left confirmed.
        const double t = timing.measure([&] {
            step(1);
            step(0);
        });
        // The first update moves the row to MID, the second puts REA back and clears the date and
        // number, ready for the next confirmation.
        timing.yardstick([&] {
            world.rawRead(marked(world, QStringLiteral("SELECT SUM(ReceiveSum) - SUM(PaySum) FROM vcb00_127 WHERE AccountNo = ?")), account);
            world.run(QStringLiteral("UPDATE TCB007 SET SquareDt = '2026-03-02', BankPaySquareNo = 'JS1', BlProcStateNo = 'MID' WHERE ConvAccountBlNo = 'YHZH0001'"));
            world.run(QStringLiteral("UPDATE TCB007 SET SquareDt = NULL, BankPaySquareNo = NULL, BlProcStateNo = 'REA' WHERE ConvAccountBlNo = 'YHZH0001'"));
        });
        // Only the procedure calls count as the iteration's time; the yardstick enters through the
        // report's ratio.
        state.SetIterationTime(t);
    }
    timing.report(state);
}

void registerBackend(db::Backend backend, const char* name)
{
    benchmark::RegisterBenchmark((std::string(name) + "/TransferConfirmBalance").c_str(), &BM_TransferConfirmBalance, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when the application object is made, so it is set first; no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
