/*
 * Paints a bill from top to bottom with one running y position: title, master fields, ruled table,
 * footer. Font metrics are taken for the target device, so all distances are in its own units. A
 * page break in the table repeats the heading row. The caller supplies an active painter, whose
 * viewport gives the page size.
 */
#include "framework/forms/print/TBillLayout.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

namespace orvia {

namespace {

// Column widths in proportion to the longest text of each column.
std::vector<int> columnWidths(const QFontMetrics& fm, const TBillLayoutData& bill, int total)
{
    std::vector<int> want(size_t(bill.Columns.size()), 0);
    for (int c = 0; c < bill.Columns.size(); ++c) {
        want[size_t(c)] = fm.horizontalAdvance(bill.Columns[c]);
        // A row may have fewer cells than there are columns; the missing ones do not count here
        // and are drawn empty.
        for (const QStringList& row : bill.Rows)
            if (c < row.size()) want[size_t(c)] = std::max(want[size_t(c)], fm.horizontalAdvance(row[c]));
        want[size_t(c)] += fm.averageCharWidth() * 2;
    }
    int sum = 0;
    for (int w : want) sum += w;
    // Guards the division below.
    if (sum <= 0) return want;
    // Wants of 100 and 200 on a total of 1000 give 333 and 666: rounding down keeps the table
    // within the area. The 64-bit product avoids overflow at high resolutions.
    for (int& w : want) w = int(qint64(w) * total / sum);
    return want;
}

} // namespace

int PaintBillLayout(QPainter& painter, QPagedPaintDevice& device, const TBillLayoutData& bill)
{
    const QRect page = painter.viewport();
    // One twentieth of the page width, used on all four sides.
    const int margin = page.width() / 20;
    const QRect area = page.adjusted(margin, margin, -margin, -margin);
    // A Latin face first (its digits and letters stay searchable text in a
    // PDF); Chinese characters fall back to the system's CJK face.
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setStyleHint(QFont::SansSerif);
    body.setPointSizeF(10);
    QFont title = body;
    title.setPointSizeF(16);
    title.setBold(true);

    int pages = 1;
    int y = area.top();
    // Only the position and the count are reset; the painter keeps its font, and the caller
    // redraws any heading.
    const auto newPage = [&] {
        device.newPage();
        ++pages;
        y = area.top();
    };
    painter.setFont(title);
    const QFontMetrics tm(title, &device); // in the device's own resolution
    painter.drawText(QRect(area.left(), y, area.width(), tm.height() * 2), Qt::AlignHCenter | Qt::AlignVCenter, bill.Title);
    y += tm.height() * 2;

    painter.setFont(body);
    const QFontMetrics fm(body, &device);
    const int line = fm.height() * 3 / 2;
    // Master fields two to a line.
    const int half = area.width() / 2;
    for (size_t i = 0; i < bill.MasterFields.size(); ++i) {
        const auto& [caption, value] = bill.MasterFields[i];
        const int x = area.left() + (i % 2 ? half : 0);
        painter.drawText(QRect(x, y, half, line), Qt::AlignLeft | Qt::AlignVCenter, caption + QStringLiteral("：") + value);
        // Moves down after the right-hand field, or after a last field standing alone on the left:
        // three fields take two lines.
        if (i % 2 || i + 1 == bill.MasterFields.size()) y += line;
    }
    y += line / 2;

    if (!bill.Columns.isEmpty()) {
        const std::vector<int> widths = columnWidths(fm, bill, area.width());
        const auto drawRow = [&](const QStringList& cells, bool head) {
            int x = area.left();
            // The font is set for every row, because a heading redrawn after a page break leaves
            // the painter bold.
            QFont f = body;
            f.setBold(head);
            painter.setFont(f);
            for (int c = 0; c < bill.Columns.size(); ++c) {
                const QRect cell(x, y, widths[size_t(c)], line);
                painter.drawRect(cell);
                painter.drawText(cell.adjusted(fm.averageCharWidth() / 2, 0, -fm.averageCharWidth() / 2, 0),
                                 (head ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                                 c < cells.size() ? cells[c] : QString());
                x += widths[size_t(c)];
            }
            y += line;
        };
        drawRow(bill.Columns, true);
        for (const QStringList& row : bill.Rows) {
            // Checked before drawing, so a row is never split between pages.
            if (y + line > area.bottom()) {
                newPage();
                drawRow(bill.Columns, true);
            }
            drawRow(row, false);
        }
        // The last row drawn may have been the heading, and the footer must not be bold.
        painter.setFont(body);
    }
    if (!bill.Footer.isEmpty()) {
        if (y + line > area.bottom()) newPage();
        y += line / 2;
        painter.drawText(QRect(area.left(), y, area.width(), line), Qt::AlignRight | Qt::AlignVCenter, bill.Footer);
    }
    return pages;
}

} // namespace orvia
