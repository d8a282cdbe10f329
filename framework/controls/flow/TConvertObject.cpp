/*
 * Converts between diagram units and screen pixels. Each setter recomputes the cached visible
 * rectangle, so it matches the current scale, offsets and view size.
 */
#include "framework/controls/flow/TConvertObject.h"

#include <cmath>

namespace orvia::flow {

int roundEven(double value)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(value));
}

void TConvertObject::setScale(float scale)
{
    m_scale = scale;
    updateVisibleRect();
}

void TConvertObject::setOffsetX(int value)
{
    m_offsetX = value;
    updateVisibleRect();
}

void TConvertObject::setOffsetY(int value)
{
    m_offsetY = value;
    updateVisibleRect();
}

void TConvertObject::setViewWidth(int value)
{
    m_viewWidth = value;
    updateVisibleRect();
}

void TConvertObject::setViewHeight(int value)
{
    m_viewHeight = value;
    updateVisibleRect();
}

QPoint TConvertObject::screenToModel(QPoint p) const
{
    // The offset is in screen pixels, so it is added before dividing. With scale 2 and offset 10,
    // screen 30 is diagram 20, and modelToScreen takes 20 back to 30.
    return {roundEven((p.x() + m_offsetX) / double(m_scale)), roundEven((p.y() + m_offsetY) / double(m_scale))};
}

QPoint TConvertObject::modelToScreen(QPoint p) const
{
    return {roundEven(p.x() * double(m_scale) - m_offsetX), roundEven(p.y() * double(m_scale) - m_offsetY)};
}

void TConvertObject::updateVisibleRect()
{
    const QPoint topLeft = screenToModel({0, 0});
    const QPoint bottomRight = screenToModel({m_viewWidth, m_viewHeight});
    m_visibleRect = {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
}

} // namespace orvia::flow
