// The sales-contract statistics ("销售合同统计表", VBC046_6 through "RBC046;1")
// over 20,000 sales contracts with 250,000 receipts and 250,000 invoices
// verified under them, run from the report form as the menu opens it, as
// "ratio" to hand-written aggregates of the same rows (goal <= 2x). On SQLite,
// and on PostgreSQL when ORVIA_PG_HOST names a server.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"

#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/reports/TTBC046ReportForm.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QApplication>
#include <QSignalSpy>

using namespace orvia;
using namespace orvia::modules::contracts;

namespace {

// Fills contracts of one class with receipts and invoices tied to them by index, then runs the
// statistics form's own query and waits for its finished signal. A pass also times the
// hand-written aggregates and a plain read of the view, the latter measured against the same raw
// time. The form's dates and class have to select what RawStatistics selects, because the run is
// marked as failed unless both give all 20,000 contracts.
constexpr int Contracts = 20000, Receipts = 250000, Invoices = 250000, Units = 400;

// This is the ContractNo; the same contract's BlNo has the prefix HT, so contract 7 is XS000007
// and HT000007. Receipts carry both, and the raw sums join on the HT one.
QString contractNo(int i) { return QStringLiteral("XS%1").arg(i, 6, 10, QLatin1Char('0')); }

void fill(bench::AccountSetWorld& world)
{
    // The class number BX is what the contracts below carry and what the form and the raw query
    // filter by.
    world.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('B1', 'B1', '基准公司', 1);"
                             "INSERT INTO TBC044 (ContractClsNo, ContractClsCode, ContractClsName, ContractMostTypeNo, NoPath, GathBill, SaleInv, "
                             "StopUseState) VALUES ('BX', 'BX', '基准销售类别', '2', '/2/BX/', 1, 1, 1)"));
    world.fill(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES (?, ?, ?, 1, 1)"), Units,
               [](int i) {
                   const Variant no(QStringLiteral("U%1").arg(i, 4, 10, QLatin1Char('0')));
                   return std::vector<Variant>{no, no, Variant(QStringLiteral("基准客户%1").arg(i))};
               });
    world.fill(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractName, ContractClsNo, ComNo, ExteriorUnitNo, ContractSum, "
                              "EndorseDt, InvVerifyNo, BlProcStateNo, BlActStateNo) VALUES ('TBC046_3', ?, ?, '基准合同', 'BX', 'B1', ?, 100000, ?, ?, "
                              "'REA', 'Active')"),
               Contracts, [](int i) {
                   // Endorsement days run from 1 to 28 January 2027, so no contract falls outside
                   // the month asked for. InvVerifyNo is 100000 plus the index, unique to a
                   // contract, and is the only thing that ties invoices to it.
                   return std::vector<Variant>{Variant(QStringLiteral("HT%1").arg(i, 6, 10, QLatin1Char('0'))), Variant(contractNo(i)),
                                               Variant(QStringLiteral("U%1").arg(i % Units, 4, 10, QLatin1Char('0'))),
                                               Variant(DateTime::fromQDate(QDate(2027, 1, 1 + i % 28))), Variant(100000 + i)};
               });
    world.fill(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, ComNo, SquareManTypeNo, SquareManNo, SquareSum, ContractNo, ContractBN, "
                              "BlProcStateNo) VALUES (?, 'TCB001_1', 'B1', 'WLDW', ?, 10, ?, ?, 'REA')"),
               Receipts, [](int i) {
                   // 250,000 receipts over 20,000 contracts do not divide evenly: contracts 0 to
                   // 9999 get 13 receipts, the others 12, which makes 130 or 120 received.
                   const int contract = i % Contracts;
                   return std::vector<Variant>{Variant(QStringLiteral("SK%1").arg(i, 7, 10, QLatin1Char('0'))),
                                               Variant(QStringLiteral("U%1").arg(contract % Units, 4, 10, QLatin1Char('0'))),
                                               Variant(contractNo(contract)), Variant(QStringLiteral("HT%1").arg(contract, 6, 10, QLatin1Char('0')))};
               });
    world.fill(QStringLiteral("INSERT INTO TBB004 (InvBookNo, RowNo, RowMark, InvNo, MakeOutSum, InvVerifyNo, InvStateNo) VALUES ('BB', ?, ?, ?, 20, ?, "
                              "'YY')"),
               Invoices, [](int i) {
                   // The remainder leads back to the contract's InvVerifyNo: invoice 20005 gets
                   // 100005, that of contract 5. At 20 an invoice, a contract has 260 or 240
                   // invoiced. Row numbers start at 1 and serve as the invoice number too.
                   return std::vector<Variant>{Variant(i + 1), Variant(i + 1), Variant(i + 1), Variant(100000 + i % Contracts)};
               });
}

