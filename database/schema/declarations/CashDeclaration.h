#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The cash and bank receipts: their bill kinds and operations, the receipts
// tab's page operations, their place in the sales menu and a demo receipt.
const ModuleDeclaration& cashDeclaration();

} // namespace orvia::schema::declarations
