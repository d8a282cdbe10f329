// The confirmation of a bank payment from an account with a long history, as
// "ratio" to a raw equivalent in the same process (goal <= 2x): "付款确认"
// through the payment form (the server's checks of state, rights, closed
// months and the account, its balance read under the account's lock) and its
// cancellation, on one of 50 accounts that share 1,000,000 movements, against
// a raw indexed SUM of that account's movements and the two state updates;
// and the same for the rule's confirmation alone (the server's part of it).
//
// On SQLite, and on PostgreSQL when ORVIA_PG_HOST names a server.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"

#include "modules/cash/CashModule.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/payments/TTCB002Rule.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::cash;

namespace {

constexpr int Movements = 1000000, Accounts = 50;

QString accountNo(int i) { return QStringLiteral("FA%1").arg(i, 2, 10, QLatin1Char('0')); }

void BM_PaymentConfirmBalance(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerCashModule(); }, backend);
    QStringList accounts;
    for (int i = 0; i < Accounts; ++i)
        accounts << QStringLiteral("('%1', '%1', '基准账户%2', 'B1', 1, 1, 0, 0, 0)").arg(accountNo(i)).arg(i);
    world.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('B1', 'B1', '基准公司', 1);"
                             "INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES ('U1', 'U1', '基准供应商', 1, 1);"
                             "INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, TotalAccountMark, "
                             "MinusBalanceMark, AccountStartBalance) VALUES ") +
              accounts.join(u", "));
    // Receipts and payments spread over the accounts and five years; what was paid is less than what came in.
    world.fill(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, ComNo, AccountNo, SquareDt, SquareSum, ExteriorMoneySum, BlProcStateNo) "
                              "VALUES (?, 'TCB001_2', 1, 'B1', ?, ?, ?, ?, 'END')"),
               Movements / 2, [](int i) {
                   const Variant sum(Currency::fromInt(100 + (i * 7) % 9000));
                   return std::vector<Variant>{Variant(QStringLiteral("YS%1").arg(i, 8, 10, QLatin1Char('0'))), Variant(accountNo(i % Accounts)),
                                               Variant(DateTime::fromQDate(QDate(2021, 1, 1).addDays((i / Accounts) % 1800))), sum, sum};
               });
    world.fill(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, CashBankMark, ComNo, AccountNo, SquareDt, SquareSum, ExteriorMoneySum, BlProcStateNo) "
                              "VALUES (?, 'TCB002_2', 1, 'B1', ?, ?, ?, ?, 'END')"),
               Movements / 2, [](int i) {
                   const Variant sum(Currency::fromInt(50 + (i * 11) % 4000));
                   return std::vector<Variant>{Variant(QStringLiteral("YF%1").arg(i, 8, 10, QLatin1Char('0'))), Variant(accountNo(i % Accounts)),
                                               Variant(DateTime::fromQDate(QDate(2021, 1, 1).addDays((i / Accounts) % 1800))), sum, sum};
               });
    // The payment confirmed and taken back, in effect and waiting for its account.
    world.run(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, CashBankMark, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, SquareSum, "
                             "ExteriorMoneySum, RecManNo, RecDt, BlProcStateNo, BlActStateNo) VALUES ('YFKB0001', 'TCB002_2', 1, 'B1', 'WLDW', 'U1', "
                             "'1', 600, 600, '0001', '2026-03-01', 'REA', 'Active')"));
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = bench::openForm<TTCB002Form_1>(*world.dm, 2983, QSize(1100, 700));
    const QString payment = QStringLiteral("YFKB0001");
    form->runConfirmDialog = [&form](TForm&) {
        TADODataSet& master = form->datasetMaster;
        if (master.State() == dsBrowse) master.Edit();
        master.FieldByName(QStringLiteral("AccountNo")).SetValue(Variant(accountNo(7)));
        master.FieldByName(QStringLiteral("SquareDt")).SetValue(Variant(BusinessClock::today()));
        master.FieldByName(QStringLiteral("BankSquareNo")).SetValue(Variant(QStringLiteral("JS1")));
        form->Action(QStringLiteral("actPost"))->Execute();
        return int(mrOk);
    };
    const auto stateOf = [&] {
        auto rows = world.direct->query(QStringLiteral("SELECT BlProcStateNo FROM TCB002 WHERE PayBN = 'YFKB0001'"));
        return rows->next() ? rows->getString(0).trimmed() : QString();
    };
    const Variant account[] = {Variant(accountNo(7))};
    const QString balance = QStringLiteral("SELECT SUM(ReceiveSum) - SUM(PaySum) FROM vcb00_127 WHERE AccountNo = ?");
    bench::Interleaved timing;
    // The rule's confirmation alone, as the server runs it: the payment's row loaded once, each save one transaction.
    const bool ruleOnly = state.range(0) == 1;
    if (ruleOnly && !form->LoadBillByNumber(payment)) throw std::runtime_error("the payment is not listed");
    const auto save = [&](int mode) {
        TADODataSet& master = form->datasetMaster;
        if (mode == PaymentModes::Confirm) {
            if (master.State() == dsBrowse) master.Edit();
            master.FieldByName(QStringLiteral("AccountNo")).SetValue(Variant(accountNo(7)));
            master.FieldByName(QStringLiteral("SquareDt")).SetValue(Variant(BusinessClock::today()));
        }
        form->PaymentRule()->SaveBill(mode);
    };
    for (auto _ : state) {
        if (ruleOnly) {
            const double t = timing.measure([&] {
                save(PaymentModes::Confirm);
                save(PaymentModes::CancelConfirm);
            });
            if (stateOf() != u"REA") throw std::runtime_error("the payment did not come back to REA");
            timing.yardstick([&] {
                world.rawRead(backend == db::Backend::PostgreSQL ? bench::AccountSetWorld::numberedMarks(balance) : balance, account);
                world.run(QStringLiteral("UPDATE TCB002 SET AccountNo = 'FA07', SquareDt = '2026-03-02', BlProcStateNo = 'END' WHERE PayBN = 'YFKB0001'"));
                world.run(QStringLiteral("UPDATE TCB002 SET AccountNo = NULL, SquareDt = NULL, BlProcStateNo = 'REA' WHERE PayBN = 'YFKB0001'"));
            });
            state.SetIterationTime(t);
            continue;
        }
        const double t = timing.measure([&] {
            if (!form->ConfirmBillByNumber(payment, true) || stateOf() != u"END")
                throw std::runtime_error("the payment was not confirmed: " + world.boxes.requests.value(world.boxes.requests.size() - 1).text.toStdString());
            if (!form->ConfirmBillByNumber(payment, false) || stateOf() != u"REA")
                throw std::runtime_error("the confirmation was not taken back: " +
                                         world.boxes.requests.value(world.boxes.requests.size() - 1).text.toStdString());
        });
        timing.yardstick([&] {
            world.rawRead(backend == db::Backend::PostgreSQL ? bench::AccountSetWorld::numberedMarks(balance) : balance, account);
            world.run(QStringLiteral("UPDATE TCB002 SET AccountNo = 'FA07', SquareDt = '2026-03-02', BankSquareNo = 'JS1', BlProcStateNo = 'END' "
                                     "WHERE PayBN = 'YFKB0001'"));
            world.run(QStringLiteral("UPDATE TCB002 SET AccountNo = NULL, SquareDt = NULL, BankSquareNo = NULL, BlProcStateNo = 'REA' "
                                     "WHERE PayBN = 'YFKB0001'"));
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
}

void registerBackend(db::Backend backend, const char* name)
{
    // 0: through the form as the cashier confirms; 1: the rule's confirmation and its cancellation alone.
    benchmark::RegisterBenchmark((std::string(name) + "/PaymentConfirmBalance").c_str(), &BM_PaymentConfirmBalance, backend)
        ->Arg(0)
        ->Arg(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
