#pragma once
// The pages a template draws on. Printing, the preview and a PDF file all go
// through one kind of pages: a paged device (a printer, which also stands for
// a PDF file) with a painter whose units are the template's 0.01 mm.

#include <QString>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace orvia::print {

class TPrintTemplate;

class TTemplatePages {
public:
    virtual ~TTemplatePages() = default;
    // Starts a new page; the painter stays the same.
    virtual void NewPage() = 0;
    virtual int PageCount() const = 0;
};

// Sets the printer's paper to the template's (A4 when it gives none), with
// the origin at the paper's corner.
void ApplyTemplatePaper(const TPrintTemplate& printTemplate, QPrinter& printer);
// Draws every page of every record of the template on the printer, which the
// painter must not have begun; the number of pages drawn. Raises when the
// printer cannot be painted on.
int RenderTemplate(TPrintTemplate& printTemplate, QPrinter& printer);
// The same on a painter already begun on the device. With a page range only
// the pages from the first to the last (1-based, of all the records' pages)
// reach the device; the number of pages of the whole rendering.
int RenderTemplate(TPrintTemplate& printTemplate, QPainter& painter, QPagedPaintDevice& device, int firstPage = 1,
                   int lastPage = 1 << 30);

} // namespace orvia::print
