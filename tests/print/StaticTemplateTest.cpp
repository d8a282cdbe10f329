// Static and document templates over a sample report form: a condition page
// of controls and a result grid over rows the form computed. The cells take
// the controls' contents, everything below the detail area follows the
// table's real height, the border encloses it all, and a document template
// boxes its cells. Rendered to PDF over a real account set on both backends.

#include "tests/print/BillTemplateFixture.h"

#include "framework/forms/print/TVQPrintPreview.h"
#include "framework/print/TStaticTemplate.h"
#include "framework/print/TTemplatePages.h"
#include "framework/print/TWebEditor.h"
#include "framework/print/TWebEditorElement.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Components.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPrinter>

using namespace orvia;
using namespace orvia::print;
using namespace orvia::testing;

namespace {

// A report window as the templates see it: its conditions and its result.
struct SampleReportForm {
    // The controls are chosen so that each shows one case of the binding: a label, an edit, a
    // checked box, a hidden edit, one tagged to stay unbound and one inside a group box. The panel
    // takes the top of the window and the grid the space below.
    SampleReportForm()
    {
        window.resize(900, 600);
        conditions = new QWidget(&window);
        conditions->setObjectName(QStringLiteral("TabSheet1"));
        conditions->setGeometry(0, 0, 900, 120);
        auto* caption = new QLabel(QStringLiteral("单位："), conditions);
        caption->setObjectName(QStringLiteral("lblCustomer"));
        caption->setGeometry(10, 10, 60, 22);
        customer = new TEdit(conditions);
        customer->setObjectName(QStringLiteral("edtCustomer"));
        customer->setGeometry(80, 10, 160, 22);
        customer->setText(QStringLiteral("东方贸易"));
        closed = new QCheckBox(QStringLiteral("含已结清"), conditions);
        closed->setObjectName(QStringLiteral("chkClosed"));
        closed->setGeometry(260, 10, 120, 22);
        closed->setChecked(true);
        auto* hidden = new TEdit(conditions);
        hidden->setObjectName(QStringLiteral("edtHidden"));
        hidden->setGeometry(400, 10, 100, 22);
        hidden->setText(QStringLiteral("隐藏条件"));
        hidden->hide();
        auto* untagged = new TEdit(conditions);
        untagged->setObjectName(QStringLiteral("edtUntagged"));
        untagged->setGeometry(520, 10, 100, 22);
        // Tag -100 marks a control whose cell is made but bound to nothing: the cell exists by
        // name and its ElementKind stays empty.
        setTag(untagged, -100);
        auto* group = new QGroupBox(conditions);
        group->setObjectName(QStringLiteral("grpMore"));
        group->setGeometry(10, 50, 400, 60);
        // Its parent is the group box, not the panel, so AddControlElements reaches it only when
        // told to recurse.
        auto* period = new TEdit(group);
        period->setObjectName(QStringLiteral("edtPeriod"));
        period->setGeometry(10, 20, 120, 22);
        period->setText(QStringLiteral("2026年12月"));
        rows.FieldDefs().Add(QStringLiteral("ItemName"), ftString, 40);
        rows.FieldDefs().Add(QStringLiteral("Qty"), ftInteger);
        rows.CreateDataSet();
        // The labels can be set only once CreateDataSet has made the fields; the table's head
        // shows them in place of the field names.
        rows.FieldByName(QStringLiteral("ItemName")).SetDisplayLabel(QStringLiteral("项目"));
        rows.FieldByName(QStringLiteral("Qty")).SetDisplayLabel(QStringLiteral("数量"));
        grid = new TDBGrid(&window);
        grid->setGeometry(0, 130, 900, 400);
        QFont font = grid->font();
        font.setPointSize(9);
        grid->setFont(font);
        grid->SetDataSet(&rows);
    }
    void fill(int count)
    {
        rows.EmptyDataSet();
        for (int i = 1; i <= count; ++i) {
            rows.Append();
            // Two digits keep one item from matching inside another: 项目01 is not part of 项目10, as
            // 项目1 would be.
            rows.FieldByName(QStringLiteral("ItemName")).SetAsString(QStringLiteral("项目%1").arg(i, 2, 10, QLatin1Char('0')));
            rows.FieldByName(QStringLiteral("Qty")).SetAsInteger(i * 10);
            rows.Post();
        }
    }
    // The template a report builds when none is stored, its rows handed over before opening.
    std::unique_ptr<TStaticTemplate> defaultTemplate(TADOConnection* conn)
    {
        auto t = std::make_unique<TStaticTemplate>(conn);
        t->BlStyle = QStringLiteral("RPT001");
        // The callback captures the form by address and hands its rows to the template, so the
        // form has to outlive the template. In the tests the form is declared before the template
        // and so is destroyed after it.
        t->OnFill = [this](TStaticTemplate& s) { s.BindDetail(rows); };
        t->BuildDefaultReportTemplate(grid, &rows, 4000, QStringLiteral("销售统计表"), conditions);
        return t;
    }
    // The window owns the panel, the grid and the controls through Qt's parent links, so the
    // pointers below are borrowed and nothing deletes them by hand.
    QWidget window;
    QWidget* conditions;
    TEdit* customer;
    QCheckBox* closed;
    TDBGrid* grid;
    TClientDataSet rows;
};

// The result is null both when no element has the name and when the element is not a cell, so
// callers that go on to dereference it count on the name being there.
TCellElement* cellNamed(const TPrintTemplate& t, const QString& name) { return dynamic_cast<TCellElement*>(t.FindElementByName(name)); }

class StaticTemplateTest : public BillTemplateTest {
protected:
    // A later render under the same name writes over the earlier file, so a test that prints twice
    // uses two names. The page count is optional and comes from RenderTemplate, not from the text.
    QString render(TPrintTemplate& t, const QString& name, int* pages = nullptr)
    {
        const QString pdf = files.filePath(name + QStringLiteral(".pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const int drawn = RenderTemplate(t, printer);
        if (pages) *pages = drawn;
        // The PDF's text maps some ideographs to their radicals' code points.
        return pdfText(pdf).normalized(QString::NormalizationForm_KC);
    }
    // The same letters as the PDF's text has them.
    static bool has(const QString& text, const QString& shown) { return text.contains(shown.normalized(QString::NormalizationForm_KC)); }
    // Edges may coincide: an element that touches the border still counts as inside. On failure
    // both rectangles are printed with the element's name.
    static void expectEncloses(const TUnitRect& outer, const TUnitRect& inner, const QString& what)
    {
        EXPECT_TRUE(outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right && outer.Bottom >= inner.Bottom)
            << what.toStdString() << " (" << inner.Left << "," << inner.Top << ")-(" << inner.Right << "," << inner.Bottom << ") outside ("
            << outer.Left << "," << outer.Top << ")-(" << outer.Right << "," << outer.Bottom << ")";
    }
};

TEST_P(StaticTemplateTest, AReportWithoutAStoredTemplatePrintsItsTitleConditionsAndRowsInsideTheBorder)
{
    SampleReportForm form;
    form.fill(8);
    auto t = form.defaultTemplate(conn.get());
    t->OpenData(QString());
    TDataTableElement* table = t->GetDetailTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Left(), 1000);
    EXPECT_EQ(table->Description, QStringLiteral("统计结果"));
    EXPECT_EQ(t->SourcePanel(), form.conditions);
    // Hidden controls and those inside group boxes have cells; Tag -100 binds nothing.
    for (const char* name : {"lblCustomer", "edtCustomer", "chkClosed", "edtHidden", "edtPeriod", "edtUntagged"})
        EXPECT_TRUE(cellNamed(*t, QString::fromLatin1(name))) << name;
    EXPECT_EQ(cellNamed(*t, QStringLiteral("edtHidden"))->TextContent, QStringLiteral("隐藏条件"));
    int pages = 0;
    // The text ends each page with a form feed; skipping empty parts drops the piece after the
    // last one, so the sizes can match.
    const QStringList sheets = render(*t, QStringLiteral("report"), &pages).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages, 1) << "the rows fill the page below the conditions";
    ASSERT_EQ(sheets.size(), 1);
    for (const char* shown : {"销售统计表", "单位：", "东方贸易", "2026年12月", "项目01", "项目08", "数量", "(√)含已结清"})
        EXPECT_TRUE(has(sheets[0], QString::fromUtf8(shown))) << shown << "\n" << sheets[0].toStdString();
    TRectElement* border = t->GetBorder();
    ASSERT_TRUE(border);
    EXPECT_TRUE(border->PerPage);
    // The border is not compared with itself, and invisible elements are left out because they are
    // not moved along with the rest.
    for (int i = 0; i < t->ElementCount(); ++i)
        if (TElement* e = t->GetElement(i); e != border && e->Visible) expectEncloses(border->GetBounds(), e->GetBounds(), e->Name);
}

// Six columns wider together than the paper, eight rows: the default template
// scales the columns to the paper's width (the last takes the rest) and its
// rows run down the page, so every title and every row is on page 1, the
// customers' names whole.
TEST_P(StaticTemplateTest, ASixColumnReportPrintsEveryTitleAndAllItsRowsOnItsFirstPage)
{
    // The form's own two-column rows are not used here: the local rows take their place in the
    // grid, in the build call and in OnFill, and the three have to name the same data set.
    SampleReportForm form;
    TClientDataSet rows;
    const struct {
        const char* field;
        const char* title;
        TFieldType type;
        int size;
    } columns[] = {{"CustName", "购货单位", ftString, 40}, {"ProdName", "商品", ftString, 40}, {"Qty", "数量", ftInteger, 0},
                   {"Price", "单价", ftFloat, 0},     {"Amount", "金额", ftFloat, 0},   {"Memo", "备注", ftString, 60}};
    for (const auto& c : columns) rows.FieldDefs().Add(QString::fromLatin1(c.field), c.type, c.size);
    rows.CreateDataSet();
    for (const auto& c : columns) rows.FieldByName(QString::fromLatin1(c.field)).SetDisplayLabel(QString::fromUtf8(c.title));
    for (int i = 1; i <= 8; ++i) {
        rows.Append();
        rows.FieldByName(QStringLiteral("CustName")).SetAsString(QStringLiteral("华东第%1商贸有限公司").arg(i));
        rows.FieldByName(QStringLiteral("ProdName")).SetAsString(QStringLiteral("商品%1").arg(i));
        rows.FieldByName(QStringLiteral("Qty")).SetAsInteger(i);
        rows.FieldByName(QStringLiteral("Price")).SetValue(Variant(12.5));
        rows.FieldByName(QStringLiteral("Amount")).SetValue(Variant(12.5 * i));
        rows.FieldByName(QStringLiteral("Memo")).SetAsString(QStringLiteral("第%1行").arg(i));
        rows.Post();
    }
    form.grid->SetDataSet(&rows);
    auto t = std::make_unique<TStaticTemplate>(conn.get());
    t->BlStyle = QStringLiteral("RPT001");
    t->OnFill = [&rows](TStaticTemplate& s) { s.BindDetail(rows); };
    t->BuildDefaultReportTemplate(form.grid, &rows, 4000, QStringLiteral("销售统计表"), form.conditions);
    t->OpenData(QString());
    TDataTableElement* table = t->GetDetailTable();
    ASSERT_TRUE(table);
    // Adds the visible head cells' widths to the table's left edge. With a left edge of 1000 the
    // widths come to 19000 in all, ending at 20000.
    int right = table->Left();
    for (int i = 0; i < table->HeadRow()->ChildCount(); ++i)
        if (table->HeadRow()->Child(i)->Visible) right += table->HeadRow()->Child(i)->GetWidth();
    EXPECT_EQ(right, 21000 - 1000) << "the columns end at the paper's right margin";
    int pages = 0;
    const QStringList sheets = render(*t, QStringLiteral("six"), &pages).split(u'\f', Qt::SkipEmptyParts);
    EXPECT_EQ(pages, 1);
    ASSERT_FALSE(sheets.isEmpty());
    for (const auto& c : columns) EXPECT_TRUE(has(sheets[0], QString::fromUtf8(c.title))) << c.title << "\n" << sheets[0].toStdString();
    for (int i = 1; i <= 8; ++i) {
        EXPECT_TRUE(has(sheets[0], QStringLiteral("华东第%1商贸有限公司").arg(i))) << i << "\n" << sheets[0].toStdString();
        EXPECT_TRUE(has(sheets[0], QStringLiteral("第%1行").arg(i))) << i;
    }
    // A column too narrow for its text would show as an ellipsis, either as the single character
    // or as three dots.
    EXPECT_FALSE(sheets[0].contains(u'…') || sheets[0].contains(QStringLiteral("...")));
}

TEST_P(StaticTemplateTest, WhatStandsBelowTheDetailAreaFollowsTheTablesRealHeight)
{
    struct Case {
        int rows;
        int blockRows; // rows of the table's first page block
    };
    // With 20 rows a page, 3 rows give one block of 3, and 60 rows give three pages whose first
    // block holds 20.
    for (const Case c : {Case{3, 3}, Case{60, 20}}) {
        SCOPED_TRACE(c.rows);
        SampleReportForm form;
        form.fill(c.rows);
        auto t = form.defaultTemplate(conn.get());
        TDataTableElement* table = t->GetDetailTable();
        table->SetMaxRows(20);
        // Padding would fill the block of 3 up to 20 rows and hide the difference between the two
        // cases.
        table->AutoFillEmptyRows = false;
        const auto below = [&](const char* name, int top, bool visible) {
            auto* cell = new TCellElement(false);
            cell->Name = QString::fromLatin1(name);
            cell->TextContent = QString::fromLatin1(name);
            cell->SetBounds({1000, top, 9000, top + 600});
            cell->Visible = visible;
            t->AddElement(cell);
            return cell;
        };
        // Added out of order: they stack by their tops.
        TCellElement* signature = below("Signature", 15000, true);
        TCellElement* skipped = below("Skipped", 12000, false);
        TCellElement* total = below("Total", 9000, true);
        t->OpenData(QString());
        int pages = 0;
        const QString text = render(*t, QStringLiteral("stack%1").arg(c.rows), &pages);
        EXPECT_EQ(pages, c.rows > 20 ? 3 : 1);
        // The positions are read after rendering. For 3 rows the table is 700 + 3 × 500 = 2200
        // high, for 60 rows 700 + 20 × 500 = 10700, and Total moves from 9000 to directly under
        // it.
        const int tableBottom = table->Top() + table->GetHeight();
        EXPECT_EQ(table->GetHeight(), 700 + c.blockRows * 500) << "head and the first block's rows";
        EXPECT_EQ(total->Top(), tableBottom);
        // Signature follows Total's 600 with no gap, although 6000 lay between their tops before.
        EXPECT_EQ(signature->Top(), tableBottom + 600);
        EXPECT_EQ(skipped->Top(), 12000) << "an invisible element is not stacked";
        TRectElement* border = t->GetBorder();
        // The border ends 100 below the bottom of the last stacked cell, whose height is 600.
        EXPECT_EQ(border->Top() + border->GetHeight(), signature->Top() + 600 + 100);
        EXPECT_TRUE(text.contains(QStringLiteral("Signature")));
        EXPECT_FALSE(text.contains(QStringLiteral("Skipped")));
    }
}

TEST_P(StaticTemplateTest, ACheckBoxPrintsItsMarkAndCaptionAsItStandsWhenRefreshed)
{
    SampleReportForm form;
    auto t = form.defaultTemplate(conn.get());
    // This one pointer is read after each refresh below, so refreshing has to change the text of
    // the cell it already has and not put a new cell in its place.
    TCellElement* box = cellNamed(*t, QStringLiteral("chkClosed"));
    ASSERT_TRUE(box);
    // The mark is there before OpenData has run, so building the template already reads the
    // controls.
    EXPECT_EQ(box->TextContent, QStringLiteral("(√)含已结清"));
    form.closed->setChecked(false);
    form.customer->setText(QStringLiteral("西部物流"));
    t->Refresh();
    EXPECT_EQ(box->TextContent, QStringLiteral("(X )含已结清"));
    EXPECT_EQ(cellNamed(*t, QStringLiteral("edtCustomer"))->TextContent, QStringLiteral("西部物流"));
    form.closed->setChecked(true);
    t->OpenData(QString());
    EXPECT_EQ(box->TextContent, QStringLiteral("(√)含已结清")) << "opening the data refreshes too";
}

TEST_P(StaticTemplateTest, ADocumentTemplateBoxesEveryCellAndKeepsTheControlsClasses)
{
    SampleReportForm form;
    auto* web = new QWidget(form.conditions);
    web->setObjectName(QStringLiteral("panelwebcontrol"));
    web->setGeometry(640, 10, 200, 80);
    (new TEdit(web))->setObjectName(QStringLiteral("edtInsideWeb"));
    TDocDefinedFormTemplate doc(conn.get());
    doc.CellBorders = true;
    // The last argument turns recursion into group boxes off, which is why edtPeriod gets no cell
    // here though the report template has one. The web panel sits on the panel itself and gets its
    // cell, but its inner edit does not.
    doc.AddControlElements(form.conditions, 800, 1650, false);
    ASSERT_GT(doc.ElementCount(), 0);
    for (int i = 0; i < doc.ElementCount(); ++i) {
        auto* cell = dynamic_cast<TCellElement*>(doc.GetElement(i));
        ASSERT_TRUE(cell);
        EXPECT_TRUE(cell->LeftVisible && cell->TopVisible && cell->RightVisible && cell->BottomVisible) << cell->Name.toStdString();
    }
    EXPECT_EQ(cellNamed(doc, QStringLiteral("edtCustomer"))->ControlClass, QStringLiteral("TEdit"));
    EXPECT_EQ(cellNamed(doc, QStringLiteral("lblCustomer"))->ControlClass, QStringLiteral("QLabel"));
    EXPECT_EQ(cellNamed(doc, QStringLiteral("chkClosed"))->TextContent, QStringLiteral("含已结清")) << "a caption without a mark";
    EXPECT_EQ(cellNamed(doc, QStringLiteral("panelwebcontrol"))->TextRef, QStringLiteral("text"));
    EXPECT_FALSE(cellNamed(doc, QStringLiteral("edtPeriod"))) << "group boxes only when recursing";
    EXPECT_FALSE(cellNamed(doc, QStringLiteral("edtInsideWeb"))) << "the body panel is one cell";
    // Only labels get the spare 150 units in a document template.
    EXPECT_EQ(cellNamed(doc, QStringLiteral("edtCustomer"))->GetWidth(), PixelsToMM100(160));
    // The label is 60 pixels wide on the form; the converted width gets 150 added, while the
    // edit's 160 pixels were converted as they are.
    EXPECT_EQ(cellNamed(doc, QStringLiteral("lblCustomer"))->GetWidth(), PixelsToMM100(60) + 150);
    // A report's cells: labels unboxed, the others a bottom border only.
    SampleReportForm report;
    auto t = report.defaultTemplate(conn.get());
    const TCellElement* label = cellNamed(*t, QStringLiteral("lblCustomer"));
    EXPECT_FALSE(label->LeftVisible || label->TopVisible || label->RightVisible || label->BottomVisible);
    for (const char* name : {"edtCustomer", "chkClosed", "edtPeriod"}) {
        const TCellElement* cell = cellNamed(*t, QString::fromLatin1(name));
        EXPECT_TRUE(cell->BottomVisible && !cell->LeftVisible && !cell->TopVisible && !cell->RightVisible) << name;
        EXPECT_EQ(cell->ControlClass, QString()) << name;
    }
    EXPECT_EQ(cellNamed(*t, QStringLiteral("edtUntagged"))->ElementKind, QString());
    report.window.resize(1000, 700);
    // The document was built from the condition controls alone, so the limit is set on a template
    // that was given no detail table, and printing still has to work afterwards.
    doc.SetDetailTablesMaxRows(6);
    EXPECT_FALSE(render(doc, QStringLiteral("document")).isEmpty());
}

TEST_P(StaticTemplateTest, LoadingAStoredTemplateByNameKeepsTheTemplatesOwnName)
{
    SampleReportForm form;
    auto t = form.defaultTemplate(conn.get());
    t->SaveToTable(QStringLiteral("月报"));
    t->SuiteName = QStringLiteral("当前");
    auto other = std::make_unique<TStaticTemplate>(conn.get());
    // The second template has the same BlStyle as the saved one, so the two loads below differ
    // only in the name asked for.
    other->BlStyle = t->BlStyle;
    auto* only = new TCellElement(false);
    only->Name = QStringLiteral("Only");
    other->AddElement(only);
    other->SuiteName = QStringLiteral("当前");
    // A name that is not stored makes the load return false and leave the elements alone: the
    // count and the very same cell object are still there.
    EXPECT_FALSE(other->LoadTemplateXml(QStringLiteral("没有的")));
    EXPECT_EQ(other->ElementCount(), 1);
    EXPECT_EQ(other->FindElementByName(QStringLiteral("Only")), only);
    // A successful load replaces what was there with the stored elements, so the pointer to the
    // old cell is not used after this line.
    ASSERT_TRUE(other->LoadTemplateXml(QStringLiteral("月报")));
    EXPECT_EQ(other->ElementCount(), t->ElementCount());
    EXPECT_TRUE(other->GetDetailTable());
    EXPECT_EQ(other->SuiteName, QStringLiteral("当前"));
}

TEST_P(StaticTemplateTest, TheInnerDataSetPrintsOneBlockARecordWithItsMasterCells)
{
    SampleReportForm form;
    TStaticTemplate t(conn.get());
    EXPECT_EQ(t.InnerDataSet().Name(), QStringLiteral("StaticTemplateInner"));
    for (const char* f : {"Mark", "ID", "PID", "RcdFlg", "ReportItemName"}) EXPECT_TRUE(t.InnerDataSet().FindField(QString::fromLatin1(f))) << f;
    TClientDataSet vouchers;
    vouchers.FieldDefs().Add(QStringLiteral("VoucherNo"), ftString, 20);
    vouchers.FieldDefs().Add(QStringLiteral("Memo"), ftString, 40);
    vouchers.FieldDefs().Add(QStringLiteral("Secret"), ftString, 40);
    vouchers.CreateDataSet();
    // Hidden before SetTemplateFields, which builds the inner fields from the visible ones and
    // copies the records.
    vouchers.FieldByName(QStringLiteral("Secret")).SetVisible(false);
    for (const auto& [no, memo] : {std::pair{"记-001", "付房租"}, std::pair{"记-002", "收货款"}}) {
        vouchers.Append();
        vouchers.FieldByName(QStringLiteral("VoucherNo")).SetAsString(QString::fromUtf8(no));
        vouchers.FieldByName(QStringLiteral("Memo")).SetAsString(QString::fromUtf8(memo));
        vouchers.FieldByName(QStringLiteral("Secret")).SetAsString(QStringLiteral("不打印"));
        vouchers.Post();
    }
    t.SetTemplateFields(vouchers);
    EXPECT_EQ(t.InnerDataSet().RecordCount(), 2);
    EXPECT_FALSE(t.InnerDataSet().FindField(QStringLiteral("Secret"))) << "visible fields only";
    for (const char* field : {"VoucherNo", "Memo"}) {
        auto* cell = new TCellElement(false);
        cell->TextRef = QString::fromLatin1(field);
        cell->ElementKind = QStringLiteral("MASTERFIELD");
        // The first letter tells the two fields apart: VoucherNo goes from 1000 to 5000 and Memo
        // from 6000 to 12000 on the same line.
        cell->SetBounds({field[0] == 'V' ? 1000 : 6000, 1000, field[0] == 'V' ? 5000 : 12000, 1600});
        t.AddElement(cell);
    }
    // The key is empty because the records are already in the inner data set; the two of them give
    // two pages, one block each.
    t.OpenData(QString());
    int pages = 0;
    const QStringList sheets = render(t, QStringLiteral("vouchers"), &pages).split(u'\f', Qt::SkipEmptyParts);
    EXPECT_EQ(pages, 2);
    ASSERT_GE(sheets.size(), 2);
    EXPECT_TRUE(sheets[0].contains(QStringLiteral("记-001")) && sheets[0].contains(QStringLiteral("付房租")));
    EXPECT_TRUE(sheets[1].contains(QStringLiteral("记-002")) && sheets[1].contains(QStringLiteral("收货款")));
}

TEST_P(StaticTemplateTest, AnHtmlCellPrintsItsDocumentsTextAndNothingWhenTheDocumentCannotBeRead)
{
    // The bold tag closes between 会议纪要 and the colon, so finding 会议纪要：第一项 in one piece shows that
    // the markup went without leaving a break.
    direct(QStringLiteral("INSERT INTO TAM007 (DocID, Title, Text) VALUES ('D001', '纪要', '<p><b>会议纪要</b>：第一项</p>')"));
    TStaticTemplate t(conn.get());
    auto* body = new TWebEditorElement(true);
    // The element reads the document itself, by the DocID in the record, so it needs its own
    // connection.
    body->Connection = conn.get();
    body->SetBounds({1000, 1000, 15000, 4000});
    t.AddElement(body);
    TClientDataSet docs;
    docs.FieldDefs().Add(QStringLiteral("DocID"), ftString, 20);
    docs.CreateDataSet();
    // Leaves the data set with exactly one record, the given number, and has the element fill
    // itself from it.
    const auto show = [&](const QString& docId) {
        docs.EmptyDataSet();
        docs.Append();
        docs.FieldByName(QStringLiteral("DocID")).SetAsString(docId);
        docs.Post();
        body->FillFromDataSet(&docs, QString());
    };
    show(QStringLiteral("D001"));
    EXPECT_TRUE(body->Loaded());
    QString text = render(t, QStringLiteral("html"));
    EXPECT_TRUE(has(text, QStringLiteral("会议纪要：第一项"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("<b>")));
    // No such document is stored. The element was filled from D001 a moment ago, so it has to drop
    // that text and not print it again.
    show(QStringLiteral("D404"));
    EXPECT_FALSE(body->Loaded());
    EXPECT_FALSE(render(t, QStringLiteral("missing")).contains(QStringLiteral("会议纪要")));
    // The editor on a form: its cell prints what the editor shows.
    SampleReportForm form;
    auto* editor = new TWebEditor(form.conditions);
    editor->setObjectName(QStringLiteral("DocEditor"));
    editor->setGeometry(10, 130, 400, 100);
    ASSERT_TRUE(editor->LoadDocument(QStringLiteral("D001"), conn.get()));
    EXPECT_EQ(editor->ReadyState(), TWebEditor::rsComplete);
    // After the failed load the state goes back from complete to uninitialized, so ReadyState does
    // not go on reporting the document loaded before.
    EXPECT_FALSE(editor->LoadDocument(QStringLiteral("D404"), conn.get()));
    EXPECT_EQ(editor->ReadyState(), TWebEditor::rsUninitialized);
    // Content set directly makes up for the failed load: the cell made below counts as loaded and
    // prints it.
    editor->SetDocumentHtml(QStringLiteral("<p>正文<i>斜体</i></p>"));
    TStaticTemplate fromForm(conn.get());
    fromForm.AddControlElements(form.conditions, 800, 1650, true);
    auto* cell = dynamic_cast<TWebEditorElement*>(fromForm.FindElementByName(QStringLiteral("DocEditor")));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->GetWidth(), PixelsToMM100(400)) << "no spare units";
    // No panel is passed: the template keeps the one given to AddControlElements and reads the
    // editor again from it.
    fromForm.RefreshFromPanel();
    EXPECT_EQ(cell->TextContent, QStringLiteral("正文斜体"));
    EXPECT_TRUE(cell->Loaded());
    text = render(fromForm, QStringLiteral("editor"));
    // A count of 1 and not just a match, since text drawn both as cell content and as the document
    // would appear twice.
    EXPECT_EQ(text.count(QStringLiteral("正文斜体")), 1) << "drawn once, over the cell" << text.toStdString();
}

TEST_P(StaticTemplateTest, Screenshot)
{
    // A document template with boxed cells, as the designer's page shows it.
    SampleReportForm form;
    TDocDefinedFormTemplate doc(conn.get());
    doc.CellBorders = true;
    doc.AddControlElements(form.conditions, 800, 1650, true);
    doc.AddDefaultBorder();
    doc.OpenData(QString());
    QImage page(800, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The block ends the painter before the image is turned into a pixmap; an image should not
        // be used while painting is still active on it.
        QPainter painter(&page);
        doc.DrawToCanvas(painter, dmPrint);
    }
    QLabel view;
    view.setPixmap(QPixmap::fromImage(page));
    view.resize(page.size());
    view.show();
    EXPECT_FALSE(saveScreenshot(&view, QStringLiteral("print-document-template")).isEmpty());
    // The preview with its thumbnails over the report's own template.
    SampleReportForm report;
    report.fill(12);
    auto t = report.defaultTemplate(conn.get());
    t->OpenData(QString());
    TVQPrintPreview preview;
    preview.SetTemplate(t.get());
    // Taken out of the maximized state, so that the resize sets the size of the picture.
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(1100, 800);
    preview.show();
    preview.Redraw();
    EXPECT_FALSE(saveScreenshot(&preview, QStringLiteral("print-preview-report")).isEmpty());
}

// Instantiates the tests for both database backends; without it the TEST_P cases would never run.
ORVIA_BOTH_BACKENDS(StaticTemplateTest);

} // namespace
