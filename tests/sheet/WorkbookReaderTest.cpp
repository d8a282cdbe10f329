// Reading workbooks: golden cases written here with the writing library and
// converted once by LibreOffice to .xls, each read from both files; damaged
// and hostile packages refused with a message; SYLK written and read back
// through LibreOffice.

#include "SheetFiles.h"

#include "platform/sheet/SheetError.h"
#include "platform/sheet/TSylkWriter.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/XlsxWorkbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

using namespace orvia;
using namespace orvia::test;

namespace {

struct GoldenCase {
    const char* name;
    // In libxlsxwriter's constant memory mode strings are written into the cells themselves
    // instead of the shared string table, so the two settings cover both ways an .xlsx holds text.
    bool constantMemory;
    // Fills the first sheet. It is called once, while the suite is set up; the tests then see only
    // the files.
    std::function<void(lxw_workbook*, lxw_worksheet*)> write;
    QStringList rows;            // rowText of each row read
    // Each range is first row, first column, last row, last column, counted from 0, in the same
    // order as the arguments of worksheet_merge_range.
    std::vector<SheetRange> merged; // of the .xlsx
    bool date1904 = false;       // the package is marked as counting from 1904
    // An empty list means that the .xls must give the same as rows.
    QStringList xlsRows;         // what the .xls gives when it differs: the
                                 // old-format reader drops booleans and formulas
};

lxw_datetime day(int y, int m, int d, int h = 0, int min = 0) { return {y, m, d, h, min, 0}; }

// The list is built on the first call and returned by reference, so the set-up that writes the
// files and the test that checks them use the same cases.
const std::vector<GoldenCase>& goldenCases()
{
    static const std::vector<GoldenCase> cases{
        {"shared", false,
         [](lxw_workbook* b, lxw_worksheet* s) {
             lxw_format* boxed = workbook_add_format(b);
             format_set_border(boxed, LXW_BORDER_THIN);
             // "代码" is written again in row 2, so two cells refer to the same entry of the shared
             // string table.
             worksheet_write_string(s, 0, 0, "代码", nullptr);
             worksheet_write_string(s, 0, 1, "名称", nullptr);
             worksheet_write_number(s, 0, 2, 12.5, nullptr);
             // an empty row, then a row with a gap and framed blanks after its last value
             worksheet_write_string(s, 2, 0, "代码", nullptr);
             // Column 1 is skipped, which must give an empty cell in the middle: "s:代码 |  | n:-3".
             // The framed blanks in columns 3 and 4 follow the last value and must not lengthen
             // the row.
             worksheet_write_number(s, 2, 2, -3, nullptr);
             worksheet_write_blank(s, 2, 3, boxed);
             worksheet_write_blank(s, 2, 4, boxed);
             // framed blanks only: rows that end the sheet without a value
             worksheet_write_blank(s, 3, 0, boxed);
             // Rows 3 to 5 hold no value, so reading has to end after row 2, whereas the empty row
             // 1 is still reported because values follow it.
             worksheet_write_blank(s, 5, 1, boxed);
         },
         {"s:代码 | s:名称 | n:12.5", "", "s:代码 |  | n:-3"}, {}, false, {}},
        {"inline", true,
         [](lxw_workbook*, lxw_worksheet* s) {
             worksheet_write_string(s, 0, 0, "a;b \"q\"", nullptr);
             worksheet_write_number(s, 0, 1, 1e15, nullptr);
             // Column 0 of this row is never written, so its expected text starts with the
             // separator.
             worksheet_write_number(s, 1, 1, 0.1, nullptr);
             // The boolean is the last cell of its row, so in the .xls, where it is dropped, the
             // row simply ends after 0.1.
             worksheet_write_boolean(s, 1, 2, 1, nullptr);
         },
         {"s:a;b \"q\" | n:1E15", " | n:0.1 | b:1"}, {}, false, {"s:a;b \"q\" | n:1E15", " | n:0.1"}},
        {"dates", false,
         [](lxw_workbook* b, lxw_worksheet* s) {
             lxw_format* date = workbook_add_format(b);
             // A date is stored as a plain day number; the number format is what tells it from an
             // amount, so each date cell needs one.
             format_set_num_format(date, "yyyy-mm-dd");
             lxw_format* stamp = workbook_add_format(b);
             format_set_num_format(stamp, "yyyy-mm-dd hh:mm");
             // 1900-03-01 is day 61 and the first date after the 29 February 1900 that the format
             // counts though it never existed, so an error of one day in the conversion shows up
             // here. The third value adds a time, the fraction of a day.
             lxw_datetime d1 = day(2024, 2, 29), d2 = day(1900, 3, 1), d3 = day(2024, 3, 1, 12, 30);
             worksheet_write_datetime(s, 0, 0, &d1, date);
             worksheet_write_datetime(s, 0, 1, &d2, date);
             worksheet_write_datetime(s, 0, 2, &d3, stamp);
         },
         {"d:2024-02-29 | d:1900-03-01 | d:2024-03-01 12:30:00"}, {}, false, {}},
        // The same day numbers on the 1904 base are 1462 days later.
        {"dates1904", false,
         [](lxw_workbook* b, lxw_worksheet* s) {
             lxw_format* date = workbook_add_format(b);
             format_set_num_format(date, "yyyy-mm-dd");
             // Day 0 of this base is 1904-01-01, so day 1 must read as 1904-01-02.
             worksheet_write_number(s, 0, 0, 1, date);
             // 43890 is 2020-02-29 when counted from 1900. Less 1462 it is 42428, which must give
             // the same date on the 1904 base.
             worksheet_write_number(s, 0, 1, 43890 - 1462, date);
         },
         {"d:1904-01-02 | d:2020-02-29"}, {}, true, {}},
        {"merged", false,
         [](lxw_workbook*, lxw_worksheet* s) {
             // A merged range keeps its value in its top left cell, so column 1 of this row reads
             // as empty. The range of "备注" also covers column 2 of the next row, which therefore
             // ends after two cells.
             worksheet_merge_range(s, 0, 0, 0, 1, "收入", nullptr);
             worksheet_merge_range(s, 0, 2, 1, 2, "备注", nullptr);
             worksheet_write_string(s, 1, 0, "本月", nullptr);
             worksheet_write_string(s, 1, 1, "累计", nullptr);
         },
         {"s:收入 |  | s:备注", "s:本月 | s:累计"}, {{0, 0, 0, 1}, {0, 2, 1, 2}}, false, {}},
        // Money shown with its format; a formula gives its last result.
        {"money", false,
         [](lxw_workbook* b, lxw_worksheet* s) {
             lxw_format* money = workbook_add_format(b);
             format_set_num_format(money, "#,##0.00");
             worksheet_write_number(s, 0, 0, 1234.5, money);
             // The library does not calculate formulas: the result, 2 * 1234.5 = 2469, is passed
             // in and stored beside the formula, and that stored number is what the reader must
             // give.
             worksheet_write_formula_num(s, 0, 1, "=A1*2", nullptr, 2469);
         },
         {"n:1234.5 | n:2469"}, {}, false, {"n:1234.5"}},
    };
    return cases;
}

// Marks a written package as counting its dates from 1904.
void markDate1904(const QString& fileName)
{
    auto parts = readPackage(fileName);
    for (auto& [name, bytes] : parts)
        if (name == QLatin1String("xl/workbook.xml")) {
            const int at = bytes.indexOf("<workbookPr");
            // ASSERT_GE returns from this function at once, so the package is left as it was if
            // the element is not found.
            ASSERT_GE(at, 0);
            // "<workbookPr" is 11 characters long, so the attribute goes in right after the
            // element name; its leading space separates the two.
            bytes.insert(at + 11, " date1904=\"1\"");
        }
    QFile::remove(fileName);
    writePackage(fileName, parts);
}

class WorkbookReaderTest : public testing::Test {
protected:
    // Runs once for the whole suite: all source files are written first and then converted in one
    // LibreOffice run, and the tests share the resulting directory.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        QStringList files;
        for (const GoldenCase& c : goldenCases()) {
            const QString file = s_dir->filePath(QString::fromLatin1(c.name) + QStringLiteral(".xlsx"));
            lxw_workbook_options options{};
            options.constant_memory = c.constantMemory;
            // The C library takes the path as bytes, so the name is encoded for the file system.
            // The temporary array lives until the call has returned, long enough for its pointer.
            lxw_workbook* book = workbook_new_opt(QFile::encodeName(file).constData(), &options);
            // The sheet filled by the case is added first and so has index 0; "Other" gets index 1
            // and stays empty.
            c.write(book, workbook_add_worksheet(book, "数据"));
            workbook_add_worksheet(book, "Other");
            // The package is written to disk by this call, so it must come before markDate1904,
            // which reads the file back. That in turn comes before the conversion, so the .xls is
            // made from the marked package.
            ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
            if (c.date1904)
                markDate1904(file);
            files << file;
        }
        // The SYLK file goes through the same run.
        TSylkWriter sylk;
        sylk.AddColumn(QStringLiteral("编号"), 60, SylkType::String);
        sylk.AddColumn(QStringLiteral("Sum tax"), 90, SylkType::Float);
        int n = 0;
        // The writer asks for one row per call and stops at false: n = 0 gives "A1" and 1234.25, n
        // = 1 gives the text with a line break and -0.5, and n = 2 ends the data.
        sylk.Save(s_dir->filePath(QStringLiteral("grid.slk")), 2, 2, [&](std::vector<SheetCell>& cells) {
            if (n == 2)
                return false;
            cells = {text(n ? "two\nlines" : "A1"), num(n ? -0.5 : 1234.25)};
            ++n;
            return true;
        });
        files << s_dir->filePath(QStringLiteral("grid.slk"));
        // The results go into the same directory under the same base names, so shared.xlsx gets
        // shared.xls beside it and grid.slk gets grid.xls.
        convertWithLibreOffice(files, QStringLiteral("xls"), s_dir->path());
    }
    static void TearDownTestSuite() { delete s_dir; }

