/*
 * Tells which part of a box lies under a point (expand button, corner or body) and applies a drag
 * of that part to the element. Dragging works from the geometry held in m_left, m_top, m_width and
 * m_height, not from the element's present one, so the start point must belong to that geometry.
 */
#include "framework/controls/flow/TRectZoomBox.h"

#include "framework/controls/flow/FlowGeometry.h"
#include "framework/controls/flow/TObjectElement.h"

#include <algorithm>

namespace orvia::flow {

namespace {
// Moves snap to this many units.
constexpr int MoveGrid = 8;
} // namespace

int TRectZoomBox::handleRadius() const
{
    const double scale = m_element.converter() ? m_element.converter()->scale() : 1.0;
    // Scale 1 gives 4; scale 0.25 would give 1 and is raised to 2.
    return std::max(2, roundEven(scale * 4));
}

int TRectZoomBox::hitTest(QPoint p) const
{
    if (m_element.getTopElement() || !m_element.visible)
        return zcNone;
    const FlowRect r = m_element.getDrawRect();
    if (const auto* object = dynamic_cast<const TObjectElement*>(&m_element); object && object->showExpandButton) {
        // Tested before the corners and the body, so the button wins where they overlap. With a
        // right edge of 200 and margin 5 it spans 180 to 195.
        const int left = r.right - object->margin - 15;
        if (pointInRect({left, r.top + 6, left + 15, r.top + 6 + 17}, p))
            return zcExpandButton;
    }
    // A collapsed box offers no corners, so it can be moved but not resized.
    if (m_element.expanded()) {
        const int e = handleRadius();
        const std::pair<QPoint, int> corners[] = {{{r.left, r.top}, zcTopLeft},
                                                  {{r.right, r.top}, zcTopRight},
                                                  {{r.left, r.bottom}, zcBottomLeft},
                                                  {{r.right, r.bottom}, zcBottomRight}};
        for (const auto& [corner, code] : corners)
            if (pointInRect(rectAroundPoint(corner, e), p))
                return code;
    }
    return pointInRect(r, p) ? zcBody : zcNone;
}

int TRectZoomBox::resize(QPoint from, QPoint to, int code)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    TphElement& e = m_element;
    switch (code) {
    // A drag of 13 moves the box by 8, one of -13 by -8, and one of 7 not at all.
    case zcBody:
        // Integer division truncates towards zero, as the snap wants.
        e.setLeft(m_left + dx / MoveGrid * MoveGrid);
        e.setTop(m_top + dy / MoveGrid * MoveGrid);
        break;
    case zcExpandButton:
        e.setExpanded(!e.expanded());
        break;
    case zcTopLeft:
        e.setWidth(m_width - dx);
        e.setHeight(m_height - dy);
        // The width is read back, so the right edge stays in place even if the setter did not take
        // the value asked for. From left 100 and width 80, a dx of 10 gives width 70 and left 110.
        e.setLeft(m_left + m_width - e.width());
        e.setTop(m_top + m_height - e.height());
        break;
    case zcTopRight:
        e.setWidth(m_width + dx);
        e.setHeight(m_height - dy);
        e.setTop(m_top + m_height - e.height());
        break;
    case zcBottomLeft:
        e.setWidth(m_width - dx);
        e.setHeight(m_height + dy);
        e.setLeft(m_left + m_width - e.width());
        break;
    case zcBottomRight:
        e.setWidth(m_width + dx);
        e.setHeight(m_height + dy);
        break;
    default:
        break;
    }
    return code;
}

} // namespace orvia::flow
