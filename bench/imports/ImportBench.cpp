// The imports over large files (SQLite, and PostgreSQL when ORVIA_PG_HOST names
// a server as scripts/pg-cluster exports it; the in-process data server), each
// as "ratio" to its yardstick in the same run:
// - 20,000 sheet rows of 10 columns through the definition import into the
//   external units (flat) and into the employee classes (a tree, one parent
//   per hundred rows), against prepared inserts of the same rows in one
//   transaction;
// - 100,000 CSV lines read into typed rows of the chart of accounts, against
//   reading the same file and splitting its lines at the commas;
// - a grid of 100,000 rows of 20 columns written as SYLK and as XML (its rows
//   a total above sub-totals above details), against writing the same bytes
//   to a file through a buffer; "ratio_to_replace" against writing them as a
//   saved file is put in place (beside the old one, synced, renamed over it).
// The rows are deleted between runs. Each runs five times: min, median, max.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/BackendBenchMain.h"
#include "bench/support/Interleaved.h"

#include "framework/forms/import/DefinitionImport.h"
#include "framework/forms/sheet/TExportToX.h"
#include "platform/ui/grid/DBGrid.h"
#include "framework/forms/import/TVQCsvToSql.h"
#include "platform/core/Gbk.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

using namespace orvia;

namespace {

// Both sheets have this many rows, and the yardstick inserts as many while indexing the flat sheet
// by row number, so the two sides of the ratio handle the same amount.
constexpr int SheetRows = 20000;
constexpr int CsvLines = 100000;
// Keys that tie define() to the benchmark: define() stores one TAS144 row under each, and
// BM_DefinitionImport passes the same number to Load.
constexpr int FlatObject = 2640;
constexpr int TreeObject = 2641;

// Field and sheet title of each flat column. The order is a rule: unitSheet fills its cells in it,
// the raw INSERT lists its columns in it after the key, and the cells at index 3 and 7 are the
// ones the yardstick binds as whole numbers.
const char* const UnitColumns[][2] = {
    {"CAUnitNm", "单位名称"}, {"CAUnitCode", "编码"},   {"ChsCode", "简称"},   {"CAUnitTypeNo", "类型"},     {"TaxNo", "税号"},
    {"Memo", "备注"},         {"RelevancyNo", "关联号"}, {"AccountDt", "账期"}, {"ExteriorUnitNetAddress", "网址"}, {"ManageManNo", "业务员"},
};

// Stores the import definitions of both tables. The titles written as EXCELColName are the ones
// the sheets carry, so a title changed here must change there too. The benchmark runs it before
// logging in.
void define(bench::AccountSetWorld& world)
{
    world.run(QStringLiteral("INSERT INTO TAS144 (ObjectNo, ImportTableName, DataTableName, InSn) VALUES (%1, 'TAF071', 'TAF071', 1), "
                             "(%2, 'TAF026', 'TAF026', 1)").arg(FlatObject).arg(TreeObject));
    // Definitions the account set may already hold for the two tables go first, so that the ones
    // inserted here stand alone.
    world.run(QStringLiteral("DELETE FROM TAS145 WHERE DataTableName IN ('TAF071', 'TAF026'); "
                             "DELETE FROM TAS146 WHERE ParalTableName IN ('TAF071', 'TAF026'); "
                             "INSERT INTO TAS145 (DataTableName, TableType, NoField, NameField, CodeField, ParentNoField, NoPath, Path, StartField) VALUES "
                             "('TAF071', 1, 'CAUnitNo', 'CAUnitNm', 'CAUnitCode', '', '', '', ''), "
                             "('TAF026', 2, 'EmpClsNo', 'EmpClsName', 'EmpClsCode', 'ParentClsNo', 'NoPath', 'NamePath', 'Start1State')"));
    // The first column alone gets '1,2' as its CheckUpType. The test for 0 is evaluated before the
    // ++sn of the next arg() in the chain, so ListSN runs from 1 to 10.
    int sn = 0;
    for (const auto& c : UnitColumns)
        world.run(QStringLiteral("INSERT INTO TAS146 (ParalTableName, ParalField, EXCELColName, CheckUpType, ListSN) VALUES ('TAF071', '%1', '%2', '%3', %4)")
                      .arg(QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), sn == 0 ? QStringLiteral("1,2") : QString()).arg(++sn));
    // The parent class has no column of its own: classSheet writes it into both cells as the part
    // before the slash.
    world.run(QStringLiteral("INSERT INTO TAS146 (ParalTableName, ParalField, EXCELColName, ListSN) VALUES "
                             "('TAF026', 'EmpClsName', '类别', 1), ('TAF026', 'EmpClsCode', '类别编码', 2)"));
}