    static QString path(const QString& name) { return s_dir->filePath(name); }

    static QStringList rowsOf(const QString& file, int sheet = 0)
    {
        QStringList rows;
        auto book = TWorkbook::Open(file);
        book->ReadSheet(sheet, [&](int row, const std::vector<SheetCell>& cells) {
            // The row number must equal the count of rows seen so far, so a reader that skipped an
            // empty row instead of reporting it would fail here.
            EXPECT_EQ(row, rows.size());
            rows << rowText(cells);
            return true;
        });
        return rows;
    }

    // The message of the error reading the whole first sheet gives.
    static QString refusal(const QString& file, const TWorkbookLimits& limits = {})
    {
        // Opening and reading are in the same try block, since some files are refused at once and
        // others only when their cells are read. An exception of another type is not caught and
        // fails the test.
        try {
            auto book = TWorkbook::Open(file, limits);
            book->ReadAll(0);
        } catch (const ESheetError& e) {
            return e.message();
        }
        // This text contains none of the phrases looked for, so a damaged file that reads without
        // complaint fails its case.
        return QStringLiteral("(read without error)");
    }

    static inline QTemporaryDir* s_dir = nullptr;
};

TEST_F(WorkbookReaderTest, GoldenWorkbooksReadTheSameFromXlsxAndXls)
{
    for (const GoldenCase& c : goldenCases()) {
        SCOPED_TRACE(c.name);
        for (const char* ext : {".xlsx", ".xls"}) {
            SCOPED_TRACE(ext);
            const QString file = path(QString::fromLatin1(c.name) + QLatin1String(ext));
            auto book = TWorkbook::Open(file);
            EXPECT_EQ(book->SheetNames(), (QStringList{QStringLiteral("数据"), QStringLiteral("Other")}));
            const bool xls = QLatin1String(ext) == QLatin1String(".xls");
            // The separate .xls rows apply only where a case gives some; otherwise both files are
            // held to the same list.
            EXPECT_EQ(rowsOf(file), xls && !c.xlsRows.isEmpty() ? c.xlsRows : c.rows);
            EXPECT_TRUE(rowsOf(file, 1).isEmpty());
            if (!xls) {
                EXPECT_EQ(book->Date1904(), c.date1904);
                // The merged ranges are asked for after the sheet has been read through: in the
                // sheet XML they stand behind the cell data.
                book->ReadAll(0);
                EXPECT_EQ(book->MergedCells(), c.merged);
            }
        }
    }
}

