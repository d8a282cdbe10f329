/*
 * Answers containment, overlap, crossing and distance questions on integer points. The arithmetic
 * runs in double and comes back through roundEven, and the clipping builds on the segment
 * crossing. Segments without length get a fixed answer, because each division here needs a nonzero
 * length or denominator.
 */
#include "framework/controls/flow/FlowGeometry.h"

#include <algorithm>
#include <cmath>

namespace orvia::flow {

bool pointInRect(const FlowRect& r, QPoint p)
{
    return p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom;
}

bool rectsIntersect(const FlowRect& a, const FlowRect& b)
{
    // Both comparisons are strict, so rectangles that only touch, such as 0 to 10 beside 10 to 20,
    // do not intersect.
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

FlowRect rectAroundPoint(QPoint p, int r)
{
    return {p.x() - r, p.y() - r, p.x() + r, p.y() + r};
}

SegmentCrossing segmentIntersection(QPoint p, QPoint q, QPoint r, QPoint s)
{
    if (p == q || r == s)
        return {};
    const double d1x = q.x() - p.x(), d1y = q.y() - p.y();
    const double d2x = s.x() - r.x(), d2y = s.y() - r.y();
    const double denominator = d1x * d2y - d1y * d2x;
    if (denominator == 0)
        return {};
    // t is the crossing's position along p-q. For (0,0)-(10,0) and (4,-5)-(4,5) the denominator is
    // 100 and t is 40 / 100, which gives the point (4,0).
    const double t = ((r.x() - p.x()) * d2y - (r.y() - p.y()) * d2x) / denominator;
    const QPoint point(roundEven(p.x() + t * d1x), roundEven(p.y() + t * d1y));
    // The rounded point is tested, not the exact one, and the bounds are inclusive, so a crossing
    // at an end point counts.
    auto within = [&point](QPoint a, QPoint b) {
        return point.x() >= std::min(a.x(), b.x()) && point.x() <= std::max(a.x(), b.x())
            && point.y() >= std::min(a.y(), b.y()) && point.y() <= std::max(a.y(), b.y());
    };
    return {within(p, q) && within(r, s) ? 1 : -1, point};
}

QPoint clipSegmentToRect(QPoint p, QPoint q, const FlowRect& rect)
{
    const QPoint tl(rect.left, rect.top), tr(rect.right, rect.top);
    const QPoint br(rect.right, rect.bottom), bl(rect.left, rect.bottom);
    const QPoint edges[4][2] = {{tl, tr}, {tr, br}, {br, bl}, {bl, tl}};
    for (const auto& edge : edges) {
        const SegmentCrossing crossing = segmentIntersection(p, q, edge[0], edge[1]);
        if (crossing.result == 1)
            return crossing.point;
    }
    return p;
}

int distanceToSegment(QPoint a, QPoint b, QPoint p)
{
    if (a == b)
        return FarAway;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    // Clamping keeps the nearest point on the segment. From (13,4) to (0,0)-(10,0) t drops from
    // 1.3 to 1 and the distance is 5, where distanceToLine gives 4.
    const double t = std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return roundEven(std::hypot(a.x() + t * dx - p.x(), a.y() + t * dy - p.y()));
}

int distanceToLine(QPoint a, QPoint b, QPoint p)
{
    if (a == b)
        return FarAway;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    return roundEven(std::abs(dx * (a.y() - p.y()) - dy * (a.x() - p.x())) / std::hypot(dx, dy));
}

int pointDistance(QPoint a, QPoint b)
{
    return roundEven(std::hypot(double(a.x() - b.x()), double(a.y() - b.y())));
}

} // namespace orvia::flow
