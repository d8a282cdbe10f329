// The budget and expense reports over a large account set, on SQLite and,
// when ORVIA_PG_HOST names a server, on PostgreSQL, each as "ratio" to its
// yardstick in the same run:
//
// - the budget subject report (5,000 budgets of 20 lines, 200,000 claims and
//   100,000 payments charged to them) grouped by the top department level and
//   the subject, each line with what used it, against one hand-written query
//   of the same lines with their claims, grouped the same way (goal <= 2x);
// - the apportioned expense report of a quarter over 500,000 claim shares of
//   a year, grouped by the top department level, against a raw read of the
//   quarter's shares (goal <= 2x).

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"

#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/reports/TApportionedReports.h"
#include "modules/expenses/reports/TTCA002_01ReportForm.h"
#include "platform/ui/Edits.h"

#include <QApplication>
#include <QSignalSpy>

using namespace orvia;
using namespace orvia::modules::expenses;

namespace {

// Each benchmark seeds an account set, opens a report form for a fixed period, groups it by
// department and then times a complete run of the report against a raw query of the same period.
// The form is prepared once by report() and groupByTopDepartment(), and run() is repeated in each
// pass on that same form. The report works through the event loop, so run() waits for its signal
// before it counts the result. The number of rows on both sides is compared after the loop, and
// the last message shown to the user is added to the error if they do not fit.
constexpr int Budgets = 5000, Lines = 20, Claims = 200000, Payments = 100000, Departments = 10;
constexpr int ShareClaims = 100000, SharesPerClaim = 5;

QString budgetNo(int i) { return QStringLiteral("RB%1").arg(i + 1, 8, 10, QLatin1Char('0')); }
// Takes any index from zero up and wraps it, so callers pass budget or claim indexes directly: 13
// gives RD3.
QString department(int i) { return QStringLiteral("RD%1").arg(i % Departments); }

// Two levels of departments: a root and ten below it.
void addDepartments(bench::AccountSetWorld& w)
{
    w.run(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES ('RD', 'RD', '基准总部', '/RD/', '/基准总部/', 1)"));
    // Each child carries its parent in Up and the parent's path in front of its own, as in
    // /RD/RD3/. The raw budget query groups by Up, so all ten departments fall into the one group
    // RD.
    w.fill(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, Up, NoPath, NamePath, StopUseState) VALUES (?, ?, ?, 'RD', ?, ?, 1)"), Departments,
           [](int i) {
               const QString no = department(i);
               return std::vector<Variant>{Variant(no), Variant(no), Variant(no), Variant(QStringLiteral("/RD/") + no + u'/'),
                                           Variant(QStringLiteral("/基准总部/") + no + u'/')};
           });
    w.fill(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, Nopath, NamePath, PayoutType, StopUseState) "
                          "VALUES (?, ?, ?, ?, ?, 'FYZC', 1)"),
           Lines, [](int i) {
               const QString no = QStringLiteral("RS%1").arg(i);
               return std::vector<Variant>{Variant(no), Variant(no), Variant(no), Variant(u'/' + no + u'/'), Variant(u'/' + no + u'/')};
           });
}

// Opens a form of the given type on the world's data module and sets its period. The dates are set
// after Initialize and show, so they are the last values written to the pickers before a report is
// run. The caller owns the form and must release it before the world.
template <class Form>
std::unique_ptr<Form> report(bench::AccountSetWorld& world, const QDate& from, const QDate& to)
{
    auto form = std::make_unique<Form>();
    form->setDataModule(world.dm.get());
    form->resize(1000, 700);
    form->Initialize();
    form->show();
    QApplication::processEvents();
    form->DateTimePickerFrom->setDate(from);
    form->DateTimePickerTo->setDate(to);
    return form;
}

