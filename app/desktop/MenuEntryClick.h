#pragma once
// What a click on a menu entry does on the menu pages (plane menus, my
// reports, bills and basic settings): an entry the operator may not open gets
// the no-right notice; any other runs its object's menu action, and a report
// template opens its report's form under a passing action with the template's
// number as the form's parameter.

#include "framework/controls/TMenuModule.h"

#include <functional>

class QAction;

namespace orvia {

class TAction;
class TMenuData;
class TvqRootForm;

struct TMenuEntryRunner {
    std::function<QAction*(int objectNo)> ActionOf;
    std::function<TvqRootForm*(const QMetaObject* formClass, TAction* action, const QString& parameter)> OpenForm;
};

void RunMenuEntry(TvqRootForm& owner, const TMenuData* menu, const TMenuEntryRunner& runner, const TMenuEntry& entry);

// Phrase 1127 for an object of a system the operator started (it waits for a
// right), phrase 1126 for one outside his systems; both with the caption "提示".
void ShowNoRightNotice(TvqRootForm& owner, const TMenuData* menu, const TMenuEntry& entry);

} // namespace orvia
