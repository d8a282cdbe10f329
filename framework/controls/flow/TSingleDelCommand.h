#pragma once
// A deleted element: it owns the element while it is done, and puts it back
// at its place among its parent's children when undone.

#include "framework/controls/flow/TSingleCommand.h"
#include "framework/controls/flow/TphElement.h"

#include <memory>

namespace orvia::flow {

class TSingleDelCommand : public TSingleCommand {
public:
    void execute(TphElement& element);
    void redo() override;
    void undo() override;

private:
    void detach();

    TphElement* m_element = nullptr;
    TphElement* m_parent = nullptr;
    TphElement* m_target = nullptr;
    int m_index = -1;
    QList<TphElement::SizeState> m_parentSizes; // before the element left
    std::unique_ptr<TphElement> m_owned;
};

} // namespace orvia::flow