// Groups by the top level of the departments (and the items fixed by the form).
void groupByTopDepartment(TvqReportFormExtend& form)
{
    for (int i = 0; i < form.GroupItems.Count(); ++i) {
        TSelectItem& item = form.GroupItems.Item(i);
        // Items fixed by the form keep the state the form gave them.
        if (item.Fixed) continue;
        // Every other item is set either way, so a default selection of the form does not survive
        // and add a further level of grouping.
        item.SetSelected(item.TagName == u"Dept");
        // Index 0 is the top level; here that is the root RD above the ten departments.
        if (item.TagName == u"Dept") item.SetPeriodChecked(0, true);
    }
}

// What the report last told its user, for a failed run's message.
QString lastBox(const bench::AccountSetWorld& w) { return w.boxes.requests.isEmpty() ? QString() : u' ' + w.boxes.requests.last().text; }

// Runs the report once and returns its number of rows, or -1 if no result set is open. No expected
// count is negative, so the callers' checks turn -1 into a failed run.
int run(TvqReportFormExtend& form)
{
    // The spy has to be connected before the query starts, or a finish could go unrecorded.
    QSignalSpy finished(&form, &TvqReportFormExtend::reportFinished);
    form.actQueryExecute();
    // Waiting runs the event loop, which lets the report's queued work be delivered. The limit is
    // 1,200,000 ms, or 20 minutes; a report that takes longer shows up through the row count and
    // not here.
    finished.wait(1200000);
    return form.ResultDataset.Active() ? form.ResultDataset.RecordCount() : -1;
}

