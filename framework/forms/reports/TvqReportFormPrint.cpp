// Printing a report through a static template: the rows of the active page
// as a print dataset, a first template made from the grid and the query
// page, the template chosen among those stored for the report's code, the
// preview, the print and its print record.

#include "framework/forms/reports/TvqReportFormExtend.h"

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
#include "platform/ui/Action.h"
#include "framework/forms/MessageRoutines.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDialog>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvia {

namespace {

bool wholeNumber(const QString& name)
{
    bool ok = false;
    name.toLongLong(&ok);
    return ok;
}

} // namespace

QString TvqReportFormExtend::PrintStyle() const
{
    const TBillClassEntry* entry = FindBillClassByClass(this);
    return entry ? entry->key : LogBlKindNo;
}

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

void TvqReportFormExtend::BuildPrintData()
{
    TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    if (!node || !node->ReportData())
        return;
    const std::vector<TRecordNode*> shown = node->VisibleNodes();
    PrintData.Close();
    while (PrintData.FieldCount() > 0)
        PrintData.RemoveField(PrintData.Fields(PrintData.FieldCount() - 1));
    PrintData.FieldDefs().Clear();
    for (int i = 0; i < GridConnect.FieldCount(); ++i) {
        const TField& f = GridConnect.Fields(i);
        PrintData.FieldDefs().Add(f.FieldName(), f.DataType(), f.Size());
    }
    const bool formatted = FormattedPageActive();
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
        for (const TRecordNode* item : shown) {
            if (PrintData.Eof())
                break;
            const auto* reportItem = dynamic_cast<const TReportItem*>(item);
            PrintData.Edit();
            PrintData.FieldByName(QStringLiteral("ReportItemNo")).SetValue(Variant(reportItem ? reportItem->ReportItemNo : QString()));
            PrintData.Post();
            PrintData.Next();
        }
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
        to->SetVisible(from.Visible() && (!column || column->Visible()));
        if (column) {
            to->SetDisplayLabel(column->Title().section(QLatin1Char('|'), -1));
            to->SetDisplayFormat(column->DisplayFormat().isEmpty() ? from.DisplayFormat() : column->DisplayFormat());
        }
    }
    PrintData.First();
    if (PrintTemplate && !formatted)
        PrintTemplate->BindDetail(PrintData);
}

print::TStaticTemplate* TvqReportFormExtend::GetPrintTemplate()
{
    if (PrintTemplate)
        return PrintTemplate.get();
    TvqDM* dm = DataModule();
    auto made = std::make_unique<print::TStaticTemplate>(dm ? &dm->DBConn : nullptr);
    made->BlStyle = PrintStyle();
    made->ConditionPanel = TabSheet1;
    made->OnFill = [this](print::TStaticTemplate& t) { BindPrintTable(t); };
    PrintTemplate = std::move(made);
    return PrintTemplate.get();
}

void TvqReportFormExtend::BindPrintTable(print::TStaticTemplate& printTemplate) { printTemplate.BindDetail(PrintData); }

void TvqReportFormExtend::AddGridToTemplate(print::TStaticTemplate& printTemplate)
{
    const int top = (pcTop->height() * 1000 + 19) / 38 + 1800;
    if (print::TDataTableElement* table = printTemplate.AddGridTable(ReportList, 1000, top, QStringLiteral("统计结果"))) {
        table->TextRef = QStringLiteral("Detail");
        table->AddColumnsFromDataSet(PrintData);
        table->SetDataSet(&PrintData);
    }
}

void TvqReportFormExtend::AddTitleToTemplate(print::TStaticTemplate& printTemplate)
{
    printTemplate.AddControlElements(TabSheet1, 800, 1650);
    auto* title = new print::TCellElement(false);
    title->BottomVisible = true;
    title->FontName = TabSheet1->font().family();
    title->FontSize = 12;
    title->Alignment = 2;
    title->TextContent = Caption();
    title->SetBounds({8000, 1000, 11000, 1500});
    printTemplate.AddElement(title);
}

void TvqReportFormExtend::BuildStaticTemplate(print::TStaticTemplate& printTemplate)
{
    printTemplate.ClearElements();
    AddGridToTemplate(printTemplate);
    AddTitleToTemplate(printTemplate);
    printTemplate.AddDefaultBorder();
    printTemplate.OpenData(QString());
    printTemplate.CheckDetailTable();
}

void TvqReportFormExtend::PrintDesign()
{
    if (!CheckSingleMonth())
        return;
    print::TStaticTemplate* t = GetPrintTemplate();
    TvqPrintDesignForm designer(this);
    designer.SetTemplate(t);
    designer.DefaultTemplateBuilder = [this](print::TBillPrintTemplate&) {
        BuildPrintData();
        BuildStaticTemplate(*PrintTemplate);
    };
    designer.DataOpener = [](print::TBillPrintTemplate& tt) { tt.OpenData(QString()); };
    designer.PrintHandler = [this](print::TBillPrintTemplate&) { printTemplateNow(); };
    BuildPrintData();
    if (!designer.LoadTemplate(designer.GetFirstTemplateName()))
        BuildStaticTemplate(*t);
    t->OpenData(QString());
    designer.Execute();
}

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
            if (design->isVisible() && design->isEnabled())
                design->Execute();
            else
                ShowMsgBox(this, QStringLiteral("无打印设计权限，请与管理员联系。"), QStringLiteral("提示"), MB_OK, 0);
        }
        return false;
    }
    if (!PrintDialog)
        PrintDialog = new TvqPrintDialog(this);
    PrintDialog->TemplateNames = names;
    if (!PrintDialog->Execute() || !t->LoadFromTable(PrintDialog->ChosenTemplateName))
        return false;
    BuildPrintData();
    t->OpenData(QString());
    return true;
}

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
        connect(widget, &QPrintPreviewWidget::paintRequested, &preview, [this](QPrinter* p) {
            QPainter painter(p);
            print::RenderTemplate(*PrintTemplate, painter, *p);
        });
        (new QVBoxLayout(&preview))->addWidget(widget);
        preview.resize(720, 900);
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
    PrintTemplate.reset();
}

} // namespace orvia
