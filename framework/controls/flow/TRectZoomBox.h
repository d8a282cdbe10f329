#pragma once
// The handles of the box kinds of a flow diagram.

#include "framework/controls/flow/TphZoomBox.h"

namespace orvia::flow {

// The handles of a box: body, four corners and an object's expand button.
class TRectZoomBox : public TphZoomBox {
public:
    using TphZoomBox::TphZoomBox;
    int hitTest(QPoint p) const override;
    int resize(QPoint from, QPoint to, int code) override;
    // Half the side of a corner square at the diagram's scale.
    int handleRadius() const;
};

} // namespace orvia::flow
