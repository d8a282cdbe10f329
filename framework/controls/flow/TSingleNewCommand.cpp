/*
 * Adds an element to the diagram tree and passes its ownership between tree and command, where a
 * filled m_owned means undone and makes a repeated undo do nothing.
 */
#include "framework/controls/flow/TSingleNewCommand.h"

#include "framework/controls/flow/TReLineElement.h"
#include "framework/controls/flow/TphTempalateElement.h"

namespace orvia::flow {

TphElement* TSingleNewCommand::execute(TphElement& parent, TphElement* target, const QString& name,
                                       std::unique_ptr<TphElement> element)
{
    m_parent = &parent;
    m_target = target;
    m_element = parent.adoptChild(std::move(element));
    if (auto* line = dynamic_cast<TReLineElement*>(m_element)) {
        line->setTarget(target);
        line->setName(parent.name() + QLatin1Char('-') + (target ? target->name() : QString()));
    } else {
        m_element->setName(name);
    }
    // A direct child of the converter's root gets its place from model point (100, 100); under
    // another parent it keeps the left and top it came with.
    if (parent.converter() && &parent == parent.converter()->root()) {
        const QPoint at = parent.converter()->modelToScreen(QPoint(100, 100));
        m_element->setLeft(at.x());
        m_element->setTop(at.y());
    }
    return m_element;
}

void TSingleNewCommand::redo()
{
    if (!m_owned)
        return;
    // Without an index the element comes back as the last child, above its siblings.
    m_parent->adoptChild(std::move(m_owned));
    if (auto* line = dynamic_cast<TReLineElement*>(m_element))
        line->setTarget(m_target);
}

void TSingleNewCommand::undo()
{
    if (m_owned)
        return;
    if (auto* line = dynamic_cast<TReLineElement*>(m_element))
        line->setTarget(nullptr);
    m_owned = m_element->takeFromParent();
}

} // namespace orvia::flow
