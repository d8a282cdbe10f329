// The import of 10,000 new units from an .xlsx workbook, each with its
// address and one person (SQLite, the in-process data server): the workbook
// read, every row tested and the 30,000 rows written in one transaction with
// their numbers drawn, as "ratio" to prepared inserts of the same rows in one
// transaction in the same process. The rows are deleted between runs.

#include "bench/customers/CustomerWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "modules/customers/imports/TImportSheet.h"
#include "modules/customers/imports/TUnitImport.h"
#include "platform/sheet/TXlsxWriter.h"

using namespace orvia;
using namespace orvia::modules::customers;

namespace {

// Data rows are numbered from 1 to this value, since row 0 of the sheet holds the headings.
constexpr int Rows = 10000;

// The order is that of the columns 0 to 5 filled in writeWorkbook, so a heading and its cells must
// move together.
const char* const Headings[] = {"外部单位名称", "外部单位简称", "外部单位地址", "邮编", "人员名称", "性别"};

// The fixed beginning of the name is what removeImported searches for; change both together.
QString unitName(int i) { return QStringLiteral("导入单位%1").arg(i); }

void writeWorkbook(const QString& file)
{
    TXlsxWriter book(file);
    book.AddSheet(QStringLiteral("单位"));
    for (int c = 0; c < int(std::size(Headings)); ++c) book.WriteText(0, c, QString::fromUtf8(Headings[c]));
    for (int i = 1; i <= Rows; ++i) {
        book.WriteText(i, 0, unitName(i));
        book.WriteText(i, 1, QStringLiteral("DR%1").arg(i));
        book.WriteText(i, 2, QStringLiteral("长江路%1号").arg(i));
        // Written as a number here, 210001 for row 1, while insertPrepared binds the same postcode
        // as text.
        book.WriteNumber(i, 3, 210000 + i % 1000);
        book.WriteText(i, 4, QStringLiteral("联系人%1").arg(i));
        book.WriteNumber(i, 5, i % 2);
    }
    book.Close();
}

// What the import writes, by prepared inserts: the unit, its address and its person.
void insertPrepared(bench::CustomerWorld& world)
{
    // One transaction around all the inserts, as the import has, so that both sides pay for a
    // single commit.
    db::Transaction tx(*world.direct);
    // The three statements are prepared once and executed once per unit, which leaves little but
    // the inserts themselves in the yardstick.
    auto unit = world.direct->prepare(QStringLiteral(
        "INSERT INTO TAF071 (CAUnitNo, CAUnitNm, CAUnitCode, CAUnitTypeNo, Start1Dt, ManageManNo, StopUseState, AutoVerifyMark) "
        "VALUES (?, ?, ?, 1, '2026-01-01', ?, 1, 1)"));
    auto address = world.direct->prepare(QStringLiteral(
        "INSERT INTO TBD030 (ExteriorUnitNo, ExteriorUnitAddressNo, ExteriorUnitAddress, MailNo, IfReceiveGoodsAddress, "
        "IfReceiveInvAddress) VALUES (?, ?, ?, ?, 0, 0)"));
    auto person = world.direct->prepare(QStringLiteral(
        "INSERT INTO TAD007 (CustManNo, CustNo, Name, SexMark, RegManNo, ManageManNo, RegDt, IfReceiveGoodsMan, IfReceiveInvMan, "
        "StopUseState) VALUES (?, ?, ?, ?, ?, ?, '2026-01-01', 0, 0, 1)"));
    const Variant handler(QString::fromLatin1(seed::seeded::SuperUserEmpNo));
    for (int i = 1; i <= Rows; ++i) {
        // The numbers are made from the row, Y1 with YA1 and YP1 for the first, where the import
        // draws its own. They repeat in every run, so the rows must be removed before the next
        // one.
        const Variant no(QStringLiteral("Y%1").arg(i));
        const std::vector<Variant> u{no, Variant(unitName(i)), Variant(QStringLiteral("DR%1").arg(i)), handler};
        unit->execute(u);
        const std::vector<Variant> a{no, Variant(QStringLiteral("YA%1").arg(i)), Variant(QStringLiteral("长江路%1号").arg(i)),
                                     Variant(QString::number(210000 + i % 1000))};
        address->execute(a);
        const std::vector<Variant> p{Variant(QStringLiteral("YP%1").arg(i)), no, Variant(QStringLiteral("联系人%1").arg(i)),
                                     Variant(i % 2), handler, handler};
        person->execute(p);
    }
    tx.commit();
}

// Finds the units by name because the import's numbers are not known here. Addresses and persons
// go first: they are found through their units, and once those were deleted the subquery would
// return nothing and leave them behind.
void removeImported(bench::CustomerWorld& world)
{
    const QString units = QStringLiteral("SELECT CAUnitNo FROM TAF071 WHERE CAUnitNm LIKE '导入单位%'");
    world.run(QStringLiteral("DELETE FROM TBD030 WHERE ExteriorUnitNo IN (%1)").arg(units));
    world.run(QStringLiteral("DELETE FROM TAD007 WHERE CustNo IN (%1)").arg(units));
    world.run(QStringLiteral("DELETE FROM TAF071 WHERE CAUnitNm LIKE '导入单位%'"));
}

void BM_UnitImport(benchmark::State& state)
{
    bench::CustomerWorld world;
    world.logIn(seed::seeded::SuperUserLoginId);
    // The directory and the workbook in it are deleted when this object goes out of scope, so it
    // must outlive the loop.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("units.xlsx"));
    // Written once, outside the measurement; each run reads the same workbook.
    writeWorkbook(file);

    bench::Interleaved timing;
    int written = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            // A new import object for each run, so nothing read or tested earlier carries over.
            // Reading the workbook belongs to the measured time.
            TUnitImport import(world.dm->DBConn);
            import.SetSheet(TImportSheet::Read(file));
            written = import.Import(world.dm->LoginInfo.HandlerNo, {});
        });
        // Removed before the yardstick too, so that the prepared inserts meet the tables as the
        // import found them. The second removal does the same for the next import, which would
        // otherwise meet units of the same names.
        removeImported(world);
        timing.yardstick([&] { insertPrepared(world); });
        removeImported(world);
        state.SetIterationTime(t);
    }
    timing.report(state);
    // The value returned by the last import, which shows whether the measured runs really wrote
    // their rows.
    state.counters["rows_written"] = double(written);
}

} // namespace

BENCHMARK(BM_UnitImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

ORVIA_WIDGET_BENCH_MAIN()
