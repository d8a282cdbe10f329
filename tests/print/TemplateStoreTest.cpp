// Bill print templates over a real account set on both backends: stored in
// TAF200 and read back, listed by kind, and a template opened on two test
// bills rendered to a PDF file that holds their values.

#include "tests/print/BillTemplateFixture.h"

#include "framework/data/ado/LookupFields.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/print/TTemplatePages.h"
#include "platform/db/Field.h"

#include <QPainter>
#include <QPrinter>

using namespace orvia;
using namespace orvia::print;
using namespace orvia::testing;

namespace {

// Each test starts from a template made by billTemplate() and checks the TAF200 rows, the opened
// datasets or the text read back from a printed PDF. The full path is SaveToTable, LoadFromTable
// into a second template with the same BlStyle, OpenData with the bills' keys, then
// RenderTemplate, which draws from the datasets that OpenData left open. ProductNames supplies a
// lookup column for the bill lines; the template is handed a plain pointer to it, so the source
// has to live as long as the template.
class TemplateStoreTest : public BillTemplateTest {};

// Three saves give two rows, because the name decides the row and the third save repeats the first
// name. The flag in the second argument puts a template in the other list of GetTemplateNames, so
// each list shows one name.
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
    // Comparing the serialised bytes covers the whole layout, where an element count would miss a
    // changed property.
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
    // The keys go in as one comma-separated string, and the template comes from the table, so the
    // printing below also depends on what was stored.
    t.OpenData(QStringLiteral("TS0001,TS0002"));
    EXPECT_EQ(t.MasterDataSet().RecordCount(), 2);
    TDataTableElement* lines = t.GetDetailTable();
    ASSERT_NE(lines, nullptr);
    // The detail set holds only the lines of the master's current bill: PEN-01 and INK-07 for
    // TS0001. PAPER-9 belongs to TS0002 and may appear only on the second page.
    EXPECT_EQ(lines->DataSet()->RecordCount(), 2) << "filtered to the first bill";

    const QString pdf = files.filePath(QStringLiteral("bills.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    EXPECT_EQ(RenderTemplate(t, printer), 2) << "one sheet a bill";
    const QString text = pdfText(pdf);
    // A form feed ends each page of the extracted text, so a trailing one can add an empty last
    // piece. Hence at least two pieces are asked for here, while the split further down skips
    // empty parts and can ask for exactly one.
    const QStringList pages = text.split(u'\f');
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    for (const char* want : {"Test bill", "TS0001", "PEN-01", "INK-07"}) EXPECT_TRUE(pages[0].contains(QString::fromLatin1(want))) << want << "\n" << text.toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("PAPER-9")));
    for (const char* want : {"TS0002", "Paper A4", "PAPER-9", "40"}) EXPECT_TRUE(pages[1].contains(QString::fromLatin1(want))) << want << "\n" << text.toStdString();

    // A page range: only the second bill's sheet reaches the file.
    const QString second = files.filePath(QStringLiteral("second.pdf"));
    printer.setOutputFileName(second);
    QPainter painter(&printer);
    // The result is 2 although one sheet is drawn, so with a page range it must not be read as the
    // number of sheets written.
    EXPECT_EQ(RenderTemplate(t, painter, printer, 2, 2), 2);
    // The PDF is complete only once the painter has ended; read earlier, the file would lack its
    // closing part.
    painter.end();
    const QStringList secondPages = pdfText(second).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(secondPages.size(), 1);
    EXPECT_TRUE(secondPages[0].contains(QStringLiteral("TS0002")));
    EXPECT_FALSE(secondPages[0].contains(QStringLiteral("TS0001")));
}

// The products' names by code, as a selection control of the form holds them.
class ProductNames : public ISelectSource {
public:
    // The query is opened once here, so products inserted afterwards would not show up; the test
    // fills TestProd first.
    explicit ProductNames(TADOConnection* connection)
    {
        m_data.SetConnection(connection);
        m_data.SetCommandText(QStringLiteral("SELECT ProdNo, ProdNm FROM TestProd"));
        m_data.Open();
    }
    TDataSet* GetSelectDataSet() override { return &m_data; }
    QString GetSelectKeyField() override { return QStringLiteral("ProdNo"); }
    QString GetSelectField2() override { return QStringLiteral("ProdNm"); }
    QString GetSelectField3() override { return {}; }

private:
    TADODataSet m_data;
};

