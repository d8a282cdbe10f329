/*
 * Redoes the group's commands in order and undoes them in reverse, so each undo meets the state
 * its command left.
 */
#include "framework/controls/flow/TMulCommand.h"

namespace orvia::flow {

void TMulCommand::redoGroup()
{
    for (auto& command : m_commands)
        command->redo();
}

void TMulCommand::undoGroup()
{
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
        (*it)->undo();
}

} // namespace orvia::flow
