// The books of a company account over a large account set, each as "ratio"
// to a raw equivalent in the same process:
//
// - the bank journal of a month with 50,000 movements over 500,000 of
//   history (the detail and the day journal, opening balances included),
//   against the raw detail query and a plain running-balance loop (goal <= 1.5x);
// - the opening balance alone against a raw indexed SUM;
// - the reconciliation of one account-month of 100,000 bank records against
//   100,000 booked receipts (a third of the amounts repeated, some on one side
//   only): reading both sides, matching by amount and both sides' figures,
//   against a raw join of the two sides grouped by amount (goal <= 3x); and
//   the save of 10,000 marks against prepared inserts of the same items
//   (goal <= 2x).
//
// On SQLite, and on PostgreSQL when ORVIA_PG_HOST names a server.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"

#include "modules/cash/CashModule.h"
#include "modules/cash/journals/TAccountBookExRule.h"
#include "modules/cash/reconciliation/TBankReconciliation.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::cash;

namespace {

// The benchmarks drive the cash rules directly on the data module's connection and open no form.
// The journal and opening balance runs share one set of generated movements, and the two
// reconciliation runs share a month with matching bank and booked records. In each pass the rule's
// work is timed first and the raw statements next, and only the former becomes the iteration time.
// Where a count is checked after the loop, a wrong one is thrown as an exception before anything
// is reported.
constexpr int History = 500000, Month = 50000, Records = 100000, Marks = 10000;

// Raw statements with "?" marks, as the backend takes them.
QString marked(const bench::AccountSetWorld& world, const QString& sql)
{
    return world.direct->backend() == db::Backend::PostgreSQL ? bench::AccountSetWorld::numberedMarks(sql) : sql;
}
// Returns an open cursor for a caller that reads the rows itself, as the journal's running balance
// does.
std::unique_ptr<db::Cursor> rawQuery(bench::AccountSetWorld& world, const QString& sql, std::span<const Variant> params)
{
    return world.direct->query(marked(world, sql), params);
}
// Reads the result to its end and returns the number of rows, for yardsticks where only the
// reading counts.
int rawCount(bench::AccountSetWorld& world, const QString& sql, std::span<const Variant> params)
{
    return world.rawRead(marked(world, sql), params);
}

void fillAccount(bench::AccountSetWorld& world)
{
    // Both accounts belong to the same company. BA2 is there so that the journal queries have rows
    // of another account to leave out.
    world.run(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, AccountStartBalance) VALUES "
                             "('BA1', 'BA1', '基准账户', 'B1', 1, 1, 1000), ('BA2', 'BA2', '另一账户', 'B1', 1, 1, 0)"));
}

// `count` confirmed receipts and payments of the account, from `first` on, `perDay` a day.
void fillMovements(bench::AccountSetWorld& world, const char* prefix, int count, QDate first, int perDay)
{
    // Every tenth movement goes to BA2 and the rest to BA1. The day is i / perDay and the time of
    // day a fraction below 1, so a movement stays within its day: with 250 a day, index 251 is the
    // second movement of the second day.
    world.fill(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, ComNo, AccountNo, SquareDt, SquareSum, ExteriorMoneySum, BlProcStateNo) "
                              "VALUES (?, 'TCB001_2', 1, 'B1', ?, ?, ?, ?, 'END')"),
               count, [&](int i) {
                   // The amounts run from 100 to 9,099. As 7 and 9,000 share no factor, an amount
                   // repeats only after 9,000 movements: index 0 gives 100, index 1 gives 107.
                   const Variant sum(Currency::fromInt(100 + (i * 7) % 9000));
                   // The index starts at zero in every fill, so two fills of the same account set
                   // need different prefixes to keep their numbers apart.
                   return std::vector<Variant>{Variant(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i, 8, 10, QLatin1Char('0'))),
                                               Variant(QString::fromLatin1(i % 10 == 9 ? "BA2" : "BA1")),
                                               Variant(DateTime::fromQDate(first.addDays(i / perDay)).addDays(double(i % perDay) / (perDay + 1))), sum, sum};
               });
}

