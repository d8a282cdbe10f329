// Grids and code lists written to workbooks: read back by the workbook reader
// and converted to CSV by LibreOffice in one run for the whole program.

#include "SheetFiles.h"

#include "framework/common/TempFiles.h"
#include "framework/forms/sheet/CodeListSheets.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/forms/sheet/GridTitleLayout.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "framework/forms/sheet/TvqSelectExcelSheetsDialog.h"
#include "platform/db/DataSet.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// Three records chosen for their edges: a null amount, a zero, a negative fraction, a text with a
// semicolon and an empty name. The dates run from 28 February over the leap day to 1 March 2024.
std::unique_ptr<TDataSet> lines()
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("Code"), ftString, 10);
    ds->FieldDefs().Add(QStringLiteral("Month"), ftCurrency);
    ds->FieldDefs().Add(QStringLiteral("Year"), ftCurrency);
    ds->FieldDefs().Add(QStringLiteral("BillDate"), ftDate);
    ds->FieldDefs().Add(QStringLiteral("Name"), ftString, 30);
    ds->CreateDataSet();
    const struct {
        const char *code, *month, *year, *name;
    } rows[] = {{"A01", "1234.5", "99999.99", "现金"}, {"A02", nullptr, "-0.25", "银行;存款"}, {"A03", "0", "7", ""}};
    int id = 0;
    for (const auto& r : rows) {
        ++id;
        // A null pointer becomes a null Variant, not zero, so "A02" has no month amount while
        // "A03" has a real 0. The parse result is dereferenced unchecked, so the literals must be
        // valid amounts.
        auto money = [](const char* t) { return t ? Variant(*Currency::parse(QString::fromLatin1(t))) : Variant::null(); };
        ds->AppendRecord({Variant(id), Variant(QString::fromUtf8(r.code)), money(r.month), money(r.year),
                          Variant(DateTime::fromDate(2024, 2, 27).addDays(id)), Variant(QString::fromUtf8(r.name))});
    }
    // The format sits on the field here, while LinesGrid sets the one for Year on the grid column.
    // The exports can thus be checked for both sources.
    ds->FieldByName(QStringLiteral("Month")).SetDisplayFormat(QStringLiteral("#,##0.00"));
    return ds;
}

// A grid over the lines: ID, 编号, 金额|本月, 金额|累计, 日期, 名称.
struct LinesGrid {
    // Declared before the grid, so it is built first and destroyed last; the grid refers to it for
    // its whole life.
    std::unique_ptr<TDataSet> ds = lines();
    TDBGrid grid;
    LinesGrid()
    {
        grid.SetDataSet(ds.get());
        // Makes the columns in field order, which is what ties the titles below to their fields by
        // index. A field added in lines() needs a title here.
        grid.Columns().RebuildFromFields(*ds);
        const char* titles[] = {"ID", "编号", "金额|本月", "金额|累计", "日期", "名称"};
        for (int i = 0; i < grid.Columns().Count(); ++i)
            grid.Columns()[i].SetTitle(QString::fromUtf8(titles[i]));
        grid.Columns()[3].SetDisplayFormat(QStringLiteral("0.00"));
    }
};

// Both exports are made once for the suite, and the tests only read the files. They share the
// folder and the noted result through static members, so no test may change the files.
class GridExportTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        LinesGrid lg;
        // Moved before the handler is attached, so this scroll is not counted and the counter
        // shows only what the export itself causes.
        lg.ds->SetRecNo(2);
        int scrolls = 0;
        lg.ds->AfterScroll.add([&](TDataSet&) { ++scrolls; });
        WriteGridToExcel(lg.grid, path("grid.xlsx"), true);
        // Two things must hold: the dataset is again at record 2, and no AfterScroll was fired on
        // the way.
        s_recordKept = lg.ds->RecNo() == 2 && scrolls == 0;
        {
            RecordingMessagePresenter boxes;
            ScopedMessagePresenter seam(&boxes);
            // Answers the file dialog with a fixed path, which lets the dialog route run without a
            // user.
            ScopedFileChooser chooser([](const FileChoiceRequest&) { return path("sylk.xls"); });
            ExportGridWithSaveDlg(lg.grid, QStringLiteral("明细"), QStringLiteral(".xls"), 1, 2);
        }
        // UTF-8, values as the cells show them.
        convertWithLibreOffice({path("grid.xlsx"), path("sylk.xls")},
                               QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true"), s_dir->path());
    }
    static void TearDownTestSuite() { delete s_dir; }
    static QString path(const char* name) { return s_dir->filePath(QString::fromUtf8(name)); }
    static QStringList textLines(const char* name)
    {
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. If the file does not open, the list is empty and the caller's comparison fails.
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\n"), Qt::SkipEmptyParts);
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline bool s_recordKept = false;
};

