#pragma once
// Answers the form bases ask when they are made, kept apart from any widget.

#include <QString>

namespace orvia {

// How a form's input dialog behaves, by the form's class name (case ignored):
// 0 for the forms that edit in place, 1 for the one that edits in its own
// window, 3 for every other form.
int GetFormInputStyle(const QString& className);
// Every bill kind has a query list.
inline bool HasBillQueryList(const QString& /*blKindNo*/) { return true; }

} // namespace orvia
