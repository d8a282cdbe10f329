// The expense budgets over a large account set, on SQLite and, when
// ORVIA_PG_HOST names a server, on PostgreSQL, each as "ratio" to its
// yardstick in the same run:
//
// - the budget list (5,000 budgets of 20 lines, 200,000 claims and 100,000
//   payments charged to them) read through the form's query of the view with
//   each budget's used amount and balance, against one hand-written grouped
//   query over the same rows, the claims and payments that count (goal <= 1.5x);
// - 500 budgets closed from the list through the server's state procedure,
//   each checked for open sub-budgets, against 500 raw updates (goal <= 2x);
// - the split window's save of 12 months x 300 subjects of a yearly planning
//   budget, checked and written by the server in one transaction, against a
//   plain prepared insert of the same month budgets and lines (goal <= 2x).

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"

#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/budgets/TTCA002Form.h"
#include "modules/expenses/budgets/TTCA002Rule.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::budgets;

namespace {

// Each benchmark builds an account set of its own, seeds it in bulk, logs in and then loops: the
// module's work runs inside timing.measure and the raw equivalent inside timing.yardstick. Only
// the time of the module's work goes to SetIterationTime, so the yardstick shows up in the
// reported ratio and not in the benchmark's own time. Seeded keys are computed from a row index,
// which lets separate fills point at each other's rows without reading anything back. After the
// loop the counts of the last pass are compared with these constants, because a ratio means little
// if one side handled fewer rows.
constexpr int Budgets = 5000, Lines = 20, Claims = 200000, Payments = 100000, Closed = 500, Months = 12, SplitSubjects = 300;

// The index counts from zero and the number from one: 0 gives YS00000001 and 4999 gives
// YS00005000. The padding to eight digits makes text order equal to numeric order.
QString budgetNo(int i) { return QStringLiteral("YS%1").arg(i + 1, 8, 10, QLatin1Char('0')); }

// Shared by the list and the closing benchmark, which pass 5,000 and 1,000 budgets. The department
// and the subjects BF0 to BF19 go in first, and the budgets and lines then name them by the same
// computed keys.
void addBudgets(bench::AccountSetWorld& w, int budgets)
{
    w.run(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES ('BD', 'BD', '基准部门', '/BD/', '/基准部门/', 1)"));
    w.fill(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, Nopath, PayoutType, StopUseState) "
                          "VALUES (?, ?, ?, ?, 'FYZC', 1)"),
           Lines, [](int i) {
               const QString no = QStringLiteral("BF%1").arg(i);
               return std::vector<Variant>{Variant(no), Variant(no), Variant(no), Variant(u'/' + no + u'/')};
           });
    // The header total of Lines * 1000 = 20,000 equals the sum of the budget's 20 lines of 1,000
    // each. Keep the two in step when changing either amount; the adjustments of 10 a line come on
    // top, 200 for a budget.
    w.fill(QStringLiteral("INSERT INTO TCA002 (BlNo, BlKindNo, BudgetName, DeptNo, AreaCourseTypeNo, BudgetStartDt, BudgetCloseDt, BudgetTatalSum, "
                          "BlProcStateNo, BlActStateNo, IfAdmissPerform) VALUES (?, 'TCA002', ?, 'BD', '2', '2026-12-01', '2026-12-31', ?, 'REA', 'Active', 1)"),
           budgets, [](int i) { return std::vector<Variant>{Variant(budgetNo(i)), Variant(budgetNo(i)), Variant(Lines * 1000)}; });
    // One running index covers budgets and lines: the quotient picks the budget and the remainder
    // the line. Index 45 gives budget index 2 (YS00000003), row 6 and subject BF5.
    w.fill(QStringLiteral("INSERT INTO TCA003 (BlNo, RowNo, RowMark, BudgetSubjectNo, BudgetSum, AdjSum) VALUES (?, ?, ?, ?, 1000, 10)"), budgets * Lines,
           [](int i) {
               return std::vector<Variant>{Variant(budgetNo(i / Lines)), Variant(i % Lines + 1), Variant(i % Lines + 1),
                                           Variant(QStringLiteral("BF%1").arg(i % Lines))};
           });
}

