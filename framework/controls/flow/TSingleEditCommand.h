#pragma once
// An element's place and size (a line's bend points) before and after a change.

#include "framework/controls/flow/TSingleCommand.h"
#include "framework/controls/flow/TphElement.h"

#include <QList>
#include <QPoint>

namespace orvia::flow {

class TSingleEditCommand : public TSingleCommand {
public:
    explicit TSingleEditCommand(TphElement& element) : m_element(element) {}
    void begin();
    void end();
    bool changed() const;
    void redo() override;
    void undo() override;

private:
    struct Shape {
        int left = 0, top = 0, width = 0, height = 0;
        bool autoSize = true;
        QList<QPoint> points;
        QList<TphElement::SizeState> parents; // the sizes the parents took around the element
        // The element's own values; the parents only follow them.
        bool sameAs(const Shape& o) const
        {
            return left == o.left && top == o.top && width == o.width && height == o.height && points == o.points;
        }
    };
    Shape take() const;
    void apply(const Shape& shape);

    TphElement& m_element;
    Shape m_old;
    Shape m_new;
};

} // namespace orvia::flow
