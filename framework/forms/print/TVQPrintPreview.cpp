/*
 * Shows a template's pages in a large preview with thumbnails beside it, and prints them.
 * Templates reach the window through Serve, which copies the permit data in, sets the template and
 * either runs the window or prints straight away. Preview widgets and real printers all draw
 * through paintPages, which ignores drawing failures on screen but throws them when printing. The
 * Print button splits by template kind: static ones pass the print limit, the permit check and the
 * page choice, others go to PrintHandler.
 */
#include "framework/forms/print/TVQPrintPreview.h"

#include "framework/data/checks/PrintPermits.h"
#include "framework/forms/print/DialogRunner.h"
#include "framework/forms/print/PreviewZoom.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TPageBetweenDlg.h"
#include "framework/forms/print/TPageSetupDlg.h"
#include "framework/print/TStaticTemplate.h"
#include "framework/print/TTemplatePages.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

std::function<int(TVQPrintPreview&)>& windowRunner()
{
    static std::function<int(TVQPrintPreview&)> runner;
    return runner;
}

// Every template previews and prints through this window.
[[maybe_unused]] const bool served = [] {
    // Runs while this unit's statics are initialised; the flag exists only to give the call a
    // place to happen.
    print::TPrintTemplate::SetPreviewService(&TVQPrintPreview::Serve);
    return true;
}();

} // namespace

void TVQPrintPreview::SetWindowRunner(std::function<int(TVQPrintPreview&)> runner) { windowRunner() = std::move(runner); }

void TVQPrintPreview::Serve(print::TPrintTemplate& printTemplate, bool show)
{
    TVQPrintPreview window(QApplication::activeWindow());
    // The permit data is copied before the template is set, so the window is complete by its first
    // drawing.
    window.RemainingPrints = printTemplate.PrintsLeft;
    window.BlKindNo = printTemplate.PermitBillKind;
    window.BlNos = printTemplate.PermitBillNos;
    window.HandlerNo = printTemplate.PermitOperator;
    window.PrintTime = DateTime(printTemplate.PermitTime);
    window.SetTemplate(&printTemplate);
    if (show) {
        RunDialog(window, windowRunner());
        // The window counts down its own copy, so the rest is handed back once it closes.
        printTemplate.PrintsLeft = window.RemainingPrints;
        return;
    }
    std::unique_ptr<QPrinter> printer = AcquirePrinter(window.parentWidget());
    // The huge last page means "to the end". A failure to print is thrown on to the caller.
    if (printer) window.PrintPages(*printer, 1, 1 << 30);
}

TVQPrintPreview::TVQPrintPreview(QWidget* parent) : QDialog(parent), m_printer(QPrinter::HighResolution), m_thumbPrinter(QPrinter::ScreenResolution)
{
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("缩放比例："), this));
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cbxZoom"));
    FillZoomBox(*m_zoom);
    bar->addWidget(m_zoom);
    auto* setup = new QPushButton(QStringLiteral("页面设置"), this);
    setup->setObjectName(QStringLiteral("btnPageSetup"));
    auto* print = new QPushButton(QStringLiteral("打印"), this);
    print->setObjectName(QStringLiteral("btnPrint"));
    for (QPushButton* b : {setup, print}) {
        // Keeps Enter from pressing one of these buttons, as a dialog would otherwise make them
        // default candidates.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch();
    layout->addLayout(bar);
    auto* pages = new QHBoxLayout;
    m_thumbnails = new QPrintPreviewWidget(&m_thumbPrinter, this);
    m_thumbnails->setObjectName(QStringLiteral("Thumbnails"));
    m_thumbnails->setFixedWidth(120);
    m_thumbnails->setZoomMode(QPrintPreviewWidget::FitToWidth);
    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("PrintPreview"));
    pages->addWidget(m_thumbnails);
    pages->addWidget(m_preview, 1);
    layout->addLayout(pages, 1);
    // Each widget passes its own printer, by which paintPages knows it is drawing for the screen.
    for (QPrintPreviewWidget* w : {m_preview, m_thumbnails})
        connect(w, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { paintPages(*p, 1, 1 << 30); });
    // This signal comes only from the user's choice, not from changes made by code.
    connect(m_zoom, &QComboBox::activated, this, [this](int index) { ApplyZoom(index); });
    connect(setup, &QPushButton::clicked, this, [this] { PageSetup(); });
    connect(print, &QPushButton::clicked, this, [this] { Print(); });
    resize(900, 1000);
    setWindowState(Qt::WindowMaximized);
}

TVQPrintPreview::~TVQPrintPreview()
{
    // Members are destroyed before the base class deletes its child widgets, so without these
    // lines the printers would go first.
    delete m_preview;
    delete m_thumbnails;
}

