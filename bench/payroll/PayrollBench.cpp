// Payroll on SQLite and, when ORVIA_PG_HOST names a server, on PostgreSQL,
// each as "ratio" to its yardstick in the same run:
//
// - a payroll run: a computed income kind (a formula nested three deep over
//   two entered kinds and KQWorkDaysS) filled for 10,000 employees, evaluated
//   and saved as one registration bill through the registration window and
//   its rule, against the entered amounts read raw, the same arithmetic in a
//   plain loop and raw inserts of the bill in one transaction (goal <= 3x);
// - the grant of a month of 20,000 rows with their income tax through the
//   grant procedure, against a raw UPDATE of the grant state and the month's
//   taxable income read grouped and taxed in a plain loop (goal <= 3x);
// - the payroll sheet over a year of employees × 20 kinds through its report
//   form, against a hand-written pivot of the same rows (goal <= 2x). The
//   sheet's year holds 2,000 employees (480,000 rows) to keep the run short on
//   a shared machine; ORVIA_PAYROLL_SHEET_EMPLOYEES sets another number.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"

#include "database/schema/declarations/PayrollDeclaration.h"
#include "modules/payroll/PayrollModule.h"
#include "modules/payroll/common/PayrollRoutines.h"
#include "modules/payroll/registration/EmployeeIncomeCalculator.h"
#include "modules/payroll/registration/TTCE001Form.h"
#include "modules/payroll/reports/TTCE004ReportForm.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"

#include <QApplication>
#include <QHash>
#include <QSignalSpy>

#include <cmath>

using namespace orvia;
using namespace orvia::modules::payroll;

