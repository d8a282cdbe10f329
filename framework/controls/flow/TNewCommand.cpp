/*
 * Collects single creations into one command and raises the owner's events around redo and undo.
 */
#include "framework/controls/flow/TNewCommand.h"

#include "framework/controls/flow/TDesignControl.h"
#include "framework/controls/flow/TSingleNewCommand.h"

namespace orvia::flow {

TphElement* TNewCommand::add(TphElement& parent, TphElement* target, const QString& name,
                             std::unique_ptr<TphElement> element)
{
    // Executed before it is recorded, so a throw here leaves both lists unchanged.
    auto single = std::make_unique<TSingleNewCommand>();
    TphElement* created = single->execute(parent, target, name, std::move(element));
    m_commands.push_back(std::move(single));
    m_elements.append(created);
    return created;
}

void TNewCommand::doRedo()
{
    redoGroup();
    thenOrBack([this] { owner().raiseNewElement(m_elements); }, true);
}

void TNewCommand::doUndo()
{
    // Raised before the undo: if it throws, nothing has been undone and no way back is needed.
    owner().raiseDelElement(m_elements);
    undoGroup();
}

} // namespace orvia::flow