TEST_P(TemplateStoreTest, TheLinesGetTheLookupFieldsOfTheirTableEachTimeTheyOpen)
{
    direct(sql("CREATE TABLE TestProd (ID INTEGER PRIMARY KEY, ProdNo VARCHAR(20), ProdNm VARCHAR(40))",
               "CREATE TABLE TestProd (ID serial PRIMARY KEY, ProdNo varchar(20), ProdNm varchar(40))"));
    direct(QStringLiteral("INSERT INTO TestProd (ProdNo, ProdNm) VALUES ('PEN-01', 'Blue pen'), ('INK-07', 'Black ink')"));
    // Declared before the template, so it is destroyed after it and the pointer in the lookup
    // items stays valid throughout.
    ProductNames names(conn.get());
    auto t = billTemplate();
    // Items are matched by table name. The one for OtherView fits no table checked here and must
    // not put a field on the master.
    t->SetLookupItems({{QStringLiteral("TestBillRow"), &names, 0, QStringLiteral("ProdNo")},
                       {QStringLiteral("OtherView"), &names, 0, QStringLiteral("ProdNo")}});
    // The same key twice is intended: the second pass reopens the datasets, and the lookup field
    // has to be there again.
    for (const char* keys : {"TS0001", "TS0001"}) {
        t->OpenData(QString::fromLatin1(keys));
        TDataSet* lines = t->GetDetailTable()->DataSet();
        ASSERT_TRUE(lines && lines->Active());
        const TField* name = lines->FindField(QStringLiteral("ProdNm"));
        ASSERT_NE(name, nullptr) << "opened again, the lines get the field again";
        EXPECT_EQ(t->MasterDataSet().FindField(QStringLiteral("ProdNm")), nullptr) << "the master view has no item";
        QStringList shown;
        for (lines->First(); !lines->Eof(); lines->Next()) shown << lines->FieldByName(QStringLiteral("ProdNm")).AsString();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Blue pen"), QStringLiteral("Black ink")}));
    }
    // Drawn with the name column.
    const QString pdf = files.filePath(QStringLiteral("names.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    RenderTemplate(*t, printer);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Black ink"))) << pdfText(pdf).toStdString();
}

TEST_P(TemplateStoreTest, AnImportOverwritesThisStylesRowOrMovesOneRowOfTheName)
{
    auto t = billTemplate();
    const auto rows = [&](const char* style) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM TAF200 WHERE SuiteName = '标准' AND BlStyle = '%1'").arg(QLatin1String(style)))
            .toInt();
    };
    const auto xmlOf = [&](const char* style) {
        return scalar(QStringLiteral("SELECT XML FROM TAF200 WHERE SuiteName = '标准' AND BlStyle = '%1'").arg(QLatin1String(style)))
            .toString();
    };
    t->SaveToTable(QStringLiteral("标准"));
    // Two other styles share the name, with XML 'x' and 'y' to tell whether an import touched
    // them.
    direct("INSERT INTO TAF200 (TemplateID, BlStyle, SuiteName, XML, Ord, IfBillPrint, IfInurePrint) VALUES ('1', 'OTHER', '标准', 'x', 0, 0, 0)");
    direct("INSERT INTO TAF200 (TemplateID, BlStyle, SuiteName, XML, Ord, IfBillPrint, IfInurePrint) VALUES ('2', 'THIRD', '标准', 'y', 0, 0, 0)");
    // This style holds the name: only its row changes.
    t->ImportXml(QStringLiteral("标准"), QStringLiteral("<imported/>"));
    EXPECT_EQ(xmlOf("TST001"), QStringLiteral("<imported/>"));
    EXPECT_EQ(xmlOf("OTHER"), QStringLiteral("x"));
    EXPECT_EQ(rows("THIRD"), 1);
    // Only other styles hold it: one row moves over, the other stays.
    direct("DELETE FROM TAF200 WHERE BlStyle = 'TST001'");
    t->ImportXml(QStringLiteral("标准"), QStringLiteral("<again/>"));
    EXPECT_EQ(rows("TST001"), 1);
    EXPECT_EQ(xmlOf("TST001"), QStringLiteral("<again/>"));
    // Which of the two rows moves is left open, so the sum is checked: two rows less the moved one
    // leaves 1.
    EXPECT_EQ(rows("OTHER") + rows("THIRD"), 1);
}

ORVIA_BOTH_BACKENDS(TemplateStoreTest);

} // namespace
