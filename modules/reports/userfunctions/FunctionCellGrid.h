#pragma once
// The grid of function cells a form lays out (TAF151 the grid, TAF152 the
// cells): its size and gaps give the preview's size and each cell's place,
// with margins of 5 pixels; a cell shows its caption and, in brackets, the
// name of its function.

#include <QRect>
#include <QSize>
#include <QString>

namespace orvia::modules::userfunctions {

struct TFunctionCellGrid {
    static constexpr int Margin = 5;
    // The first layout of a form without one: 25 high, 120 wide, gaps of 5, white (BGR).
    static TFunctionCellGrid Defaults() { return {0, 0, 25, 120, 5, 5, 0xFFFFFF}; }

    int RowNum = 0, ColNum = 0;
    int RowHeight = 0, ColHeight = 0; // ColHeight is the width of a cell
    int RowSB = 0, ColSB = 0;
    int BackdropColor = 0xFFFFFF; // a Windows colour value (BGR)

    QSize PreviewSize() const;
    // Row and column from 1.
    QRect CellRect(int row, int column) const;
    bool Holds(int row, int column) const { return row >= 1 && column >= 1 && row <= RowNum && column <= ColNum; }
    // Whether a save after `saved` shrinks it (and may drop cells with their functions).
    bool ShrinksFrom(const TFunctionCellGrid& saved) const { return RowNum < saved.RowNum || ColNum < saved.ColNum; }
    static QString CellCaption(const QString& text, const QString& functionName);
};

} // namespace orvia::modules::userfunctions
