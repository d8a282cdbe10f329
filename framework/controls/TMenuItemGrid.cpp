/*
 * Computes positions for a row-wise grid of widgets, first from scratch and later for a changed
 * panel width. With four columns, a panel 950 wide gives columns of 200, at 75, 275, 475 and 675.
 */
#include "framework/controls/TMenuItemGrid.h"

#include <QWidget>

namespace orvia {

int TMenuItemGrid::Place(const QList<QWidget*>& items, int top, int panelWidth) const
{
    const int cols = columns();
    const int w = ColumnWidth(panelWidth);
    int x = Margin;
    int y = top;
    for (int i = 1; i <= items.size(); ++i) {
        QWidget* item = items[i - 1];
        item->setGeometry(x, y, i % cols == 0 ? w - 5 : w, item->height());
        x = item->x() + item->width();
        // A full last row opens no further one, so the result stays the top of the last occupied
        // row.
        if (i % cols == 0 && i < items.size()) {
            y += item->height();
            x = RowIndent;
        }
    }
    return y;
}

// Unlike Place, gives every column the full width and starts each row at the same left.
void TMenuItemGrid::Refit(const QList<QWidget*>& items, int panelWidth) const
{
    if (items.isEmpty()) return;
    const int cols = columns();
    const int w = ColumnWidth(panelWidth);
    const int firstLeft = items.first()->x();
    int left = firstLeft;
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0 && i % cols == 0) left = firstLeft;
        items[i]->setGeometry(left, items[i]->y(), w, items[i]->height());
        left += w;
    }
}

} // namespace orvia
