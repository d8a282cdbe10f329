#include "framework/controls/flow/TDelCommand.h"

#include "framework/controls/flow/TDesignControl.h"
#include "framework/controls/flow/TReLineElement.h"
#include "framework/controls/flow/TSingleDelCommand.h"

namespace orvia::flow {

void TDelCommand::collect(TphElement& element)
{
    const QList<TReLineElement*> links = element.links();
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        if (!m_elements.contains(*it))
            m_elements.append(*it);
    const auto& children = element.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        collect(**it);
    if (!m_elements.contains(&element))
        m_elements.append(&element);
}

void TDelCommand::execute(const QList<TphElement*>& selection)
{
    const QList<TphElement*> chosen = selection;
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
        collect(**it);
    owner().raiseDelElement(m_elements);
    // Each element on its own, lines and children before the element they
    // belong to, so that undoing in reverse puts every one back at its place.
    for (TphElement* element : std::as_const(m_elements)) {
        auto single = std::make_unique<TSingleDelCommand>();
        single->execute(*element);
        m_commands.push_back(std::move(single));
    }
}

void TDelCommand::doRedo()
{
    owner().raiseDelElement(m_elements);
    redoGroup();
}

void TDelCommand::doUndo()
{
    undoGroup();
    thenOrBack([this] { owner().raiseNewElement(m_elements); }, false);
}

} // namespace orvia::flow