TEST_F(WorkbookReaderTest, NumberFormatsAndFormulasOfXlsxCells)
{
    auto book = TWorkbook::Open(path(QStringLiteral("money.xlsx")));
    const auto rows = book->ReadAll(0);
    ASSERT_EQ(rows.size(), 1u);
    // For a number cell the text member carries the format code, while the value itself stays
    // unformatted.
    EXPECT_EQ(rows[0][0].text, QStringLiteral("#,##0.00"));
    // The formula is given without the "=" it was written with.
    EXPECT_EQ(rows[0][1].formula, QStringLiteral("A1*2"));
}

TEST_F(WorkbookReaderTest, ReadingStopsWhenTheHandlerSaysSo)
{
    auto book = TWorkbook::Open(path(QStringLiteral("shared.xlsx")));
    int seen = 0;
    // The handler returns true for the first row (1 < 2) and false for the second (2 < 2). The
    // sheet has a third row, so a reader that ignored the result would count 3.
    book->ReadSheet(0, [&](int, const std::vector<SheetCell>&) { return ++seen < 2; });
    EXPECT_EQ(seen, 2);
    // The sheets have indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(book->ReadSheet(2, [](int, const auto&) { return true; }), ESheetError);
}

TEST_F(WorkbookReaderTest, SylkFileOpensInLibreOfficeWithItsValues)
{
    QFile raw(path(QStringLiteral("grid.slk")));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.startsWith("ID;P"));
    EXPECT_TRUE(bytes.contains("K\"\xb1\xe0\xba\xc5\"")) << "texts go out in GBK";
    // LibreOffice reads such files in the code page of its own locale: the
    // texts it is given to check are plain ASCII.
    const QStringList rows = rowsOf(path(QStringLiteral("grid.xls")));
    ASSERT_EQ(rows.size(), 3);
    // The first title is not ASCII and its reading depends on the locale, so only the end of the
    // title row is compared.
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral(" | s:Sum tax"))) << rows[0].toStdString();
    // The line break inside the second text comes back as a space.
    EXPECT_EQ(rows.mid(1), (QStringList{QStringLiteral("s:A1 | n:1234.25"), QStringLiteral("s:two lines | n:-0.5")}));
}

