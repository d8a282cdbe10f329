/*
 * Chooses between a PDF file and the print dialog, and between the system's printer names and a
 * substituted list. Both overrides are process-wide and stay until they are set again.
 */
#include "framework/forms/print/PrintTarget.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace orvia {

namespace {

QString& pdfPath()
{
    static QString path;
    return path;
}

} // namespace

void SetPrintToPdf(const QString& path) { pdfPath() = path; }

const QString& PrintToPdfPath() { return pdfPath(); }

namespace {

std::function<QStringList()>& printerList()
{
    static std::function<QStringList()> list;
    return list;
}

} // namespace

void SetPrinterList(std::function<QStringList()> list) { printerList() = std::move(list); }

// An empty function counts as no override.
QStringList InstalledPrinters() { return printerList() ? printerList()() : QPrinterInfo::availablePrinterNames(); }

std::unique_ptr<QPrinter> AcquirePrinter(QWidget* parent)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    if (!pdfPath().isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath());
        return printer;
    }
    // The dialog works on this printer object, so the user's choices are already in it when it is
    // returned.
    QPrintDialog dialog(printer.get(), parent);
    dialog.setWindowTitle(QStringLiteral("打印"));
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return printer;
}

} // namespace orvia
