#pragma once
// The handles of a flow-diagram element: what a point over a selected element
// hits and how dragging it moves, resizes or expands the element.

#include <QPoint>

namespace orvia::flow {

class TphElement;

// Hit codes of the handles.
enum TZoomCode : int {
    zcNone = 0,
    zcBody = 1,
    zcExpandButton = 2,
    zcTopLeft = 7,
    zcTopRight = 8,
    zcBottomLeft = 9,
    zcBottomRight = 10,
    zcMoveBendPoint = 11,
    zcInsertBendPoint = 12,
    zcStraighten = 13,
};

class TphZoomBox {
public:
    explicit TphZoomBox(TphElement& element) : m_element(element) {}
    virtual ~TphZoomBox() = default;

    virtual int hitTest(QPoint p) const { return zcNone; }
    // Remembers the element's place and size as a drag begins.
    virtual void startResize();
    // Answers the code the rest of the drag goes on with.
    virtual int resize(QPoint from, QPoint to, int code) { return code; }

    TphElement& element() const { return m_element; }

protected:
    TphElement& m_element;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace orvia::flow