void BM_FundJournal(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerCashModule(); }, backend);
    fillAccount(world);
    // 500,000 at 250 a day fill 2,000 days and end in June 2025, so the whole history lies before
    // the reported month and goes into the opening balance.
    fillMovements(world, "YH", History, QDate(2020, 1, 1), 250);
    // The added 1 rounds the daily number up: 1,613 a day hold the 50,000 within 31 days. With
    // 1,612 the last 28 would fall on 1 April, outside the period. BA1 receives 45,000 of them.
    fillMovements(world, "YM", Month, QDate(2026, 3, 1), Month / 31 + 1);
    world.logIn(seed::seeded::SuperUserLoginId);
    TAccountBookExRule books(world.dm->DBConn);
    BookConditions c;
    c.account = QStringLiteral("BA1");
    c.from = DateTime::fromDate(2026, 3, 1);
    c.to = DateTime::fromDate(2026, 4, 1);
    c.affState = 1;
    // The rule asks for its conditions through this callback and does not take them as arguments,
    // so it must be set before a book is built. It captures c by reference and hands over a copy
    // at each request.
    books.OnGetConditions = [&c](BookConditions& asked) { asked = c; };
    // The opening query uses the first two values and the detail query all three, so their order
    // matters.
    const Variant params[] = {Variant(QStringLiteral("BA1")), Variant(c.from), Variant(c.to)};
    bench::Interleaved timing;
    int shown = 0, read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            // Both books are part of the measured time, but only the detail book's rows are
            // counted.
            shown = books.BuildDetailBook().RecordCount();
            books.BuildDayBook();
        });
        timing.yardstick([&] {
            auto opening = rawQuery(world, QStringLiteral("SELECT SUM(ReceiveSum) - SUM(PaySum) FROM vcb00_127 WHERE AccountNo = ? AND SquareDt < ?"),
                                               std::span<const Variant>(params, 2));
            // The sum is null when there are no earlier movements; the balance then starts at
            // zero.
            Currency balance = opening->next() && !opening->isNull(0) ? opening->getCurrency(0) : Currency();
            auto rows = rawQuery(world, QStringLiteral("SELECT * FROM VCB00_ALL_127 WHERE AccountNo = ? AND SquareDt >= ? AND SquareDt < ? "
                                                           "AND AffState = 1 ORDER BY SquareDt"),
                                            params);
            read = 0;
            const int columns = rows->columnCount();
            while (rows->next()) {
                // Every column is read and kept from being optimized away, so the yardstick pays
                // for fetching the values and not just for stepping through rows.
                for (int i = 0; i < columns; ++i) benchmark::DoNotOptimize(rows->value(i));
                // Columns 7 and 8 are the amounts in and out, taken by their position in SELECT *,
                // so a change to the view's column order has to be followed here. A null on either
                // side counts as zero.
                balance += (rows->isNull(7) ? Currency() : rows->getCurrency(7)) - (rows->isNull(8) ? Currency() : rows->getCurrency(8));
                ++read;
            }
            benchmark::DoNotOptimize(balance);
        });
        state.SetIterationTime(t);
    }
    // The detail book may show more rows than there are movements, so only a smaller number is an
    // error. An empty raw read is refused as well, since then there would be nothing to compare.
    if (read == 0 || shown < read) throw std::runtime_error("the journal does not show the month's movements");
    timing.report(state);
    state.counters["movements"] = double(read);
}

void BM_OpeningBalance(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerCashModule(); }, backend);
    fillAccount(world);
    // Only the history is needed: BA1's 450,000 movements all lie before the date asked for, so
    // both sides sum over all of them.
    fillMovements(world, "YH", History, QDate(2020, 1, 1), 250);
    world.logIn(seed::seeded::SuperUserLoginId);
    const DateTime from = DateTime::fromDate(2026, 3, 1);
    const Variant params[] = {Variant(QStringLiteral("BA1")), Variant(from)};
    bench::Interleaved timing;
    for (auto _ : state) {
        // A static call with the connection and conditions passed in, so no rule object or
        // callback is needed. The result is marked as used because nothing else reads it.
        const double t = timing.measure([&] { benchmark::DoNotOptimize(TAccountBookExRule::AccountOpening(world.dm->DBConn, QStringLiteral("BA1"), from, 1)); });
        timing.yardstick([&] { rawCount(world, QStringLiteral("SELECT SUM(SquareSum) FROM TCB001 WHERE AccountNo = ? AND SquareDt < ?"), params); });
        state.SetIterationTime(t);
    }
    timing.report(state);
}

// Amounts of one side: a third of them shared by several records, some only on this side.
Currency amountOf(int i, bool bank)
{
    // The same on both sides, with 500 amounts for about 33,000 records: indexes 0 and 1,500 both
    // give 1,000. About 67 records on each side share an amount, so matching has real choices to
    // make.
    if (i % 3 == 0) return Currency::fromInt(1000 + (i / 3) % 500);
    // The two sides start from different bases, and an index adds less than 100,000, so these
    // amounts cannot meet: index 1 gives a scaled 7,000,001 at the bank and 8,000,001 in the
    // books.
    if (i % 50 == 1) return Currency::fromScaled((bank ? 7000000LL : 8000000LL) + i);
    // Different for each index but equal on both sides, so these records pair one to one. Index 2
    // gives a scaled 100,020; the largest stays below 1,100,000 and so clear of the one-sided
    // amounts.
    return Currency::fromScaled(100000LL + i * 10LL);
}

void fillMonth(bench::AccountSetWorld& world)
{
    fillAccount(world);
    // Records with the same index get the same date on both sides, spread over the first 28 days
    // of March.
    world.fill(QStringLiteral("INSERT INTO TCB013 (GathPayKindNo, ComNo, AccountNo, BankSquareDt, BankSquareSum) VALUES ('借', 'B1', 'BA1', ?, ?)"), Records,
               [](int i) { return std::vector<Variant>{Variant(DateTime::fromDate(2026, 3, 1 + i % 28)), Variant(amountOf(i, true))}; });
    world.fill(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, ComNo, AccountNo, SquareDt, SquareSum, ExteriorMoneySum, BlProcStateNo) "
                              "VALUES (?, 'TCB001_2', 1, 'B1', 'BA1', ?, ?, ?, 'END')"),
               Records, [](int i) {
                   const Variant sum(amountOf(i, false));
                   return std::vector<Variant>{Variant(QStringLiteral("YR%1").arg(i, 8, 10, QLatin1Char('0'))), Variant(DateTime::fromDate(2026, 3, 1 + i % 28)), sum,
                                               sum};
               });
}

