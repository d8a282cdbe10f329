// The import of 10,000 new employees from an .xlsx workbook into one company
// and department (SQLite, the in-process data server): the workbook read,
// every row checked against the employees, companies and departments and the
// 30,000 rows (employee, company and department records) written in one
// transaction with their numbers drawn, as "ratio" to prepared inserts of the
// same rows in one transaction in the same process. The rows are deleted
// between runs.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "modules/organisation/OrganisationModule.h"
#include "modules/organisation/employees/TTAF074ImportForm.h"
#include "platform/sheet/TXlsxWriter.h"

using namespace orvia;
using namespace orvia::modules::organisation;

namespace {

constexpr int Rows = 10000;

const char* const Headings[] = {"姓名", "简称", "公司", "公司简称", "部门", "工号"};

void writeWorkbook(const QString& file)
{
    TXlsxWriter book(file);
    book.AddSheet(QStringLiteral("员工"));
    for (int c = 0; c < int(std::size(Headings)); ++c) book.WriteText(0, c, QString::fromUtf8(Headings[c]));
    for (int i = 1; i <= Rows; ++i) {
        book.WriteText(i, 0, QStringLiteral("导入员工%1").arg(i));
        book.WriteText(i, 1, QStringLiteral("DR%1").arg(i));
        book.WriteText(i, 2, QStringLiteral("测评公司"));
        book.WriteText(i, 4, QStringLiteral("测评部"));
        book.WriteText(i, 5, QStringLiteral("T%1").arg(i));
    }
    book.Close();
}

// What the import writes, by prepared inserts: the employee, his company and his department record.
void insertPrepared(bench::CustomerWorld& world)
{
    db::Transaction tx(*world.direct);
    auto employee = world.direct->prepare(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm, EmpCode, GH) VALUES (?, ?, ?, ?)"));
    auto company = world.direct->prepare(QStringLiteral("INSERT INTO TAF182 (EmpNo, ComNo, Start1dt) VALUES (?, 'BC', '2026-01-01')"));
    auto dept = world.direct->prepare(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, Start1dt) VALUES (?, 'BD', '2026-01-01')"));
    for (int i = 1; i <= Rows; ++i) {
        const Variant no(QStringLiteral("Y%1").arg(i));
        const std::vector<Variant> e{no, Variant(QStringLiteral("导入员工%1").arg(i)), Variant(QStringLiteral("DR%1").arg(i)),
                                     Variant(QStringLiteral("T%1").arg(i))};
        employee->execute(e);
        const std::vector<Variant> one{no};
        company->execute(one);
        dept->execute(one);
    }
    tx.commit();
}

void removeImported(bench::CustomerWorld& world)
{
    const QString imported = QStringLiteral("SELECT EmpNo FROM TAF074 WHERE EmpNm LIKE '导入员工%'");
    world.run(QStringLiteral("DELETE FROM TAF182 WHERE EmpNo IN (%1)").arg(imported));
    world.run(QStringLiteral("DELETE FROM TAF183 WHERE EmpNo IN (%1)").arg(imported));
    world.run(QStringLiteral("DELETE FROM TAF074 WHERE EmpNm LIKE '导入员工%'"));
}

void BM_EmployeeImport(benchmark::State& state)
{
    bench::CustomerWorld world;
    registerOrganisationModule();
    world.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, ChsCode) VALUES ('BC', 'BC', '测评公司', '测')"));
    world.run(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, StopUseState) VALUES ('BD', 'BD', '测评部', '/BD/', 1)"));
    world.logIn(seed::seeded::SuperUserLoginId);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("employees.xlsx"));
    writeWorkbook(file);
    TTAF074ImportForm form;
    form.setDataModule(world.dm.get());
    form.Initialize();

    bench::Interleaved timing;
    int written = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            if (!form.OpenWorkbook(file)) throw std::runtime_error("the workbook is not offered");
            form.ChooseSheet(0);
            form.actImportExecute();
        });
        written = world.rawRead(QStringLiteral("SELECT EmpNo FROM TAF074 WHERE EmpNm LIKE '导入员工%'"));
        if (written != Rows) {
            state.SkipWithError(form.ReportText().toStdString().c_str());
            return;
        }
        removeImported(world);
        timing.yardstick([&] { insertPrepared(world); });
        removeImported(world);
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["employees_written"] = double(written);
}

} // namespace

BENCHMARK(BM_EmployeeImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

ORVIA_WIDGET_BENCH_MAIN()
