// The payment picker of one company and one external unit over 20,000
// purchase contracts with 200,000 payments linked to their plan rows, as
// "ratio" to raw SQL of the same sums with the party's filter pushed down
// into them (goal <= 2x). On SQLite, and on PostgreSQL when ORVIA_PG_HOST
// names a server.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"

#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/pickers/TTBC046QueryDialogEx.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::contracts;

namespace {

// Fills contracts, plan rows, payments and their links by plain arithmetic on the row index, then
// times the payment picker for company B1 and unit U0002 against two raw queries. The rows find
// each other only because the fill steps build their numbers with the same formats and remainders,
// so a change to one step has to be made in the others too. After the last pass the picker's row
// count is compared with the raw one, and a mismatch ends the run with an exception instead of a
// ratio.
constexpr int Contracts = 20000, Payments = 200000, Units = 400;

void fill(bench::AccountSetWorld& world)
{
    // B1 and BK have to exist under these numbers, as the contracts below refer to them. B2 takes
    // the odd contracts, so that the company filter has something to leave out.
    world.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('B1', 'B1', '基准公司', 1), ('B2', 'B2', '基准二', 1);"
                             "INSERT INTO TBC044 (ContractClsNo, ContractClsCode, ContractClsName, PayPlan, StopUseState) VALUES ('BK', 'BK', '基准类别', 1, 1)"));
    world.fill(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES (?, ?, ?, 2, 1)"), Units,
               [](int i) {
                   // One value serves as both number and code, U0000 to U0399, and the contracts
                   // rebuild it from their index.
                   const Variant no(QStringLiteral("U%1").arg(i, 4, 10, QLatin1Char('0')));
                   return std::vector<Variant>{no, no, Variant(QStringLiteral("基准单位%1").arg(i))};
               });
    world.fill(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractName, ContractClsNo, ComNo, ExteriorUnitNo, ContractSum, "
                              "BlProcStateNo, BlActStateNo) VALUES ('TBC046_1', ?, ?, '基准合同', 'BK', ?, ?, 100000, 'REA', 'Active')"),
               Contracts, [](int i) {
                   // Even contracts go to B1 and odd ones to B2, while the unit is the index
                   // modulo 400. As 400 is even, a unit's contracts all fall to one company: U0002
                   // gets contracts 2, 402, 802 and so on, 50 in all, each of B1. An odd unit in
                   // the choice would find nothing under B1.
                   return std::vector<Variant>{Variant(QStringLiteral("CG%1").arg(i, 6, 10, QLatin1Char('0'))),
                                               Variant(QStringLiteral("HT%1").arg(i, 6, 10, QLatin1Char('0'))),
                                               Variant(QString::fromLatin1(i % 2 ? "B2" : "B1")),
                                               Variant(QStringLiteral("U%1").arg(i % Units, 4, 10, QLatin1Char('0')))};
               });
    // One plan row a contract, with RowMark 1, which is the mark the payment links below point to.
    world.fill(QStringLiteral("INSERT INTO TBF001 (BlKindNo, BlNo, RowNo, RowMark, GathPayFundType, Sum, AuditState) VALUES ('TBC046_1', ?, 1, 1, "
                              "'首期', 50000, 1)"),
               Contracts, [](int i) { return std::vector<Variant>{Variant(QStringLiteral("CG%1").arg(i, 6, 10, QLatin1Char('0')))}; });
    world.fill(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, ComNo, SquareManTypeNo, SquareManNo, SquareSum, ContractNo, BlProcStateNo) VALUES "
                              "(?, 'TCB002_1', ?, 'WLDW', ?, 10, ?, 'REA')"),
               Payments, [](int i) {
                   // Company, unit and contract number all come from the contract's index, so a
                   // payment agrees with its contract. Payment 40002 belongs to contract 2, hence
                   // B1, U0002 and HT000002. A contract gets 10 payments of 10, so 100 is paid of
                   // its 100,000.
                   const int contract = i % Contracts;
                   return std::vector<Variant>{Variant(QStringLiteral("FK%1").arg(i, 7, 10, QLatin1Char('0'))),
                                               Variant(QString::fromLatin1(contract % 2 ? "B2" : "B1")),
                                               Variant(QStringLiteral("U%1").arg(contract % Units, 4, 10, QLatin1Char('0'))),
                                               Variant(QStringLiteral("HT%1").arg(contract, 6, 10, QLatin1Char('0')))};
               });
    // Uses the same index as the payments above: link i joins payment i to the plan row of
    // contract i % 20000. Without these rows the sums by plan row would be empty, though the sums
    // by contract would not.
    world.fill(QStringLiteral("INSERT INTO TCB019 (PayBN, ContractNo, RowMark, PayBlKind) VALUES (?, ?, 1, 'TCB002')"), Payments, [](int i) {
        return std::vector<Variant>{Variant(QStringLiteral("FK%1").arg(i, 7, 10, QLatin1Char('0'))),
                                    Variant(QStringLiteral("HT%1").arg(i % Contracts, 6, 10, QLatin1Char('0')))};
    });
}

