#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The books of the company accounts (modules/cash/journals), the bank
// reconciliation (modules/cash/reconciliation) and the settlement methods.
const ModuleDeclaration& journalsDeclaration();

} // namespace orvia::schema::declarations
