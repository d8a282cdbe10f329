#pragma once
// The selection moved, resized or reshaped by one drag.

#include "framework/controls/flow/TMulCommand.h"

namespace orvia::flow {

class TSingleEditCommand;

class TEditCommand : public TMulCommand {
public:
    using TMulCommand::TMulCommand;
    void begin(const QList<TphElement*>& selection);
    void end();
    bool changed() const;

private:
    QList<TSingleEditCommand*> edits() const;
};

} // namespace orvia::flow
