/*
 * Keeps design commands in a vector whose back is the top of the stack, and owns them until Pop
 * hands one over or Clear frees them.
 */
#include "framework/forms/print/TCommandHistoryStack.h"

#include "framework/forms/print/TDesignCommand.h"

namespace orvia {

TCommandHistoryStack::TCommandHistoryStack() = default;

TCommandHistoryStack::~TCommandHistoryStack() = default;

bool TCommandHistoryStack::Push(std::unique_ptr<TDesignCommand> command)
{
    // The command was passed by value, so a refused one is destroyed on return.
    if (!command || Count() >= Capacity) return false;
    m_commands.push_back(std::move(command));
    return true;
}

std::unique_ptr<TDesignCommand> TCommandHistoryStack::Pop()
{
    if (m_commands.empty()) return nullptr;
    std::unique_ptr<TDesignCommand> top = std::move(m_commands.back());
    m_commands.pop_back();
    return top;
}

void TCommandHistoryStack::Clear() { m_commands.clear(); }

} // namespace orvia