// Builds the flat rows as texts, once and ahead of the timed loop; the yardstick later binds these
// same cells, so both sides write equal data.
TImportSheet unitSheet()
{
    TImportSheet sheet;
    for (const auto& c : UnitColumns) sheet.Titles << QString::fromUtf8(c[1]);
    // Names and codes are unique through i, while other cells repeat: i = 61 gives type 2 (1 + 61
    // % 3), 1 in the cell at index 7 (61 % 60) and E11 (61 % 50). The name's prefix is what
    // removeRows searches for.
    for (int i = 1; i <= SheetRows; ++i)
        sheet.Rows.push_back({QStringLiteral("测评单位%1").arg(i), QStringLiteral("C%1").arg(i), QStringLiteral("测%1").arg(i),
                              QString::number(1 + i % 3), QStringLiteral("91320000%1").arg(i), QStringLiteral("第%1号").arg(i),
                              QStringLiteral("R%1").arg(i), QString::number(i % 60), QStringLiteral("www.u%1.cn").arg(i),
                              QStringLiteral("E%1").arg(i % 50)});
    return sheet;
}

// Parents 测评类0 … and below each a hundred children, written as paths.
TImportSheet classSheet()
{
    // The two titles must be spelled as define() stores them for TAF026.
    TImportSheet sheet{{QStringLiteral("类别"), QStringLiteral("类别编码")}, {}};
    // Row 200 is a parent, 测评类2 with code P2; rows 201 to 299 are its children, so row 250 reads
    // 测评类2/子类250 with code P2/K250. A parent's row comes before the rows whose paths name it.
    for (int i = 0; i < SheetRows; ++i) {
        const int parent = i / 100;
        if (i % 100 == 0) sheet.Rows.push_back({QStringLiteral("测评类%1").arg(parent), QStringLiteral("P%1").arg(parent)});
        else
            sheet.Rows.push_back({QStringLiteral("测评类%1/子类%2").arg(parent).arg(i), QStringLiteral("P%1/K%2").arg(parent).arg(i)});
    }
    return sheet;
}

// Clears what either side wrote, found by name prefix. TAF026 needs two patterns because the
// sheet's children are named 子类, whereas the yardstick names its classes 测评类 throughout. TAF134 is
// emptied without a filter.
void removeRows(bench::AccountSetWorld& world)
{
    world.run(QStringLiteral("DELETE FROM TAF071 WHERE CAUnitNm LIKE '测评单位%'; DELETE FROM TAF026 WHERE EmpClsName LIKE '测评类%' "
                             "OR EmpClsName LIKE '子类%'; DELETE FROM TAF134"));
}

// Times the import and then the raw inserts in each iteration, with the rows removed after both so
// that neither side meets the other's. The tree flag picks the object, the sheet, the counting
// query and the yardstick's statement together; these four must agree.
void BM_DefinitionImport(benchmark::State& state, db::Backend backend, bool tree)
{
    bench::AccountSetWorld world([] {}, backend);
    define(world);
    world.logIn(seed::seeded::SuperUserLoginId);
    const TImportSheet sheet = tree ? classSheet() : unitSheet();
    bench::Interleaved timing;
    int written = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            TDefinitionImport import(world.dm->DBConn);
            import.Ask = [](const QString&) { return true; };
            import.Load(tree ? TreeObject : FlatObject);
            import.BuildTemplate();
            // A refused import would otherwise pass as a very fast one, so it ends the run.
            if (!import.Save(sheet)) throw std::runtime_error("the import was declined");
        });
        // Counted between the timed import and the removal, the one moment when the imported rows
        // are there and the clock is not running.
        written = tree ? world.rawRead(QStringLiteral("SELECT EmpClsNo FROM TAF026 WHERE NoPath LIKE '%/%'"))
                       : world.rawRead(QStringLiteral("SELECT CAUnitNo FROM TAF071 WHERE CAUnitNm LIKE '测评单位%'"));
        removeRows(world);
        timing.yardstick([&] {
            if (tree)
                world.fill(QStringLiteral("INSERT INTO TAF026 (EmpClsNo, EmpClsName, EmpClsCode, ParentClsNo, NoPath, NamePath, Start1State) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 1)"),
                           SheetRows, [&](int i) {
                               // For i = 250 the key is B250 and the parent B200, as 250 / 100 *
                               // 100 drops the remainder; the path becomes /B200/B250/. For i =
                               // 200 the row is a root with a null parent and the path /B200/.
                               const QString no = QStringLiteral("B%1").arg(i), up = QStringLiteral("B%1").arg(i / 100 * 100);
                               const bool root = i % 100 == 0;
                               return std::vector<Variant>{Variant(no), Variant(QStringLiteral("测评类%1").arg(i)), Variant(QStringLiteral("K%1").arg(i)),
                                                           root ? Variant::null() : Variant(up),
                                                           Variant(root ? QString(u'/' + no + u'/') : QString(u'/' + up + u'/' + no + u'/')),
                                                           Variant(QStringLiteral("/测评类%1/").arg(i))};
                           });
            else
                world.fill(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitNm, CAUnitCode, ChsCode, CAUnitTypeNo, TaxNo, Memo, RelevancyNo, "
                                          "AccountDt, ExteriorUnitNetAddress, ManageManNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           SheetRows, [&](int n) {
                               // n counts from 0, so key B0 goes with the sheet's first row, whose
                               // own texts are numbered 1.
                               const QStringList& r = sheet.Rows[size_t(n)];
                               std::vector<Variant> v{Variant(QStringLiteral("B%1").arg(n))};
                               // Index 3 is CAUnitTypeNo and index 7 AccountDt; their texts become
                               // integers here, the others are bound as they are.
                               for (int c = 0; c < r.size(); ++c)
                                   v.push_back(c == 3 || c == 7 ? Variant(r[c].toInt()) : Variant(r[c]));
                               return v;
                           });
        });
        removeRows(world);
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["rows_written"] = double(written);
}

