#pragma once
// Elements coming into the diagram.

#include "framework/controls/flow/TMulCommand.h"

#include <QString>

namespace orvia::flow {

class TNewCommand : public TMulCommand {
public:
    using TMulCommand::TMulCommand;
    // Puts a new element under the parent (a line to the target) as part of this command.
    TphElement* add(TphElement& parent, TphElement* target, const QString& name, std::unique_ptr<TphElement> element);

protected:
    void doRedo() override;
    void doUndo() override;
};

} // namespace orvia::flow
