/*
 * Variant of the chart grid whose spans come from the nodes themselves instead of from their
 * levels. The overridden factories make its own cell and grid types while buildCells runs, and
 * SetupCell copies the row span that FitHeights later multiplies.
 */
#include "framework/controls/content/TDataGrid.h"

namespace orvia {

TDataGrid::TDataGrid(QWidget* parent) : TTreeChartGrid(parent) { setObjectName(QStringLiteral("TDataGrid")); }

int TDataGrid::GetSpan(const TChartNode* node) { return node ? node->ColSpan : 1; }
TChartCell* TDataGrid::NewCell(QWidget* parent) { return new TDataGridChartCell(parent); }
TChartGrid* TDataGrid::NewGrid(QWidget* parent) { return new TDataGrid(parent); }

void TDataGrid::SetupCell(TChartCell* cell)
{
    if (auto* c = dynamic_cast<TDataGridChartCell*>(cell); c && cell->Node)
        c->RowSpan = cell->Node->RowSpan;
}

int TDataGrid::GetColCount()
{
    if (!Root)
        return 0;
    // Adds up the column spans along the first children, so spans 1, 2 and 1 give 4 columns; other
    // branches are not looked at.
    int count = Root->ColSpan;
    for (const TChartNode* n = Root; !n->Children.empty();) {
        n = n->Children.front();
        count += n->ColSpan;
    }
    return count;
}

int TDataGrid::FitHeights(TChartCell* cell)
{
    if (!cell)
        return 0;
    // Cells are hidden during a rebuild, so the building flag keeps them from being sized as 0.
    if (cell->isHidden() && !m_building) {
        for (TChartCell* child : cell->Children)
            FitHeights(child);
        return 0;
    }
    int h = 0;
    // The root cell is as tall as its children together, with a border after each.
    if (cell == RootCell) {
        for (TChartCell* child : cell->Children)
            h += FitHeights(child) + RowBorder;
        cell->SetCellHeight(h);
        return h;
    }
    const auto* dataCell = dynamic_cast<const TDataGridChartCell*>(cell);
    h = cell->Node && cell->Node->Kind == TChartNode::Title ? TitleHeight
                                                            : CellDefaultHeight * (dataCell ? dataCell->RowSpan : 1);
    cell->SetCellHeight(h);
    for (TChartCell* child : cell->Children)
        FitHeights(child);
    return h;
}

} // namespace orvia
