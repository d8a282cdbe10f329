/*
 * Settles the pen and brush of shape elements and paints lines, rectangles and ellipses.
 * PrepareCanvas puts the values found along the container chain on the painter. Each Draw runs the
 * base drawing first, paints in page coordinates if the element is visible and belongs to the
 * mode, then raises the used extents whether it painted or not. The SelectableAt overrides test a
 * point against the line or the rectangle's edge.
 */
#include "framework/print/TShapeElement.h"

#include "framework/print/TCellElement.h"
#include "framework/print/TPrintTemplate.h"
#include "framework/print/TXMLEntity.h"

#include <QPainter>

namespace orvia::print {

namespace {

// The first value up the container chain that is not `unset`.
template <typename Get>
int inherited(const TShapeElement* e, int unset, int fallback, Get get)
{
    // The walk starts at the element itself, so its own value beats a container's: widths -1, -1
    // and 20 from the element outwards give 20.
    for (const TShapeElement* s = e; s; s = s->Container()) {
        const int v = get(*s);
        if (v != unset) return v;
    }
    return fallback;
}

} // namespace

int TShapeElement::EffectivePenWidth() const { return inherited(this, -1, 0, [](const TShapeElement& s) { return s.PenWidth; }); }
int TShapeElement::EffectivePenColor() const { return inherited(this, -1, 0, [](const TShapeElement& s) { return s.PenColor; }); }
int TShapeElement::EffectiveBrushColor() const { return inherited(this, -1, -1, [](const TShapeElement& s) { return s.BrushColor; }); }
int TShapeElement::EffectivePenStyle() const { return inherited(this, 5, 5, [](const TShapeElement& s) { return s.PenStyle; }); }

void TShapeElement::PrepareCanvas(QPainter& canvas)
{
    QPen pen(ColorOfNumber(EffectivePenColor()));
    pen.setWidth(EffectivePenWidth()); // 0: one device pixel
    switch (EffectivePenStyle()) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    canvas.setPen(pen);
    // Still -1 after the whole chain means no fill; 0 is a colour like the others.
    const int brush = EffectiveBrushColor();
    canvas.setBrush(brush == -1 ? QBrush(Qt::NoBrush) : QBrush(ColorOfNumber(brush)));
}

void TShapeElement::WriteProperties(TEntity& e, TEntityNode n)
{
    TElement::WriteProperties(e, n);
    // Unset marks stay out of the XML, so a new or Reset element that reads it back goes on
    // inheriting.
    if (PenWidth != -1) e.SetValue(n, QStringLiteral("PenWidth"), PenWidth);
    if (PenColor != -1) e.SetValue(n, QStringLiteral("PenColor"), PenColor);
    if (BrushColor != -1) e.SetValue(n, QStringLiteral("BrushColor"), BrushColor);
    if (PenStyle != 5) e.SetValue(n, QStringLiteral("PenStyle"), PenStyle);
}

void TShapeElement::ReadProperties(TEntity& e, TEntityNode n)
{
    TElement::ReadProperties(e, n);
    PenWidth = EntityInt(e.GetValue(n, QStringLiteral("PenWidth")), PenWidth);
    PenColor = EntityInt(e.GetValue(n, QStringLiteral("PenColor")), PenColor);
    BrushColor = EntityInt(e.GetValue(n, QStringLiteral("BrushColor")), BrushColor);
    PenStyle = EntityInt(e.GetValue(n, QStringLiteral("PenStyle")), PenStyle);
}

void TShapeElement::Reset()
{
    TElement::Reset();
    PenWidth = PenColor = BrushColor = -1;
    PenStyle = 5;
}

void TLineElement::Draw(QPainter& canvas, TDrawMode mode)
{
    TElement::Draw(canvas, mode);
    if (Visible && DrawsIn(mode)) {
        const int x = GetPageLeft(), y = GetPageTop();
        canvas.drawLine(x, y, x + GetWidth(), y + GetHeight());
    }
    RaiseUsedExtents();
}

TElement* TLineElement::SelectableAt(int x, int y)
{
    if (DesignHide) return nullptr;
    // A horizontal line (height 0) is hit within the same band around its height.
    if (GetHeight() == 0) return std::abs(y - m_top) < 150 && x >= m_left && x <= m_left + GetWidth() ? this : nullptr;
    const double d = (y - m_top) * (double(GetWidth()) / GetHeight()) - (x - m_left);
    return d > -150 && d < 150 ? this : nullptr;
}

void TRectElement::Draw(QPainter& canvas, TDrawMode mode)
{
    TElement::Draw(canvas, mode);
    if (Visible && DrawsIn(mode)) {
        const int l = GetPageLeft(), t = GetPageTop(), r = l + GetWidth(), b = t + GetHeight();
        // The fill goes first without a pen, so the edges lie on top of it. The saved pen must be
        // back before the four lines, or they would not show.
        const QPen pen = canvas.pen();
        canvas.setPen(Qt::NoPen);
        canvas.drawRect(QRect(l, t, GetWidth(), GetHeight()));
        canvas.setPen(pen);
        canvas.drawLine(l, t, l, b);
        canvas.drawLine(l, b, r, b);
        canvas.drawLine(r, b, r, t);
        canvas.drawLine(r, t, l, t);
    }
    RaiseUsedExtents();
}

TElement* TRectElement::SelectableAt(int x, int y)
{
    if (DesignHide) return nullptr;
    const TUnitRect b = GetBounds();
    if (!b.Contains(x, y)) return nullptr;
    // The band lies inside the bounds, so a rectangle less than 300 wide or high is hit all over.
    const bool nearEdge = x - b.Left < 150 || b.Right - x < 150 || y - b.Top < 150 || b.Bottom - y < 150;
    return nearEdge ? this : nullptr;
}

void TCircleElement::Draw(QPainter& canvas, TDrawMode mode)
{
    TElement::Draw(canvas, mode);
    if (Visible && DrawsIn(mode)) canvas.drawEllipse(QRect(GetPageLeft(), GetPageTop(), GetWidth(), GetHeight()));
    RaiseUsedExtents();
}

} // namespace orvia::print
