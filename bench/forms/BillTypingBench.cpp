// Typing through 20 cells of the sample order's 200 lines: each cell opened,
// a digit typed and Enter pressed, with the framework's cell editors, the
// line flow, the amount worked out from quantity and price and the footer
// sums. The yardstick types the same keys into a plain QTableView over the
// same dataset model in the same process. Reported: CPU seconds per
// keystroke of each and "ratio" (form / plain view); the goal is a ratio of
// 2 at most.

#include "tests/forms/samples/TSampleOrderForm.h"
#include "tests/support/LogIn.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/approval/ApprovalEngineProcedures.h"
#include "database/schema/SchemaInstaller.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/datamodules/TPhrase.h"
#include "platform/core/Settings.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "protocol/LocalDataEngine.h"
#include "protocol/TransportSettings.h"
#include "services/dataserver/InProcessDataServer.h"

#include "bench/support/WidgetBenchMain.h"

#include <QApplication>
#include <QDebug>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <ctime>

using namespace orvia;

namespace {

// Builds a throwaway account set with one order, opens that order for editing in the sample form
// and types into the quantity cells of its first 20 lines. Each round does this once through the
// form's grid and once through the plain view, adding up the process's CPU time for each
// separately. Both views sit on one dataset, so an edit begun through one has to be settled before
// the other takes over. The order is never saved: the typed values are dropped at the end.
constexpr int Lines = 200;
constexpr int Cells = 20;

// CPU time of the whole process, all threads included, so work done by the in-process data server
// counts while idle waiting does not. Seconds and nanoseconds are joined into one number: 2 s and
// 500,000,000 ns give 2.5.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Owns all that the form needs to run. Members are destroyed in reverse order, so the folder,
// declared first, is deleted only after the connection to the database file in it is gone.
struct Setup {
    QTemporaryDir dir;
    dataserver::DataServerConfig config;
    std::unique_ptr<db::Connection> direct;
    std::unique_ptr<TDM> dm;

    Setup()
    {
        // Done before anything else, so that the steps that follow work with a settings file in
        // the temporary folder and not with the user's own.
        Settings::useFile(dir.filePath(QStringLiteral("Orvia.ini")));
        reloadTransportKeys();
        procedures::registerAccountSetProcedures();
        approval::registerApprovalEngineProcedures();
        db::ConnectionSettings settings;
        settings.file = dir.filePath(QStringLiteral("bench.db"));
        config.dataFolder = dir.path();
        direct = db::Connection::open(settings);
        // The tables have to exist before the seed fills them, and the sample's own tables before
        // the order is inserted.
        schema::installAccountSet(*direct);
        seed::seedAccountSet(*direct);
        for (const QString& t : samples::TSampleOrderForm::TablesSql(false)) direct->executeScript(t);
        direct->executeScript(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TST002', 'TestOrder')"));
        direct->executeScript(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindCode, BlKindName, StopUseState, UserIdntNo, "
                                             "NowBNPType) VALUES ('TST002', 'TST002', 'Order', 1, 'OR', 2)"));
        direct->executeScript(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, StopUseState) VALUES "
                                             "('P1', 'C-1', '螺母', 1)"));
        direct->executeScript(QStringLiteral("INSERT INTO TestOrder (BlNo, BlProcStateNo) VALUES ('OR0001', 'MAK')"));
        {
            // One transaction and one prepared statement serve all 200 lines. Each starts with
            // quantity 1 at price 2 and so with the amount 2.
            db::Transaction tx(*direct);
            auto line = direct->prepare(QStringLiteral(
                "INSERT INTO TestOrderRow (BlNo, RowNo, ProdNo, Qty, Price, Amount, Cost) VALUES ('OR0001', ?, 'P1', 1, 2, 2, 1)"));
            for (int r = 1; r <= Lines; ++r) {
                const std::vector<Variant> row{Variant(r)};
                line->execute(row);
            }
            tx.commit();
        }
        // Set before the data module opens its connection. The data folder given to the server
        // holds bench.db, and the connection string below names the catalog bench.
        setLocalDataEngine(std::make_shared<dataserver::InProcessDataServer>(config));
        dm = std::make_unique<TDM>();
        dm->DBConn.SetConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;User ID=sa;"
                                                      "Initial Catalog=bench;Data Source=(LOCAL)"));
        dm->DBConn.ForceLocal = true;
        dm->DBConn.Open();
        // Zero means that the login was accepted. Anything else stops the bench here, before a
        // form is opened without a login.
        if (testing::logIn(dm->DBConn, 1, testing::seededPassword(1)) != 0) throw std::runtime_error("login refused");
        dm->LoginInfo.LoginID = 1;
        dm->LoginInfo.HandlerNo = QString::fromLatin1(seed::seeded::SuperUserEmpNo);
        dm->Phrases = std::make_shared<TPhrase>(dm->DBConn);
    }
    ~Setup()
    {
        // The data module goes first, while the engine its connection was opened with is still in
        // place. The engine is set for the whole process, so it is cleared afterwards.
        dm.reset();
        setLocalDataEngine({});
    }
};

