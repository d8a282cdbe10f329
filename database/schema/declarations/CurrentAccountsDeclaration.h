#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The receivables and payables: their windows, their operations and their
// place in the menu.
const ModuleDeclaration& currentAccountsDeclaration();

} // namespace orvia::schema::declarations
