// The definition imports of the folders under tests/imports/definitions, on
// both backends. A case's folder holds
//   case.txt         what the case shows ("#" lines) and its settings, "key=value":
//                    main (the main table), captions (SetColumnCaptions), answer
//                    (yes/no, to the question asked), question (how the question
//                    starts), error (the message the save shows), export=1 (the
//                    SYLK sheet is what "导出数据格式" wrote of the template with
//                    the sheet's rows typed in);
//   definitions.txt  the import object's rows of TAS144, TAS145 and TAS146;
//   before.txt       rows already in the tables (optional);
//   sheet.txt        the sheet: titles, then rows; a cell "#n" is the number n;
//   sheet.xlsx, sheet.xls, sheet.slk
//                    that sheet as a workbook (TXlsxWriter), as LibreOffice's .xls
//                    of it and as SYLK (TSylkWriter); ORVIA_WRITE_IMPORT_SHEETS=1
//                    writes them anew from sheet.txt;
// ORVIA_IMPORT_CASE=<case> runs that case alone.
//   expected.txt     the rows of every table of the object after the save; a
//                    column "Column>Table.Key.Shown" gives the number in Column by
//                    the Shown value of its row in Table.
// The rows files hold sections: "[TABLE]", a line of column names, then rows;
// items are parted by tabs and "\N" is NULL. Expected rows are the rows the case
// put in or the import added (seeded rows left out), compared sorted; the number
// columns of a tree are checked apart: each path is its parent's and its own.
// Each sheet file is read through the import window, which must read the cells
// of sheet.txt, and imported on a fresh copy of the before rows.

#include "tests/forms/FormsFixture.h"
#include "tests/sheet/LibreOffice.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TImportFromExcelFrmEx.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/sheet/TSylkWriter.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

namespace orvia::testing {

namespace {

const QString NullText = QStringLiteral("\\N");

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList lines(const QString& text)
{
    QStringList out;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        out << line;
    }
    while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out;
}

// A table's section of a rows file.
struct Section {
    QString table;
    QStringList columns;
    std::vector<QStringList> rows;
};

std::vector<Section> readSections(const QString& path)
{
    std::vector<Section> out;
    for (const QString& line : lines(readText(path))) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            out.push_back({line.mid(1, line.size() - 2), {}, {}});
        } else if (!out.empty() && out.back().columns.isEmpty()) {
            out.back().columns = line.split(u'\t');
        } else if (!out.empty()) {
            QStringList row = line.split(u'\t');
            // Items beyond the names may only be empty; missing ones are empty.
            while (row.size() > out.back().columns.size() && row.last().isEmpty()) row.removeLast();
            EXPECT_LE(row.size(), out.back().columns.size()) << path.toStdString() << ": " << line.toStdString();
            while (row.size() < out.back().columns.size()) row << QString();
            out.back().rows.push_back(row);
        }
    }
    return out;
}

struct ImportCase {
    QString name, folder;
    std::map<QString, QString> settings;
    std::vector<Section> definitions, before, expected;
    QStringList titles;
    std::vector<QStringList> rows; // as in sheet.txt ("#" marking numbers)

    QString setting(const char* key) const
    {
        const auto it = settings.find(QString::fromLatin1(key));
        return it == settings.end() ? QString() : it->second;
    }
    QString file(const QString& name) const { return QDir(folder).filePath(name); }
    QStringList tables() const
    {
        QStringList out;
        for (const auto* list : {&definitions, &before, &expected})
            for (const Section& s : *list)
                if (!s.table.startsWith(QLatin1String("TAS")) && !out.contains(s.table)) out << s.table;
        return out;
    }
};

ImportCase loadCase(const QString& folder)
{
    ImportCase c;
    c.folder = folder;
    c.name = QDir(folder).dirName();
    for (const QString& line : lines(readText(c.file(QStringLiteral("case.txt"))))) {
        if (line.startsWith(u'#') || !line.contains(u'=')) continue;
        const qsizetype eq = line.indexOf(u'=');
        QString value = line.mid(eq + 1);
        value.replace(QLatin1String("\\r"), QLatin1String("\r")).replace(QLatin1String("\\n"), QLatin1String("\n"));
        c.settings[line.left(eq).trimmed()] = value;
    }
    c.definitions = readSections(c.file(QStringLiteral("definitions.txt")));
    c.before = readSections(c.file(QStringLiteral("before.txt")));
    c.expected = readSections(c.file(QStringLiteral("expected.txt")));
    const QStringList sheet = lines(readText(c.file(QStringLiteral("sheet.txt"))));
    if (!sheet.isEmpty()) c.titles = sheet.front().split(u'\t');
    for (qsizetype i = 1; i < sheet.size(); ++i) {
        QStringList row = sheet[i].split(u'\t');
        while (row.size() < c.titles.size()) row << QString();
        c.rows.push_back(row);
    }
    return c;
}

