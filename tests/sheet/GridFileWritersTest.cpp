// Grids written as SYLK and XML files, checked record by record against the
// files they must be and read back (by the program's own reader, LibreOffice
// and Qt's XML reader); the save-as window's names, its overwrite and lock
// answers, and the after-save window.

#include "SheetFiles.h"

#include "framework/forms/sheet/GridExport.h"
#include "framework/forms/sheet/TAfterSaveForm.h"
#include "framework/forms/sheet/TExportToX.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "framework/forms/sheet/WorkbookConnection.h"
#include "platform/core/Gbk.h"
#include "platform/db/DataSet.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// All members are Variants so that a test can leave out a value in a column of whatever type.
struct Row {
    Variant name, qty, price, day, done, note;
};

// 名称 (text of 300), 数量, 单价, 日期, 完成, 备注 (memo) over the rows given.
struct Lines {
    TDataSet ds;
    TDBGrid grid;
    // Fills the dataset, then binds the grid and sets titles and widths by column index. The
    // dataset is a member declared before the grid and so outlives it.
    explicit Lines(const std::vector<Row>& rows, bool withNote = false)
    {
        // Wide enough to hold texts above 255 bytes, which the test of the cut needs.
        ds.FieldDefs().Add(QStringLiteral("Name"), ftString, 300);
        ds.FieldDefs().Add(QStringLiteral("Qty"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Price"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("Day"), ftDate);
        ds.FieldDefs().Add(QStringLiteral("Done"), ftBoolean);
        ds.FieldDefs().Add(QStringLiteral("Note"), ftMemo);
        ds.CreateDataSet();
        for (const Row& r : rows)
            ds.AppendRecord({r.name, r.qty, r.price, r.day, r.done, r.note});
        // Returns from the last appended record to the first before the grid is bound.
        ds.First();
        grid.SetDataSet(&ds);
        grid.Columns().RebuildFromFields(ds);
        const char* titles[] = {"名称", "数量", "单价", "日期", "完成", "备注"};
        // titleRecords() holds the character widths that follow from these pixels, so the two
        // lists must change together.
        const int widths[] = {90, 64, 72, 80, 40, 100};
        for (int i = 0; i < grid.Columns().Count(); ++i) {
            grid.Columns()[i].SetTitle(QString::fromUtf8(titles[i]));
            grid.Columns()[i].SetWidth(widths[i]);
        }
        // The memo column stays out of the export unless asked for, which leaves five columns.
        if (!withNote)
            grid.Columns()[5].SetVisible(false);
    }
};

QStringList fileLines(const QString& file, bool gbk)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    const QByteArray bytes = f.readAll();
    // Splitting at CR LF alone also checks the line ends: a record closed by a bare LF would stay
    // joined to the next. A file without a final line end has its last record as the last entry.
    return (gbk ? fromGbk(bytes) : QString::fromUtf8(bytes)).split(QStringLiteral("\r\n"));
}

// The order of the P records matters, as cells refer to them by position from 0: P0 is General, P1
// the amount format, P2 the date and P3 the time.
const QStringList headRecords = {
    QStringLiteral("ID;PKARVO Tarno;N;E"), QStringLiteral("P;PGeneral"), QStringLiteral("P;P#,##0.00"),
    QStringLiteral("P;Pyyyy-m-d"), QStringLiteral("P;Ph:mm"), QStringLiteral("P;F宋体;M180"), QStringLiteral("P;F宋体;M180;SB"),
};

QStringList titleRecords(int columns)
{
    const char* titles[] = {"名称", "数量", "单价", "日期", "完成", "备注"};
    // These are the pixel widths of Lines divided by 9 and cut to whole numbers: 90 gives 10, 64
    // gives 7, 80 gives 8 and 100 gives 11.
    const int chars[] = {10, 7, 8, 8, 4, 11};
    QStringList out{QStringLiteral("F;G;M255"), QStringLiteral("F;M600;R1")};
    // The widths of all columns come first, then a format and a content record for each title
    // cell, all in row Y1.
    for (int i = 1; i <= columns; ++i)
        out << QStringLiteral("F;W%1 %1 %2").arg(i).arg(chars[i - 1]);
    for (int i = 1; i <= columns; ++i)
        out << QStringLiteral("F;SLRTBM1;FG0C;Y1;X%1").arg(i) << QStringLiteral("C;K\"%1\"").arg(QString::fromUtf8(titles[i - 1]));
    return out;
}

// The folder is a member of the fixture, so each test gets a fresh one and file names may repeat
// between tests.
class GridFileWritersTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(GridFileWritersTest, SylkFilesHoldTheRecordsOfTheirCells)
{
    const QString longText = QString(200, QChar(0x6C49)); // 汉: two bytes each
    const Variant null = Variant::null();
    // A case gives the input rows and only the records between the titles and the closing "E"; the
    // loop below adds what is common.
    const struct Case {
        const char* name;
        std::vector<Row> rows;
        bool withNote;
        QStringList body; // the records after the title records, before "E"
    } cases[] = {
        {"empty", {}, false, {}},
        {"mixed",
         {{Variant(QStringLiteral("现金;银行\r\n二")), Variant(3), Variant(12.5), Variant(DateTime::fromDate(2024, 2, 29)), Variant(true), null},
          {null, null, null, null, Variant(false), null}},
         false,
         {"F;P0;SLTRBM0;FG0L;Y2;X1", "C;K\"现金；银行  二\"", "F;P0;SLTRBM0;FG0R;Y2;X2", "C;K3", "F;P1;SLTRBM0;FG0R;Y2;X3",
          "C;K12.5", "F;P2;SLTRBM0;FG0R;Y2;X4", "C;K45351.00", "F;P0;SLTRBM0;FG0R;Y2;X5", "C;K\"√\"",
          "F;P0;SLTRBM0;FG0L;Y3;X1", "F;P0;SLTRBM0;FG0L;Y3;X2", "F;P0;SLTRBM0;FG0L;Y3;X3", "F;P0;SLTRBM0;FG0L;Y3;X4",
          "F;P0;SLTRBM0;FG0R;Y3;X5", "C;K\" \""}},
        // A text field is cut to 255 bytes where a character ends; a memo is not cut.
        {"long texts",
         {{Variant(longText), null, null, null, null, Variant(QString(300, QLatin1Char('x')))}},
         true,
         {"F;P0;SLTRBM0;FG0L;Y2;X1", "C;K\"" + QString(127, QChar(0x6C49)) + "\"", "F;P0;SLTRBM0;FG0L;Y2;X2",
          "F;P0;SLTRBM0;FG0L;Y2;X3", "F;P0;SLTRBM0;FG0L;Y2;X4", "F;P0;SLTRBM0;FG0L;Y2;X5", "F;P0;SLTRBM0;FG0R;Y2;X6",
          "C;K" + QString(300, QLatin1Char('x'))}},
        // Characters GBK lacks become "?", a surrogate pair one "?", in a text and in a memo.
        {"outside GBK",
         {{Variant(QString::fromUtf8("ก😀;x")), null, null, null, null, Variant(QString::fromUtf8("😀\nก"))}},
         true,
         {"F;P0;SLTRBM0;FG0L;Y2;X1", "C;K\"??；x\"", "F;P0;SLTRBM0;FG0L;Y2;X2", "F;P0;SLTRBM0;FG0L;Y2;X3",
          "F;P0;SLTRBM0;FG0L;Y2;X4", "F;P0;SLTRBM0;FG0L;Y2;X5", "F;P0;SLTRBM0;FG0R;Y2;X6", "C;K? ?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines(c.rows, c.withNote);
        // Must agree with the columns left visible by Lines, since it drives both the B record and
        // the title records.
        const int columns = c.withNote ? 6 : 5;
        TExportToX out;
        out.SetGrid(lines.grid);
        const QString file = path(QString::fromLatin1(c.name) + QStringLiteral(".xls"));
        out.SaveSylk(file);
        // The B record gives the size of the sheet with the title row counted: no rows give Y1,
        // two rows give Y3.
        const QStringList expected = headRecords + QStringList{QStringLiteral("B;Y%1;X%2").arg(c.rows.size() + 1).arg(columns)}
                                     + titleRecords(columns) + c.body + QStringList{QStringLiteral("E")};
        // The file is decoded as GBK, so characters lost on the way show up as the "?" expected in
        // the last case.
        EXPECT_EQ(fileLines(file, true), expected);
    }
}

TEST_F(GridFileWritersTest, SylkExportReadsBackTheSameInTheProgramAndInLibreOffice)
{
    // The second row has a null date and false, the first a semicolon in its text, so that the
    // values changed or left out by the writer are read back too.
    Lines lines({{Variant(QStringLiteral("A;1")), Variant(7), Variant(-0.25), Variant(DateTime::fromDate(2024, 3, 1)), Variant(true), Variant::null()},
                 {Variant(QStringLiteral("B")), Variant(-2), Variant(1234.5), Variant::null(), Variant(false), Variant::null()}});
    // A record other than the first, so a writer that merely ended at the start of the dataset
    // would be noticed.
    lines.ds.SetRecNo(2);
    const QString file = path(QStringLiteral("back.xls"));
    WriteGridToSylk(lines.grid, file, -1);
    EXPECT_EQ(lines.ds.RecNo(), 2) << "the dataset comes back to its record";

    QStringList ours;
    for (const auto& r : TWorkbook::Open(file)->ReadAll(0))
        ours << rowText(r);
    // The full-width semicolon is not turned back on reading, and false comes back as a text of
    // one blank. The null date leaves a gap.
    EXPECT_EQ(ours, (QStringList{QStringLiteral("s:名称 | s:数量 | s:单价 | s:日期 | s:完成"),
                                 QStringLiteral("s:A；1 | n:7 | n:-0.25 | d:2024-03-01 | s:√"),
                                 QStringLiteral("s:B | n:-2 | n:1234.5 |  | s: ")}));

    // LibreOffice reads the texts in the code page of its own locale: the
    // columns of numbers and dates are compared.
    convertWithLibreOffice({file}, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true"), dir.path());
    QStringList theirs;
    // Joined and split again so that the lines come out the same whether the converter ended them
    // with CR LF or LF.
    const QStringList csv = fileLines(path(QStringLiteral("back.csv")), false).join(QLatin1Char('\n')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(csv.size(), 3);
    // Takes the three pieces after the text column by a plain split at commas. In the second row
    // "1,234.50" falls into two pieces, so its empty date is no longer among the three, as the
    // expected text shows.
    for (const QString& line : csv.mid(1))
        theirs << line.split(QLatin1Char(',')).mid(1, 3).join(QLatin1Char('|'));
    EXPECT_EQ(theirs, (QStringList{QStringLiteral("7|-0.25|2024-3-1"), QStringLiteral("-2|\"1|234.50\"")}));
}

TEST_F(GridFileWritersTest, XmlNestsDetailsInSubTotalsInTheTotalAndEscapesValues)
{
    TDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("RcdFlg"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("Name"), ftString, 20);
    ds.FieldDefs().Add(QStringLiteral("Amount"), ftFloat);
    ds.CreateDataSet();
    // The flag decides the level: 100 is a detail, 2 a sub-total, 1 the total. Totals stand after
    // the rows they sum up, while in the XML they must enclose them.
    const struct {
        int flag;
        const char* name;
        double amount;
    } rows[] = {{100, "a<b", 1}, {100, "c&d", 2}, {2, "小计1", 3}, {100, "e\"f", 4}, {2, "小计2", 4}, {1, "合计", 7}};
    for (const auto& r : rows)
        ds.AppendRecord({Variant(r.flag), Variant(QString::fromUtf8(r.name)), Variant(r.amount)});
    TDBGrid grid;
    grid.SetDataSet(&ds);
    grid.Columns().RebuildFromFields(ds);
    // Hidden from the output, yet the nesting still follows it. The name column thereby becomes
    // T1.
    grid.Columns()[0].SetVisible(false);
    grid.Columns()[1].SetTitle(QStringLiteral("名称<"));
    grid.Columns()[1].SetWidth(90);
    TExportToX out;
    out.SetGrid(grid);
    const QString file = path(QStringLiteral("report.xml"));
    out.SaveXml(file);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    // The document is folded into one string: an element opens as name(T1 value)[ and closes as ],
    // which makes nesting and order comparable at once.
    QString tree;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            // Taken only for the first head cell, when the string still ends in "head[".
            // readElementText() also consumes the end tag, so no bracket is added for it.
            if (name == QLatin1String("T1") && tree.endsWith(QLatin1String("head["))) {
                tree += xml.attributes().value(QStringLiteral("width")).toString() + QLatin1Char(':');
                tree += xml.readElementText();
            }
            else if (name == QLatin1String("report") || name == QLatin1String("head") || name == QLatin1String("body"))
                tree += name + QLatin1Char('[');
            else if (!name.startsWith(QLatin1Char('T')))
                tree += name + QLatin1Char('(') + xml.attributes().value(QStringLiteral("T1")).toString() + QLatin1Char(')') + QLatin1Char('[');
        } else if (xml.isEndElement() && !xml.name().startsWith(QLatin1Char('T'))) {
            // Elements whose names start with a capital T opened no bracket and are left out here
            // as well; "total" starts with a small t and is counted.
            tree += QLatin1Char(']');
        }
    }
    // Reaching the end of the loop does not mean success, since a malformed document stops the
    // reader too.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The rows appear in reverse: the total first, then the second sub-total with its detail, then
    // the first, whose details run from c&d back to a<b. The entities are decoded by the reader.
    EXPECT_EQ(tree, QStringLiteral("report[head[90:\"名称<\"]body[total(合计)[subtotal(小计2)[detail(e\"f)[]]"
                                   "subtotal(小计1)[detail(c&d)[]detail(a<b)[]]]]]"));
    EXPECT_EQ(fileLines(file, false).last(), QStringLiteral("</report>"));
}

// The bytes of a report file, exactly: entities, texts of several scripts and a pair of surrogates,
// whole numbers, floats, dates with and without a time, empty cells, the line ends.
TEST_F(GridFileWritersTest, XmlBytesAreExactlyTheReportsLines)
{
    TDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("RcdFlg"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("Name"), ftString, 40);
    ds.FieldDefs().Add(QStringLiteral("Qty"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("Amount"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("Day"), ftDateTime);
    ds.CreateDataSet();
    // One value at midnight and one with a time: the first is written as a date alone, the second
    // with 12:05:09.
    const DateTime day = DateTime::fromParts(2026, 12, 30, 0, 0, 0), noon = DateTime::fromParts(2026, 12, 31, 12, 5, 9);
    // 0.1 + 0.2 is not exactly 0.3 in binary, but the file must say 0.3. The other floats check
    // the form of exponents, 1E-7 and -1E20.
    ds.AppendRecord({Variant(100), Variant(QStringLiteral("a<b&c'd\"e>")), Variant(-3), Variant(0.1 + 0.2), Variant(day)});
    ds.AppendRecord({Variant(100), Variant(QString::fromUtf16(u"单元格\U0001F600é")), Variant::null(), Variant(1e-7), Variant(noon)});
    ds.AppendRecord({Variant(2), Variant(QStringLiteral("小计")), Variant(7), Variant(1234567.25), Variant::null()});
    ds.AppendRecord({Variant(1), Variant(QStringLiteral("合计")), Variant(7), Variant(-1e20), Variant(day)});
    TDBGrid grid;
    grid.SetDataSet(&ds);
    grid.Columns().RebuildFromFields(ds);
    // Just the title is changed. The widths in the expected head are those the columns got when
    // they were built from the fields, for example 332 for the text of 40.
    grid.Columns()[1].SetTitle(QStringLiteral("名称&"));
    TExportToX out;
    out.SetGrid(grid);
    const QString file = path(QStringLiteral("exact.xml"));
    out.SaveXml(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Texts outside ASCII are spelled as their UTF-8 bytes, so the comparison does not depend on
    // the encoding of the source. There is no line end after the closing tag.
    const QByteArray expected = QByteArray(
        "<?xml version=\"1.0\"?>\r\n"
        "<report>\r\n"
        "  <head>\r\n"
        "    <T1 width=\"92\">\"RcdFlg\"</T1>\r\n"
        "    <T2 width=\"332\">\"\xe5\x90\x8d\xe7\xa7\xb0&amp;\"</T2>\r\n"
        "    <T3 width=\"92\">\"Qty\"</T3>\r\n"
        "    <T4 width=\"92\">\"Amount\"</T4>\r\n"
        "    <T5 width=\"156\">\"Day\"</T5>\r\n"
        "  </head>\r\n"
        "  <body>\r\n"
        "    <total T1=\"1\" T2=\"\xe5\x90\x88\xe8\xae\xa1\" T3=\"7\" T4=\"-1E20\" T5=\"2026-12-30\" >\r\n"
        "      <subtotal T1=\"2\" T2=\"\xe5\xb0\x8f\xe8\xae\xa1\" T3=\"7\" T4=\"1234567.25\" T5=\"\" >\r\n"
        "        <detail T1=\"100\" T2=\"\xe5\x8d\x95\xe5\x85\x83\xe6\xa0\xbc\xf0\x9f\x98\x80\xc3\xa9\" T3=\"\" T4=\"1E-7\" T5=\"2026-12-31 12:05:09\" >\r\n"
        "        </detail>\r\n"
        "        <detail T1=\"100\" T2=\"a&lt;b&amp;c&apos;d&quot;e&gt;\" T3=\"-3\" T4=\"0.3\" T5=\"2026-12-30\" >\r\n"
        "        </detail>\r\n"
        "      </subtotal>\r\n"
        "    </total>\r\n"
        "  </body>\r\n"
        "</report>");
    EXPECT_EQ(bytes, expected) << bytes.toHex().toStdString();
}

// A grid of many chunks of rows is formatted on several threads from the rows at their index; a
// dataset in edit state is read through its cursor instead. Both give the same bytes, with totals
// and sub-totals whose groups cross the chunks' edges.
TEST_F(GridFileWritersTest, ALargeGridGivesTheSameFileFromItsRowsAtTheirIndexAsThroughTheCursor)
{
    TDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("RcdFlg"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("Name"), ftString, 40);
    ds.FieldDefs().Add(QStringLiteral("Qty"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("Amount"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("Day"), ftDateTime);
    ds.FieldDefs().Add(QStringLiteral("Done"), ftBoolean);
    ds.CreateDataSet();
    // 8401 rows: twelve blocks of 700, then the total.
    constexpr int rows = 12 * 700 + 1;
    const DateTime day = DateTime::fromParts(2026, 12, 30, 0, 0, 0);
    for (int r = 0; r < rows; ++r) {
        // Sub-totals of level 3 after each 99 details, of level 2 after each 700 rows; the last row the total.
        const int flag = r == rows - 1 ? 1 : r % 700 == 699 ? 2 : r % 100 == 99 ? 3 : 100;
        const Variant null = Variant::null();
        // The nulls fall at different steps, every 11th, 13th, 5th and 3rd row, so they meet in
        // changing combinations. The texts carry markup characters, a semicolon and a line feed,
        // which the two formats must treat.
        ds.AppendRecord({Variant(flag), r % 11 == 0 ? null : Variant(QStringLiteral("单元<%1>&;\n%2").arg(r).arg(r % 7)),
                         r % 13 == 0 ? null : Variant(r - 4000), Variant(r * 0.125 - 7), r % 5 == 0 ? null : Variant(DateTime(day.serial() + r % 40 + 0.25)),
                         r % 3 == 0 ? null : Variant(r % 2 == 0)});
    }
    TDBGrid grid;
    grid.SetDataSet(&ds);
    grid.Columns().RebuildFromFields(ds);
    const auto bytesOf = [](const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    // Writes both formats with a new exporter from the same grid, so that the two runs differ only
    // in the state of the dataset.
    const auto write = [&](const QString& name) {
        TExportToX out;
        out.SetGrid(grid);
        out.SaveSylk(path(name + QStringLiteral(".xls")));
        out.SaveXml(path(name + QStringLiteral(".xml")));
    };
    // A record in the middle; both ways of reading must leave the dataset on it.
    ds.SetRecNo(4321);
    write(QStringLiteral("at-index"));
    EXPECT_EQ(ds.RecNo(), 4321);
    // Puts the dataset in edit state, which makes the second run take the way through the cursor.
    ds.Edit();
    write(QStringLiteral("cursor"));
    EXPECT_EQ(ds.RecNo(), 4321);
    const QByteArray sylk = bytesOf(path(QStringLiteral("at-index.xls"))), xml = bytesOf(path(QStringLiteral("at-index.xml")));
    EXPECT_EQ(sylk, bytesOf(path(QStringLiteral("cursor.xls"))));
    EXPECT_EQ(xml, bytesOf(path(QStringLiteral("cursor.xml"))));
    // The quantity is r - 4000, so -3999 comes from row 1 alone. Finding it once shows that no row
    // was lost or doubled there.
    EXPECT_EQ(sylk.count("C;K-3999\r\n"), 1);
    EXPECT_TRUE(sylk.endsWith("\r\nE"));
    // Of the 8400 rows before the total, 12 are sub-totals of level 2. A block has seven rows
    // ending in 99, the last of which is that level 2 row, so 6 times 12 or 72 are of level 3.
    // That leaves 8316 details.
    EXPECT_EQ(xml.count("<detail "), rows - 1 - 12 - 72) << "every row but the total and the sub-totals";
    EXPECT_EQ(xml.count("<subtotal "), xml.count("</subtotal>"));
    EXPECT_TRUE(xml.endsWith("    </total>\r\n  </body>\r\n</report>")) << xml.right(300).toStdString();
    // Parses the whole file once more, as equal bytes from both runs would not prove the XML well
    // formed.
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
}

TEST_F(GridFileWritersTest, SaveFormCompletesTheNameFromItsFilter)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter seam(&boxes);
    // The rules shown: the extension of the filter is added unless the name already has it in
    // upper or lower case; blanks around the name are trimmed; another extension is kept and
    // followed by the filter's. With *.* the default extension serves only a name that has none,
    // and with no filter nothing is added.
    const struct {
        const char *typed, *filter, *defaultExt, *expected;
    } cases[] = {
        {"明细", ".xls|.xls", "", "明细.xls"},
        {"明细.XLS", ".xls|.xls", "", "明细.XLS"},
        {" 明细.txt ", ".xls|.xls", "", "明细.txt.xls"},
        {"明细", "CSV (逗号分隔) (*.csv)|*.csv", "", "明细.csv"},
        {"明细", "所有文件 (*.*)|*.*", "csv", "明细.csv"},
        {"明细.txt", "所有文件 (*.*)|*.*", "csv", "明细.txt"},
        {"明细", "", "", "明细"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TSaveForm form;
        // With a folder set, the target is built there and the desktop is not consulted.
        form.Folder = dir.path();
        form.Filter = QString::fromUtf8(c.filter);
        form.DefaultExt = QString::fromUtf8(c.defaultExt);
        EXPECT_TRUE(form.BuildTargetFileName(QString::fromUtf8(c.typed)));
        EXPECT_EQ(form.FileName, dir.path() + QLatin1Char('/') + QString::fromUtf8(c.expected));
        // A second save through the same form: the filter stays reduced.
        EXPECT_TRUE(form.BuildTargetFileName(QString::fromUtf8(c.typed)));
        EXPECT_EQ(form.FileName, dir.path() + QLatin1Char('/') + QString::fromUtf8(c.expected));
    }
    // No folder is set, so the name is placed in the desktop folder. DesktopFolder() ends with a
    // slash, which is why the name is appended directly.
    TSaveForm desk;
    desk.Filter = QStringLiteral(".TXT|.TXT");
    EXPECT_TRUE(desk.BuildTargetFileName(QStringLiteral("说明")));
    EXPECT_EQ(desk.FileName, TSaveForm::DesktopFolder() + QStringLiteral("说明.TXT"));
    EXPECT_TRUE(boxes.requests.isEmpty()) << "no file existed: nothing asked";
}

// A new home often has no desktop folder: the save window then offers the
// documents folder when there is one, else home itself, never a folder that
// is not there.
TEST_F(GridFileWritersTest, TheSaveWindowsFolderIsOneThatExists)
{
    QTemporaryDir home;
    // Kept to be put back below, since the environment belongs to the whole process and later
    // tests read it too.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    // Moved along with HOME, because Qt looks up the user's folder names in the configuration
    // directory and could otherwise find those of the real account.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
    // Asked three times while the home fills up. Documents must be made before Desktop, or the
    // middle step could not be seen.
    const QString bare = TSaveForm::DesktopFolder();
    QDir(home.path()).mkdir(QStringLiteral("Documents"));
    const QString documents = TSaveForm::DesktopFolder();
    QDir(home.path()).mkdir(QStringLiteral("Desktop"));
    const QString desktop = TSaveForm::DesktopFolder();
    // Restored before the checks, so the results are compared with the environment already back in
    // place.
    qputenv("HOME", oldHome);
    // An empty old value is taken as not set, and the variable is then removed rather than set to
    // an empty text.
    if (oldConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME"); else qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(bare, home.path() + u'/');
    EXPECT_EQ(documents, home.filePath(QStringLiteral("Documents")) + u'/');
    EXPECT_EQ(desktop, home.filePath(QStringLiteral("Desktop")) + u'/');
}

TEST_F(GridFileWritersTest, AnExistingFileIsReplacedOnlyWhenAllowedAndFree)
{
    Lines lines({{Variant(QStringLiteral("A")), Variant(1), Variant(1.0), Variant::null(), Variant(true), Variant::null()}});
    const QString target = path(QStringLiteral("old.xls"));
    // Writes a known content that is no valid export, so oldKept() can tell an untouched file from
    // a replaced one.
    auto writeOld = [&] {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    };
    auto oldKept = [&] {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) && f.readAll() == "old";
    };
    // LibreOffice marks an open document with a file of this name pattern beside it. Creating it
    // by hand simulates the open file.
    const QString lock = path(QStringLiteral(".~lock.old.xls#"));
    const struct {
        const char* name;
        int answer;     // to "存在同名文件，是否覆盖？"
        bool locked;    // LibreOffice holds it
        bool written;
        const char* refusal;
    } cases[] = {
        {"overwrite", IDOK, false, true, nullptr},
        {"declined", IDCANCEL, false, false, nullptr},
        {"locked", IDOK, true, false, "同名文件已打开，无法覆盖。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back the old file and removes the lock, so a case does not depend on what the one
        // before left behind.
        writeOld();
        QFile::remove(lock);
        if (c.locked) {
            QFile l(lock);
            ASSERT_TRUE(l.open(QIODevice::WriteOnly));
        }
        RecordingMessagePresenter boxes;
        // Only the question about overwriting has its own answer. Later boxes, such as the refusal
        // or the window after the save, get the fallback.
        boxes.answers = {c.answer};
        boxes.fallback = IDCANCEL;
        ScopedMessagePresenter seam(&boxes);
        ScopedFileChooser chooser([&](const FileChoiceRequest&) { return target; });
        EXPECT_EQ(ExportGridToFile(lines.grid, QStringLiteral("old"), QStringLiteral(".xls"), -1, -1), c.written);
        // The return value and the file must agree: the old content is gone exactly when the
        // export reports success.
        EXPECT_EQ(oldKept(), !c.written);
        ASSERT_GE(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests[0].text, QStringLiteral("存在同名文件，是否覆盖？"));
        if (c.refusal)
            EXPECT_EQ(boxes.requests.value(1).text, QString::fromUtf8(c.refusal));
    }
    // A target that cannot be replaced (here a folder of that name) is refused the same way.
    QFile::remove(lock);
    const QString folder = path(QStringLiteral("held.xls"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A folder under the target's name counts as locked, while the plain file, its lock now
    // removed, counts as free.
    EXPECT_TRUE(TSaveForm::IsFileLocked(folder));
    EXPECT_FALSE(TSaveForm::IsFileLocked(target));
}

TEST_F(GridFileWritersTest, AfterSaveWindowOpensTheFileOrItsFolderAndTurnsSylkIntoAWorkbook)
{
    // Both openers write into this list instead of starting a program. The prefix "workbook:"
    // tells which of them was called.
    QStringList opened;
    TAfterSaveForm::SetOpener([&](const QString& p) { opened << p; });
    SetWorkbookOpener([&](const QString& p) { opened << QStringLiteral("workbook:") + p; });
    Lines lines({{Variant(QStringLiteral("A")), Variant(1), Variant(2.5), Variant::null(), Variant(true), Variant::null()}});
    const QString sylk = path(QStringLiteral("明细.xls"));
    WriteGridToSylk(lines.grid, sylk, -1);
    const QString notes = path(QStringLiteral("说明.TXT"));
    // The temporary object creates an empty file and closes it at the end of the statement; the
    // window only needs the file to exist.
    QFile(notes).open(QIODevice::WriteOnly);

    {
        TAfterSaveForm window(notes, false);
        // The label shows the name without its folder.
        EXPECT_EQ(window.lblFileName->text(), QStringLiteral("说明.TXT"));
        EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(window.size(), QSize(441, 177));
        // BitBtn1 opens the file itself, and a .TXT file goes to the general opener unchanged.
        window.BitBtn1->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    {
        TAfterSaveForm window(sylk, false);
        // BitBtn2 opens the folder that holds the file. The SYLK file is still unconverted
        // afterwards, as the next block relies on it.
        window.BitBtn2->click();
    }
    {
        TAfterSaveForm window(sylk, false);
        window.BitBtn1->click();
    }
    // The entries follow the order of the three clicks. The last has the prefix, so the converted
    // file went to the workbook opener under its old path.
    EXPECT_EQ(opened, (QStringList{notes, dir.path(), QStringLiteral("workbook:") + sylk}));
    QFile book(sylk);
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    // "PK" starts a zip package, which an .xlsx workbook is; SYLK text would start with "ID".
    EXPECT_TRUE(book.read(4).startsWith("PK")) << "the SYLK text became a workbook of the same name";
    book.close();
    // Row 1 is the first data row after the titles, and it must have kept its values through the
    // conversion.
    EXPECT_EQ(rowText(TWorkbook::Open(sylk)->ReadAll(0).at(1)), QStringLiteral("s:A | n:1 | n:2.5 |  | s:√"));

    RecordingMessagePresenter boxes;
    ScopedMessagePresenter seam(&boxes);
    TSaveForm nothing;
    // No file was chosen or saved with this form, so it can only report that there is nothing to
    // open.
    nothing.ShowAfterSave();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("没有找到文件，无法打开。"));
    // The openers hold a reference to the local list, so they are cleared before it goes out of
    // scope.
    TAfterSaveForm::SetOpener({});
    SetWorkbookOpener({});
}

} // namespace
