// The service desk over a large account set, on SQLite and (with a server named) PostgreSQL:
// - the demand list of 100,000 service demands and installations of this month, each with a
//   dispatched task and a work record, read through the form as its user queries it, against
//   the same view and condition on the raw connection;
// - an equipment registration of one line of 500 pieces saved through the ledger form (its 500
//   units numbered by the server in the save), against 500 prepared inserts of the same units;
// - "无报修客户查询" over 20,000 customers of the ledger with 200,000 service demands among them, as
//   its user queries the customers quiet for a month, against a grouped read of each customer's
//   latest demand.
// - the opportunity list of 100,000 opportunities with 500,000 progress reports, each listed
//   with its newest grades, against the same rows read raw with a window function;
// - the extended display's fill of 2,000 listed opportunities (their newest product and
//   progress rows) against one grouped read of each child view.
// Each as "ratio" to its yardstick in the same run.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"

#include "modules/projects/demands/TTDF005Form.h"
#include "modules/projects/demands/TTDF005_5Form.h"
#include "modules/projects/ledger/TTBD007Form.h"
#include "modules/projects/opportunities/TOpportunityExtension.h"
#include "modules/projects/opportunities/TTDF005_1Form.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QComboBox>
#include <QSpinBox>

using namespace orvia;
using namespace orvia::modules::projects;

namespace {

// Demands also sets the number of tasks and work records, so those rows match one to one.
// QuietCustomers times DemandsPerCustomer gives the 200,000 demands of the quiet-customer query.
constexpr int Demands = 100000, Units = 500, QuietCustomers = 20000, DemandsPerCustomer = 10;
// 100,000 opportunities with five reports give 500,000 report rows. ExtendedListed is the smaller
// fill, so the extended display is measured on a set of 2,000.
constexpr int Opportunities = 100000, ReportsPerOpportunity = 5, ExtendedListed = 2000;

// Loads the account set once, opens the form, then in each round times the form's query and runs
// the raw read beside it. Loading and opening the form stay outside the measured time.
void BM_DemandList(benchmark::State& state, db::Backend backend)
{
    bench::CustomerWorld w(backend);
    // The demands are dated today, which puts them inside the current month whatever the day of
    // the run.
    const DateTime today = DateTime::fromQDate(BusinessClock::today().date());
    w.fill(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjName, ProjTypeNo, ExteriorUnitNo, PutInDt, BlProcStateNo, BlActStateNo) "
                          "VALUES (?, ?, ?, '0001', ?, 'STA', 'Active')"),
           Demands, [&](int i) {
               const QString no = QStringLiteral("FW%1").arg(i);
               // Numbers divisible by four become type D and the rest type B, so 25,000 are D and
               // 75,000 are B. The raw query has to name both types to read the same rows.
               return std::vector<Variant>{Variant(no), Variant(QStringLiteral("检修%1").arg(i)), Variant(i % 4 ? QStringLiteral("B") : QStringLiteral("D")),
                                           Variant(today)};
           });
    // Task RW7 belongs to demand FW7. The shared index ties the two fills together, so a change to
    // the numbering here must be made in the demands and work records too.
    w.fill(QStringLiteral("INSERT INTO TDF003 (TaskNo, ProjNo, TakeOnManNo, TaskState, OrderTime) VALUES (?, ?, '0003', '1', ?)"), Demands, [&](int i) {
        return std::vector<Variant>{Variant(QStringLiteral("RW%1").arg(i)), Variant(QStringLiteral("FW%1").arg(i)), Variant(today)};
    });
    // The ID is written explicitly and starts at 1, so FW0 gets record 1.
    w.fill(QStringLiteral("INSERT INTO TDF006 (ID, ProjNo, Dt) VALUES (?, ?, ?)"), Demands, [&](int i) {
        return std::vector<Variant>{Variant(i + 1), Variant(QStringLiteral("FW%1").arg(i)), Variant(today)};
    });
    // As a server does after a load, the planner gets the tables' statistics.
    if (backend == db::Backend::PostgreSQL) w.run(QStringLiteral("ANALYZE"));
    w.logIn(seed::seeded::SuperUserLoginId);
    // The form borrows the world's data module through a plain pointer, so it must be gone before
    // the world is. The reset at the end ensures that.
    auto form = std::make_unique<TTDF005Form>();
    form->setDataModule(w.dm.get());
    form->resize(1100, 700);
    form->Initialize();
    form->show();
    // Showing the form leaves events queued. They are handled here so that their cost does not
    // fall into the first timed query.
    QApplication::processEvents();
    // The condition is taken once from the form, so each round asks the same question as a user
    // who has just opened it.
    const TSqlCondition condition = form->GetStartCondition();
    // The lower bound is the first of the month: on the 17th, 1 - 17 moves the date back 16 days.
    // The raw read thus covers the same month as the form's start condition.
    const QString raw = QStringLiteral("SELECT * FROM VDF005 WHERE ProjTypeNo IN ('B', 'D') AND PutInDt >= '%1' ORDER BY ProjNo")
                            .arg(today.date().addDays(1 - today.date().day()).toString(QStringLiteral("yyyy-MM-dd")));
    bench::Interleaved timing;
    int listed = 0, read = 0;
    for (auto _ : state) {
        // The row count is read inside the measured block, so whatever it costs counts as part of
        // the list's time.
        const double t = timing.measure([&] {
            form->RunQuery(condition, false, true);
            listed = form->datasetResult.RecordCount();
        });
        timing.yardstick([&] { read = w.rawRead(raw); });
        // The iteration's time is the form's part alone. The yardstick also ran in this iteration
        // and would otherwise be added to it.
        state.SetIterationTime(t);
    }
    // A short list would look fast, so it fails the run. The test is "fewer than" because rows
    // already in the account set may be listed as well.
    if (listed < Demands || read < Demands) state.SkipWithError("the demands are not all listed");
    timing.report(state);
    state.counters["rows_listed"] = double(listed);
    form.reset();
}

