#pragma once
// The coordinate converter one diagram shares between its elements: zoom and
// scroll between diagram units and screen pixels, and the owner of the name index.

#include <QPoint>
#include <QString>

#include <functional>

namespace orvia::flow {

class TphTempalateElement;

// A rectangle as left, top, right and bottom; right and bottom lie outside.
struct FlowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const FlowRect&) const = default;
};

// Rounds to the nearest integer, halves to even.
int roundEven(double value);

class TConvertObject {
public:
    float scale() const { return m_scale; }
    int offsetX() const { return m_offsetX; }
    int offsetY() const { return m_offsetY; }
    int viewWidth() const { return m_viewWidth; }
    int viewHeight() const { return m_viewHeight; }
    FlowRect getVisibleRect() const { return m_visibleRect; }

    void setScale(float scale);
    void setOffsetX(int value);
    void setOffsetY(int value);
    void setViewWidth(int value);
    void setViewHeight(int value);

    QPoint screenToModel(QPoint p) const;
    QPoint modelToScreen(QPoint p) const;

    // The width in screen pixels of a text in the diagram font of a point
    // size. The model measures nothing itself: the surface that shows the
    // diagram gives it its font; without one, sizes that follow a caption
    // stay as they are.
    std::function<int(const QString& text, int pointSize)> textWidth;

    TphTempalateElement* root() const { return m_root; }
    void setRoot(TphTempalateElement* root) { m_root = root; }

private:
    void updateVisibleRect();

    float m_scale = 1.0f;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_viewWidth = 0;
    int m_viewHeight = 0;
    FlowRect m_visibleRect;
    TphTempalateElement* m_root = nullptr;
};

} // namespace orvia::flow
