#pragma once
// A new element: it owns the element while it is undone.

#include "framework/controls/flow/TSingleCommand.h"

#include <QString>
#include <memory>

namespace orvia::flow {

class TphElement;

class TSingleNewCommand : public TSingleCommand {
public:
    // Puts the element under the parent; a line runs from the parent to the
    // target and is named after both, any other element takes `name`.
    TphElement* execute(TphElement& parent, TphElement* target, const QString& name,
                        std::unique_ptr<TphElement> element);
    void redo() override;
    void undo() override;
    TphElement* element() const { return m_element; }

private:
    TphElement* m_element = nullptr;
    TphElement* m_parent = nullptr;
    TphElement* m_target = nullptr;
    std::unique_ptr<TphElement> m_owned;
};

} // namespace orvia::flow
