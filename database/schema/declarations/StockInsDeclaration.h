#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The depot's side of the receipts: the stock-in bill (TBC013) with which a
// depot confirms what receipts, borrow-ins and orders announced, its
// confirmation and in-depot quality check actions, its place in the goods and
// depots menu, and a demo's stock-ins in each state.
const ModuleDeclaration& stockInsDeclaration();

} // namespace orvia::schema::declarations
