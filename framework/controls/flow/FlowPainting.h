#pragma once
// The drawing routines the flow-diagram elements share: outline shapes,
// handle squares and arrow heads, in screen pixels.

#include "framework/controls/flow/TConvertObject.h"
#include "framework/controls/flow/TphElement.h"

#include <QColor>
#include <QPoint>

class QPainter;

namespace orvia::flow {

// A stored colour as a Qt colour; a negative value counts as black.
QColor toQColor(TColor color);

// Fills the shape of `style` with the painter's brush and frames it one pixel
// wide in the pen's colour: 0 rectangle, 1 rounded (12 x 8), 2 two corners cut
// by 6, 3 trapezoid inset by 6 at the top, -1 rounded (8 x 8); others draw nothing.
void drawShape(int style, QPainter& painter, const FlowRect& rect);
// A handle square of half side r: grey when not enabled, red when current, else white.
void drawHandle(QPoint p, int r, QPainter& painter, bool enabled, bool current);
// A filled arrow head with its tip at q, pointing away from p.
void drawArrowHead(QPoint p, QPoint q, int size, QPainter& painter);

} // namespace orvia::flow
