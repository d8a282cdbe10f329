// A custom report kind over 1,000,000 sales lines, as the custom report window
// runs it: the seeded kind "客户月销售汇总" (its procedure reads the bills and
// lines, the window groups on customer and month with the two sums of
// quantity and amount), against the raw GROUP BY of the same rows read
// right before it in every iteration ("ratio" = window / raw). Goal <= 1.5x
// on SQLite and on PostgreSQL (with scripts/pg-cluster's environment). The
// kind's procedure hands the window its groups with their sums; the lines of
// a group are read when it is opened. The data server refuses an answer above
// its limit (128 MB by default) with its message; the benchmark then stops
// with that message.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/declarations/CustomReportKindRows.h"
#include "framework/forms/customreports/TvqCustomReportForm.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/forms/reports/TReportPage.h"
#include "platform/core/DateTime.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QEventLoop>
#include <QTimer>

using namespace orvia;

namespace {

constexpr int Customers = 200;
constexpr int Bills = 10000;
constexpr int LinesPerBill = 100;
constexpr int Lines = Bills * LinesPerBill;
constexpr int ReportObject = 3700;
// The sum of the lines' quantities (1 + i % 7): each whole run of seven lines gives 28, the rest 1 + 2 + ...
constexpr qint64 TotalQuantity = qint64(Lines / 7) * 28 + qint64(Lines % 7) * (Lines % 7 + 1) / 2;

QString customer(int i) { return QStringLiteral("C37%1").arg(i, 4, 10, QLatin1Char('0')); }
QString bill(int i) { return QStringLiteral("S37%1").arg(i, 6, 10, QLatin1Char('0')); }

void fillSales(bench::AccountSetWorld& world)
{
    // The demo's kinds, as an account set with the demo rows holds them.
    static const schema::ModuleDeclaration kinds = [] {
        schema::ModuleDeclaration d;
        d.module = "customkinds";
        schema::declarations::appendCustomReportKinds(d.demoRows);
        return d;
    }();
    schema::installDeclaredRows(*world.direct, {&kinds}, true);
    world.fill(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitNm) VALUES (?, ?)"), Customers,
               [](int i) { return std::vector<Variant>{Variant(customer(i)), Variant(QStringLiteral("客户%1").arg(i))}; });
    world.fill(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, CAUnitNo) VALUES ('TBC003', ?, ?, ?)"), Bills, [](int i) {
        return std::vector<Variant>{Variant(bill(i)), Variant(DateTime::fromDate(2026, 1 + i % 12, 1 + i % 28)), Variant(customer(i % Customers))};
    });
    world.fill(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, PrdWithinNo, Num, TxSum) VALUES ('TBC003', ?, ?, ?, ?, ?)"), Lines, [](int i) {
        return std::vector<Variant>{Variant(bill(i / LinesPerBill)), Variant(i % LinesPerBill + 1), Variant(QStringLiteral("P%1").arg(i % 500)),
                                    Variant(double(1 + i % 7)), Variant(double(10 + i % 97))};
    });
}

QString rawGroupBy(db::Backend backend)
{
    const QString month = backend == db::Backend::PostgreSQL ? QStringLiteral("to_char(M.OperationDt, 'YYYY-MM')") : QStringLiteral("substr(M.OperationDt, 1, 7)");
    return QStringLiteral("SELECT U.CAUnitNm, %1 AS YearMonth, SUM(L.Num), SUM(L.TxSum) FROM TBC003 M "
                          "INNER JOIN TBC004 L ON L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo "
                          "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo GROUP BY U.CAUnitNm, %1")
        .arg(month);
}

// The window's query to its end; false when it did not end within the bound.
bool runReport(TvqCustomReportForm& form)
{
    QEventLoop loop;
    QObject::connect(&form, &TvqReportFormExtend::reportFinished, &loop, &QEventLoop::quit);
    QTimer bound;
    bound.setSingleShot(true);
    bool finished = true;
    QObject::connect(&bound, &QTimer::timeout, &loop, [&] {
        finished = false;
        loop.quit();
    });
    bound.start(30 * 60 * 1000);
    form.actQueryExecute();
    loop.exec();
    return finished;
}

void customKind(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { RegisterCustomReportForm(); }, backend);
    fillSales(world);
    world.logIn(1);
    auto form = std::make_unique<TvqCustomReportForm>();
    form->setDataModule(world.dm.get());
    form->ObjectNo = ReportObject;
    form->SetPope();
    form->SetCustomObjectNo(QStringLiteral("RK3581"));
    form->resize(1000, 700);
    form->Initialize();
    form->show();
    // Grouped on customer and month, as the user chooses them in the chooser.
    for (const char* field : {"CAUnitNm", "YearMonth"})
        form->GroupItems.Find(QString::fromLatin1(field))->SetSelected(true);
    form->frmSelectBox->RefreshLists();
    QApplication::processEvents();
    // The whole year of the lines.
    for (const auto& cell : form->ConditionCells)
        if (auto* date = qobject_cast<QDateTimeEdit*>(cell->InputControl.data()))
            date->setDate(cell->FieldName == u"BeginDt" ? QDate(2026, 1, 1) : QDate(2026, 12, 31));
    const QString raw = rawGroupBy(backend);
    bench::Interleaved t;
    int groups = 0;
    for (auto _ : state) {
        t.yardstick([&] { groups = world.rawRead(raw); });
        bool finished = false;
        state.SetIterationTime(t.measure([&] { finished = runReport(*form); }));
        if (!finished) {
            state.SkipWithError("the report did not end");
            break;
        }
        const TGroupNode& root = *form->Pages->GetActiveNode()->Root();
        if (root.ChildCount() != Customers) {
            state.SkipWithError(QStringLiteral("the window shows %1 customers, not %2").arg(root.ChildCount()).arg(Customers).toStdString().c_str());
            break;
        }
        const QString quantity = root.GetValue(form->TotalItems.IndexOf(QStringLiteral("Num"))).toString();
        if (quantity != QString::number(TotalQuantity)) {
            const QString said = world.boxes.requests.isEmpty() ? QString() : world.boxes.requests.back().text;
            state.SkipWithError(QStringLiteral("the kind's quantity is %1, not %2 %3").arg(quantity).arg(TotalQuantity).arg(said).toStdString().c_str());
        }
    }
    t.report(state);
    state.counters["groups"] = groups;
    state.SetItemsProcessed(state.iterations() * Lines);
}

void registerBackend(db::Backend backend, const char* name)
{
    benchmark::RegisterBenchmark((std::string(name) + "/CustomKind/1000000Lines").c_str(), customKind, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