// Writes the file that both the reader and its yardstick read. The QFile closes as it goes out of
// scope, so the whole text is on disk before the caller opens the path.
QString writeCsv(const QString& folder)
{
    const QString name = folder + QStringLiteral("/subjects.csv");
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("the CSV file cannot be written");
    QString text;
    for (int i = 0; i < CsvLines; ++i)
        text += QStringLiteral("\"科目,%1\",%2,资产类,,1,0,1\r\n").arg(i).arg(100000 + i);
    f.write(toGbk(text));
    return name;
}

// Compares the typed read with a bare split of the same file. The file is written once before the
// loop, so its making is in neither time.
void BM_CsvRead(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] {}, backend);
    world.logIn(seed::seeded::SuperUserLoginId);
    // Must live until the loop is done, since its destructor deletes the folder with the file in
    // it.
    QTemporaryDir dir;
    const QString file = writeCsv(dir.path());
    bench::Interleaved timing;
    int rows = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            // The field names passed to ReadCsv follow the order of the values in writeCsv;
            // changing one means changing the other.
            TVQCsvToSql csv(world.dm->DBConn);
            auto data = csv.ReadCsv(file, QStringLiteral("SubjectName,SubjectCode,SubjectTypeNo,ParentSubjectNo,CACalcMark,DeptCalcMark,JDOrientation"),
                                    QStringLiteral("TAF134"));
            if (!data) throw std::runtime_error("the CSV file was not read");
            rows = data->RecordCount();
        });
        timing.yardstick([&] {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("the CSV file cannot be read");
            int fields = 0;
            // The split ignores quotes, so each line falls into 8 parts, and the empty piece after
            // the last line break adds one: 800,001 in total. The number only has to be used, so
            // that the compiler keeps the work.
            for (const QString& line : fromGbk(f.readAll()).split(u'\n')) fields += int(line.split(u',').size());
            benchmark::DoNotOptimize(fields);
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["lines_read"] = double(rows);
}

// The 20 columns include "RcdFlg", so the data fields run from F1 to F19.
constexpr int GridRows = 100000;
constexpr int GridColumns = 20;

// Texts, whole numbers, amounts and dates in turn; "RcdFlg" marks each
// hundredth row a sub-total of the 99 details above it and the last the total.
void fillGridRows(TDataSet& rows)
{
    rows.FieldDefs().Add(QStringLiteral("RcdFlg"), ftInteger);
    // The remainder of c by 4 picks the type: F1 text, F2 integer, F3 float, F4 date, F5 text
    // again. The values appended further down choose by the same remainders and must stay in step.
    for (int c = 1; c < GridColumns; ++c)
        rows.FieldDefs().Add(QStringLiteral("F%1").arg(c), c % 4 == 1 ? ftString : c % 4 == 2 ? ftInteger : c % 4 == 3 ? ftFloat : ftDateTime, 40);
    rows.CreateDataSet();
    const DateTime day = DateTime::fromParts(2026, 12, 30, 0, 0, 0);
    for (int r = 0; r < GridRows; ++r) {
        // Row 99 gets 2, row 100 gets 100. The last row, 99,999, also leaves 99 by 100, so the
        // test for the total has to come first to give it 1.
        std::vector<Variant> values{Variant(r == GridRows - 1 ? 1 : r % 100 == 99 ? 2 : 100)};
        // In row 7, F1 is 单元格<7>&1, F2 is 14 and F3 is 4.75. The characters <, > and & need
        // escaping in XML, which makes that writer do its full work. Flagged rows get values by
        // the same formula, not sums.
        for (int c = 1; c < GridColumns; ++c)
            values.push_back(c % 4 == 1 ? Variant(QStringLiteral("单元格<%1>&%2").arg(r).arg(c))
                             : c % 4 == 2 ? Variant(r * c)
                             : c % 4 == 3 ? Variant(r * 0.25 + c)
                                          : Variant(day));
        rows.AppendRecord(values);
    }
    rows.First();
}

// The file written, against writing its bytes again through a buffer.
void BM_GridFile(benchmark::State& state, bool xml)
{
    // Declared before the grid, which is handed its address, so that it is destroyed after it.
    TDataSet rows;
    fillGridRows(rows);
    TDBGrid grid;
    grid.SetDataSet(&rows);
    grid.Columns().RebuildFromFields(rows);
    QTemporaryDir dir;
    const QString file = dir.filePath(xml ? QStringLiteral("grid.xml") : QStringLiteral("grid.xls"));
    const QString copy = dir.filePath(QStringLiteral("copy"));
    bench::Interleaved timing;
    qint64 bytes = 0;
    double replaced = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            TExportToX out;
            out.SetGrid(grid);
            if (xml) out.SaveXml(file);
            else out.SaveSylk(file);
        });
        // Read back untimed: both comparisons then write from memory and carry only the cost of
        // writing.
        QFile written(file);
        if (!written.open(QIODevice::ReadOnly)) throw std::runtime_error("the file was not written");
        const QByteArray content = written.readAll();
        bytes = content.size();
        constexpr qsizetype chunk = 64 * 1024;
        timing.yardstick([&] {
            QFile out(copy);
            if (!out.open(QIODevice::WriteOnly)) throw std::runtime_error("the copy cannot be written");
            // The last piece is cut to what is left, so a size that is no multiple of 64 KiB is
            // not read past its end.
            for (qsizetype at = 0; at < content.size(); at += chunk) out.write(content.constData() + at, std::min(chunk, content.size() - at));
            out.close();
        });
        // The same bytes put in place as a saved file must be: beside the old one, synced, renamed over it.
        replaced += bench::Interleaved::secondsOf([&] {
            // QSaveFile writes to a temporary file and replaces the target at commit(); dropped
            // without it, the target stays as it was. The yardstick has just written the copy, so
            // there is an old file to replace.
            QSaveFile out(copy);
            if (!out.open(QIODevice::WriteOnly)) throw std::runtime_error("the copy cannot be written");
            for (qsizetype at = 0; at < content.size(); at += chunk) out.write(content.constData() + at, std::min(chunk, content.size() - at));
            if (!out.commit()) throw std::runtime_error("the copy cannot be put in place");
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["bytes"] = double(bytes);
    // Compares the measured time with the seconds summed over the iterations; zero is reported
    // when nothing was summed, instead of dividing by it.
    state.counters["ratio_to_replace"] = replaced > 0 ? timing.measuredSeconds() / replaced : 0;
}

// Args is deduced from the function's signature and from the arguments, and both must give the
// same types: false fits a bool parameter, while 0 would not compile.
template <class... Args>
void add(const std::string& name, void (*run)(benchmark::State&, Args...), Args... args)
{
    // With manual time the library counts only what SetIterationTime is given, so a function
    // registered here has to call it in each iteration.
    benchmark::RegisterBenchmark(name.c_str(), run, args...)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->Apply(bench::fiveRuns);
}

// Adds the cases that need a database, their names prefixed with the backend's so that results of
// two backends stay apart.
void registerBackend(db::Backend backend, const char* name)
{
    const std::string at(name);
    add(at + "/DefinitionImport/flat", BM_DefinitionImport, backend, false);
    add(at + "/DefinitionImport/tree", BM_DefinitionImport, backend, true);
    add(at + "/CsvRead", BM_CsvRead, backend);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is made, so the variable has to be
    // set first; "offscreen" lets the run do without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The writers touch no database.
    add("GridFile/sylk", BM_GridFile, false);
    // Both grid cases are added here and not in registerBackend, so their names carry no backend
    // prefix.
    add("GridFile/xml", BM_GridFile, true);
    return bench::runOnBackends(argc, argv, registerBackend);
}
