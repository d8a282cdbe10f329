// Printing a report through a static template: the rows of the active page
// as a print dataset, a first template made from the grid and the query
// page, the template chosen among those stored for the report's code, the
// preview, the print and its print record.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include "framework/forms/sheet/ExcelJobs.h"

#include "framework/data/checks/PrintPermits.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TvqPrintDesignForm.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TDataTableElement.h"
#include "framework/print/TStaticTemplate.h"
#include "framework/print/TTemplatePages.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "protocol/TParameters.h"
#include "platform/ui/Action.h"
#include "framework/forms/MessageRoutines.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QDialog>
#include <QSignalBlocker>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTabBar>
#include <QVBoxLayout>

#include <functional>

namespace orvia {

namespace {

// True for names made up of a number, such as "202401"; false for "beginning" and for an empty
// name.
bool wholeNumber(const QString& name)
{
    bool ok = false;
    name.toLongLong(&ok);
    return ok;
}

} // namespace

// The key under which the form's templates, print records and stored reports are filed. A
// registered class gives its own key, any other form falls back to LogBlKindNo.
QString TvqReportFormExtend::PrintStyle() const
{
    const TBillClassEntry* entry = FindBillClassByClass(this);
    return entry ? entry->key : LogBlKindNo;
}

// Counts the visible fields named by a number, which are the period columns. None or one passes;
// with 202401 and 202402 both visible the count is 2, so the user is told and the caller must
// stop.
bool TvqReportFormExtend::CheckSingleMonth()
{
    int periods = 0;
    for (int i = 0; i < GridConnect.FieldCount(); ++i)
        if (GridConnect.Fields(i).Visible() && wholeNumber(GridConnect.Fields(i).FieldName()))
            ++periods;
    if (periods < 2)
        return true;
    ShowMsgBox(this, QStringLiteral("只有单月制表才能进行打印模板设计、打印预览及打印。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION, 0);
    return false;
}

// Rebuilds PrintData from the active page: choose the nodes, recreate the fields, fill the rows,
// then copy the look of the grid. For a statement outside the plain view FillReportTree goes on to
// lay the rows out in blocks. Without an active node or its data PrintData stays as it was.
void TvqReportFormExtend::BuildPrintData()
{
    TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    if (!node || !node->ReportData())
        return;
    ReadAllRows();
    const bool formatted = FormattedPageActive();
    // A statement prints every item, also those of closed groups; a group page what it shows.
    std::vector<TRecordNode*> shown;
    if (formatted) {
        TRecordNode* root = node->ReportData()->GetRoot();
        // Walks the whole tree and leaves out the root, which is no row. With TotalsBelow off a
        // parent comes before its children (A, A1, A2), with it on after them (A1, A2, A).
        std::function<void(TRecordNode*)> collect = [&](TRecordNode* n) {
            const bool row = n != root;
            if (row && !TotalsBelow)
                shown.push_back(n);
            for (int i = 0; i < n->ChildCount(); ++i)
                collect(n->Child(i));
            if (row && TotalsBelow)
                shown.push_back(n);
        };
        if (root)
            collect(root);
    } else {
        shown = node->VisibleNodes();
    }
    PrintData.Close();
    // The old fields have to go before new definitions are added, because the columns can differ
    // from one report to the next. Taking the last one each time needs no index bookkeeping.
    while (PrintData.FieldCount() > 0)
        PrintData.RemoveField(PrintData.Fields(PrintData.FieldCount() - 1));
    PrintData.FieldDefs().Clear();
    for (int i = 0; i < GridConnect.FieldCount(); ++i) {
        const TField& f = GridConnect.Fields(i);
        PrintData.FieldDefs().Add(f.FieldName(), f.DataType(), f.Size());
    }
    // A statement needs four more fields: the item number that ties a row to the report tree, and
    // three marks that FillReportTree copies from that tree.
    if (formatted) {
        PrintData.FieldDefs().Add(QStringLiteral("ReportItemNo"), ftString, 20);
        for (const char* mark : {"TextMark", "IfColumnbreakStart", "NoPrintMark"})
            PrintData.FieldDefs().Add(QString::fromLatin1(mark), ftBoolean);
    }
    PrintData.CreateDataSet();
    node->ReportData()->FillRows(shown, PrintData);
    if (formatted) {
        TQuietDataSet quiet(PrintData);
        PrintData.First();
        // Steps through nodes and records side by side, which relies on the rows having been
        // filled in the order of shown. A node that is not a report item gets an empty number.
        for (const TRecordNode* item : shown) {
            if (PrintData.Eof())
                break;
            const auto* reportItem = dynamic_cast<const TReportItem*>(item);
            PrintData.Edit();
            PrintData.FieldByName(QStringLiteral("ReportItemNo")).SetValue(Variant(reportItem ? reportItem->ReportItemNo : QString()));
            PrintData.Post();
            PrintData.Next();
        }
        // Hidden so that they do not print and are not taken as printable columns by
        // FillReportTree.
        for (const char* mark : {"ReportItemNo", "TextMark", "IfColumnbreakStart", "NoPrintMark"})
            PrintData.FieldByName(QString::fromLatin1(mark)).SetVisible(false);
    }
    // Labels, visibility, order and widths as the grid shows them.
    for (int i = 0; i < GridConnect.FieldCount(); ++i) {
        const TField& from = GridConnect.Fields(i);
        TField* to = PrintData.FindField(from.FieldName());
        if (!to)
            continue;
        to->SetDisplayLabel(from.DisplayLabel());
        to->SetDisplayWidth(from.DisplayWidth());
        const TColumn* column = ReportList->Columns().FindColumnByField(from.FieldName());
        // A field prints only if it is visible itself and its grid column, where there is one, is
        // visible too.
        to->SetVisible(from.Visible() && (!column || column->Visible()));
        if (column) {
            // Grouped headings are joined with a bar, and only the last part is kept:
            // "Total|Debit" becomes "Debit".
            to->SetDisplayLabel(column->Title().section(QLatin1Char('|'), -1));
            to->SetDisplayFormat(column->DisplayFormat().isEmpty() ? from.DisplayFormat() : column->DisplayFormat());
        }
    }
    PrintData.First();
    // A statement is not bound here; its blocks are bound in BuildPrintColumns once they are
    // filled.
    if (PrintTemplate && !formatted)
        PrintTemplate->BindDetail(PrintData);
    if (formatted && !PlainView)
        FillReportTree(PrintData);
}

// This is the same condition under which BuildPrintData fills PrintBlocks. The two must stay in
// step, or a template would be bound to blocks that were not rebuilt.
bool TvqReportFormExtend::PrintsBlocks() const { return FormattedPageActive() && !PlainView; }

// Merges the report tree's headings and marks into the rows, counts the column blocks, and creates
// PrintBlocks with one set of fields per block. BuildPrintColumns then fills it. Without a data
// module the merge is skipped and the rows are laid out as they are.
void TvqReportFormExtend::FillReportTree(TClientDataSet& rows)
{
    TvqDM* dm = DataModule();
    if (dm) {
        TADOStoredProc tree;
        OpenReportTree(tree, dm->DBConn, ReportNoText, AltReportNoText);
        TQuietDataSet quiet(rows);
        // The order of the tree matters, since a heading is placed relative to the row handled
        // before it. With rows 10 and 20 and a tree of 10, 15, 20, heading 15 is inserted between
        // them.
        for (tree.First(); !tree.Eof(); tree.Next()) {
            const Variant number = tree.FieldByName(QStringLiteral("ReportProjNo")).Value();
            if (rows.Locate(QStringLiteral("ReportItemNo"), {number})) {
                rows.Edit();
            } else {
                // A heading goes after the row located last.
                if (rows.IsEmpty() || rows.RecNo() >= rows.RecordCount()) {
                    rows.Append();
                } else {
                    rows.Next();
                    rows.Insert();
                }
                rows.FieldByName(QStringLiteral("ReportItemNo")).SetValue(number);
                if (TField* name = rows.FindField(QStringLiteral("ReportItemName")))
                    name->SetValue(tree.FieldByName(QStringLiteral("ReportProjName")).Value());
            }
            // The marks are set on found rows and on new headings alike, as both can start a block
            // or be kept from printing.
            for (const char* mark : {"TextMark", "IfColumnbreakStart", "NoPrintMark"})
                rows.FieldByName(QString::fromLatin1(mark)).SetValue(Variant(tree.FieldByName(QString::fromLatin1(mark)).AsBoolean()));
            rows.Post();
        }
        tree.Close();
    }
    // There is one block to begin with, and each break adds one: two break rows give three blocks,
    // numbered 0 to 2 in the field names.
    int blocks = 1;
    {
        TQuietDataSet quiet(rows);
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QStringLiteral("IfColumnbreakStart")).AsBoolean())
                ++blocks;
        rows.First();
    }
    // Printable: labelled other than by its name, and shown.
    std::vector<const TField*> printable;
    QStringList periods;
    for (int i = 0; i < rows.FieldCount(); ++i) {
        const TField& f = rows.Fields(i);
        if (f.DisplayLabel() == f.FieldName() || f.DisplayLabel().trimmed().isEmpty() || !f.Visible())
            continue;
        printable.push_back(&f);
        // A name whose first four characters form a number is a period, such as "202401". The
        // length test rules out short numeric names like "12".
        bool year = false;
        f.FieldName().left(4).toInt(&year);
        if (year && f.FieldName().size() >= 4)
            periods << f.FieldName();
    }
    // Finds the two amount columns that get the fixed names A and B. With a visible "beginning"
    // and periods up to 202403, A is "beginning" and B is 202403; without "beginning", A is the
    // first period.
    FirstAmountField.clear();
    LastAmountField.clear();
    if (const TField* opening = rows.FindField(QStringLiteral("beginning")); opening && opening->Visible())
        FirstAmountField = LastAmountField = opening->FieldName();
    if (!periods.isEmpty()) {
        // Sorted as text, which is also the order in time for names of equal length: "202312"
        // comes before "202401".
        periods.sort();
        if (FirstAmountField.isEmpty())
            FirstAmountField = periods.first();
        LastAmountField = periods.last();
    }
    // A single amount column becomes B alone; leaving both names set would map it to A.
    if (FirstAmountField == LastAmountField)
        FirstAmountField.clear();
    // The fixed names let a template refer to the amounts whatever the period. BuildPrintColumns
    // repeats this mapping and must agree with it, or its lookups find no field and the cells stay
    // empty.
    const auto blockName = [this](const QString& field) {
        return field == FirstAmountField ? QStringLiteral("A") : field == LastAmountField ? QStringLiteral("B") : field;
    };
    PrintBlocks.Close();
    while (PrintBlocks.FieldCount() > 0)
        PrintBlocks.RemoveField(PrintBlocks.Fields(PrintBlocks.FieldCount() - 1));
    PrintBlocks.FieldDefs().Clear();
    // The block number is the suffix of each field, so the record runs RowNo_0, its columns, then
    // RowNo_1 and the same columns again.
    for (int n = 0; n < blocks; ++n) {
        PrintBlocks.FieldDefs().Add(QStringLiteral("RowNo_%1").arg(n), ftInteger);
        for (const TField* f : printable)
            PrintBlocks.FieldDefs().Add(blockName(f->FieldName()) + QStringLiteral("_%1").arg(n), f->DataType(), f->Size());
    }
    PrintBlocks.CreateDataSet();
    for (int n = 0; n < blocks; ++n) {
        TField& rowNo = PrintBlocks.FieldByName(QStringLiteral("RowNo_%1").arg(n));
        rowNo.SetDisplayLabel(QStringLiteral("行次"));
        // The tag holds the block number counted from 1, while the name suffix counts from 0.
        rowNo.SetTag(n + 1);
        for (const TField* f : printable) {
            TField& to = PrintBlocks.FieldByName(blockName(f->FieldName()) + QStringLiteral("_%1").arg(n));
            to.SetDisplayLabel(f->DisplayLabel());
            to.SetDisplayFormat(f->DisplayFormat());
            to.SetVisible(f->Visible());
            to.SetDisplayWidth(f->DisplayWidth());
            to.SetTag(n + 1);
        }
    }
    BuildPrintColumns(rows);
}

// Spreads the rows over the blocks so that the blocks stand side by side in the same records. It
// empties and refills PrintBlocks but keeps its fields, so it can be run again when the choice of
// text rows changes.
void TvqReportFormExtend::BuildPrintColumns(TClientDataSet& rows)
{
    if (!PrintBlocks.Active())
        return;
    PrintBlocks.EmptyDataSet();
    int n = 0;
    int r = 1;
    {
        TQuietDataSet quietRows(rows);
        TQuietDataSet quietBlocks(PrintBlocks);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const bool starts = rows.FieldByName(QStringLiteral("IfColumnbreakStart")).AsBoolean();
            if (starts) {
                // A new block starts again at the top record, next to the blocks already filled.
                PrintBlocks.First();
                ++n;
            }
            // The break is handled before this test, so a row that is not printed can still start
            // a block.
            if (rows.FieldByName(QStringLiteral("NoPrintMark")).AsBoolean() ||
                (rows.FieldByName(QStringLiteral("TextMark")).AsBoolean() && !PrintTextRows))
                continue;
            if (!starts)
                PrintBlocks.Next();
            // Records left by earlier blocks are edited, and new ones are appended only past their
            // end. If block 0 has three rows and block 1 has four, the first three share records
            // and the fourth is appended.
            if (PrintBlocks.IsEmpty() || PrintBlocks.Eof())
                PrintBlocks.Append();
            else
                PrintBlocks.Edit();
            const QString suffix = QStringLiteral("_%1").arg(n);
            // The row number runs on across blocks and counts printed rows only: after three rows
            // in block 0, block 1 starts with 4.
            if (TField* rowNo = PrintBlocks.FindField(QStringLiteral("RowNo") + suffix))
                rowNo->SetValue(r);
            for (int i = 0; i < rows.FieldCount(); ++i) {
                const TField& f = rows.Fields(i);
                const QString name = f.FieldName() == FirstAmountField ? QStringLiteral("A")
                                     : f.FieldName() == LastAmountField ? QStringLiteral("B")
                                                                        : f.FieldName();
                // Fields that were not printable have no counterpart in the blocks and are passed
                // over.
                if (TField* to = PrintBlocks.FindField(name + suffix))
                    to->SetValue(f.Value());
            }
            PrintBlocks.Post();
            ++r;
        }
        rows.First();
        PrintBlocks.First();
    }
    if (PrintTemplate && PrintTemplate->GetDetailTable())
        PrintTemplate->BindDetail(PrintBlocks);
}

