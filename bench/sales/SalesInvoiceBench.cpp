// The sales invoices and rebates over a large account set (SQLite, the
// in-process data server), as "ratio" to the plain work they cannot beat, in
// the same process: the verification form's party list and the verification
// list of a party over 100,000 sales bills of 500 parties, against a raw
// grouped read of the same sources; a book of 10,000 invoices registered
// through the book form, against prepared inserts of its rows; the rebate
// bills' list of 100,000 bills with its total, against a raw read.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/sales/SalesModule.h"
#include "modules/sales/invoices/TTBB003Form.h"
#include "modules/sales/invoices/TTBB006Frm.h"
#include "modules/sales/rebates/TTBB007Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::sales;

namespace {

// Drives three sales forms the way a user would and sets each beside plain SQL on the same tables.
// Each benchmark builds its own world, fills it where rows are needed, logs in and opens its form
// with the object number given here. It then hands timeBeside two jobs, the form's first and the
// raw one second, and each returns a row count. A form step that fails throws, so a half-done job
// does not pass as a quick one.
constexpr int VerificationObject = 2720;
constexpr int InvoiceBookObject = 3103;
constexpr int SalesRebateObject = 2723;

void BM_VerificationLists(benchmark::State& state)
{
    constexpr int Bills = 100000, Parties = 500;
    bench::AccountSetWorld world([] { registerSalesModule(); });
    world.fill(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, SquareManTypeNo, CAUnitNo, BlProcStateNo, BlActStateNo) "
                              "VALUES ('TBC003', ?, '2026-03-01 00:00:00.000', '01', 'WLDW', ?, 'REA', 'Active')"),
               Bills, [](int i) {
                   // Each party gets 200 bills, 100,000 / 500, and every bill one line. As 500 is
                   // a multiple of 50, the bills of a party carry equal sums: those of P0 are 100
                   // each, 20,000 together, those of P7 are 107 each.
                   return std::vector<Variant>{Variant(QStringLiteral("BX%1").arg(i)), Variant(QStringLiteral("P%1").arg(i % Parties))};
               });
    world.fill(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, TxSum) VALUES ('TBC003', ?, 1, 1, ?)"), Bills, [](int i) {
        return std::vector<Variant>{Variant(QStringLiteral("BX%1").arg(i)), Variant(Currency::fromInt(100 + i % 50))};
    });
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = bench::openForm<TTBB006Frm>(*world.dm, VerificationObject, QSize(1100, 700));
    // The company all the bills were filled in with, set before the parties are loaded.
    form->QComNo()->SetValue(QStringLiteral("01"));
    bench::timeBeside(
        state,
        [&] {
            form->LoadParties();
            return form->SquareDt.RecordCount() + form->Masterdataset.RecordCount();
        },
        [&] {
            // The first read gives one row per party, 500 in all, and the second a single row for
            // P0, standing for the list of one party.
            return world.rawRead(QStringLiteral("SELECT B.CAUnitNo, SUM(L.TxSum) FROM TBC003 B INNER JOIN TBC004 L ON L.BlKindNo = B.BlKindNo "
                                                "AND L.BlNo = B.BlNo WHERE B.BlProcStateNo = 'REA' GROUP BY B.CAUnitNo")) +
                   world.rawRead(QStringLiteral("SELECT B.CAUnitNo, SUM(L.TxSum) FROM TBC003 B INNER JOIN TBC004 L ON L.BlKindNo = B.BlKindNo "
                                                "AND L.BlNo = B.BlNo WHERE B.CAUnitNo = 'P0' GROUP BY B.CAUnitNo"));
        },
        {}, "rows_given");
}

