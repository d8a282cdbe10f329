#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// Production (TEA*, TEB*): the product structure (operations, routings, bills
// of materials), production orders with their material lists and the
// scheduling bills that bound them; their place in the "生产管理" menu and a
// demo's structure and orders to try.
const ModuleDeclaration& productionDeclaration();

} // namespace orvia::schema::declarations