TEST_F(WorkbookReaderTest, DamagedAndHostileWorkbooksAreRefusedWithAMessage)
{
    const QString good = path(QStringLiteral("shared.xlsx"));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray whole = in.readAll();
    // Writes raw bytes as a file and returns its path. The local QFile closes when the lambda
    // returns, so the data is on disk before a case reads it.
    auto file = [&](const char* name, const QByteArray& bytes) {
        QFile out(path(QLatin1String(name)));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };
    auto package = [&](const char* name, const QByteArray& body, const QByteArray& styles = {}) {
        writeOneSheetPackage(path(QLatin1String(name)), body, styles);
        return path(QLatin1String(name));
    };
    // A part that unpacks far beyond its packed size.
    const QString bomb = path(QStringLiteral("bomb.xlsx"));
    {
        // The other parts stay as they were, so the size of the sheet is the only reason for
        // refusal. 64 << 20 is 67,108,864 spaces, which are allowed between XML elements and pack
        // to almost nothing.
        auto parts = readPackage(good);
        for (auto& [name, bytes] : parts)
            if (name == QLatin1String("xl/worksheets/sheet1.xml"))
                bytes = "<worksheet><sheetData>" + QByteArray(64 << 20, ' ') + "</sheetData></worksheet>";
        writePackage(bomb, parts);
    }
    // A package whose directory claims every part is one byte long.
    const QString lying = path(QStringLiteral("lying.xlsx"));
    {
        QByteArray bytes = whole;
        // "PK\x01\x02" starts each entry of the ZIP central directory, and the four bytes at
        // offset 24 are the unpacked size, low byte first. The length 4 is passed explicitly
        // because the replacement contains zero bytes.
        for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0; at = bytes.indexOf("PK\x01\x02", at + 4))
            bytes.replace(at + 24, 4, QByteArray("\x01\0\0\0", 4));
        file("lying.xlsx", bytes);
    }
    TWorkbookLimits small;
    // With this limit the intact package is refused for the size it declares. The altered one
    // declares 1 byte and passes such a check, so it can only be stopped by counting the bytes
    // while unpacking, hence its different message.
    small.maxPartBytes = 200;
    // The calls in this table write their files while it is being built, so all exist before the
    // loop starts. Each sheet body has a single defect, such as a missing end tag, a column as far
    // out as ZZZZ, a formula without a stored result, an index to a shared text that is absent, or
    // row 2 after row 3.
    const struct {
        QString file;
        TWorkbookLimits limits;
        const char* says;
    } cases[] = {
        {file("truncated.xlsx", whole.left(whole.size() / 2)), {}, "不完整"},
        {file("text.xls", "代码,名称\n"), {}, "不是 Excel 工作簿"},
        {file("broken.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x')), {}, "无法读取"},
        {bomb, {}, "解压后过大"},
        {good, small, "解压后过大"},
        {lying, small, "超过 200 字节"},
        {package("xml.xlsx", "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></row>"), {}, "已损坏"},
        {package("wide.xlsx", "<sheetData><row r=\"1\"><c r=\"ZZZZ1\"><v>1</v></c></row></sheetData>"), {}, "列数超过"},
        {package("formula.xlsx", "<sheetData><row r=\"1\"><c r=\"C1\"><f>SUM(A1:A2)</f></c></row></sheetData>"), {},
         "C1 是公式"},
        {package("shared.xlsx.x", "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row></sheetData>"), {},
         "共享文本 7 不存在"},
        {package("rows.xlsx", "<sheetData><row r=\"3\"/><row r=\"2\"/></sheetData>"), {}, "顺序颠倒"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_TRUE(refusal(c.file, c.limits).contains(QString::fromUtf8(c.says))) << refusal(c.file, c.limits).toStdString();
    }
    // Ten thousand columns without references stop at the limit as well.
    QByteArray many;
    // These cells have no r attribute, so their columns come from counting. The limit must hold
    // there too, not only for references such as ZZZZ1; 20000 lies above the 16384 columns an
    // .xlsx sheet can have.
    for (int i = 0; i < 20000; ++i)
        many += "<c><v>1</v></c>";
    EXPECT_TRUE(refusal(package("many.xlsx", "<sheetData><row>" + many + "</row></sheetData>")).contains(QStringLiteral("列数超过")));
}

TEST(DateFormatCodes, TellDatesFromNumbers)
{
    // Letters count as date parts only outside quotes and brackets: the "m" and "d" in quotes and
    // the d of [Red] do not make a date, nor does the E of an exponent. [h] is the exception among
    // brackets, as it stands for elapsed hours.
    const struct {
        const char* code;
        bool date;
    } cases[] = {{"yyyy-mm-dd", true}, {"[$-804]yyyy\"年\"m\"月\"d\"日\"", true}, {"[h]:mm", true},
                 {"#,##0.00", false},  {"0.00E+00", false},                     {"[Red]#,##0;\"m\"", false},
                 {"\"d\"0", false},    {"General", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isDateFormatCode(QString::fromUtf8(c.code)), c.date) << c.code;
}

} // namespace
