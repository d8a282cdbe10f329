#pragma once
// Geometry of flow diagrams in diagram units: rectangles around points,
// segment crossings and clipping, distances. Rounding is halves to even.

#include "framework/controls/flow/TConvertObject.h"

#include <QPoint>

namespace orvia::flow {

// Inside with the left and top edges, outside with the right and bottom ones.
bool pointInRect(const FlowRect& r, QPoint p);
// Whether two rectangles share an area (an empty rectangle meets nothing).
bool rectsIntersect(const FlowRect& a, const FlowRect& b);
FlowRect rectAroundPoint(QPoint p, int r);

struct SegmentCrossing {
    int result = 0; // 0 none (zero length or parallel), 1 within both segments, -1 outside
    QPoint point;
};
SegmentCrossing segmentIntersection(QPoint p, QPoint q, QPoint r, QPoint s);
// Where P-Q first crosses an edge of the rectangle, the edges tried top, right,
// bottom, left; P itself when it crosses none.
QPoint clipSegmentToRect(QPoint p, QPoint q, const FlowRect& rect);

constexpr int FarAway = 100000000;
int distanceToSegment(QPoint a, QPoint b, QPoint p);
int distanceToLine(QPoint a, QPoint b, QPoint p);
int pointDistance(QPoint a, QPoint b);

} // namespace orvia::flow
