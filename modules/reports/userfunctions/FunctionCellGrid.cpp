/*
 * Turns the grid's counts, cell measures and gaps into pixel sizes and places, and composes a
 * cell's caption.
 */
#include "modules/reports/userfunctions/FunctionCellGrid.h"

#include <algorithm>

namespace orvia::modules::userfunctions {

QSize TFunctionCellGrid::PreviewSize() const
{
    const int columns = std::max(0, ColNum), rows = std::max(0, RowNum);
    // Two columns of 120 with a gap of 5 need 5 + 240 + 5 + 5 = 255; none need 10.
    return {Margin + columns * ColHeight + ColSB * std::max(0, columns - 1) + Margin,
            Margin + rows * RowHeight + RowSB * std::max(0, rows - 1) + Margin};
}

QRect TFunctionCellGrid::CellRect(int row, int column) const
{
    return {Margin + (column - 1) * (ColHeight + ColSB), Margin + (row - 1) * (RowHeight + RowSB), ColHeight, RowHeight};
}

QString TFunctionCellGrid::CellCaption(const QString& text, const QString& functionName)
{
    return functionName.isEmpty() ? text : text + u'(' + functionName + u')';
}

} // namespace orvia::modules::userfunctions
