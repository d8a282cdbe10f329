// Performance pay over a month of 50,000 measured values of 5,000 employees
// (ten bills by type, each employee ten values of an hourly type priced by
// class, the classes progressive and cumulative), on SQLite and, when
// ORVIA_PG_HOST names a server, on PostgreSQL, each as "ratio" to its
// yardstick in the same run:
//
// - the income of the ten bills priced as "生成收入单" prices it (the values
//   read through the data server, each employee's summed, one read of the
//   standards), against the same rows read raw and the same formulas in a
//   plain loop (goal <= 3x);
// - the assessment statistics over the month through its report form, against
//   the rows grouped by department and type in one raw read (goal <= 2x).

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"

#include "modules/payroll/PayrollModule.h"
#include "modules/payroll/performance/AssessmentPay.h"
#include "modules/payroll/performance/MeasuredPayFormula.h"
#include "modules/payroll/performance/TReportTCE012From.h"
#include "platform/ui/Edits.h"

#include <QApplication>
#include <QHash>
#include <QSignalSpy>

using namespace orvia;
using namespace orvia::modules::payroll;

namespace {

constexpr int Employees = 5000, Values = 50000, Bills = 10;
const char* const Skilled = "4,1,[1,0 - 100,10],[2,100 - 200,15],[3,大于200,20]";
const char* const Apprentice = "5,[1,0 - 50,100],[2,50 - 150,200],[3,大于150,300]";

QString employee(int i) { return QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')); }
QString bill(int b) { return QStringLiteral("JXB%1").arg(b, 3, 10, QLatin1Char('0')); }

void addMonth(bench::AccountSetWorld& w)
{
    w.run(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES ('BD', 'BD', '基准部门', '/BD/', '/基准部门/', 1)"));
    w.run(QStringLiteral("INSERT INTO TAC051 (IncomeKindNo, IncomeKindCode, IncomeKindName, StopUseState, Sn) VALUES ('B1', 'B1', '基准绩效', 1, 1)"));
    w.run(QStringLiteral("INSERT INTO TCE014 (MeasUnitNo, MeasUnitName, StopUseState) VALUES ('B1', '小时', 1)"));
    w.run(QStringLiteral("INSERT INTO TCE015 (AssessTypeNo, AssessTypeName, MeasUnitNo, IncomeKindNo, StopUseState, PriceTypeNo, IncomeOrientation, NoPath, NamePath) "
                         "VALUES ('B1', '基准工时', 'B1', 'B1', 1, '2', 0, '/B1/', '/基准工时/')"));
    w.run(QStringLiteral("INSERT INTO TCE019 (AssessTypeNo, ClsNo, ClsName, ExpressionsNo, ExpressionsText) VALUES ('B1', 'B1', '熟练工', '4', '%1'), "
                         "('B1', 'B2', '学徒', '5', '%2')").arg(QString::fromUtf8(Skilled), QString::fromUtf8(Apprentice)));
    w.fill(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES (?, ?, ?, 1)"), Employees, [](int i) {
        return std::vector<Variant>{Variant(employee(i)), Variant(employee(i)), Variant(QStringLiteral("员工%1").arg(i))};
    });
    w.fill(QStringLiteral("INSERT INTO TCE018 (AssessTypeNo, ClsNo, EmpNo) VALUES ('B1', ?, ?)"), Employees, [](int i) {
        return std::vector<Variant>{Variant(QString::fromLatin1(i % 2 ? "B2" : "B1")), Variant(employee(i))};
    });
    w.fill(QStringLiteral("INSERT INTO TCE012 (BlKindNo, BlNo, OperationDt, OperationDeptNo, OperationEmpNo, RegType, BlProcStateNo, BlActStateNo) "
                          "VALUES ('TCE012', ?, ?, 'BD', ?, 1, 'REA', 'Active')"),
           Bills, [](int b) {
               return std::vector<Variant>{Variant(bill(b)), Variant(DateTime::fromQDate(QDate(2026, 12, b + 1))), Variant(employee(0))};
           });
    // Bill b holds the b-th value of every employee.
    w.fill(QStringLiteral("INSERT INTO TCE013 (BlKindNo, BlNo, RowNo, EmpNo, AssessTypeNo, Num) VALUES ('TCE012', ?, ?, ?, 'B1', ?)"), Values, [](int i) {
        const int b = i / Employees, e = i % Employees;
        return std::vector<Variant>{Variant(bill(b)), Variant(e + 1), Variant(employee(e)), Variant(double((e * 7 + b * 3) % 40))};
    });
}

void BM_PriceMonth(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld w([] { registerPayrollModule(); }, backend);
    addMonth(w);
    // Planned on the month's statistics, not on the empty tables' guesses (which made the yardstick vary sevenfold).
    if (backend == db::Backend::PostgreSQL) w.run(QStringLiteral("ANALYZE"));
    w.logIn(seed::seeded::SuperUserLoginId);
    QStringList bills;
    for (int b = 0; b < Bills; ++b) bills << bill(b);
    bench::Interleaved timing;
    Currency priced, looped;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            priced = Currency();
            for (const AssessmentIncome& income : AssessmentPay(w.dm->DBConn).incomeOf(bills))
                for (const EmployeePay& e : income.employees) priced += e.pay;
        });
        timing.yardstick([&] {
            QHash<QString, double> sums;
            QHash<QString, QString> classes;
            auto standards = w.direct->query(QStringLiteral("SELECT S.EmpNo, C.ExpressionsText FROM TCE018 S JOIN TCE019 C ON C.ClsNo = S.ClsNo WHERE S.AssessTypeNo = 'B1'"));
            while (standards->next()) classes.insert(standards->getString(0), standards->getString(1));
            auto rows = w.direct->query(QStringLiteral("SELECT R.ID, R.EmpNo, R.Num FROM TCE013 R JOIN TCE012 B ON B.BlNo = R.BlNo WHERE R.RelevancyEmpIncomeBN IS NULL"));
            while (rows->next()) sums[rows->getString(1)] += rows->getDouble(2);
            looped = Currency();
            for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
                const QString text = classes.value(it.key());
                looped += MeasuredPayFormula::parse(text.left(1), text).value(Currency::fromDouble(it.value()));
            }
        });
        state.SetIterationTime(t);
    }
    if (priced != looped || priced == Currency()) state.SkipWithError("the priced income differs from the plain loop's");
    timing.report(state);
    state.counters["values"] = Values;
}

