#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The receipt and payment kinds with their linked bill kinds (modules/cash/kinds).
const ModuleDeclaration& fundKindsDeclaration();

} // namespace orvia::schema::declarations