std::vector<ImportCase> importCases()
{
    std::vector<ImportCase> out;
    const QDir root(QStringLiteral(IMPORT_DEFINITIONS_DIR));
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        out.push_back(loadCase(root.filePath(name)));
    return out;
}

SheetCell cellOf(const QString& text)
{
    if (text.startsWith(u'#')) return SheetCell{SheetCell::Number, text.mid(1).toDouble(), {}, {}};
    return text.isEmpty() ? SheetCell{} : SheetCell{SheetCell::Text, 0, text, {}};
}

QString plain(const QString& text) { return text.startsWith(u'#') ? text.mid(1) : text; }

// Writes sheet.xlsx and sheet.slk from the sheet's rows, and sheet.xls from the workbook.
void writeSheets(const ImportCase& c, const QString& workFolder)
{
    const QString xlsx = QDir(workFolder).filePath(QStringLiteral("sheet.xlsx"));
    {
        TXlsxWriter book(xlsx);
        book.AddSheet(QStringLiteral("Sheet1"));
        for (int col = 0; col < c.titles.size(); ++col) book.WriteText(0, col, c.titles[col]);
        for (size_t r = 0; r < c.rows.size(); ++r)
            for (int col = 0; col < c.titles.size(); ++col) {
                const SheetCell v = cellOf(c.rows[r][col]);
                if (v.kind == SheetCell::Number) book.WriteNumber(int(r) + 1, col, v.number);
                else if (v.kind == SheetCell::Text) book.WriteText(int(r) + 1, col, v.text);
            }
        book.Close();
    }
    test::convertWithLibreOffice({xlsx}, QStringLiteral("xls"), workFolder);
    for (const char* name : {"sheet.xlsx", "sheet.xls"}) {
        QFile::remove(c.file(QString::fromLatin1(name)));
        ASSERT_TRUE(QFile::copy(QDir(workFolder).filePath(QString::fromLatin1(name)), c.file(QString::fromLatin1(name)))) << name;
    }
    TSylkWriter writer;
    for (int col = 0; col < c.titles.size(); ++col) {
        bool number = false;
        for (const QStringList& row : c.rows) number = number || row[col].startsWith(u'#');
        writer.AddColumn(c.titles[col], 90, number ? SylkType::Other : SylkType::String);
    }
    size_t next = 0;
    writer.Save(c.file(QStringLiteral("sheet.slk")), -1, int(c.rows.size()), [&](std::vector<SheetCell>& cells) {
        if (next == c.rows.size()) return false;
        cells.clear();
        for (const QString& v : c.rows[next]) cells.push_back(cellOf(v));
        ++next;
        return true;
    });
}

} // namespace

class DefinitionGoldenTest : public FormsTest {
protected:
    QString literal(const QString& value) { return value == NullText ? QStringLiteral("NULL") : sql::quotedLiteral(value); }

    void insertRows(const Section& s)
    {
        for (const QStringList& row : s.rows) {
            QStringList values;
            for (const QString& v : row) values << literal(v);
            direct(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(s.table, s.columns.join(u','), values.join(u',')));
        }
    }

    // The largest ID of each table before the case's rows: what is above it is the case's.
    std::map<QString, qint64> marks;

