/*
 * Links cells into a graph of parents and children and computes positions and sizes from those
 * links and the grid's borders. Placement reads the finished position of the first parent or the
 * previous sibling, so parents must be placed before children and siblings in the order of Index.
 * Each cell keeps its normal size apart from the widget's, so that layout can go on while a cell
 * is maximized. Tree cells add folding, and data-grid cells replace the relative placement by row
 * and column numbers.
 */
#include "framework/controls/content/TChartCell.h"

#include "framework/controls/content/TChartGrid.h"
#include "framework/controls/content/TChartNode.h"

#include <QMouseEvent>

namespace orvia {

namespace {
int gapOr(int gap) { return gap == 0 ? -1 : gap; } // neighbours share their frame line
} // namespace

TChartCell::TChartCell(QWidget* parent) : VQBlockControl(parent)
{
    setObjectName(QStringLiteral("TChartCell"));
    SetContentColor(QColor(231, 239, 248));
    // Matches the initial m_cellWidth and m_cellHeight, which the placement rules read instead of
    // the widget's size; change them together.
    setGeometry(0, 0, 100, 25);
}

TChartCell::~TChartCell() = default;

void TChartCell::AddChild(TChartCell* cell)
{
    if (!HasChild(cell)) {
        // Index is the position under the parent that was linked last: third under one parent and
        // then first under another gives 0. PlaceLeft and PlaceTop therefore use it to find a
        // sibling only when there is a single parent.
        cell->Index = ChildCount();
        Children.push_back(cell);
    }
    if (!cell->HasParent(this))
        cell->Parents.push_back(this);
}

bool TChartCell::HasChild(const TChartCell* cell) const
{
    return std::find(Children.begin(), Children.end(), cell) != Children.end();
}

bool TChartCell::HasParent(const TChartCell* cell) const
{
    return std::find(Parents.begin(), Parents.end(), cell) != Parents.end();
}

Variant TChartCell::GetKey() const { return Node ? Node->Key : Variant::null(); }
TNodeOrientation TChartCell::GetOrientation() const { return Grid ? Grid->Orientation() : noLandscape; }
int TChartCell::ColumnBorder() const { return Grid ? Grid->CoumlnBorder : 0; }
int TChartCell::RowBorder() const { return Grid ? Grid->RowBorder : 0; }

void TChartCell::SetCellHeight(int h)
{
    // GetCellHeight gives this normal height even while the cell fills the grid. In that state the
    // widget keeps the grid's size, and m_saved carries the new height until the cell is restored.
    m_cellHeight = h;
    m_saved.setHeight(h);
    resize(width(), m_cellMaximized && Grid ? Grid->viewport()->height() - Grid->Topborder - 5 : h);
}

void TChartCell::SetCellWidth(int w)
{
    m_cellWidth = w;
    m_saved.setWidth(w);
    resize(m_cellMaximized && Grid ? Grid->viewport()->width() - Grid->Leftborder - 5 : w, height());
}

bool TChartCell::isHiddenRoot(const TChartCell* cell) const
{
    return Grid && cell == Grid->RootCell && Grid->Root && Grid->Root->Kind != TChartNode::Data;
}

void TChartCell::placedLeft(int left)
{
    // A maximized cell stays at the grid's border; the computed position waits in m_saved.
    if (m_cellMaximized && Grid) {
        m_saved.moveLeft(left);
        move(Grid->Leftborder, y());
    } else {
        move(left, y());
    }
}

void TChartCell::placedTop(int top)
{
    if (m_cellMaximized && Grid) {
        m_saved.moveTop(top);
        move(x(), Grid->Topborder);
    } else {
        move(x(), top);
    }
}

// The grid's canvas scrolls as a whole, so the scroll position s of the
// placement rules is already taken into account by the canvas: positions
// here are canvas positions.
void TChartCell::PlaceLeft()
{
    const int left0 = Grid ? Grid->Leftborder : 0;
    int left = left0;
    // Landscape puts children to the right of their first parent: a parent at 10, 100 wide, with
    // border 20 gives 130, and with border 0 gives 109, one pixel of overlap. A hidden root adds
    // no gap. In portrait, later siblings follow each other, while a first child or a cell with
    // several parents lines up with its first parent.
    if (GetOrientation() == noLandscape) {
        if (!Parents.empty()) {
            TChartCell* p = Parents.front();
            const int w = p->width() > 0 ? p->GetCellWidth() : 0;
            left = isHiddenRoot(p) ? p->x() + w : p->x() + w + gapOr(ColumnBorder());
        }
    } else if (Parents.size() == 1 && Index > 0) {
        TChartCell* previous = Parents.front()->GetChild(Index - 1);
        left = previous->x() + previous->GetCellWidth() + ColumnBorder();
    } else if (!Parents.empty()) {
        left = Parents.front()->x();
    }
    placedLeft(left);
}

void TChartCell::PlaceTop()
{
    const int top0 = Grid ? Grid->Topborder : 0;
    int top = top0;
    // The counterpart of PlaceLeft with the axes swapped: landscape stacks siblings, so one at 10,
    // 25 high, with border 0 puts the next at 34. Portrait goes below the first parent.
    if (GetOrientation() == noLandscape) {
        if (Parents.size() == 1 && Index > 0) {
            TChartCell* previous = Parents.front()->GetChild(Index - 1);
            top = previous->y() + previous->GetCellHeight() + gapOr(RowBorder());
        } else if (!Parents.empty()) {
            top = Parents.front()->y();
        }
    } else if (!Parents.empty()) {
        TChartCell* p = Parents.front();
        top = p->y() + p->GetCellHeight() + (isHiddenRoot(p) ? 0 : RowBorder());
    }
    placedTop(top);
}

// Makes cells as high as the group they face, in landscape only. The cell's own height comes first
// because the walk down adds it up: two parents of 25 with border 5 make this cell 55, and an only
// child with no other parent then gets 55 too. Both walks stop where the link is no longer single,
// and they rely on the chain not leading back to itself.
void TChartCell::AdjustSpans()
{
    if (GetOrientation() == noPortrait)
        return;
    const int rb = RowBorder();
    auto sumOf = [rb](const std::vector<TChartCell*>& cells) {
        int sum = 0;
        for (const TChartCell* c : cells)
            sum += c->GetCellHeight() + rb;
        // Borders lie only between cells: three of 25 with border 5 give 85. The list must not be
        // empty; AddChild's links in both directions see to that.
        return sum - rb;
    };
    if (Parents.size() > 1)
        SetCellHeight(sumOf(Parents));
    for (TChartCell* c = this; c->Children.size() == 1;) {
        TChartCell* child = c->Children.front();
        child->SetCellHeight(sumOf(child->Parents));
        c = child;
    }
    for (TChartCell* c = this; c->Parents.size() == 1;) {
        TChartCell* parent = c->Parents.front();
        parent->SetCellHeight(sumOf(parent->Children));
        c = parent;
    }
}

void TChartCell::mouseReleaseEvent(QMouseEvent* event)
{
    VQBlockControl::mouseReleaseEvent(event);
    if (Grid && Grid->CurrentCell() != this)
        Grid->SetCurrentCell(this);
}

TChartCell* TChartCell::HitTest(int x, int y)
{
    // The point is in the parent widget's coordinates, and both edges count: a cell at 10, 100
    // wide, is hit from 10 to 110.
    return x >= this->x() && x <= this->x() + width() && y >= this->y() && y <= this->y() + height() ? this : nullptr;
}

TChartCell* TChartCell::CellAtPos(int x, int y) { return HitTest(x, y); }

void TChartCell::SetCellMaximized(bool maximized)
{
    if (maximized == m_cellMaximized)
        return;
    m_cellMaximized = maximized;
    if (!Grid)
        return;
    if (maximized) {
        for (TChartCell* c : Grid->Cells())
            if (c != this)
                c->hide();
        // Must be taken before setGeometry below, as it is the way back. Size and position changes
        // made while maximized go into it as well.
        m_saved = geometry();
        show();
        setGeometry(Grid->Leftborder, Grid->Topborder, Grid->viewport()->width() - Grid->Leftborder - 5,
                    Grid->viewport()->height() - Grid->Topborder - 5);
    } else {
        // Empty cells stay hidden unless the grid shows them.
        for (TChartCell* c : Grid->Cells())
            if (c != this && (Grid->NullCellVisible || !c->IsEmpty()))
                c->show();
        setGeometry(m_saved);
        show();
    }
    Grid->fitCanvas();
}

void TChartCell::SetExpanded(bool expanded) { Expanded = expanded; }
void TChartCell::ShowChildren(bool) {}

int TTreeChartCell::Level() const
{
    // Counts along first parents, with 0 for a cell without any. The cast is unchecked, so the
    // parents of a tree cell must be tree cells too.
    return Parents.empty() ? 0 : 1 + static_cast<const TTreeChartCell*>(Parents.front())->Level();
}

void TTreeChartCell::SetExpanded(bool expanded)
{
    Expanded = expanded;
    ShowChildren(expanded);
    if (Grid)
        Grid->ArrangeCells(false);
}

void TTreeChartCell::ShowChildren(bool show)
{
    // Folding leaves the children's own Expanded flags alone, so opening again brings back the
    // branches that were open and leaves the others folded.
    for (TChartCell* child : Children) {
        if (show) {
            child->show();
            if (child->Expanded)
                child->ShowChildren(true);
        } else if (!child->isHidden()) {
            child->hide();
            child->ShowChildren(false);
        }
    }
}

int TDataGridChartCell::Column() const
{
    if (Parents.empty())
        return 0;
    const auto* p = static_cast<const TDataGridChartCell*>(Parents.front());
    // Adds up the ColSpan of the ancestors: under a root of span 1, a child of span 2 is in column
    // 1 and its own children are in column 3.
    return p->ColSpan + p->Column();
}

int TDataGridChartCell::Row() const
{
    const int level = Level();
    if (level == 0)
        return 1;
    if (level == 1) {
        const auto* root = Grid ? dynamic_cast<const TDataGridChartCell*>(Grid->RootCell) : nullptr;
        // Only the level below the root chooses a row, and deeper cells inherit it. With a root
        // RowSpan of 3, Index 2 gives row 7.
        return 1 + Index * (root ? root->RowSpan : 1);
    }
    return static_cast<const TDataGridChartCell*>(Parents.front())->Row();
}

void TDataGridChartCell::PlaceLeft()
{
    const int left0 = Grid ? Grid->Leftborder : 0;
    const int w = Grid ? Grid->CellDefaultWidth : 0;
    // Column 1 starts at the border: with border 10, gap 5 and width 100, column 3 is at 220. The
    // root, in column 0, lands one step left of the border.
    placedLeft(left0 + (Column() - 1) * (ColumnBorder() + w));
}

void TDataGridChartCell::PlaceTop()
{
    const int top0 = Grid ? Grid->Topborder : 0;
    const int h = Grid ? Grid->CellDefaultHeight : 0;
    // Uses the grid's default height and not the cell's own, so rows stay evenly spaced: row 7
    // with top 10, gap 5 and height 25 is at 190.
    placedTop(top0 + (Row() - 1) * (RowBorder() + h));
}

} // namespace orvia
