#pragma once
// Where the bill forms print: the printer the user picks in the print
// dialog, or, while a PDF file is set (tests, "print to file"), that file
// without a dialog.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace orvia {

// An empty path gives the dialog back.
void SetPrintToPdf(const QString& path);
const QString& PrintToPdfPath();
// The names of the printers installed; a test may stand in its own list
// (none given back: the system's list).
QStringList InstalledPrinters();
void SetPrinterList(std::function<QStringList()> list);
// A printer ready to print on, or none when the user cancelled the dialog.
std::unique_ptr<QPrinter> AcquirePrinter(QWidget* parent);

} // namespace orvia
