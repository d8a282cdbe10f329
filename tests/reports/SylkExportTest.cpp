// The SYLK export of a report page: the records of total, group and detail
// rows as a spreadsheet reads them, and a failed write.

#include "framework/reports/ReportSylk.h"
#include "platform/core/Gbk.h"
#include "platform/sheet/SheetError.h"
#include "tests/reports/ReportRows.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::testing;

namespace {

// The visible rows in display order, a collapsed group without its rows.
void shown(TRecordNode& node, std::vector<TRecordNode*>& out)
{
    // An invisible node drops its whole subtree, because its children are never visited.
    if (!node.Visible)
        return;
    if (node.IsGroup()) {
        // Expanded is tested in the loop condition rather than by an early return, so a collapsed
        // group skips its children but is still pushed below as a total row.
        for (int i = 0; node.Expanded && i < node.ChildCount(); ++i)
            shown(*node.Child(i), out);
    }
    out.push_back(&node); // totals below their rows
}

// Exports what shown() picks from the current Expanded flags, then reads the file back from disk,
// so the comparison covers the GBK bytes really written.
QStringList exported(BuiltReport& r, const std::vector<TSylkColumn>& columns, const QString& path)
{
    std::vector<TRecordNode*> nodes;
    shown(r.root(), nodes);
    ExportReportSylk(*r.data, nodes, columns, path);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\nE\r\n"));
    QStringList lines = fromGbk(bytes).split(QStringLiteral("\r\n"));
    // The closing CR LF leaves an empty last item after the split. Dropping it makes "E" the last
    // line, which each expected list then ends with.
    lines.removeLast();
    return lines;
}

const QStringList Header = {"ID;PKARVO Tarno;N;E", "P;PGeneral", "P;P#,##0.00", "P;Pyyyy-m-d", "P;Ph:mm",
                            "P;F宋体;M180", "P;F宋体;M200", "P;F宋体;M200;SB", "F;G;M255"};

// Both rows share the customer "c;1", so one group holds them. The semicolon in the name must come
// out doubled, and the null quantity and date must give a format record without a value record.
TEST(ReportSylk, RecordsOfTotalGroupAndDetailRows)
{
    QTemporaryDir dir;
    BuiltReport r;
    r.rows = reportRows(QStringLiteral("Cust:s,Qty:i,Amount:m,BillDt:d"),
                        {{"c;1", 2, Currency::fromScaled(12345), DateTime::fromParts(2024, 1, 31, 18, 0, 0)},
                         {"c;1", Variant::null(), Currency::fromInt(1), Variant::null()}});
    // The sum expected on both total rows is 1.2345 + 1 = 2.2345.
    r.aggregates.Add<TSumVariant>(QStringLiteral("Amount"));
    r.build(QStringLiteral("Cust"));
    // The column with the blank caption " " is left out of the file and the later ones move up, so
    // Cust is expected at X2 and BillDt at X5.
    const std::vector<TSylkColumn> columns = {{"TotalSum", "汇总", 12}, {"Mark", " ", 2}, {"Cust", "客户\r\n名称", 20},
                                              {"Qty", "数量", 8},       {"Amount", "金额", 10}, {"BillDt", "日期", 10}};
    struct Case {
        bool expandRoot, expandGroup;
        QStringList body;
    };
    // Row 1 holds the captions. The CR LF inside the customer caption turns into two spaces, one
    // for each character.
    const QStringList widths = {"F;W1 1 12", "F;W2 2 20", "F;W3 3 8", "F;W4 4 10", "F;W5 5 10",
                                "F;SLRTBM2;FG0C;Y1;X1", "C;K\"汇总\"", "F;SLRTBM2;FG0C;Y1;X2", "C;K\"客户  名称\"",
                                "F;SLRTBM2;FG0C;Y1;X3", "C;K\"数量\"", "F;SLRTBM2;FG0C;Y1;X4", "C;K\"金额\"",
                                "F;SLRTBM2;FG0C;Y1;X5", "C;K\"日期\""};
    // Only the amount has a value in a total row. The row's label follows these records as a
    // second pair for X1, which is why the callers append it.
    auto totalRow = [](int y, const char* amount) {
        return QStringList{QStringLiteral("F;P0;SLTRBM1;FG0C;Y%1;X1").arg(y), QStringLiteral("F;P0;SLTRBM1;FG0C;Y%1;X2").arg(y),
                           QStringLiteral("F;P0;SLTRBM1;FG0C;Y%1;X3").arg(y), QStringLiteral("F;P1;SLTRBM1;FG0R;Y%1;X4").arg(y),
                           QStringLiteral("C;K%1").arg(QLatin1String(amount)), QStringLiteral("F;P0;SLTRBM1;FG0C;Y%1;X5").arg(y)};
    };
    QStringList collapsed = totalRow(2, "2.2345");
    collapsed << "F;P0;SLTRBM1;FG0L;Y2;X1" << "C;K\"合计\"";
    QStringList open;
    // The record given second is expected first, with amount 1 and no quantity or date.
    open << "F;P0;SLTRBM0;FG0L;Y2;X1" << "F;P0;SLTRBM0;FG0L;Y2;X2" << "C;K\"c;;1\"" << "F;P0;SLTRBM0;FG0L;Y2;X3"
         << "F;P1;SLTRBM0;FG0R;Y2;X4" << "C;K1" << "F;P0;SLTRBM0;FG0L;Y2;X5";
    // The date is a day number with the time as a fraction: 2024-01-31 is 45322 and 18:00 is 18/24
    // = 0.75. P2 picks the third picture of the header, counted from 0.
    open << "F;P0;SLTRBM0;FG0L;Y3;X1" << "F;P0;SLTRBM0;FG0L;Y3;X2" << "C;K\"c;;1\"" << "F;P0;SLTRBM0;FG0R;Y3;X3"
         << "C;K2" << "F;P1;SLTRBM0;FG0R;Y3;X4" << "C;K1.2345" << "F;P2;SLTRBM0;FG0R;Y3;X5" << "C;K45322.75";
    open << totalRow(4, "2.2345") << "F;P0;SLTRBM1;FG0L;Y4;X1" << "C;K\"c;;1小计\"";
    open << totalRow(5, "2.2345") << "F;P0;SLTRBM1;FG0L;Y5;X1" << "C;K\"合计\"";
    const std::vector<Case> cases = {{false, false, collapsed}, {true, true, open}};
    // Both cases reuse one tree and one path, so each sets both flags anew and overwrites the file
    // before it.
    for (const Case& c : cases) {
        r.root().Expanded = c.expandRoot;
        BuiltReport::group(r.root(), "c;1").Expanded = c.expandGroup;
        EXPECT_EQ(exported(r, columns, dir.filePath("r.xls")), Header + widths + c.body + QStringList{"E"});
    }
}

TEST(ReportSylk, TextsAreCleanedAndAFailedWriteKeepsTheOldFile)
{
    // Outer blanks go, the semicolon doubles, and CR and LF become a blank each. An empty text
    // becomes one blank.
    EXPECT_EQ(SylkText(QStringLiteral("  a;b\r\nc ")), QStringLiteral("a;;b  c"));
    EXPECT_EQ(SylkText(QString()), QStringLiteral(" "));
    EXPECT_EQ(SylkIndent(2), QStringLiteral("        "));

    QTemporaryDir dir;
    const QString path = dir.filePath("r.xls");
    {
        // The inner scope closes the file, so "old" is on disk before the export starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    BuiltReport r;
    r.rows = reportRows(QStringLiteral("Cust:s"), {{"c1"}});
    r.build(QStringLiteral("Cust"));
    // Both levels are opened so that the detail row is among the exported nodes too.
    r.root().Expanded = BuiltReport::group(r.root(), "c1").Expanded = true;
    std::vector<TRecordNode*> nodes;
    shown(r.root(), nodes);
    // A write that breaks off half-way leaves the old file; a place that takes no file says so.
    r.data->OnExportValue = [](const QString&, Variant&) { throw ESheetError(QStringLiteral("写入文件出错")); };
    EXPECT_THROW(ExportReportSylk(*r.data, nodes, {{"Cust", "客户", 10}}, path), ESheetError);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // The handler must go first, or its own exception could satisfy the next check. The path then
    // treats the plain file r.xls as a folder, so nothing can be created there.
    r.data->OnExportValue = nullptr;
    EXPECT_THROW(ExportReportSylk(*r.data, nodes, {{"Cust", "客户", 10}}, path + "/inside.xls"), ESheetError);
}

} // namespace
