/*
 * Lets a step run only when m_done says it is due. The flag changes after the step has returned,
 * so after an error it still tells the diagram's real state, and the message goes to the surface.
 */
#include "framework/controls/flow/TCommand.h"

#include "framework/controls/flow/TDesignControl.h"
#include "platform/core/Exceptions.h"

namespace orvia::flow {

template <class F>
void TCommand::guarded(F&& step, bool doneAfter)
{
    try {
        step();
        m_done = doneAfter;
    } catch (const Exception& e) {
        m_owner.commandFailed(e.message());
    } catch (const std::exception& e) {
        m_owner.commandFailed(QString::fromUtf8(e.what()));
    }
}

void TCommand::redo()
{
    if (!m_done)
        guarded([this] { doRedo(); }, true);
}

void TCommand::undo()
{
    if (m_done)
        guarded([this] { doUndo(); }, false);
}

} // namespace orvia::flow
