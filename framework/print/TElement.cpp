/*
 * Gives page elements their shared behaviour: storing properties, hit tests, stacking order and
 * the opening steps of drawing. Loading resets the element before reading, and reading keeps the
 * current value where the node lacks an attribute. Positions are held in element coordinates, and
 * the template's offsets are added for drawing. The page edges an element reaches are reported to
 * the template, whose AdvancePage places the next block from them.
 */
#include "framework/print/TElement.h"

#include "framework/print/TCellElement.h"
#include "framework/print/TPrintTemplate.h"
#include "framework/print/TXMLEntity.h"

#include <QPainter>
#include <cmath>

namespace orvia::print {

namespace {

// Upper-casing of stored names changes the letters a to z only.
QString upperAscii(QString text)
{
    // Works on the code unit, so 'a' (97) becomes 'A' (65) while accented and Chinese letters stay
    // as they are, whatever the locale.
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return text;
}

void writeText(TEntity& e, TEntityNode n, const char* name, const QString& value, bool upper = false)
{
    // Empty text gets no attribute, so reading the node back yields the reader's fallback.
    if (!value.isEmpty()) e.SetValue(n, QString::fromLatin1(name), upper ? upperAscii(value) : value);
}

QString readText(TEntity& e, TEntityNode n, const char* name, const QString& fallback, bool upper = false)
{
    const QVariant v = e.GetValue(n, QString::fromLatin1(name));
    // A missing attribute arrives as a null variant and gives the fallback; one that is present
    // but empty replaces it.
    if (v.isNull()) return fallback;
    return upper ? upperAscii(v.toString()) : v.toString();
}

} // namespace

TElement::TElement() = default;
TElement::~TElement() = default;

int TElement::GetPageTop() const { return m_top + (m_template ? m_template->OffsetY : 0); }
int TElement::GetPageLeft() const { return m_left + (m_template ? m_template->OffsetX : 0); }

void TElement::PrepareCanvas(QPainter&) {}

void TElement::WriteProperties(TEntity& e, TEntityNode n)
{
    writeText(e, n, "Name", Name, true);
    if (m_left != 0) e.SetValue(n, QStringLiteral("Left"), m_left);
    if (m_top != 0) e.SetValue(n, QStringLiteral("Top"), m_top);
    if (m_width != 200) e.SetValue(n, QStringLiteral("Width"), m_width);
    if (m_height != 200) e.SetValue(n, QStringLiteral("Height"), m_height);
    if (Scale != 1) e.SetValue(n, QStringLiteral("Scale"), double(Scale));
    if (!PrintEnable) e.SetValue(n, QStringLiteral("PrintEnable"), false);
    if (!Visible) e.SetValue(n, QStringLiteral("Visible"), false);
    if (PerPage) e.SetValue(n, QStringLiteral("PerPage"), true);
    if (Locked) e.SetValue(n, QStringLiteral("Locked"), true);
    writeText(e, n, "ElementKind", ElementKind, true);
    if (NewPage) e.SetValue(n, QStringLiteral("NewPage"), true);
    if (DesignHide) e.SetValue(n, QStringLiteral("DesignHide"), true);
    writeText(e, n, "Description", Description, true);
    writeText(e, n, "GroupName", GroupName, true);
}

void TElement::ReadProperties(TEntity& e, TEntityNode n)
{
    Name = readText(e, n, "Name", Name, true);
    // Position goes through the virtual setters, so an override sees the loaded value; width and
    // height below are assigned straight to the fields.
    SetLeft(EntityInt(e.GetValue(n, QStringLiteral("Left")), m_left));
    SetTop(EntityInt(e.GetValue(n, QStringLiteral("Top")), m_top));
    m_width = EntityInt(e.GetValue(n, QStringLiteral("Width")), m_width);
    m_height = EntityInt(e.GetValue(n, QStringLiteral("Height")), m_height);
    Scale = float(EntityReal(e.GetValue(n, QStringLiteral("Scale")), Scale));
    PrintEnable = EntityBool(e.GetValue(n, QStringLiteral("PrintEnable")), PrintEnable);
    Visible = EntityBool(e.GetValue(n, QStringLiteral("Visible")), Visible);
    PerPage = EntityBool(e.GetValue(n, QStringLiteral("PerPage")), PerPage);
    Locked = EntityBool(e.GetValue(n, QStringLiteral("Locked")), Locked);
    ElementKind = readText(e, n, "ElementKind", ElementKind, true);
    NewPage = EntityBool(e.GetValue(n, QStringLiteral("NewPage")), NewPage);
    DesignHide = EntityBool(e.GetValue(n, QStringLiteral("DesignHide")), DesignHide);
    Description = readText(e, n, "Description", Description, true);
    GroupName = readText(e, n, "GroupName", GroupName, true);
}

void TElement::Reset()
{
    m_left = m_top = 0;
    m_width = m_height = 200;
    Scale = 1;
    PrintEnable = true;
    PerPage = Locked = DesignHide = false;
    ElementKind.clear();
    Description.clear();
    GroupName.clear();
}

void TElement::LoadFromXML(TEntity& entity, TEntityNode node, bool)
{
    // ReadProperties falls back on current values, so without this reset a second load would keep
    // old settings wherever the node has no attribute.
    Reset();
    ReadProperties(entity, node);
}

void TElement::SaveToXML(TEntity& entity, TEntityNode node, bool) { WriteProperties(entity, node); }

void TElement::Draw(QPainter& canvas, TDrawMode mode)
{
    Arrange(mode);
    if (NewPage && m_template) {
        // DrawExtra runs while the offsets still belong to the old page, DrawExtraEnd once
        // AdvancePage has set those of the new one. Moving either across that call would put its
        // output on the wrong page.
        m_template->BeforeAdvancePage(canvas, mode);
        if (m_container) m_container->DrawExtra(canvas, mode);
        m_template->AdvancePage(canvas, mode);
        if (m_container) m_container->DrawExtraEnd(canvas, mode);
        m_template->AfterAdvancePage(canvas, mode);
    }
    PrepareCanvas(canvas);
}

TElement* TElement::SelectableAt(int x, int y) { return !DesignHide && GetBounds().Contains(x, y) ? this : nullptr; }

TElement* TElement::ContainsAt(int x, int y) { return SelectableAt(x, y); }

TElement* TElement::EdgeAt(int side, int x, int y, int band, bool innerOnly)
{
    const TUnitRect b = GetBounds();
    // The band reaches to both sides of an edge unless innerOnly is set. With Left 1000 and band
    // 50, side 0 accepts x from 950 to 1050, or from 1000 to 1050 with innerOnly. Sides 1, 2 and 3
    // are top, right and bottom.
    const int outer = innerOnly ? 0 : band;
    switch (side) {
    case 0: return y >= b.Top && y <= b.Bottom && x >= b.Left - outer && x <= b.Left + band ? this : nullptr;
    case 1: return x >= b.Left && x <= b.Right && y >= b.Top - outer && y <= b.Top + band ? this : nullptr;
    case 2: return y >= b.Top && y <= b.Bottom && x <= b.Right + outer && x >= b.Right - band ? this : nullptr;
    case 3: return x >= b.Left && x <= b.Right && y <= b.Bottom + outer && y >= b.Bottom - band ? this : nullptr;
    default: return nullptr;
    }
}

void TElement::SetBounds(const TUnitRect& r)
{
    SetLeft(r.Left);
    SetTop(r.Top);
    SetWidth(r.Width());
    SetHeight(r.Height());
}

void TElement::BringToFront()
{
    if (m_container) {
        // Lists are drawn from index 0 up in the template, so the last place lies on top. An
        // element inside a cell is moved among that cell's children instead.
        m_container->MoveChild(m_container->IndexOfChild(this), m_container->ChildCount() - 1);
    } else if (m_template) {
        m_template->MoveElement(m_template->IndexOfElement(this), m_template->ElementCount() - 1);
    }
}

void TElement::SendToBack()
{
    if (m_container)
        m_container->MoveChild(m_container->IndexOfChild(this), 0);
    else if (m_template)
        m_template->MoveElement(m_template->IndexOfElement(this), 0);
}

bool TElement::DrawsIn(TDrawMode mode) const
{
    // Design mode looks at DesignHide alone and printing at PrintEnable alone; Visible is left to
    // the caller.
    if (mode == dmDesign ? DesignHide : !PrintEnable) return false;
    return PageAllowed();
}

bool TElement::PageAllowed() const { return !m_template || m_template->PageAllowed(); }

void TElement::RaiseUsedExtents() const
{
    if (!m_template) return;
    // Offsets are included: Top 1000 with OffsetY 5000 and height 300 raises UsedHeight to at
    // least 6300. A smaller edge leaves the maximum untouched.
    m_template->UsedHeight = std::max(m_template->UsedHeight, GetPageTop() + GetHeight());
    if (m_template->MoreColumnPrint) m_template->UsedWidth = std::max(m_template->UsedWidth, GetPageLeft() + GetWidth());
}

void TNewPageElement::Draw(QPainter& canvas, TDrawMode mode)
{
    TElement::Draw(canvas, mode);
    // In design mode the advance happens even with PrintEnable off, but there AdvancePage moves
    // the counters and leaves the offsets alone.
    if (m_template && Visible && (mode == dmDesign || PrintEnable)) {
        m_template->BeforeAdvancePage(canvas, mode);
        m_template->AdvancePage(canvas, mode);
        m_template->AfterAdvancePage(canvas, mode);
    }
}

// Red sits in the low byte: 0xFF8000 gives red 0, green 128, blue 255. NumberOfColor reverses this
// and drops alpha.
QColor ColorOfNumber(int n) { return QColor(n & 0xff, (n >> 8) & 0xff, (n >> 16) & 0xff); }

int NumberOfColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// An inch is 72 points or 2540 units, so 9 points give 317.5, which rounds away from zero to 318.
int PointsToUnits(double points) { return int(std::lround(points * 2540.0 / 72.0)); }

} // namespace orvia::print