// The seeded figures can be checked by hand. Each budget gets 200,000 / 5,000 = 40 claims of 25
// and 20 payments of 40, so 1,000 + 800 = 1,800 is used. With the total of 20,000 and adjustments
// of 200, the grouped query leaves a balance of 18,400.
void BM_BudgetList(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld w([] { modules::expenses::registerExpensesModule(); }, backend);
    addBudgets(w, Budgets);
    // Because 5,000 is a multiple of 20, all 40 claims of one budget fall on the same subject:
    // claims 0, 5,000, 10,000 and so on belong to YS00000001 and BF0. A budget count that is not a
    // multiple of Lines would spread them over several subjects.
    w.fill(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, DeptNo, BudgetBlNo, ShiftToBlKindNo, BudgetSubjectNo, ExpenseSum, BlProcStateNo, "
                          "BlActStateNo) VALUES (?, ?, 'BD', ?, 'TCA002', ?, 25, 'REA', 'Active')"),
           Claims, [](int i) {
               const QString no = QStringLiteral("BX%1").arg(i);
               return std::vector<Variant>{Variant(no), Variant(no), Variant(budgetNo(i % Budgets)), Variant(QStringLiteral("BF%1").arg(i % Lines))};
           });
    // A payment names a budget but no subject, so it counts against the budget as a whole.
    w.fill(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, BudgetBlNo, DeptNo, SquareSum, BlProcStateNo) VALUES (?, 'TCB002_2', ?, 'BD', 40, 'REA')"),
           Payments, [](int i) { return std::vector<Variant>{Variant(QStringLiteral("FK%1").arg(i)), Variant(budgetNo(i % Budgets))}; });
    // As a server does after a load, the planner gets the tables' statistics.
    if (backend == db::Backend::PostgreSQL) w.run(QStringLiteral("ANALYZE"));
    w.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<TTCA002Form>();
    form->setDataModule(w.dm.get());
    form->resize(1000, 700);
    form->Initialize();
    // The window is shown and its pending events are handled before the loop, which keeps that
    // work out of the first measured pass.
    form->show();
    QApplication::processEvents();
    // Lines, claims and payments are each summed per budget in a subquery before they are joined.
    // Joined directly, the 20 lines, 40 claims and 20 payments of one budget would multiply to
    // 16,000 rows and inflate every sum. The outer joins with COALESCE keep a budget that has no
    // claims or payments and count the missing sum as zero.
    const QString grouped = QStringLiteral(
        "SELECT B.BlNo, B.BudgetName, B.BudgetTatalSum, COALESCE(X.S, 0) + COALESCE(P.S, 0) AS DoSum, "
        "B.BudgetTatalSum + COALESCE(L.S, 0) - COALESCE(X.S, 0) - COALESCE(P.S, 0) AS RemainSum FROM TCA002 B "
        "LEFT OUTER JOIN (SELECT BlNo, SUM(AdjSum) AS S FROM TCA003 GROUP BY BlNo) L ON L.BlNo = B.BlNo "
        "LEFT OUTER JOIN (SELECT BudgetBlNo, SUM(ExpenseSum) AS S FROM TCA004 WHERE ShiftToBlKindNo = 'TCA002' AND BlProcStateNo IN ('REA', 'INS', 'STA') "
        "GROUP BY BudgetBlNo) X ON X.BudgetBlNo = B.BlNo "
        "LEFT OUTER JOIN (SELECT BudgetBlNo, SUM(SquareSum) AS S FROM TCB002 WHERE BlProcStateNo IN ('REA', 'INS', 'STA') GROUP BY BudgetBlNo) P "
        "ON P.BudgetBlNo = B.BlNo");
    bench::Interleaved timing;
    int listed = 0, raw = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            // The condition is true for every row, so the whole list is asked for. The record
            // count is taken inside the measured part and serves the check after the loop.
            form->Query(QStringLiteral("1=1"));
            listed = form->datasetResult.RecordCount();
        });
        timing.yardstick([&] { raw = w.rawRead(grouped); });
        state.SetIterationTime(t);
    }
    // Both sides must deliver all 5,000 budgets. SkipWithError marks the run as failed but does
    // not leave the function, so the report and the release of the form below still happen.
    if (listed != Budgets || raw != Budgets) state.SkipWithError("the budgets are not all listed");
    timing.report(state);
    state.counters["rows_listed"] = double(listed);
    // The form is released first, while the account set whose data module it was given still
    // exists.
    form.reset();
}