// In each round, enters one registration with a single line of 500 pieces and saves it, then
// inserts 500 unit rows directly for comparison.
void BM_RegistrationOf500Units(benchmark::State& state, db::Backend backend)
{
    bench::CustomerWorld w(backend);
    // The detail line below names K1 as its equipment, so this last-level class marked as service
    // equipment has to exist before the form is used.
    w.run(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, NoPath, LastClsMark, ServiceEquipmentMark, StopUseState) "
                         "VALUES ('K1', 'K1', '打印机', '/K1/', 1, 1, 1)"));
    w.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<TTBD007Form>();
    form->setDataModule(w.dm.get());
    form->resize(1100, 700);
    form->Initialize();
    form->show();
    QApplication::processEvents();
    bench::Interleaved timing;
    // Numbers the rounds so that the yardstick's registrations become Y0, Y1 and so on, and their
    // keys do not collide.
    int round = 0;
    bool saved = true;
    for (auto _ : state) {
        // The measured block holds the whole entry: the new record, its fields, the detail line
        // and the save.
        const double t = timing.measure([&] {
            form->Action(QStringLiteral("actAppend"))->Execute();
            form->datasetMaster.FieldByName(QStringLiteral("UserNo")).SetValue(Variant(QStringLiteral("0001")));
            form->datasetMaster.FieldByName(QStringLiteral("SplNo")).SetValue(Variant(QStringLiteral("01")));
            form->datasetDetail.Append();
            form->datasetDetail.FieldByName(QStringLiteral("EquipmentNo")).SetValue(Variant(QStringLiteral("K1")));
            // One line carries the quantity 500. The test enters no unit rows itself, as they come
            // out of the save.
            form->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(Units));
            form->datasetDetail.Post();
            form->Post();
            // A form that returns to browsing has saved. The result is combined with the earlier
            // rounds, so one failed save stays visible to the end.
            saved = saved && form->GetFormState() == FormStates::Browse;
        });
        const int r = round++;
        timing.yardstick([&] {
            // In the first round these are units Y0-0 to Y0-499 with row numbers 1 to 500. The row
            // mark is fixed at 1 because they stand for a registration of one line.
            w.fill(QStringLiteral("INSERT INTO TBD009 (EquipmentRegNo, TBD008RowMark, RowNo, EquipmentSysNo, StopUseState) VALUES (?, 1, ?, ?, 1)"), Units,
                   [r](int i) {
                       return std::vector<Variant>{Variant(QStringLiteral("Y%1").arg(r)), Variant(i + 1), Variant(QStringLiteral("Y%1-%2").arg(r).arg(i))};
                   });
        });
        state.SetIterationTime(t);
    }
    // Checked after the loop, because a refused save would give a short time with no units behind
    // it.
    if (!saved) state.SkipWithError("a registration was not saved");
    timing.report(state);
    state.counters["units"] = double(Units);
    form.reset();
}

