/*
 * Turns a node graph into positioned cell widgets on a canvas inside a scroll area. Rebuild drops
 * the old cells, takes row and column counts from the root, makes cells depth-first in buildCells,
 * then has ArrangeCells compute sizes and place them before fitCanvas sizes the canvas. Node and
 * cell point at each other and ClearCells undoes that link, so the graph must outlive the cells.
 * Clicks come back from a cell through CellClick or CellDblClick, which move the current cell
 * before the owner's handler runs.
 */
#include "framework/controls/content/TChartGrid.h"

#include "framework/controls/content/TChartNode.h"

#include <QLayout>
#include <QMouseEvent>
#include <QScrollBar>

namespace orvia {

TChartGrid::TChartGrid(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("TChartGrid"));
    setFrameShape(QFrame::NoFrame);
    // The canvas keeps the size fitCanvas gives it, which may exceed the viewport and so scroll.
    setWidgetResizable(false);
    auto* surface = new QWidget;
    surface->setObjectName(QStringLiteral("ChartCanvas"));
    surface->setAutoFillBackground(true);
    QPalette p = surface->palette();
    p.setColor(QPalette::Window, Qt::white);
    surface->setPalette(p);
    setWidget(surface);
    resize(320, 120);
}

TChartGrid::~TChartGrid() { ClearCells(); }

void TChartGrid::ClearCells()
{
    m_currentCell = nullptr;
    RootCell = nullptr;
    auto cells = std::move(m_cells);
    // A moved-from vector has no promised content, so it is emptied explicitly; code that runs
    // during the deletes then finds no cells.
    m_cells.clear();
    for (TChartCell* c : cells) {
        // If the node has meanwhile been linked to a different cell, that newer link stays.
        if (c->Node && c->Node->Cell == c)
            c->Node->Cell = nullptr;
        delete c;
    }
}

TChartCell* TChartGrid::FindCell(const TChartNode* node) const
{
    for (TChartCell* c : m_cells)
        if (c->Node == node)
            return c;
    return nullptr;
}

void TChartGrid::SetCurrentCell(TChartCell* cell)
{
    if (cell == m_currentCell)
        return;
    if (m_currentCell)
        m_currentCell->SetActive(false);
    m_currentCell = cell;
    if (cell)
        cell->SetActive(true);
}

void TChartGrid::CellClick(TChartCell* cell)
{
    if (cell != m_currentCell)
        SetCurrentCell(cell);
    if (OnCellClick)
        OnCellClick(cell);
}

void TChartGrid::CellDblClick(TChartCell* cell)
{
    if (cell != m_currentCell)
        SetCurrentCell(cell);
    if (OnCellDbClick)
        OnCellDbClick(cell);
}

// Columns a cell covers, from the levels of its first parent and first child: parent at 2 and
// child at 5 give 5 - 2 - 1 = 2. A leaf stretches to the last column, so level 3 of 4 columns
// gives 4 - 3 + 1 = 2.
int TChartGrid::GetSpan(const TChartNode* node)
{
    if (!node)
        return 1;
    if (!node->Children.empty() && !node->Parents.empty())
        return node->Children.front()->Level() - node->Parents.front()->Level() - 1;
    if (!node->Parents.empty())
        return ColCount - node->Level() + 1;
    return 1;
}

TChartCell* TChartGrid::NewCell(QWidget* parent) { return new TChartCell(parent); }
TChartGrid* TChartGrid::NewGrid(QWidget* parent) { return new TChartGrid(parent); }
int TChartGrid::GetColCount() { return Root ? Root->Depth() : 0; }

int TChartGrid::GetContentHeight()
{
    const int r = RowCount;
    // One of the rows is the title row here: 4 rows of 25 with no border give 3 * 25 + 5 + 30 =
    // 110, against 105 without titles.
    if (r > 1 && ShowTitle && TitleDataSet)
        return (r - 1) * (CellDefaultHeight + RowBorder) + Topborder + TitleHeight;
    return r * CellDefaultHeight + (r - 1) * RowBorder + Topborder;
}

void TChartGrid::Rebuild() { rebuildBase(); }

