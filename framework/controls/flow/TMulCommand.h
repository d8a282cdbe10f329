#pragma once
// A change of several elements at once, each by its own single command.

#include "framework/controls/flow/TCommand.h"
#include "framework/controls/flow/TSingleCommand.h"

#include <QList>
#include <memory>
#include <vector>

namespace orvia::flow {

class TphElement;

class TMulCommand : public TCommand {
public:
    using TCommand::TCommand;
    const QList<TphElement*>& elements() const { return m_elements; }

protected:
    void doRedo() override { redoGroup(); }
    void doUndo() override { undoGroup(); }
    void redoGroup();
    void undoGroup();
    // Runs a step of the owner's after the group was redone or undone; when the
    // step raises, the group goes back first.
    template <class F>
    void thenOrBack(F&& step, bool redone)
    {
        try {
            step();
        } catch (...) {
            if (redone)
                undoGroup();
            else
                redoGroup();
            throw;
        }
    }

    std::vector<std::unique_ptr<TSingleCommand>> m_commands;
    QList<TphElement*> m_elements;
};

} // namespace orvia::flow
