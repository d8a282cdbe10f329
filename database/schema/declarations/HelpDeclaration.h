#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// Who edits the help: the object that owns the per-form help rows, the
// phrase dictionary and the forms' help keys, and its one operation, the
// ordinary modify (a save adds, changes and removes rows together).
inline constexpr int HelpEditObject = 4510;
inline constexpr int HelpEditHandle = 203;

// The help centre: the help-editing object and the help class phrases.
const ModuleDeclaration& helpDeclaration();

} // namespace orvia::schema::declarations
