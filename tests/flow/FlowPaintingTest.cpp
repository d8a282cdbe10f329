#include "framework/controls/flow/FlowPainting.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orvia::flow;

namespace {

struct Canvas {
    Canvas() : image(60, 60, QImage::Format_RGB32), painter(&image)
    {
        image.fill(Qt::white);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(QColor(0, 0, 255));
    }
    QRgb at(int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
    QImage image;
    QPainter painter;
};

constexpr QRgb White = 0xFFFFFF, Black = 0x000000, Blue = 0x0000FF, Red = 0xFF0000, Grey = 0xC8C8C8;

} // namespace

TEST(FlowPainting, ColoursKeepRedInTheLowByte)
{
    EXPECT_EQ(toQColor(rgb(216, 100, 3)), QColor(216, 100, 3));
    EXPECT_EQ(toQColor(-1), QColor(Qt::black));
}

TEST(FlowPainting, ShapesFillAndFrameTheirRectangle)
{
    const struct {
        int style;
        QPoint outsideCorner; // white for shapes that cut or round the corner
        QRgb corner;
        QRgb rightEdge; // (49, 25): the frame, or outside the sloping side of the trapezoid
    } cases[] = {
        {0, {10, 10}, Black, Black}, {1, {10, 10}, White, Black}, {-1, {10, 10}, White, Black},
        {2, {11, 11}, White, Black}, {3, {11, 10}, White, White},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        Canvas canvas;
        drawShape(c.style, canvas.painter, {10, 10, 50, 40});
        canvas.painter.end();
        EXPECT_EQ(canvas.at(30, 25), Blue);
        EXPECT_EQ(canvas.at(c.outsideCorner.x(), c.outsideCorner.y()), c.corner);
        EXPECT_EQ(canvas.at(50, 25), White); // the right edge lies outside
        EXPECT_EQ(canvas.at(30, 40), White);
        EXPECT_EQ(canvas.at(49, 25), c.rightEdge);
    }
    Canvas none;
    drawShape(7, none.painter, {10, 10, 50, 40});
    none.painter.end();
    EXPECT_EQ(none.at(30, 25), White);
}

TEST(FlowPainting, HandlesAndArrowHeads)
{
    Canvas canvas;
    drawHandle({10, 10}, 4, canvas.painter, true, false);
    drawHandle({30, 10}, 4, canvas.painter, true, true);
    drawHandle({50, 10}, 4, canvas.painter, false, true);
    drawArrowHead({0, 40}, {50, 40}, 12, canvas.painter); // tip at (50, 40), pointing right
    drawArrowHead({5, 5}, {5, 5}, 12, canvas.painter);    // no length: nothing
    canvas.painter.end();
    EXPECT_EQ(canvas.at(10, 10), White);
    EXPECT_EQ(canvas.at(6, 6), Black);
    EXPECT_EQ(canvas.at(13, 13), Black);
    EXPECT_EQ(canvas.at(14, 10), White);
    EXPECT_EQ(canvas.at(30, 10), Red);
    EXPECT_EQ(canvas.at(50, 10), Grey);
    // Corners at (38, 34) and (38, 46), the notch at (44, 40).
    EXPECT_EQ(canvas.at(47, 40), Blue);
    EXPECT_EQ(canvas.at(52, 40), White); // beyond the tip
    EXPECT_EQ(canvas.at(42, 40), White); // in the notch
    EXPECT_EQ(canvas.at(36, 40), White);
    EXPECT_EQ(canvas.at(2, 2), White);   // the zero-length head drew nothing
}