void TVQPrintPreview::paintPages(QPrinter& printer, int first, int last)
{
    // A template that cannot be drawn shows empty pages; printing it says
    // why, and so does a printer (or file) that takes no pages: the job must
    // not count as printed.
    const bool shown = &printer == &m_printer || &printer == &m_thumbPrinter;
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (shown) return;
        throw Exception(QStringLiteral("打印机无法打印，单据未打印。"));
    }
    try {
        if (m_template)
            print::RenderTemplate(*m_template, painter, printer, first, last);
        else if (PagePainter)
            PagePainter(painter, printer);
    } catch (const Exception&) {
        // On screen the error is dropped and painting still ends below; for a real printer it
        // leaves at once, and the painter's destructor ends the job.
        if (!shown) throw;
    }
    if (!painter.end() && !shown) throw Exception(QStringLiteral("打印未完成，单据未打印。"));
}

void TVQPrintPreview::SetTemplate(print::TPrintTemplate* printTemplate)
{
    // Null is let through even when nothing was set, so a window drawn by PagePainter can be
    // refreshed this way.
    if (printTemplate == m_template && printTemplate) return;
    m_template = printTemplate;
    Redraw();
}

void TVQPrintPreview::followPaper() { m_thumbPrinter.setPageLayout(m_printer.pageLayout()); }

void TVQPrintPreview::Redraw()
{
    // The order matters: the paper goes to the main printer, then to the thumbnails' printer, and
    // only then are both previews laid out.
    if (m_template) print::ApplyTemplatePaper(*m_template, m_printer);
    followPaper();
    m_preview->updatePreview();
    m_thumbnails->updatePreview();
}

void TVQPrintPreview::ApplyZoom(int index) { ApplyZoomEntry(*m_preview, *m_zoom, index); }

void TVQPrintPreview::PageSetup()
{
    TPageSetupDlg dialog(m_printer, this);
    if (!dialog.Execute()) return;
    if (m_template) {
        const QRectF paper = m_printer.pageLayout().fullRect(QPageLayout::Millimeter);
        // The choice is stored in the template before Redraw, which puts the template's paper back
        // on the printer.
        m_template->Orientation = m_printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
        // Stored in hundredths of a millimetre, with the orientation already applied: A4 upright
        // gives 21000 by 29700, landscape 29700 by 21000.
        m_template->PaperWidth = qRound(paper.width() * 100);
        m_template->PaperHeight = qRound(paper.height() * 100);
    }
    Redraw();
}

bool TVQPrintPreview::ChoosePages(int& first, int& last)
{
    TPageBetweenDlg range(this);
    // A preview without pages reports 0; the range dialog is then offered page 1 of 1.
    range.Setup(std::max(m_preview->pageCount(), 1), std::max(m_preview->currentPage(), 1));
    if (!range.Execute()) return false;
    range.GetRange(first, last);
    return true;
}

void TVQPrintPreview::PrintPages(QPrinter& printer, int first, int last)
{
    printer.setDocName(QStringLiteral("单据打印"));
    if (m_template) print::ApplyTemplatePaper(*m_template, printer);
    paintPages(printer, first, last);
}

void TVQPrintPreview::Print()
{
    // The cast gives null for a missing template too, so that case also goes to PrintHandler.
    if (dynamic_cast<print::TStaticTemplate*>(m_template)) {
        printStatic();
        return;
    }
    if (PrintHandler) PrintHandler(*this);
}

// A static or document template: as long as prints are left and its bill may
// print; the permit is taken on the server only for the pages chosen.
void TVQPrintPreview::printStatic()
{
    // -1 means no limit; 0 and every other value below 1 are refused.
    if (RemainingPrints != -1 && RemainingPrints < 1) {
        messageBox(this, QStringLiteral("您的打印许可已经用完!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const auto refused = [this] {
        messageBox(this, QStringLiteral("单据") + BlNos + QStringLiteral("已经被限制。\n请获得打印许可后，再打印。"), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION);
    };
    // Asked early, so that the user does not choose pages and a printer for a bill that is refused
    // anyway.
    if (!checks::IsPrintAdmitted(BlKindNo, BlNos, Connection)) {
        refused();
        return;
    }
    // Lays the pages out again first, so the range dialog gets the current page count.
    Redraw();
    int first = 1, last = 1;
    if (!ChoosePages(first, last)) return;
    std::unique_ptr<QPrinter> printer = AcquirePrinter(this);
    if (!printer) return;
    try {
        // Claimed only after both dialogs, so cancelling either takes no permit. The claim may
        // still be refused here, although the check above passed.
        checks::TPrintClaim claim(BlKindNo, {BlNos}, Connection);
        if (!claim.Refused().isEmpty()) {
            refused();
            return;
        }
        PrintPages(*printer, first, last);
        const DateTime when = PrintTime.serial() == 0 ? BusinessClock::now() : PrintTime;
        // Reached only when PrintPages did not throw, so a failed job is never confirmed. A
        // PrintTime of zero counts as not given and the business clock is used.
        claim.Confirm(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    } catch (const Exception& e) {
        messageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Cancelled, refused and failed prints return earlier and cost nothing. Without the test, -1
    // would become -2, which the check at the top refuses.
    if (RemainingPrints != -1) --RemainingPrints;
}

} // namespace orvia
