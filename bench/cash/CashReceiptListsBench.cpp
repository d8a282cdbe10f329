// The lists of the receipt forms over a large account set, each as "ratio"
// to a raw read of the same rows in the same process (goal <= 1.5x):
//
// - the bank receipts form's list of 200,000 bank receipts under its quick
//   filter (company, account, confirmation and one month of making days),
//   against a raw read of VCB001 with the same condition;
// - the entries panel of a new receipt for a payer with 20,000 open pool
//   entries, against the raw VCC010 query of them.
//
// On SQLite, and on PostgreSQL when ORVIA_PG_HOST names a server.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/receipts/TReceiptEntries.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "platform/ui/Edits.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>

using namespace orvia;
using namespace orvia::modules::cash;

namespace {

// Entries is also the exact count the panel must list, so both the fill and the final check follow
// it. Receipt and entry numbers are padded to seven digits, which both counts fit.
constexpr int Receipts = 200000, Entries = 20000;

// The day stops at 28, so it is valid in February too. Month and day both step with i and repeat
// after 84 rows: March needs i % 12 == 2, which leaves only the days 3, 7, 11 and so on to 27.
Variant day(int i) { return Variant(DateTime::fromDate(2026, 1 + i % 12, 1 + i % 28)); }

// Puts in the companies, the payer and the accounts before the receipts that name them. The
// lambda's eight values must stay in the order of the question marks, as they are bound by
// position.
void fillReceipts(bench::AccountSetWorld& world)
{
    world.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('B1', 'B1', '基准公司', 1), ('B2', 'B2', '基准二', 1);"
                             "INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES ('U1', 'U1', '基准客户', 1, 1);"
                             "INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState) VALUES "
                             "('GA1', 'GA1', '基准一户', 'B1', 1, 1), ('GA2', 'GA2', '基准二户', 'B1', 1, 1), ('GA3', 'GA3', '基准三户', 'B2', 1, 1)"));
    world.fill(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, ComNo, AccountNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, "
                              "SquareSum, ExteriorMoneySum, RecManNo, RecDt, SquareDt, BlProcStateNo, BlActStateNo) "
                              "VALUES (?, 'TCB001_2', 1, ?, ?, 'WLDW', 'U1', '1', ?, ?, '0003', ?, ?, ?, 'Active')"),
               Receipts, [](int i) {
                   // Spread over companies, accounts, states and months independently.
                   const bool other = i % 5 == 4;
                   // Keeps account and company in step, since GA3 is the only account of B2. For
                   // example, i = 26 gives 26 % 5 = 1, so B1, and 26 / 7 = 3, odd, so GA2, with
                   // the sum 126 on March 27 and the state REA.
                   const char* account = other ? "GA3" : (i / 7) % 2 == 0 ? "GA1" : "GA2";
                   const Variant sum(Currency::fromInt(100 + i % 900));
                   return std::vector<Variant>{Variant(QStringLiteral("YB%1").arg(i, 7, 10, QLatin1Char('0'))),
                                               Variant(QString::fromLatin1(other ? "B2" : "B1")), Variant(QString::fromLatin1(account)), sum, sum,
                                               day(i), day(i), Variant(QString::fromLatin1((i / 11) % 2 ? "END" : "REA"))};
               });
}

// Gives every entry the same company, payer and payment type, so one owner matches them all. Sum
// and NoVerifySum are equal, so no part of an entry is settled yet, and PayBN and AdjustBN are not
// set.
void fillEntries(bench::AccountSetWorld& world)
{
    world.fill(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, OperationDt, "
                              "Orientation, Sum, NoVerifySum, PayMark) VALUES ('TBC003', ?, ?, 'B1', 'WLDW', 'U1', '1', ?, 1, ?, ?, 1)"),
               Entries, [](int i) {
                   const Variant sum(Currency::fromInt(10 + i % 500));
                   return std::vector<Variant>{Variant(QStringLiteral("XH%1").arg(i, 7, 10, QLatin1Char('0'))),
                                               Variant(QStringLiteral("CB%1").arg(i, 7, 10, QLatin1Char('0'))), day(i), sum, sum};
               });
}

