// Bill print templates over a real account set on both backends: stored in
// TAF200 and read back, listed by kind, and a template opened on two test
// bills rendered to a PDF file that holds their values.

#include "tests/print/BillTemplateFixture.h"

#include "framework/print/TTemplatePages.h"

#include <QPainter>
#include <QPrinter>

using namespace orvia;
using namespace orvia::print;
using namespace orvia::testing;

namespace {

class TemplateStoreTest : public BillTemplateTest {};

TEST_P(TemplateStoreTest, ATemplateStoredInTheAccountSetComesBackTheSame)
{
    auto t = billTemplate();
    t->SaveToTable(QStringLiteral("标准"));
    t->SaveToTable(QStringLiteral("设计稿"), true);
    t->SaveToTable(QStringLiteral("标准")); // saved again: the same row
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF200 WHERE BlStyle = 'TST001'")).toInt(), 2);
    EXPECT_EQ(t->GetTemplateNames(false), QStringList{QStringLiteral("标准")});
    EXPECT_EQ(t->GetTemplateNames(true), QStringList{QStringLiteral("设计稿")});

    TBillPrintTemplate back(conn.get());
    back.BlStyle = TestKind;
    EXPECT_FALSE(back.LoadFromTable(QStringLiteral("没有")));
    EXPECT_EQ(back.ElementCount(), 0) << "a missing template leaves it as it was";
    ASSERT_TRUE(back.LoadFromTable(QStringLiteral("标准")));
    EXPECT_EQ(back.SaveToBytes(), t->SaveToBytes());
    EXPECT_EQ(back.SuiteName, QStringLiteral("标准"));
    ASSERT_NE(back.GetDetailTable(), nullptr);
}

TEST_P(TemplateStoreTest, TheBillsOfTheKeysPrintOneAfterAnotherWithTheirLines)
{
    auto stored = billTemplate();
    stored->SaveToTable(QStringLiteral("标准"));
    TBillPrintTemplate t(conn.get());
    t.BlStyle = TestKind;
    ASSERT_TRUE(t.LoadFromTable(QStringLiteral("标准")));
    t.OpenData(QStringLiteral("TS0001,TS0002"));
    EXPECT_EQ(t.MasterDataSet().RecordCount(), 2);
    TDataTableElement* lines = t.GetDetailTable();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->DataSet()->RecordCount(), 2) << "filtered to the first bill";

    const QString pdf = files.filePath(QStringLiteral("bills.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    EXPECT_EQ(RenderTemplate(t, printer), 2) << "one sheet a bill";
    const QString text = pdfText(pdf);
    const QStringList pages = text.split(u'\f');
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    for (const char* want : {"Test bill", "TS0001", "PEN-01", "INK-07"}) EXPECT_TRUE(pages[0].contains(QString::fromLatin1(want))) << want << "\n" << text.toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("PAPER-9")));
    for (const char* want : {"TS0002", "Paper A4", "PAPER-9", "40"}) EXPECT_TRUE(pages[1].contains(QString::fromLatin1(want))) << want << "\n" << text.toStdString();

    // A page range: only the second bill's sheet reaches the file.
    const QString second = files.filePath(QStringLiteral("second.pdf"));
    printer.setOutputFileName(second);
    QPainter painter(&printer);
    EXPECT_EQ(RenderTemplate(t, painter, printer, 2, 2), 2);
    painter.end();
    const QStringList secondPages = pdfText(second).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(secondPages.size(), 1);
    EXPECT_TRUE(secondPages[0].contains(QStringLiteral("TS0002")));
    EXPECT_FALSE(secondPages[0].contains(QStringLiteral("TS0001")));
}

ORVIA_BOTH_BACKENDS(TemplateStoreTest);

} // namespace
