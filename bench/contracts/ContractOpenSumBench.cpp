// The check a delivery's save makes of what its sales contract has left
// ("ContractOpenSum;1": the contract locked, its sum less every delivery and
// service line made from it, this bill left out) over 20,000 sales contracts
// and 500,000 delivery lines, as "ratio" to one indexed sum of that contract's
// lines in raw SQL (goal <= 2x). On SQLite, and on PostgreSQL when
// ORVIA_PG_HOST names a server.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"

#include "framework/data/bills/BillSql.h"
#include "modules/contracts/ContractsModule.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::contracts;

namespace {

constexpr int Contracts = 20000, Deliveries = 100000, LinesPerDelivery = 5;

QString contract(int i) { return QStringLiteral("XS%1").arg(i, 6, 10, QLatin1Char('0')); }
QString delivery(int i) { return QStringLiteral("XH%1").arg(i, 7, 10, QLatin1Char('0')); }

void fill(bench::AccountSetWorld& world)
{
    world.fill(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractName, ComNo, ContractSum, BlProcStateNo, BlActStateNo) "
                              "VALUES ('TBC046_3', ?, ?, '基准合同', '01', 1000000, 'REA', 'Active')"),
               Contracts, [](int i) { return std::vector<Variant>{Variant(contract(i)), Variant(QStringLiteral("B") + contract(i))}; });
    world.fill(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBN, BlProcStateNo) VALUES ('TBC003', ?, 'TBC046_3', ?, 'REA')"),
               Deliveries, [](int i) { return std::vector<Variant>{Variant(delivery(i)), Variant(contract(i % Contracts))}; });
    world.fill(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, TxSum) VALUES ('TBC003', ?, ?, ?, 10)"), Deliveries * LinesPerDelivery,
               [](int i) {
                   const int row = i % LinesPerDelivery + 1;
                   return std::vector<Variant>{Variant(delivery(i / LinesPerDelivery)), Variant(row), Variant(row)};
               });
}

// What the deliveries of contract 2 took, but the one being saved.
const char* const RawSum = "SELECT SUM(L.TxSum) FROM TBC004 L INNER JOIN TBC003 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo "
                           "WHERE B.ShiftToBlKindNo = 'TBC046_3' AND B.ShiftToBN = 'XS000002' AND B.BlNo <> 'XH0000002'";

void BM_DeliveryOpenSum(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerContractsModule(); }, backend);
    fill(world);
    world.logIn(seed::seeded::SuperUserLoginId);
    bench::Interleaved timing;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            bills::callProcedure(world.dm->DBConn, QStringLiteral("ContractOpenSum;1"),
                                 {{QStringLiteral("@BlNo"), Variant(contract(2))},
                                  {QStringLiteral("@Except"), Variant(delivery(2))},
                                  {QStringLiteral("@Sum"), Variant(Currency::fromInt(10))}});
        });
        timing.yardstick([&] { world.rawRead(QString::fromLatin1(RawSum)); });
        state.SetIterationTime(t);
    }
    timing.report(state);
}

void registerBackend(db::Backend backend, const char* name)
{
    benchmark::RegisterBenchmark((std::string(name) + "/DeliveryOpenSum").c_str(), &BM_DeliveryOpenSum, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
