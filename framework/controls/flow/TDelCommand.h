#pragma once
// The selection leaving the diagram with every line ending at it and every
// element inside it.

#include "framework/controls/flow/TMulCommand.h"

namespace orvia::flow {

class TDelCommand : public TMulCommand {
public:
    using TMulCommand::TMulCommand;
    // Deletes the given selection; the owner hears of the elements first, while they are still in the tree.
    void execute(const QList<TphElement*>& selection);

protected:
    void doRedo() override;
    void doUndo() override;

private:
    void collect(TphElement& element);
};

} // namespace orvia::flow
