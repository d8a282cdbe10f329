/*
 * Keeps a connecting line as a child of its source that is also registered with its target, so
 * both ends must be kept in step whenever either changes. The bend points are relative to the
 * source's anchor and are set by a standard route, by dragging through the zoom box, or by reading
 * stored attributes. Turned into one absolute path, they serve the bounding rectangle and the hit
 * test. The target is stored by name and looked up again from the root on reading.
 */
#include "framework/controls/flow/TReLineElement.h"

#include "framework/controls/flow/FlowAttributes.h"
#include "framework/controls/flow/FlowGeometry.h"
#include "framework/controls/flow/TReLineZoomBox.h"
#include "framework/controls/flow/TXMLEntity.h"
#include "framework/controls/flow/TphTempalateElement.h"
#include "platform/core/Exceptions.h"

namespace orvia::flow {

namespace {
constexpr TColor LineColor = 10066329; // RGB(153, 153, 153)
}

TReLineElement::TReLineElement()
{
    initialize();
    m_zoomBox = std::make_unique<TReLineZoomBox>(*this);
}

TReLineElement::~TReLineElement()
{
    // Leave the line index while still a line; the base then finds no converter.
    leaveName();
    m_converter.reset();
    // Undoes the addLink made in setTarget or readFields, so that the target is not left with a
    // link to a destroyed line.
    if (m_target)
        m_target->removeLink(this);
}

void TReLineElement::reset()
{
    TphElement::reset();
    setColor(LineColor);
    borderColor = LineColor;
    setSelectedColor(DefaultSelectedColor);
    lineWidth = 1;
}

void TReLineElement::setTarget(TphElement* target)
{
    // The old target lets go of the line before the new one takes it, so the line is registered
    // with one target at a time. With null the last target name stays.
    if (m_target)
        m_target->removeLink(this);
    m_target = target;
    if (m_target) {
        m_target->addLink(this);
        m_targetName = m_target->name();
    }
}

TReLineZoomBox& TReLineElement::lineBox() const
{
    // The cast holds because the constructor puts a TReLineZoomBox into m_zoomBox; a box of
    // another type there would break it.
    return static_cast<TReLineZoomBox&>(*m_zoomBox);
}

namespace {

// The absolute client origin of an element, which its children are placed from.
QPoint clientOrigin(const TphElement* element)
{
    if (!element)
        return {};
    // An element at (100, 50) with margin 5 and header height 20 gives (105, 75); no element gives
    // (0, 0).
    return element->absolutePosition() + QPoint(element->margin, element->margin + element->headerHeight);
}

QPoint halfSize(const TphElement& e)
{
    return {roundEven(e.width() / 2.0), roundEven(e.height() / 2.0)};
}

} // namespace

void TReLineElement::setRoute(int kind)
{
    // Without both ends there is nothing to measure, and the former route and its bends stay.
    TphElement* from = source();
    if (!from || !m_target)
        return;
    routeKind = kind;
    const QPoint a = from->getAnchor();
    const QPoint b = m_target->getAnchor();
    const QPoint hs = halfSize(*from);
    const QPoint ht = halfSize(*m_target);
    // How far before the target's near edge the middle leg runs; none when the gap is too small.
    auto legOffset = [](int gap) { return gap < 26 ? roundEven(gap / 2.0) : 20; };
    // Kinds without a case below, 1 among them, end with no bends, which is a straight line.
    points.clear();
    switch (kind) {
    case 2:
        points = {QPoint(b.x() - a.x(), 0)};
        break;
    case 3:
        points = {QPoint(0, b.y() - a.y())};
        break;
    case 4: {
        // The free space between the facing sides of the two boxes. Below 10 the line stays
        // straight, though routeKind keeps the kind asked for.
        const int d = std::abs(b.x() - a.x()) - ht.x() - hs.x();
        if (d < 10)
            break;
        const int e = legOffset(d);
        // With anchors at (0, 0) and (200, 100) and half widths of 20, the gap is 160, the offset
        // 20 and x is 160, giving bends (160, 0) and (160, 100). With the target at x = -200
        // instead, x is -160.
        const int x = a.x() < b.x() ? b.x() - a.x() - ht.x() - e : b.x() + ht.x() + e - a.x();
        points = {QPoint(x, 0), QPoint(x, b.y() - a.y())};
        break;
    }
    case 5: {
        const int d = std::abs(b.y() - a.y()) - ht.y() - hs.y();
        if (d < 10)
            break;
        const int e = legOffset(d);
        // The same reckoning as in case 4 with the axes exchanged, so half heights count here.
        const int y = a.y() < b.y() ? b.y() - a.y() - ht.y() - e : b.y() + ht.y() + e - a.y();
        points = {QPoint(0, y), QPoint(b.x() - a.x(), y)};
        break;
    }
    default:
        break;
    }
}

void TReLineElement::storeAbsolutePoints()
{
    const QPoint origin = clientOrigin(source());
    savedPoints.clear();
    for (const QPoint& p : std::as_const(points))
        savedPoints.append(p + origin);
}

void TReLineElement::restoreAbsolutePoints()
{
    // Bends added or removed since the store no longer match the saved ones by index, so nothing
    // is moved.
    if (savedPoints.size() != points.size())
        return;
    // The origin is taken anew after the move: with a source moved from 100 to 130, a bend at 40
    // was saved as 140 and comes back as 10, which is the same place on the surface.
    const QPoint origin = clientOrigin(source());
    for (int i = 0; i < points.size(); ++i)
        points[i] = savedPoints[i] - origin;
}

// With both ends set the path has two points more than there are bends, and bend i is path point i
// + 1. The zoom box relies on this when it indexes the path. Without a source the path is empty;
// without a target it stops at the last bend.
QList<QPoint> TReLineElement::fullPoints() const
{
    QList<QPoint> full;
    const TphElement* from = source();
    if (!from)
        return full;
    const QPoint a = from->getAnchor();
    full.append(a);
    for (const QPoint& p : points)
        full.append(p + a);
    if (m_target)
        full.append(m_target->getAnchor());
    return full;
}

FlowRect TReLineElement::endRect(const TphElement& end)
{
    const TphElement* top = end.getTopElement();
    return (top ? top : &end)->getDrawRect();
}

bool TReLineElement::insideOneCollapsed() const
{
    if (!source() || !m_target)
        return false;
    const TphElement* top = source()->getTopElement();
    // Two ends that each have no such ancestor both give null, which must not count as the same
    // one.
    return top && top == m_target->getTopElement();
}

bool TReLineElement::hiddenLinesShown() const
{
    const TphElement* e = source();
    if (!e)
        return false;
    while (e->parentElement())
        e = e->parentElement();
    // A chain that ends in another kind of element gives null here, and hidden lines then stay
    // hidden.
    const auto* root = dynamic_cast<const TphTempalateElement*>(e);
    return root && root->showHiddenLines;
}

bool TReLineElement::isShown() const
{
    return source() && m_target && !(hidden && !hiddenLinesShown()) && !insideOneCollapsed() && visible
        && m_target->visible;
}

void TReLineElement::setSelected(bool selected)
{
    // Dropping the handle also makes moveBy do nothing until a bend is picked again.
    TphElement::setSelected(selected);
    if (!selected)
        lineBox().currentHandle = -1;
}

void TReLineElement::moveBy(int dx, int dy)
{
    // Handle i + 1 stands for bend i, so the source end (0) and no handle (-1) give negative
    // indexes and move nothing.
    const int index = lineBox().currentHandle - 1;
    if (index >= 0 && index < points.size())
        points[index] += QPoint(dx, dy);
}

FlowRect TReLineElement::getDrawRect() const
{
    const QList<QPoint> full = fullPoints();
    if (full.isEmpty())
        return {};
    FlowRect r{full[0].x(), full[0].y(), full[0].x(), full[0].y()};
    for (const QPoint& p : full) {
        r.left = std::min(r.left, p.x());
        r.top = std::min(r.top, p.y());
        r.right = std::max(r.right, p.x());
        r.bottom = std::max(r.bottom, p.y());
    }
    // One unit more on each side gives a level or upright line an area: (10, 20) to (50, 20)
    // becomes 9, 19, 51, 21.
    return {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
}

QPoint TReLineElement::getMaxExtent() const
{
    if (!source())
        return {};
    // Starting from zero, bends left of or above the anchor do not shrink the extent: (-30, 40)
    // and (60, 10) give (60, 40). The target's place is not counted.
    QPoint extent(0, 0);
    for (const QPoint& p : points)
        extent = {std::max(extent.x(), p.x()), std::max(extent.y(), p.y())};
    return source()->getAnchor() + extent;
}

void TReLineElement::hitTest(QPoint p, int pass, int& code, TphElement*& element)
{
    // An element found earlier keeps the hit, and lines answer in pass 1 only.
    if (element || pass != 1 || !isShown())
        return;
    if (converter() && !rectsIntersect(getDrawRect(), converter()->getVisibleRect()))
        return;
    if (const int c = m_zoomBox->hitTest(p)) {
        code = c;
        element = this;
    }
}

void TReLineElement::markReleased()
{
    lineBox().editState = 2;
}

void TReLineElement::writeFields(TEntity& e)
{
    TphElement::writeFields(e);
    TEntityNode* n = node();
    if (m_target)
        e.setAttribute(n, QStringLiteral("TN"), m_target->name());
    // The count is written even when it is 0, because readFields throws without it.
    e.setAttribute(n, QStringLiteral("FPL"), QString::number(points.size()));
    for (int i = 0; i < points.size(); ++i) {
        e.setAttribute(n, QStringLiteral("X%1").arg(i), QString::number(points[i].x()));
        e.setAttribute(n, QStringLiteral("Y%1").arg(i), QString::number(points[i].y()));
    }
    if (bothArrows)
        e.setAttribute(n, QStringLiteral("DBORN"), boolText(true));
    e.setAttribute(n, QStringLiteral("LineBold"), QString::number(lineWidth));
    e.setAttribute(n, QStringLiteral("FHide"), boolText(hidden));
}

void TReLineElement::readFields(TEntity& e)
{
    TphElement::readFields(e);
    const TEntityNode* n = node();
    auto missing = [&](const QString& key) {
        return EConvertError(QStringLiteral("流程图连线 %1 缺少属性 %2").arg(name(), key));
    };
    QString targetName;
    if (readStringAttribute(e, n, QStringLiteral("TN"), targetName)) {
        m_targetName = targetName;
        // The target must already be in the tree. A name that is not found leaves the line without
        // a target but keeps the name.
        TphElement* found = converter() && converter()->root() ? converter()->root()->findElement(targetName) : nullptr;
        // Links change only when the target does, so reading the same text twice does not register
        // the line twice.
        if (found != m_target) {
            if (m_target)
                m_target->removeLink(this);
            m_target = found;
            if (m_target)
                m_target->addLink(this);
        }
    }
    int count = 0;
    if (!readIntAttribute(e, n, QStringLiteral("FPL"), count))
        throw missing(QStringLiteral("FPL"));
    points.clear();
    // Each counted point must be present, so a large count in a damaged text
    // fails at its first missing point instead of allocating for it.
    for (int i = 0; i < count; ++i) {
        int x = 0;
        int y = 0;
        if (!readIntAttribute(e, n, QStringLiteral("Y%1").arg(i), y))
            throw missing(QStringLiteral("Y%1").arg(i));
        if (!readIntAttribute(e, n, QStringLiteral("X%1").arg(i), x))
            throw missing(QStringLiteral("X%1").arg(i));
        points.append(QPoint(x, y));
    }
    readBoolAttribute(e, n, QStringLiteral("DBORN"), bothArrows);
    readIntAttribute(e, n, QStringLiteral("LineBold"), lineWidth);
    // Cleared first, so that a text without FHide does not keep the flag of an earlier read.
    hidden = false;
    readBoolAttribute(e, n, QStringLiteral("FHide"), hidden);
}

} // namespace orvia::flow
