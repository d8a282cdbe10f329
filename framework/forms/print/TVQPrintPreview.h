#pragma once
// "打印预览": the pages of a template (or of a page painter) with their
// thumbnails, the zoom entries, page setup, and "打印" under the print permit
// rule of the template's kind. Opened maximized; the opener fills it, shows
// it and takes back the prints left.
//
// A static or document template prints as long as prints are left (-1: no
// limit) and its one bill number is not refused a permit; the user picks the
// pages, and the print is recorded. Any other kind prints through its
// PrintHandler (the bill forms' rule); without one the button does nothing.

#include "platform/core/DateTime.h"

#include <QDialog>
#include <QPrinter>
#include <functional>

class QComboBox;
class QPrintPreviewWidget;

namespace orvia {

class TADOConnection;
namespace print {
class TPrintTemplate;
}

class TVQPrintPreview : public QDialog {
    Q_OBJECT
public:
    explicit TVQPrintPreview(QWidget* parent = nullptr);
    // The page widgets go before the printer they draw on.
    ~TVQPrintPreview() override;

    // Shows the template (not owned) and draws it; nothing when it is shown already.
    void SetTemplate(print::TPrintTemplate* printTemplate);
    print::TPrintTemplate* Template() const { return m_template; }
    // Draws the pages anew on the template's paper.
    void Redraw();
    void ApplyZoom(int index);
    // "页面设置": the dialog's paper and orientation become the template's, and the pages are drawn again.
    void PageSetup();
    // "打印".
    void Print();
    // The pages to print, asked with the page-range dialog; false when cancelled.
    bool ChoosePages(int& first, int& last);
    // The pages first..last on the printer as one job "单据打印".
    void PrintPages(QPrinter& printer, int first, int last);

    // What a template's Preview() and Print() run (registered with the templates):
    // the window shown modally, or all pages printed through an unseen one.
    static void Serve(print::TPrintTemplate& printTemplate, bool show);
    // Answers the shown window in place of the user (tests); none: exec().
    static void SetWindowRunner(std::function<int(TVQPrintPreview&)> runner);

    QPrintPreviewWidget* Preview() const { return m_preview; }
    QPrintPreviewWidget* Thumbnails() const { return m_thumbnails; }
    QComboBox* ZoomBox() const { return m_zoom; }
    QPrinter& Printer() { return m_printer; }

    // What is drawn without a template (a bill's plain layout), page after page.
    std::function<void(QPainter&, QPrinter&)> PagePainter;
    // "打印" for templates of other kinds.
    std::function<void(TVQPrintPreview&)> PrintHandler;

    // The permit rule's data, handed over by the opener.
    int RemainingPrints = -1;
    QString BlKindNo, BlNos, HandlerNo;
    DateTime PrintTime;
    // Where the permits are kept; none: the data module's connection.
    TADOConnection* Connection = nullptr;

private:
    void paintPages(QPrinter& printer, int first, int last);
    void printStatic();

    // Each page widget draws on a printer of its own: a preview keeps the pages
    // its printer recorded, which the other widget's drawing would free.
    QPrinter m_printer, m_thumbPrinter;
    void followPaper();
    print::TPrintTemplate* m_template = nullptr;
    QPrintPreviewWidget* m_preview = nullptr;
    QPrintPreviewWidget* m_thumbnails = nullptr;
    QComboBox* m_zoom = nullptr;
};

} // namespace orvia