// Builds demands with a known spread of ages, so that the number of quiet customers can be worked
// out in advance and checked exactly.
void BM_QuietCustomers(benchmark::State& state, db::Backend backend)
{
    bench::CustomerWorld w(backend);
    const QDate today = BusinessClock::today().date();
    // Pads to five digits, giving C00000 to C19999. The three fills call this one function and so
    // agree on the customer numbers.
    const auto customer = [](int i) { return QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')); };
    w.fill(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES (?, ?, ?, 1, 1)"), QuietCustomers,
           [&](int i) { return std::vector<Variant>{Variant(customer(i)), Variant(customer(i)), Variant(QStringLiteral("客户%1").arg(i))}; });
    // One equipment registration per customer puts all 20,000 of them in the ledger that the query
    // searches.
    w.fill(QStringLiteral("INSERT INTO TBD007 (EquipmentRegNo, UserNo) VALUES (?, ?)"), QuietCustomers,
           [&](int i) { return std::vector<Variant>{Variant(QStringLiteral("DJ%1").arg(i)), Variant(customer(i))}; });
    // Every customer asked for service ten times, the latest between a day and a hundred days ago.
    w.fill(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjName, ProjTypeNo, ExteriorUnitNo, PutInDt, BlProcStateNo, BlActStateNo) "
                          "VALUES (?, '检修', 'B', ?, ?, 'END', 'Active')"),
           QuietCustomers * DemandsPerCustomer, [&](int i) {
               // The remainder picks the customer and the quotient the repetition, 30 days further
               // back each time. For i = 45,123 that is customer 5,123 with nth 2, so the demand
               // is 1 + 23 + 60 = 84 days old.
               const int c = i % QuietCustomers, nth = i / QuietCustomers;
               return std::vector<Variant>{Variant(QStringLiteral("FW%1").arg(i)), Variant(customer(c)),
                                           Variant(DateTime::fromQDate(today.addDays(-(1 + c % 100) - 30 * nth)))};
           });
    if (backend == db::Backend::PostgreSQL) w.run(QStringLiteral("ANALYZE"));
    w.logIn(seed::seeded::SuperUserLoginId);
    TTDF005_5Form query(w.dm->DBConn);
    // The period is 30 and the unit's first entry counts it in days. The expected 70 in 100 below
    // rests on both settings.
    query.Quiet->setValue(30);
    query.QuietUnit->setCurrentIndex(0);
    // The grouping has no condition, so it returns one row per customer with a demand, quiet or
    // not. That is why its count is compared with all customers.
    const QString raw = QStringLiteral("SELECT ExteriorUnitNo, MAX(PutInDt) FROM TDF005 GROUP BY ExteriorUnitNo");
    bench::Interleaved timing;
    int listed = 0, read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            query.Query();
            listed = query.Customers.RecordCount();
        });
        timing.yardstick([&] { read = w.rawRead(raw); });
        state.SetIterationTime(t);
    }
    // Quiet for more than 30 days: latest demands 31 to 100 days ago, 70 in 100 customers.
    if (listed != QuietCustomers * 70 / 100 || read != QuietCustomers) state.SkipWithError("the quiet customers are not those expected");
    timing.report(state);
    state.counters["customers_listed"] = double(listed);
}