// Switches the printing of text rows. PrintData already holds them with their marks, so only the
// blocks are laid out again, and the template's data is reopened to pick up the change.
void TvqReportFormExtend::SetPrintTextRows(bool on)
{
    if (on == PrintTextRows)
        return;
    PrintTextRows = on;
    if (PrintTemplate)
        PrintTemplate->IfPrintText = on;
    BuildPrintColumns(PrintData);
    if (PrintTemplate)
        PrintTemplate->OpenData(QString());
}

// Creates the template on first use and returns the same one until PreviewReport or PrintReport
// drops it. The form owns it, so callers must neither delete the pointer nor keep it past that
// point.
print::TStaticTemplate* TvqReportFormExtend::GetPrintTemplate()
{
    if (PrintTemplate)
        return PrintTemplate.get();
    TvqDM* dm = DataModule();
    auto made = std::make_unique<print::TStaticTemplate>(dm ? &dm->DBConn : nullptr);
    made->BlStyle = PrintStyle();
    made->SetSourcePanel(TabSheet1);
    // The dataset is chosen when the template asks for it, not now, because the page or the plain
    // view may have changed since.
    made->OnFill = [this](print::TStaticTemplate& t) { BindPrintTable(t); };
    PrintTemplate = std::move(made);
    return PrintTemplate.get();
}