TEST_F(GridExportTest, ExportedGridReadsBackWithItsValuesFormatsAndMergedTitles)
{
    auto book = TWorkbook::Open(path("grid.xlsx"));
    QStringList rows;
    for (const auto& r : book->ReadAll(0))
        rows << rowText(r);
    // In rowText a cell is marked s for text, n for number and d for date, and an empty cell
    // leaves a gap. The ID column is not exported, and the empty name of "A03" leaves no cell at
    // the end of its row.
    EXPECT_EQ(rows, (QStringList{
                        QStringLiteral("s:编号 | s:金额 |  | s:日期 | s:名称"),
                        QStringLiteral(" | s:本月 | s:累计"),
                        QStringLiteral("s:A01 | n:1234.5 | n:99999.99 | d:2024-02-28 | s:现金"),
                        QStringLiteral("s:A02 |  | n:-0.25 | d:2024-02-29 | s:银行;存款"),
                        QStringLiteral("s:A03 | n:0 | n:7 | d:2024-03-01"),
                    }));
    auto merged = book->MergedCells();
    // The order in which the reader lists merges is not part of the check, so they are sorted by
    // their top left cell.
    auto byPlace = [](const SheetRange& a, const SheetRange& b) {
        return std::tie(a.firstRow, a.firstCol) < std::tie(b.firstRow, b.firstCol);
    };
    std::sort(merged.begin(), merged.end(), byPlace);
    // Plain titles such as 编号 reach down over both title rows, {0, 0, 1, 0}, while 金额 spans its
    // two columns, {0, 1, 0, 2}.
    EXPECT_EQ(merged, (std::vector<SheetRange>{{0, 0, 1, 0}, {0, 1, 0, 2}, {0, 3, 1, 3}, {0, 4, 1, 4}}));
    const auto cells = book->ReadAll(0);
    // Row 2 is the first data row. Its formats come from the field, from the grid column and, for
    // the date, from neither of them.
    EXPECT_EQ(cells[2][1].text, QStringLiteral("#,##0.00"));
    EXPECT_EQ(cells[2][2].text, QStringLiteral("0.00"));
    EXPECT_EQ(cells[2][3].text, QStringLiteral("yyyy-mm-dd"));
    EXPECT_TRUE(s_recordKept) << "the dataset comes back to its record without scrolling";
}

TEST_F(GridExportTest, LibreOfficeReadsTheSameValuesFromBothExports)
{
    // The null amount stays empty but the zero is shown as 0.00, so the two remain distinct in the
    // converted file.
    EXPECT_EQ(textLines("grid.csv"), (QStringList{
                                         QStringLiteral("编号,金额,,日期,名称"),
                                         QStringLiteral(",本月,累计,,"),
                                         QStringLiteral("A01,\"1,234.50\",99999.99,2024-02-28,现金"),
                                         QStringLiteral("A02,,-0.25,2024-02-29,银行;存款"),
                                         QStringLiteral("A03,0.00,7.00,2024-03-01,"),
                                     }));
    // The SYLK file has every column shown, its money in the picture
    // "#,##0.00" and its dates in "yyyy-m-d" (its texts are GBK, which
    // LibreOffice here does not read: the last column, a text, is left out).
    QStringList sylk;
    // Skips the title line, then cuts at the last comma to drop the name column.
    for (const QString& line : textLines("sylk.csv").mid(1))
        sylk << line.left(line.lastIndexOf(QLatin1Char(',')));
    // The column format "0.00" of the year amount is not used here: 99999.99 appears as 99,999.99,
    // unlike in the workbook.
    EXPECT_EQ(sylk, (QStringList{QStringLiteral("1,A01,\"1,234.50\",\"99,999.99\",2024-2-28"),
                                 QStringLiteral("2,A02,,-0.25,2024-2-29"),
                                 QStringLiteral("3,A03,0.00,7.00,2024-3-1")}));
}

