#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// Requisition returns ("领用退回单", kind TBC028_1 in the requisition tables):
// their kind, numbering, operations and menu entry, and the stock they bring
// back into the depot.
const ModuleDeclaration& requisitionReturnsDeclaration();

} // namespace orvia::schema::declarations
