#include "framework/print/TTemplatePages.h"

#include "framework/print/TPrintTemplate.h"
#include "platform/core/Exceptions.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace orvia::print {

namespace {

// The device's pages, of which only those in the range are drawn: the
// others are rendered under an empty clip and take no page of the device.
class DevicePages : public TTemplatePages {
public:
    DevicePages(QPagedPaintDevice& device, QPainter& painter, int first, int last)
        : m_device(device), m_painter(painter), m_first(first), m_last(last)
    {
        enter();
    }
    void NewPage() override
    {
        ++m_count;
        enter();
    }
    int PageCount() const override { return m_count; }

private:
    void enter()
    {
        const bool shown = m_count >= m_first && m_count <= m_last;
        if (shown) {
            if (m_deviceUsed) m_device.newPage();
            m_deviceUsed = true;
            m_painter.setClipping(false);
        } else {
            m_painter.setClipRect(QRect(0, 0, 0, 0));
        }
    }
    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    int m_first, m_last;
    int m_count = 1;
    bool m_deviceUsed = false;
};

} // namespace

void ApplyTemplatePaper(const TPrintTemplate& t, QPrinter& printer)
{
    // The paper is given upright and turned by the orientation, so that a
    // landscape template's width (the longer side) stays its width.
    const bool sized = t.PaperWidth > 0 && t.PaperHeight > 0;
    if (sized)
        printer.setPageSize(QPageSize(QSizeF(std::min(t.PaperWidth, t.PaperHeight) / 100.0, std::max(t.PaperWidth, t.PaperHeight) / 100.0),
                                      QPageSize::Millimeter));
    else
        printer.setPageSize(QPageSize(QPageSize::A4));
    const bool landscape = sized ? t.PaperWidth > t.PaperHeight : t.Orientation == 1;
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
}

int RenderTemplate(TPrintTemplate& t, QPainter& painter, QPagedPaintDevice& device, int firstPage, int lastPage)
{
    painter.save();
    DevicePages pages(device, painter, firstPage, lastPage);
    t.SetPages(&pages);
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