// The same contracts with what was received, invoiced, sold, planned and reached of each, summed by hand.
const char* const RawStatistics =
    "SELECT C.BlNo, C.ContractSum, COALESCE(G.GathSum, 0), COALESCE(I.MakeOutSum, 0), COALESCE(L.PrdSum, 0), COALESCE(V.ServiceSum, 0), "
    "COALESCE(P.PlanSum, 0), COALESCE(Q.RateSum, 0) FROM TBC046 C "
    "LEFT OUTER JOIN (SELECT ContractBN, SUM(SquareSum) AS GathSum FROM TCB001 GROUP BY ContractBN) G ON G.ContractBN = C.BlNo "
    "LEFT OUTER JOIN (SELECT InvVerifyNo, SUM(MakeOutSum) AS MakeOutSum FROM TBB004 GROUP BY InvVerifyNo) I ON I.InvVerifyNo = C.InvVerifyNo "
    "LEFT OUTER JOIN (SELECT BlNo, SUM(TxSum) AS PrdSum FROM TBC048 GROUP BY BlNo) L ON L.BlNo = C.BlNo "
    "LEFT OUTER JOIN (SELECT BlNo, SUM(TxSum) AS ServiceSum FROM TBC049 GROUP BY BlNo) V ON V.BlNo = C.BlNo "
    "LEFT OUTER JOIN (SELECT BlNo, SUM(Sum) AS PlanSum FROM TBF001 GROUP BY BlNo) P ON P.BlNo = C.BlNo "
    "LEFT OUTER JOIN (SELECT BlNo, SUM(RateSum) AS RateSum FROM TAF315 WHERE AffirmManNo IS NOT NULL GROUP BY BlNo) Q ON Q.BlNo = C.BlNo "
    "WHERE C.BlKindNo = 'TBC046_3' AND C.ContractClsNo = 'BX' AND C.EndorseDt >= '2027-01-01' AND C.EndorseDt < '2027-02-01'";

// The form is made, shown and given its filters once, before the loop; a pass only runs the query
// again. What is timed is therefore the report from the query action to its finished signal,
// without the opening of the window.
void BM_SalesStatistics(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerContractsModule(); }, backend);
    fill(world);
    // A running server has statistics of its tables; freshly filled ones have none until analysed.
    if (backend == db::Backend::PostgreSQL) world.run(QStringLiteral("ANALYZE"));
    world.logIn(seed::seeded::SuperUserLoginId);
    TTBC046_XSReportForm form;
    form.setDataModule(world.dm.get());
    form.resize(1000, 700);
    form.Initialize();
    form.show();
    // Handles the events that showing the form has queued, so that they do not run inside the
    // first timed pass.
    QApplication::processEvents();
    // The two dates and the class match the WHERE of RawStatistics, which writes the end of the
    // month as before 1 February. Change one and the other has to follow, or the counts differ.
    form.DateTimePickerFrom->setDate(QDate(2027, 1, 1));
    form.DateTimePickerTo->setDate(QDate(2027, 1, 31));
    form.QContractClsNo->SetCheckedIDs(QStringLiteral("FBX"));
    bench::Interleaved timing, viewTiming;
    int reported = 0, read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            // The spy has to be connected before the query starts. wait() runs the event loop and
            // returns on a signal that comes while it waits, or after ten minutes, so this relies
            // on the report finishing after actQueryExecute has returned.
            QSignalSpy finished(&form, &TvqReportFormExtend::reportFinished);
            form.actQueryExecute();
            finished.wait(600000);
            // A result set that is not open gives -1, which no row count can equal, so a report
            // that never arrived fails the check below.
            reported = form.ResultDataset.Active() ? form.ResultDataset.RecordCount() : -1;
        });
        // The raw time is kept because it is also the base of the view's ratio; the view's own
        // read is added to neither t nor this yardstick.
        const double raw = timing.yardstick([&] { read = world.rawRead(QString::fromLatin1(RawStatistics)); });
        // The kind's view read raw, to tell the view's own cost from the report's.
        viewTiming.add(bench::Interleaved::secondsOf([&] {
            world.rawRead(QStringLiteral("SELECT * FROM VBC046_6 WHERE ContractClsNo = 'BX' AND EndorseDt >= '2027-01-01' AND EndorseDt < '2027-02-01'"));
        }), raw);
        state.SetIterationTime(t);
    }
    // Comparing with Contracts as well catches a filter that loses the same rows on both sides.
    // SkipWithError marks the run as failed but does not leave the function, so the counters below
    // are still set.
    if (reported != read || read != Contracts)
        state.SkipWithError(QStringLiteral("the report holds %1 contracts, the days %2").arg(reported).arg(read).toStdString().c_str());
    timing.report(state);
    // Goes out under a name of its own, so that it stands beside the report's ratio and does not
    // replace it.
    viewTiming.report(state, "view_ratio");
    state.counters["contracts_reported"] = double(reported);
}

void registerBackend(db::Backend backend, const char* name)
{
    // Three passes are fixed, as a single one already reads half a million receipts and invoices
    // several times over.
    benchmark::RegisterBenchmark((std::string(name) + "/SalesStatistics").c_str(), &BM_SalesStatistics, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the application object is made, so that the form can be shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
