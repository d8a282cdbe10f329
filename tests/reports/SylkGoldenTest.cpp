// The SYLK export of a report page, case by case from the folders under
// sylk/: each holds input.txt (columns, rows, groups, sums, what is open and
// the exported columns) and expected.slk (the file's lines, in UTF-8); a case
// with expected.csv is also read back by the spreadsheet program (soffice,
// converting it to CSV), which must see the same cells. ORVIA_GOLDEN_WRITE=1 writes what the code gives as
// expected.slk (to look at before it is committed).

#include "framework/reports/ReportSylk.h"
#include "platform/core/Gbk.h"
#include "tests/reports/ReportRows.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::testing;

namespace {

const QString Folder = QStringLiteral(ORVIA_REPORT_GOLDEN "/sylk");

struct SylkCase {
    QMap<QString, QString> settings;
    QStringList rows;
};

SylkCase readCase(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    SylkCase out;
    bool inRows = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (inRows) {
            if (!line.isEmpty()) out.rows << line;
        } else if (line.trimmed() == u"rows:") {
            inRows = true;
        } else if (!line.startsWith(u'#') && !line.trimmed().isEmpty()) {
            out.settings.insert(line.section(u':', 0, 0).trimmed(), line.section(u':', 1).trimmed());
        }
    }
    return out;
}

Variant cellOf(const QString& text, const QString& kind)
{
    if (text == u"null") return Variant::null();
    if (kind == u"i") return Variant(text.toInt());
    if (kind == u"m") return Variant(*Currency::parse(text));
    if (kind == u"f") return Variant(text.toDouble());
    if (kind == u"d") {
        const QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return Variant(DateTime::fromParts(at.date().year(), at.date().month(), at.date().day(), at.time().hour(), at.time().minute(),
                                           at.time().second()));
    }
    return Variant(text);
}

// The visible rows in display order, a collapsed group without its rows, totals below their rows.
void shown(TRecordNode& node, std::vector<TRecordNode*>& out)
{
    if (!node.Visible) return;
    if (node.IsGroup())
        for (int i = 0; node.Expanded && i < node.ChildCount(); ++i) shown(*node.Child(i), out);
    out.push_back(&node);
}

void expandAll(TRecordNode& node)
{
    node.Expanded = true;
    for (int i = 0; node.IsGroup() && i < node.ChildCount(); ++i) expandAll(*node.Child(i));
}

// The case's report exported into `path`; the file's lines.
QStringList exportCase(const SylkCase& c, const QString& path)
{
    const QString columns = c.settings.value(QStringLiteral("columns"));
    QStringList kinds;
    for (const QString& column : columns.split(u',')) kinds << column.section(u':', 1, 1);
    std::vector<std::vector<Variant>> rows;
    for (const QString& line : c.rows) {
        const QStringList cells = line.split(u'|');
        std::vector<Variant> row;
        for (int i = 0; i < kinds.size(); ++i) row.push_back(cellOf(cells.value(i), kinds[i]));
        rows.push_back(std::move(row));
    }
    BuiltReport r;
    r.rows = reportRows(columns, rows);
    for (const QString& sum : c.settings.value(QStringLiteral("sums")).split(u',', Qt::SkipEmptyParts)) r.aggregates.Add<TSumVariant>(sum);
    r.build(c.settings.value(QStringLiteral("groups")));
    const QString open = c.settings.value(QStringLiteral("open"));
    if (open == u"all") expandAll(r.root());
    else r.root().Expanded = open == u"root";
    std::vector<TSylkColumn> exported;
    for (const QString& item : c.settings.value(QStringLiteral("export")).split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u'=');
        QString caption = parts.value(1);
        caption.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n")); // a caption over two lines
        exported.push_back({parts.value(0).trimmed(), caption, parts.value(2).toInt()});
    }
    std::vector<TRecordNode*> nodes;
    shown(r.root(), nodes);
    ExportReportSylk(*r.data, nodes, exported, path);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lines = fromGbk(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

QStringList fileLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    return lines;
}

TEST(SylkGolden, EveryCaseExportsItsExpectedFile)
{
    const QStringList cases = QDir(Folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_FALSE(cases.isEmpty()) << Folder.toStdString();
    const bool write = qEnvironmentVariableIntValue("ORVIA_GOLDEN_WRITE") == 1;
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        const QString folder = Folder + u'/' + name;
        const QStringList lines = exportCase(readCase(folder + QStringLiteral("/input.txt")), dir.filePath(QStringLiteral("report.xls")));
        if (write) {
            QFile out(folder + QStringLiteral("/expected.slk"));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write((lines.join(u'\n') + u'\n').toUtf8());
            continue;
        }
        EXPECT_EQ(lines, fileLines(folder + QStringLiteral("/expected.slk")));
    }
}

// The spreadsheet program opens the exported file and sees the report's cells.
TEST(SylkGolden, TheSpreadsheetProgramReadsTheCellsBack)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    ASSERT_FALSE(office.isEmpty()) << "soffice (scripts/deps: libreoffice-calc-nogui)";
    int read = 0;
    for (const QString& name : QDir(Folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = Folder + u'/' + name;
        if (!QFile::exists(folder + QStringLiteral("/expected.csv"))) continue;
        SCOPED_TRACE(name.toStdString());
        ++read;
        QTemporaryDir dir;
        const QString sheet = dir.filePath(QStringLiteral("report.slk"));
        exportCase(readCase(folder + QStringLiteral("/input.txt")), sheet);
        QProcess convert;
        convert.setWorkingDirectory(dir.path());
        QStringList env = QProcess::systemEnvironment();
        env << QStringLiteral("HOME=") + dir.path(); // a profile of its own, beside no other office running
        convert.setEnvironment(env);
        convert.start(office, {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                               QStringLiteral("--outdir"), dir.path(), sheet});
        ASSERT_TRUE(convert.waitForFinished(-1));
        ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
        // The program reads the file's Chinese texts (GBK) as it reads no code page of
        // its own: they arrive unreadable and are compared as "?"; the cells' places,
        // numbers and plain texts are what it must see.
        QStringList csv = fileLines(dir.filePath(QStringLiteral("report.csv")));
        static const QRegularExpression unreadable(QStringLiteral("\\x{FFFD}+"));
        for (QString& line : csv) line.replace(unreadable, QStringLiteral("?"));
        if (qEnvironmentVariableIntValue("ORVIA_GOLDEN_WRITE") == 1) {
            QFile out(folder + QStringLiteral("/expected.csv"));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write((csv.join(u'\n') + u'\n').toUtf8());
            continue;
        }
        EXPECT_EQ(csv, fileLines(folder + QStringLiteral("/expected.csv")));
    }
    EXPECT_GT(read, 0) << "a case with expected.csv";
}

} // namespace
