#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// Money inside the group: the internal settlement bills between its companies,
// the internal bank's transfers and payments through the total account, and
// the internal bank report (modules/cash/internal).
const ModuleDeclaration& internalSettlementDeclaration();

} // namespace orvia::schema::declarations
