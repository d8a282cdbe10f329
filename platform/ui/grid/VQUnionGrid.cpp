/*
 * Merges cells for show only: the merge methods write marks, one byte per row and field, and a
 * cell painting handler hung into the grid reads them to leave out inner lines and repeated text.
 * Reset must size the marks first, since merging rows beyond them has no effect. SetActive swaps
 * the handler in and out and leaves the marks alone.
 */
#include "platform/ui/grid/VQUnionGrid.h"

#include "platform/db/DataSet.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

namespace orvia {

TVQUnionGrid::TVQUnionGrid(TDBGrid* grid) : m_grid(grid), m_saved(grid->OnGetCellParams) {}

TVQUnionGrid::~TVQUnionGrid()
{
    // The handler captures this object, so it must not stay behind in the grid. While the merged
    // look is active, the grid has to outlive this object.
    if (m_active)
        m_grid->OnGetCellParams = m_saved;
}

void TVQUnionGrid::Reset()
{
    m_marks.clear();
    TDataSet* ds = m_grid->DataSet();
    if (!ds || !ds->Active())
        return;
    m_marks.assign(size_t(ds->RecordCount()), std::vector<uint8_t>(size_t(ds->FieldCount()), Ordinary));
}

void TVQUnionGrid::SetActive(bool active)
{
    if (active && !m_active) {
        // Saved anew at each activation, so a handler the grid was given since construction is
        // still called by drawCell.
        m_saved = m_grid->OnGetCellParams;
        m_grid->OnGetCellParams = [this](TCellParams& p) { drawCell(p); };
    } else if (!active && m_active) {
        m_grid->OnGetCellParams = m_saved;
    }
    m_active = active;
    m_grid->viewport()->update();
}

uint8_t TVQUnionGrid::Mark(int row, int column) const
{
    if (row < 1 || row > int(m_marks.size()) || column < 0 || column >= int(m_marks[size_t(row - 1)].size()))
        return Ordinary;
    return m_marks[size_t(row - 1)][size_t(column)];
}

void TVQUnionGrid::drawCell(TCellParams& p)
{
    // The grid's own handler runs first, so that the merge has the last word on the text and the
    // bottom line.
    if (m_saved)
        m_saved(p);
    const TField* f = p.column ? p.column->Field() : nullptr;
    if (!f || p.row < 0)
        return;
    const uint8_t mark = Mark(p.row + 1, f->Index());
    // The grid draws each cell's bottom line; the top line is the row above's.
    p.BottomLine = mark & BottomLine;
    if (!(mark & CellText))
        p.text.clear();
}

void TVQUnionGrid::mergeRuns(int column)
{
    TDataSet* ds = m_grid->DataSet();
    const int rows = std::min(ds->RecordCount(), int(m_marks.size()));
    // A run ends where the field's text changes.
    int start = 1;
    // The extra step past the last row closes the final run. Texts A, A, B give rows 1 and 2 the
    // marks 5 and 2, while the single B keeps the mark it had.
    for (int r = 2; r <= rows + 1; ++r) {
        if (r <= rows && ds->DisplayTextAt(r - 1, column) == ds->DisplayTextAt(start - 1, column))
            continue;
        if (r - 1 > start)
            MergeCells(column, start, column, r - 1);
        start = r;
    }
}

void TVQUnionGrid::MergeColumns(const QString& fields)
{
    TDataSet* ds = m_grid->DataSet();
    if (!ds || !ds->Active())
        return;
    for (const QString& name : fields.split(QLatin1Char(','), Qt::SkipEmptyParts))
        mergeRuns(ds->FieldByName(name.trimmed()).Index());
    m_grid->viewport()->update();
}

void TVQUnionGrid::MergeHierarchy(const QString& fields)
{
    TDataSet* ds = m_grid->DataSet();
    if (!ds || !ds->Active())
        return;
    std::vector<int> columns;
    for (const QString& name : fields.split(QLatin1Char(','), Qt::SkipEmptyParts))
        columns.push_back(ds->FieldByName(name.trimmed()).Index());
    for (int c : columns)
        mergeRuns(c);
    // A child's run is cut wherever its parent's run starts or ends.
    for (size_t k = 1; k < columns.size(); ++k)
        for (auto& row : m_marks) {
            // Going from left to right matters: column k - 1 is already cut when it serves as the
            // parent. Parent marks 5, 2, 5, 2 beside child marks 5, 0, 0, 2 turn the child into 5,
            // 2, 5, 2.
            const uint8_t parent = row[size_t(columns[k - 1])];
            uint8_t& child = row[size_t(columns[k])];
            if ((parent & TopLine) && (parent & CellText))
                child |= TopLine | CellText;
            if (parent & BottomLine)
                child |= BottomLine;
        }
    m_grid->viewport()->update();
}

void TVQUnionGrid::MergeCells(int column, int firstRow, int column2, int lastRow)
{
    if (column != column2) {
        messageBox(nullptr, QStringLiteral("只能做单列合并，跨列合并功能暂未实现。"), captionHint(),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (lastRow < firstRow) {
        messageBox(nullptr, QStringLiteral("参数输入错误。"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    for (int r = firstRow; r <= lastRow && r <= int(m_marks.size()); ++r) {
        if (r < 1 || column < 0 || column >= int(m_marks[size_t(r - 1)].size()))
            continue;
        // Rows 2 to 4 get the marks 5, 0 and 2.
        m_marks[size_t(r - 1)][size_t(column)] = r == firstRow ? (TopLine | CellText) : r == lastRow ? BottomLine : 0;
    }
}

} // namespace orvia