    void setUpCase(const ImportCase& c)
    {
        for (const QString& table : c.tables()) {
            if (marks.find(table) == marks.end())
                marks[table] = scalar(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM %1").arg(table)).toInt64();
            direct(QStringLiteral("DELETE FROM %1 WHERE ID > %2").arg(table).arg(marks[table]));
        }
        QStringList tables;
        for (const Section& s : c.definitions)
            if (s.table == u"TAS145")
                for (const QStringList& row : s.rows) tables << literal(row.value(int(s.columns.indexOf(QStringLiteral("DataTableName")))));
        direct(QStringLiteral("DELETE FROM TAS144 WHERE DataTableName IN (%1)").arg(tables.join(u',')));
        direct(QStringLiteral("DELETE FROM TAS145 WHERE DataTableName IN (%1)").arg(tables.join(u',')));
        direct(QStringLiteral("DELETE FROM TAS146 WHERE ParalTableName IN (%1)").arg(tables.join(u',')));
        for (const Section& s : c.definitions) insertRows(s);
        for (const Section& s : c.before) insertRows(s);
    }

    int objectNo(const ImportCase& c)
    {
        for (const Section& s : c.definitions)
            if (s.table == u"TAS144" && !s.rows.empty()) return s.rows.front().value(int(s.columns.indexOf(QStringLiteral("ObjectNo")))).toInt();
        return 0;
    }

    // The case's rows of the table, each as the expected file writes it, sorted.
    QStringList tableRows(const QString& table, const QStringList& columns)
    {
        // "Column>Table.Key.Shown" shows a number by its row in another table.
        QStringList selected;
        for (const QString& column : columns) {
            const QStringList shown = column.section(u'>', 1).split(u'.');
            selected << (shown.size() == 3 ? QStringLiteral("(SELECT K.%1 FROM %2 K WHERE K.%3 = R.%4)")
                                                 .arg(shown[2], shown[0], shown[1], column.section(u'>', 0, 0))
                                           : QStringLiteral("R.") + column)
                            + QStringLiteral(" AS c%1").arg(selected.size());
        }
        QStringList out;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT %1 FROM %2 R WHERE R.ID > %3").arg(selected.join(u','), table).arg(marks[table]));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            QStringList values;
            for (int i = 0; i < rows->FieldCount(); ++i) {
                const TField& f = rows->Fields(i);
                if (f.IsNull()) values << NullText;
                else if (f.DataType() == ftDateTime || f.DataType() == ftDate) values << f.AsDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                else if (f.DataType() == ftBoolean) values << (f.AsBoolean() ? QStringLiteral("1") : QStringLiteral("0"));
                else values << f.AsString().trimmed();
            }
            out << values.join(u'\t');
        }
        out.sort();
        return out;
    }

    // Every row of a tree table sits below its parent: its number path is the
    // parent's (or "/") and its own number, and its parent is a row of the table.
    void checkTree(const QString& table, const QString& noField, const QString& parentField, const QString& noPathField)
    {
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(noField, parentField, noPathField, table));
        QHash<QString, QString> noPaths, parents;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            noPaths.insert(rows->Fields(0).AsString().trimmed(), rows->Fields(2).AsString().trimmed());
            parents.insert(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed());
        }
        for (auto it = noPaths.begin(); it != noPaths.end(); ++it) {
            const QString parent = parents.value(it.key());
            if (!parent.isEmpty()) ASSERT_TRUE(noPaths.contains(parent)) << table.toStdString() << " " << it.key().toStdString();
            EXPECT_EQ(it.value(), (parent.isEmpty() ? QStringLiteral("/") : noPaths.value(parent)) + it.key() + u'/') << table.toStdString();
        }
    }

    void checkTrees(const ImportCase& c)
    {
        for (const Section& s : c.definitions) {
            if (s.table != u"TAS145") continue;
            const auto at = [&](const QStringList& row, const char* column) { return row.value(int(s.columns.indexOf(QString::fromLatin1(column)))); };
            for (const QStringList& row : s.rows)
                if (at(row, "TableType") != u"1" && !at(row, "NoPath").isEmpty())
                    checkTree(at(row, "DataTableName"), at(row, "NoField"), at(row, "ParentNoField"), at(row, "NoPath"));
        }
    }

    // The window reads the file; its sheet holds the cells of sheet.txt, blank rows left out.
    void checkSheetRead(const ImportCase& c, TImportFromExcelFrmEx& window)
    {
        TImportSheet expected{c.titles, {}};
        for (const QStringList& row : c.rows) {
            QStringList cells;
            for (const QString& v : row) cells << plain(v);
            expected.Rows.push_back(cells);
        }
        TDefinitionImport::DeleteBlankRows(expected);
        TDataSet& sheet = window.Sheet();
        ASSERT_EQ(sheet.FieldCount(), c.titles.size());
        for (int i = 0; i < sheet.FieldCount(); ++i) EXPECT_EQ(sheet.Fields(i).FieldName(), c.titles[i]);
        ASSERT_EQ(sheet.RecordCount(), int(expected.Rows.size()));
        size_t r = 0;
        for (sheet.First(); !sheet.Eof(); sheet.Next(), ++r)
            for (int i = 0; i < sheet.FieldCount(); ++i) EXPECT_EQ(sheet.Fields(i).AsString(), expected.Rows[r][i]) << "row " << r + 1;
    }

    void importFile(const ImportCase& c, const QString& file)
    {
        SCOPED_TRACE(file.toStdString());
        setUpCase(c);
        TImportFromExcelFrmEx window;
        window.setDataModule(dm.get());
        window.ObjectNo = objectNo(c);
        window.MasterTable = c.setting("main");
        if (!c.setting("captions").isEmpty()) window.SetColumnCaptions(c.setting("captions"));
        window.ShowHandOver();
        boxes.requests.clear();
        window.ReadWorkbook(file);
        ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
        checkSheetRead(c, window);

        const bool yes = c.setting("answer") != u"no";
        boxes.answers = {yes ? IDYES : IDNO};
        window.ActImportExecute();
        QStringList shown;
        for (const MessageRequest& r : boxes.requests) shown << r.text;
        QStringList expected;
        if (!c.setting("question").isEmpty()) {
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_TRUE(shown.front().startsWith(c.setting("question"))) << shown.front().toStdString();
            EXPECT_TRUE(shown.front().endsWith(QStringLiteral("是否继续导入？"))) << shown.front().toStdString();
            shown.removeFirst();
        }
        if (!c.setting("error").isEmpty()) expected << c.setting("error");
        else if (yes) expected << QStringLiteral("保存成功！");
        EXPECT_EQ(shown, expected);

        QStringList tables;
        for (const Section& s : c.definitions)
            if (s.table == u"TAS144")
                for (const QStringList& row : s.rows) tables << row.value(int(s.columns.indexOf(QStringLiteral("DataTableName"))));
        for (const QString& table : tables) {
            const auto it = std::find_if(c.expected.begin(), c.expected.end(), [&](const Section& s) { return s.table == table; });
            ASSERT_NE(it, c.expected.end()) << "expected.txt has no rows of " << table.toStdString();
        }
        for (const Section& s : c.expected) {
            QStringList want;
            for (const QStringList& row : s.rows) want << row.join(u'\t');
            want.sort();
            EXPECT_EQ(tableRows(s.table, s.columns), want) << s.table.toStdString();
        }
        checkTrees(c);
    }

    // The case's SYLK sheet as "导出数据格式" writes it: the template with the sheet's rows typed in.
    void exportSheet(const ImportCase& c, const QString& target)
    {
        setUpCase(c);
        TImportFromExcelFrmEx window;
        window.setDataModule(dm.get());
        window.ObjectNo = objectNo(c);
        window.MasterTable = c.setting("main");
        window.ShowHandOver();
        TDataSet& rows = window.Template();
        for (const QStringList& row : c.rows) {
            std::vector<Variant> values;
            for (int i = 0; i < rows.FieldCount(); ++i) {
                const qsizetype at = c.titles.indexOf(rows.Fields(i).FieldName());
                values.push_back(at < 0 || row[at].isEmpty() ? Variant() : Variant(plain(row[at])));
            }
            rows.AppendRecord(values);
        }
        ScopedFileChooser chooser([&](const FileChoiceRequest&) { return target; });
        window.ActExportExecute();
    }
};

