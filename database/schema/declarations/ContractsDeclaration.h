#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The contracts: the purchase, expense and sales kinds with their operations,
// the contract plans' tables, their places in the purchasing and sales menus
// and the contracts catalogue, and demo contracts of each kind.
const ModuleDeclaration& contractsDeclaration();

} // namespace orvia::schema::declarations
