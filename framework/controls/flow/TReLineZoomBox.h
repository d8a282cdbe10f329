#pragma once
// The handles of a connecting line: its ends and bend points. Dragging moves a
// bend point or inserts one; every reshaping ends by simplifying the route.

#include "framework/controls/flow/TphZoomBox.h"

#include <QList>
#include <QPoint>

namespace orvia::flow {

class TReLineElement;

class TReLineZoomBox : public TphZoomBox {
public:
    explicit TReLineZoomBox(TReLineElement& line);

    int hitTest(QPoint p) const override;
    int resize(QPoint from, QPoint to, int code) override;

    // 1 after a drag inserted a bend point, 2 after the release was marked.
    int editState = 0;
    // The handle drawn red: 0 the source end, i + 1 bend point i, -1 none.
    int currentHandle = -1;
    // The bend point the last hit test found, or the one after which a new one
    // would go (-1 before the first); -3 before each hit test.
    mutable int hitIndex = -3;

private:
    TReLineElement& line() const;
    // Makes the segments at the current handle axis-parallel.
    void straighten();
    void simplify();
    void removePoint(int index, bool fromInsideRule);
};

} // namespace orvia::flow