void BM_ReconciliationMatch(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerCashModule(); }, backend);
    fillMonth(world);
    world.logIn(seed::seeded::SuperUserLoginId);
    TBankReconciliation month(world.dm->DBConn);
    const ReconciliationPeriod period{QStringLiteral("B1"), QStringLiteral("BA1"), 2026, 3};
    // The period appears twice because the joined query has four marks, two for each side. The two
    // plain reads take only the first pair.
    const Variant params[] = {Variant(period.start()), Variant(period.end()), Variant(period.start()), Variant(period.end())};
    bench::Interleaved timing;
    // Within this function the name hides the helper marked(); the raw statements still reach the
    // helper through rawCount.
    int marked = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            // Loading is repeated in each pass because reading both sides is part of what is
            // measured.
            month.Load(period);
            month.AutoMatch();
            marked = int(month.BankMarks().size() + month.SystemMarks().size());
        });
        timing.yardstick([&] {
            rawCount(world, QStringLiteral("SELECT * FROM TCB013 WHERE AccountNo = 'BA1' AND GathPayKindNo IS NOT NULL AND BankSquareDt >= ? AND BankSquareDt < ?"),
                          std::span<const Variant>(params, 2));
            rawCount(world, QStringLiteral("SELECT * FROM VCB014 WHERE AccountNo = 'BA1' AND OperationDt >= ? AND OperationDt < ?"), std::span<const Variant>(params, 2));
            // Each side is reduced to one row per amount before the join. Joined record by record,
            // a repeated amount with some 67 rows on each side would give over 4,000 pairs.
            rawCount(world, QStringLiteral("SELECT S.SquareSum, S.Total, B.Total FROM (SELECT SquareSum, SUM(SquareSum) AS Total FROM VCB014 WHERE AccountNo = 'BA1' "
                                         "AND OperationDt >= ? AND OperationDt < ? GROUP BY SquareSum) S INNER JOIN (SELECT BankSquareSum, SUM(BankSquareSum) AS Total "
                                         "FROM TCB013 WHERE AccountNo = 'BA1' AND BankSquareDt >= ? AND BankSquareDt < ? GROUP BY BankSquareSum) B "
                                         "ON B.BankSquareSum = S.SquareSum"),
                          params);
        });
        state.SetIterationTime(t);
    }
    // Only guards against a run in which matching found nothing; the exact number goes into the
    // counter.
    if (marked == 0) throw std::runtime_error("nothing was marked");
    timing.report(state);
    state.counters["marked"] = double(marked);
}

void BM_ReconciliationSave(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerCashModule(); }, backend);
    fillMonth(world);
    world.logIn(seed::seeded::SuperUserLoginId);
    TBankReconciliation month(world.dm->DBConn);
    month.Load({QStringLiteral("B1"), QStringLiteral("BA1"), 2026, 3});
    auto& rows = month.BankRows();
    int n = 0;
    // Marks the first 10,000 bank records by their ID, or fewer if the rows run out. This happens
    // once before the loop, so the marking is not timed and no pass toggles a record back.
    for (rows.First(); !rows.Eof() && n < Marks; rows.Next(), ++n) month.ToggleBank(rows.FieldByName(QStringLiteral("ID")).AsLargeInt());
    bench::Interleaved timing;
    for (auto _ : state) {
        const double t = timing.measure([&] { month.Save(); });
        timing.yardstick([&] {
            // The number -1 keeps the yardstick's rows apart, so they can be removed without
            // touching others. The delete is inside the timed part and finds nothing on the first
            // pass; without it the rows would pile up from pass to pass.
            world.run(QStringLiteral("DELETE FROM TCB015 WHERE BalanceAccountNo = -1"));
            world.fill(QStringLiteral("INSERT INTO TCB015 (BalanceAccountNo, BalanceAccountRegNo) VALUES (-1, ?)"), Marks,
                       [](int i) { return std::vector<Variant>{Variant(int64_t(1000000 + i))}; });
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
}

void registerBackend(db::Backend backend, const char* name)
{
    // The four functions share one signature, so a new benchmark needs only another pair here.
    // With manual time the clearing and raw statements of a pass are not counted as its time.
    for (const auto& [title, run] : {std::pair{"/FundJournal", &BM_FundJournal}, {"/OpeningBalance", &BM_OpeningBalance},
                                     {"/ReconciliationMatch", &BM_ReconciliationMatch}, {"/ReconciliationSave", &BM_ReconciliationSave}})
        benchmark::RegisterBenchmark((std::string(name) + title).c_str(), run, backend)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the QApplication, which reads the variable during construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
