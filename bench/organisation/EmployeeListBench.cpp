// The employee form's list of 100,000 employees with function 79 on (a
// column per communication kind, two registrations each): the list read
// again through the form and the in-process data server, with its
// communication columns filled, as "ratio" to a raw read of VAF074 in the
// same process.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "modules/organisation/OrganisationModule.h"
#include "modules/organisation/employees/TTAF074_ERPForm.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::organisation;

namespace {

constexpr int Employees = 100000;

void BM_EmployeeList(benchmark::State& state)
{
    bench::CustomerWorld world;
    registerOrganisationModule();
    // Any row for function 79 is removed first, so that exactly one remains and it is switched on,
    // whatever the account set came with.
    world.run(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '79'"));
    world.run(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('79', '通讯列', 1)"));
    world.run(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, StopUseState) VALUES ('BD', 'BD', '测评部', '/BD/', 1)"));
    world.fill(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, GH, StopUseState) VALUES (?, ?, ?, ?, 1)"), Employees, [](int i) {
        return std::vector<Variant>{Variant(QStringLiteral("B%1").arg(i)), Variant(QStringLiteral("CP%1").arg(i)),
                                    Variant(QStringLiteral("测评员%1").arg(i)), Variant(QStringLiteral("G%1").arg(i))};
    });
    world.fill(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, Start1dt, StopUseState) VALUES (?, 'BD', '2026-01-01', 1)"), Employees,
               [](int i) { return std::vector<Variant>{Variant(QStringLiteral("B%1").arg(i))}; });
    world.run(QStringLiteral("INSERT INTO TAX019 (MessageClsNo, MessageClsName, MessageClsCode, StopUseState) VALUES "
                             "('91', '测评手机', 'CPSJ', 1), ('92', '测评邮箱', 'CPYX', 1)"));
    const QString classes[] = {QStringLiteral("91"), QStringLiteral("92")};
    // Two registrations per employee, one of each kind: i = 5 belongs to B2, has kind 92 and the
    // number "13900000005". The ids are given explicitly and run from 900000 to 1099999, so other
    // rows of TAX017 must stay outside that range.
    world.fill(QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg) VALUES (?, ?, ?, ?)"), 2 * Employees, [&](int i) {
        return std::vector<Variant>{Variant(900000 + i), Variant(QStringLiteral("B%1").arg(i / 2)), Variant(classes[i % 2]),
                                    Variant(QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0')))};
    });
    world.logIn(seed::seeded::SuperUserLoginId);
    TTAF074_ERPForm form;
    form.setDataModule(world.dm.get());
    form.resize(1000, 650);
    form.Initialize();
    form.show();
    QApplication::processEvents();
    // The whole list is shown once before timing starts, so the loop measures reading it again and
    // not the building of the window.
    form.ShowAll();

    bench::Interleaved timing;
    int listed = 0, raw = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            // The row count is taken inside the measured part, directly after the refresh. It
            // should reach at least the 100,000 employees inserted above.
            form.Refresh();
            listed = form.datasetResult.RecordCount();
        });
        // The raw side reads the view without the communication columns, so the cost of filling
        // them counts fully towards the ratio.
        timing.yardstick([&] { raw = world.rawRead(QStringLiteral("SELECT * FROM VAF074")); });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["employees_listed"] = double(listed);
    state.counters["rows_read_raw"] = double(raw);
    // Shows that the list really had its extra columns: 1 when the column of kind 91 exists. A 0
    // would mean that the ratio was measured without the work it is about.
    state.counters["communication_column"] = form.datasetResult.FindField(QStringLiteral("DB_MESCOL") + classes[0]) ? 1 : 0;
}

} // namespace

BENCHMARK(BM_EmployeeList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

ORVIA_WIDGET_BENCH_MAIN()
