// Print templates in memory: how a cell prints its content, which field a
// bound cell shows, the XML entity's readings, the stored form, a data
// table's pages and the placing of records on sheets.

#include "framework/print/CellText.h"
#include "framework/print/PrtFileText.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TDataTableElement.h"
#include "framework/print/TTemplatePages.h"
#include "framework/print/TXMLEntity.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::print;

namespace {

TEST(CellTextTest, ContentIsPrintedInTheCellsFormat)
{
    // The two percent forms differ in scale: "0.00%" multiplies, so 0.125 becomes 12.50%, while a
    // bare "%" takes the content as a percentage already, so 12.5 becomes 12.50%. 文本 keeps the
    // leading zeros of 007, which reading it as a number would lose. Content that is no number,
    // such as 甲方, comes back unchanged.
    const struct {
        const char *content, *format, *want;
    } cases[] = {
        {"1234.5", "#,##0.00", "1,234.50"},
        {"0.125", "0.00%", "12.50%"},
        {"12.5", "%", "12.50%"},
        {"3", "-0.00", "-3.00"},        // a leading "-" negates
        {"1234.56", "大写金额", "壹仟贰佰叁拾肆元伍角陆分"},
        {"-3", " 大写金额 ", "负叁元整"}, // the format is trimmed
        {"007", "文本", "007"},
        {"2026-12-20 15:30:00", "yyyy-mm-dd", "2026-12-20"}, // the date part only
        {"甲方", "#,##0.00", "甲方"},
        {"42", "", "42"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCellText(QString::fromUtf8(c.content), QString::fromUtf8(c.format)), QString::fromUtf8(c.want))
            << c.content << " / " << c.format;
}

// The amount is worded in groups of four digits. 100000005 has an empty ten-thousand group and a
// units group of 0005, and all those zeros shrink to one 零; 105000 gets no 零, because its lower
// group 5000 starts with a non-zero digit.
TEST(CellTextTest, CapitalAmountWordsFollowTheGroups)
{
    // Below one yuan the yuan part is dropped, so 0.05 gives 伍分, but after a yuan part the empty
    // jiao is spelled out: 5.05 gives 伍元零角伍分. The closing 整 stands where there is no fen, and zero
    // itself reads 零分.
    const struct {
        double amount;
        const char* want;
    } cases[] = {
        {1234.56, "壹仟贰佰叁拾肆元伍角陆分"}, {100000005, "壹亿零伍元整"}, {0.05, "伍分"},   {0.10, "壹角整"},
        {5.05, "伍元零角伍分"},                  {-3, "负叁元整"},          {50000, "伍万元整"}, {0, "零分"},
        {10005, "壹万零伍元整"},                 {105000, "壹拾万伍仟元整"},
    };
    for (const auto& c : cases) EXPECT_EQ(CapitalAmountWords(c.amount), QString::fromUtf8(c.want)) << c.amount;
}

// EmpNo and the bare stem Emp both lead to EmpName, and PrdNo to the shorter ending in PrdNm. With
// no companion field the reference comes back unchanged, whether it is a field, as DeptNo is, or
// not in the data set at all, as X is.
TEST(CellTextTest, ABoundCellShowsTheNameFieldWhereThereIsOne)
{
    TDataSet ds;
    for (const char* f : {"EmpNo", "EmpName", "DeptNo", "PrdNo", "PrdNm"}) ds.CreateField(f, ftString, 20);
    ds.CreateDataSet();
    const struct {
        const char *ref, *shown;
    } cases[] = {{"EmpNo", "EmpName"}, {"Emp", "EmpName"}, {"PrdNo", "PrdNm"}, {"DeptNo", "DeptNo"}, {"X", "X"}};
    for (const auto& c : cases) EXPECT_EQ(NameFieldOf(ds, QString::fromLatin1(c.ref)), QString::fromLatin1(c.shown)) << c.ref;
}

TEST(PrtFileTest, AFileIsReadByItsDeclarationOrItsBytesAndWrittenAsDeclaredGbk)
{
    const QString body = QStringLiteral("<Template><Cell Text=\"客户名称\"/></Template>");
    const QString utf8Declared = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + body;
    struct Case {
        const char* what;
        QByteArray file;
    };
    // The third and fifth files carry neither a declaration nor a byte-order mark, so only their
    // bytes tell GBK from UTF-8. All five have to decode to the same Chinese text.
    const Case cases[] = {
        {"GBK declared GB2312", toGbk(QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>") + body)},
        {"GBK declared gbk, single quotes", toGbk(QStringLiteral("<?xml version='1.0' encoding='gbk'?>") + body)},
        {"GBK without a declaration", toGbk(body)},
        {"UTF-8 with a byte-order mark", QByteArray("\xEF\xBB\xBF") + utf8Declared.toUtf8()},
        {"UTF-8 without a declaration", body.toUtf8()},
    };
    for (const Case& c : cases) {
        const QString xml = print::DecodePrtFile(c.file);
        EXPECT_TRUE(xml.contains(QStringLiteral("客户名称"))) << c.what << ": " << xml.toStdString();
        // Kept in the account set as UTF-8 text: a declaration says so.
        EXPECT_FALSE(xml.contains(QStringLiteral("GB2312"), Qt::CaseInsensitive) || xml.contains(QStringLiteral("gbk'"))) << c.what;
    }
    const QByteArray written = print::EncodePrtFile(utf8Declared);
    EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>"));
    // The offset is found in the GBK bytes but used on decoded characters. That works because the
    // declaration before it is plain ASCII, where one byte is one character.
    EXPECT_EQ(fromGbk(written).mid(written.indexOf("?>") + 2), body);
    EXPECT_EQ(print::DecodePrtFile(written), utf8Declared);
    // A character GBK cannot hold stops the export; nothing becomes "?".
    EXPECT_THROW(print::EncodePrtFile(QStringLiteral("<Cell Text=\"\U0001F600\"/>")), Exception);
}

TEST(XmlEntityTest, NamesValuesAndBooleansReadAsStored)
{
    QByteArray bytes("<?xml version=\"1.0\"?><PrintTemplate A=\"1\"><TCellElement On=\"True\" Off=\"false\" One=\"1\" Zero=\"0\"/></PrintTemplate>");
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    auto e = TXMLEntity::CreateForStream(&in);
    e->Load();
    // A null parent means the root element, so this is TCellElement, the root's one child. That is
    // why the sibling asked for further down is null.
    TEntityNode cell = e->FirstChild(nullptr);
    ASSERT_FALSE(e->IsNull(cell));
    for (const char* special : {"@@Name", "@@NAME", "@@name"}) EXPECT_EQ(e->GetValue(cell, QString::fromLatin1(special)).toString(), QStringLiteral("TCellElement"));
    EXPECT_EQ(e->GetValue(nullptr, QStringLiteral("A")).toString(), QStringLiteral("1"));
    EXPECT_TRUE(e->GetValue(cell, QStringLiteral("Missing")).isNull());
    // In these four checks the default is the opposite of the stored value, so a reading that fell
    // back to the default would fail. Only Missing expects its default.
    EXPECT_TRUE(EntityBool(e->GetValue(cell, QStringLiteral("On")), false));
    EXPECT_FALSE(EntityBool(e->GetValue(cell, QStringLiteral("Off")), true));
    EXPECT_TRUE(EntityBool(e->GetValue(cell, QStringLiteral("One")), false));
    EXPECT_FALSE(EntityBool(e->GetValue(cell, QStringLiteral("Zero")), true));
    EXPECT_TRUE(EntityBool(e->GetValue(cell, QStringLiteral("Missing")), true)) << "missing keeps the default";
    EXPECT_TRUE(e->IsNull(e->NextSibling(cell)));

    QByteArray broken("<PrintTemplate><TCellElement></PrintTemplate>");
    QBuffer bad(&broken);
    bad.open(QIODevice::ReadOnly);
    EXPECT_THROW(TXMLEntity::CreateForStream(&bad)->Load(), std::exception);
}

TEST(StoredFormTest, ATemplateComesBackAsItWasSavedWithItsNamesUpperCased)
{
    TBillPrintTemplate t(nullptr);
    t.PaperWidth = 21000;
    t.PaperHeight = 14000;
    t.Orientation = 1;
    t.MorePrint = true;
    t.PKName = QStringLiteral("BlNo");
    t.MasterName = QStringLiteral("TestBill");
    auto* cell = new TCellElement(false);
    // The lower-case letters in this name, in the element kind and in the table's group name are
    // there to be raised on the way through, while TextRef and the table name must come back in
    // their own case.
    cell->Name = QStringLiteral("edtMemo");
    cell->ElementKind = QStringLiteral("masterfield");
    cell->TextRef = QStringLiteral("Memo");
    cell->SetLeft(800);
    cell->SetTop(1650);
    cell->SetWidth(3000);
    cell->FontStyle = fsBold | fsUnderline;
    cell->BottomVisible = true;
    cell->Alignment = 2;
    t.AddElement(cell);
    auto* area = new TDesignSwitchElement(false);
    area->Name = QStringLiteral("DETAILAREA");
    t.AddElement(area);
    auto* table = new TDataTableElement(true);
    // The table goes inside DETAILAREA and not onto the template, so the template has three
    // elements of its own: the cell, the area and the line. GetDetailTable has to find the table
    // through the area.
    area->AddChild(table, true);
    // Zero is left out of the XML, so the loaded table keeps its own default and MaxRows comes
    // back as 6 instead of 0.
    table->MaxRows = 0;
    table->TextRef = QStringLiteral("Detail");
    table->GroupName = QStringLiteral("{g1}");
    table->SetTableName(QStringLiteral("TestBillRow"));
    table->FKName = QStringLiteral("BlNo");
    TDataSet lines;
    lines.CreateField("ProdNo", ftString, 10);
    lines.CreateField("Qty", ftInteger);
    lines.CreateDataSet();
    lines.AppendRecord({QStringLiteral("P1"), 5});
    // Adding the columns makes the head row, and filling adds a row for the one record. Row(0) is
    // therefore the head and Row(1) the line for P1.
    table->AddColumnsFromDataSet(lines);
    table->FillRowsFromDataSet(lines);
    auto* line = new TLineElement;
    line->SetWidth(5000);
    line->SetHeight(0);
    line->PenStyle = 1;
    t.AddElement(line);

    const QString xml = QString::fromUtf8(t.SaveToBytes());
    EXPECT_TRUE(xml.contains(QStringLiteral("<PrintTemplate Orientation=\"1\" PaperWidth=\"21000\" PaperHeight=\"14000\" "
                                            "ColumnSpace=\"500\" RowSpace=\"500\" MorePrint=\"True\" PKName=\"BlNo\" MasterName=\"TestBill\"")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("FontStyle=\"Bold,Underline,\"")));
    EXPECT_FALSE(xml.contains(QStringLiteral("MaxRows"))) << "0 is not written";

    TBillPrintTemplate back(nullptr);
    back.LoadFromBytes(xml.toUtf8());
    ASSERT_EQ(back.ElementCount(), 3);
    auto* c = dynamic_cast<TCellElement*>(back.GetElement(0));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Name, QStringLiteral("EDTMEMO"));
    EXPECT_EQ(c->ElementKind, QStringLiteral("MASTERFIELD"));
    EXPECT_EQ(c->TextRef, QStringLiteral("Memo")) << "field names keep their case";
    EXPECT_EQ(c->GetBounds().Left, 800);
    EXPECT_EQ(c->GetBounds().Width(), 3000);
    EXPECT_EQ(c->GetHeight(), 200);
    EXPECT_EQ(c->FontStyle, fsBold | fsUnderline);
    EXPECT_EQ(c->Alignment, 2);
    EXPECT_TRUE(c->BottomVisible);
    EXPECT_FALSE(c->TopVisible) << "a border left off is written as such";
    EXPECT_EQ(back.Orientation, 1);
    EXPECT_TRUE(back.MorePrint);
    EXPECT_EQ(back.MasterName, QStringLiteral("TestBill"));
    TDataTableElement* detail = back.GetDetailTable();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->MaxRows, 6);
    EXPECT_EQ(detail->GroupName, QStringLiteral("{G1}"));
    EXPECT_EQ(detail->ViewName, QStringLiteral("TestBillRow"));
    ASSERT_EQ(detail->ChildCount(), 2) << "the head row and the data row are stored";
    EXPECT_EQ(dynamic_cast<TCellElement*>(detail->Row(1)->Child(0))->TextContent, QStringLiteral("P1"));
    EXPECT_EQ(dynamic_cast<TLineElement*>(back.GetElement(2))->PenStyle, 1);

    // An unknown element is skipped with its children; a root without paper keeps the template's.
    TPrintTemplate other;
    other.PaperWidth = 12345;
    other.LoadFromBytes("<PrintTemplate><TStrange><TCellElement/></TStrange><TRectElement Left=\"5\"/></PrintTemplate>");
    ASSERT_EQ(other.ElementCount(), 1);
    EXPECT_EQ(other.GetElement(0)->ClassName(), QStringLiteral("TRectElement"));
    EXPECT_EQ(other.PaperWidth, 12345);
}

// A data set of `n` lines.
void fillLines(TDataSet& ds, int n)
{
    ds.CreateField("RowNo", ftInteger);
    ds.CreateField("ProdNo", ftString, 10);
    ds.CreateDataSet();
    for (int i = 1; i <= n; ++i) ds.AppendRecord({i, QStringLiteral("P%1").arg(i)});
}

TEST(DataTableTest, LinesArePagedByMaxRowsAndTheLastPageIsPadded)
{
    // MaxRows stays at its default of 6. 14 lines fill pages of 6, 6 and 2; padding adds 4 empty
    // rows to make 18, and two more pages are needed either way. Six lines fill one page exactly,
    // with no break and no padding, and no lines at all still give a page of 6 empty rows when
    // padded.
    const struct {
        int lines;
        bool pad;
        int rows;      // after the head row
        int addPages;  // pages the table adds to the record
    } cases[] = {{14, true, 18, 2}, {14, false, 14, 2}, {6, true, 6, 0}, {0, true, 6, 0}};
    for (const auto& c : cases) {
        TPrintTemplate t;
        TDataSet ds;
        fillLines(ds, c.lines);
        auto* table = new TDataTableElement(&ds, true);
        table->SetTableName(QStringLiteral("Lines"));
        table->AutoFillEmptyRows = c.pad;
        t.AddElement(table);
        table->Refresh();
        EXPECT_EQ(table->ChildCount() - 1, c.rows) << c.lines;
        // Arrange adds the table's extra pages to what PageCount already holds, so it is set to
        // the record's first page beforehand and taken off again in the check.
        t.PageCount = 1;
        table->Arrange(dmPrint);
        EXPECT_EQ(t.PageCount - 1, c.addPages) << c.lines;
        int breaks = 0;
        for (int i = 0; i < table->ChildCount(); ++i) breaks += table->Child(i)->NewPage;
        EXPECT_EQ(breaks, c.addPages) << c.lines;
        if (c.lines == 14) {
            EXPECT_TRUE(table->Child(7)->NewPage);
            EXPECT_TRUE(table->Child(13)->NewPage);
            EXPECT_EQ(table->Child(7)->Top(), table->Child(1)->Top()) << "every page puts its rows in the same band";
        }
    }
}

TEST(DataTableTest, AHeadCellTheUserHidStaysHiddenAndAFieldWidthIsCapped)
{
    TPrintTemplate t;
    TDataSet ds;
    ds.CreateField("Memo", ftString, 80);
    ds.CreateField("Qty", ftInteger);
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("甲"), 2});
    auto* table = new TDataTableElement(&ds, true);
    t.AddElement(table);
    table->Refresh();
    TCellElement* memo = table->FindHeadCell(QStringLiteral("memo"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->GetWidth(), 9000);
    memo->Visible = false;
    table->OpenDetailData(nullptr, QString(), QString());
    table->Refresh();
    // The head cell is looked up again instead of going through memo, because the refresh may have
    // rebuilt the row. What has to survive is the hidden state, not the cell object.
    EXPECT_FALSE(table->FindHeadCell(QStringLiteral("Memo"))->Visible);
    EXPECT_EQ(dynamic_cast<TCellElement*>(table->Row(1)->Child(1))->Alignment, 1) << "numbers right-aligned";
}

// A template of `records` records, each a rectangle of the given size.
class RecordsTemplate : public TPrintTemplate {
public:
    RecordsTemplate(int records, int width, int height) : m_left(records)
    {
        auto* r = new TRectElement;
        r->SetWidth(width);
        r->SetHeight(height);
        AddElement(r);
    }
    // The first record is current before NextRecord is ever called, so the counter is lowered
    // before the test: with 3 records it answers true twice and then false.
    bool NextRecord() override { return --m_left > 0; }

private:
    int m_left;
};

class CountedPages : public TTemplatePages {
public:
    void NewPage() override { ++count; }
    int PageCount() const override { return count; }
    // Starts at 1 because the first sheet is there without a NewPage call.
    int count = 1;
};

TEST(PageLayoutTest, RecordsGoOnSheetsOfTheirOwnStackedOrInAGrid)
{
    // On paper of 21000 by 29700, two blocks of 9000 fit side by side and a third would need
    // 27000; four rows of 6000 take 24000 and a fifth would need 30000. That gives eight to a
    // sheet, so the ninth record opens a second one. Stacked, six blocks of 4000 take 24000 before
    // spacing, and the seventh moves on.
    const struct {
        bool more, columns;
        int records, width, height, sheets;
    } cases[] = {
        {false, false, 3, 9000, 4000, 3}, // each record its own sheet
        {true, false, 6, 9000, 4000, 1},  // stacked while the rest is taller than a block on average
        {true, false, 7, 9000, 4000, 2},
        {true, true, 8, 9000, 6000, 1},   // 2 columns and 4 rows
        {true, true, 9, 9000, 6000, 2},   // the ninth starts a sheet
        {false, true, 3, 9000, 6000, 3},  // columns act only with MorePrint
    };
    for (const auto& c : cases) {
        RecordsTemplate t(c.records, c.width, c.height);
        t.PaperWidth = 21000;
        t.PaperHeight = 29700;
        t.MorePrint = c.more;
        t.MoreColumnPrint = c.columns;
        CountedPages pages;
        t.SetPages(&pages);
        QImage sheet(210, 297, QImage::Format_RGB32);
        QPainter painter(&sheet);
        t.Prepare(painter, dmPrint);
        EXPECT_EQ(pages.count, c.sheets) << c.records << (c.more ? " stacked" : "") << (c.columns ? " in columns" : "");
        if (c.columns && c.more) EXPECT_EQ(t.ColumnsPerPage * t.RowsPerPage, 8);
    }
}

} // namespace