void TvqReportFormExtend::BindPrintTable(print::TStaticTemplate& printTemplate)
{
    printTemplate.BindDetail(PrintsBlocks() ? PrintBlocks : PrintData);
}

void TvqReportFormExtend::BuildStaticTemplate(print::TStaticTemplate& printTemplate)
{
    // Converts the height of the top panel from pixels at 1000/38 units each, rounded to the
    // nearest by the 19, and adds a margin of 1800. A height of 100 gives 2632 + 1800 = 4432.
    const int top = (pcTop->height() * 1000 + 19) / 38 + 1800;
    printTemplate.BuildDefaultReportTemplate(ReportList, PrintsBlocks() ? &PrintBlocks : &PrintData, top, Caption(), TabSheet1);
    printTemplate.OpenData(QString());
}

// Opens the designer on the first stored template, or on a default one made from the grid if none
// can be loaded. The template is not dropped afterwards.
void TvqReportFormExtend::PrintDesign()
{
    if (!CheckSingleMonth())
        return;
    print::TStaticTemplate* t = GetPrintTemplate();
    TvqPrintDesignForm designer(this);
    designer.SetTemplate(t);
    // The default layout is derived from the fields of the print data, so the data has to be
    // rebuilt first.
    designer.DefaultTemplateBuilder = [this](print::TBillPrintTemplate&) {
        BuildPrintData();
        BuildStaticTemplate(*PrintTemplate);
    };
    designer.DataOpener = [](print::TBillPrintTemplate& tt) { tt.OpenData(QString()); };
    designer.PrintHandler = [this](print::TBillPrintTemplate&) { printTemplateNow(); };
    QCheckBox* printLabel = designer.PrintLabelBox();
    printLabel->setVisible(Pages && !Pages->Records.empty() && !PlainView && Pages->Records.front()->Kind == 1);
    if (designer.LoadTemplate(designer.GetFirstTemplateName())) {
        // Taken over before the data is built, since BuildPrintColumns reads PrintTextRows to
        // decide which rows to leave out.
        PrintTextRows = t->IfPrintText;
        BuildPrintData();
    } else {
        PrintTextRows = true;
        BuildPrintData();
        BuildStaticTemplate(*t);
        t->IfPrintText = true;
    }
    {
        // Sets the starting state without notifying listeners; the data just built already matches
        // it.
        const QSignalBlocker quiet(printLabel);
        printLabel->setChecked(PrintTextRows);
    }
    connect(printLabel, &QCheckBox::clicked, &designer, [this](bool on) { SetPrintTextRows(on); });
    t->OpenData(QString());
    designer.Execute();
}