void BM_CloseBudgets(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld w([] { modules::expenses::registerExpensesModule(); }, backend);
    // Twice as many budgets as are closed in a pass: the first 500 go through the rule and the
    // other 500 through the raw updates. With separate halves neither side finds budgets that the
    // other has already moved out of the active state.
    addBudgets(w, Closed * 2);
    w.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<TTCA002Form>();
    form->setDataModule(w.dm.get());
    form->resize(1000, 700);
    form->Initialize();
    QStringList first, second;
    for (int i = 0; i < Closed; ++i) {
        first << budgetNo(i);
        second << budgetNo(Closed + i);
    }
    bench::Interleaved timing;
    QString message;
    int moved = 0;
    for (auto _ : state) {
        // Puts all 1,000 budgets back to active, outside both timed parts. Without it the raw
        // updates, which ask for the state 'Active', would match no row from the second pass on.
        w.run(QStringLiteral("UPDATE TCA002 SET BlActStateNo = 'Active'"));
        // The whole list goes to the rule in one call. It reports the number of budgets it moved
        // through the pointer and returns a text, which is kept as the error message in case that
        // number is not 500.
        const double t = timing.measure([&] { message = form->BudgetRule()->ChangeStates(QStringLiteral("close"), first, &moved); });
        timing.yardstick([&] {
            // One statement for each budget, so the yardstick also pays for 500 separate updates.
            // The old state in the WHERE clause lets an update touch only a budget that is still
            // active.
            for (const QString& no : second)
                w.direct->execute(QStringLiteral("UPDATE TCA002 SET BlActStateNo = 'Pause' WHERE BlNo = '%1' AND BlActStateNo = 'Active'").arg(no));
        });
        state.SetIterationTime(t);
    }
    if (moved != Closed) state.SkipWithError(message.toStdString().c_str());
    timing.report(state);
    state.counters["budgets"] = Closed;
    form.reset();
}