// The two sides are expected to return different numbers of rows: the report holds all 5,000 x 20
// = 100,000 budget lines, while the raw query returns one row for each of the 20 subjects under
// the single top department.
void BM_BudgetSubjectReport(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld w([] { registerExpensesModule(); }, backend);
    addDepartments(w);
    w.fill(QStringLiteral("INSERT INTO TCA002 (BlNo, BlKindNo, BudgetName, DeptNo, AreaCourseTypeNo, BudgetStartDt, BudgetCloseDt, BudgetTatalSum, "
                          "RecDt, BlProcStateNo, BlActStateNo, IfAdmissPerform) "
                          "VALUES (?, 'TCA002', ?, ?, '2', ?, ?, ?, ?, 'REA', 'Active', 1)"),
           Budgets, [](int i) {
               // Every budget starts on 1 December and closes on 31 December, so the reported
               // period covers all of them. Consecutive budgets go to consecutive departments, 500
               // to each.
               return std::vector<Variant>{Variant(budgetNo(i)), Variant(budgetNo(i)), Variant(department(i)), Variant(DateTime::fromDate(2026, 12, 1)),
                                           Variant(DateTime::fromDate(2026, 12, 31)), Variant(Lines * 1000), Variant(DateTime::fromDate(2026, 11, 20))};
           });
    w.fill(QStringLiteral("INSERT INTO TCA003 (BlNo, RowNo, RowMark, BudgetSubjectNo, BudgetSum, AdjSum) VALUES (?, ?, ?, ?, 1000, 10)"), Budgets * Lines,
           [](int i) {
               return std::vector<Variant>{Variant(budgetNo(i / Lines)), Variant(i % Lines + 1), Variant(i % Lines + 1),
                                           Variant(QStringLiteral("RS%1").arg(i % Lines))};
           });
    // A claim takes its department from its budget's index, so the two agree: claim 5,003 is
    // charged to RB00000004 and belongs to RD3, as that budget does. Its subject RS3 is also one
    // of the budget's lines, which the raw query needs to join it.
    w.fill(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, DeptNo, BudgetBlNo, ShiftToBlKindNo, BudgetSubjectNo, ExpenseSum, pDt, "
                          "BlProcStateNo, BlActStateNo) VALUES (?, ?, ?, ?, 'TCA002', ?, 25, ?, 'REA', 'Active')"),
           Claims, [](int i) {
               const QString no = QStringLiteral("RX%1").arg(i);
               return std::vector<Variant>{Variant(no), Variant(no), Variant(department(i % Budgets)), Variant(budgetNo(i % Budgets)),
                                           Variant(QStringLiteral("RS%1").arg(i % Lines)), Variant(DateTime::fromDate(2026, 12, 10))};
           });
    // Payments name a budget but no subject, and the raw query below does not read them.
    w.fill(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, BudgetBlNo, DeptNo, SquareSum, BlProcStateNo) VALUES (?, 'TCB002_2', ?, 'RD0', 40, 'REA')"),
           Payments, [](int i) { return std::vector<Variant>{Variant(QStringLiteral("RF%1").arg(i)), Variant(budgetNo(i % Budgets))}; });
    if (backend == db::Backend::PostgreSQL) w.run(QStringLiteral("ANALYZE"));
    w.logIn(seed::seeded::SuperUserLoginId);
    auto form = report<TTCA002ReportForm>(w, QDate(2026, 12, 1), QDate(2026, 12, 31));
    groupByTopDepartment(*form);
    // The same lines with what their claims used, summed by top department and subject.
    const QString grouped = QStringLiteral(
        "SELECT D.Up, L.BudgetSubjectNo, SUM(L.BudgetSum + L.AdjSum), SUM(COALESCE(X.S, 0)) FROM TCA003 L "
        "INNER JOIN TCA002 B ON B.BlNo = L.BlNo INNER JOIN TAF066 D ON D.DeptNo = B.DeptNo "
        "LEFT OUTER JOIN (SELECT BudgetBlNo, BudgetSubjectNo, SUM(ExpenseSum) AS S FROM TCA004 WHERE ShiftToBlKindNo = 'TCA002' "
        "AND BlProcStateNo = 'REA' GROUP BY BudgetBlNo, BudgetSubjectNo) X ON X.BudgetBlNo = L.BlNo AND X.BudgetSubjectNo = L.BudgetSubjectNo "
        "WHERE B.BudgetStartDt >= ? AND B.BudgetCloseDt < ? GROUP BY D.Up, L.BudgetSubjectNo");
    // The values follow the order of the question marks. The end is the first day after the period
    // and is compared with "<", so all of 31 December is included; the form is given the last day
    // itself.
    const std::vector<Variant> december{Variant(DateTime::fromDate(2026, 12, 1)), Variant(DateTime::fromDate(2027, 1, 1))};
    bench::Interleaved timing;
    int reported = 0, raw = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] { reported = run(*form); });
        // PostgreSQL takes numbered parameters, so the question marks are rewritten for it; SQLite
        // takes the text as it stands.
        timing.yardstick([&] { raw = w.rawRead(backend == db::Backend::PostgreSQL ? bench::AccountSetWorld::numberedMarks(grouped) : grouped, december); });
        state.SetIterationTime(t);
    }
    if (reported != Budgets * Lines || raw != Lines)
        state.SkipWithError(QString(QStringLiteral("the report holds %1 lines and the query %2 groups").arg(reported).arg(raw) + lastBox(w)).toStdString().c_str());
    timing.report(state);
    state.counters["lines_reported"] = double(reported);
    form.reset();
}

