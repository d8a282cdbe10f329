#pragma once
// Menu actions: one action per object, kept in action lists named "Action" +
// a node number ("Action0" every object, "Action00" the common menu, one list
// per system, "ActionA1" to "ActionA3" the objects by kind). An action carries
// the object's number and code; running it opens the object.

#include "platform/ui/Action.h"

namespace orvia {

// The object number and code an action carries (0 and empty for other actions).
int menuObjectNo(const QAction* action);
QString menuObjectCode(const QAction* action);

// A new menu action in the list: caption the object's name (with the phrase
// for "no code" appended when it has none), the object's number and code.
TAction* NewMenuAction(int objectNo, const QString& name, TActionList& list, const QString& code,
                       const QString& noCodeSuffix);

} // namespace orvia