// Gets a template loaded and its data open. False means nothing may be printed: several periods,
// no template, a cancelled dialog or a failed load. The preview flag only changes the wording of
// the question.
bool TvqReportFormExtend::choosePrintTemplate(bool preview)
{
    if (!CheckSingleMonth())
        return false;
    print::TStaticTemplate* t = GetPrintTemplate();
    const QStringList names = t->GetTemplateNames(false);
    if (names.isEmpty()) {
        const QString question = preview ? QStringLiteral("该报表无任何打印套板可用于打印预览，是否进行打印设计？")
                                         : QStringLiteral("该报表无任何打印套板可用于打印，是否进行打印设计？");
        if (ShowMsgBox(this, question, QStringLiteral("提示"), MB_YESNO, 0) == IDYES) {
            TAction* design = Action(QStringLiteral("actPrintDesign"));
            // The state of the design action stands for the user's right to design, so it is
            // checked before the action is run from here.
            if (design->isVisible() && design->isEnabled())
                design->Execute();
            else
                ShowMsgBox(this, QStringLiteral("无打印设计权限，请与管理员联系。"), QStringLiteral("提示"), MB_OK, 0);
        }
        return false;
    }
    // Made once and reused; as a child of the form it is deleted with it.
    if (!PrintDialog)
        PrintDialog = new TvqPrintDialog(this);
    PrintDialog->TemplateNames = names;
    if (!PrintDialog->Execute() || !t->LoadFromTable(PrintDialog->ChosenTemplateName))
        return false;
    PrintTextRows = t->IfPrintText;
    BuildPrintData();
    t->OpenData(QString());
    return true;
}

