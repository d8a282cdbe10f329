#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The stock costing and its settings: their objects and the run's operation.
const ModuleDeclaration& inventoryReportsDeclaration();

} // namespace orvia::schema::declarations
