#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The sales contracts: their bill kind and operations, the contract plans'
// tables, their place in the sales menu and demo contracts with receipts.
const ModuleDeclaration& salesContractsDeclaration();

} // namespace orvia::schema::declarations
