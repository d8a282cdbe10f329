#include "framework/print/TTemplatePages.h"

#include "framework/print/TPrintTemplate.h"
#include "platform/core/Exceptions.h"

#include <QPainter>
#include <QPrinter>

namespace orvia::print {

namespace {

class DevicePages : public TTemplatePages {
public:
    explicit DevicePages(QPagedPaintDevice& device) : m_device(device) {}
    void NewPage() override
    {
        m_device.newPage();
        ++m_count;
    }
    int PageCount() const override { return m_count; }

private:
    QPagedPaintDevice& m_device;
    int m_count = 1;
};

} // namespace

void ApplyTemplatePaper(const TPrintTemplate& t, QPrinter& printer)
{
    if (t.PaperWidth > 0 && t.PaperHeight > 0)
        printer.setPageSize(QPageSize(QSizeF(t.PaperWidth / 100.0, t.PaperHeight / 100.0), QPageSize::Millimeter));
    else
        printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(t.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
}

int RenderTemplate(TPrintTemplate& t, QPainter& painter, QPagedPaintDevice& device)
{
    DevicePages pages(device);
    t.SetPages(&pages);
    painter.save();
    // Template units are 0.01 mm on the paper.
    painter.scale(device.logicalDpiX() / 2540.0, device.logicalDpiY() / 2540.0);
    try {
        t.Prepare(painter, dmPrint);
    } catch (...) {
        painter.restore();
        t.SetPages(nullptr);
        throw;
    }
    painter.restore();
    t.SetPages(nullptr);
    return pages.PageCount();
}

int RenderTemplate(TPrintTemplate& t, QPrinter& printer)
{
    ApplyTemplatePaper(t, printer);
    QPainter painter;
    if (!painter.begin(&printer)) throw Exception(QStringLiteral("打印机无法打印，单据未打印。"));
    const int pages = RenderTemplate(t, painter, printer);
    if (!painter.end()) throw Exception(QStringLiteral("打印未完成，单据未打印。"));
    return pages;
}

} // namespace orvia::print
