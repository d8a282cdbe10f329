// The confirmation of a bank payment from an account with a long history, as
// "ratio" to a raw equivalent in the same process (goal <= 2x): "付款确认"
// through the payment form (the server's checks of state, rights, closed
// months and the account, its balance read under the account's lock) and its
// cancellation, on one of 50 accounts that share 1,000,000 movements, against
// a raw indexed SUM of that account's movements and the two state updates;
// and the same for the rule's confirmation alone (the server's part of it);
// and the bank payments' list of 200,000 payments under its quick filter
// against a raw read of the same rows (goal <= 1.5x).
//
// On SQLite, and on PostgreSQL when ORVIA_PG_HOST names a server.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"

#include "modules/cash/CashModule.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/cash/payments/TPaymentListFilter.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "platform/ui/Edits.h"
#include "modules/cash/payments/TTCB002Rule.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QComboBox>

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

// The bank payments' list of 200,000 payments under its quick filter (company, account, confirmation and one
// month of making days), against a raw read of the same rows with the same condition (goal <= 1.5x).
void BM_PaymentList(benchmark::State& state, db::Backend backend)
{
    constexpr int Payments = 200000;
    bench::AccountSetWorld world([] { registerCashModule(); }, backend);
    world.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('B1', 'B1', '基准公司', 1), ('B2', 'B2', '基准二', 1);"
                             "INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES ('U1', 'U1', '基准供应商', 1, 1);"
                             "INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState) VALUES "
                             "('GA1', 'GA1', '基准一户', 'B1', 1, 1), ('GA2', 'GA2', '基准二户', 'B1', 1, 1), ('GA3', 'GA3', '基准三户', 'B2', 1, 1)"));
    world.fill(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, CashBankMark, ComNo, AccountNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, "
                              "SquareSum, ExteriorMoneySum, RecManNo, RecDt, SquareDt, BlProcStateNo, BlActStateNo) "
                              "VALUES (?, 'TCB002_2', 1, ?, ?, 'WLDW', 'U1', '2', ?, ?, '0003', ?, ?, ?, 'Active')"),
               Payments, [](int i) {
                   // Spread over companies, accounts, states and months independently.
                   const bool other = i % 5 == 4;
                   const char* account = other ? "GA3" : (i / 7) % 2 == 0 ? "GA1" : "GA2";
                   const Variant sum(Currency::fromInt(100 + i % 900));
                   const Variant day(DateTime::fromDate(2026, 1 + i % 12, 1 + i % 28));
                   return std::vector<Variant>{Variant(QStringLiteral("YB%1").arg(i, 7, 10, QLatin1Char('0'))), Variant(QString::fromLatin1(other ? "B2" : "B1")),
                                               Variant(QString::fromLatin1(account)), sum, sum, day, day,
                                               Variant(QString::fromLatin1((i / 11) % 2 ? "END" : "REA"))};
               });
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = bench::openForm<TTCB002Form_1>(*world.dm, 2983, QSize(1100, 700));
    TPaymentListFilter* filter = form->ListFilter();
    filter->BarCompany()->SetValue(QStringLiteral("B1"));
    filter->BarAccount()->SetValue(QStringLiteral("GA1"));
    filter->BarConfirmState()->setCurrentIndex(1);
    filter->BarFrom()->setDate(QDate(2026, 3, 1));
    filter->BarTo()->setDate(QDate(2026, 3, 31));
    const QString condition = filter->BarCondition().LiteralText();
    bench::Interleaved timing;
    int listed = 0, read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            filter->Reload(true);
            listed = form->datasetResult.RecordCount();
        });
        timing.yardstick([&] { read = world.rawRead(QStringLiteral("SELECT * FROM TCB002 WHERE BlKindNo = 'TCB002_2' AND ") + condition); });
        state.SetIterationTime(t);
    }
    if (listed != read || listed == 0)
        throw std::runtime_error(QStringLiteral("the list (%1 rows) is not the quick filter's (%2 rows): %3").arg(listed).arg(read).arg(condition).toStdString());
    timing.report(state);
    state.counters["payments_listed"] = double(listed);
}

void registerBackend(db::Backend backend, const char* name)
{
    benchmark::RegisterBenchmark((std::string(name) + "/PaymentList").c_str(), &BM_PaymentList, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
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
