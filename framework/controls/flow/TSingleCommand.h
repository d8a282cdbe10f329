#pragma once
// One element's part of a diagram change; a group command runs several.

namespace orvia::flow {

class TSingleCommand {
public:
    virtual ~TSingleCommand() = default;
    virtual void redo() = 0;
    virtual void undo() = 0;
};

} // namespace orvia::flow
