/*
 * Draws the shared pieces of a diagram with whatever pen and brush the caller has set. The handle
 * and the arrow head change the pen style or brush themselves, so they save and restore the
 * painter around it.
 */
#include "framework/controls/flow/FlowPainting.h"

#include <QPainter>
#include <QPolygon>
#include <QPolygonF>
#include <cmath>

namespace orvia::flow {

QColor toQColor(TColor color)
{
    if (color < 0)
        return Qt::black;
    // The low byte is red and the third one blue: 0xFF8000 becomes red 0, green 128, blue 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void drawShape(int style, QPainter& painter, const FlowRect& r)
{
    // The frame covers the pixels from left to right - 1, as a rectangle
    // with its right and bottom edges outside.
    const QRect box(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    // R and B are the last pixel column and row inside the rectangle, so the polygon corners land
    // on the frame.
    const int R = r.right - 1;
    const int B = r.bottom - 1;
    switch (style) {
    case 0:
        // A one pixel pen draws the frame one pixel beyond a QRect's size at the right and bottom,
        // hence the width and height less one.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        break;
    case 1:
        painter.drawRoundedRect(box.adjusted(0, 0, -1, -1), 6, 4);
        break;
    case -1:
        painter.drawRoundedRect(box.adjusted(0, 0, -1, -1), 4, 4);
        break;
    case 2:
        painter.drawPolygon(QPolygon({QPoint(r.left, r.top + 6), QPoint(r.left + 6, r.top), QPoint(R, r.top),
                                      QPoint(R, B - 6), QPoint(R - 6, B), QPoint(r.left, B)}));
        break;
    case 3:
        painter.drawPolygon(QPolygon({QPoint(r.left + 6, r.top), QPoint(R - 6, r.top), QPoint(R, B), QPoint(r.left, B)}));
        break;
    default:
        break;
    }
}

void drawHandle(QPoint p, int r, QPainter& painter, bool enabled, bool current)
{
    painter.save();
    QPen pen = painter.pen();
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    painter.setBrush(!enabled ? QColor(200, 200, 200) : current ? QColor(255, 0, 0) : QColor(255, 255, 255));
    // Covers the pixels from p - r to p + r - 1, like the shapes.
    painter.drawRect(QRect(QPoint(p.x() - r, p.y() - r), QPoint(p.x() + r - 2, p.y() + r - 2)));
    painter.restore();
}

void drawArrowHead(QPoint p, QPoint q, int size, QPainter& painter)
{
    const double d = std::hypot(double(q.x() - p.x()), double(q.y() - p.y()));
    if (d == 0)
        return;
    const QPointF Q(q);
    // u leads back from the tip by size and n is square to it with the same length. For p (0,0), q
    // (10,0) and size 4, u is (-4,0), n is (0,4), the corners are (6,2) and (6,-2), and the notch
    // c is (8,0).
    const QPointF u = QPointF(p - q) * (size / d);
    const QPointF n(u.y(), -u.x());
    const QPointF a = Q + u + n / 2;
    const QPointF b = Q + u - n / 2;
    const QPointF c = (Q + (a + b) / 2) / 2;
    painter.save();
    QPen pen = painter.pen();
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    painter.drawPolygon(QPolygonF({c, a, Q, b, c}), Qt::WindingFill);
    painter.restore();
}

} // namespace orvia::flow