TEST_P(DefinitionGoldenTest, EveryCaseImportsFromEachOfItsSheetFiles)
{
    ScopedTestClock clock(DateTime::fromParts(2026, 12, 30, 9, 30, 0));
    const bool write = qEnvironmentVariableIntValue("ORVIA_WRITE_IMPORT_SHEETS") == 1;
    const std::vector<ImportCase> cases = importCases();
    ASSERT_GE(cases.size(), 11u);
    const QString only = qEnvironmentVariable("ORVIA_IMPORT_CASE");
    for (const ImportCase& c : cases) {
        if (!only.isEmpty() && c.name != only) continue;
        SCOPED_TRACE(c.name.toStdString());
        QStringList files;
        if (c.setting("export") == u"1") {
            // Written again, the format is the file the case holds, byte for byte.
            QTemporaryDir dir;
            const QString again = dir.filePath(QStringLiteral("sheet.xls"));
            exportSheet(c, again);
            if (write) {
                QFile::remove(c.file(QStringLiteral("sheet.slk")));
                ASSERT_TRUE(QFile::copy(again, c.file(QStringLiteral("sheet.slk"))));
            }
            EXPECT_EQ(readBytes(again), readBytes(c.file(QStringLiteral("sheet.slk"))));
            files << c.file(QStringLiteral("sheet.slk"));
        } else {
            if (write) {
                QTemporaryDir dir;
                writeSheets(c, dir.path());
            }
            for (const char* name : {"sheet.xlsx", "sheet.xls", "sheet.slk"}) files << c.file(QString::fromLatin1(name));
        }
        for (const QString& file : files) {
            ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
            importFile(c, file);
        }
    }
}

ORVIA_BOTH_BACKENDS(DefinitionGoldenTest);

} // namespace orvia::testing
