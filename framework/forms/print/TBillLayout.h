#pragma once
// The plain layout of a bill until print templates are designed for its
// kind: the title, the master fields as "caption: value" pairs and the detail
// grid as a ruled table, over as many pages as the lines need. One function
// draws it, so the preview, the printer and a PDF show the same pages.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace orvia {

struct TBillLayoutData {
    QString Title;
    std::vector<std::pair<QString, QString>> MasterFields; // caption, shown value
    QStringList Columns;                                   // titles of the detail columns
    std::vector<QStringList> Rows;                         // shown values, one list per line
    QString Footer;                                        // printed under the table (who, when)
};

// Draws the bill on the device's pages (the device must be opened by the
// painter); returns the number of pages drawn.
int PaintBillLayout(QPainter& painter, QPagedPaintDevice& device, const TBillLayoutData& bill);

} // namespace orvia
