#pragma once
// Cell merging: runs of equal values in a column show as one tall cell. The
// first row of a run shows the text, the rows inside it neither text nor the
// line between them, the last row closes the run with its bottom line.
// Columns merge each on its own, or as a hierarchy in which a column's runs
// never cross the run borders of the column before it.
//
//     TVQUnionGrid merge(&grid);
//     merge.Reset();                        // after every (re)load
//     merge.MergeHierarchy("GroupNm,LevelNo");
//     merge.SetActive(true);
//
// Every cell carries a mark: 1 its top line, 2 its bottom line, 4 its text;
// an ordinary cell is 7; a run holds 5 at its start, 0 inside and 2 at its end.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace orvia {

class TDBGrid;
struct TCellParams;

class TVQUnionGrid {
public:
    explicit TVQUnionGrid(TDBGrid* grid);
    // Gives the grid its own cell painting back.
    ~TVQUnionGrid();
    TVQUnionGrid(const TVQUnionGrid&) = delete;
    TVQUnionGrid& operator=(const TVQUnionGrid&) = delete;

    enum : uint8_t { TopLine = 1, BottomLine = 2, CellText = 4, Ordinary = 7 };

    // Every cell of the grid's current rows becomes ordinary.
    void Reset();
    // Shows the merged look (true) or the plain one, keeping the marks.
    void SetActive(bool active);
    bool Active() const { return m_active; }
    // Merges the runs of each listed field (comma text) on its own.
    void MergeColumns(const QString& fields);
    // Merges the runs of the listed fields, each inside the runs of the one before.
    void MergeHierarchy(const QString& fields);
    // Merges rows first to last (counted from 1) of one column (a field
    // position); two different columns or rows out of order are refused
    // with a message.
    void MergeCells(int column, int firstRow, int column2, int lastRow);

    // The mark of a cell (row from 1, column a field position); 7 outside the marks.
    uint8_t Mark(int row, int column) const;

private:
    void mergeRuns(int column);
    void drawCell(TCellParams& params);

    TDBGrid* m_grid;
    std::vector<std::vector<uint8_t>> m_marks; // [row - 1][field position]
    std::function<void(TCellParams&)> m_saved;
    bool m_active = false;
};

} // namespace orvia