namespace {

constexpr int RunEmployees = 10000, GrantEmployees = 10000, SheetKinds = 20;
const QDate Month(2027, 2, 1);

// qEnvironmentVariableIntValue gives 0 for a variable that is unset or not a number, so both
// cases, and negative values, fall back to 2,000.
int sheetEmployees()
{
    const int n = qEnvironmentVariableIntValue("ORVIA_PAYROLL_SHEET_EMPLOYEES");
    return n > 0 ? n : 2000;
}

// Padded to five digits, so 42 gives "W00042". There is no wrapping here: callers must stay below
// the number of employees passed to addStaff.
QString employee(int i) { return QStringLiteral("W%1").arg(i, 5, 10, QLatin1Char('0')); }
// Gives "2027-02-01 00:00:00.000". The fixed width makes such values sort by date even when they
// are compared as text, which the range conditions below rely on.
QString stamp(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000"); }

// A company, a department, the employees, the tax levels of the demo and the two system payment kinds.
void addStaff(bench::AccountSetWorld& w, int employees)
{
    w.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('BC', 'BC', '基准公司')"));
    w.run(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES ('BD', 'BD', '基准部门', '/BD/', '/基准部门/', 1)"));
    w.fill(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, GH, StopUseState) VALUES (?, ?, ?, ?, 1)"), employees, [](int i) {
        return std::vector<Variant>{Variant(employee(i)), Variant(employee(i)), Variant(QStringLiteral("员工%1").arg(i)), Variant(employee(i))};
    });
    w.fill(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES (?, 'BD', 1)"), employees,
           [](int i) { return std::vector<Variant>{Variant(employee(i))}; });
    w.fill(QStringLiteral("INSERT INTO TAF182 (EmpNo, ComNo, Start1State) VALUES (?, 'BC', 1)"), employees,
           [](int i) { return std::vector<Variant>{Variant(employee(i))}; });
    // The levels already there are removed, so that the grant computes with exactly the four
    // below. They are repeated in plainTax and have to be changed in both places.
    w.run(QStringLiteral("DELETE FROM TAC057"));
    w.run(QStringLiteral("INSERT INTO TAC057 (TaxrateKind, TaxrateLeveled, IncomeUpperLimit, Taxrate, SCalcDSum) VALUES "
                         "(0, 0, 500, 0.05, 0), (0, 1, 2000, 0.10, 0), (0, 2, 5000, 0.15, 75), (0, 3, 20000, 0.20, 300)"));
    // The two payment kinds are added only when neither exists. All income kinds of this benchmark
    // belong to kind '1'.
    if (w.rawRead(QStringLiteral("SELECT PaymentKindNo FROM TAC050 WHERE PaymentKindNo IN ('1', '2')")) == 0)
        w.run(QStringLiteral("INSERT INTO TAC050 (PaymentKindNo, PaymentKindCode, PaymentKindName, StopUseState, Sn, SysMark) VALUES "
                             "('1', 'GZ', '应税工资', 1, 1, 1), ('2', 'GS', '个人所得税', 1, 2, 1)"));
}

// `no` has to be a number, as it also gives the sort value Sn. The formula goes into the statement
// as text, so it must not hold a single quote. It is filled in last, after the other marks are
// gone. Without a formula the kind is an entered one. IfRatepaying is 1, so the amounts of each
// kind made here count as taxable in the grant.
void addKind(bench::AccountSetWorld& w, const QString& no, const QString& name, const QString& formula = {})
{
    w.run(QStringLiteral("INSERT INTO TAC051 (IncomeKindNo, IncomeKindCode, IncomeKindName, PaymentKindNo, IfRatepaying, EmpCostMark, StopUseState, Sn, "
                         "CalcExpressions, PrimalExpressions, SysMark) VALUES ('%1', 'K%1', '%2', '1', 1, 1, 1, %3, '%4', '%4', 0)")
              .arg(no, name)
              .arg(no.toInt())
              .arg(formula));
}

// A bill of the kind with one row per employee, of grant month `grant`, the rows' amounts by `amount`.
void addBill(bench::AccountSetWorld& w, const QString& blNo, const QString& kind, const QDate& business, const QDate& grant, int employees,
             const std::function<int(int)>& amount, int granted = 0)
{
    // The bill number also serves as IncomeName. That keeps these bills apart from those of the
    // payroll run, which are found and deleted by their name. The business date goes on the bill,
    // the grant month on its rows.
    w.run(QStringLiteral("INSERT INTO TCE001 (BlKindNo, BlNo, IncomeKindNo, OperationDeptNo, OperationDt, OperationEmpNo, RecDt, RecManNo, BlProcStateNo, "
                         "BlActStateNo, IncomeName, MinusMark) VALUES ('TCE001', '%1', '%2', 'BD', '%3', 'W00000', '%3', 'W00000', 'REA', 'Active', '%1', 0)")
              .arg(blNo, kind, stamp(business)));
    w.fill(QStringLiteral("INSERT INTO TCE002 (BlKindNo, BlNo, RowNo, RowMark, IncomeManNo, IncomeDeptNo, IncomeSum, IncomeTaxSum, GrantComNo, GrantDt, "
                          "IncomeID, GrantState, DecreaseMark) VALUES ('TCE001', ?, ?, ?, ?, 'BD', ?, 0, 'BC', ?, ?, ?, 0)"),
           employees, [&](int i) {
               // Rows and IncomeID count from 1, employees from 0: W00000 has "GB91-1" on bill
               // GB91. BM_Grant builds its list of ids by the same rule.
               return std::vector<Variant>{Variant(blNo),          Variant(i + 1), Variant(i + 1), Variant(employee(i)), Variant(Currency::fromInt(amount(i))),
                                           Variant(stamp(grant)), Variant(QStringLiteral("%1-%2").arg(blNo).arg(i + 1)), Variant(granted)};
           });
}

// The payroll run's computed kind: MAX(base * 0.1, SWITCH(workdays >= 20, allowance / workdays * 2 + 100, 1, 50)).
const char* const RunFormula = "MAX(GZ91S*0.1,SWITCH(KQWorkDaysS>=20,GZ92S/KQWorkDaysS*2+100,1,50))";
// Gives 3,000 to 6,552, and the allowance below 400 to 1,060. The periods 97 and 13 have no common
// factor, so the pairs repeat only after 1,261 employees.
int baseOf(int i) { return 3000 + (i % 97) * 37; }
int allowanceOf(int i) { return 400 + (i % 13) * 55; }

// The hand-written form of RunFormula, which has to be changed together with it. For base 3,037,
// allowance 455 and 20 workdays it compares 303.7 with 145.5 and gives 303.7. With the ranges
// above the base side is at least 300 and the other at most 206, so the base decides each amount.
Currency plainRun(int base, int allowance, int workdays)
{
    const double b = base * 0.1;
    // The cast keeps the division from dropping the fraction. The test for 20 days also keeps a
    // month without workdays from dividing by zero. Rounding to Currency happens once, at the end.
    const double s = workdays >= 20 ? double(allowance) / workdays * 2 + 100 : 50;
    return Currency::fromDouble(std::max(b, s));
}

void BM_PayrollRun(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld w([] { registerPayrollModule(); }, backend);
    addStaff(w, RunEmployees);
    addKind(w, QStringLiteral("91"), QStringLiteral("基准底薪"));
    addKind(w, QStringLiteral("92"), QStringLiteral("基准津贴"));
    addKind(w, QStringLiteral("93"), QStringLiteral("基准补贴"), QString::fromLatin1(RunFormula));
    // Both bills lie in the month of the run, because the yardstick picks its inputs by
    // OperationDt.
    addBill(w, QStringLiteral("RB91"), QStringLiteral("91"), Month, Month, RunEmployees, baseOf);
    addBill(w, QStringLiteral("RB92"), QStringLiteral("92"), Month, Month, RunEmployees, allowanceOf);
    w.logIn(seed::seeded::SuperUserLoginId);
    QStringList staff;
    for (int i = 0; i < RunEmployees; ++i) staff << employee(i);
    // Taken once from the payroll module and used in the plain loop. The two totals agree only if
    // the formula's KQWorkDaysS has the same value.
    const int workdays = WorkingDaysOf(Month);
    bench::Interleaved timing;
    Currency saved, looped;
    QString failure;
    int run = 0;
    for (auto _ : state) {
        ++run;
        // A name of its own for each run, by which the saved bill is found again: its number is
        // given during saving and is not known here.
        const QString name = QStringLiteral("基准补贴%1").arg(run);
        const double t = timing.measure([&] {
            // The window is created and destroyed inside the measured part, so its opening and
            // closing belong to the time of a payroll run.
            TTCE001Form bill;
            bill.setAttribute(Qt::WA_DontShowOnScreen);
            bill.setDataModule(w.dm.get());
            bill.Initialize();
            bill.show();
            const auto type = [](TDataSet& rows, const char* field, const Variant& value) {
                // Edit is called only from the browse state. After actAppend the new record is
                // already open for input.
                if (rows.State() == dsBrowse) rows.Edit();
                rows.FieldByName(QString::fromLatin1(field)).SetValue(value);
            };
            bill.Action(QStringLiteral("actAppend"))->Execute();
            // Kind, date and department are entered before SetEmployees, because the amounts of
            // the rows are computed from the head of the bill.
            type(bill.datasetMaster, "IncomeName", Variant(name));
            type(bill.datasetMaster, "IncomeKindNo", Variant(QStringLiteral("93")));
            type(bill.datasetMaster, "OperationDt", Variant(DateTime::fromQDate(Month)));
            type(bill.datasetMaster, "OperationDeptNo", Variant(QStringLiteral("BD")));
            type(bill.datasetMaster, "OperationEmpNo", Variant(QStringLiteral("W00000")));
            // The employees chosen, as "选择员工" hands them over: each row's amount from the formula.
            bill.OnSaveError = [&](const QString& text) { failure = text; };
            bill.SetEmployees(staff);
            bill.Action(QStringLiteral("actPost"))->Execute();
        });
        timing.yardstick([&] {
            QHash<QString, int> base, allowance;
            // The range is half open, from 1 February up to but not including 1 March, so it needs
            // no last day of the month.
            auto rows = w.direct->query(QStringLiteral("SELECT R.IncomeManNo, B.IncomeKindNo, R.IncomeSum FROM TCE002 R JOIN TCE001 B ON B.BlNo = R.BlNo "
                                                       "WHERE B.IncomeKindNo IN ('91', '92') AND B.OperationDt >= '%1' AND B.OperationDt < '%2'")
                                            .arg(stamp(Month), stamp(Month.addMonths(1))));
            // Amounts are added up per employee and kind, so a second bill of the month would
            // count too. Trimming removes the padding that a fixed-width column may return, which
            // would otherwise make the lookup by staff number fail.
            while (rows->next())
                (rows->getString(1).trimmed() == u"91" ? base : allowance)[rows->getString(0).trimmed()] += int(rows->getCurrency(2).toDouble());
            // The result is closed before the transaction starts on the same connection.
            rows.reset();
            looped = Currency();
            db::Transaction tx(*w.direct);
            w.direct->execute(QStringLiteral("INSERT INTO TCE001 (BlKindNo, BlNo, IncomeKindNo, OperationDeptNo, OperationDt, OperationEmpNo, RecDt, "
                                             "RecManNo, BlProcStateNo, BlActStateNo, IncomeName, MinusMark) VALUES ('TCE001', 'RAW', '93', 'BD', '%1', "
                                             "'W00000', '%1', 'W00000', 'REA', 'Active', 'RAW', 0)")
                                  .arg(stamp(Month)));
            const QString insert = QStringLiteral("INSERT INTO TCE002 (BlKindNo, BlNo, RowNo, RowMark, IncomeManNo, IncomeDeptNo, IncomeSum, GrantComNo, "
                                                  "GrantDt, IncomeID, GrantState, DecreaseMark) VALUES ('TCE001', 'RAW', ?, ?, ?, 'BD', ?, 'BC', ?, ?, 0, 0)");
            // The statement is written with plain question marks, and PostgreSQL needs them
            // numbered.
            auto put = w.direct->prepare(w.direct->backend() == db::Backend::PostgreSQL ? bench::AccountSetWorld::numberedMarks(insert) : insert);
            for (int i = 0; i < RunEmployees; ++i) {
                // An employee without an entered amount counts as 0, since QHash::value gives a
                // default for a missing key.
                const Currency amount = plainRun(base.value(staff[i]), allowance.value(staff[i]), workdays);
                looped += amount;
                put->execute(std::vector<Variant>{Variant(i + 1), Variant(i + 1), Variant(staff[i]), Variant(amount), Variant(stamp(Month)),
                                                  Variant(QStringLiteral("RAW-%1").arg(i + 1))});
            }
            tx.commit();
        });
        state.SetIterationTime(t);
        auto total = w.direct->query(QStringLiteral("SELECT SUM(R.IncomeSum) FROM TCE002 R JOIN TCE001 B ON B.BlNo = R.BlNo WHERE B.IncomeName = '%1'")
                                         .arg(name));
        // SUM over no rows is NULL. It becomes zero here, which the check after the loop treats as
        // a failure.
        saved = total->next() && !total->isNull(0) ? total->getCurrency(0) : Currency();
        total.reset();
        // Rows go before their bills, because the subqueries find them through the names in
        // TCE001. The entered bills RB91 and RB92 have other names and stay for the next run.
        w.run(QStringLiteral("DELETE FROM TCE002 WHERE BlNo = 'RAW' OR BlNo IN (SELECT BlNo FROM TCE001 WHERE IncomeName LIKE '基准补贴%'); "
                             "DELETE FROM TCE009 WHERE BlNo IN (SELECT BlNo FROM TCE001 WHERE IncomeName LIKE '基准补贴%'); "
                             "DELETE FROM TCE001 WHERE BlNo = 'RAW' OR IncomeName LIKE '基准补贴%'"));
    }
    // A save error is reported first, as it explains a wrong total. Then the last run's total must
    // equal that of the plain loop and differ from zero, so two empty results do not pass as
    // equal.
    if (!failure.isEmpty()) state.SkipWithError(failure.toStdString().c_str());
    else if (saved != looped || saved == Currency())
        state.SkipWithError(QStringLiteral("the bill holds %1, the plain loop %2").arg(saved.toString(), looped.toString()).toStdString().c_str());
    timing.report(state);
    state.counters["employees"] = RunEmployees;
}

// The month's tax of a taxable income as the grant computes it.
Currency plainTax(const Currency& income)
{
    struct Level { double limit, rate, deduction; };
    static const Level levels[] = {{500, 0.05, 0}, {2000, 0.10, 0}, {5000, 0.15, 75}, {20000, 0.20, 300}};
    const double i = income.toDouble();
    // Up to 500 nothing is due, and the tax base is what lies above that.
    if (i <= levels[0].limit) return Currency();
    const double base = i - levels[0].limit;
    // The level is chosen by the whole income, not by the base. 3,000 passes 500 and 2,000 and
    // stops at the level up to 5,000: 2,500 * 0.15 - 75 = 300. Income above the last limit stays
    // on the last level.
    int at = 0;
    while (at + 1 < int(std::size(levels)) && i > levels[at].limit) ++at;
    // The result is negative because the total is compared directly with the IncomeTaxSum values
    // that the grant writes.
    return Currency::fromDouble(-(base * levels[at].rate - levels[at].deduction));
}

void BM_Grant(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld w([] { registerPayrollModule(); }, backend);
    addStaff(w, GrantEmployees);
    addKind(w, QStringLiteral("91"), QStringLiteral("基准底薪"));
    addKind(w, QStringLiteral("92"), QStringLiteral("基准津贴"));
    addBill(w, QStringLiteral("GB91"), QStringLiteral("91"), Month, Month, GrantEmployees, baseOf);
    addBill(w, QStringLiteral("GB92"), QStringLiteral("92"), Month, Month, GrantEmployees, allowanceOf);
    w.logIn(seed::seeded::SuperUserLoginId);
    // All 20,000 ids, each in quotes and joined by commas, in the form "'GB91-1','GB91-2'".
    // Building the text stays outside the measured time.
    QStringList quoted;
    for (const char* bill : {"GB91", "GB92"})
        for (int i = 0; i < GrantEmployees; ++i) quoted << QStringLiteral("'%1-%2'").arg(QLatin1String(bill)).arg(i + 1);
    const QString ids = quoted.join(u',');
    // Runs before each of the two sides, so that both start from ungranted rows without tax. The
    // sum of the grant's taxes has to be read before the second call clears it.
    const auto ungrant = [&] { w.run(QStringLiteral("UPDATE TCE002 SET GrantState = 0, IncomeTaxSum = 0 WHERE BlNo IN ('GB91', 'GB92')")); };
    bench::Interleaved timing;
    QString refusal;
    Currency granted, looped;
    for (auto _ : state) {
        ungrant();
        // GrantIncome returns a text, and the check after the loop takes anything but an empty one
        // as a refusal.
        const double t = timing.measure([&] { refusal = GrantIncome(w.dm->DBConn, ids); });
        auto tax = w.direct->query(QStringLiteral("SELECT SUM(IncomeTaxSum) FROM TCE002 WHERE BlNo IN ('GB91', 'GB92') AND GrantState = 1"));
        granted = tax->next() && !tax->isNull(0) ? tax->getCurrency(0) : Currency();
        tax.reset();
        ungrant();
        timing.yardstick([&] {
            db::Transaction tx(*w.direct);
            w.direct->execute(QStringLiteral("UPDATE TCE002 SET GrantState = 1 WHERE BlNo IN ('GB91', 'GB92')"));
            // Runs in the same transaction as the UPDATE, so it sees the rows just granted.
            // Grouping by person and month adds salary and allowance before taxing: 3,037 + 455
            // are taxed as 3,492. Taxing each row alone would give another sum, since the levels
            // are progressive.
            auto month = w.direct->query(QStringLiteral("SELECT R.IncomeManNo, SUM(R.IncomeSum) FROM TCE002 R JOIN TAC051 K ON K.IncomeKindNo = "
                                                        "(SELECT B.IncomeKindNo FROM TCE001 B WHERE B.BlNo = R.BlNo) WHERE R.GrantState = 1 "
                                                        "AND K.IfRatepaying = 1 AND K.PaymentKindNo = '1' GROUP BY R.IncomeManNo, R.GrantDt"));
            looped = Currency();
            while (month->next()) looped += plainTax(month->getCurrency(1));
            month.reset();
            tx.commit();
        });
        state.SetIterationTime(t);
    }
    if (!refusal.isEmpty()) state.SkipWithError(refusal.toStdString().c_str());
    else if (granted != looped || granted == Currency())
        state.SkipWithError(QStringLiteral("the grant taxed %1, the plain loop %2").arg(granted.toString(), looped.toString()).toStdString().c_str());
    timing.report(state);
    state.counters["rows"] = 2 * GrantEmployees;
}

void BM_PayrollSheet(benchmark::State& state, db::Backend backend)
{
    const int employees = sheetEmployees();
    bench::AccountSetWorld w([] { registerPayrollModule(); }, backend);
    addStaff(w, employees);
    for (int k = 1; k <= SheetKinds; ++k) addKind(w, QString::number(60 + k), QStringLiteral("基准项目%1").arg(k));
    for (int m = 0; m < 12; ++m)
        for (int k = 1; k <= SheetKinds; ++k) {
            const QDate month(2026, m + 1, 1);
            // Twelve months with 20 kinds make 240 bills of one row per employee. The rows are
            // marked as granted, because the pivot below reads only those. Amounts vary with
            // employee, kind and month: i = 10, k = 5 and m = 2 give 152.
            addBill(w, QStringLiteral("S%1-%2").arg(m + 1).arg(k), QString::number(60 + k), month, month, employees,
                    [k, m](int i) { return 100 + (i % 31) * k + m; }, 1);
        }
    w.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<TTCE004ReportForm>();
    form->setDataModule(w.dm.get());
    // Set before Initialize, so that the form knows which report it shows while it sets itself up.
    form->ObjectNo = schema::declarations::PayrollSheetObject;
    form->resize(1000, 700);
    form->Initialize();
    form->show();
    QApplication::processEvents();
    // The first days of January and December cover the twelve grant months, which lie on the first
    // of each month.
    form->DateTimePickerFrom->setDate(QDate(2026, 1, 1));
    form->DateTimePickerTo->setDate(QDate(2026, 12, 1));
    form->qPaymentKindNo->SetValue(QStringLiteral("1"));
    QString pivot = QStringLiteral("SELECT IncomeManNo, GrantDt");
    // One column per kind. Without an ELSE branch the other kinds give NULL, which SUM passes
    // over, so a missing kind stays NULL and not 0.
    for (int k = 1; k <= SheetKinds; ++k) pivot += QStringLiteral(", SUM(CASE WHEN IncomeKindNo = '%1' THEN GrantSum END)").arg(60 + k);
    pivot += QStringLiteral(", SUM(GrantSum) FROM VCE002_2 WHERE GrantState = 1 AND PaymentKindNo = '1' AND GrantDt >= '2026-01-01' "
                            "AND GrantDt < '2027-01-01' GROUP BY IncomeManNo, GrantDt");
    bench::Interleaved timing;
    int reported = 0, grouped = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            // The spy is attached before the query starts, so that the signal is recorded from the
            // outset. wait() runs the event loop for up to 600,000 ms, and the report's time is
            // part of the measurement.
            QSignalSpy finished(form.get(), &TvqReportFormExtend::reportFinished);
            form->actQueryExecute();
            finished.wait(600000);
            reported = form->ResultDataset.RecordCount();
        });
        timing.yardstick([&] { grouped = w.rawRead(pivot); });
        state.SetIterationTime(t);
    }
    // Each employee has income in each month, so both sides must give employees * 12 rows, 24,000
    // by default. Row counts are compared here, not amounts.
    if (reported != grouped || grouped != employees * 12)
        state.SkipWithError(QStringLiteral("the sheet holds %1 rows, the pivot %2").arg(reported).arg(grouped).toStdString().c_str());
    timing.report(state);
    // Counts the income rows that go in, 480,000 by default, not the rows of the finished sheet.
    state.counters["rows"] = double(employees) * SheetKinds * 12;
    // The form goes first, while the world whose data module it uses still exists.
    form.reset();
}

void registerBackend(db::Backend backend, const char* name)
{
    // The first element spells out std::pair so that the type of the whole list can be deduced
    // from it. The functions share one signature, which is what allows them in one list.
    for (const auto& [label, bench] : {std::pair{"/PayrollRun", &BM_PayrollRun}, {"/Grant", &BM_Grant}, {"/PayrollSheet", &BM_PayrollSheet}})
        benchmark::RegisterBenchmark((std::string(name) + label).c_str(), bench, backend)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
}

} // namespace

int main(int argc, char** argv)
{
    // Needed before QApplication is created, so that the windows of these benchmarks open without
    // a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