// Opportunities of customer 0001 with their progress reports (the last one of each the newest).
void fillOpportunities(bench::CustomerWorld& w, db::Backend backend, int count, int reports)
{
    const DateTime today = DateTime::fromQDate(BusinessClock::today().date());
    // Two grades, so that the newest report can be told from the older ones by its grade alone.
    w.run(QStringLiteral("INSERT INTO TAF034 (ProjRateNo, ProjRateName, Level, StopUseState) VALUES ('P1', '立项', 1, 1), ('P2', '方案', 2, 1)"));
    // Numbers are padded to six digits, as in SJ000042, so that sorting them as text keeps the
    // numeric order. The other fills and the list of numbers must use the same format.
    w.fill(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjTypeNo, ExteriorUnitNo, PutInDt, BlProcStateNo, BlActStateNo, FinishState) "
                          "VALUES (?, 'A', '0001', ?, 'REA', 'Active', 0)"),
           count, [&](int i) { return std::vector<Variant>{Variant(QStringLiteral("SJ%1").arg(i, 6, 10, QLatin1Char('0'))), Variant(today)}; });
    w.fill(QStringLiteral("INSERT INTO TBB013 (SaleProjNo, ListSn, RowMark, ProjRateNo, OperationDt) VALUES (?, ?, ?, ?, ?)"), count * reports, [&](int i) {
        // With five reports, i = 13 is report 4 of SJ000002 with grade P1, and i = 14 is its
        // report 5 with grade P2. The reports of one opportunity are written in sequence, so the
        // last one is also the newest.
        const int n = i / reports, r = i % reports;
        return std::vector<Variant>{Variant(QStringLiteral("SJ%1").arg(n, 6, 10, QLatin1Char('0'))), Variant(r + 1), Variant(r + 1),
                                    Variant(r + 1 == reports ? QStringLiteral("P2") : QStringLiteral("P1")), Variant(today)};
    });
    if (backend == db::Backend::PostgreSQL) w.run(QStringLiteral("ANALYZE"));
}

// Times the form's list and also checks that the first listed opportunity shows its newest grade,
// since listing an older report would give the same row count.
void BM_OpportunityList(benchmark::State& state, db::Backend backend)
{
    bench::CustomerWorld w(backend);
    fillOpportunities(w, backend, Opportunities, ReportsPerOpportunity);
    w.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<TTDF005_1Form>();
    form->setDataModule(w.dm.get());
    form->resize(1100, 700);
    form->Initialize();
    form->show();
    QApplication::processEvents();
    const TSqlCondition condition = form->GetStartCondition();
    // Numbers the reports of an opportunity from the highest ID down and joins number 1. The left
    // join keeps opportunities that have no report.
    const QString raw = QStringLiteral(
        "SELECT D.*, P.ProjRateNo, P.SaleRateNo, P.HoldRateNo FROM TDF005 D LEFT JOIN (SELECT SaleProjNo, ProjRateNo, SaleRateNo, HoldRateNo, "
        "ROW_NUMBER() OVER (PARTITION BY SaleProjNo ORDER BY ID DESC) AS RN FROM TBB013) P ON P.SaleProjNo = D.ProjNo AND P.RN = 1 "
        "WHERE D.ProjTypeNo = 'A' ORDER BY D.ProjNo");
    bench::Interleaved timing;
    int listed = 0, read = 0;
    bool newest = true;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            form->RunQuery(condition, false, true);
            // The count is asked of an open dataset, and a closed one counts as zero. The check
            // after the measurement then ends the run.
            listed = form->datasetResult.Active() ? form->datasetResult.RecordCount() : 0;
        });
        if (!form->datasetResult.Active()) {
            state.SkipWithError("the list was not read");
            return;
        }
        form->datasetResult.First();
        // The grade is trimmed before comparing, as the column may be padded with blanks. This
        // runs between the two measurements and adds to neither.
        newest = newest && form->datasetResult.FieldByName(QStringLiteral("ProjRateNo")).AsString().trimmed() == u"P2";
        timing.yardstick([&] { read = w.rawRead(raw); });
        state.SetIterationTime(t);
    }
    if (listed < Opportunities || read < Opportunities || !newest) state.SkipWithError("the opportunities are not listed with their newest grades");
    timing.report(state);
    state.counters["rows_listed"] = double(listed);
    form.reset();
}

