// The facility import over an account set (the in-process data
// server): a sheet of 20,000 rows, 10,000 new facilities of two use numbers
// each and no user known, read from its workbook and written in one transaction. As "ratio" to
// the same rows (the facilities and their numbers) put in by one transaction
// of prepared inserts.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "modules/facilities/import/TTDG003ImportFrm.h"
#include "platform/sheet/TXlsxWriter.h"

#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::modules::facilities;

namespace {

// Writes one workbook per round before any timing, then has each round import its own book through
// a fresh form and put in a matching set of raw rows as the yardstick. Both sides write to the
// same tables, so the raw rows carry the bill number RAW to keep them apart. The round number is
// part of the names and keys, which keeps what one round writes distinct from the next. At the end
// the imported use numbers of all rounds are counted together.
constexpr int Rows = 20000, Rounds = 5;

// Integer division gives two neighbouring rows the same facility: in round 0, rows 0 and 1 are
// both 设施0-0, and rows 2 and 3 are 设施0-1. 20,000 rows thus name 10,000 facilities.
QString facilityName(int round, int row) { return QStringLiteral("设施%1-%2").arg(round).arg(row / 2); }

void BM_FacilityImport(benchmark::State& state, db::Backend backend)
{
    bench::CustomerWorld world(backend);
    world.fill(QStringLiteral("INSERT INTO TDG001 (EstablishmentKindNo, EstablishmentKindCode, EstablishmentKindName, StartState, ListSn, IfStartUsedNo) "
                              "VALUES ('K1', 'HYS', ?, 1, 1, 1)"),
               1, [](int) { return std::vector<Variant>{Variant(QStringLiteral("会议室"))}; });
    world.logIn(seed::seeded::SuperUserLoginId);
    // A workbook per round, each of new facilities.
    QTemporaryDir dir;
    // The books lie in the temporary folder, which is deleted when dir goes out of scope, so dir
    // has to outlive the rounds that read them.
    QStringList books;
    for (int r = 0; r < Rounds; ++r) {
        books << dir.filePath(QStringLiteral("import%1.xlsx").arg(r));
        TXlsxWriter w(books.last());
        w.AddSheet(QStringLiteral("设施"));
        const char* titles[] = {"工号", "姓名", "设施名称", "使用号名称"};
        for (int c = 0; c < 4; ++c) w.WriteText(0, c, QString::fromUtf8(titles[c]));
        // Nobody's job number: each facility comes in free.
        for (int i = 0; i < Rows; ++i) {
            // Sheet row 0 holds the titles, so data row i goes to row i + 1. Column 1 is left
            // unwritten. The use number alternates between 1 and 2, so the two rows of a facility
            // differ in it.
            w.WriteText(i + 1, 0, QStringLiteral("无"));
            w.WriteText(i + 1, 2, facilityName(r, i));
            w.WriteText(i + 1, 3, QString::number(i % 2 + 1));
        }
        w.Close();
    }
    bench::Interleaved timing;
    int round = 0;
    bool imported = true;
    for (auto _ : state) {
        const int r = round++;
        const double t = timing.measure([&] {
            // The form is made and destroyed inside the timed part, so its setup and the reading
            // of the workbook count as well as the writing. The target is set and the book opened
            // before its single sheet is chosen and the import run.
            TTDG003ImportFrm form;
            form.setDataModule(world.dm.get());
            form.Initialize();
            form.SetImportTarget(QStringLiteral("KindK1"));
            // A failed open stays recorded to the end, because the && keeps imported false from
            // then on. The remainder keeps the index inside the list, but a book used twice would
            // no longer bring new facilities.
            imported = imported && form.OpenWorkbook(books[r % Rounds]);
            form.ChooseSheet(0);
            form.actImportExecute();
        });
        timing.yardstick([&] {
            world.fill(QStringLiteral("INSERT INTO TDG003 (BlKindNo, BlNo, EstablishmentKindNo, EstablishmentNo, EstablishmentName, StartState, TotalNum) "
                                      "VALUES ('TDG008', 'RAW', 'K1', ?, ?, 1, 2)"),
                       Rows / 2, [&](int i) {
                           return std::vector<Variant>{Variant(QStringLiteral("R%1-%2").arg(r).arg(i)), Variant(QStringLiteral("原样%1-%2").arg(r).arg(i))};
                       });
            // Dividing by 2 links the numbers to the facilities just put in: in round 0, i = 5
            // becomes number R0-5 with name 2 under facility R0-2.
            world.fill(QStringLiteral("INSERT INTO TDG005 (EstablishmentNo, UsedNoNo, UsedNoName, StartState, ListSn, UsedStateNo) VALUES (?, ?, ?, 1, ?, 0)"),
                       Rows, [&](int i) {
                           return std::vector<Variant>{Variant(QStringLiteral("R%1-%2").arg(r).arg(i / 2)), Variant(QStringLiteral("R%1-%2").arg(r).arg(i)),
                                                       Variant(QString::number(i % 2 + 1)), Variant(i % 2 + 1)};
                       });
        });
        state.SetIterationTime(t);
    }
    // The join counts a use number only if its facility exists, and the condition leaves out the
    // yardstick's rows. In SQL a null BlNo would fail this condition too.
    const int written = world.rawRead(QStringLiteral("SELECT U.UsedNoNo FROM TDG005 U INNER JOIN TDG003 F ON F.EstablishmentNo = U.EstablishmentNo "
                                                     "WHERE F.BlNo <> 'RAW'"));
    // The count covers all rounds so far, so five rounds must give 100,000.
    if (!imported || written != round * Rows) state.SkipWithError("the sheets were not imported with their numbers");
    timing.report(state);
    state.counters["rows"] = double(Rows);
}

} // namespace

void registerBackend(db::Backend backend, const char* name)
{
    // Tied to Rounds so that there is one prepared workbook for each iteration.
    benchmark::RegisterBenchmark((std::string(name) + "/FacilityImport").c_str(), BM_FacilityImport, backend)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(Rounds);
}

ORVIA_WIDGET_BACKEND_BENCH_MAIN(registerBackend)
