#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The receipt and payment kinds with their linked bill kinds (modules/cash/kinds)
// and the suppliers' payment terms (modules/cash/terms).
const ModuleDeclaration& fundSettingsDeclaration();

} // namespace orvia::schema::declarations
