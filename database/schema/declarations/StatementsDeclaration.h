#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The financial statements: templates and their item trees for the income
// statement and the balance sheet, the get-data functions their formulas
// read the ledger with, the "财务报表" menu and a demo template of each.
const ModuleDeclaration& statementsDeclaration();

} // namespace orvia::schema::declarations