void TChartGrid::rebuildBase()
{
    m_building = true;
    ClearCells();
    // Both counts must be set before buildCells, because GetSpan reads ColCount.
    RowCount = Root ? Root->Span() : 0;
    ColCount = GetColCount();
    if (Root)
        buildCells(Root, nullptr);
    ArrangeCells(true);
    // The draw handlers run before IsEmpty is asked, so what they put into a cell can count when
    // deciding whether to show it.
    DrawCells();
    for (TChartCell* c : m_cells)
        if (NullCellVisible || !c->IsEmpty())
            c->show();
    // fitCanvas skips hidden cells, so the first pass could not measure them; this one can.
    ArrangeCells(true);
    SetTitleEnable(false);
    m_building = false;
    // ArrangeCells may return early, for example with no rows, so the canvas is fitted here in any
    // case.
    fitCanvas();
}

void TChartGrid::buildCells(TChartNode* node, TChartCell* parentCell)
{
    // A node with several parents is visited once per parent. Later visits reuse its cell and
    // attach it to the further parent; FindCell confirms the cell belongs to this grid. The graph
    // must have no cycles, or the recursion would not end.
    TChartCell* cell = node->Cell && FindCell(node) ? node->Cell : nullptr;
    if (!cell) {
        cell = NewCell(canvas());
        cell->Grid = this;
        cell->Node = node;
        cell->SetCaption(node->Text);
        cell->OnContentClick = [this](VQBlockControl* b) { CellClick(static_cast<TChartCell*>(b)); };
        cell->OnContentDblClick = [this](VQBlockControl* b) { CellDblClick(static_cast<TChartCell*>(b)); };
        cell->hide();
        cell->SetFrameColor(FrameColor);
        cell->ColSpan = node->Kind == TChartNode::Title ? node->ColSpan : GetSpan(node);
        node->Cell = cell;
        // Node and ColSpan are set by now, so an override of SetupCell can read them.
        SetupCell(cell);
        m_cells.push_back(cell);
    }
    if (parentCell) {
        parentCell->AddChild(cell);
    } else {
        RootCell = cell;
        // A root that is not data takes no width, and the width fitting leaves its column out of
        // the count to match.
        if (node->Kind != TChartNode::Data)
            cell->SetCellWidth(0);
    }
    if (node->Kind == TChartNode::NestedGrid && node->SubRoot) {
        TChartGrid* nested = NewGrid(cell->contentPanel());
        cell->contentPanel()->layout()->addWidget(nested);
        // Must be off before Rebuild, or fitDefaultWidth would replace the width set on the next
        // line.
        nested->AutoFitColWidths = false;
        nested->CellDefaultWidth = CellDefaultWidth - 5;
        nested->CellDefaultHeight = CellDefaultHeight - 5;
        nested->Root = node->SubRoot.get();
        nested->OnCreateCell = OnCreateCell;
        nested->OnCellClick = OnCellClick;
        nested->OnCellDbClick = OnCellDbClick;
        nested->Rebuild();
    }
    if (node != Root && OnCreateCell)
        OnCreateCell(cell);
    for (TChartNode* child : node->Children)
        buildCells(child, cell);
}

void TChartGrid::fitDefaultWidth()
{
    int c = ColCount;
    if (Root && Root->Kind != TChartNode::Data)
        --c;
    if (c <= 0)
        return;
    // Content taller than the grid costs 16 pixels of width. At width 320 with 3 columns, no
    // column border and a left border of 5, a column gets (320 - 5 - 5) / 3 = 103, or 98 with the
    // 16 taken off.
    const int v = height() < m_contentHeight ? 16 : 0;
    CellDefaultWidth = (width() + CoumlnBorder - Leftborder - c * CoumlnBorder - v - 5) / c;
}

