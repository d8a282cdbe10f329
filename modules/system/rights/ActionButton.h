#pragma once
// A text button that runs an action and follows its caption and state.

#include "platform/ui/Action.h"

namespace orvia::modules::system {

inline TToolButton* ActionButton(QWidget* parent, QAction* action, const QString& name)
{
    auto* b = new TToolButton(parent);
    b->setObjectName(name);
    b->setAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace orvia::modules::system
