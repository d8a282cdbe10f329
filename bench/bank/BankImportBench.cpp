// 1,000 new bank transactions imported into an account that already holds
// 500,000 records, as "ratio" to a raw equivalent in the same process: the
// server's import (the account held, each transaction looked up by its
// voucher, direction, moment and amount through the index, one insert per new
// one) against 1,000 raw prepared inserts of the same rows into the same
// indexed table (goal <= 2x).
//
// On SQLite, and on PostgreSQL when ORVIA_PG_HOST names a server.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"

#include "framework/data/bills/BillSql.h"
#include "modules/bank/BankModule.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace orvia;

namespace {

constexpr int History = 500000;
constexpr int NewOnes = 1000;

QString voucher(int batch, int i) { return QStringLiteral("N%1-%2").arg(batch).arg(i, 5, 10, QLatin1Char('0')); }
// Each run's transactions are of a day of their own after the history.
QDateTime moment(int batch, int i) { return QDateTime(QDate(2026, 6, 1).addDays(batch), QTime(0, 0)).addSecs(i * 37); }

void BM_BankImport(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { modules::bank::registerBankModule(); }, backend);
    world.run(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, AccountStartBalance, Accounts) "
                             "VALUES ('BA1', 'BA1', '导入账户', 'B1', 1, 1, 0, '6222020200012345678')"));
    const QString insert = QStringLiteral("INSERT INTO TCB013 (GathPayKindNo, AccountNo, ComNo, BankSquareNo, BankSquareDt, BankSquareSum, SquareManTempName) "
                                          "VALUES (?, 'BA1', 'B1', ?, ?, ?, ?)");
    world.fill(insert, History, [](int i) {
        return std::vector<Variant>{Variant(QString::fromUtf8(i % 2 ? "借" : "贷")), Variant(QStringLiteral("H%1").arg(i, 7, 10, QLatin1Char('0'))),
                                    Variant(DateTime::fromQDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs(qint64(i) * 300))),
                                    Variant(Currency::fromInt(100 + (i * 7) % 9000)), Variant(QStringLiteral("往来单位"))};
    });
    world.logIn(seed::seeded::SuperUserLoginId);
    int batch = 0;
    bench::Interleaved timing;
    for (auto _ : state) {
        ++batch;
        QJsonArray rows;
        for (int i = 0; i < NewOnes; ++i)
            rows.append(QJsonObject{{QStringLiteral("GathPayKindNo"), QString::fromUtf8(i % 2 ? "借" : "贷")},
                                    {QStringLiteral("BankSquareNo"), voucher(batch, i)},
                                    {QStringLiteral("BankSquareDt"), moment(batch, i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                                    {QStringLiteral("BankSquareSum"), QString::number(100 + i)},
                                    {QStringLiteral("SquareManTempName"), QStringLiteral("往来单位")}});
        const QString transactions = QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
        const double t = timing.measure([&] {
            bills::callProcedure(world.dm->DBConn, QStringLiteral("ImportBankTransactions;1"),
                                 {{QStringLiteral("@AccountNo"), Variant(QStringLiteral("BA1"))}, {QStringLiteral("@Transactions"), Variant(transactions)},
                                  {QStringLiteral("@LinesOfOneFile"), Variant(0)}});
        });
        timing.yardstick([&] {
            world.fill(insert, NewOnes, [&](int i) {
                return std::vector<Variant>{Variant(QString::fromUtf8(i % 2 ? "借" : "贷")), Variant(QStringLiteral("R") + voucher(batch, i)),
                                            Variant(DateTime::fromQDateTime(moment(batch + 1000, i))), Variant(Currency::fromInt(100 + i)),
                                            Variant(QStringLiteral("往来单位"))};
            });
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
}

void registerBackend(db::Backend backend, const char* name)
{
    benchmark::RegisterBenchmark((std::string(name) + "/BankImport").c_str(), &BM_BankImport, backend)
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