void TChartGrid::ArrangeCells(bool force)
{
    if (UpdateCount > 0)
        return;
    const int oldHeight = CellDefaultHeight, oldWidth = CellDefaultWidth;
    m_contentHeight = GetContentHeight();
    if (AutoFitRowHeights) {
        m_contentHeight = height();
        const int r = RowCount;
        // Leaves before the division below; the cells then keep their sizes and places.
        if (r == 0)
            return;
        // The title row has its own height, so the rest is shared by one row fewer: height 120 and
        // 4 rows give (120 - 5 - 30 - 5) / 3 = 26.
        if (r > 1 && ShowTitle && TitleDataSet)
            CellDefaultHeight = (height() + RowBorder - Topborder - r * RowBorder - TitleHeight - 5) / (r - 1);
        else
            CellDefaultHeight = (height() + RowBorder - Topborder - r * RowBorder - 5) / r;
    }
    if (AutoFitColWidths) {
        int c = ColCount;
        if (Root && Root->Kind != TChartNode::Data)
            --c;
        if (c == 0)
            return;
        fitDefaultWidth();
    }
    for (TChartCell* c : m_cells)
        if (c->Node && c->Node->Kind == TChartNode::Title) {
            c->SetCellHeight(TitleHeight);
            c->AdjustSpans();
            break;
        }
    // Without force, a direction whose default size did not change is neither resized nor placed
    // again.
    const bool heightChanged = force || CellDefaultHeight != oldHeight;
    const bool widthChanged = force || CellDefaultWidth != oldWidth;
    if (heightChanged)
        for (TChartCell* c : m_cells)
            if (!c->Node || c->Node->Kind != TChartNode::Title) {
                c->SetCellHeight(CellDefaultHeight);
                c->AdjustSpans();
            }
    if (widthChanged) {
        // A spanning cell also covers the borders between its columns: 2 columns of 103 with a
        // border of 4 make 210.
        for (TChartCell* c : m_cells)
            c->SetCellWidth(c->ColSpan * CellDefaultWidth + (c->ColSpan - 1) * CoumlnBorder);
        // The loop above widened the root cell too, so it goes back to zero.
        if (RootCell && Root && Root->Kind != TChartNode::Data)
            RootCell->SetCellWidth(0);
    }
    placeCells(heightChanged, widthChanged);
}

void TChartGrid::placeCells(bool tops, bool lefts)
{
    for (TChartCell* c : m_cells) {
        if (tops)
            c->PlaceTop();
        if (lefts)
            c->PlaceLeft();
    }
    fitCanvas();
}

void TChartGrid::fitCanvas()
{
    int right = 0, bottom = 0;
    // isHidden tells whether a cell itself was hidden, so the measure also works before the grid
    // is on screen.
    for (TChartCell* c : m_cells)
        if (!c->isHidden()) {
            // QRect::right() is the last pixel inside, hence the 1: a cell at x 108, 103 wide,
            // ends at 211 and asks for a canvas of 216.
            right = std::max(right, c->geometry().right() + 1);
            bottom = std::max(bottom, c->geometry().bottom() + 1);
        }
    canvas()->resize(std::max(right + 5, viewport()->width()), std::max(bottom + 5, viewport()->height()));
}

void TChartGrid::DrawDataCells()
{
    for (TChartCell* c : m_cells)
        if (c->Node && c->Node->Kind == TChartNode::Data && OnDrawDataCell)
            OnDrawDataCell(c, c->Node->Text);
}

void TChartGrid::DrawTitleCells()
{
    for (TChartCell* c : m_cells)
        if (c->Node && c->Node->Kind == TChartNode::Title && OnDrawTitleCell)
            OnDrawTitleCell(c, c->Node->Text);
}

void TChartGrid::DrawCells()
{
    DrawTitleCells();
    DrawDataCells();
}

void TChartGrid::SetTitleEnable(bool enable)
{
    m_titleEnable = enable;
    for (TChartCell* c : m_cells)
        if (c->Node && c->Node->Kind == TChartNode::Title)
            c->setEnabled(enable);
}

void TChartGrid::SetOrientation(TNodeOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    if (orientation == noLandscape || m_cells.empty())
        return;
    // Turn the present layout by a quarter.
    const int a = m_cells.front()->GetCellHeight();
    for (TChartCell* c : m_cells) {
        const int oldLeft = c->x(), oldTop = c->y();
        const int w = c->GetCellWidth(), h = c->GetCellHeight();
        c->SetCellWidth(h);
        c->SetCellHeight(w);
        c->move(a - oldTop - c->GetCellWidth(), oldLeft);
    }
    fitCanvas();
}

void TChartGrid::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    QScrollArea::mousePressEvent(event);
}

void TChartGrid::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // Just the canvas follows a resize; cell sizes wait for the next ArrangeCells.
    fitCanvas();
}

} // namespace orvia