// Compares row for row: the report and the raw read of the view must bring the same number of
// shares for the quarter, and no figure for grouping is taken from the raw side.
void BM_ApportionedReport(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld w([] { registerExpensesModule(); }, backend);
    addDepartments(w);
    w.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('RC', 'RC', '基准公司', 1)"));
    // Spreads the claims evenly over the year: the remainder by 12 picks the month and the
    // quotient the day. Claim 0 falls on 1 January, 11 on 1 December and 12 on 2 January. Days
    // stop at 28 so that the date exists in February too.
    const auto day = [](int i) { return Variant(DateTime::fromDate(2026, 1 + i % 12, 1 + (i / 12) % 28)); };
    // The claim's 500 is the sum of its five shares of 100, at 20 percent each. Its three dates
    // are all the same day, so they agree on the quarter it belongs to.
    w.fill(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, ComNo, DeptNo, EmpNo, BudgetSubjectNo, ExpenseSum, pDt, RenderAccountDt, RecDt, "
                          "RecManNo, BlProcStateNo, BlActStateNo) VALUES (?, ?, 'RC', ?, '0003', ?, 500, ?, ?, ?, '0003', 'REA', 'Active')"),
           ShareClaims, [&](int i) {
               const QString no = QStringLiteral("RA%1").arg(i, 7, 10, QLatin1Char('0'));
               return std::vector<Variant>{Variant(no), Variant(no), Variant(department(i)), Variant(QStringLiteral("RS%1").arg(i % Lines)), day(i), day(i),
                                           day(i)};
           });
    w.fill(QStringLiteral("INSERT INTO TCA006 (ChargeExpenseNo, RowNo, RowMark, DeptNo, EmpNo, ApportScale, ApportSum) VALUES (?, ?, ?, ?, '0003', 20, 100)"),
           ShareClaims * SharesPerClaim, [](int i) {
               // Index 7 is row 3 of claim 1, RA0000001, and goes to RD4. The five shares of a
               // claim go to the five departments after the claim's own, so with ten departments
               // none of them stays with it.
               const int claim = i / SharesPerClaim, row = i % SharesPerClaim + 1;
               return std::vector<Variant>{Variant(QStringLiteral("RA%1").arg(claim, 7, 10, QLatin1Char('0'))), Variant(row), Variant(row),
                                           Variant(department(claim + row))};
           });
    if (backend == db::Backend::PostgreSQL) w.run(QStringLiteral("ANALYZE"));
    w.logIn(seed::seeded::SuperUserLoginId);
    // A quarter of the year's shares: what one report may carry to the client.
    auto form = report<TReportTCA004_BXFYForm>(w, QDate(2026, 1, 1), QDate(2026, 3, 31));
    groupByTopDepartment(*form);
    const QString shares = QStringLiteral("SELECT * FROM VCA004_FTFY WHERE BlKindNo = 'TCA004' AND BlProcStateNo = 'REA' AND ApportionDt >= ? "
                                          "AND ApportionDt < ? ORDER BY ApportionDt, BlNo");
    // The same quarter as the form's 1 January to 31 March, with 1 April as the excluded end.
    const std::vector<Variant> quarter{Variant(DateTime::fromDate(2026, 1, 1)), Variant(DateTime::fromDate(2026, 4, 1))};
    bench::Interleaved timing;
    int reported = 0, raw = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] { reported = run(*form); });
        timing.yardstick([&] { raw = w.rawRead(backend == db::Backend::PostgreSQL ? bench::AccountSetWorld::numberedMarks(shares) : shares, quarter); });
        state.SetIterationTime(t);
    }
    // January to March hold 25,002 of the claims by their dates, or 125,010 shares. The lower
    // bound of 500,000 / 5 = 100,000 leaves some room below that and catches a period or view that
    // yields too little, which equal counts alone would let pass.
    if (raw < ShareClaims * SharesPerClaim / 5 || raw != reported)
        state.SkipWithError(QString(QStringLiteral("the report holds %1 shares and the quarter %2").arg(reported).arg(raw) + lastBox(w)).toStdString().c_str());
    timing.report(state);
    state.counters["shares_reported"] = double(reported);
    // Released before the world goes, since the form works on its data module.
    form.reset();
}

void registerBackend(db::Backend backend, const char* name)
{
    // Both benchmarks have the same signature, so one loop registers them with the same settings.
    // Manual time makes the library use what SetIterationTime was given, which leaves out the
    // yardstick.
    for (const auto& [title, body] : {std::pair{"/BudgetSubjectReport", &BM_BudgetSubjectReport}, {"/ApportionedReport", &BM_ApportionedReport}})
        benchmark::RegisterBenchmark((std::string(name) + title).c_str(), body, backend)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the QApplication is constructed, because the platform plugin is chosen there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