void BM_RegisterInvoiceBook(benchmark::State& state)
{
    constexpr int Pages = 10000, Start = 50000001;
    bench::AccountSetWorld world([] { registerSalesModule(); });
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = bench::openForm<TTBB003Form>(*world.dm, InvoiceBookObject, QSize(1000, 700));
    // Empties the number range for both sides, the form's invoices as well as the raw rows, and
    // removes the books. The limit in the text repeats Start, so the two have to change together.
    const auto clear = [&] { world.run(QStringLiteral("DELETE FROM TBB004 WHERE InvNo >= 50000001; DELETE FROM TBB003 WHERE StartNo >= 50000001;")); };
    bench::timeBeside(
        state,
        [&] {
            if (!form->Action(QStringLiteral("actAppend"))->Execute()) throw std::runtime_error("no new book");
            TDataSet& book = form->datasetMaster;
            if (book.State() == dsBrowse) book.Edit();
            for (const auto& [f, v] : {std::pair{"ComNo", "01"}, {"InvTypeNo", "01"}, {"ReceiveDeptNo", "030101"}, {"ReceiveManNo", "0003"}})
                book.FieldByName(QString::fromLatin1(f)).SetValue(Variant(QString::fromLatin1(v)));
            book.FieldByName(QStringLiteral("StartNo")).SetValue(Variant(Start));
            book.FieldByName(QStringLiteral("InvPages")).SetValue(Variant(Pages));
            // The action running is not enough: the form must also be back in browse state, as one
            // still being edited has not finished its save.
            if (!form->Action(QStringLiteral("actPost"))->Execute() || form->GetFormState() != FormStates::Browse)
                throw std::runtime_error("the book was not saved");
            return world.rawRead(QStringLiteral("SELECT InvNo FROM TBB004 WHERE InvNo >= 50000001"));
        },
        [&] {
            // The raw rows take the same numbers as the form's, 50000001 to 50010000, so the range
            // is emptied before they go in.
            clear();
            world.fill(QStringLiteral("INSERT INTO TBB004 (InvBookNo, RowNo, RowMark, InvNo, InvStateNo) VALUES ('RAW', ?, ?, ?, 'WY')"), Pages,
                       [](int i) { return std::vector<Variant>{Variant(i + 1), Variant(i + 1), Variant(Start + i)}; });
            return Pages;
        },
        clear, "rows_given");
}

void BM_RebateListWithTotal(benchmark::State& state)
{
    constexpr int Bills = 100000;
    bench::AccountSetWorld world([] { registerSalesModule(); });
    world.fill(QStringLiteral("INSERT INTO TBB007 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, CAUnitNo, RecManNo, BlProcStateNo, BlActStateNo) "
                              "VALUES ('TBB007', ?, '2026-03-01 00:00:00.000', '2026-03-01 00:00:00.000', '01', '0001', '0003', 'STA', 'Active')"),
               Bills, [](int i) { return std::vector<Variant>{Variant(QStringLiteral("FB%1").arg(i))}; });
    // One line for each bill, with sums running from 10 to 99 and starting over every 90 bills.
    // Over 100,000 bills they come to 5,449,600.
    world.fill(QStringLiteral("INSERT INTO TBB008 (BlNo, RowNo, RowMark, RtnKindNo, RtnSum, PDt, FDt) "
                              "VALUES (?, 1, 1, NULL, ?, '2026-03-01 00:00:00.000', '2026-03-01 00:00:00.000')"),
               Bills, [](int i) { return std::vector<Variant>{Variant(QStringLiteral("FB%1").arg(i)), Variant(Currency::fromInt(10 + i % 90))}; });
    world.logIn(seed::seeded::SuperUserLoginId);
    auto form = bench::openForm<TTBB007Form>(*world.dm, SalesRebateObject, QSize(1100, 700));
    bench::timeBeside(
        state,
        [&] {
            // A condition that holds for every bill, so the list and its total cover all of them.
            form->Query(QStringLiteral("1=1"));
            if (form->ListTotal()->text().isEmpty()) throw std::runtime_error("no total");
            return form->datasetResult.RecordCount();
        },
        [&] {
            return world.rawRead(QStringLiteral("SELECT * FROM VBB007")) +
                   world.rawRead(QStringLiteral("SELECT SUM(RtnSum) FROM TBB008"));
        });
}

} // namespace

// With a fixed iteration count the library makes no trial calls, which would each set up the
// account set again.
BENCHMARK(BM_RegisterInvoiceBook)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RebateListWithTotal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VerificationLists)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

ORVIA_WIDGET_BENCH_MAIN()