TEST(GridTitleLayoutTest, MergesEqualUpperTitlesAndShortCaptionsDown)
{
    // Captions are split at "|" into levels, one row for each. An upper title is kept in the
    // leftmost cell of its group and the others are blank; a short caption is merged down to the
    // lowest row.
    const struct {
        QStringList captions;
        std::vector<QStringList> cells;
        std::vector<SheetRange> merged;
    } cases[] = {
        {{"收入|本月", "收入|累计"}, {{"收入", ""}, {"本月", "累计"}}, {{0, 0, 0, 1}}},
        {{"编号", "名称"}, {{"编号", "名称"}}, {}},
        {{"编号", "收入|本月", "收入|累计", "备注"},
         {{"编号", "收入", "", "备注"}, {"", "本月", "累计", ""}},
         {{0, 0, 1, 0}, {0, 3, 1, 3}, {0, 1, 0, 2}}},
        // A middle level merges only under one upper title.
        {{"a|x|1", "a|x|2", "a|x|3", "b|x|4"},
         {{"a", "", "", "b"}, {"x", "", "", "x"}, {"1", "2", "3", "4"}},
         {{0, 0, 0, 2}, {1, 0, 1, 2}}},
        {{"a|x", "b|x"}, {{"a", "b"}, {"x", "x"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.captions.join(QLatin1Char(',')).toStdString());
        const GridTitleLayout t = GridTitleLayout::Build(c.captions);
        EXPECT_EQ(t.rows, int(c.cells.size()));
        EXPECT_EQ(t.cells, c.cells);
        // The vectors are compared in order: in the third case the merges downward, {0, 0, 1, 0}
        // and {0, 3, 1, 3}, come before the one across.
        EXPECT_EQ(t.merged, c.merged);
    }
}

TEST(GridExportDialogs, CancelWritesNothingAndAnXlsNameBecomesXlsx)
{
    QTemporaryDir dir;
    LinesGrid lg;
    RecordingMessagePresenter boxes;
    boxes.fallback = IDCANCEL;
    ScopedMessagePresenter seam(&boxes);
    // Stays a null string for the first three calls, which the export functions must take as a
    // cancelled dialog.
    QString answer;
    QList<FileChoiceRequest> asked;
    ScopedFileChooser chooser([&](const FileChoiceRequest& r) {
        asked << r;
        return answer;
    });
    // The three entry points are cancelled in turn. Each must return false, leave the folder empty
    // and show no box.
    EXPECT_FALSE(ExportGridToExcel(lg.grid, QStringLiteral("明细")));
    EXPECT_FALSE(ExportGridWithSaveDlg(lg.grid, QStringLiteral("明细"), QStringLiteral(".xls"), 1, -1));
    EXPECT_FALSE(ExportGridToFile(lg.grid, QStringLiteral("明细"), QStringLiteral(".xls"), -1, 1));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(boxes.requests.isEmpty());
    // Must hold before asked[0] and asked[1] are read.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0].defaultName, QStringLiteral("明细.xlsx"));
    EXPECT_EQ(asked[1].filter, QStringLiteral(".xls|.xls"));

    // A name typed without an extension: the workbook export completes it to out.xlsx, and the
    // bare name must not appear as a file.
    answer = dir.filePath(QStringLiteral("out"));
    EXPECT_TRUE(ExportGridToExcel(lg.grid, QStringLiteral("明细")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out.xlsx"))));
    EXPECT_FALSE(QFile::exists(answer));
    // The single box belongs to the successful save; the cancelled calls before added none.
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests[0].text.contains(QStringLiteral("out.xlsx")));
    EXPECT_TRUE(ExportGridToFile(lg.grid, QStringLiteral("明细"), QStringLiteral(".xls"), -1, 1));
    // The same typed name gets .xls on this route, so the two exports do not overwrite one
    // another.
    QFile sylk(answer + QStringLiteral(".xls"));
    ASSERT_TRUE(sylk.open(QIODevice::ReadOnly));
    // "ID;P" opens a SYLK file, so this proves the content is SYLK text and not a workbook under
    // an .xls name.
    EXPECT_TRUE(sylk.readAll().startsWith("ID;P"));
}

} // namespace