// The same contracts of B1 and U0002 with what was paid of them and of their plan rows, each sum read for the party's
// contracts only.
const char* const RawPicker =
    "SELECT C.BlNo, C.ContractNo, C.ContractSum, COALESCE(P.PaySum, 0) FROM TBC046 C LEFT OUTER JOIN (SELECT ContractNo, SUM(SquareSum) AS PaySum "
    "FROM TCB002 WHERE ContractNo IN (SELECT ContractNo FROM TBC046 WHERE ComNo = 'B1' AND ExteriorUnitNo = 'U0002') GROUP BY ContractNo) P "
    "ON P.ContractNo = C.ContractNo WHERE C.ComNo = 'B1' AND C.ExteriorUnitNo = 'U0002' AND C.BlKindNo = 'TBC046_1'";
// HT000002 is the party's contract with the lowest index. The query gives its single plan row,
// 50,000 planned and 100 paid, and stands for the plan rows the picker reads for its current
// contract.
const char* const RawStages =
    "SELECT F.RowMark, F.Sum, COALESCE(D.PaySum, 0) FROM TBF001 F INNER JOIN TBC046 C ON C.BlKindNo = F.BlKindNo AND C.BlNo = F.BlNo "
    "LEFT OUTER JOIN (SELECT L.ContractNo, L.RowMark, SUM(M.SquareSum) AS PaySum FROM TCB019 L INNER JOIN TCB002 M ON M.PayBN = L.PayBN "
    "WHERE L.ContractNo = 'HT000002' GROUP BY L.ContractNo, L.RowMark) D ON D.ContractNo = C.ContractNo AND D.RowMark = F.RowMark "
    "WHERE C.ContractNo = 'HT000002'";

// The account set is filled before the login and the dialog, and only Execute is timed, so neither
// the fill nor the making of the window enters the ratio.
void BM_PaymentPicker(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerContractsModule(); }, backend);
    fill(world);
    // A running server has statistics of its tables; freshly filled ones have none until analysed.
    if (backend == db::Backend::PostgreSQL) world.run(QStringLiteral("ANALYZE"));
    world.logIn(seed::seeded::SuperUserLoginId);
    // The window is made and its lookups filled once; each pick reads the contracts and the current one's plan rows.
    TTBC046QueryDialogEx dialog;
    dialog.setDataModule(world.dm.get());
    dialog.Initialize();
    bench::Interleaved timing;
    int listed = 0, read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            TTBC046QueryDialogEx::Choice choice;
            choice.comNo = QStringLiteral("B1");
            choice.unitNo = QStringLiteral("U0002");
            // The callback takes the user's place: it notes how many contracts are listed and
            // answers mrCancel, so that no contract is chosen and the same pick can be repeated.
            dialog.Execute(TTBC046QueryDialogEx::DirectPayment, QString(), false, choice, [&](TTBC046QueryDialogEx& d) {
                listed = d.DataSetResult.RecordCount();
                return mrCancel;
            });
        });
        timing.yardstick([&] {
            // Only the first query's row count is kept, since it lists contracts as the picker
            // does; the second adds the cost of the plan rows.
            read = world.rawRead(QString::fromLatin1(RawPicker));
            world.rawRead(QString::fromLatin1(RawStages));
        });
        state.SetIterationTime(t);
    }
    // Both counts should be 50. Zero is refused even when the two agree, because a ratio between
    // two empty reads would say nothing. The counts are those of the last pass.
    if (listed != read || listed == 0)
        throw std::runtime_error(QStringLiteral("the picker lists %1 contracts, the party has %2").arg(listed).arg(read).toStdString());
    timing.report(state);
    state.counters["contracts_listed"] = double(listed);
}

void registerBackend(db::Backend backend, const char* name)
{
    // UseManualTime makes the library take the time set in the loop, which leaves the raw queries
    // out of the reported milliseconds.
    benchmark::RegisterBenchmark((std::string(name) + "/PaymentPicker").c_str(), &BM_PaymentPicker, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, which picks its platform plugin when it is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
