#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The expense claims: their bill kind and process operations, the switches
// and settings they read, their menu and a demo set of subjects, bill types,
// a budget and claims.
const ModuleDeclaration& expensesDeclaration();

} // namespace orvia::schema::declarations
