#pragma once
// The grid the menu modules lay their items out in: columns of equal width
// between the two margins, the last of a row 5 pixels narrower, every row
// after the first starting 5 pixels further in. Widths follow the panel,
// tops stay where the build put them.

#include <QList>

class QWidget;

namespace orvia {

struct TMenuItemGrid {
    static constexpr int Margin = 75;
    static constexpr int RowIndent = Margin + 5;

    int Columns = 0; // 0 reads as 4

    int columns() const { return Columns > 0 ? Columns : 4; }
    int ColumnWidth(int panelWidth) const { return (panelWidth - 2 * Margin) / columns(); }
    // Places the items from `top` for a panel of `panelWidth`; answers the top
    // of the last row (`top` for no items).
    int Place(const QList<QWidget*>& items, int top, int panelWidth) const;
    // Gives the items the column width of the new panel width, row by row
    // from the first item's left.
    void Refit(const QList<QWidget*>& items, int panelWidth) const;
};

} // namespace orvia
