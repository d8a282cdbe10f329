/*
 * Finds which part of a line lies under a point and reshapes the line as that part is dragged. The
 * hit test leaves its result in hitIndex, and a resize works on that index, so a hit test has to
 * come first. Moving, inserting and straightening then end in a simplification that drops needless
 * bends. Removing a bend also shifts currentHandle, which counts from the source end. Bends are
 * relative to the source's anchor, so paths and boxes are converted before they are compared.
 */
#include "framework/controls/flow/TReLineZoomBox.h"

#include "framework/controls/flow/FlowGeometry.h"
#include "framework/controls/flow/TReLineElement.h"

#include <cstdlib>

namespace orvia::flow {

namespace {

// Nearer than this to a bend point grabs it; nearer than the second to a segment grabs the segment.
constexpr int GrabPoint = 7;
constexpr int GrabSegment = 6;
// From this many bend points on a drag on a segment moves a point instead of inserting one.
constexpr int MaxInsertedPoints = 6;
// A drag on a segment shorter than this in both directions inserts nothing.
constexpr int InsertDistance = 8;
// Bend points nearer than this to their neighbour, or to the line through their neighbours, go.
constexpr int Redundant = 12;

bool strictlyInside(const FlowRect& r, QPoint p)
{
    return p.x() > r.left && p.x() < r.right && p.y() > r.top && p.y() < r.bottom;
}

FlowRect shifted(const FlowRect& r, QPoint by)
{
    return {r.left + by.x(), r.top + by.y(), r.right + by.x(), r.bottom + by.y()};
}

} // namespace

TReLineZoomBox::TReLineZoomBox(TReLineElement& line) : TphZoomBox(line) {}

TReLineElement& TReLineZoomBox::line() const
{
    return static_cast<TReLineElement&>(m_element);
}

int TReLineZoomBox::hitTest(QPoint p) const
{
    hitIndex = -3;
    const TReLineElement& l = line();
    const TphElement* source = l.source();
    const TphElement* target = l.target();
    if (!source || !target)
        return zcNone;
    // The ends win over the line: a point on either element, or inside a collapsed ancestor of
    // one, does not hit the line.
    for (const TphElement* end : {source, target}) {
        if (end->zoomBox() && end->zoomBox()->hitTest(p) != zcNone)
            return zcNone;
        if (const TphElement* top = end->getTopElement(); top && strictlyInside(top->getDrawRect(), p))
            return zcNone;
    }
    const QPoint anchor = source->getAnchor();
    for (int i = 0; i < l.points.size(); ++i)
        if (pointDistance(p, l.points[i] + anchor) < GrabPoint) {
            hitIndex = i;
            return zcMoveBendPoint;
        }
    const QList<QPoint> full = l.fullPoints();
    int code = zcNone;
    for (int k = 0; k + 1 < full.size(); ++k) {
        // The loop does not stop at the first near segment, so the last one within reach wins.
        if (distanceToSegment(full[k], full[k + 1], p) >= GrabSegment)
            continue;
        if (l.points.size() < MaxInsertedPoints) {
            // Segment k starts at bend k - 1, and resize inserts after that bend. For the first
            // segment this is -1, which puts the new bend at the front.
            code = zcInsertBendPoint;
            hitIndex = k - 1;
        } else {
            code = zcMoveBendPoint;
            // Segment k joins bends k - 1 and k, and the nearer one is taken. Next to the source
            // there is no bend k - 1, so the first bend is used.
            const bool nearerStart = pointDistance(p, full[k]) < pointDistance(p, full[k + 1]);
            hitIndex = std::max(0, nearerStart ? k - 1 : k);
        }
    }
    return code;
}

int TReLineZoomBox::resize(QPoint from, QPoint to, int code)
{
    TReLineElement& l = line();
    if (hitIndex > l.points.size() - 1 || !l.source())
        return code;
    const QPoint delta = to - from;
    switch (code) {
    case zcMoveBendPoint:
        // The offset is added to the bend's present place, so repeated calls must pass successive
        // steps, not the whole way from the start of the drag.
        if (hitIndex >= 0)
            l.points[hitIndex] += delta;
        if (l.routeKind == 6)
            straighten();
        currentHandle = hitIndex + 1;
        break;
    case zcInsertBendPoint:
        // A drag of (8, 3) inserts nothing, one of (9, 0) does. The code then changes to a move,
        // so a caller that passes on the returned code goes on dragging the new bend.
        if (std::abs(delta.x()) > InsertDistance || std::abs(delta.y()) > InsertDistance) {
            l.points.insert(hitIndex + 1, to - l.source()->getAnchor());
            ++hitIndex;
            editState = 1;
            code = zcMoveBendPoint;
            currentHandle = hitIndex + 1;
        }
        break;
    case zcStraighten:
        straighten();
        break;
    default:
        break;
    }
    simplify();
    return code;
}

void TReLineZoomBox::straighten()
{
    TReLineElement& l = line();
    if (l.points.isEmpty() || !l.target())
        return;
    const QPoint anchor = l.source()->getAnchor();
    QList<QPoint> f = l.fullPoints();
    for (QPoint& p : f)
        p -= anchor;
    // The handle number is also the bend's index in the path; the source end, the target end and
    // no handle have nothing to align.
    const int c = currentHandle;
    if (c <= 0 || c >= f.size())
        return;
    // Moves `moving` so that the segment from `fixed` is axis-parallel.
    auto align = [](QPoint& moving, QPoint fixed) {
        // The smaller difference is removed: with fixed (100, 50) and moving (20, 60), only y
        // changes, to 50.
        const QPoint d = fixed - moving;
        if (std::abs(d.y()) < std::abs(d.x()))
            moving.setY(fixed.y());
        else
            moving.setX(fixed.x());
    };
    // Only a neighbour that is itself a bend may move. This test leaves out the source's anchor,
    // and the one below the target's.
    if (c > 1) {
        align(f[c - 1], f[c]);
        l.points[c - 2] = f[c - 1];
    }
    if (c < f.size() - 2) {
        align(f[c + 1], f[c]);
        l.points[c] = f[c + 1];
    }
}

void TReLineZoomBox::removePoint(int index, bool fromInsideRule)
{
    QList<QPoint>& points = line().points;
    const int count = points.size();
    // With three bends and handle 3, removing index 1 gives handle 2, still the same bend. If the
    // handle is on the removed bend itself, the inside rule keeps the number, which then means the
    // next bend, while the other rules step back to the one before.
    if (fromInsideRule ? currentHandle > index + 1 : currentHandle >= index + 1)
        --currentHandle;
    if (currentHandle >= count)
        currentHandle = count - 1;
    if (fromInsideRule ? currentHandle <= 0 : currentHandle < 1)
        currentHandle = -1;
    if (count == 1)
        currentHandle = -1;
    points.removeAt(index);
}

void TReLineZoomBox::simplify()
{
    TReLineElement& l = line();
    if (!l.source() || !l.target())
        return;
    const QPoint anchor = l.source()->getAnchor();
    const FlowRect sourceRect = shifted(TReLineElement::endRect(*l.source()), -anchor);
    const FlowRect targetRect = shifted(TReLineElement::endRect(*l.target()), -anchor);
    QList<QPoint>& points = l.points;

    // Bend points inside either end's box.
    for (bool found = true; found;) {
        // Each removal shifts the indexes, so the search starts again from the first bend. Every
        // further round has one bend fewer, so it ends.
        found = false;
        for (int i = 0; i < points.size() && !found; ++i)
            if (pointInRect(sourceRect, points[i]) || pointInRect(targetRect, points[i])) {
                removePoint(i, true);
                found = true;
            }
    }
    auto relativeFull = [&] {
        QList<QPoint> f = l.fullPoints();
        for (QPoint& p : f)
            p -= anchor;
        return f;
    };
    // Bend points too near the point before them.
    for (bool found = true; found;) {
        found = false;
        // Read again in each round, since a removal gives the remaining bends new neighbours.
        const QList<QPoint> f = relativeFull();
        for (int i = 0; i < points.size() && !found; ++i)
            if (pointDistance(f[i + 1], f[i]) < Redundant) {
                removePoint(i, false);
                found = true;
            }
    }
    // Bend points (nearly) on the line through their neighbours.
    for (bool found = true; found;) {
        found = false;
        const QList<QPoint> f = relativeFull();
        for (int i = 0; i < points.size() && !found; ++i)
            if (distanceToLine(f[i], f[i + 2], f[i + 1]) < Redundant) {
                removePoint(i, false);
                found = true;
            }
    }
}

} // namespace orvia::flow