// Filling, login and opening the form come before the loop, so only refreshing the list is timed.
void BM_BankReceiptList(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerCashModule(); }, backend);
    fillReceipts(world);
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = bench::openForm<TTCB001_BankForm>(*world.dm, 2981, QSize(1100, 700));
    QWidget* bar = form->QueryBar();
    // The controls are found by object name, and findChild gives null for an unknown one, so these
    // names must match the form's.
    bar->findChild<TvqLookUpComboBox2*>(QStringLiteral("FComNo1"))->SetValue(QStringLiteral("B1"));
    bar->findChild<TvqLookUpComboBox2*>(QStringLiteral("FAccountNo"))->SetValue(QStringLiteral("GA1"));
    bar->findChild<QComboBox*>(QStringLiteral("RadioGroup1"))->setCurrentIndex(1);
    // March holds the rows i = 2, 14, 26 and so on, 16,667 of the 200,000, before the other
    // conditions narrow them.
    bar->findChild<TDateEdit*>(QStringLiteral("wwDBDateTimePicker1"))->setDate(QDate(2026, 3, 1));
    bar->findChild<TDateEdit*>(QStringLiteral("wwDBDateTimePicker4"))->setDate(QDate(2026, 3, 31));
    // Taken only after every control is set, so that the raw read below selects by the same
    // choices as the list.
    const QString condition = form->QueryBarCondition().LiteralText();
    bench::Interleaved timing;
    int listed = 0, read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            form->RefreshList(true);
            listed = form->datasetResult.RecordCount();
        });
        // Runs outside the measured time. Every receipt filled has BankCashMark 1, so that test
        // drops none of them.
        timing.yardstick([&] { read = world.rawRead(QStringLiteral("SELECT * FROM VCB001 WHERE BankCashMark = 1 AND ") + condition); });
        state.SetIterationTime(t);
    }
    // Equal counts alone would also pass when both are zero, and then the ratio would compare two
    // empty reads.
    if (listed != read || listed == 0)
        throw std::runtime_error(QStringLiteral("the list (%1 rows) is not the quick filter's (%2 rows): %3").arg(listed).arg(read).arg(condition).toStdString());
    timing.report(state);
    state.counters["receipts_listed"] = double(listed);
}

void BM_EntriesPanel(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerCashModule(); }, backend);
    // Comes before the entries because it also inserts company B1 and payer U1, which they refer
    // to.
    fillReceipts(world);
    fillEntries(world);
    world.logIn(seed::seeded::SuperUserLoginId);
    TReceiptEntries entries(nullptr);
    // The first four values repeat what fillEntries writes and what the raw query asks for; change
    // them together. YSKNEW is not among the filled receipts, whose numbers start with YB.
    const TReceiptEntries::Owner owner{QStringLiteral("B1"), QStringLiteral("WLDW"), QStringLiteral("U1"), QStringLiteral("1"), QStringLiteral("YSKNEW")};
    bench::Interleaved timing;
    int listed = 0, read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            entries.Load(world.dm->DBConn, owner, {});
            listed = entries.datasetWL.RecordCount();
        });
        timing.yardstick([&] {
            read = world.rawRead(QStringLiteral("SELECT * FROM VCC010 WHERE ComNo = 'B1' AND SquareManTypeNo = 'WLDW' AND SquareManNo = 'U1' "
                                                "AND GathPayTypeNo = '1' AND PayBN IS NULL AND AdjustBN IS NULL ORDER BY OperationDt, BlNo"));
        });
        state.SetIterationTime(t);
    }
    // The expected count is known here, so comparing with Entries also catches a panel and a raw
    // read that are short by the same rows.
    if (listed != read || listed != Entries) throw std::runtime_error("the panel does not list the payer's open entries");
    timing.report(state);
    state.counters["entries_listed"] = double(listed);
}

void registerBackend(db::Backend backend, const char* name)
{
    // The first element names std::pair and so fixes the list's type; the second is converted to
    // it, so both functions need the same signature. With the iterations fixed, the library does
    // not rerun a function to find a count, which would fill the tables again.
    for (const auto& [title, run] : {std::pair{"/BankReceiptList", &BM_BankReceiptList}, {"/EntriesPanel", &BM_EntriesPanel}})
        benchmark::RegisterBenchmark((std::string(name) + title).c_str(), run, backend)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin while it is constructed;
    // offscreen lets the forms open without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