// One cell: opened, a digit typed, Enter. Keys sent: 2.
void typeCell(QAbstractItemView& view, const QModelIndex& cell)
{
    // The cell is set explicitly each time, so it does not matter where Enter moved the cursor in
    // the cell before.
    view.setCurrentIndex(cell);
    view.edit(cell);
    // An opened editor normally takes the focus, so the key goes there. If nothing has the focus,
    // the view itself gets it.
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClick(editor ? editor : &view, '5');
    // The focus is asked for again, because the first key may have opened or replaced an editor
    // and the earlier pointer may no longer be the right one.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &view, Qt::Key_Return);
    // Runs the events still waiting, such as repaints, so that their cost falls on the cell that
    // caused them.
    QApplication::processEvents();
}

void BM_TypingThroughTheOrdersCells(benchmark::State& state)
{
    // Boxes are answered, never shown: a bench must not wait for a user.
    RecordingMessagePresenter boxes;
    // Placed before the setup and the form, so it is in force while they are built and is removed
    // only after both are gone.
    ScopedMessagePresenter scope(&boxes);
    Setup setup;
    samples::TSampleOrderForm form;
    form.setDataModule(setup.dm.get());
    form.resize(900, 600);
    form.Initialize();
    form.show();
    // The order has to be loaded before Edit can open it for changes.
    form.Query();
    form.Edit();
    TDBGrid* grid = form.DetailGrid();
    TDataSet& lines = form.datasetDetail;
    // The plain view over the same dataset, through a model of its own.
    TDBGridColumns columns;
    TDataSetGridModel model(columns);
    model.setDataSet(&lines);
    QTableView plain;
    plain.setModel(&model);
    plain.resize(900, 400);
    plain.show();
    // Each model numbers its columns for itself, so the quantity column is looked up once in each.
    const int qty = grid->gridModel()->modelColumnOf(grid->Columns().FindColumnByField(QStringLiteral("Qty")));
    const int plainQty = model.modelColumnOf(columns.FindColumnByField(QStringLiteral("Qty")));
    double formCpu = 0, plainCpu = 0;
    int64_t keys = 0;
    for (auto _ : state) {
        double t0 = cpuSeconds();
        for (int r = 0; r < Cells; ++r) typeCell(*grid, grid->model()->index(r, qty));
        formCpu += cpuSeconds() - t0;
        // Settles a line still being edited before the other view begins. It stands after the CPU
        // time has been added up, so its cost falls on neither side.
        lines.CheckBrowseMode();
        t0 = cpuSeconds();
        for (int r = 0; r < Cells; ++r) typeCell(plain, model.index(r, plainQty));
        plainCpu += cpuSeconds() - t0;
        lines.CheckBrowseMode();
        keys += 2 * Cells;
    }
    state.counters["form_cpu_us_per_key"] = keys ? formCpu / double(keys / 2) * 1e6 : 0;
    state.counters["plain_cpu_us_per_key"] = keys ? plainCpu / double(keys / 2) * 1e6 : 0;
    // Both sides type the same number of keys, so the totals can be divided directly. If the plain
    // view used no measurable CPU time, 0 is reported instead of dividing by zero.
    state.counters["ratio"] = plainCpu > 0 ? formCpu / plainCpu : 0;
    // The boxes were answered unseen, so their texts are printed; otherwise a message raised
    // during the typing would go unnoticed.
    for (const auto& box : boxes.requests) qWarning().noquote() << "box:" << box.text;
    form.Cancel();
}

// Without manual time, the benchmark's own figure covers both views and the steps between them;
// the comparison is found in the counters.
BENCHMARK(BM_TypingThroughTheOrdersCells)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

ORVIA_WIDGET_BENCH_MAIN()
