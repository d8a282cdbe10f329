// The import template and the accounting statement, read back as workbooks
// and as LibreOffice sees them.

#include "framework/forms/sheet/ExcelJobs.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"
#include "tests/sheet/LibreOffice.h"
#include "tests/sheet/SheetFiles.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Walks the package that readPackage returns and gives back the bytes of the part with exactly
// this path. An absent part yields empty bytes, the same as a part without content.
QByteArray partOf(const QString& file, const QString& name)
{
    for (const auto& [part, bytes] : test::readPackage(file))
        if (part == name)
            return bytes;
    return {};
}

// Whether the cell (A1 name) of the first sheet is open to input.
bool unlocked(const QString& file, const QString& cell)
{
    // The answer is pieced together from two parts: the sheet gives the cell's style index, and
    // the style table tells whether that style is locked. sheet1.xml is the first sheet.
    const QString sheet = QString::fromUtf8(partOf(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    // Expects the s attribute right after r. A cell that is absent or carries no style index has
    // no match and counts as locked.
    const auto style = QRegularExpression(QStringLiteral("<c r=\"%1\" s=\"(\\d+)\"").arg(cell)).match(sheet);
    if (!style.hasMatch())
        return false;
    const QString styles = QString::fromUtf8(partOf(file, QStringLiteral("xl/styles.xml")));
    const QString xfs = styles.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
    // The first piece of the split is the rest of the cellXfs opening tag, not a style. Dropping
    // it makes the position in the list equal the style index, so s="0" finds entries[0].
    const QStringList entries = xfs.split(QStringLiteral("<xf "), Qt::SkipEmptyParts).mid(1);
    const int index = style.captured(1).toInt();
    // A style is open only when it says locked="0"; the format treats a cell as locked when
    // nothing is said. The size check keeps an index past the table from being read.
    return index < entries.size() && entries[index].contains(QStringLiteral("locked=\"0\""));
}

// Row and column count from 0, so Excel's E4 is row 3, col 4. Rows may be shorter than the sheet
// is wide; a place past the end gives an empty string instead of an access outside the vector.
QString at(const std::vector<std::vector<SheetCell>>& rows, int row, int col)
{
    return row < int(rows.size()) && col < int(rows[size_t(row)].size()) ? rows[size_t(row)][size_t(col)].toString() : QString();
}

TStatementSheet statement(const QString& statementNo, std::vector<TStatementItem> items)
{
    // The period is fixed at March 2024, so the expected heads, file texts and column names in the
    // tests depend on it. Only the number and the items vary.
    TStatementSheet s;
    s.CompanyName = QStringLiteral("华东商贸");
    s.Year = QStringLiteral("2024");
    s.Month = QStringLiteral("03");
    s.StatementNo = statementNo;
    s.StatementName = QStringLiteral("资产负债表");
    s.Items = std::move(items);
    // Amounts by item: "1" 1000.5 everywhere, "2" "XX", "3" not a number, others none.
    s.Value = [](const QString& item, const QString& column) {
        // Just the column "beginning" gets 1000.5. Whatever other name the writer asks for gets
        // 2000.25, which lets a test see from the amount which kind of column was requested.
        if (item == QStringLiteral("1"))
            return column == QStringLiteral("beginning") ? QStringLiteral("1000.5") : QStringLiteral("2000.25");
        if (item == QStringLiteral("2"))
            return QStringLiteral("XX");
        if (item == QStringLiteral("3"))
            return QStringLiteral("n/a");
        // Reached by an item such as "9", which stands for an item without data of its own.
        return QStringLiteral("0.00");
    };
    return s;
}

std::vector<SheetRange> mergesOf(const QString& file)
{
    // The first sheet is read before the merges are asked for, on the same book object. Keep that
    // order when changing this helper.
    auto book = TWorkbook::Open(file);
    book->ReadAll(0);
    return book->MergedCells();
}

// UTF-8, the cells as shown.
const QString Csv = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true");

// Compares all four edges, given as first row, first column, last row, last column from 0. A range
// that merely contains r does not count.
bool merged(const std::vector<SheetRange>& ranges, SheetRange r) { return std::find(ranges.begin(), ranges.end(), r) != ranges.end(); }

} // namespace

TEST(ExcelJobsTest, ATemplateHoldsItsHeadingsInOneOrTwoSheets)
{
    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("one.xlsx"));
    const QString two = dir.filePath(QStringLiteral("two.xlsx"));
    {
        // The one box expected in this block is the window after the save; the fallback closes it
        // with IDCANCEL so that the test runs on without a user.
        RecordingMessagePresenter boxes;
        boxes.fallback = IDCANCEL;
        ScopedMessagePresenter scope(&boxes);
        ScopedFileChooser chooser([&](const FileChoiceRequest& request) {
            // The name offered ends in .xlsx although the filter passed below speaks of .xls.
            EXPECT_EQ(request.defaultName, QStringLiteral("往来单位导入格式.xlsx"));
            return one;
        });
        // A quoted heading keeps its blank; a blank elsewhere separates.
        ASSERT_TRUE(ExportToExcelApp(QStringLiteral("单位名称,\"编 码\" 类别"), QStringLiteral("往来单位导入格式"), QStringLiteral("a,b"), QString(),
                                     QStringLiteral("往来单位导入格式"), QStringLiteral(".xls|.xls")));
        EXPECT_EQ(boxes.requests.size(), 1); // the window after the save
    }
    auto book = TWorkbook::Open(one);
    EXPECT_EQ(book->SheetNames(), QStringList{QStringLiteral("往来单位导入格式")}); // no second name: one sheet
    // Only the heading row exists. The headings "a,b" for a second sheet leave no trace, as the
    // second sheet name is empty.
    const auto rows = book->ReadAll(0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(test::rowText(rows[0]), test::rowText({test::text("单位名称"), test::text("编 码"), test::text("类别")}));

    // Called directly with ready lists, so neither the chooser nor a message box takes part. The
    // lists have two and three headings, which makes a mix-up of the sheets visible in the size
    // check below.
    WriteImportTemplate(two, {QStringLiteral("单据号码"), QStringLiteral("公司")}, QStringLiteral("库存期初主表"),
                        {QStringLiteral("单据号码"), QStringLiteral("商品"), QStringLiteral("入库日期")}, QStringLiteral("库存期初从表"));
    book = TWorkbook::Open(two);
    EXPECT_EQ(book->SheetNames(), (QStringList{QStringLiteral("库存期初主表"), QStringLiteral("库存期初从表")}));
    EXPECT_EQ(book->ReadAll(1)[0].size(), 3u);
    // Looks for a font of 12 points in the style table; which cells use it is not checked.
    EXPECT_TRUE(QString::fromUtf8(partOf(two, QStringLiteral("xl/styles.xml"))).contains(QStringLiteral("<sz val=\"12\"/>")));

    // Writes one.csv next to the workbook. The conversion checks the file with a second reader, so
    // an error shared by the program's own writer and reader would still show.
    test::convertWithLibreOffice({one}, Csv, dir.path());
    QFile csv(dir.filePath(QStringLiteral("one.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Trimming removes the line end after the single row. The blank inside "编 码" must survive.
    EXPECT_EQ(QString::fromUtf8(csv.readAll()).trimmed(), QStringLiteral("单位名称,编 码,类别"));
}

TEST(ExcelJobsTest, ARefusedSheetNameKeepsTheOldFileAndIsShown)
{
    // The template is written once and its sheet kept as bytes, then an export to the same path
    // must fail. The names clash only after cleaning: "表[1]" loses its brackets and becomes "表1",
    // the name of the second sheet.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("template.xlsx"));
    WriteImportTemplate(target, {QStringLiteral("旧")}, QStringLiteral("旧表"));
    const QByteArray before = partOf(target, QStringLiteral("xl/worksheets/sheet1.xml"));
    RecordingMessagePresenter boxes;
    // The queued IDOK goes to the first box, the question about the existing file. Without it the
    // export would stop there and never reach the sheet names; later boxes get IDCANCEL.
    boxes.answers = {IDOK}; // replace the file
    boxes.fallback = IDCANCEL;
    ScopedMessagePresenter scope(&boxes);
    ScopedFileChooser chooser([&](const FileChoiceRequest&) { return target; });
    // Two sheets of one name: the second is refused.
    EXPECT_FALSE(ExportToExcelApp(QStringLiteral("a"), QStringLiteral("表[1]"), QStringLiteral("b"), QStringLiteral("表1"), QStringLiteral("t"),
                                  QStringLiteral(".xls|.xls")));
    // An assertion rather than an expectation, because last() needs a list that is not empty.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("工作表名称"))) << boxes.requests.last().text.toStdString();
    // A failed export must not also report success, so the texts of all boxes are searched for the
    // message of a finished save.
    for (const auto& request : boxes.requests)
        EXPECT_FALSE(request.text.startsWith(QStringLiteral("文件已保存到")));
    EXPECT_EQ(partOf(target, QStringLiteral("xl/worksheets/sheet1.xml")), before);
    // Hidden files are counted too, so a temporary file with a leading dot would raise the count
    // above the one target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no part left behind
}

TEST(ExcelJobsTest, SheetNamesAreCleanedAsExcelTakesThem)
{
    // The cases in turn: forbidden characters dropped from inside the name, apostrophes dropped
    // from its ends, a default when nothing remains, and a cut to 31 characters, the longest sheet
    // name Excel accepts.
    const struct {
        QString in, out;
    } names[] = {
        {QStringLiteral("资产/负债[表]:*?\\"), QStringLiteral("资产负债表")},
        {QStringLiteral("'quoted'"), QStringLiteral("quoted")},
        {QStringLiteral("[]"), QStringLiteral("Sheet1")},
        {QString(40, u'表'), QString(31, u'表')},
    };
    for (const auto& n : names)
        EXPECT_EQ(TXlsxWriter::CleanSheetName(n.in), n.out) << n.in.toStdString();
}

TEST(ExcelJobsTest, AStatementIsLaidOutByItsNumberWithAmountsOpenToInput)
{
    QTemporaryDir dir;
    // The third field, true on the fourth item, starts the right part. "9" follows without the
    // flag and stays in the part already begun, so the left has three rows and the right two.
    const std::vector<TStatementItem> balance{{QStringLiteral("1"), QStringLiteral("货币资金")},
                                              {QStringLiteral("2"), QStringLiteral("应收账款")},
                                              {QStringLiteral("3"), QStringLiteral("存货")},
                                              {QStringLiteral("1"), QStringLiteral("短期借款"), true},
                                              {QStringLiteral("9"), QStringLiteral("应付账款")}};
    const QString sheet2015 = dir.filePath(QStringLiteral("2015.xlsx"));
    // "2015" selects the layout with two amounts for each part, the beginning of the year and the
    // end of the period.
    WriteStatementWorkbook(sheet2015, statement(QStringLiteral("2015"), balance));
    auto book = TWorkbook::Open(sheet2015);
    EXPECT_EQ(book->SheetNames(), QStringList{QStringLiteral("资产负债表")});
    const auto rows = book->ReadAll(0);
    EXPECT_EQ(at(rows, 0, 1), QStringLiteral("资 产 负 债 表 "));
    EXPECT_EQ(at(rows, 1, 1), QStringLiteral("单位名称："));
    EXPECT_EQ(at(rows, 1, 3), QStringLiteral("华东商贸"));
    EXPECT_EQ(at(rows, 1, 5), QStringLiteral("2024"));
    EXPECT_EQ(at(rows, 1, 8), QStringLiteral("月"));
    EXPECT_EQ(at(rows, 1, 13), QStringLiteral("单 位：元"));
    // The columns skipped here, such as 3, 7 and 9 to 11, lie under names that span several
    // columns, so only the columns where a head begins are read.
    const QStringList heads{at(rows, 2, 1), at(rows, 2, 2), at(rows, 2, 4), at(rows, 2, 5), at(rows, 2, 6), at(rows, 2, 8), at(rows, 2, 12), at(rows, 2, 13)};
    EXPECT_EQ(heads, (QStringList{"行次", "资    产", "年初数", "期末数", "行次", "负债及所有者权益", "年初数", "期末数"}));
    // The left part: line numbers, names, the beginning and the month as numbers.
    EXPECT_EQ(rows[3][1].kind, SheetCell::Number);
    EXPECT_EQ(at(rows, 3, 2), QStringLiteral("货币资金"));
    EXPECT_EQ(rows[3][4].kind, SheetCell::Number);
    // Column 4 asks for "beginning" and gets 1000.5; column 5 asks for the month and gets 2000.25.
    // For a number cell, text holds the number format.
    EXPECT_DOUBLE_EQ(rows[3][4].number, 1000.5);
    EXPECT_DOUBLE_EQ(rows[3][5].number, 2000.25);
    EXPECT_EQ(rows[3][4].text, QStringLiteral("##,###.00"));
    // "XX" and "n/a" are not numbers and are kept as text, but they part ways below: the cell with
    // "XX" is open to input, the one with "n/a" is not.
    EXPECT_EQ(at(rows, 4, 4), QStringLiteral("XX"));
    EXPECT_EQ(at(rows, 5, 4), QStringLiteral("n/a"));
    // The right part starts again at row 4, numbering on from the left.
    EXPECT_EQ(at(rows, 3, 6), QStringLiteral("4"));
    EXPECT_EQ(at(rows, 3, 8), QStringLiteral("短期借款"));
    EXPECT_DOUBLE_EQ(rows[3][12].number, 1000.5);
    EXPECT_EQ(at(rows, 4, 12), QStringLiteral("0")); // no row for the item: 0.00
    // A1 names count rows from 1, so E4 is rows[3][4], the first amount on the left.
    EXPECT_TRUE(unlocked(sheet2015, QStringLiteral("E4")));
    EXPECT_TRUE(unlocked(sheet2015, QStringLiteral("E5"))); // "XX"
    EXPECT_FALSE(unlocked(sheet2015, QStringLiteral("E6"))); // not an amount
    EXPECT_FALSE(unlocked(sheet2015, QStringLiteral("C4")));
    // The company name in the title block may be overwritten as well.
    EXPECT_TRUE(unlocked(sheet2015, QStringLiteral("D2")));
    // The locked flag of a style takes effect only on a protected sheet, so without this element
    // the checks above would mean nothing to the user.
    EXPECT_TRUE(QString::fromUtf8(partOf(sheet2015, QStringLiteral("xl/worksheets/sheet1.xml"))).contains(QStringLiteral("<sheetProtection")));
    // The shorter right part is merged down to the last row of the left.
    const auto ranges = mergesOf(sheet2015);
    // Column 1 to 13, the title across the whole width of the statement.
    EXPECT_TRUE(merged(ranges, {0, 1, 0, 13}));
    // Row 5 holds the third item on the left. The right part ends at row 4, yet its name columns
    // are merged here too, which keeps the frame even.
    EXPECT_TRUE(merged(ranges, {5, 2, 5, 3}));
    EXPECT_TRUE(merged(ranges, {5, 6, 5, 7}));
    EXPECT_TRUE(merged(ranges, {5, 8, 5, 11}));

    // "2013" without a right part: the month, then the end.
    const QString sheet2013 = dir.filePath(QStringLiteral("2013.xlsx"));
    WriteStatementWorkbook(sheet2013, statement(QStringLiteral("2013"), {{QStringLiteral("1"), QStringLiteral("营业收入")}}));
    const auto income = TWorkbook::Open(sheet2013)->ReadAll(0);
    EXPECT_EQ(at(income, 2, 4), QStringLiteral("本 月 数"));
    EXPECT_EQ(at(income, 2, 5), QStringLiteral("本年累计"));
    EXPECT_DOUBLE_EQ(income[3][4].number, 2000.25); // "202403" is not "beginning"
    // This layout writes the period into a single cell, where "2015" spreads year and month over
    // several.
    EXPECT_EQ(at(income, 1, 4), QStringLiteral("2024年03月"));

    // No number: one amount, the heads of the one-amount layout.
    const QString plain = dir.filePath(QStringLiteral("plain.xlsx"));
    // The flagged item goes to the right although the statement has no number, so both halves of
    // the one-amount layout are filled.
    WriteStatementWorkbook(plain, statement(QString(), {{QStringLiteral("1"), QStringLiteral("甲")}, {QStringLiteral("3"), QStringLiteral("乙"), true}}));
    const auto one = TWorkbook::Open(plain)->ReadAll(0);
    EXPECT_EQ((QStringList{at(one, 2, 1), at(one, 2, 2), at(one, 2, 4), at(one, 2, 5), at(one, 2, 7), at(one, 2, 11)}),
              (QStringList{"行次", "项    目", "本 月 数", "行次", "项    目", "本 月 数"}));
    EXPECT_DOUBLE_EQ(one[3][4].number, 2000.25);
    // Line numbers run on across the parts: one item on the left, so the right begins with 2.
    EXPECT_EQ(at(one, 3, 5), QStringLiteral("2"));
    EXPECT_EQ(at(one, 3, 11), QStringLiteral("n/a"));

    // As LibreOffice reads the statement.
    test::convertWithLibreOffice({sheet2015}, Csv, dir.path());
    QFile csv(dir.filePath(QStringLiteral("2015.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(u'\n');
    // Guards the access to lines[3] and lines[4].
    ASSERT_GE(lines.size(), 6);
    // Column A is empty, hence the leading comma, and the second comma after the name is the
    // covered half of its merged cell. Amounts are quoted because their thousands separator is a
    // comma.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral(",1,货币资金,,\"1,000.50\",\"2,000.25\",4,,短期借款"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].contains(QStringLiteral(",XX,XX,"))) << lines[4].toStdString();

    // The picture of the statement as a spreadsheet program prints it, for the screens folder.
    const QString named = dir.filePath(QStringLiteral("statement-workbook.xlsx"));
    // The PDF takes its base name from the workbook, so the copy decides the name that pdftoppm is
    // given below.
    ASSERT_TRUE(QFile::copy(sheet2015, named));
    // One page a sheet, however wide the statement.
    test::convertWithLibreOffice({named}, QStringLiteral(R"(pdf:calc_pdf_Export:{"SinglePageSheets":{"type":"boolean","value":"true"}})"),
                                 dir.path());
    ASSERT_TRUE(QDir().mkpath(screensDirectory()));
    QProcess pdftoppm;
    // With -singlefile pdftoppm writes one page and adds no page number, so the picture is always
    // statement-workbook.png. A rerun overwrites it.
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-singlefile"),
                                                dir.filePath(QStringLiteral("statement-workbook.pdf")),
                                                QDir(screensDirectory()).filePath(QStringLiteral("statement-workbook"))});
    ASSERT_TRUE(pdftoppm.waitForStarted()) << "pdftoppm cannot be started (package poppler-utils)";
    // Waits at most 60 seconds; the exit code is meaningful only once the process has ended.
    ASSERT_TRUE(pdftoppm.waitForFinished(60000));
    EXPECT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().constData();
}

TEST(ExcelJobsTest, AStatementOfMoreThanTwoPartsIsRefusedAndWritesNothing)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("s.xlsx"));
    WriteImportTemplate(target, {QStringLiteral("旧")}, QStringLiteral("旧"));
    const QByteArray before = partOf(target, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Two flagged items after the first make three parts, one more than the sheet has room for.
    const auto s = statement(QStringLiteral("2015"), {{QStringLiteral("1"), QStringLiteral("甲")},
                                                      {QStringLiteral("2"), QStringLiteral("乙"), true},
                                                      {QStringLiteral("3"), QStringLiteral("丙"), true}});
    EXPECT_THROW(WriteStatementWorkbook(target, s), Exception);
    // The exception alone is not enough: the file that stood at the target before must still hold
    // its old sheet.
    EXPECT_EQ(partOf(target, QStringLiteral("xl/worksheets/sheet1.xml")), before);
}

TEST(ExcelJobsTest, AStatementValueComesFromTheItemsRowOrIsZero)
{
    TDataSet data;
    data.FieldDefs().Add(QStringLiteral("ReportProjNo"), ftString, 30);
    data.FieldDefs().Add(QStringLiteral("ENDING"), ftCurrency);
    data.CreateDataSet();
    data.Append();
    data.FieldByName(QStringLiteral("ReportProjNo")).SetValue(QStringLiteral("A1"));
    // The scaled value counts ten-thousandths, so 12345 is 1.2345, and all four decimals must come
    // through as text.
    data.FieldByName(QStringLiteral("ENDING")).SetValue(Currency::fromScaled(12345));
    data.Post();
    EXPECT_EQ(GetStatementValue(data, QStringLiteral("A1"), QStringLiteral("ENDING")), QStringLiteral("1.2345"));
    // The item number is compared with regard to case: "a1" finds no row and gives "0.00".
    EXPECT_EQ(GetStatementValue(data, QStringLiteral("a1"), QStringLiteral("ENDING")), QStringLiteral("0.00"));
    // An unknown item means zero, but an unknown column is an error, even for an item that has a
    // row.
    EXPECT_THROW(GetStatementValue(data, QStringLiteral("A1"), QStringLiteral("202403")), Exception);
}
