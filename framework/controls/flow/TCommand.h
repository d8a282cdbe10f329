#pragma once
// A change of a flow diagram on the design surface's undo stack. It is made
// done: pushing it does nothing more. An error while undoing or redoing it
// leaves the diagram as it was and is handed to the surface, which puts the
// stack back and shows it.

#include <QUndoCommand>

namespace orvia::flow {

class TDesignControl;

class TCommand : public QUndoCommand {
public:
    explicit TCommand(TDesignControl& owner) : m_owner(owner) {}

    void redo() final;
    void undo() final;
    bool done() const { return m_done; }

protected:
    // Each either completes or raises with the diagram as it was before.
    virtual void doRedo() = 0;
    virtual void doUndo() = 0;
    TDesignControl& owner() const { return m_owner; }

private:
    template <class F>
    void guarded(F&& step, bool doneAfter);

    TDesignControl& m_owner;
    bool m_done = true;
};

} // namespace orvia::flow