void BM_Statistics(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld w([] { registerPayrollModule(); }, backend);
    addMonth(w);
    // Planned on the month's statistics, not on the empty tables' guesses (which made the yardstick vary sevenfold).
    if (backend == db::Backend::PostgreSQL) w.run(QStringLiteral("ANALYZE"));
    w.logIn(seed::seeded::SuperUserLoginId);
    auto form = std::make_unique<TReportTCE012From>();
    form->setDataModule(w.dm.get());
    form->resize(1000, 700);
    form->Initialize();
    form->show();
    QApplication::processEvents();
    form->DateTimePickerFrom->setDate(QDate(2026, 12, 1));
    form->DateTimePickerTo->setDate(QDate(2026, 12, 31));
    bench::Interleaved timing;
    int reported = 0, grouped = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            QSignalSpy finished(form.get(), &TvqReportFormExtend::reportFinished);
            form->actQueryExecute();
            finished.wait(120000);
            reported = form->ResultDataset.RecordCount();
        });
        timing.yardstick([&] {
            grouped = w.rawRead(QStringLiteral("SELECT V.OperationDeptNo, V.AssessTypeNo, V.IncomeEmpNo, SUM(V.Num), SUM(V.Sum) FROM VCE013_01 V "
                                               "WHERE V.OperationDt >= '2026-12-01' AND V.OperationDt < '2027-01-01' "
                                               "GROUP BY V.OperationDeptNo, V.AssessTypeNo, V.IncomeEmpNo"));
        });
        state.SetIterationTime(t);
    }
    if (reported != Values || grouped != Employees)
        state.SkipWithError(QStringLiteral("the report holds %1 values and the month %2 groups").arg(reported).arg(grouped).toStdString().c_str());
    timing.report(state);
    state.counters["rows_reported"] = double(reported);
    form.reset();
}

void registerBackend(db::Backend backend, const char* name)
{
    benchmark::RegisterBenchmark((std::string(name) + "/PriceMonth").c_str(), BM_PriceMonth, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark((std::string(name) + "/Statistics").c_str(), BM_Statistics, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