// The amounts are chosen so that the split uses up the plan exactly: 12 months x 300 subjects x
// 1,000 = 3,600,000, the total of YSPLAN, and 12 x 1,000 = 12,000, the sum on each of its lines.
// Change the cell amount, the line sum and the plan total together, since the save is checked by
// the server.
void BM_SaveSplit(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld w([] { modules::expenses::registerExpensesModule(); }, backend);
    w.fill(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, Nopath, PayoutType, StopUseState) "
                          "VALUES (?, ?, ?, ?, 'FYZC', 1)"),
           SplitSubjects, [](int i) {
               const QString no = QStringLiteral("BS%1").arg(i);
               return std::vector<Variant>{Variant(no), Variant(no), Variant(no), Variant(u'/' + no + u'/')};
           });
    w.run(QStringLiteral("INSERT INTO TCA002 (BlNo, BlKindNo, BudgetName, AreaCourseTypeNo, BudgetStartDt, BudgetCloseDt, BudgetTatalSum, BlProcStateNo, "
                         "BlActStateNo, IfAdmissPerform) VALUES ('YSPLAN', 'TCA002', '年度预算', '0', '2027-01-01', '2027-12-31', 3600000, 'REA', 'Active', 0)"));
    w.fill(QStringLiteral("INSERT INTO TCA003 (BlNo, RowNo, RowMark, BudgetSubjectNo, BudgetSum, AdjSum) VALUES ('YSPLAN', ?, ?, ?, 12000, 0)"), SplitSubjects,
           [](int i) { return std::vector<Variant>{Variant(i + 1), Variant(i + 1), Variant(QStringLiteral("BS%1").arg(i))}; });
    w.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<TTCA002Form>();
    form->setDataModule(w.dm.get());
    form->resize(1000, 700);
    form->Initialize();
    // The cells are packed as month|subject=amount and joined by semicolons, from
    // "2027-01-01|BS0=1000" to "2027-12-01|BS299=1000". The text of 3,600 cells is built once
    // before the loop, so its cost is not measured.
    QStringList cells;
    for (int m = 0; m < Months; ++m)
        for (int s = 0; s < SplitSubjects; ++s) cells << QStringLiteral("2027-%1-01|BS%2=1000").arg(m + 1, 2, 10, QLatin1Char('0')).arg(s);
    const QString packed = cells.join(u';');
    bench::Interleaved timing;
    QStringList made;
    for (auto _ : state) {
        // Clears what the previous pass wrote, outside the timed parts. The lines go before their
        // budgets because they are found through the budgets' ParentBudgetNo; with the budgets
        // gone first, the subquery would be empty and the lines would stay. The raw rows have the
        // parent RAWPLAN, so they are matched by their own numbers instead.
        w.run(QStringLiteral("DELETE FROM TCA003 WHERE BlNo IN (SELECT BlNo FROM TCA002 WHERE ParentBudgetNo = 'YSPLAN'); "
                             "DELETE FROM TCA002 WHERE ParentBudgetNo = 'YSPLAN'; DELETE FROM TCA003 WHERE BlNo LIKE 'RAW%'; DELETE FROM TCA002 WHERE BlNo LIKE 'RAW%'"));
        const double t = timing.measure([&] { made = form->BudgetRule()->SaveSplit(QStringLiteral("YSPLAN"), packed); });
        timing.yardstick([&] {
            // Month index 0 gives RAW0 for 2027-01-01. The total of 300,000 is the sum of the 300
            // lines of 1,000 that follow.
            w.fill(QStringLiteral("INSERT INTO TCA002 (BlNo, BlKindNo, ParentBudgetNo, AreaCourseTypeNo, TimeTypeBudgetDt, BudgetTatalSum, BlProcStateNo, "
                                  "BlActStateNo) VALUES (?, 'TCA002', 'RAWPLAN', '2', ?, 300000, 'REA', 'Active')"),
                   Months, [](int m) {
                       return std::vector<Variant>{Variant(QStringLiteral("RAW%1").arg(m)), Variant(QStringLiteral("2027-%1-01").arg(m + 1, 2, 10, QLatin1Char('0')))};
                   });
            // Again one index for two levels: 301 is the second line of RAW1, with subject BS1.
            w.fill(QStringLiteral("INSERT INTO TCA003 (BlNo, RowNo, RowMark, BudgetSubjectNo, BudgetSum, AdjSum) VALUES (?, ?, ?, ?, 1000, 0)"),
                   Months * SplitSubjects, [](int i) {
                       return std::vector<Variant>{Variant(QStringLiteral("RAW%1").arg(i / SplitSubjects)), Variant(i % SplitSubjects + 1),
                                                   Variant(i % SplitSubjects + 1), Variant(QStringLiteral("BS%1").arg(i % SplitSubjects))};
                   });
        });
        state.SetIterationTime(t);
    }
    // The save returns a list with one entry for each month budget made, so a full split has 12.
    if (made.size() != Months) state.SkipWithError("the month budgets are not all made");
    timing.report(state);
    state.counters["cells"] = Months * SplitSubjects;
    form.reset();
}

void registerBackend(db::Backend backend, const char* name)
{
    // Manual time is needed because each pass also runs the yardstick and, in some benchmarks, a
    // reset; the library would otherwise count those as well. The iteration count is fixed at
    // three, so it does not grow with the speed of the run.
    benchmark::RegisterBenchmark((std::string(name) + "/BudgetList").c_str(), BM_BudgetList, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark((std::string(name) + "/CloseBudgets").c_str(), BM_CloseBudgets, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark((std::string(name) + "/SaveSplit").c_str(), BM_SaveSplit, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which chooses its platform plugin while it is
    // constructed. The offscreen plugin lets the forms run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
