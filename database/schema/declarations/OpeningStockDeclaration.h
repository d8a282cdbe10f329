#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// Opening stock: the opening-stock bill (TBC023), which books the real-time
// stock once audited, and the opening entries per company, depot and product
// (TBC019) with their company totals; their audit actions, their place in
// the depots' menu, and a demo's bills and entries.
const ModuleDeclaration& openingStockDeclaration();

} // namespace orvia::schema::declarations
