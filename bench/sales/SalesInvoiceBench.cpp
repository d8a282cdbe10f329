// The sales invoice verification over a large account set (SQLite, the
// in-process data server), as "ratio" to the plain work it cannot beat, in
// the same process: the verification form's party list and the verification
// list of a party over 100,000 sales bills of 500 parties, against a raw
// grouped read of the same sources.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/sales/SalesModule.h"
#include "modules/sales/invoices/TTBB006Frm.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::sales;

namespace {

constexpr int VerificationObject = 2720;

void BM_VerificationLists(benchmark::State& state)
{
    constexpr int Bills = 100000, Parties = 500;
    bench::AccountSetWorld world([] { registerSalesModule(); });
    world.fill(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, SquareManTypeNo, CAUnitNo, BlProcStateNo, BlActStateNo) "
                              "VALUES ('TBC003', ?, '2026-03-01 00:00:00.000', '01', 'WLDW', ?, 'REA', 'Active')"),
               Bills, [](int i) {
                   return std::vector<Variant>{Variant(QStringLiteral("BX%1").arg(i)), Variant(QStringLiteral("P%1").arg(i % Parties))};
               });
    world.fill(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, TxSum) VALUES ('TBC003', ?, 1, 1, ?)"), Bills, [](int i) {
        return std::vector<Variant>{Variant(QStringLiteral("BX%1").arg(i)), Variant(Currency::fromInt(100 + i % 50))};
    });
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = bench::openForm<TTBB006Frm>(*world.dm, VerificationObject, QSize(1100, 700));
    form->QComNo()->SetValue(QStringLiteral("01"));
    bench::timeBeside(
        state,
        [&] {
            form->LoadParties();
            return form->SquareDt.RecordCount() + form->Masterdataset.RecordCount();
        },
        [&] {
            return world.rawRead(QStringLiteral("SELECT B.CAUnitNo, SUM(L.TxSum) FROM TBC003 B INNER JOIN TBC004 L ON L.BlKindNo = B.BlKindNo "
                                                "AND L.BlNo = B.BlNo WHERE B.BlProcStateNo = 'REA' GROUP BY B.CAUnitNo")) +
                   world.rawRead(QStringLiteral("SELECT B.CAUnitNo, SUM(L.TxSum) FROM TBC003 B INNER JOIN TBC004 L ON L.BlKindNo = B.BlKindNo "
                                                "AND L.BlNo = B.BlNo WHERE B.CAUnitNo = 'P0' GROUP BY B.CAUnitNo"));
        },
        {}, "rows_given");
}

} // namespace

BENCHMARK(BM_VerificationLists)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

ORVIA_WIDGET_BENCH_MAIN()
