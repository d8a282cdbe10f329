#include "framework/controls/flow/TSingleEditCommand.h"

#include "framework/controls/flow/TReLineElement.h"

namespace orvia::flow {

TSingleEditCommand::Shape TSingleEditCommand::take() const
{
    Shape s{m_element.left(), m_element.top(), m_element.width(), m_element.height(), m_element.autoSize, {},
            m_element.ancestorSizes()};
    if (const auto* line = dynamic_cast<const TReLineElement*>(&m_element))
        s.points = line->points;
    return s;
}

void TSingleEditCommand::apply(const Shape& s)
{
    // In this order, so that the minimum sizes still hold.
    m_element.setLeft(s.left);
    m_element.setTop(s.top);
    m_element.setWidth(s.width);
    m_element.setHeight(s.height);
    // Setting the size recomputes the auto-size flag; the change had its own.
    m_element.autoSize = s.autoSize;
    if (auto* line = dynamic_cast<TReLineElement*>(&m_element))
        line->setPoints(s.points);
    // The parents grew or shrank around the element while it was dragged; they
    // take back their sizes of that time.
    TphElement::restoreSizes(s.parents);
}

void TSingleEditCommand::begin()
{
    m_old = take();
}

void TSingleEditCommand::end()
{
    m_new = take();
}

bool TSingleEditCommand::changed() const
{
    return !m_old.sameAs(m_new);
}

void TSingleEditCommand::redo()
{
    apply(m_new);
}

void TSingleEditCommand::undo()
{
    apply(m_old);
}

} // namespace orvia::flow
