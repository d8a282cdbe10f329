#pragma once
// The permission handle of each action of a form's object: the object's
// operations (TAS053) joined with the handles of TAQ003, whose ButtonMark
// names the actions (a comma list, letters compared in capitals) that carry
// the operation.

#include <QList>

#include <initializer_list>

namespace orvia {

class TADOConnection;
class TAction;
class TActionList;

// Every action whose Tag is 0 or more gets the number of the first handle
// (in handle order) that names it: handle types 0, 1, 2 and none the handle
// number, type 3 the number when it has a related handle, else -2; an action
// that no handle names gets -2. Nothing for an object number of 0 or less.
// Database errors are raised.
void SetActionHandleTags(TADOConnection& connection, int objectNo, const QList<TActionList*>& lists);

// A browsing form's list whose `writers` wait for their handles while every
// other action of it needs none.
void TagWritingActions(TADOConnection& connection, int objectNo, TActionList& list, std::initializer_list<TAction*> writers);

} // namespace orvia
