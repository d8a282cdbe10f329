#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The expense budgets: their bill kind and state operations, their menu
// under "预算管理", and a demo set of budget kinds and budgets in every state.
const ModuleDeclaration& expenseBudgetsDeclaration();

} // namespace orvia::schema::declarations
