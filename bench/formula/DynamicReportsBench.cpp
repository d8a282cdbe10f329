// Dynamic reports against plain yardsticks, on each backend:
// - ColumnFigures: the multi-column view's fetch of 300 items × 12 months ×
//   6 leaves through "RAC070_4;1" on the data module's connection, against
//   the raw GROUP BY of the same stored figures read straight from the
//   database (goal <= 2x);
// - Desk: the desk's panels for 200 reports (the visible reports read, each
//   panel made with its labels and texts), against creating 200 bare panels
//   of the same size on a widget (goal <= 3x).
// "ratio" = work / yardstick, both timed in the same iteration.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/reports/TvqReportFormExtend.h"
#include "modules/reports/dynamic/TTAF221Form.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

using namespace orvia;

namespace {

// Leaves must match the leaf columns in the FieldNameList inserted below; with Items and Months it
// gives 300 * 12 * 6 = 21,600 stored figures.
constexpr int Items = 300, Months = 12, Leaves = 6, Reports = 200;

// Padded to four digits, so item(7) is RN360007 and text order agrees with ListSn order.
QString item(int i) { return QStringLiteral("RN36%1").arg(i, 4, 10, QLatin1Char('0')); }

void BM_ColumnFigures(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] {}, backend);
    world.logIn(1);
    world.run(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C3625', 'C3625', '总店', 1)"));
    // The numbers 1 to 6 in the field list are the leaves written after the bar in
    // TAC071.ReportProjNo below.
    world.run(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind, FieldNameList) VALUES ('N3625', '分栏', '0100', "
                             "'[A[1][2][3]][B[4][5][6]]')"));
    world.fill(QStringLiteral("INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, Level) VALUES ('N3625', ?, ?, ?, 1)"), Items,
               [](int i) { return std::vector<Variant>{item(i), QStringLiteral("项目%1").arg(i), i + 1}; });
    // One header row per month, with IDs 3625 to 3636. The figures below reach their month through
    // this ID, so both fills must derive it from m in the same way.
    world.fill(QStringLiteral("INSERT INTO TAC070 (FinanceDataID, ReportTemplateNo, ComNo, YearMonth) VALUES (?, 'N3625', 'C3625', ?)"), Months,
               [](int m) { return std::vector<Variant>{3625 + m, Variant(DateTime::fromDate(2026, m + 1, 1))}; });
    world.fill(QStringLiteral("INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (?, ?, ?)"), Items * Months * Leaves, [](int k) {
        // The leaf runs fastest, then the month, then the item. For k = 100: i = 100 / 72 = 1, m =
        // 16 % 12 = 4 and leaf = 4 + 1 = 5, which stores RN360001|5 under ID 3629 with the sum 10
        // % 97 + 1 = 11.
        const int i = k / (Months * Leaves), m = k / Leaves % Months, leaf = k % Leaves + 1;
        return std::vector<Variant>{3625 + m, QString(item(i) + u'|' + QString::number(leaf)), Variant(Currency::fromInt((i + m + leaf) % 97 + 1))};
    });
    bench::Interleaved timing;
    int cells = 0, read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            TADOStoredProc proc;
            proc.SetConnection(&world.dm->DBConn);
            proc.SetProcedureName(QStringLiteral("RAC070_4;1"));
            proc.Parameters().Refresh();
            // Matched to the procedure's parameters by position, so the order here matters. The
            // company value carries its own quote marks.
            const Variant values[] = {Variant(QStringLiteral("N3625")), Variant(QStringLiteral("'C3625'")), Variant(QStringLiteral("2026-01-01")),
                                      Variant(QStringLiteral("2026-12-01")), Variant(Leaves)};
            // A return value parameter is passed over without using up a value, and next < 5 keeps
            // the index inside the array if there are more parameters.
            int next = 0;
            for (int i = 0; i < proc.Parameters().Count(); ++i)
                if (proc.Parameters().Items(i).Direction != pdReturnValue && next < 5) proc.Parameters().Items(i).SetValue(values[next++]);
            proc.Open();
            cells = 0;
            // Every field of every row is read, so the timed work includes handing the values
            // over; DoNotOptimize keeps the compiler from dropping the reads.
            for (proc.First(); !proc.Eof(); proc.Next())
                for (int c = 0; c < proc.FieldCount(); ++c, ++cells) benchmark::DoNotOptimize(proc.Fields(c).Value());
        });
        // Each item, leaf and month has one stored row, so the grouping returns 21,600 rows and
        // each SUM covers a single figure.
        timing.yardstick([&] {
            read = world.rawRead(QStringLiteral("SELECT F.ReportProjNo, A.YearMonth, SUM(F.Sum) FROM TAC070 A INNER JOIN TAC071 F ON F.FinanceDataID = "
                                                "A.FinanceDataID WHERE A.ReportTemplateNo = 'N3625' AND A.ComNo IN ('C3625') GROUP BY F.ReportProjNo, A.YearMonth"));
        });
        // Only the procedure's time becomes the iteration's time; the yardstick enters through the
        // ratio.
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["cells"] = cells;
    state.counters["yardstick_rows"] = read;
}

void BM_Desk(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] {}, backend);
    world.logIn(1);
    // The tripled quotes store the examiner list as '0001' with its quote marks, while RecManNo
    // holds the bare number.
    world.fill(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind, RecManNo, ExamineManList) VALUES (?, ?, '0100', '0001', '''0001''')"),
               Reports, [](int r) { return std::vector<Variant>{QStringLiteral("N36%1").arg(r, 4, 10, QLatin1Char('0')), QStringLiteral("报表%1").arg(r)}; });
    bench::Interleaved timing;
    int panels = 0;
    for (auto _ : state) {
        // The form lives inside the lambda, so its destruction is timed too, as that of the
        // yardstick's base widget is. The panel count must therefore be taken before the lambda
        // ends.
        const double t = timing.measure([&] {
            modules::dynamic::TTAF221Form desk;
            desk.setDataModule(world.dm.get());
            desk.resize(900, 600);
            desk.BuildPanels();
            panels = int(desk.Panels.size());
        });
        timing.yardstick([&] {
            QWidget base;
            for (int r = 0; r < Reports; ++r) {
                // Owned by base, which deletes the panels with their layouts and labels at the end
                // of each pass.
                auto* panel = new QFrame(&base);
                panel->setFixedSize(200, 110);
                // Four panels to a row: r = 5 gives column 1, row 1, at x = 220, y = 130.
                panel->move(10 + r % 4 * 210, 10 + r / 4 * 120);
                auto* layout = new QVBoxLayout(panel);
                for (int l = 0; l < 4; ++l) layout->addWidget(new QLabel(QStringLiteral("报表%1").arg(r), panel));
            }
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["panels"] = panels;
}

template <class... Args>
void add(const std::string& name, void (*run)(benchmark::State&, Args...), Args... args)
{
    // One iteration is one pair of work and yardstick.
    benchmark::RegisterBenchmark(name.c_str(), run, args...)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(bench::threeRuns);
}

void registerBackend(db::Backend backend, const char* name)
{
    const std::string at(name);
    add(at + "/ColumnFigures", BM_ColumnFigures, backend);
    add(at + "/Desk", BM_Desk, backend);
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin;
    // offscreen lets the desk's widgets be built without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
