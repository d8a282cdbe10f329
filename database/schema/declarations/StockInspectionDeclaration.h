#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The quality inspection of confirmed stock-ins ("入库质检单", kind TBC013_1 over
// the stock-in tables): its object with the inspection's operations and its
// place in the stock menu.
const ModuleDeclaration& stockInspectionDeclaration();

} // namespace orvia::schema::declarations
