/*
 * Lays out printed tables of rows and cells and keeps their columns in step. Arrange runs from the
 * table through its rows to their cells, setting positions from the visible children and adding up
 * sizes on the way back, while SetBounds scales an existing table into a new rectangle. A column
 * is no object of its own: for moving it is the cells at one child index, for resizing the cells
 * that share a right edge, so resizing needs the positions of an earlier Arrange. The table's line
 * settings are the master copy, pushed into the cells after a load.
 */
#include "framework/print/TTableElement.h"

#include "framework/print/TXMLEntity.h"

#include <cmath>

namespace orvia::print {

namespace {

// Rounds to the grid of 100 units, 1 mm on paper, toward zero: 1270 becomes 1200, and -130 becomes
// -100 because % keeps the sign.
int snapDown(int v) { return v - v % 100; }

} // namespace

TRowElement::TRowElement(bool borders) : TCellElement(borders) {}

void TRowElement::Reset()
{
    TCellElement::Reset();
    LeftVisible = TopVisible = RightVisible = BottomVisible = false;
}

TCellElement* TRowElement::GetCell(int index) const
{
    return index >= 0 && index < ChildCount() ? dynamic_cast<TCellElement*>(Child(index)) : nullptr;
}

void TRowElement::Arrange(TDrawMode mode)
{
    int x = m_left;
    bool any = false;
    for (auto& c : m_children) {
        if (!c->Visible) continue;
        c->Arrange(mode);
        // Set after the cell's own Arrange, so that the row's height wins over any height the cell
        // worked out there.
        c->SetHeight(m_height);
        c->SetTop(m_top);
        c->SetLeft(x);
        x += c->GetWidth();
        any = true;
    }
    m_width = x - m_left;
    // A row whose cells are all hidden takes no space in the table: its width came out as 0 above,
    // and its height follows.
    if (!any) m_height = 0;
}

void TRowElement::SetBounds(const TUnitRect& r)
{
    const int left = snapDown(r.Left), right = snapDown(r.Right);
    const int width = right - left;
    SetLeft(left);
    SetTop(r.Top);
    m_height = r.Height();
    int total = 0;
    TElement* last = nullptr;
    for (auto& c : m_children)
        if (c->Visible) {
            total += c->GetWidth();
            last = c.get();
        }
    // The last visible cell absorbs the difference: cells of 600 and 400 in a width of 1100 become
    // 600 and 500. It keeps at least 100, so in a very narrow rectangle the cells can be wider
    // than m_width.
    if (last && width != total) last->SetWidth(std::max(100, width - (total - last->GetWidth())));
    m_width = width;
}

void TRowElement::WriteProperties(TEntity& e, TEntityNode n)
{
    // Overwrites the live row, not a copy. In a TTableElement the next Arrange sets left and top
    // again, and the row's own Arrange the width.
    m_left = 0;
    m_width = 200;
    if (m_container && m_container->ClassName() == QStringLiteral("TDataTableElement")) m_top = 0;
    TCellElement::WriteProperties(e, n);
}

TRowElement* TTableElement::Row(int index) const
{
    return index >= 0 && index < ChildCount() ? dynamic_cast<TRowElement*>(Child(index)) : nullptr;
}

void TTableElement::Arrange(TDrawMode mode)
{
    int y = m_top, widest = 0;
    TElement* lastVisible = nullptr;
    for (auto& c : m_children)
        if (c->Visible) lastVisible = c.get();
    for (auto& c : m_children) {
        if (!c->Visible) continue;
        // Trimmed only when the very last child is visible, so that the table's bottom falls on
        // the 100 grid: a row at 1000 with height 650 would end at 1650 and shrinks to 600. It
        // must precede the row's Arrange, which copies the height into the cells.
        if (c.get() == lastVisible && m_children.back().get() == lastVisible) {
            const int bottom = y + c->GetHeight();
            c->SetHeight(c->GetHeight() - bottom % 100);
        }
        c->SetLeft(m_left);
        c->SetTop(y);
        c->Arrange(mode);
        // Read after Arrange, since a row without visible cells has just set its height to 0.
        y += c->GetHeight();
        widest = std::max(widest, c->GetWidth());
    }
    m_height = y - m_top;
    m_width = widest;
}

void TTableElement::SetBounds(const TUnitRect& r)
{
    // Rows, hidden ones too, keep their share of the old height: 400 and 800 in a rectangle 600
    // high become 200 and 400. The minimum of 1 avoids a division by zero.
    const int oldHeight = std::max(1, m_height);
    int y = r.Top;
    for (auto& c : m_children) {
        const int h = int(std::nearbyint(double(r.Height()) * c->GetHeight() / oldHeight));
        c->SetBounds({r.Left, y, r.Right, y + h});
        y += h;
    }
}

void TRowColTableElement::SetHLineShow(bool on)
{
    m_hLine = on;
    for (auto& row : m_children)
        if (auto* r = dynamic_cast<TCellElement*>(row.get())) {
            // A row is a cell with borders of its own, so the flag goes to both levels and
            // replaces any choice made on a single cell.
            r->TopVisible = r->BottomVisible = on;
            for (int i = 0; i < r->ChildCount(); ++i)
                if (auto* c = dynamic_cast<TCellElement*>(r->Child(i))) c->TopVisible = c->BottomVisible = on;
        }
}

void TRowColTableElement::SetVLineShow(bool on)
{
    m_vLine = on;
    for (auto& row : m_children)
        if (auto* r = dynamic_cast<TCellElement*>(row.get())) {
            r->LeftVisible = r->RightVisible = on;
            for (int i = 0; i < r->ChildCount(); ++i)
                if (auto* c = dynamic_cast<TCellElement*>(r->Child(i))) c->LeftVisible = c->RightVisible = on;
        }
}

void TRowColTableElement::SetCellPenWidth(int width)
{
    m_cellPenWidth = width;
    for (auto& row : m_children)
        if (auto* r = dynamic_cast<TCellElement*>(row.get()))
            for (int i = 0; i < r->ChildCount(); ++i)
                if (auto* c = dynamic_cast<TShapeElement*>(r->Child(i))) c->PenWidth = width;
}

void TRowColTableElement::ApplyLineSettings()
{
    SetHLineShow(m_hLine);
    SetVLineShow(m_vLine);
    SetCellPenWidth(m_cellPenWidth);
}

// Found even when ShowHead is off; null when the table has no rows.
TRowElement* TRowColTableElement::HeadRow() const { return Row(0); }

TCellElement* TRowColTableElement::FindHeadCell(const QString& field) const
{
    const int i = HeadCellIndex(field);
    return i < 0 ? nullptr : HeadRow()->GetCell(i);
}

int TRowColTableElement::HeadCellIndex(const QString& field) const
{
    TRowElement* head = HeadRow();
    if (!head) return -1;
    // The first match wins when two head cells carry the same TextRef.
    for (int i = 0; i < head->ChildCount(); ++i)
        if (TCellElement* c = head->GetCell(i); c && c->TextRef.compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Relies on the rows holding their cells in the same column order, since only the indexes are
// passed on.
void TRowColTableElement::MoveColumn(int from, int to)
{
    for (auto& row : m_children)
        if (auto* r = dynamic_cast<TCellElement*>(row.get())) r->MoveChild(from, to);
}

void TRowColTableElement::MoveColumnTo(TCellElement* head, int index)
{
    if (!head || index < 0 || !HeadRow()) return;
    const int from = HeadRow()->IndexOfChild(head);
    if (from >= 0) MoveColumn(from, index);
}

// With columns A B C D and target C, moving A gives B C A D, and moving D gives A B D C.
void TRowColTableElement::MoveColumnNextTo(TCellElement* target, TCellElement* moved)
{
    TRowElement* head = HeadRow();
    if (!head || target == moved) return;
    const int t = head->IndexOfChild(target), m = head->IndexOfChild(moved);
    if (t < 0 || m < 0) return;
    // Taken out first: a column before the target lands just after it, one after it just before.
    MoveColumn(m, t);
}

void TRowColTableElement::SetColumnWidth(TCellElement* head, int width)
{
    if (!head) return;
    width = std::max(width, 100);
    // Taken once before the loop, because head is itself among the cells resized and its right
    // edge moves with it.
    const int right = head->Left() + head->GetWidth();
    for (auto& row : m_children)
        if (auto* r = dynamic_cast<TCellElement*>(row.get()))
            for (int i = 0; i < r->ChildCount(); ++i)
                if (TElement* c = r->Child(i); c->Left() + c->GetWidth() == right) c->SetWidth(width);
}

// Moves the border between a column and its next visible neighbour. For cells that start where the
// head does, 1000 and 600 set to 1300 become 1300 and 300; set to 1550, the neighbour would keep
// only 50, so they become 1500 and 100. Without a neighbour the cell changes alone, and the row's
// width with it.
void TRowColTableElement::AdjustColumnWidth(TCellElement* head, int width)
{
    if (!head) return;
    const int w = std::max(width, 100);
    const int right = head->Left() + head->GetWidth();
    for (auto& row : m_children) {
        auto* r = dynamic_cast<TCellElement*>(row.get());
        if (!r) continue;
        for (int i = 0; i < r->ChildCount(); ++i) {
            TElement* c = r->Child(i);
            if (c->Left() + c->GetWidth() != right) continue;
            TElement* next = nullptr;
            for (int j = i + 1; j < r->ChildCount() && !next; ++j)
                if (r->Child(j)->Visible) next = r->Child(j);
            const int own = w + (c->Left() - head->Left());
            if (next) {
                const int sum = c->GetWidth() + next->GetWidth();
                if (sum - w < 100) {
                    c->SetWidth(sum - 100);
                    next->SetWidth(100);
                } else {
                    c->SetWidth(own);
                    next->SetWidth(sum - w);
                }
            } else {
                c->SetWidth(own);
            }
            break;
        }
    }
}

void TRowColTableElement::Reset()
{
    TTableElement::Reset();
    RowHeight = 0;
    ShowHead = m_hLine = m_vLine = true;
    m_cellPenWidth = 0;
}

void TRowColTableElement::WriteProperties(TEntity& e, TEntityNode n)
{
    TTableElement::WriteProperties(e, n);
    // Only values that differ from the defaults of Reset are written.
    if (RowHeight != 0) e.SetValue(n, QStringLiteral("RowHeight"), RowHeight);
    if (!ShowHead) e.SetValue(n, QStringLiteral("ShowHead"), false);
    if (!m_vLine) e.SetValue(n, QStringLiteral("VLineShow"), false);
    if (!m_hLine) e.SetValue(n, QStringLiteral("HLineShow"), false);
    if (m_cellPenWidth != 0) e.SetValue(n, QStringLiteral("CellPenWidth"), m_cellPenWidth);
}

void TRowColTableElement::ReadProperties(TEntity& e, TEntityNode n)
{
    TTableElement::ReadProperties(e, n);
    // A missing value keeps what the element holds, so the element must be at its defaults when
    // reading begins.
    RowHeight = EntityInt(e.GetValue(n, QStringLiteral("RowHeight")), RowHeight);
    ShowHead = EntityBool(e.GetValue(n, QStringLiteral("ShowHead")), ShowHead);
    m_vLine = EntityBool(e.GetValue(n, QStringLiteral("VLineShow")), m_vLine);
    m_hLine = EntityBool(e.GetValue(n, QStringLiteral("HLineShow")), m_hLine);
    m_cellPenWidth = EntityInt(e.GetValue(n, QStringLiteral("CellPenWidth")), m_cellPenWidth);
}

void TRowColTableElement::LoadFromXML(TEntity& entity, TEntityNode node, bool deep)
{
    TTableElement::LoadFromXML(entity, node, deep);
    // ReadProperties changes only the table's members; this carries them into the cells present
    // after the load.
    ApplyLineSettings();
}

void TRowColTableElement::SetBounds(const TUnitRect& r)
{
    TTableElement::SetBounds(r);
    // The base class has just scaled the rows, so the stored height is taken anew from the last
    // one.
    if (!m_children.empty()) RowHeight = m_children.back()->GetHeight();
}

TFreeRowColTableElement::TFreeRowColTableElement(bool borders) : TRowColTableElement(borders) {}

void TFreeRowColTableElement::Reset()
{
    TRowColTableElement::Reset();
    // Clearing first leaves one head row with one cell however often this runs: 10 mm high and 20
    // mm wide at 0.01 mm a unit.
    ClearChildren();
    auto* head = new TRowElement(true);
    AddRow(head);
    // Comes before the settings below, which a later Reset could undo.
    head->Reset();
    head->ElementKind = QStringLiteral("TABLEHEAD");
    head->SetHeight(1000);
    head->PenWidth = 0;
    head->PenColor = 0;
    auto* cell = new TCellElement(true);
    head->AddCell(cell);
    cell->ElementKind = QStringLiteral("TABLEHEAD");
    cell->TextRef = QStringLiteral("C1");
    cell->SetWidth(2000);
}

} // namespace orvia::print
