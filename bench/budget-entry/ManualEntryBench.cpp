// The manual figures window's post-and-recalculate on a report of 300 items
// and 10 columns whose cells are a quarter formulas (the rest entered by
// hand), timed against a bare fill of the same 300 x 10 values into a
// dataset in the same iteration ("ratio" = post / fill, goal <= 2x); on
// SQLite, and PostgreSQL when ORVIA_PG_HOST names a server.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"

#include "modules/reports/budget/BudgetModule.h"
#include "modules/reports/budget/entry/TTAF231Form.h"
#include "modules/reports/manual/TTAF231Rule.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::budget;

namespace {

// Sets up a budget report in a fresh account set, opens its entry window and times one posted
// figure together with the recalculation it causes. The yardstick fills a bare dataset of the same
// size in the same iteration. The report has to be written before the window opens it, and after
// the loop a sum row is checked, so a post that recalculates nothing cannot pass as a fast one.
constexpr int Items = 300;
constexpr int Columns = 10;

// Writes the report, its company, its items, its columns and one expression for every cell. The
// numbers RNB0 to RNB299 and COLB0 to COLB9 are made again from the index in each step and must
// agree, since the formulas refer to cells by them.
void fillReport(bench::AccountSetWorld& world)
{
    world.run(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind) VALUES ('NB', '测试预算', '1'); "
                             "INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('B1', 'B1', '测试公司', 1); "
                             "INSERT INTO TAF233 (ReportNo, ComNo) VALUES ('NB', 'B1')"));
    world.fill(QStringLiteral("INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, NamePath, Level, ListSn) "
                              "VALUES ('NB', ?, ?, '', ?, ?, 1, ?)"),
               Items, [](int i) {
                   const QString no = QStringLiteral("RNB%1").arg(i);
                   // The items form a flat list: level 1, no parent, and a path that holds just
                   // the item itself, such as /RNB7/.
                   return std::vector<Variant>{Variant(no), Variant(QStringLiteral("项目%1").arg(i)), Variant(u'/' + no + u'/'), Variant(QStringLiteral("/项目%1/").arg(i)), Variant(i)};
               });
    world.fill(QStringLiteral("INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES (?, ?, 'NB', ?)"), Columns, [](int c) {
        return std::vector<Variant>{Variant(QStringLiteral("COLB%1").arg(c)), Variant(QStringLiteral("列%1").arg(c)), Variant(c)};
    });
    // Every fourth item sums the two below it; the others are entered by hand.
    world.fill(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES (?, ?, ?, 3)"), Items * Columns,
               [](int k) {
                   // Cell 43 is item 4, column 3, with the formula
                   // CELL[RNB5|COLB3]+CELL[RNB6|COLB3]. Items 0, 4 up to 296 get such sums, 750
                   // cells in all. The bound on i + 2 keeps a formula from naming an item past the
                   // end if Items changes.
                   const int i = k / Columns, c = k % Columns;
                   const QString formula = i % 4 == 0 && i + 2 < Items
                                               ? QStringLiteral("CELL[RNB%1|COLB%3]+CELL[RNB%2|COLB%3]").arg(i + 1).arg(i + 2).arg(c)
                                               : QStringLiteral("DNP16");
                   return std::vector<Variant>{Variant(QStringLiteral("RNB%1").arg(i)), Variant(QStringLiteral("COLB%1").arg(c)), Variant(formula)};
               });
}

void BM_PostAndRecalculate(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] { registerBudgetModule(); }, backend);
    fillReport(world);
    world.logIn(seed::seeded::SuperUserLoginId);
    // The form is declared after the world and so is destroyed before it, while the data module it
    // was given still exists.
    auto form = std::make_unique<TTAF231Form>();
    form->setDataModule(world.dm.get());
    form->resize(1000, 700);
    form->show();
    QApplication::processEvents();
    form->OpenForEntry(QStringLiteral("NB"), QStringLiteral("B1"), QDate(2026, 1, 1));
    // A grid of another size would make the ratio meaningless, so the run stops here before
    // anything is timed.
    if (form->dsDetail.RecordCount() != Items) throw std::runtime_error("the entry grid is not the report's");
    const QString entry = TTAF231Rule::ValueField(QStringLiteral("COLB0"));
    bench::Interleaved timing;
    TClientDataSet bare;
    double value = 1;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            // The cursor goes to the second record, RNB1, since the first is a sum row. Its figure
            // feeds the sum in RNB0.
            form->dsDetail.First();
            form->dsDetail.Next();
            form->dsDetail.Edit();
            // The value grows with every post, so each one stores a figure that differs from the
            // last.
            form->dsDetail.FieldByName(entry).SetValue(Variant(value += 1));
            form->dsDetail.Post();
        });
        timing.yardstick([&] {
            // The dataset is closed and its definitions are cleared first; otherwise a second pass
            // would add the same fields again.
            bare.Close();
            bare.FieldDefs().Clear();
            bare.FieldDefs().Add(QStringLiteral("ProjectNo"), ftString, 20);
            for (int c = 0; c < Columns; ++c) bare.FieldDefs().Add(QStringLiteral("V%1").arg(c), ftFloat);
            bare.CreateDataSet();
            for (int i = 0; i < Items; ++i) {
                bare.Append();
                bare.Fields(0).SetAsString(QStringLiteral("RNB%1").arg(i));
                // Field 0 holds the item number, so column c sits at c + 1.
                for (int c = 0; c < Columns; ++c) bare.Fields(c + 1).SetValue(Variant(double(i + c)));
                bare.Post();
            }
        });
        state.SetIterationTime(t);
    }
    form->dsDetail.First();
    // RNB0 sums RNB1 and RNB2, and nothing is entered in RNB2, so the sum must equal the last
    // posted value: 2 after a single iteration.
    if (form->dsDetail.FieldByName(entry).AsFloat() != value) throw std::runtime_error("the sum row was not recalculated");
    timing.report(state);
    state.counters["cells"] = double(Items * Columns);
}

void registerBackend(db::Backend backend, const char* name)
{
    // With one iteration a run, every run builds its own world and window and times a single post.
    benchmark::RegisterBenchmark((std::string(name) + "/PostAndRecalculate").c_str(), BM_PostAndRecalculate, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Apply(bench::threeRuns);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is made, so the variable must be
    // set before it. The object in turn must exist before a benchmark creates the form.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