// Prints the current template and then records the print. Without a printer nothing is printed or
// recorded, and without a data module the print goes ahead unrecorded.
void TvqReportFormExtend::printTemplateNow()
{
    TvqDM* dm = DataModule();
    std::unique_ptr<QPrinter> printer = AcquirePrinter(this);
    if (!printer || !PrintTemplate)
        return;
    printer->setDocName(Caption());
    print::RenderTemplate(*PrintTemplate, *printer);
    if (dm)
        checks::AddPrintRecord(PrintStyle(), QString(), dm->LoginInfo.HandlerNo,
                               BusinessClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), &dm->DBConn);
}

// Shows the chosen template in a preview dialog; no print record is added here.
void TvqReportFormExtend::PreviewReport()
{
    const bool chosen = choosePrintTemplate(true);
    if (chosen) {
        TvqDM* dm = DataModule();
        PrintTemplate->SetPermitInfo(PrintStyle(), QString(), dm ? dm->LoginInfo.HandlerNo : QString(), BusinessClock::now().serial());
        QDialog preview(this);
        preview.setObjectName(QStringLiteral("PrintPreview"));
        preview.setWindowTitle(QStringLiteral("打印预览"));
        QPrinter printer(QPrinter::HighResolution);
        print::ApplyTemplatePaper(*PrintTemplate, printer);
        auto* widget = new QPrintPreviewWidget(&printer, &preview);
        widget->setObjectName(QStringLiteral("PreviewWidget"));
        // The widget asks for the pages whenever it needs them, possibly more than once, so the
        // template must stay alive until the dialog is closed.
        connect(widget, &QPrintPreviewWidget::paintRequested, &preview, [this](QPrinter* p) {
            QPainter painter(p);
            print::RenderTemplate(*PrintTemplate, painter, *p);
        });
        (new QVBoxLayout(&preview))->addWidget(widget);
        preview.resize(720, 900);
        // A set RunPreview handler takes the place of the modal loop and receives the finished
        // dialog.
        if (RunPreview)
            RunPreview(preview);
        else
            preview.exec();
    }
    PrintTemplate.reset(); // a preview leaves no template behind
}

void TvqReportFormExtend::PrintReport()
{
    if (choosePrintTemplate(false))
        printTemplateNow();
    // Dropped even if nothing was printed, so that the next print starts from a newly made
    // template.
    PrintTemplate.reset();
}

} // namespace orvia
