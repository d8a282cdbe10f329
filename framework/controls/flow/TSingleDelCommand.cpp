/*
 * Moves an element out of the diagram tree and back, holding it in m_owned in between; execute
 * notes the parent and a line's target, then shares detach with redo.
 */
#include "framework/controls/flow/TSingleDelCommand.h"

#include "framework/controls/flow/TReLineElement.h"

namespace orvia::flow {

void TSingleDelCommand::execute(TphElement& element)
{
    m_element = &element;
    m_parent = element.parentElement();
    if (auto* line = dynamic_cast<TReLineElement*>(m_element))
        m_target = line->target();
    detach();
}

void TSingleDelCommand::detach()
{
    if (m_owned)
        return;
    if (auto* line = dynamic_cast<TReLineElement*>(m_element))
        line->setTarget(nullptr);
    m_index = m_parent ? m_parent->childIndex(m_element) : -1;
    // Taken before takeFromParent, which clears the parent link this walk follows and realigns the
    // ancestors to smaller sizes.
    m_parentSizes = m_element->ancestorSizes();
    m_owned = m_element->takeFromParent();
}

void TSingleDelCommand::redo()
{
    detach();
}

void TSingleDelCommand::undo()
{
    if (!m_owned || !m_parent)
        return;
    m_parent->adoptChild(std::move(m_owned), m_index);
    TphElement::restoreSizes(m_parentSizes);
    if (auto* line = dynamic_cast<TReLineElement*>(m_element))
        line->setTarget(m_target);
}

} // namespace orvia::flow
