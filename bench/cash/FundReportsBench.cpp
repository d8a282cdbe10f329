// The fund reports over a large account set, each as "ratio" to a raw read in
// the same process:
//
// - the receipt and payment statistics of a month over 200,000 receipts and
//   payments, grouped by company and day, against a raw read of the rows the
//   report reads under the same month (goal <= 2x);
// - the account balance report of a month of 50 accounts over 1,000,000
//   movements, with each account's opening balance, against a raw grouped
//   SUM of the movements per account (goal <= 2x).
//
// On SQLite, and on PostgreSQL when ORVIA_PG_HOST names a server.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"

#include "modules/cash/CashModule.h"
#include "modules/cash/reports/TReportTCB001_TCB002Form.h"
#include "modules/cash/reports/TTCB001ReportFormEx.h"
#include "platform/ui/Edits.h"

#include <QApplication>
#include <QSignalSpy>

using namespace orvia;
using namespace orvia::modules::cash;

namespace {

constexpr int Bills = 200000, Movements = 1000000, Accounts = 50;

Variant day(int i) { return Variant(DateTime::fromDate(2026, 1 + i % 12, 1 + (i / 12) % 28)); }

void fillParties(bench::AccountSetWorld& world)
{
    world.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('B1', 'B1', '基准公司', 1);"
                             "INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES ('U1', 'U1', '基准单位', 1, 1)"));
    for (int a = 0; a < Accounts; ++a)
        world.run(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, TotalAccountMark, "
                                 "AccountStartBalance) VALUES ('BA%1', 'BA%1', '基准账户%1', 'B1', 1, 1, 0, 1000)")
                      .arg(a, 2, 10, QLatin1Char('0')));
}

// Confirmed receipts and payments spread over the accounts and the months; `count` of each kind together.
void fillBills(bench::AccountSetWorld& world, int count)
{
    const auto account = [](int i) { return Variant(QStringLiteral("BA%1").arg(i % Accounts, 2, 10, QLatin1Char('0'))); };
    world.fill(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, ComNo, AccountNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, "
                              "SquareSum, ExteriorMoneySum, RecManNo, RecDt, SquareDt, AffirmDt, BlProcStateNo, BlActStateNo) "
                              "VALUES (?, 'TCB001_2', 1, 'B1', ?, 'WLDW', 'U1', '1', ?, ?, '0003', ?, ?, ?, 'END', 'Active')"),
               count / 2, [&](int i) {
                   const Variant sum(Currency::fromInt(100 + i % 900));
                   return std::vector<Variant>{Variant(QStringLiteral("YB%1").arg(i, 7, 10, QLatin1Char('0'))), account(i), sum, sum, day(i), day(i), day(i)};
               });
    world.fill(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, CashBankMark, ComNo, AccountNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, "
                              "SquareSum, ExteriorMoneySum, RecManNo, RecDt, SquareDt, AffirmDt, BlProcStateNo, BlActStateNo) "
                              "VALUES (?, 'TCB002_2', 1, 'B1', ?, 'WLDW', 'U1', '1', ?, ?, '0003', ?, ?, ?, 'END', 'Active')"),
               count - count / 2, [&](int i) {
                   const Variant sum(Currency::fromInt(50 + i % 400));
                   return std::vector<Variant>{Variant(QStringLiteral("YF%1").arg(i, 7, 10, QLatin1Char('0'))), account(i + 7), sum, sum, day(i), day(i), day(i)};
               });
}

// The statistics with the text of the rows they read, for the raw read of the same rows.
struct Statistics : TReportTCB001_TCB002Form {
    QString rowsSql()
    {
        BeforeQuery(ResultDataset); // the days chosen, as a query takes them
        QString sql;
        GetViewSql(GroupItems, sql);
        return sql;
    }
};

template <class Form>
std::unique_ptr<Form> report(bench::AccountSetWorld& world)
{
    auto form = std::make_unique<Form>();
    form->setDataModule(world.dm.get());
    form->resize(1000, 700);
    form->Initialize();
    form->show();
    QApplication::processEvents();
    form->DateTimePickerFrom->setDate(QDate(2026, 3, 1));
    form->DateTimePickerTo->setDate(QDate(2026, 3, 31));
    return form;
}

int run(TvqReportFormExtend& form)
{
    QSignalSpy finished(&form, &TvqReportFormExtend::reportFinished);
    form.actQueryExecute();
    finished.wait(600000);
    return form.ResultDataset.Active() ? form.ResultDataset.RecordCount() : -1;
}

void BM_ReceiptPaymentStatistics(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerCashModule(); }, backend);
    fillParties(world);
    fillBills(world, Bills);
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = report<Statistics>(world);
    // The same rows read raw: the report's own row text under the month.
    const QString raw = QStringLiteral("SELECT * FROM (%1) R WHERE R.SquareDt >= '2026-03-01' AND R.SquareDt < '2026-04-01' ORDER BY R.SquareDt, R.BlNo")
                            .arg(form->rowsSql());
    bench::Interleaved timing;
    int reported = 0, read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] { reported = run(*form); });
        timing.yardstick([&] { read = world.rawRead(raw); });
        state.SetIterationTime(t);
    }
    if (reported != read || read == 0)
        state.SkipWithError(QStringLiteral("the report holds %1 rows and the month %2").arg(reported).arg(read).toStdString().c_str());
    timing.report(state);
    state.counters["rows_reported"] = double(reported);
    form.reset();
}

void BM_AccountBalance(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerCashModule(); }, backend);
    fillParties(world);
    fillBills(world, Movements);
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = report<TTCB001ReportFormEx>(world);
    bench::Interleaved timing;
    int reported = 0, grouped = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] { reported = run(*form); });
        timing.yardstick([&] {
            grouped = world.rawRead(QStringLiteral("SELECT AccountNo, SUM(COALESCE(ReceiveSum, 0)) - SUM(COALESCE(PaySum, 0)) FROM VCB00_ALL_127 "
                                                   "WHERE SquareDt < '2026-04-01' GROUP BY AccountNo"));
        });
        state.SetIterationTime(t);
    }
    if (reported <= 0 || grouped != Accounts)
        state.SkipWithError(QStringLiteral("the report holds %1 rows and the accounts %2 groups").arg(reported).arg(grouped).toStdString().c_str());
    timing.report(state);
    state.counters["rows_reported"] = double(reported);
    form.reset();
}

void registerBackend(db::Backend backend, const char* name)
{
    for (const auto& [title, body] : {std::pair{"/ReceiptPaymentStatistics", &BM_ReceiptPaymentStatistics}, {"/AccountBalance", &BM_AccountBalance}})
        benchmark::RegisterBenchmark((std::string(name) + title).c_str(), body, backend)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