// Fills the extended rows for a given list of opportunity numbers and compares that with reading
// the newest product and progress rows directly.
void BM_ExtendedFill(benchmark::State& state, db::Backend backend)
{
    bench::CustomerWorld w(backend);
    fillOpportunities(w, backend, ExtendedListed, ReportsPerOpportunity);
    w.fill(QStringLiteral("INSERT INTO TBB012 (SaleProjNo, CycNo, ListSn, RowMark, Num, Price, SUM, CfgDescr) VALUES (?, 1, ?, ?, 2, 10, 20, ?)"),
           ExtendedListed * 3, [&](int i) {
               // Three product rows per opportunity: i = 7 is row 2 of SJ000002. The last of the
               // three has the highest ID and is the one the yardstick picks.
               return std::vector<Variant>{Variant(QStringLiteral("SJ%1").arg(i / 3, 6, 10, QLatin1Char('0'))), Variant(i % 3 + 1), Variant(i % 3 + 1),
                                           Variant(QStringLiteral("配置%1").arg(i))};
           });
    if (backend == db::Backend::PostgreSQL) w.run(QStringLiteral("ANALYZE"));
    w.logIn(seed::seeded::SuperUserLoginId);
    TOpportunityExtension extension(w.dm->DBConn, w.dm->LoginInfo.HandlerNo.trimmed());
    // The choices must be written before the first build, which works from them. They name the
    // same product and progress columns that the yardstick reads.
    extension.WriteChoices({{QStringLiteral("GridDetail2"), {QStringLiteral("CfgDescr"), QStringLiteral("Num")}, true},
                            {QStringLiteral("GridDetail3"), {QStringLiteral("ProjRateNo")}, false}});
    QStringList numbers;
    for (int i = 0; i < ExtendedListed; ++i) numbers << QStringLiteral("SJ%1").arg(i, 6, 10, QLatin1Char('0'));
    bench::Interleaved timing;
    int filled = 0, read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            extension.Build(numbers);
            filled = extension.Rows.RecordCount();
        });
        // The two reads give 2,000 rows each, and their sum is checked against twice the number of
        // opportunities.
        timing.yardstick([&] {
            read = w.rawRead(QStringLiteral("SELECT X.SaleProjNo, X.CfgDescr, X.Num FROM VBB012 X WHERE X.ID IN (SELECT MAX(ID) FROM TBB012 GROUP BY SaleProjNo)"));
            read += w.rawRead(QStringLiteral("SELECT X.SaleProjNo, X.ProjRateNo FROM VBB013 X WHERE X.ID IN (SELECT MAX(ID) FROM TBB013 GROUP BY SaleProjNo)"));
        });
        state.SetIterationTime(t);
    }
    if (filled != ExtendedListed || read != 2 * ExtendedListed) state.SkipWithError("the extended rows are not one per opportunity");
    timing.report(state);
    state.counters["opportunities"] = double(filled);
}

// Called with a backend and its name, which becomes the prefix of the benchmark names, so results
// of different backends stay apart.
void registerBackend(db::Backend backend, const char* name)
{
    // The iteration counts are fixed here because one round handles a large set. Manual time is
    // needed because the loop body also runs the yardstick.
    benchmark::RegisterBenchmark((std::string(name) + "/OpportunityList").c_str(), BM_OpportunityList, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark((std::string(name) + "/ExtendedFill").c_str(), BM_ExtendedFill, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark((std::string(name) + "/DemandList").c_str(), BM_DemandList, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark((std::string(name) + "/RegistrationOf500Units").c_str(), BM_RegistrationOf500Units, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark((std::string(name) + "/QuietCustomers").c_str(), BM_QuietCustomers, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which chooses its platform plugin while it is
    // constructed. With "offscreen" the forms can be shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need an application object, so it is created first and outlives all benchmarks. It
    // also removes Qt's own options from the arguments before they are passed on.
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
