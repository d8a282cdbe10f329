#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The object whose operation 171 lets an operator approve applications and
// change the viewers of budget reports.
inline constexpr int BudgetViewersObject = 3260;
inline constexpr int ManageViewersHandle = 171;

// The budget statistics reports: the rights applications, the viewers'
// object and its operation, and the phrases of the rights dialogs.
const ModuleDeclaration& budgetDeclaration();

} // namespace orvia::schema::declarations
