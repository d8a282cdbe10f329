// The item list of a dynamic report through a workbook: exported items read
// back to the same names, indents and levels (also as LibreOffice reads the
// file), a sheet of another shape refused before anything is deleted, and an
// import that replaces the items with list numbers from 2.
#include "tests/modules/dynamic/DynamicFixture.h"
#include "tests/sheet/LibreOffice.h"

#include "modules/reports/dynamic/ReportItemExchange.h"
#include "platform/sheet/TXlsxWriter.h"

#include <QFile>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::modules::dynamic;
using namespace orvia::testing;

namespace {

// Sends an item list to a workbook and back; describe() flattens what was read into one string, so
// a whole list is compared in one assertion. The steps share a temporary directory and report
// N3540, and their order counts. The refused import has to run while the report still has its
// former items and formula, because the accepted import at the end replaces the items and removes
// the formulas.
class ReportItemExchangeTest : public DynamicTest {};

QString describe(const std::vector<TExchangedItem>& items)
{
    QStringList out;
    for (const auto& i : items) out << QStringLiteral("%1/%2/%3").arg(i.Name).arg(i.Level).arg(i.Indent);
    return out.join(u';');
}

TEST_P(ReportItemExchangeTest, AnExportedListImportsBackAndAForeignSheetDeletesNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("利润分析.xlsx"));
    EXPECT_THROW(ExportReportItems(file, {{QStringLiteral("  ")}}), Exception);
    ExportReportItems(file, {{QStringLiteral("营业收入"), 1, 0}, {QStringLiteral("主营业务"), 2, 1}, {QStringLiteral("其中：出口"), 3, 2}});
    EXPECT_EQ(describe(ReadReportItems(file)), QStringLiteral("营业收入/1/0;主营业务/2/1;其中：出口/3/2"));
    // The options 44,34,76 ask LibreOffice for commas, double quotes and UTF-8, which the decoding
    // below relies on.
    test::convertWithLibreOffice({file}, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), dir.path());
    QFile csv(dir.filePath(QStringLiteral("利润分析.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).remove(u'\r').split(u'\n');
    // value() gives an empty string for a missing line, so a short file fails the comparison
    // instead of running past the list.
    EXPECT_EQ(lines.value(0), QStringLiteral("报表项目名称,级次"));
    EXPECT_EQ(lines.value(2), QStringLiteral("  主营业务,2"));

    // A level cell left empty gives indent + 1; three blanks are one indent step.
    const QString typed = dir.filePath(QStringLiteral("typed.xlsx"));
    {
        TXlsxWriter w(typed);
        w.AddSheet();
        w.WriteText(0, 0, QStringLiteral("报表项目名称"));
        w.WriteText(0, 1, QStringLiteral("级次"));
        // Two blanks make a step, so four give indent 2 and, with no level cell, level 3.
        w.WriteText(1, 0, QStringLiteral("    甲"));
        w.WriteText(2, 0, QStringLiteral("   乙"));
        // "x" is no number, so the level falls back to indent + 1 here too: indent 1, level 2.
        w.WriteText(2, 1, QStringLiteral("x"));
        w.Close();
    }
    EXPECT_EQ(describe(ReadReportItems(typed)), QStringLiteral("甲/3/2;乙/2/1"));

    const QString foreign = dir.filePath(QStringLiteral("foreign.xlsx"));
    {
        TXlsxWriter w(foreign);
        w.AddSheet();
        // Only this heading differs from the expected 报表项目名称; the second one matches, so the
        // refusal rests on the first.
        w.WriteText(0, 0, QStringLiteral("项目名称"));
        w.WriteText(0, 1, QStringLiteral("级次"));
        w.WriteText(1, 0, QStringLiteral("甲"));
        w.Close();
    }
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM TAF221 WHERE ReportNo = 'N3540'"));
    EXPECT_THROW(ImportReportItems(dm->DBConn, QStringLiteral("N3540"), foreign), Exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF221 WHERE ReportNo = 'N3540'")), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportProjNo = 'RN3540'")), 1);

    ImportReportItems(dm->DBConn, QStringLiteral("N3540"), file);
    EXPECT_EQ(text(QStringLiteral("SELECT ReportProjName FROM TAF221 WHERE ReportNo = 'N3540' AND ListSn = 2")), QStringLiteral("营业收入"));
    // Three items take the numbers 2 to 4, so number 4 is 其中：出口; the 2 stored here is its indent,
    // not its level 3.
    EXPECT_EQ(text(QStringLiteral("SELECT ProjEnterQuan FROM TAF221 WHERE ReportNo = 'N3540' AND ListSn = 4")), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportProjNo = 'RN3540'")), 0) << "the former formulas go";
}

ORVIA_BOTH_BACKENDS(ReportItemExchangeTest);

} // namespace
