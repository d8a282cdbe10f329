#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The depot's side of goods going out: the stock-out bill (TBC015) with the
// keeper's confirmation, the requisition (TBC028) with its stock leg and its
// refer actions, their place in the depots' menu, and a demo's bills of each.
const ModuleDeclaration& stockOutDeclaration();

} // namespace orvia::schema::declarations
