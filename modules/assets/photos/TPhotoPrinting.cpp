/*
 * Prints a card's information panel through templates stored under the card's code. Preview and
 * Print both go through chooseTemplate, which returns a loaded template with its data open, or
 * null when there is nothing to go on with; Design edits a template and can print from the
 * designer. Each run makes its own template from what SetUp handed over, so SetUp has to come
 * first.
 */
#include "modules/assets/photos/TPhotoPrinting.h"

#include "framework/data/checks/PrintPermits.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TvqPrintDesignForm.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TStaticTemplate.h"
#include "framework/print/TTemplatePages.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/DataSet.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QDialog>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

namespace orvia::modules::assets {

TPhotoPrinting::TPhotoPrinting(TvqRootForm& owner) : m_owner(owner) {}

TPhotoPrinting::~TPhotoPrinting() = default;

void TPhotoPrinting::SetUp(TDataSet* data, QWidget* panel, const QString& code, const QString& title)
{
    // The data set is kept as a plain pointer and must outlive its use here, while the panel is a
    // QPointer that turns null when the widget dies. IsSetUp asks only for panel and code, so a
    // card may pass no data set.
    m_data = data;
    m_panel = panel;
    m_code = code;
    m_title = title;
}

std::unique_ptr<print::TStaticTemplate> TPhotoPrinting::makeTemplate() const
{
    TvqDM* dm = m_owner.DataModule();
    auto made = std::make_unique<print::TStaticTemplate>(dm ? &dm->DBConn : nullptr);
    made->BlStyle = m_code;
    made->SetSourcePanel(m_panel);
    // The callback holds this object's pointer, so the template must not outlive it. The data set
    // is tested when the template fills, not when it is made, so one opened in between is still
    // bound.
    made->OnFill = [this](print::TStaticTemplate& t) {
        if (m_data && m_data->Active()) t.BindDetail(*m_data);
    };
    return made;
}

void TPhotoPrinting::BuildDefaultTemplate(print::TStaticTemplate& printTemplate) const
{
    // Clearing first lets the designer ask for the default again without doubling its cells.
    printTemplate.ClearElements();
    printTemplate.AddControlElements(m_panel, 800, 1650, true);
    auto* title = new print::TCellElement(false);
    title->FontName = m_panel ? m_panel->font().family() : QString();
    title->FontSize = 12;
    title->Alignment = 2;
    title->TextContent = m_title;
    title->SetBounds({8000, 1000, 11000, 1500});
    printTemplate.AddElement(title);
    printTemplate.AddDefaultBorder();
    printTemplate.Refresh();
}

void TPhotoPrinting::Design()
{
    if (!IsSetUp()) return;
    // Declared before the designer so that it is destroyed after it: the designer and its handlers
    // all work on this one template.
    std::unique_ptr<print::TStaticTemplate> t = makeTemplate();
    TvqPrintDesignForm designer(&m_owner);
    designer.SetTemplate(t.get());
    designer.DefaultTemplateBuilder = [this, &t](print::TBillPrintTemplate&) {
        BuildDefaultTemplate(*t);
        t->OpenData(QString());
    };
    designer.DataOpener = [](print::TBillPrintTemplate& opened) { opened.OpenData(QString()); };
    designer.PrintHandler = [this, &t](print::TBillPrintTemplate&) { printNow(*t); };
    designer.PrintLabelBox()->setVisible(false);
    // With no first template that loads, the design starts from the default. The data is opened
    // afterwards in both cases.
    if (!designer.LoadTemplate(designer.GetFirstTemplateName())) BuildDefaultTemplate(*t);
    t->OpenData(QString());
    designer.Execute();
}

std::unique_ptr<print::TStaticTemplate> TPhotoPrinting::chooseTemplate()
{
    if (!IsSetUp()) return nullptr;
    std::unique_ptr<print::TStaticTemplate> t = makeTemplate();
    const QStringList names = t->GetTemplateNames(false);
    if (names.isEmpty()) {
        // An unset DesignAllowed counts as a refusal. Even after designing, null is returned, so
        // the user has to choose preview or print again.
        if (DesignAllowed && DesignAllowed()) Design();
        else messageBox(&m_owner, QStringLiteral("该单无任何打印套板，请与管理员联系。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    TvqPrintDialog choice(&m_owner);
    choice.TemplateNames = names;
    // A cancelled choice and a template that fails to load end the same way, with null and no data
    // opened.
    if (!choice.Execute() || !t->LoadFromTable(choice.ChosenTemplateName)) return nullptr;
    t->OpenData(QString());
    return t;
}

void TPhotoPrinting::printNow(print::TStaticTemplate& printTemplate)
{
    std::unique_ptr<QPrinter> printer = AcquirePrinter(&m_owner);
    // Without a printer nothing is rendered and no print record is written.
    if (!printer) return;
    printer->setDocName(m_title);
    print::RenderTemplate(printTemplate, *printer);
    if (TvqDM* dm = m_owner.DataModule())
        checks::AddPrintRecord(m_code, QString(), dm->LoginInfo.HandlerNo, BusinessClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                               &dm->DBConn);
}

void TPhotoPrinting::Preview()
{
    std::unique_ptr<print::TStaticTemplate> t = chooseTemplate();
    if (!t) return;
    TvqDM* dm = m_owner.DataModule();
    // The preview writes no print record itself; it gives the template the code, the user and the
    // time.
    t->SetPermitInfo(m_code, QString(), dm ? dm->LoginInfo.HandlerNo : QString(), BusinessClock::now().serial());
    QDialog preview(&m_owner);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(QStringLiteral("打印预览"));
    QPrinter printer(QPrinter::HighResolution);
    print::ApplyTemplatePaper(*t, printer);
    auto* widget = new QPrintPreviewWidget(&printer, &preview);
    widget->setObjectName(QStringLiteral("PreviewWidget"));
    // The widget can ask for painting more than once, so each request draws the whole template
    // with a fresh painter. Capturing t by reference holds because the preview is over before this
    // method returns.
    QObject::connect(widget, &QPrintPreviewWidget::paintRequested, &preview, [&t](QPrinter* p) {
        QPainter painter(p);
        print::RenderTemplate(*t, painter, *p);
    });
    (new QVBoxLayout(&preview))->addWidget(widget);
    preview.resize(720, 900);
    if (RunPreview) RunPreview(preview);
    else preview.exec();
}

void TPhotoPrinting::Print()
{
    if (std::unique_ptr<print::TStaticTemplate> t = chooseTemplate()) printNow(*t);
}

} // namespace orvia::modules::assets
